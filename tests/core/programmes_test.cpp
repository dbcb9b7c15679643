/*
 * Checks how the two lock programs are stored, listed and selected, with no window, clock or run
 * involved. A code sits in ProgGauche or ProgDroite and EcritTexte turns it into the text of the
 * same-numbered listing item; EcritLigne and a tab change go through the same texts. LigneCourante
 * and the listing's itemIndex are separate values that can disagree, so the tests set and check
 * both. Former texts, markers and odd line numbers are planted before a call so that a call which
 * did nothing, or too much, shows up.
 */
#include "program/programmes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/faux_restrict_gcc12.h"

namespace navilo {
namespace {

// Google Test builds a new fixture for each test, so every test starts from the blank state that
// DemarreVide checks.
class ProgrammesTest : public ::testing::Test {
 protected:
  // Must stay declared before programmes, whose constructor takes it: members are initialised in
  // declaration order. A test changes the mode through this object and programmes sees it.
  EtatEcluse etat;
  Programmes programmes{etat};

  // Both programs blank, 25 empty items, line 0 current and selected.
  void verifieVide() {
    // Comparing whole vectors checks the length as well: a 26th item fails even when it is empty.
    EXPECT_EQ(programmes.ListeProg.items, std::vector<std::string>(25));
    for (std::size_t i = 0; i < 25; ++i) {
      // A blank line is stored as LigneVide, whereas its listing item is an empty text.
      EXPECT_EQ(programmes.ProgGauche[i].str(), LigneVide);
      EXPECT_EQ(programmes.ProgDroite[i].str(), LigneVide);
    }
    EXPECT_EQ(programmes.LigneCourante, 0);
    EXPECT_EQ(programmes.ListeProg.itemIndex, 0);
  }
};

// Every code of the vocabulary, then lines that only a file can bring, listed
// over a text that the item held before.
TEST_F(ProgrammesTest, ListingDeChaqueLigne) {
  struct Cas {
    std::string code;
    bool action;  // listed behind its step number
    const char* pieces;
    // Text listed before the case runs. The "tP2O" case replaces this default, since otherwise the
    // old and the expected text would be equal and a call that wrote nothing would pass.
    const char* avant = "tP2O";
  };
  const std::string vide(LigneVide);
  // Each character is read by its place, and an unknown one drops only its own piece: "eXPZ" keeps
  // " Porte", "eOQD" gives " Ouvrir 2". The first character alone makes "rien" a return. The code
  // with an embedded NUL needs its explicit length 4, or the string would end after "e".
  const std::vector<Cas> cas = {
      {"eFPG", true, " Fermer Porte 1"},
      {"eOPG", true, " Ouvrir Porte 1"},
      {"eFPD", true, " Fermer Porte 2"},
      {"eOPD", true, " Ouvrir Porte 2"},
      {"eFVG", true, " Fermer Vanne 1"},
      {"eOVG", true, " Ouvrir Vanne 1"},
      {"eFVD", true, " Fermer Vanne 2"},
      {"eOVD", true, " Ouvrir Vanne 2"},
      {"eN", true, " Aucune Action"},
      {"r", false, "^ Retour Debut de Cycle ^"},
      {"tBG", false, "  jusqu'à Péniche Gauche"},
      {"tBC", false, "  jusqu'à Péniche Centre"},
      {"tBD", false, "  jusqu'à Péniche Droite"},
      {"tEB", false, "  jusqu'à Eau en Bas"},
      {"tEH", false, "  jusqu'à Eau en Haut"},
      {"tP1F", false, "  jusqu'à Porte 1 Fermée"},
      {"tP1O", false, "  jusqu'à Porte 1 Ouverte"},
      {"tP2F", false, "  jusqu'à Porte 2 Fermée"},
      {"tP2O", false, "  jusqu'à Porte 2 Ouverte", "eFPG"},
      {"tN", false, "  jusqu'à ..aucune attente", "tBG"},
      {LigneVide, false, ""},
      // Lines a file can bring: what the checker counts as empty is listed empty,
      // anything else as it stands, and no former text survives.
      {"", false, ""},
      {"   ", false, ""},
      {" eFPG", false, ""},
      {"xyz", false, "xyz"},
      {"EFPG", false, "EFPG"},
      {"\xE9t\x01", false, "ét?"},
      // The bytes Windows-1252 leaves undefined are control bytes too; the
      // defined ones beside them are shown as they are.
      {"x\x81\x8D\x8F\x90\x9D\x80", false, "x?????€"},
      {"\x7F\x9C\x8E", false, "?œŽ"},
      {"e", true, ""},
      {"t", false, "  jusqu'à"},
      {"eXPZ", true, " Porte"},
      {"eOQD", true, " Ouvrir 2"},
      {"tPXO", false, "  jusqu'à Porte Ouverte"},
      {"tP1FXYZ", false, "  jusqu'à Porte 1 Fermée"},
      {"rien", false, "^ Retour Debut de Cycle ^"},
      {std::string("e\0PG", 4), true, " Porte 1"},
  };
  const struct {
    int ligne;
    const char* numero;
  } lignes[] = {{0, "0"}, {3, "1"}, {6, "3"}, {24, "12"}};

  for (const Cas& c : cas) {
    for (const auto& l : lignes) {
      SCOPED_TRACE("code \"" + c.code + "\" on line " + std::to_string(l.ligne));
      const auto i = static_cast<std::size_t>(l.ligne);
      programmes.ProgGauche[i] = c.avant;
      programmes.EcritTexte(programmes.ProgGauche, l.ligne);
      // Without a former text in the item, the case could not prove that the second call replaces
      // it.
      ASSERT_FALSE(programmes.ListeProg.items[i].empty());
      programmes.ProgGauche[i] = c.code;
      // 11 and 7 differ from each other and from the four tested lines, so a write that moved the
      // current line or the selection would be noticed.
      programmes.LigneCourante = 11;
      programmes.selectionne(7);

      programmes.EcritTexte(programmes.ProgGauche, l.ligne);

      EXPECT_EQ(programmes.ListeProg.items[i], std::string(c.action ? l.numero : "") + c.pieces);
      EXPECT_EQ(programmes.LigneCourante, 11);
      EXPECT_EQ(programmes.ListeProg.itemIndex, 7);
      EXPECT_EQ(programmes.ListeProg.items.size(), 25u);
    }
  }
}

TEST_F(ProgrammesTest, UneLigneNeRendQueSonItem) {
  programmes.ProgDroite[5] = "eN";
  programmes.ProgGauche[5] = "tN";
  programmes.EcritTexte(programmes.ProgDroite, 5);
  for (int i = 0; i < kNombreLignes; ++i) {
    EXPECT_EQ(programmes.ListeProg.items[static_cast<std::size_t>(i)],
              i == 5 ? "2 Aucune Action" : "")
        << "item " << i;
  }
}

TEST_F(ProgrammesTest, UneLigneGardeSeptCaracteres) {
  programmes.LigneCourante = 3;
  // Writes at the current line of the shown program, refreshes that item, then moves line and
  // selection down one. The eighth character is cut, and the listing ignores what follows "eFPG".
  programmes.EcritLigne("eFPGXYZ1");
  EXPECT_EQ(programmes.ProgGauche[3].str(), "eFPGXYZ");
  EXPECT_EQ(programmes.ListeProg.items[3], "1 Fermer Porte 1");
  EXPECT_EQ(programmes.LigneCourante, 4);
  EXPECT_EQ(programmes.ListeProg.itemIndex, 4);
}

TEST_F(ProgrammesTest, DemarreVide) {
  verifieVide();
  EXPECT_EQ(programmes.TabSet1.tabIndex, 0);
  EXPECT_EQ(&programmes.ProgrammeCourant(), &programmes.ProgGauche);
  // The starting caption says "Bateau"; a tab change writes "Péniche", even when it returns to tab
  // 0.
  EXPECT_EQ(programmes.Label7.caption, "Bateau arrive à Gauche");
}

TEST_F(ProgrammesTest, ViderProgrammesGardeLOnglet) {
  // Leaves the starting tab, so that a clearing which also reset the tab would be caught.
  programmes.setTabIndex(1);
  NAVILO_FAUX_RESTRICT_GCC12_DEBUT
  for (std::size_t i = 0; i < 25; ++i) {
    programmes.ProgGauche[i] = "eN";
    programmes.ProgDroite[i] = "tN";
    programmes.ListeProg.items[i] = "x";
  }
  NAVILO_FAUX_RESTRICT_GCC12_FIN
  programmes.ListeProg.items.push_back("en trop");
  programmes.LigneCourante = 9;
  programmes.selectionne(9);

  programmes.ViderProgrammes();

  verifieVide();
  EXPECT_EQ(programmes.TabSet1.tabIndex, 1);
  EXPECT_EQ(programmes.Label7.caption, "Péniche arrive à Droite");
}

TEST_F(ProgrammesTest, ChangerDOnglet) {
  programmes.ProgGauche[2] = "eOVG";
  programmes.ProgDroite[2] = "eFPD";
  programmes.ProgDroite[3] = "tP2F";

  // Before each step item 2 reads "marque", and line 6 is current and selected.
  struct Etape {
    int onglet;
    int ongletApres;
    const char* label;
    const char* item2;
    const char* item3;
    int ligne;  // current and selected afterwards
  };
  const Etape etapes[] = {
      {0, 0, "Bateau arrive à Gauche", "marque", "", 6},  // already shown: nothing happens
      {1, 1, "Péniche arrive à Droite", "1 Fermer Porte 2", "  jusqu'à Porte 2 Fermée", 0},
      {1, 1, "Péniche arrive à Droite", "marque", "  jusqu'à Porte 2 Fermée", 6},
      {0, 0, "Péniche arrive à Gauche", "1 Ouvrir Vanne 1", "", 0},
      {2, 0, "Péniche arrive à Gauche", "marque", "", 6},  // no such tab
      {-1, 0, "Péniche arrive à Gauche", "marque", "", 6},
  };
  for (const Etape& e : etapes) {
    SCOPED_TRACE("tab " + std::to_string(e.onglet));
    programmes.ListeProg.items[2] = "marque";
    programmes.LigneCourante = 6;
    programmes.selectionne(6);

    programmes.setTabIndex(e.onglet);

    EXPECT_EQ(programmes.TabSet1.tabIndex, e.ongletApres);
    EXPECT_EQ(&programmes.ProgrammeCourant(),
              e.ongletApres == 0 ? &programmes.ProgGauche : &programmes.ProgDroite);
    EXPECT_EQ(programmes.Label7.caption, e.label);
    EXPECT_EQ(programmes.ListeProg.items[2], e.item2);
    EXPECT_EQ(programmes.ListeProg.items[3], e.item3);
    EXPECT_EQ(programmes.LigneCourante, e.ligne);
    EXPECT_EQ(programmes.ListeProg.itemIndex, e.ligne);
  }
}

// The handler runs before the tab set takes the new index, so it must follow
// NewTab and leave the index to the tab set.
TEST_F(ProgrammesTest, TabSet1ChangeSuitLeNouvelOnglet) {
  programmes.ProgDroite[0] = "eN";
  // Starts false so that the handler itself has to grant the change.
  bool permis = false;
  programmes.TabSet1Change(1, permis);
  EXPECT_TRUE(permis);
  EXPECT_EQ(programmes.ListeProg.items[0], "0 Aucune Action");
  EXPECT_EQ(programmes.Label7.caption, "Péniche arrive à Droite");
  EXPECT_EQ(programmes.TabSet1.tabIndex, 0);
}

TEST_F(ProgrammesTest, Selectionne) {
  // Indexes 0 to 24 are kept; anything outside selects nothing, which is -1.
  const std::pair<int, int> cas[] = {{0, 0}, {24, 24}, {25, -1}, {-1, -1}, {-7, -1}, {300, -1}};
  for (const auto& [index, attendu] : cas) {
    // Selects a valid line first, so that -1 must come from the call under test.
    programmes.selectionne(5);
    programmes.selectionne(index);
    EXPECT_EQ(programmes.ListeProg.itemIndex, attendu) << "index " << index;
  }
}

TEST_F(ProgrammesTest, ClicDansLeListing) {
  struct Cas {
    std::uint8_t mode;
    std::int16_t ligneCourante;
    int clic;
    std::int16_t ligneAttendue;
    int selectionAttendue;
  };
  const Cas cas[] = {
      {kModeManuel, 3, 8, 8, 8},           {kModeProgrammation, 3, 8, 8, 8},
      {kModeProgrammation, 3, -1, -1, -1}, {kModePilotage, 9, 2, 9, 9},
      {kModePilotage, 25, 2, 25, -1},      {kModePilotage, -1, 2, -1, -1},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE("mode " + std::to_string(c.mode) + ", line " + std::to_string(c.ligneCourante));
    etat.Mode = c.mode;
    programmes.LigneCourante = c.ligneCourante;
    programmes.ListeProg.itemIndex = c.clic;  // what the pupil selected
    programmes.ListeProgClick();
    EXPECT_EQ(programmes.LigneCourante, c.ligneAttendue);
    EXPECT_EQ(programmes.ListeProg.itemIndex, c.selectionAttendue);
  }
}

}  // namespace
}  // namespace navilo
