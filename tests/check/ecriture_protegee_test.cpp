// navilo-check run by a teacher who is not root: a report, a workbook or a chart
// that would replace a read-only file, or land in a folder the teacher may not
// write to, is refused with the French line of any other write error, and the
// file stays as it was. Run as the user nobody when the tests run as root,
// since root may write there.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/check/lance.h"
#include "tests/support/utilisateur_ordinaire.h"

namespace navilo::test {
namespace {

using nlohmann::json;
namespace fs = std::filesystem;

std::string commeOrdinaire() {
  return ::geteuid() == 0 ? "runuser -u nobody --" : "";
}

// A copy of navilo-check and of the file it checks that the ordinary user may
// reach, wherever the build tree lies (a clone in a folder of root's alone).
struct OutilsOrdinaires {
  DossierTemporaire dossier{"navilo-outils"};
  fs::path exe = dossier / "navilo-check";
  fs::path prg = dossier / "EXEMPLE.PRG";

  OutilsOrdinaires() {
    fs::copy_file(NAVILO_CHECK_EXE, exe);
    fs::copy_file(fixture("EXEMPLE.PRG"), prg);
    donneA(exe, 0755);
    donneA(prg, 0644);
    donneA(dossier.chemin(), 0755);
  }
};

TEST(EcritureProtegee, RefuseeAvecSaLigneEtSansRienChanger) {
  const struct {
    const char* option;
    std::vector<std::string> fichiers;  // what it writes, in the folder given to it
    bool dossier;                       // whether the option names the folder or the file
  } sorties[] = {
      {"--html", {"BILAN.html"}, false},
      {"--tableur", {"BILAN.xlsx"}, false},
      {"--grafcet", {"EXEMPLE-droite.svg", "EXEMPLE-gauche.svg"}, true},
  };
  const OutilsOrdinaires outils;
  for (const auto& p : kProtections) {
    for (const auto& s : sorties) {
      SCOPED_TRACE(std::string(s.option) + ", " + p.nom);
      DossierTemporaire d("navilo-protege");
      std::vector<Empreinte> avant;
      for (const std::string& f : s.fichiers) {
        donneA(d.fichier(f, "celui d'hier"), p.fichier);
        avant.push_back(empreinte(d / f));
      }
      donneA(d.chemin(), p.dossier);
      const fs::path cible = d / s.fichiers.front();
      const std::string nomme = s.dossier ? d.chemin().string() : cible.string();
      const Execution e = lance({"--json", s.option, nomme, outils.prg.string()}, commeOrdinaire(),
                                outils.exe.string());
      EXPECT_EQ(e.code, 1);
      const auto raison = [](const fs::path& f) {
        return "impossible d'écrire " + f.string() + " : Accès au fichier refusé.";
      };
      const json j = json::parse(e.sortie);
      // The file checked is still written out.
      EXPECT_EQ(j["file"], outils.prg.string());
      EXPECT_EQ(j["left"]["outcome"], "passed");
      if (s.dossier) {
        EXPECT_EQ(j["left"]["grafcet_error"], "I" + raison(d / "EXEMPLE-gauche.svg").substr(1));
        EXPECT_EQ(j["right"]["grafcet_error"], "I" + raison(d / "EXEMPLE-droite.svg").substr(1));
      } else {
        EXPECT_EQ(e.erreurs, "navilo-check : " + raison(cible) + "\n");
      }
      std::vector<Empreinte> apres;
      for (const std::string& f : s.fichiers) apres.push_back(empreinte(d / f));
      EXPECT_EQ(apres, avant);
      EXPECT_EQ(nomsDans(d.chemin()), s.fichiers);
      ::chmod(d.chemin().c_str(), 0755);
    }
  }
}

}  // namespace
}  // namespace navilo::test
