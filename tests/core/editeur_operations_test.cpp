/*
 * Runs the editor's insert, remove, erase and add buttons on a 25-line program and compares the
 * outcome with a program worked out by hand. Every test builds a fresh bench holding two different
 * programs, one per tab, then sets the current line and the list selections directly, calls the
 * handler and reads the state back. The checks cover the program shown, the listing drawn from it
 * and where the cursor lands, and in most tests the other program or the questions asked as well.
 * The dialogs are scripted, so a reply has to be queued before the handler runs.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "common/banc/dialogues_scriptes.h"
#include "program/editeur.h"

namespace navilo {
namespace {

// The order matters: the first ten codes match positions 0 to 9 of LbAction, the last ten
// positions 0 to 9 of LbCond. So index 13, "tEB", is entry 3 of LbCond.
constexpr const char* kVocabulaire[] = {"eFPG", "eOPG", "eFPD", "eOPD", "eFVG", "eOVG", "eFVD",
                                        "eOVD", "eN",   "r",    "tBG",  "tBC",  "tBD",  "tEB",
                                        "tEH",  "tP1F", "tP1O", "tP2F", "tP2O", "tN"};

// A program whose neighbouring lines all differ, so that any shift shows.
Programme programmeDeDepart(int decalage) {
  Programme p;
  for (std::size_t i = 0; i < p.size(); ++i) p[i] = kVocabulaire[(i + decalage) % 20];
  return p;
}

// Takes its program by value, so the caller's copy stays available for comparison.
Programme blanchie(Programme p, std::size_t ligne) {
  p[ligne] = LigneVide;
  return p;
}

struct Banc {
  explicit Banc(int onglet = 0) {
    // Ten phrases per list, one for each code; a position of 10 exists only where a test adds an
    // eleventh entry.
    for (int k = 0; k < 10; ++k) {
      editeur.LbAction.items.push_back("action " + std::to_string(k));
      editeur.LbCond.items.push_back("condition " + std::to_string(k));
    }
    programmes.ProgGauche = programmeDeDepart(0);
    programmes.ProgDroite = programmeDeDepart(7);
    programmes.setTabIndex(onglet);
    bool permis = false;
    programmes.TabSet1Change(onglet, permis);  // lists the program shown
  }

  // The program that is not on screen, which an operation must leave alone.
  Programme& autre() {
    return programmes.TabSet1.tabIndex == 0 ? programmes.ProgDroite : programmes.ProgGauche;
  }

  // Item i of the listing shows line i of the program shown.
  void verifieListing() const {
    const Programme& p = programmes.ProgrammeCourant();
    for (int i = 0; i < kNombreLignes; ++i) {
      const auto l = static_cast<std::size_t>(i);
      EXPECT_EQ(programmes.ListeProg.items[l], Programmes::texteListing(p[l], i)) << "item " << i;
    }
  }

  // Members are built in the order they are declared: programmes needs etat, and editeur needs
  // programmes and dialogues, so this order must be kept.
  EtatEcluse etat{.Mode = kModeProgrammation};
  Programmes programmes{etat};
  DialoguesScriptes dialogues;
  EditeurProgramme editeur{programmes, dialogues};
};

TEST(EditeurOperations, InsereRetireEfface) {
  enum class Effet { Aucun, Blanchit, Insere, Retire };
  struct Cas {
    const char* nom;
    void (EditeurProgramme::*operation)();
    int ligneCourante;
    int selection;
    Reponse reponse;
    const char* question;  // nullptr when nothing is asked
    Effet effet;
    // Read only when effet is not Aucun; the 0 in the other rows has no meaning.
    std::size_t ligneEffet;
    int ligneApres;  // current and selected afterwards
    int selectionApres;
  };
  const char* ajouter = "Tu es sûr de vouloir Ajouter une ligne ?";
  const char* supprimer = "Tu es sûr de vouloir Supprimer cette ligne ?";
  const char* effacer = "Tu es sûr de vouloir Effacer cette ligne ?";
  const auto insere = &EditeurProgramme::BtInsereClick;
  const auto retire = &EditeurProgramme::BtRetireClick;
  const auto efface = &EditeurProgramme::BtEffaceClick;
  const Cas cas[] = {
      {"Insère 0", insere, 0, 0, Reponse::Oui, ajouter, Effet::Insere, 0, 0, 0},
      {"Insère 10", insere, 10, 10, Reponse::Oui, ajouter, Effet::Insere, 10, 10, 10},
      {"Insère 24", insere, 24, 24, Reponse::Oui, ajouter, Effet::Blanchit, 24, 24, 24},
      {"Insère Non", insere, 5, 5, Reponse::Non, ajouter, Effet::Aucun, 0, 5, 5},
      {"Insère 25", insere, 25, -1, Reponse::Oui, nullptr, Effet::Aucun, 0, 25, -1},
      {"Insère -1", insere, -1, -1, Reponse::Oui, nullptr, Effet::Aucun, 0, -1, -1},
      {"Retire 0", retire, 7, 0, Reponse::Oui, supprimer, Effet::Retire, 0, 0, 0},
      {"Retire 10", retire, 10, 10, Reponse::Oui, supprimer, Effet::Retire, 10, 10, 10},
      {"Retire 24", retire, 3, 24, Reponse::Oui, supprimer, Effet::Blanchit, 24, 24, 24},
      {"Retire Non", retire, 9, 5, Reponse::Non, supprimer, Effet::Aucun, 0, 5, 5},
      {"Retire sans sélection", retire, 9, -1, Reponse::Oui, nullptr, Effet::Aucun, 0, -1, -1},
      {"Efface 0", efface, 0, 0, Reponse::Oui, effacer, Effet::Blanchit, 0, 0, 0},
      {"Efface 24", efface, 24, 24, Reponse::Oui, effacer, Effet::Blanchit, 24, 24, 24},
      {"Efface Non", efface, 5, 5, Reponse::Non, effacer, Effet::Aucun, 0, 5, 5},
      {"Efface 25", efface, 25, -1, Reponse::Oui, nullptr, Effet::Aucun, 0, 25, -1},
      {"Efface -1", efface, -1, -1, Reponse::Oui, nullptr, Effet::Aucun, 0, -1, -1},
  };
  for (const Cas& c : cas) {
    // Running each row on both tabs shows that the handler follows the tab and is not tied to one
    // program.
    for (int onglet : {0, 1}) {
      SCOPED_TRACE(std::string(c.nom) + " on tab " + std::to_string(onglet));
      Banc banc(onglet);
      const Programme avant = banc.programmes.ProgrammeCourant();
      const Programme autreAvant = banc.autre();
      banc.programmes.LigneCourante = static_cast<std::int16_t>(c.ligneCourante);
      banc.programmes.ListeProg.itemIndex = c.selection;
      // The reply is queued even where no question is expected; the comparison of messages at the
      // end tells whether one was asked.
      banc.dialogues.reponses = {c.reponse};

      (banc.editeur.*c.operation)();

      Programme attendu = avant;
      const std::size_t k = c.ligneEffet;
      if (c.effet == Effet::Blanchit) attendu = blanchie(avant, k);
      if (c.effet == Effet::Insere) {
        attendu[k] = LigneVide;
        for (std::size_t i = k + 1; i < attendu.size(); ++i) attendu[i] = avant[i - 1];
      }
      if (c.effet == Effet::Retire) {
        for (std::size_t i = k; i + 1 < attendu.size(); ++i) attendu[i] = avant[i + 1];
        attendu[24] = LigneVide;
      }
      EXPECT_EQ(banc.programmes.ProgrammeCourant(), attendu);
      EXPECT_EQ(banc.autre(), autreAvant);
      banc.verifieListing();
      EXPECT_EQ(banc.programmes.LigneCourante, c.ligneApres);
      EXPECT_EQ(banc.programmes.ListeProg.itemIndex, c.selectionApres);
      // Stays empty when no question is due, so an unexpected dialog fails the comparison too.
      std::vector<Message> questions;
      if (c.question) questions.push_back(messageConfirmation(c.question));
      EXPECT_EQ(banc.dialogues.messages, questions);
    }
  }
}

// The table above builds its expected messages with messageConfirmation itself, so the contents of
// such a message are pinned down here.
TEST(EditeurOperations, LesQuestionsSontDesConfirmations) {
  const Message m = messageConfirmation("Tu es sûr de vouloir Effacer cette ligne ?");
  EXPECT_EQ(m.type, TypeMessage::Confirmation);
  EXPECT_EQ(m.titre, "Confirmation");
  EXPECT_EQ(m.boutons, (std::vector<Reponse>{Reponse::Oui, Reponse::Non}));
}

// Each entry of the two lists stores the code of its position.
TEST(EditeurOperations, AjouteStockeLeCodeDeLaPosition) {
  for (int k = 0; k < 20; ++k) {
    SCOPED_TRACE(kVocabulaire[k]);
    Banc banc;
    banc.programmes.ProgGauche[4] = "tBG";  // replaced without a question
    banc.programmes.LigneCourante = 4;
    ListePhrases& liste = k < 10 ? banc.editeur.LbAction : banc.editeur.LbCond;
    liste.itemIndex = k % 10;

    banc.editeur.BtAjouteClick();

    EXPECT_EQ(banc.programmes.ProgGauche[4].str(), kVocabulaire[k]);
    // The cursor moves on to the next line, so repeated clicks fill the program downwards.
    EXPECT_EQ(banc.programmes.LigneCourante, 5);
    EXPECT_EQ(banc.programmes.ListeProg.itemIndex, 5);
    banc.verifieListing();
    EXPECT_TRUE(banc.dialogues.messages.empty());
  }
  Banc banc;
  banc.programmes.LigneCourante = 4;
  banc.editeur.LbAction.itemIndex = 5;  // "Ouvre Vanne 1"
  banc.editeur.BtAjouteClick();
  // The phrase in this bench is "action 5", so the listing's wording comes from the stored code,
  // not from the list.
  EXPECT_EQ(banc.programmes.ListeProg.items[4], "2 Ouvrir Vanne 1");
}

TEST(EditeurOperations, UnClicDansUneListeEffaceLAutreSelection) {
  Banc banc;
  banc.editeur.LbAction.itemIndex = 2;
  // Setting itemIndex alone does not run the click handler, so the test calls it as the control
  // would.
  banc.editeur.LbActionClick();
  banc.editeur.LbCond.itemIndex = 3;
  banc.editeur.LbCondClick();
  EXPECT_EQ(banc.editeur.LbAction.itemIndex, -1);
  banc.programmes.LigneCourante = 1;
  banc.editeur.BtAjouteClick();
  EXPECT_EQ(banc.programmes.ProgGauche[1].str(), "tEB");

  banc.editeur.LbAction.itemIndex = 2;
  banc.editeur.LbActionClick();
  EXPECT_EQ(banc.editeur.LbCond.itemIndex, -1);
  banc.editeur.BtAjouteClick();
  EXPECT_EQ(banc.programmes.ProgGauche[2].str(), "eFPD");

  // Both selected (only by program): the condition wins.
  banc.editeur.LbCond.itemIndex = 9;
  // LbCondClick is left out on purpose: it would clear the choice in LbAction and there would be
  // no conflict to settle.
  banc.editeur.BtAjouteClick();
  EXPECT_EQ(banc.programmes.ProgGauche[3].str(), "tN");
}

// Where there is no line or no code to store, "Ajoute" changes nothing.
TEST(EditeurOperations, AjouteAuxLimites) {
  struct Cas {
    const char* nom;
    int ligneCourante;
    int selection;
    int action;
    int condition;
    std::optional<std::size_t> ligneEcrite;  // line that gets "eFPG" or "tBG"
    int ligneApres;
    int selectionApres;
  };
  const Cas cas[] = {
      {"line 0", 0, 0, 0, -1, 0, 1, 1},
      {"line 24", 24, 24, 0, -1, 24, 25, -1},
      {"line 25", 25, -1, 0, -1, std::nullopt, 25, -1},
      {"line -1", -1, -1, 0, -1, std::nullopt, -1, -1},
      {"no phrase", 3, 3, -1, -1, std::nullopt, 3, 3},
      {"action 10", 3, 3, 10, -1, std::nullopt, 3, 3},
      {"condition 10", 3, 3, -1, 10, std::nullopt, 3, 3},
      {"condition 10 over action 0", 3, 3, 0, 10, 3, 4, 4},
      {"action 10 under condition 0", 3, 3, 10, 0, 3, 4, 4},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    Banc banc;
    // Makes position 10 a real entry of each list, one that has no code to store.
    banc.editeur.LbAction.items.push_back("action 10");
    banc.editeur.LbCond.items.push_back("condition 10");
    const Programme avant = banc.programmes.ProgGauche;
    banc.programmes.LigneCourante = static_cast<std::int16_t>(c.ligneCourante);
    banc.programmes.ListeProg.itemIndex = c.selection;
    banc.editeur.LbAction.itemIndex = c.action;
    banc.editeur.LbCond.itemIndex = c.condition;

    banc.editeur.BtAjouteClick();

    Programme attendu = avant;
    // Holds for the rows above, where action 0 is never paired with a valid condition; a row with
    // both at 0 would expect "tBG".
    if (c.ligneEcrite) attendu[*c.ligneEcrite] = c.action == 0 ? "eFPG" : "tBG";
    EXPECT_EQ(banc.programmes.ProgGauche, attendu);
    EXPECT_EQ(banc.programmes.ProgDroite, programmeDeDepart(7));
    banc.verifieListing();
    EXPECT_EQ(banc.programmes.LigneCourante, c.ligneApres);
    EXPECT_EQ(banc.programmes.ListeProg.itemIndex, c.selectionApres);
  }
}

TEST(EditeurOperations, ChangerDOngletEntreDeuxAjoute) {
  Banc banc;
  banc.programmes.LigneCourante = 6;
  banc.editeur.LbAction.itemIndex = 8;
  banc.editeur.BtAjouteClick();
  EXPECT_EQ(banc.programmes.ProgGauche[6].str(), "eN");

  banc.programmes.setTabIndex(1);
  banc.editeur.LbCond.itemIndex = 9;
  banc.editeur.LbCondClick();
  banc.editeur.BtAjouteClick();

  EXPECT_EQ(banc.programmes.ProgDroite[0].str(), "tN");
  EXPECT_EQ(banc.programmes.ProgDroite[7], programmeDeDepart(7)[7]);
  EXPECT_EQ(banc.programmes.ProgGauche, [] {
    Programme p = programmeDeDepart(0);
    p[6] = "eN";
    return p;
  }());
  EXPECT_EQ(banc.programmes.LigneCourante, 1);
  EXPECT_EQ(banc.programmes.ListeProg.itemIndex, 1);
  banc.verifieListing();
}

}  // namespace
}  // namespace navilo
