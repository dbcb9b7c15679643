// The files a command line names: folders (every ".PRG" in name order), -r,
// "-" for paths on standard input; and the batch on several threads, whose
// outputs are byte for byte those of one thread.
#include "tools/navilo_check/entrees.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "tests/check/classe.h"
#include "tests/check/lance.h"
#include "tests/support/utilisateur_ordinaire.h"
#include "tools/navilo_check/parallele.h"
#include "tools/navilo_check/sortie.h"

namespace navilo::test {
namespace {

namespace fs = std::filesystem;
using check::developpeEntrees;

void touche(const fs::path& p) {
  fs::create_directories(p.parent_path());
  std::ofstream(p) << "x";
}

struct CasEntrees {
  const char* nom;
  std::vector<std::string> noms;  // under the folder, "-" as is
  bool recursif;
  std::string entreeStandard;
  std::vector<std::string> fichiers;  // under the folder
};

TEST(Entrees, DossiersSousDossiersEtEntreeStandard) {
  DossierTemporaire d("navilo-entrees");
  const std::string r = d.chemin().string() + "/";
  for (const char* f : {"C/b.prg", "C/A.PRG", "C/c.Prg", "C/notes.txt", "C/PRG", "C/Z/D.PRG",
                        "C/M/E.PRG", "C/M/N/F.PRG", "C/.cache.PRG"}) {
    touche(d / f);
  }
  fs::create_directory(d / "C" / "vide.PRG");  // a folder, whatever its name
  fs::create_directory_symlink(d / "C", d / "C" / "M" / "boucle");
  const std::vector<CasEntrees> cas = {
      {"un dossier, dans l'ordre des noms",
       {"C"},
       false,
       "",
       {"C/.cache.PRG", "C/A.PRG", "C/b.prg", "C/c.Prg"}},
      {"un dossier et ses sous-dossiers, chacun a sa place",
       {"C"},
       true,
       "",
       {"C/.cache.PRG", "C/A.PRG", "C/M/E.PRG", "C/M/N/F.PRG", "C/Z/D.PRG", "C/b.prg", "C/c.Prg"}},
      {"un fichier nomme reste tel quel",
       {"C/notes.txt", "ABSENT.PRG"},
       false,
       "",
       {"C/notes.txt", "ABSENT.PRG"}},
      {"l'entree standard, ligne a ligne",
       {"-"},
       false,
       r + "C/A.PRG\n\n" + r + "C/Z\r\n" + r + "C/b.prg",
       {"C/A.PRG", "C/Z/D.PRG", "C/b.prg"}},
      {"l'entree standard au milieu des arguments",
       {"C/Z", "-", "C/M"},
       false,
       r + "C/c.Prg\n",
       {"C/Z/D.PRG", "C/c.Prg", "C/M/E.PRG"}},
  };
  for (const CasEntrees& c : cas) {
    SCOPED_TRACE(c.nom);
    std::vector<std::string> noms;
    for (const std::string& n : c.noms) noms.push_back(n == "-" ? n : r + n);
    std::istringstream in(c.entreeStandard);
    const check::Entrees e = developpeEntrees(noms, c.recursif, in);
    std::vector<std::string> attendus;
    for (const std::string& f : c.fichiers) {
      attendus.push_back(f == "ABSENT.PRG" ? r + f : r + f);
    }
    EXPECT_EQ(e.fichiers, attendus);
    EXPECT_TRUE(e.erreurs.empty());
  }
}

// Root reads every folder: the refusal a teacher meets is tried as an
// ordinary user.
TEST(Entrees, DossierIllisibleDitEnFrancais) {
  DossierTemporaire d("navilo-entrees");
  const fs::path ferme = d.dossier("FERME");
  donneA(d.chemin(), 0755);
  donneA(ferme, 0);
  const std::string vu = enfantOrdinaire([&] {
    std::istringstream in;
    const check::Entrees e = developpeEntrees({ferme.string()}, false, in);
    return e.erreurs.size() == 1 ? e.erreurs[0] : "erreurs : " + std::to_string(e.erreurs.size());
  });
  ::chmod(ferme.c_str(), 0755);
  EXPECT_EQ(vu.rfind("impossible de lire le dossier " + ferme.string() + " : ", 0), 0u) << vu;
}

// The time of last access of path, in nanoseconds.
long long dateDAcces(const fs::path& p) {
  struct stat e {};
  if (stat(p.c_str(), &e) != 0) return -1;
  return static_cast<long long>(e.st_atim.tv_sec) * 1000000000LL + e.st_atim.tv_nsec;
}

// Dated long before its last change, as a pupil's file that nobody has read
// since: the next reading would date it.
void dateAncienne(const fs::path& p) {
  const struct timespec dates[2] = {{1000, 0}, {0, UTIME_NOW}};
  ASSERT_EQ(utimensat(AT_FDCWD, p.c_str(), dates, 0), 0);
}

// A check reads the class without dating it: each file keeps its time of last
// access, where a plain reading of the same file dates it.
TEST(Entrees, LaVerificationLaisseLaDateDAcces) {
  DossierTemporaire d("navilo-acces");
  const fs::path f = d / "EXEMPLE.PRG";
  fs::copy_file(fs::path(NAVILO_FIXTURES) / "EXEMPLE.PRG", f);
  dateAncienne(f);
  const long long avant = dateDAcces(f);
  ASSERT_TRUE(lisFichierPrg(f).lu());
  if (dateDAcces(f) == avant) GTEST_SKIP() << "ce système ne date pas les lectures";
  dateAncienne(f);
  const check::ResultatFichier r = check::verifieFichier(f.string(), check::Reglages{});
  EXPECT_EQ(std::string(check::nomIssue(r.gauche.issue)), "passed");
  EXPECT_EQ(dateDAcces(f), avant);
}

// The executable given a folder, "-" on its standard input, and -r.
TEST(Entrees, LExecutablePrendDossiersEtEntreeStandard) {
  DossierTemporaire d("navilo-entrees");
  remplisClasse(d.dossier("CLASSE"));
  fs::copy_file(fixture("EXEMPLE.PRG"), d.dossier("CLASSE/SOUS") / "AA.PRG");
  const Execution dossier = lance({"--csv", (d / "CLASSE").string()});
  const auto l = lignes(dossier.sortie);
  ASSERT_EQ(l.size(), 1 + 2 * lignesClasse().size());
  for (std::size_t i = 0; i < lignesClasse().size(); ++i) {
    EXPECT_EQ(
        l[1 + 2 * i].rfind(check::champCsv((d / "CLASSE" / lignesClasse()[i].fichier).string()), 0),
        0u)
        << l[1 + 2 * i];
  }
  const Execution recursif = lance({"--csv", "-r", (d / "CLASSE").string()});
  EXPECT_EQ(lignes(recursif.sortie).size(), l.size() + 2);
  EXPECT_NE(recursif.sortie.find((d / "CLASSE" / "SOUS" / "AA.PRG").string()), std::string::npos);

  // The same files, one path a line on standard input.
  std::ofstream(d / "liste") << (d / "CLASSE").string() << "\n";
  const std::string commande = guillemets(NAVILO_CHECK_EXE) + " --csv - <" +
                               guillemets((d / "liste").string()) + " >" +
                               guillemets((d / "sortie").string());
  std::system(commande.c_str());
  EXPECT_EQ(contenu(d / "sortie"), dossier.sortie);

  // A folder with no program file is said so.
  const Execution vide = lance({d.dossier("VIDE").string()});
  EXPECT_EQ(vide.code, 1);
  EXPECT_EQ(vide.erreurs, "navilo-check : aucun fichier à vérifier\n");
}

// Every output, on one thread and on eight, byte for byte.
TEST(Parallele, HuitFilsEcriventCommeUn) {
  DossierTemporaire d("navilo-parallele");
  const fs::path classe = d.dossier("CLASSE");
  remplisClasse(classe);
  // Enough files that eight threads overtake each other: copies of each fixture.
  for (const auto& e : fs::directory_iterator(NAVILO_FIXTURES)) {
    if (e.path().extension() != ".PRG") continue;
    for (int k = 0; k < 12; ++k) {
      fs::copy_file(e.path(), d.dossier("CLASSE/S" + std::to_string(k % 3)) /
                                  (std::to_string(k % 4) + e.path().filename().string()));
    }
  }
  // Both runs write in the same folder, so that the names they write are the same.
  const fs::path dossier = d / "sortie";
  const auto sorties = [&](const std::string& fils) {
    fs::remove_all(dossier);
    fs::create_directories(dossier / "graphes");
    const Execution json =
        lance({"-j", fils, "-r", "--json", "--trace", "--grafcet", (dossier / "graphes").string(),
               "--html", (dossier / "B.html").string(), "--tableur", (dossier / "B.xlsx").string(),
               classe.string()});
    const Execution lisible = lance({"-j" + fils, "-r", classe.string()});
    std::string graphes;
    // Each chart has a new file's permissions: threads reading the umask at
    // once must not leave it at 0.
    const mode_t masque = ::umask(0);
    ::umask(masque);
    for (const std::string& nom : nomsDans(dossier / "graphes")) {
      graphes += nom + "\n" + contenu(dossier / "graphes" / nom);
      struct stat etat {};
      ::stat((dossier / "graphes" / nom).c_str(), &etat);
      EXPECT_EQ(etat.st_mode & 0777, 0666 & ~masque) << nom;
    }
    return std::vector<std::string>{json.sortie,
                                    std::to_string(json.code),
                                    lisible.sortie,
                                    contenu(dossier / "B.html"),
                                    contenu(dossier / "B.xlsx"),
                                    graphes};
  };
  const auto un = sorties("1");
  const auto huit = sorties("8");
  EXPECT_EQ(lignes(un[0]).size(), 10u + 8 * 12);
  // Copies of the same name in different folders: one chart for the first.
  EXPECT_NE(un[0].find("vient d'être écrit pour un autre fichier du même nom"), std::string::npos);
  for (std::size_t i = 0; i < un.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_FALSE(un[i].empty());
    EXPECT_TRUE(un[i] == huit[i]);
  }
}

// Files of the same name in different folders share a chart name: the first in
// order gets the chart, whatever the number of threads.
TEST(Parallele, LePremierDuMemeNomALeGraphe) {
  DossierTemporaire d("navilo-parallele");
  std::vector<std::string> fichiers;
  for (int k = 0; k < 40; ++k) {
    const fs::path f =
        d.dossier(fs::path("D") += std::to_string(k)) / (k % 2 ? "EXEMPLE.PRG" : "ALARME.PRG");
    fs::copy_file(fixture(k % 2 ? "EXEMPLE.PRG" : "ALARME.PRG"), f);
    fichiers.push_back(f.string());
  }
  for (const unsigned fils : {1u, 8u}) {
    SCOPED_TRACE(fils);
    check::Reglages reglages;
    reglages.dossierGrafcet = d.dossier("graphes" + std::to_string(fils));
    std::vector<std::size_t> ordre;
    std::vector<std::string> ecrits;
    check::verifieTout(fichiers, reglages, fils, [&](std::size_t i, check::ResultatFichier&& r) {
      ordre.push_back(i);
      EXPECT_EQ(r.fichier, fichiers[i]);
      ecrits.push_back(r.gauche.grafcet.value_or("-"));
    });
    ASSERT_EQ(ordre.size(), fichiers.size());
    for (std::size_t i = 0; i < ordre.size(); ++i) EXPECT_EQ(ordre[i], i);
    EXPECT_EQ(ecrits[0], (*reglages.dossierGrafcet / "ALARME-gauche.svg").string());
    EXPECT_EQ(ecrits[1], (*reglages.dossierGrafcet / "EXEMPLE-gauche.svg").string());
    for (std::size_t i = 2; i < ecrits.size(); ++i) EXPECT_EQ(ecrits[i], "-") << i;
  }
}

}  // namespace
}  // namespace navilo::test
