/*
 * Runs a table of chosen paths through cibleEnregistrement and checks both results: the UTF-8 path
 * a save writes and the Windows-1252 name that is shown. A second test gives aExtensionPrg paths
 * that end in or merely contain PRG, then checks nomDansChemin and nomAffiche on one value each.
 * The functions work on strings alone, so no file is created.
 */
#include "files/noms_prg.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace navilo {
namespace {

struct CasNom {
  const char* nom;
  std::string choisi;   // UTF-8
  std::string ecrit;    // the file a save writes
  std::string affiche;  // NomFichier, Windows-1252
};

// GoogleTest finds this overload by argument lookup and prints the case name on a failure, not the
// raw bytes of the struct.
void PrintTo(const CasNom& c, std::ostream* os) {
  *os << c.nom;
}

class NomsPrg : public ::testing::TestWithParam<CasNom> {};

TEST_P(NomsPrg, FichierEcritEtNomAffiche) {
  const CasNom& c = GetParam();
  const CibleEnregistrement cible = cibleEnregistrement(c.choisi);
  EXPECT_EQ(cible.chemin, c.ecrit);
  EXPECT_EQ(cible.nom.str(), c.affiche);
  // The limit of 12 holds for the shown name only; the written path keeps its full length.
  EXPECT_LE(cible.nom.size(), 12u);
  EXPECT_TRUE(aExtensionPrg(cible.chemin));
  // Never anywhere but the chosen folder.
  EXPECT_EQ(c.choisi.substr(0, c.choisi.rfind('/')),
            cible.chemin.substr(0, cible.chemin.rfind('/')));
}

// A shown name of exactly 12 bytes stays whole, as ABCDEFGH.PRG does. A longer one keeps 7 bytes,
// then \x85 (the ellipsis in Windows-1252) and the 4 of .PRG, again 12. Only the part after the
// last dot of the file name is replaced, so essai.v2.txt gives essai.v2.PRG and dots in a folder
// don't count. The last argument builds the test names: each nom must be unique and hold only
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Choix, NomsPrg,
    ::testing::Values(
        CasNom{"ExtensionTxt", "/ecole/ESSAI.TXT", "/ecole/ESSAI.PRG", "ESSAI.PRG"},
        CasNom{"ExtensionPrgMinuscules", "/ecole/essai.prg", "/ecole/essai.PRG", "essai.PRG"},
        CasNom{"SansExtension", "/ecole/essai", "/ecole/essai.PRG", "essai.PRG"},
        CasNom{"NomDeDouzeCaracteres", "/e/ABCDEFGH.TXT", "/e/ABCDEFGH.PRG", "ABCDEFGH.PRG"},
        CasNom{"NomLong", "/ecole/mon programme de la classe.txt",
               "/ecole/mon programme de la classe.PRG", "mon pro\x85.PRG"},
        CasNom{"NomLongSansExtension", "/ecole/programmedelaclasse",
               "/ecole/programmedelaclasse.PRG", "program\x85.PRG"},
        CasNom{"DossierAvecDesPoints", "/home/eleve/v1.2.essais/ecluse",
               "/home/eleve/v1.2.essais/ecluse.PRG", "ecluse.PRG"},
        CasNom{"DossierLong", "/" + std::string(300, 'd') + "/E.TXT",
               "/" + std::string(300, 'd') + "/E.PRG", "E.PRG"},
        CasNom{"PlusieursPoints", "/e/essai.v2.txt", "/e/essai.v2.PRG", "essai.v2.PRG"},
        CasNom{"Accents",
               "/\xC3\xA9"
               "cole/\xC3\xA9l\xC3\xA8ve.txt",
               "/\xC3\xA9"
               "cole/\xC3\xA9l\xC3\xA8ve.PRG",
               "\xE9l\xE8ve.PRG"}),
    [](const auto& info) { return std::string(info.param.nom); });

TEST(NomsPrg, ExtensionDuFichierOuvertSansEgardALaCasse) {
  struct Cas {
    const char* chemin;
    bool prg;
  };
  // The dot must come right before PRG, at the very end of the file name: a folder called e.PRG
  // doesn't count, nor does an accented letter between the dot and PRG.
  const Cas cas[] = {
      {"/e/a.PRG", true},      {"/e/a.prg", true},  {"/e/a.Prg", true},
      {"a.pRg", true},         {"/e/a.TXT", false}, {"/e/a", false},
      {"/e/a.PRG.bak", false}, {"/e.PRG/a", false}, {"/e/a.PRGX", false},
      {"/e/a.PR", false},      {"/e/aPRG", false},  {"/e/a.\xC3\xA9PRG", false},
  };
  for (const Cas& c : cas) EXPECT_EQ(aExtensionPrg(c.chemin), c.prg) << c.chemin;
  EXPECT_EQ(nomDansChemin("/un/deux.d/trois"), "trois");
  EXPECT_EQ(nomAffiche("court.PRG").str(), "court.PRG");
}

}  // namespace
}  // namespace navilo
