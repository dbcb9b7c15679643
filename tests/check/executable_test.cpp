// The built navilo-check run on the fixture files, as a teacher runs it: one
// fixture per outcome, both sides, every output format and exit status.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "tests/check/lance.h"
#include "tests/support/date_acces.h"

namespace navilo::test {
namespace {

using nlohmann::json;
namespace fs = std::filesystem;

// What the fixtures hold, side by side.
struct Attendu {
  const char* fichier;
  const char* issueGauche;
  const char* issueDroite;
};

const std::vector<Attendu> kFixtures = {
    {"EXEMPLE.PRG", "passed", "passed"},    // the worked example and its mirror
    {"REFUS.PRG", "not-run", "not-run"},    // both refused by the checker
    {"ALARME.PRG", "alarm", "alarm"},       // gate 1 on high water; a refused advance
    {"BLOQUE.PRG", "stalled", "stalled"},   // an endless wait; an endless loop
    {"INCONNUE.PRG", "stalled", "passed"},  // a condition no row knows; a warning, then passes
    {"PERTE.PRG", "passed", "passed"},      // passes with both valves open at once
    {"ENTETE.PRG", "not-run", "not-run"},   // a refused header
    {"ABSENT.PRG", "not-run", "not-run"},   // no such file
    {"DEMI.PRG", "passed", "not-run"},      // the left one runs beside a refused right one
};

std::vector<std::string> toutesLesFixtures() {
  std::vector<std::string> v;
  for (const Attendu& a : kFixtures) v.push_back(fixture(a.fichier));
  return v;
}

std::vector<json> objetsJson(const std::string& sortie) {
  std::vector<json> v;
  for (const std::string& l : lignes(sortie)) v.push_back(json::parse(l));
  return v;
}

TEST(Executable, JsonUnObjetParFichierAvecLesClesDocumentees) {
  std::vector<std::string> args = {"--json"};
  for (const std::string& f : toutesLesFixtures()) args.push_back(f);
  const Execution e = lance(args);
  EXPECT_EQ(e.code, 1);
  EXPECT_EQ(e.erreurs, "");
  const std::vector<json> objets = objetsJson(e.sortie);
  ASSERT_EQ(objets.size(), kFixtures.size());
  for (std::size_t i = 0; i < kFixtures.size(); ++i) {
    const json& o = objets[i];
    SCOPED_TRACE(kFixtures[i].fichier);
    EXPECT_EQ(o["file"], fixture(kFixtures[i].fichier));
    ASSERT_TRUE(o.contains("format_error"));
    for (const char* cote : {"left", "right"}) {
      SCOPED_TRACE(cote);
      const json& c = o[cote];
      for (const char* cle : {"outcome", "message", "line", "warnings", "seconds", "water_loss",
                              "advance_presses", "final_state"}) {
        EXPECT_TRUE(c.contains(cle)) << cle;
      }
      EXPECT_TRUE(c["warnings"].is_array());
      EXPECT_TRUE(c["water_loss"].is_boolean());
      EXPECT_TRUE(c["advance_presses"].is_number_integer());
      const bool lance = c["outcome"] != "not-run";
      EXPECT_EQ(c["final_state"].is_object(), lance);
      EXPECT_EQ(c["seconds"].is_number(), lance);
      if (lance) {
        for (const char* cle : {"gate_1", "gate_2", "valve_1", "valve_2", "water", "barge"}) {
          EXPECT_TRUE(c["final_state"][cle].is_string()) << cle;
        }
      }
    }
    EXPECT_EQ(o["left"]["outcome"], kFixtures[i].issueGauche);
    EXPECT_EQ(o["right"]["outcome"], kFixtures[i].issueDroite);
  }
}

TEST(Executable, VerdictsDeChaqueFixture) {
  std::vector<std::string> args = {"--json"};
  for (const std::string& f : toutesLesFixtures()) args.push_back(f);
  const std::vector<json> o = objetsJson(lance(args).sortie);
  ASSERT_EQ(o.size(), kFixtures.size());
  const auto& exemple = o[0];
  EXPECT_EQ(exemple["left"]["advance_presses"], 2);
  EXPECT_EQ(exemple["left"]["water_loss"], false);
  EXPECT_EQ(exemple["left"]["final_state"],
            json::parse(R"({"gate_1":"closed","gate_2":"closed","valve_1":"closed",)"
                        R"("valve_2":"open","water":"high","barge":"none"})"));
  EXPECT_TRUE(exemple["left"]["message"].is_null());

  const auto& refus = o[1];
  EXPECT_TRUE(refus["format_error"].is_null());
  EXPECT_EQ(refus["left"]["message"], "Deux Actions doivent être séparées par une Condition");
  EXPECT_EQ(refus["left"]["line"], 1);
  // The right program is judged on its own, although the left one is refused.
  EXPECT_EQ(refus["right"]["message"], "Le programme doit commencer par une action");
  EXPECT_EQ(refus["right"]["line"], 0);

  const auto& alarme = o[2];
  EXPECT_EQ(alarme["left"]["message"],
            "Ouverture de la porte impossible \rle niveau d'eau n'est pas bas !");
  EXPECT_EQ(alarme["left"]["line"], 0);
  EXPECT_EQ(alarme["left"]["final_state"]["water"], "high");
  EXPECT_EQ(alarme["right"]["line"], 1);
  EXPECT_EQ(alarme["right"]["advance_presses"], 1);
  EXPECT_EQ(alarme["right"]["final_state"]["barge"], "waiting-right");

  const auto& bloque = o[3];
  EXPECT_EQ(bloque["left"]["message"], "jusqu'à Eau en Bas");
  EXPECT_EQ(bloque["left"]["line"], 1);
  EXPECT_EQ(bloque["left"]["condition"], "tEB");
  EXPECT_EQ(bloque["right"]["line"], 2);
  EXPECT_TRUE(bloque["right"]["condition"].is_null());

  const auto& inconnue = o[4];
  EXPECT_EQ(inconnue["left"]["message"], "jusqu'à (tX : condition inconnue)");
  EXPECT_EQ(inconnue["left"]["line"], 1);
  EXPECT_EQ(inconnue["right"]["warnings"],
            json::parse(R"([{"title":"Bizarre, bizarre : On ferme une porte et on attend pas )"
                        R"(sa fermeture","line":14}])"));

  EXPECT_EQ(o[5]["left"]["water_loss"], true);
  EXPECT_EQ(o[5]["right"]["water_loss"], true);

  EXPECT_EQ(o[6]["format_error"], "Format de fichier incorrect");
  EXPECT_EQ(o[6]["left"]["message"], "Format de fichier incorrect");
  EXPECT_EQ(o[7]["format_error"], "Fichier non trouvé.");
  EXPECT_TRUE(o[7]["right"]["final_state"].is_null());

  const auto& demi = o[8];
  EXPECT_EQ(demi["left"]["advance_presses"], 2);
  EXPECT_EQ(demi["right"]["message"], "Le programme ne doit pas se terminer par une Action");
  EXPECT_EQ(demi["right"]["line"], 1);
  EXPECT_TRUE(demi["right"]["final_state"].is_null());
}

TEST(Executable, CsvUneLigneParFichierEtParCote) {
  std::vector<std::string> args = {"--csv"};
  for (const std::string& f : toutesLesFixtures()) args.push_back(f);
  const Execution e = lance(args);
  EXPECT_EQ(e.code, 1);
  const std::vector<std::string> l = lignes(e.sortie);
  ASSERT_EQ(l.size(), 1 + 2 * kFixtures.size());
  EXPECT_EQ(l[0].rfind("file;side;format_error;outcome;message;line;", 0), 0u);
  for (std::size_t i = 0; i < kFixtures.size(); ++i) {
    SCOPED_TRACE(kFixtures[i].fichier);
    const std::string debut = fixture(kFixtures[i].fichier) + ";";
    EXPECT_EQ(l[1 + 2 * i].rfind(debut + "left;", 0), 0u) << l[1 + 2 * i];
    EXPECT_EQ(l[2 + 2 * i].rfind(debut + "right;", 0), 0u) << l[2 + 2 * i];
  }
}

TEST(Executable, LisibleUneLigneParFichierEtParCote) {
  const Execution e = lance({fixture("EXEMPLE.PRG"), fixture("ALARME.PRG")});
  EXPECT_EQ(e.code, 1);
  EXPECT_EQ(lignes(e.sortie),
            (std::vector<std::string>{
                fixture("EXEMPLE.PRG") +
                    ", gauche : la péniche passe en 42,8 s, 2 appuis sur « Avance Péniche »",
                fixture("EXEMPLE.PRG") +
                    ", droite : la péniche passe en 38,3 s, 2 appuis sur « Avance Péniche »",
                fixture("ALARME.PRG") +
                    ", gauche : alarme ligne 0 : Ouverture de la porte impossible / le niveau "
                    "d'eau n'est pas bas !",
                fixture("ALARME.PRG") + ", droite : alarme ligne 1 : " +
                    json::parse(lance({"--json", fixture("ALARME.PRG")}).sortie)["right"]["message"]
                        .get<std::string>(),
            }));
}

TEST(Executable, CodesDeSortie) {
  EXPECT_EQ(lance({fixture("EXEMPLE.PRG")}).code, 0);
  EXPECT_EQ(lance({fixture("EXEMPLE.PRG"), fixture("PERTE.PRG")}).code, 0);
  // A file that cannot be read is reported in its row and the others go on.
  const Execution absent = lance({"--json", fixture("ABSENT.PRG"), fixture("EXEMPLE.PRG")});
  EXPECT_EQ(absent.code, 1);
  EXPECT_EQ(objetsJson(absent.sortie).size(), 2u);

  for (const std::vector<std::string>& faux :
       std::vector<std::vector<std::string>>{{},
                                             {"--json", "--csv", fixture("EXEMPLE.PRG")},
                                             {"--bavard", fixture("EXEMPLE.PRG")},
                                             {"--limit", "zero", fixture("EXEMPLE.PRG")}}) {
    const Execution e = lance(faux);
    SCOPED_TRACE(faux.empty() ? "rien" : faux[0]);
    EXPECT_EQ(e.code, 2);
    EXPECT_EQ(e.sortie, "");
    EXPECT_NE(e.erreurs.find("navilo-check : "), std::string::npos);
    EXPECT_NE(e.erreurs.find("Usage : navilo-check"), std::string::npos);
  }
  const Execution aide = lance({"--help"});
  EXPECT_EQ(aide.code, 0);
  EXPECT_EQ(aide.sortie.rfind("Usage : navilo-check", 0), 0u);
  EXPECT_EQ(aide.erreurs, "");
}

// As the simulator's open command: another extension is refused before the
// header is looked at, whatever the letter case of ".PRG"; a folder named
// ".PRG" stands for the program files in it, as every folder does.
TEST(Executable, FichiersLusCommeLeSimulateurLesLit) {
  DossierTemporaire d("navilo-check-noms");
  const std::string octets = contenu(fixture("EXEMPLE.PRG"));
  const std::vector<std::pair<std::string, json>> cas = {
      {d.fichier("minuscules.prg", octets).string(), nullptr},
      {d.fichier("EXEMPLE.TXT", octets).string(), "Format de fichier incorrect"},
      {d.fichier("SANSEXT", octets).string(), "Format de fichier incorrect"},
      {d.fichier("CLASSE.PRG/A.PRG", octets).string(), nullptr},
  };
  std::vector<std::string> args = {"--json"};
  for (const auto& c : cas) args.push_back(c.first);
  args.back() = (d / "CLASSE.PRG").string();
  const std::vector<json> o = objetsJson(lance(args).sortie);
  ASSERT_EQ(o.size(), cas.size());
  for (std::size_t i = 0; i < cas.size(); ++i) {
    SCOPED_TRACE(cas[i].first);
    EXPECT_EQ(o[i]["format_error"], cas[i].second);
    EXPECT_EQ(o[i]["left"]["outcome"], cas[i].second.is_null() ? "passed" : "not-run");
  }
}

// A program file of the two programs, each from line 0 on, blank lines after them.
std::string fichierPrg(const std::vector<std::string>& gauche,
                       const std::vector<std::string>& droite) {
  std::string octets =
      "Programme de pilotage de l'\xE9"
      "cluse @Zorm99\r\n";
  for (const std::vector<std::string>* p : {&gauche, &droite}) {
    for (std::size_t i = 0; i < 25; ++i) octets += (i < p->size() ? (*p)[i] : "       ") + "\r\n";
  }
  return octets;
}

const std::vector<std::string> kDroiteDeLExemple = {
    "eOPD", "tP2O", "eN",  "tBC",  "eFPD", "tP2F", "eFVD", "tN",   "eOVG", "tEB", "eOPG",
    "tP1O", "eN",   "tBG", "eFPG", "tP1F", "eFVG", "tN",   "eOVD", "tEH",  "r"};

// A refused left program is reported, and the right one still runs as it does
// beside an accepted left one: the same passage, step for step.
// Checking a class dates none of its files: the pupils' files keep the time
// of their last access, where the simulator's own opening moves it.
TEST(Executable, LaVerificationNeDateAucunFichier) {
  DossierTemporaire d("navilo-acces");
  if (!noteLesLectures(d)) GTEST_SKIP() << "this disk notes no reading (noatime)";
  const fs::path prg = d.fichier("CLASSE/EXEMPLE.PRG", contenu(fixture("EXEMPLE.PRG")));
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{prg.string()},
        {"--json", "--html", (d / "BILAN.html").string(), (d / "CLASSE").string()}}) {
    SCOPED_TRACE(args.front());
    accesIlYaLongtemps(prg);
    const Execution e = lance(args);
    EXPECT_EQ(e.code, 0) << e.erreurs;
    EXPECT_EQ(dateAcces(prg), kIlYaLongtemps);
  }
}

TEST(Executable, UnProgrammeDeGaucheRefuseLaisseLaDroiteIntacte) {
  DossierTemporaire d("navilo-check-gauche-refusee");
  const std::string refuse =
      d.fichier("REFUSE.PRG", fichierPrg({"eN", "eN"}, kDroiteDeLExemple)).string();
  const std::vector<json> o =
      objetsJson(lance({"--json", "--trace", refuse, fixture("EXEMPLE.PRG")}).sortie);
  ASSERT_EQ(o.size(), 2u);
  EXPECT_EQ(o[0]["left"]["outcome"], "not-run");
  EXPECT_EQ(o[0]["left"]["message"], "Deux Actions doivent être séparées par une Condition");
  EXPECT_EQ(o[0]["left"]["line"], 1);
  ASSERT_EQ(o[1]["right"]["outcome"], "passed");
  EXPECT_EQ(o[0]["right"], o[1]["right"]);
}

// A line whose first byte is NUL, kept by the file reader, is neither blank nor
// empty: after the return line it is refused.
TEST(Executable, UneLigneQuiCommenceParNulApresLeRetourEstRefusee) {
  DossierTemporaire d("navilo-check-nul");
  const std::string nul =
      d.fichier("NUL.PRG", fichierPrg({"eN", "tN", "r", std::string("\0zz", 3)}, kDroiteDeLExemple))
          .string();
  const json j = json::parse(lance({"--json", nul}).sortie);
  EXPECT_EQ(j["left"]["outcome"], "not-run");
  EXPECT_EQ(j["left"]["message"], "Rien ne doit être écrit après un Retour Début");
  EXPECT_EQ(j["left"]["line"], 3);
  EXPECT_EQ(j["right"]["outcome"], "passed");
}

// Every step of a trace begins with its time, in seconds with one decimal.
void verifieLesTemps(const std::vector<std::string>& trace) {
  static const std::regex temps("[0-9]+,[0-9] s : .*");
  for (const std::string& pas : trace) EXPECT_TRUE(std::regex_match(pas, temps)) << pas;
}

TEST(Executable, TraceDuPassage) {
  const Execution e = lance({"--trace", fixture("EXEMPLE.PRG")});
  const std::vector<std::string> l = lignes(e.sortie);
  ASSERT_GT(l.size(), 4u);
  EXPECT_EQ(l[1], "    0,0 s : « arrive gauche »");
  const std::string texte = e.sortie;
  for (const char* pas : {"ligne 6 « 3 Aucune Action », puis attente ligne 7 « jusqu'à Péniche "
                          "Centre »",
                          "« Avance Péniche »", "« L'eau descend »", "la péniche a quitté l'écluse",
                          "ligne 20 « ^ Retour Debut de Cycle ^ » : retour au début",
                          "    0,0 s : « arrive droite »"}) {
    EXPECT_NE(texte.find(pas), std::string::npos) << pas;
  }
  const json j = json::parse(lance({"--json", "--trace", fixture("EXEMPLE.PRG")}).sortie);
  EXPECT_EQ(j["left"]["trace"][0], "0,0 s : « arrive gauche »");
  for (const char* cote : {"left", "right"}) verifieLesTemps(j[cote]["trace"]);
}

TEST(Executable, TraceDUneAlarmeLaPenicheResteDansLaScene) {
  // Left: opening gate 1 on high water; right: "Avance Péniche" refused.
  const json j = json::parse(lance({"--json", "--trace", fixture("ALARME.PRG")}).sortie);
  for (const char* cote : {"left", "right"}) {
    SCOPED_TRACE(cote);
    const json& c = j[cote];
    ASSERT_EQ(c["outcome"], "alarm");
    const std::vector<std::string> trace = c["trace"];
    ASSERT_FALSE(trace.empty());
    verifieLesTemps(trace);
    // The box ends the run: the Stop's reset after it hides the barge, but the
    // barge did not leave, nor did it pass.
    EXPECT_NE(trace.back().find(" s : alarme : « "), std::string::npos) << trace.back();
    for (const std::string& pas : trace) {
      EXPECT_EQ(pas.find("quitté"), std::string::npos) << pas;
      EXPECT_EQ(pas.find("passée"), std::string::npos) << pas;
    }
    EXPECT_NE(c["final_state"]["barge"], "none");
  }
  EXPECT_EQ(j["right"]["advance_presses"], 1);
  EXPECT_EQ(j["right"]["final_state"]["barge"], "waiting-right");
}

TEST(Executable, LimiteDeTempsSimule) {
  // The worked example needs 42.8 s: at 30 s the barge is still sailing out.
  const json j = json::parse(lance({"--json", "--limit", "30", fixture("EXEMPLE.PRG")}).sortie);
  EXPECT_EQ(j["left"]["outcome"], "stalled");
  EXPECT_EQ(j["left"]["seconds"], 30.0);
  EXPECT_EQ(j["left"]["line"], 17);
  EXPECT_EQ(j["left"]["message"], "jusqu'à Péniche Droite");
  // At 2 s the barge is still coming in and the program has not begun.
  const json tot = json::parse(lance({"--json", "--limit=2", fixture("EXEMPLE.PRG")}).sortie);
  EXPECT_EQ(tot["left"]["outcome"], "stalled");
  EXPECT_EQ(tot["left"]["message"], "Temps limite atteint sans que la péniche passe");
  EXPECT_EQ(tot["left"]["line"], 0);
  EXPECT_EQ(tot["left"]["seconds"], 2.0);
  EXPECT_EQ(tot["left"]["final_state"]["barge"], "arriving-left");
}

TEST(Executable, LaGraineRejoueLeMemeRefus) {
  const auto message = [](const std::string& graine) {
    return json::parse(lance({"--json", "--seed", graine, fixture("ALARME.PRG")})
                           .sortie)["right"]["message"]
        .get<std::string>();
  };
  EXPECT_EQ(message("0"), message("0"));
  EXPECT_EQ(message("4294967295"), message("4294967295"));
  std::set<std::string> vus;
  for (int g = 0; g < 12; ++g) vus.insert(message(std::to_string(g)));
  // Eight messages drawn by twelve seeds: more than one of them comes out.
  EXPECT_GT(vus.size(), 1u);
}

}  // namespace
}  // namespace navilo::test
