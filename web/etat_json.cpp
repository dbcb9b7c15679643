#include "web/etat_json.h"

#include <cstdio>
#include <string_view>

#include "common/cp1252.h"
#include "common/description_fenetres.h"
#include "lock/description_scene.h"

namespace navilo::web {
namespace {

// A small JSON writer: objects and arrays are opened and closed by hand, and
// each value is preceded by a comma when it is not the first of its level.
class Json {
 public:
  Json& objet() { return ouvre('{'); }
  Json& tableau() { return ouvre('['); }
  Json& fin(char c) {
    t_ += c;
    premier_ = false;
    return *this;
  }
  Json& cle(std::string_view c) {
    virgule();
    chaine(c);
    t_ += ':';
    premier_ = true;
    return *this;
  }
  Json& texte(std::string_view s) {
    virgule();
    chaine(s);
    return *this;
  }
  Json& nombre(long n) {
    virgule();
    t_ += std::to_string(n);
    return *this;
  }
  Json& booleen(bool b) {
    virgule();
    t_ += b ? "true" : "false";
    return *this;
  }
  const std::string& str() const { return t_; }

 private:
  Json& ouvre(char c) {
    virgule();
    t_ += c;
    premier_ = true;
    return *this;
  }
  void virgule() {
    if (!premier_) t_ += ',';
    premier_ = false;
  }
  void chaine(std::string_view s) {
    t_ += '"';
    for (const char c : s) {
      const auto u = static_cast<unsigned char>(c);
      if (c == '"' || c == '\\') {
        t_ += '\\';
        t_ += c;
      } else if (u < 0x20) {
        char code[8];
        std::snprintf(code, sizeof code, "\\u%04x", u);
        t_ += code;
      } else {
        t_ += c;
      }
    }
    t_ += '"';
  }

  std::string t_;
  bool premier_ = true;
};

void controle(Json& j, std::string_view nom, const Controle& c) {
  j.cle(nom).objet();
  j.cle("l").nombre(c.left).cle("t").nombre(c.top).cle("w").nombre(c.width);
  j.cle("h").nombre(c.height).cle("v").booleen(c.visible).cle("e").booleen(c.enabled);
  j.cle("c").texte(c.caption).cle("rouge").booleen(c.couleur == Couleur::Rouge);
  j.fin('}');
}

void items(Json& j, const std::vector<std::string>& liste, bool cp1252) {
  j.cle("items").tableau();
  for (const auto& i : liste) j.texte(cp1252 ? cp1252VersUtf8(i) : i);
  j.fin(']');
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
  Json j;
  j.objet().cle("icone").texte(icone(m.type)).cle("alerte").booleen(alerte(m.type));
  j.cle("titre").texte(m.titre);
  j.cle("texte").texte(m.texte).cle("boutons").tableau();
  for (Reponse r : m.boutons) {
    j.objet().cle("reponse").nombre(static_cast<int>(r)).cle("libelle").texte(libelleReponse(r));
    j.fin('}');
  }
  j.fin(']');
  j.cle("parDefaut").nombre(static_cast<int>(m.parDefaut));
  // Escape closes the box only where it has an answer for it.
  j.cle("echap").nombre(m.echap == Reponse::Aucune ? -1 : static_cast<int>(m.echap)).fin('}');
  return j.str();
}

namespace {

void police(Json& j, const Police& p) {
  j.cle("police")
      .objet()
      .cle("famille")
      .texte(nomFamille(p.famille))
      .cle("pixels")
      .nombre(p.pixels);
  j.cle("gras").booleen(p.gras).cle("italique").booleen(p.italique);
  j.cle("souligne").booleen(p.souligne).fin('}');
}

std::string_view nomMotif(Motif m) {
  constexpr std::string_view kNoms[] = {"scene/fond",    "scene/eau",    "scene/bateau1",
                                        "scene/bateau2", "scene/porte1", "scene/porte2",
                                        "scene/porte3",  "scene/porte4", "scene/porte5",
                                        "scene/porte6",  "scene/porte7", "scene/porte8"};
  return kNoms[static_cast<int>(m)];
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
  Json j;
  j.objet().cle("fenetres").tableau();
  for (const FenetreDecrite* f : fenetresDecrites()) {
    j.objet().cle("nom").texte(f->nom).cle("titre").texte(f->titre);
    j.cle("w").nombre(f->width).cle("h").nombre(f->height);
    police(j, f->police);
    j.cle("defaut").texte(f->defaut).cle("echap").texte(f->echap).cle("aqua").booleen(f->aqua);
    j.cle("controles").tableau();
    for (const ControleDecrit& c : f->controles) {
      j.objet().cle("nom").texte(c.nom).cle("genre").texte(nomGenre(c.genre));
      j.cle("parent").texte(c.parent);
      j.cle("l").nombre(c.left).cle("t").nombre(c.top).cle("w").nombre(c.width);
      j.cle("h").nombre(c.height).cle("c").texte(c.caption);
      police(j, c.police);
      j.cle("hint").texte(c.hint).cle("image").texte(c.image);
      j.cle("cote").texte(c.cote == Cote::Gauche   ? "gauche"
                          : c.cote == Cote::Droite ? "droite"
                                                   : "");
      j.cle("tab").nombre(c.tab).cle("commande").texte(c.commande);
      j.cle("couvert").booleen(c.couvert).cle("nomAccessible").texte(c.nomAccessible);
      j.cle("description").texte(c.description).cle("centre").booleen(c.centre).fin('}');
    }
    j.fin(']').fin('}');
  }
  j.fin(']');
  j.cle("motifs").tableau();
  for (int m = 0; m <= static_cast<int>(Motif::Porte8); ++m)
    j.texte(nomMotif(static_cast<Motif>(m)));
  j.fin(']');
  // The motion's numbers: the lock's state bytes, then each picture's fields,
  // by name in their order (etatMouvementNombres).
  j.cle("nombres").objet().cle("etat").tableau();
  for (const char* n : {"Mouvement", "EauHaute", "Porte1Fermee", "Porte2Fermee", "Vanne1Fermee",
                        "Vanne2Fermee", "PositionPeniche", "SensPeniche", "Mode"}) {
    j.texte(n);
  }
  j.fin(']').cle("images").nombre(kImagesScene).cle("champs").tableau();
  for (const char* n : {"motif", "left", "top", "width", "height", "visible"}) j.texte(n);
  j.fin(']').fin('}');
  j.fin('}');
  return j.str();
}

std::string dialogueFichierJson(const DialogueFichier& d) {
  Json j;
  j.objet().cle("titre").texte(d.titre).cle("filtre").texte(d.filtre);
  j.cle("extension").texte(d.extensionParDefaut).cle("nomInitial").texte(d.nomInitial);
  j.fin('}');
  return j.str();
}

std::string policeJson(const PoliceImpression& p) {
  Json j;
  j.objet().cle("famille").texte(p.famille).cle("points").nombre(p.taillePoints);
  j.cle("gras").booleen(p.gras).fin('}');
  return j.str();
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
  Json j;
  j.objet();
  controle(j, "PInfobasse", f.PInfobasse);
  j.cle("hints").tableau();
  for (const Image* i : f.ecluse.scene.empilement()) j.texte(i->hint);
  j.fin(']');
  j.cle("description").texte(descriptionScene(f.etat));
  j.cle("apropos2").texte(app.apropos2.fenetre.caption);
  j.fin('}');
  return j.str();
}

std::string etatControlesJson(const Application& app) {
  const Form1& f = app.form1;
  const Ecluse& e = f.ecluse;
  const Programmes& p = f.programmes;
  const EditeurProgramme& ed = f.formProg;
  Json j;
  j.objet();
  controle(j, "fenetre", f.fenetre);
  controle(j, "ISwOff", f.ISwOff);
  controle(j, "ISwOn", f.ISwOn);
  controle(j, "LManuel", f.LManuel);
  controle(j, "LAutom", f.LAutom);
  controle(j, "Label4", f.Label4);
  controle(j, "BtPilote", f.BtPilote);
  controle(j, "BtStop", f.BtStop);
  controle(j, "BtOutils", f.BtOutils);
  controle(j, "BtBateauG", e.BtBateauG);
  controle(j, "BtBateauD", e.BtBateauD);
  controle(j, "BtBateauAv", e.BtBateauAv);
  controle(j, "BtRaz", e.BtRaz);
  controle(j, "Label7", p.Label7);
  controle(j, "ListeProg", p.ListeProg);
  j.cle("ListeProgItems").objet();
  items(j, p.ListeProg.items, false);
  j.cle("index").nombre(p.ListeProg.itemIndex).fin('}');
  controle(j, "TabSet1", p.TabSet1);
  j.cle("onglet").nombre(p.TabSet1.tabIndex);
  j.cle("onglets").tableau();
  for (const auto& t : p.TabSet1.tabs) j.texte(t);
  j.fin(']');
  j.cle("couverts").booleen(f.commandesCouvertes());
  j.cle("nomListing").texte(f.nomListing());
  controle(j, "formProg", ed.fenetre);
  j.cle("LbAction").objet();
  items(j, ed.LbAction.items, true);
  j.cle("index").nombre(ed.LbAction.itemIndex).fin('}');
  j.cle("LbCond").objet();
  items(j, ed.LbCond.items, true);
  j.cle("index").nombre(ed.LbCond.itemIndex).fin('}');
  j.cle("outilsFocus").texte(f.fichiers.dlgOutils.focus);
  j.cle("outilsFermee").booleen(f.fichiers.dlgOutils.fermee);
  j.cle("cheminFichier").texte(f.fichiers.CheminFichier);
  j.fin('}');
  return j.str();
}

}  // namespace navilo::web
