/*
 * Turns the core's state and the requests of the seams into texts and numbers the page can read.
 * The JSON builders assemble an ordered object and pass it through texte, which gives one compact
 * UTF-8 line. The application's state is split by how often it changes: etatMouvementNombres fills
 * the caller's array with plain integers, while etatMouvementJson and etatControlesJson write
 * texts that the binding layer can compare with the last ones drawn. All of it only reads the
 * Application, so the parts can be asked for in any order.
 */
#include "web/etat_json.h"

#include <nlohmann/json.hpp>
#include <string_view>

#include "common/cp1252.h"
#include "lock/description_scene.h"

namespace navilo::web {
namespace {

using Json = nlohmann::ordered_json;

// A malformed byte of a text (a file's name) is written as U+FFFD rather than
// refused: the page shows it as the desktop does.
std::string texte(const Json& j) {
  return j.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// The page reads these short keys by name, so renaming one here means changing the page too. The
// colour is reduced to one flag, true only for Couleur::Rouge.
Json controle(const Controle& c) {
  return {
      {"l", c.left},    {"t", c.top},     {"w", c.width},   {"h", c.height},
      {"v", c.visible}, {"e", c.enabled}, {"c", c.caption}, {"rouge", c.couleur == Couleur::Rouge}};
}

// cp1252 says whether the entries still need converting to UTF-8. Passing false for Windows-1252
// text would turn its accented letters into U+FFFD in texte.
Json items(const std::vector<std::string>& liste, bool cp1252, int index) {
  Json l = Json::array();
  for (const auto& i : liste) l.push_back(cp1252 ? cp1252VersUtf8(i) : i);
  return {{"items", std::move(l)}, {"index", index}};
}

}  // namespace

// Message type, buttons and default and escape answers travel as their enum numbers, so reordering
// those enums changes what the page receives.
std::string messageJson(const Message& m) {
  Json boutons = Json::array();
  for (Reponse r : m.boutons) boutons.push_back(static_cast<int>(r));
  return texte({{"type", static_cast<int>(m.type)},
                {"titre", m.titre},
                {"texte", m.texte},
                {"boutons", std::move(boutons)},
                {"parDefaut", static_cast<int>(m.parDefaut)},
                {"echap", static_cast<int>(m.echap)}});
}

std::string dialogueFichierJson(const DialogueFichier& d) {
  return texte({{"titre", d.titre},
                {"filtre", d.filtre},
                {"extension", d.extensionParDefaut},
                {"nomInitial", d.nomInitial}});
}

std::string policeJson(const PoliceImpression& p) {
  return texte({{"famille", p.famille}, {"points", p.taillePoints}, {"gras", p.gras}});
}

// Fills n in a fixed order that the page relies on. Picture i, counted from 0, starts at 9 + 6 *
// i: the third picture's motif is at 21 and its visibility at 26. k is not checked against the
// array, so empilement() must give no more than kImagesScene pictures.
void etatMouvementNombres(const Application& app, std::array<std::int32_t, kNombresMouvement>& n) {
  const Form1& f = app.form1;
  std::size_t k = 0;
  for (std::uint8_t v : {f.etat.Mouvement, f.etat.EauHaute, f.etat.Porte1Fermee,
                         f.etat.Porte2Fermee, f.etat.Vanne1Fermee, f.etat.Vanne2Fermee,
                         f.etat.PositionPeniche, f.etat.SensPeniche, f.etat.Mode}) {
    n[k++] = v;
  }
  for (const Image* i : f.ecluse.scene.empilement()) {
    for (int v :
         {static_cast<int>(i->motif), i->left, i->top, i->width, i->height, i->visible ? 1 : 0}) {
      n[k++] = v;
    }
  }
}

// The hints follow the same empilement() order as the numbers, so a hint's index is also its
// picture's index there.
std::string etatMouvementJson(const Application& app) {
  const Form1& f = app.form1;
  Json hints = Json::array();
  for (const Image* i : f.ecluse.scene.empilement()) hints.push_back(i->hint);
  return texte({{"PInfobasse", controle(f.PInfobasse)},
                {"hints", std::move(hints)},
                {"description", descriptionScene(f.etat)},
                {"apropos2", app.apropos2.fenetre.caption}});
}

// The listing's entries go out unconverted, while those of the editor's two lists are converted
// from Windows-1252.
std::string etatControlesJson(const Application& app) {
  const Form1& f = app.form1;
  const Ecluse& e = f.ecluse;
  const Programmes& p = f.programmes;
  const EditeurProgramme& ed = f.formProg;
  return texte({{"fenetre", controle(f.fenetre)},
                {"ISwOff", controle(f.ISwOff)},
                {"ISwOn", controle(f.ISwOn)},
                {"LManuel", controle(f.LManuel)},
                {"LAutom", controle(f.LAutom)},
                {"Label4", controle(f.Label4)},
                {"BtPilote", controle(f.BtPilote)},
                {"BtStop", controle(f.BtStop)},
                {"BtOutils", controle(f.BtOutils)},
                {"BtBateauG", controle(e.BtBateauG)},
                {"BtBateauD", controle(e.BtBateauD)},
                {"BtBateauAv", controle(e.BtBateauAv)},
                {"BtRaz", controle(e.BtRaz)},
                {"Label7", controle(p.Label7)},
                {"ListeProg", controle(p.ListeProg)},
                {"ListeProgItems", items(p.ListeProg.items, false, p.ListeProg.itemIndex)},
                {"TabSet1", controle(p.TabSet1)},
                {"onglet", p.TabSet1.tabIndex},
                {"couverts", f.commandesCouvertes()},
                {"nomListing", f.nomListing()},
                {"formProg", controle(ed.fenetre)},
                {"LbAction", items(ed.LbAction.items, true, ed.LbAction.itemIndex)},
                {"LbCond", items(ed.LbCond.items, true, ed.LbCond.itemIndex)},
                {"outilsFocus", f.fichiers.dlgOutils.focus},
                {"outilsFermee", f.fichiers.dlgOutils.fermee},
                {"cheminFichier", f.fichiers.CheminFichier}});
}

}  // namespace navilo::web
