// The checker on one program at a time, with no window: the rule that fires for
// every pair of kinds of line, the cases around the rules, the gate warnings and
// what the listing is left on.
#include "program/verificateur.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/banc/dialogues_scriptes.h"
#include "lock/etat_ecluse.h"
#include "program/programmes.h"
#include "tests/support/exemple_pilotage.h"

namespace navilo {
namespace {

// The pupil's messages, spelt as the pupil reads them.
const std::string kDebut = "Le programme doit commencer par une action";
const std::string kRegle1 = "Deux Actions doivent être séparées par une Condition";
const std::string kRegle2 = "Deux Conditions doivent être séparées par une Action";
const std::string kRegle3 = "Le programme ne doit pas se terminer par une Action";
const std::string kRegle4 = "Le programme doit se terminer par un Retour Début";
const std::string kRegle5 = "Une Condition est toujour précédée d'une Action";
const std::string kRegle6 = "Une Action est toujour précédée d'une Condition";
const std::string kRegle7 = "Un Retour Début est toujour précédée d'une Condition";
const std::string kRegle8 = "Rien ne doit être écrit après un Retour Début";
const std::string kFermeture =
    "Bizarre, bizarre : On ferme une porte et on attend pas sa fermeture";
const std::string kOuverture =
    "Bizarre, bizarre : On ouvre une porte et on attend pas son ouverture";
const std::string kQuestion = "C'est peut être faux !!  Est-ce que je continue ?";

// A box as the pupil saw it: its title and text, and the line selected while it
// was open.
struct Boite {
  std::string titre;
  std::string texte;
  int ligne;
  bool operator==(const Boite&) const = default;
};

void PrintTo(const Boite& b, std::ostream* os) {
  *os << "{" << b.titre << " | " << b.texte << " | ligne " << b.ligne << "}";
}

Boite refus(const std::string& message, int ligne) {
  return {"Erreur", message, ligne};
}
Boite avertissement(const std::string& titre, int ligne) {
  return {titre, kQuestion, ligne};
}

// One program checked on its own, as the command-line checker does it.
class Verification {
 public:
  Verification() {
    dialogues.pendantOuvert = [this] { lignesOuvertes.push_back(programmes.LigneCourante); };
  }

  // Checks the program and returns whether it was refused.
  bool verifie(const Programme& p, std::vector<Reponse> reponses = {}) {
    dialogues.reponses.assign(reponses.begin(), reponses.end());
    bool r = false;
    verificateur.Compile(p, r);
    return r;
  }

  std::vector<Boite> boites() const {
    std::vector<Boite> v;
    for (std::size_t i = 0; i < dialogues.messages.size(); ++i) {
      v.push_back({dialogues.messages[i].titre, dialogues.messages[i].texte, lignesOuvertes[i]});
    }
    return v;
  }

  EtatEcluse etat;
  Programmes programmes{etat};
  DialoguesScriptes dialogues;
  Verificateur verificateur{programmes, dialogues};
  std::vector<int> lignesOuvertes;
};

// --- Every pair of kinds --------------------------------------------------------

enum class Genre { Action, Condition, Retour, Vide, Autre };

const char* nom(Genre g) {
  switch (g) {
    case Genre::Action:
      return "action";
    case Genre::Condition:
      return "condition";
    case Genre::Retour:
      return "retour";
    case Genre::Vide:
      return "vide";
    case Genre::Autre:
      return "autre";
  }
  return "";
}

// A line of the kind. "Other" lines only come from files.
std::string exemple(Genre g) {
  switch (g) {
    case Genre::Action:
      return "eN";
    case Genre::Condition:
      return "tN";
    case Genre::Retour:
      return "r";
    case Genre::Vide:
      return LigneVide;
    case Genre::Autre:
      return "x?";
  }
  return "";
}

// Lines that the checker passes and that end on a line of the kind.
std::vector<std::string> jusquA(Genre g) {
  switch (g) {
    case Genre::Action:
      return {"eN"};
    case Genre::Condition:
      return {"eN", "tN"};
    case Genre::Retour:
      return {"eN", "tN", "r"};
    case Genre::Vide:
      return {"eN", "tN", "r", LigneVide};
    case Genre::Autre:
      return {"eN", "tN", "r", LigneVide, "x?"};
  }
  return {};
}

struct Paire {
  Genre precedent;
  Genre courant;
  const std::string* message;  // nullptr: the pair passes
};

// A pair prints as the test name gives it.
void PrintTo(const Paire& p, std::ostream* os) {
  *os << nom(p.precedent) << "_puis_" << nom(p.courant);
}

class PaireTest : public ::testing::TestWithParam<Paire> {};

TEST_P(PaireTest, LaRegleQuiSAppliqueEtLaLigneChoisie) {
  const Paire& c = GetParam();
  std::vector<std::string> lignes = jusquA(c.precedent);
  const int ligne = static_cast<int>(lignes.size());
  lignes.push_back(exemple(c.courant));
  Verification v;
  const bool refuse = v.verifie(exemple::programme(lignes));
  const std::vector<Boite> boites = v.boites();
  // The verdict as data says the same, with no listing and no box.
  const VerdictProgramme verdict = examine(exemple::programme(lignes));
  if (c.message) {
    EXPECT_FALSE(verdict.accepte);
    EXPECT_EQ(verdict.message, *c.message);
    EXPECT_EQ(verdict.ligne, ligne);
    EXPECT_TRUE(refuse);
    EXPECT_EQ(boites, std::vector<Boite>{refus(*c.message, ligne)});
    EXPECT_EQ(v.programmes.ListeProg.itemIndex, ligne);
    EXPECT_EQ(v.programmes.LigneCourante, ligne);
  } else {
    // The pair passes: whatever the rest of the program gives, it is not a
    // refusal of this line.
    for (const Boite& b : boites) EXPECT_GT(b.ligne, ligne) << b.texte;
    if (verdict.ligne) {
      EXPECT_GT(*verdict.ligne, ligne);
    }
  }
}

const Paire kPaires[] = {
    {Genre::Action, Genre::Action, &kRegle1},
    {Genre::Action, Genre::Condition, nullptr},
    {Genre::Action, Genre::Retour, &kRegle7},
    {Genre::Action, Genre::Vide, &kRegle3},
    {Genre::Action, Genre::Autre, &kRegle3},
    {Genre::Condition, Genre::Action, nullptr},
    {Genre::Condition, Genre::Condition, &kRegle2},
    {Genre::Condition, Genre::Retour, nullptr},
    {Genre::Condition, Genre::Vide, &kRegle4},
    {Genre::Condition, Genre::Autre, &kRegle4},
    {Genre::Retour, Genre::Action, &kRegle6},
    {Genre::Retour, Genre::Condition, &kRegle5},
    {Genre::Retour, Genre::Retour, &kRegle7},
    {Genre::Retour, Genre::Vide, nullptr},
    {Genre::Retour, Genre::Autre, &kRegle8},
    {Genre::Vide, Genre::Action, &kRegle6},
    {Genre::Vide, Genre::Condition, &kRegle5},
    {Genre::Vide, Genre::Retour, &kRegle7},
    {Genre::Vide, Genre::Vide, nullptr},
    {Genre::Vide, Genre::Autre, nullptr},
    {Genre::Autre, Genre::Action, &kRegle6},
    {Genre::Autre, Genre::Condition, &kRegle5},
    {Genre::Autre, Genre::Retour, &kRegle7},
    {Genre::Autre, Genre::Vide, nullptr},
    {Genre::Autre, Genre::Autre, nullptr},
};

INSTANTIATE_TEST_SUITE_P(ToutesLesPaires, PaireTest, ::testing::ValuesIn(kPaires),
                         [](const ::testing::TestParamInfo<Paire>& i) {
                           return std::string(nom(i.param.precedent)) + "_puis_" +
                                  nom(i.param.courant);
                         });

// --- The cases around the rules -----------------------------------------------

struct Cas {
  const char* nom;
  std::vector<std::string> lignes;
  std::vector<Reponse> reponses;
  bool refuse;
  std::vector<Boite> boites;
  int ligneFinale;  // the listing's selection and LigneCourante afterwards
  // The warnings that a No kept from being asked: the verdict holds them all.
  std::vector<Boite> nonPosees = {};
};

// The verdict that the boxes of a case present: its refusal, or every warning
// with its line.
VerdictProgramme verdictAttendu(const Cas& c) {
  VerdictProgramme v;
  std::vector<Boite> boites = c.boites;
  boites.insert(boites.end(), c.nonPosees.begin(), c.nonPosees.end());
  for (const Boite& b : boites) {
    if (b.titre == "Erreur") {
      v.accepte = false;
      v.message = b.texte;
      v.ligne = b.ligne;
    } else {
      v.avertissements.push_back({b.titre, b.ligne});
    }
  }
  return v;
}

std::vector<std::string> alternance25() {
  std::vector<std::string> v;
  for (int i = 0; i < kNombreLignes; ++i) v.push_back(i % 2 == 0 ? "eN" : "tN");
  return v;
}

// Eleven steps without a gate, then gate 2 opened on line 22, the last line an
// action can stand on, and the return on line 24.
std::vector<std::string> porteALaLigne22() {
  std::vector<std::string> v;
  for (int i = 0; i < 22; ++i) v.push_back(i % 2 == 0 ? "eN" : "tN");
  for (const char* l : {"eOPD", "tN", "r"}) v.push_back(l);
  return v;
}

void PrintTo(const Cas& c, std::ostream* os) {
  *os << c.nom;
}

class CasTest : public ::testing::TestWithParam<Cas> {};

TEST_P(CasTest, VerdictBoitesEtLigneLaissee) {
  const Cas& c = GetParam();
  Verification v;
  const Programme p = exemple::programme(c.lignes);
  EXPECT_EQ(examine(p), verdictAttendu(c));
  EXPECT_EQ(v.verifie(p, c.reponses), c.refuse);
  EXPECT_EQ(v.boites(), c.boites);
  EXPECT_EQ(v.programmes.ListeProg.itemIndex, c.ligneFinale);
  EXPECT_EQ(v.programmes.LigneCourante, c.ligneFinale);
  // Every box of a warning is a Yes/No question without an icon, Yes first.
  for (const Message& m : v.dialogues.messages) {
    if (m.titre == "Erreur") {
      EXPECT_EQ(m.type, TypeMessage::Erreur);
      EXPECT_EQ(m.boutons, std::vector<Reponse>{Reponse::OK});
    } else {
      EXPECT_EQ(m.type, TypeMessage::Simple);
      EXPECT_EQ(m.boutons, (std::vector<Reponse>{Reponse::Oui, Reponse::Non}));
      EXPECT_EQ(m.parDefaut, Reponse::Oui);
    }
  }
}

const Cas kCas[] = {
    {"ToutVide", {}, {}, true, {refus(kDebut, 0)}, 0},
    {"PremiereLigneCondition", {"tN", "eN", "r"}, {}, true, {refus(kDebut, 0)}, 0},
    {"PremiereLigneRetour", {"r"}, {}, true, {refus(kDebut, 0)}, 0},
    {"PremiereLigneDeLongueurNulle", {"", "eN"}, {}, true, {refus(kDebut, 0)}, 0},
    {"LePlusCourtAccepteSansBoite", {"eN", "tN", "r"}, {}, false, {}, 22},
    {"AlternanceSurLes25LignesSansRetour", alternance25(), {}, true, {refus(kRegle3, 24)}, 24},
    {"ActionPuisLignesVides", {"eN"}, {}, true, {refus(kRegle3, 1)}, 1},
    {"ActionPuisLigneDeLongueurNulle", {"eN", ""}, {}, true, {refus(kRegle3, 1)}, 1},
    {"ConditionPuisLigneDeLongueurNulle", {"eN", "tN", "", "r"}, {}, true, {refus(kRegle4, 2)}, 2},
    {"LigneDeLongueurNulleApresRetour", {"eN", "tN", "r", ""}, {}, false, {}, 22},
    {"ActionPuisRetour", {"eN", "r"}, {}, true, {refus(kRegle7, 1)}, 1},
    {"ActionApresRetour", {"eN", "tN", "r", "eN"}, {}, true, {refus(kRegle6, 3)}, 3},
    {"ConditionApresRetour", {"eN", "tN", "r", "tN"}, {}, true, {refus(kRegle5, 3)}, 3},
    {"AutreApresRetour", {"eN", "tN", "r", "x?"}, {}, true, {refus(kRegle8, 3)}, 3},
    {"AutreApresUneLigneVide", {"eN", "tN", "r", LigneVide, "x?"}, {}, false, {}, 22},
    // A first byte NUL makes neither a blank line nor one of length 0.
    {"NulEnTeteApresRetour",
     {"eN", "tN", "r", std::string("\0zz", 3)},
     {},
     true,
     {refus(kRegle8, 3)},
     3},
    {"NulSeulApresRetour",
     {"eN", "tN", "r", std::string(1, '\0')},
     {},
     true,
     {refus(kRegle8, 3)},
     3},
    {"SeulLePremierDefautParle", {"eN", "eN", "tN", "tN"}, {}, true, {refus(kRegle1, 1)}, 1},
    {"CodesSensiblesALaCasse", {"EN", "tN", "r"}, {}, true, {refus(kDebut, 0)}, 0},
    // The gate warnings.
    {"FermetureSansAttenteOui",
     {"eFPG", "tBG", "r"},
     {Reponse::Oui},
     false,
     {avertissement(kFermeture, 0)},
     22},
    {"FermetureSansAttenteNon",
     {"eFPG", "tBG", "r"},
     {Reponse::Non},
     true,
     {avertissement(kFermeture, 0)},
     0},
    {"NumeroDePorteNonCompare", {"eFPG", "tP2F", "r"}, {}, false, {}, 22},
    {"OuvertureSuivieDUneFermeture",
     {"eOPD", "tP2F", "r"},
     {},
     false,
     {avertissement(kOuverture, 0)},
     22},
    {"SeuleLOuvertureAvertit",
     {"eFPG", "tP1F", "eOPG", "tBC", "r"},
     {},
     false,
     {avertissement(kOuverture, 2)},
     22},
    {"AvertissementsDansLOrdreDesLignes",
     {"eFPD", "tN", "eOPG", "tEB", "r"},
     {Reponse::Oui, Reponse::Oui},
     false,
     {avertissement(kFermeture, 0), avertissement(kOuverture, 2)},
     22},
    {"LePremierNonArrete",
     {"eFPD", "tN", "eOPG", "tEB", "r"},
     {Reponse::Non},
     true,
     {avertissement(kFermeture, 0)},
     0,
     {avertissement(kOuverture, 2)}},
    {"UnNonApresUnOui",
     {"eFPD", "tN", "eOPG", "tEB", "r"},
     {Reponse::Oui, Reponse::Non},
     true,
     {avertissement(kFermeture, 0), avertissement(kOuverture, 2)},
     2},
    {"VannesEtAucuneActionSansAvertissement",
     {"eFVG", "tBG", "eOVD", "tP1O", "eN", "tP2F", "eFVD", "tN", "eOVG", "tEH", "r"},
     {},
     false,
     {},
     22},
    {"UnePorteSurLaDerniereLigneDActionAvertit",
     porteALaLigne22(),
     {},
     false,
     {avertissement(kOuverture, 22)},
     22},
    {"PasDeVerificationDesPortesSiLaStructureEstFausse",
     {"eFPG", "tBG"},
     {},
     true,
     {refus(kRegle4, 2)},
     2},
    {"ExemplePourLaGauche", exemple::kProgGauche, {}, false, {}, 22},
    {"ExemplePourLaDroite", exemple::kProgDroite, {}, false, {}, 22},
};

INSTANTIATE_TEST_SUITE_P(Cas, CasTest, ::testing::ValuesIn(kCas),
                         [](const ::testing::TestParamInfo<Cas>& i) { return i.param.nom; });

// --- The boxes are the verdict's presentation ------------------------------------

// A verdict shown on its own gives the boxes, the lines and the answer that the
// check of its program gives.
TEST(Verificateur, MontreUnVerdictCommeLeVerificateurLeMontre) {
  for (const Cas& c : kCas) {
    SCOPED_TRACE(c.nom);
    Verification v;
    v.dialogues.reponses.assign(c.reponses.begin(), c.reponses.end());
    const bool accepte = v.verificateur.montre(examine(exemple::programme(c.lignes)));
    EXPECT_EQ(accepte, !c.refuse);
    EXPECT_EQ(v.boites(), c.boites);
    EXPECT_EQ(v.programmes.LigneCourante, c.ligneFinale);
  }
}

// --- What the check leaves untouched --------------------------------------------

TEST(Verificateur, NeModifieNiLeProgrammeNiUnRefusDejaPose) {
  Verification v;
  v.programmes.ProgGauche = exemple::programme({"eFPG", "tBG", "r"});
  const Programme avant = v.programmes.ProgGauche;
  bool r = true;
  v.dialogues.reponses = {Reponse::Oui};
  v.verificateur.Compile(v.programmes.ProgGauche, r);
  // Accepted: the flag is the caller's and stays as it was.
  EXPECT_TRUE(r);
  EXPECT_EQ(v.programmes.ProgGauche, avant);

  r = false;
  v.dialogues.reponses = {Reponse::Non};
  v.verificateur.Compile(v.programmes.ProgGauche, r);
  EXPECT_TRUE(r);
  EXPECT_EQ(v.programmes.ProgGauche, avant);
}

TEST(Verificateur, UnRefusEtUnNonLaissentLaLigneAuDefautPourLEditeur) {
  Verification v;
  // Check a fresh program after an earlier one left the selection elsewhere.
  v.verifie(exemple::programme({"eN", "tN", "r"}));
  ASSERT_EQ(v.programmes.LigneCourante, 22);
  v.verifie(exemple::programme({"eN", "tN", "eN", "eN"}));
  EXPECT_EQ(v.programmes.LigneCourante, 3);
  // The editor stores into the line at fault.
  v.programmes.EcritLigne("tBC");
  EXPECT_EQ(v.programmes.ProgrammeCourant()[3], "tBC");
}

}  // namespace
}  // namespace navilo
