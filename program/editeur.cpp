#include "program/editeur.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <optional>
#include <utility>

#include "common/erreur_es.h"
#include "common/fichier_texte.h"

namespace navilo {
namespace {

constexpr std::size_t kLongueurPhrase = 40;

// The code of the phrase chosen in a list, by its position among the codes that
// list stands for; none when no phrase is chosen or the list brings more phrases
// than there are codes.
template <std::size_t N>
const char* codeChoisi(const ListePhrases& liste, const std::array<const char*, N>& codes) {
  const int i = liste.itemIndex;
  if (i < 0 || static_cast<std::size_t>(i) >= std::min(codes.size(), liste.items.size())) {
    return nullptr;
  }
  return codes[static_cast<std::size_t>(i)];
}

// The phrase file of the working directory, or else the copy installed with the
// simulator, so that a pupil who starts it from the desktop menu still gets the
// phrases. When none can be read, the error is the working directory's: that is
// where the file is looked for first, and where a teacher would put one.
std::optional<LecteurTexte> ouvrePhrases(const char* nom,
                                         const std::vector<std::string>& dossiersSecours,
                                         ErreurES& erreur) {
  auto lecteur = LecteurTexte::ouvrir(nom, erreur);
  for (auto dossier = dossiersSecours.begin(); !lecteur && dossier != dossiersSecours.end();
       ++dossier) {
    ErreurES ignoree;
    lecteur = LecteurTexte::ouvrir(std::filesystem::path(*dossier) / nom, ignoree);
  }
  return lecteur;
}

// Adds every line of a phrase file to items; the error when the file could not
// be read to its end.
std::optional<ErreurES> lisPhrases(const char* nom, const std::vector<std::string>& dossiersSecours,
                                   std::vector<std::string>& items) {
  ErreurES erreur;
  auto lecteur = ouvrePhrases(nom, dossiersSecours, erreur);
  if (!lecteur) return erreur;
  while (!lecteur->fin()) {
    std::string phrase = lecteur->ligne(kLongueurPhrase);
    if (lecteur->erreur()) return lecteur->erreur();
    items.push_back(std::move(phrase));
  }
  return lecteur->erreur();
}

}  // namespace

EditeurProgramme::EditeurProgramme(Programmes& programmes, Dialogs& dialogues)
    : programmes_(programmes), dialogues_(dialogues) {
  fenetre.caption = "Construction du Programme";
  fenetre.visible = false;
  LbAction.bornes(8, 22, 155, 147);
  LbCond.bornes(168, 22, 155, 147);
}

void EditeurProgramme::FormCreate(int gaucheForm1, int hautForm1,
                                  const std::vector<std::string>& dossiersSecours) {
  fenetre.bornes(gaucheForm1 + 30, hautForm1 + 130, 343, 218);
  fenetre.caption = "Construction du Programme";
  fenetre.visible = false;
  for (ListePhrases* liste : {&LbAction, &LbCond}) {
    liste->items.clear();
    liste->itemIndex = -1;
  }
  // An error ends the creation at once: a missing action file leaves the
  // condition list empty as well.
  if (auto erreur = lisPhrases("actions.txt", dossiersSecours, LbAction.items)) {
    dialogues_.message(messageErreurES(erreur->texte()));
    return;
  }
  if (auto erreur = lisPhrases("condtion.txt", dossiersSecours, LbCond.items)) {
    dialogues_.message(messageErreurES(erreur->texte()));
  }
}

Coin placeDansEcran(const Bureau& b, int gauche, int haut, int largeur, int hauteur) {
  if (b.largeurDisponible > 0 && b.hauteurDisponible > 0) {
    gauche = std::min(gauche, b.gaucheDisponible + b.largeurDisponible - largeur);
    haut = std::min(haut, b.hautDisponible + b.hauteurDisponible - hauteur);
    gauche = std::max(gauche, b.gaucheDisponible);
    haut = std::max(haut, b.hautDisponible);
  }
  return {gauche, haut};
}

Coin placeACoteDeForm1(const Bureau& b, int gaucheCadre, int hautCadre, int largeurCadre,
                       int largeur, int hauteur) {
  constexpr int kEcart = 8;
  int gauche = gaucheCadre + largeurCadre + kEcart;
  if (b.largeurDisponible > 0 && gauche + largeur > b.gaucheDisponible + b.largeurDisponible &&
      gaucheCadre - kEcart - largeur >= b.gaucheDisponible) {
    gauche = gaucheCadre - kEcart - largeur;
  }
  return placeDansEcran(b, gauche, hautCadre, largeur, hauteur);
}

void EditeurProgramme::placeSurForm1() {
  const Bureau& b = bureau;
  const Coin c =
      placeDansEcran(b, b.gaucheForm1 + 30, b.hautForm1 + 130, b.largeurCadre, b.hauteurCadre);
  fenetre.place(c.gauche, c.haut);
}

void EditeurProgramme::LbActionClick() {
  LbCond.itemIndex = -1;
}

void EditeurProgramme::LbCondClick() {
  LbAction.itemIndex = -1;
}

void EditeurProgramme::BtAjouteClick() {
  const char* code = codeChoisi(LbAction, kCodesAction);
  // A condition wins; the lists' selection rule makes it the only one anyway.
  if (const char* condition = codeChoisi(LbCond, kCodesCondition)) code = condition;
  // No phrase chosen, or one past the tenth that a longer file brings: there is
  // nothing to store, and moving on to the next line would skip one.
  if (code == nullptr) return;
  programmes_.EcritLigne(code);
}

bool EditeurProgramme::confirme(const char* question) {
  return dialogues_.message(messageConfirmation(question)) == Reponse::Oui;
}

void EditeurProgramme::BtInsereClick() {
  // With no line highlighted there is no line to insert before; asking would
  // only lead to nothing.
  const int ligne = programmes_.LigneCourante;
  if (!designeLigne(ligne)) return;
  if (!confirme("Tu es sûr de vouloir Ajouter une ligne ?")) return;
  Programme& programme = programmes_.ProgrammeCourant();
  for (int i = kNombreLignes - 2; i >= ligne; --i) {
    programme[static_cast<std::size_t>(i) + 1] = programme[static_cast<std::size_t>(i)];
    programmes_.EcritTexte(programme, i + 1);
  }
  programme[static_cast<std::size_t>(ligne)] = LigneVide;
  programmes_.EcritTexte(programme, ligne);
  programmes_.selectionne(ligne);
}

void EditeurProgramme::BtRetireClick() {
  programmes_.LigneCourante = static_cast<std::int16_t>(programmes_.ListeProg.itemIndex);
  const int ligne = programmes_.LigneCourante;
  // With no line highlighted the pupil has not said which line to remove;
  // blanking the last line instead would lose a line the pupil did not point at.
  if (!designeLigne(ligne)) return;
  if (!confirme("Tu es sûr de vouloir Supprimer cette ligne ?")) return;
  Programme& programme = programmes_.ProgrammeCourant();
  for (int i = ligne; i < kNombreLignes - 1; ++i) {
    programme[static_cast<std::size_t>(i)] = programme[static_cast<std::size_t>(i) + 1];
    programmes_.EcritTexte(programme, i);
  }
  programme[kNombreLignes - 1] = LigneVide;
  programmes_.EcritTexte(programme, kNombreLignes - 1);
  programmes_.selectionne(ligne);
}

void EditeurProgramme::BtEffaceClick() {
  const int ligne = programmes_.LigneCourante;
  if (!designeLigne(ligne)) return;  // as for "Insère": no line to erase
  if (!confirme("Tu es sûr de vouloir Effacer cette ligne ?")) return;
  Programme& programme = programmes_.ProgrammeCourant();
  programme[static_cast<std::size_t>(ligne)] = LigneVide;
  programmes_.EcritTexte(programme, ligne);
  programmes_.selectionne(ligne);
}

OperationEditeur operationEditeur(std::string_view nom) {
  static constexpr std::pair<std::string_view, OperationEditeur> kOperations[] = {
      {"Form_Prog.BtAjouteClick", &EditeurProgramme::BtAjouteClick},
      {"Form_Prog.BtInsereClick", &EditeurProgramme::BtInsereClick},
      {"Form_Prog.BtRetireClick", &EditeurProgramme::BtRetireClick},
      {"Form_Prog.BtEffaceClick", &EditeurProgramme::BtEffaceClick},
  };
  for (const auto& [n, operation] : kOperations) {
    if (n == nom) return operation;
  }
  return nullptr;
}

}  // namespace navilo
