#include "web/etat_json.h"

#include <nlohmann/json.hpp>
#include <string_view>

#include "common/cp1252.h"
#include "common/description_fenetres.h"
#include "lock/description_scene.h"

namespace navilo::web {
namespace {

using Json = nlohmann::ordered_json;

// A malformed byte of a text (a file's name) is written as U+FFFD rather than
// refused: the page shows it as the desktop does.
std::string texte(const Json& j) {
  return j.dump(-1, ' ', false, Json::error_handler_t::replace);
}

Json controle(const Controle& c) {
  return {
      {"l", c.left},    {"t", c.top},     {"w", c.width},   {"h", c.height},
      {"v", c.visible}, {"e", c.enabled}, {"c", c.caption}, {"rouge", c.couleur == Couleur::Rouge}};
}

Json items(const std::vector<std::string>& liste, bool cp1252, int index) {
  Json l = Json::array();
  for (const auto& i : liste) l.push_back(cp1252 ? cp1252VersUtf8(i) : i);
  return {{"items", std::move(l)}, {"index", index}};
}

}  // namespace

// What the page draws beside a box's text, and whether it is read as an alert.
std::string_view icone(TypeMessage t) {
  switch (t) {
    case TypeMessage::Avertissement:
      return "avertissement";
    case TypeMessage::Erreur:
    case TypeMessage::Arret:
      return "erreur";
    case TypeMessage::Information:
      return "information";
    case TypeMessage::Confirmation:
      return "question";
    case TypeMessage::Simple:
      break;
  }
  return "";
}

bool alerte(TypeMessage t) {
  return t == TypeMessage::Avertissement || t == TypeMessage::Erreur || t == TypeMessage::Arret;
}

std::string messageJson(const Message& m) {
  Json boutons = Json::array();
  for (Reponse r : m.boutons) {
    boutons.push_back({{"reponse", static_cast<int>(r)}, {"libelle", libelleReponse(r)}});
  }
  return texte({{"icone", icone(m.type)},
                {"alerte", alerte(m.type)},
                {"titre", m.titre},
                {"texte", m.texte},
                {"boutons", std::move(boutons)},
                {"parDefaut", static_cast<int>(m.parDefaut)},
                // Escape closes the box only where it has an answer for it.
                {"echap", m.echap == Reponse::Aucune ? -1 : static_cast<int>(m.echap)}});
}

namespace {

Json police(const Police& p) {
  return {{"famille", nomFamille(p.famille)},
          {"pixels", p.pixels},
          {"gras", p.gras},
          {"italique", p.italique},
          {"souligne", p.souligne}};
}

std::string_view nomMotif(Motif m) {
  constexpr std::string_view kNoms[] = {"scene/fond",    "scene/eau",    "scene/bateau1",
                                        "scene/bateau2", "scene/porte1", "scene/porte2",
                                        "scene/porte3",  "scene/porte4", "scene/porte5",
                                        "scene/porte6",  "scene/porte7", "scene/porte8"};
  return kNoms[static_cast<int>(m)];
}

std::string_view nomCote(Cote c) {
  switch (c) {
    case Cote::Gauche:
      return "gauche";
    case Cote::Droite:
      return "droite";
    case Cote::Aucun:
      break;
  }
  return "";
}

}  // namespace

const char* nomFenetreModale(FenetreModale f) {
  switch (f) {
    case FenetreModale::Apropos1:
      return "Apropos1";
    case FenetreModale::Apropos2:
      return "Apropos2";
    case FenetreModale::DlgOutils:
      break;
  }
  return "DlgOutils";
}

std::string descriptionJson() {
  Json fenetres = Json::array();
  for (const FenetreDecrite* f : fenetresDecrites()) {
    Json controles = Json::array();
    for (const ControleDecrit& c : f->controles) {
      controles.push_back({{"nom", c.nom},
                           {"genre", nomGenre(c.genre)},
                           {"parent", c.parent},
                           {"l", c.left},
                           {"t", c.top},
                           {"w", c.width},
                           {"h", c.height},
                           {"c", c.caption},
                           {"police", police(c.police)},
                           {"hint", c.hint},
                           {"image", c.image},
                           {"cote", nomCote(c.cote)},
                           {"tab", c.tab},
                           {"commande", c.commande},
                           {"couvert", c.couvert},
                           {"nomAccessible", c.nomAccessible},
                           {"description", c.description},
                           {"centre", c.centre}});
    }
    fenetres.push_back({{"nom", f->nom},
                        {"titre", f->titre},
                        {"w", f->width},
                        {"h", f->height},
                        {"police", police(f->police)},
                        {"defaut", f->defaut},
                        {"echap", f->echap},
                        {"aqua", f->aqua},
                        {"controles", std::move(controles)}});
  }
  Json motifs = Json::array();
  for (int m = 0; m <= static_cast<int>(Motif::Porte8); ++m)
    motifs.push_back(nomMotif(static_cast<Motif>(m)));
  // The motion's numbers: the lock's state bytes, then each picture's fields,
  // by name in their order (etatMouvementNombres).
  Json nombres = {{"etat",
                   {"Mouvement", "EauHaute", "Porte1Fermee", "Porte2Fermee", "Vanne1Fermee",
                    "Vanne2Fermee", "PositionPeniche", "SensPeniche", "Mode"}},
                  {"images", kImagesScene},
                  {"champs", {"motif", "left", "top", "width", "height", "visible"}}};
  return texte({{"fenetres", std::move(fenetres)},
                {"motifs", std::move(motifs)},
                {"nombres", std::move(nombres)}});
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

std::string etatMouvementJson(const Application& app) {
  const Form1& f = app.form1;
  Json hints = Json::array();
  for (const Image* i : f.ecluse.scene.empilement()) hints.push_back(i->hint);
  return texte({{"PInfobasse", controle(f.PInfobasse)},
                {"hints", std::move(hints)},
                {"description", descriptionScene(f.etat)},
                {"apropos2", app.apropos2.fenetre.caption}});
}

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
                {"onglets", p.TabSet1.tabs},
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
