// navilo-check --grafcet: a chart for each side whose program the checker
// accepts, named after the file and the side, and nothing written otherwise.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "tests/check/lance.h"

namespace navilo::test {
namespace {

using nlohmann::json;
namespace fs = std::filesystem;

// Each case runs the built tool with --grafcet on a path inside its own temporary folder, then
// compares three things: the exit status, what the tool says about each chart, and what is really
// on disk. The last comes from noms(), which returns a set because directory iteration has no
// fixed order. Together the cases keep apart a chart that was written, one with no accepted
// program to draw, and one that could not be written.
std::set<std::string> noms(const fs::path& dossier) {
  std::set<std::string> n;
  for (const auto& e : fs::directory_iterator(dossier)) n.insert(e.path().filename().string());
  return n;
}

// Four files have eight sides, but only four charts are expected. ALARME gets its two although
// both sides end in an alarm: being accepted by the checker is what counts, not passing.
TEST(Grafcet, UnGraphiqueParProgrammeAccepte) {
  DossierTemporaire d("navilo-grafcet");
  const fs::path graphes = d.dossier("graphes");
  const Execution e = lance({"--json", "--grafcet", graphes.string(), fixture("EXEMPLE.PRG"),
                             fixture("REFUS.PRG"), fixture("ALARME.PRG"), fixture("ENTETE.PRG")});
  EXPECT_EQ(e.code, 1);  // ALARME and REFUS do not pass
  EXPECT_EQ(noms(graphes), (std::set<std::string>{"ALARME-droite.svg", "ALARME-gauche.svg",
                                                  "EXEMPLE-droite.svg", "EXEMPLE-gauche.svg"}));
  // The rows follow the order of the arguments, so l[0] is EXEMPLE and l[1] is REFUS.
  const std::vector<std::string> l = lignes(e.sortie);
  ASSERT_EQ(l.size(), 4u);
  const json exemple = json::parse(l[0]);
  EXPECT_EQ(exemple["left"]["grafcet"], (graphes / "EXEMPLE-gauche.svg").string());
  EXPECT_EQ(exemple["right"]["grafcet"], (graphes / "EXEMPLE-droite.svg").string());
  EXPECT_TRUE(exemple["left"]["grafcet_error"].is_null());
  const json refus = json::parse(l[1]);
  // Both keys are null here: a refused program has no chart, but that is not reported as a failed
  // write.
  EXPECT_TRUE(refus["left"]["grafcet"].is_null());
  EXPECT_TRUE(refus["left"]["grafcet_error"].is_null());

  const std::string svg = contenu(graphes / "EXEMPLE-gauche.svg");
  EXPECT_NE(svg.find("<svg"), std::string::npos);
  EXPECT_NE(svg.find("EXEMPLE.PRG"), std::string::npos);
  EXPECT_NE(svg.find("Ouvrir Vanne 1"), std::string::npos);
  // The chart of each side is drawn from that side's program.
  EXPECT_NE(svg, contenu(graphes / "EXEMPLE-droite.svg"));
}

TEST(Grafcet, LaSortieLisibleDitPourquoiIlNYEnAPas) {
  DossierTemporaire d("navilo-grafcet");
  const fs::path graphes = d.dossier("graphes");
  const Execution e = lance({"--grafcet", graphes.string(), fixture("REFUS.PRG"),
                             fixture("ENTETE.PRG"), fixture("ABSENT.PRG")});
  const std::vector<std::string> l = lignes(e.sortie);
  ASSERT_EQ(l.size(), 6u);
  // Three files give two rows each. Rows 0 and 1 are REFUS, whose programs are refused; rows 2 to
  // 5 are ENTETE and ABSENT, refused as whole files.
  for (std::size_t i = 0; i < l.size(); ++i) {
    const char* pourquoi =
        i < 2 ? "pas de GRAFCET (programme refusé)" : "pas de GRAFCET (fichier refusé)";
    EXPECT_NE(l[i].find(pourquoi), std::string::npos) << l[i];
  }
  // The folder must still exist after the run, since directory_iterator throws on a missing one.
  EXPECT_TRUE(noms(graphes).empty());
}

TEST(Grafcet, DossierQuOnNePeutEcrire) {
  DossierTemporaire d("navilo-grafcet");
  // A file where the folder should be: nothing can be written under it.
  const fs::path pasUnDossier = d.fichier("note.txt", "rien");
  const Execution e = lance({"--json", "--grafcet", pasUnDossier.string(), fixture("EXEMPLE.PRG")});
  EXPECT_EQ(e.code, 1);  // every side passed, but the charts asked for are missing
  const json j = json::parse(e.sortie);
  EXPECT_EQ(j["left"]["outcome"], "passed");
  EXPECT_TRUE(j["left"]["grafcet"].is_null());
  ASSERT_TRUE(j["left"]["grafcet_error"].is_string());
  const std::string message = j["left"]["grafcet_error"];
  // A result of 0 from rfind started at position 0 means the message begins with this text. The
  // reason after the colon is left unchecked, apart from its final full stop.
  EXPECT_EQ(message.rfind(
                "Impossible d'écrire " + (pasUnDossier / "EXEMPLE-gauche.svg").string() + " : ", 0),
            0u);
  EXPECT_EQ(message.back(), '.');
  EXPECT_EQ(noms(d.chemin()), (std::set<std::string>{"note.txt"}));
  EXPECT_EQ(contenu(pasUnDossier), "rien");
  // The readable output must carry the very message read from the JSON.
  const Execution lisible = lance({"--grafcet", pasUnDossier.string(), fixture("EXEMPLE.PRG")});
  EXPECT_NE(lisible.sortie.find("GRAFCET non écrit : " + message), std::string::npos);
}

// Both inputs would be drawn as EXEMPLE-gauche.svg in the same folder. The first keeps the name,
// the second gets an error in place of a path, and the exit status becomes 1 although the program
// itself passes.
TEST(Grafcet, DeuxFichiersDuMemeNomNeSEcrasentPas) {
  DossierTemporaire d("navilo-grafcet");
  const std::string octets = contenu(fixture("EXEMPLE.PRG"));
  const fs::path a = d.fichier("a/EXEMPLE.PRG", octets);
  const fs::path b = d.fichier("b/EXEMPLE.PRG", octets);
  const fs::path graphes = d.dossier("graphes");
  const Execution e = lance({"--json", "--grafcet", graphes.string(), a.string(), b.string()});
  const std::vector<std::string> l = lignes(e.sortie);
  ASSERT_EQ(l.size(), 2u);
  EXPECT_TRUE(json::parse(l[0])["left"]["grafcet"].is_string());
  EXPECT_TRUE(json::parse(l[1])["left"]["grafcet"].is_null());
  EXPECT_TRUE(json::parse(l[1])["left"]["grafcet_error"].is_string());
  EXPECT_EQ(e.code, 1);
}

// The charts the tool writes open in a real SVG renderer.
TEST(Grafcet, RenduParUnVraiMoteurSvg) {
  // The shell returns 0 only when it finds the command, so a machine without the renderer skips
  // the case instead of failing it.
  if (std::system("command -v rsvg-convert >/dev/null 2>&1") != 0) {
    GTEST_SKIP() << "rsvg-convert (librsvg2-bin) n'est pas installé";
  }
  DossierTemporaire d("navilo-grafcet");
  const fs::path graphes = d.dossier("graphes");
  ASSERT_EQ(lance({"--grafcet", graphes.string(), fixture("EXEMPLE.PRG")}).code, 0);
  for (const char* nom : {"EXEMPLE-gauche", "EXEMPLE-droite"}) {
    SCOPED_TRACE(nom);
    const fs::path png = d / (std::string(nom) + ".png");
    const std::string commande = "rsvg-convert -o " + guillemets(png.string()) + " " +
                                 guillemets((graphes / (std::string(nom) + ".svg")).string());
    EXPECT_EQ(std::system(commande.c_str()), 0);
    // A PNG file starts with one non-text byte followed by these three letters, hence the offset
    // of 1.
    EXPECT_EQ(contenu(png).substr(1, 3), "PNG");
  }
}

}  // namespace
}  // namespace navilo::test
