// The program store: the two control programs, the current line, and their
// listing in the main window's list box under its two-tab tab set.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "common/controle.h"
#include "common/texte_fixe.h"
#include "lock/etat_ecluse.h"

namespace navilo {

using CodeLigne = TexteFixe<7>;
inline constexpr const char* LigneVide = "       ";  // seven blanks
constexpr int kNombreLignes = 25;
using Programme = std::array<CodeLigne, kNombreLignes>;

// Whether a value of LigneCourante designates a line of the program: it can also
// be -1 (no line selected) or 25 (one past the last line).
constexpr bool designeLigne(int ligne) {
  return ligne >= 0 && ligne < kNombreLignes;
}

// The codes that the editor stores, by position in its action and condition lists.
inline constexpr std::array<const char*, 10> kCodesAction = {"eFPG", "eOPG", "eFPD", "eOPD", "eFVG",
                                                             "eOVG", "eFVD", "eOVD", "eN",   "r"};
inline constexpr std::array<const char*, 10> kCodesCondition = {
    "tBG", "tBC", "tBD", "tEB", "tEH", "tP1F", "tP1O", "tP2F", "tP2O", "tN"};

// ListeProg: always 25 items, item i showing line i; texts are UTF-8.
struct ListeProgramme : Controle {
  std::vector<std::string> items;
  int itemIndex = -1;  // the selected item, -1 for none
};

// TabSet1: tab 0 "arrive gauche", tab 1 "arrive droite".
struct JeuOnglets : Controle {
  std::array<std::string, 2> tabs{"arrive gauche", "arrive droite"};
  int tabIndex = 0;
};

class Programmes {
 public:
  explicit Programmes(EtatEcluse& etat);

  Programme& ProgrammeCourant();
  const Programme& ProgrammeCourant() const;

  void EcritTexte(const Programme& programme, int i);
  // The listing text of line i holding ligne. Every line gets a text of its own,
  // even one that is no code: no item keeps the text it had before.
  static std::string texteListing(const CodeLigne& ligne, int i);
  void ViderProgrammes();
  void TabSet1Change(int NewTab, bool& AllowChange);
  // Assigning the tab index, by the pupil or by the system: the change handler
  // runs first, and only when the index really changes.
  void setTabIndex(int index);
  // Assigning the selected index of ListeProg; raises no click event.
  void selectionne(int index);
  // The pupil's own selection of an item (mouse or keyboard).
  void ListeProgClick();
  // Stores a code on the current line of the current program and advances.
  void EcritLigne(const std::string& code);

  Programme ProgGauche;
  Programme ProgDroite;
  std::int16_t LigneCourante = 0;

  ListeProgramme ListeProg;
  JeuOnglets TabSet1;
  Controle Label7;
  // False where no window ever shows the listing (the command-line checker): a
  // change of tab then writes none of its texts, which nothing else reads. The
  // items stay, 25 of them, for the selection.
  bool listingAffiche = true;

 private:
  EtatEcluse& etat_;
};

}  // namespace navilo
