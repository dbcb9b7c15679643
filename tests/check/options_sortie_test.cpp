// The command line and the three output formats of navilo-check, on results
// built by hand.
#include <gtest/gtest.h>

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "tools/navilo_check/options.h"
#include "tools/navilo_check/sortie.h"

namespace navilo::check {
namespace {

// Calls the argument parser and the output writers directly, without starting the tool. The
// command-line cases hand analyseLigneCommande() a list of arguments and read back either filled
// options or an error text. The output cases first pin down the small text helpers, then pass the
// one result built by exempleAlarme() through the JSON, CSV and readable writers. A change to that
// shared result therefore shows up in the expected text of all three formats.
struct CasLigne {
  const char* nom;
  std::vector<std::string> args;
  const char* erreur;  // nullptr when the line is right
};

// The arguments start after the program's name. Error texts are compared whole, so rewording a
// message means changing its row here. The seed rows sit on both sides of the limit: 4294967295 is
// accepted and 4294967296 refused.
TEST(LigneCommande, CasRefusesOuAcceptes) {
  const std::vector<CasLigne> cas = {
      {"fichiers seuls", {"A.PRG", "B.PRG"}, nullptr},
      {"json", {"--json", "A.PRG"}, nullptr},
      {"graine separee", {"--seed", "7", "A.PRG"}, nullptr},
      {"graine collee", {"--seed=7", "A.PRG"}, nullptr},
      {"aucun fichier", {"--json"}, "aucun fichier à vérifier"},
      {"option inconnue", {"--jsn", "A.PRG"}, "option inconnue : --jsn"},
      {"json et csv", {"--json", "--csv", "A.PRG"}, "--json et --csv ne s'emploient pas ensemble"},
      {"trace et csv", {"--csv", "--trace", "A.PRG"}, "--trace ne s'emploie pas avec --csv"},
      {"graine absente", {"A.PRG", "--seed"}, "--seed demande un nombre"},
      {"graine negative",
       {"--seed", "-1", "A.PRG"},
       "--seed demande un nombre entier de 0 à 4294967295, pas « -1 »"},
      {"graine la plus grande", {"--seed", "4294967295", "A.PRG"}, nullptr},
      {"graine trop grande",
       {"--seed", "4294967296", "A.PRG"},
       "--seed demande un nombre entier de 0 à 4294967295, pas « 4294967296 »"},
      {"limite nulle",
       {"--limit", "0", "A.PRG"},
       "--limit demande un nombre entier de secondes de 1 à 86400, pas « 0 »"},
      {"limite decimale",
       {"--limit=2.5", "A.PRG"},
       "--limit demande un nombre entier de secondes de 1 à 86400, pas « 2.5 »"},
      {"grafcet sans dossier", {"A.PRG", "--grafcet"}, "--grafcet demande un dossier"},
      {"valeur a une option sans valeur",
       {"--json=oui", "A.PRG"},
       "l'option --json ne prend pas de valeur"},
      {"bilan et tableur", {"--html", "B.html", "--tableur=B.xlsx", "CLASSE"}, nullptr},
      {"bilan sans fichier", {"CLASSE", "--html"}, "--html demande un nom de fichier"},
      {"tableur vide", {"--tableur=", "CLASSE"}, "--tableur demande un nom de fichier"},
      {"fils separes", {"-j", "8", "-r", "CLASSE"}, nullptr},
      {"fils colles", {"-j8", "CLASSE"}, nullptr},
      {"fils absents", {"CLASSE", "-j"}, "-j demande un nombre de fils"},
      {"zero fil", {"-j", "0", "CLASSE"}, "-j demande un nombre entier de 1 à 1024, pas « 0 »"},
      {"fils colles faux", {"-jx", "CLASSE"}, "-j demande un nombre entier de 1 à 1024, pas « x »"},
      {"entree standard seule", {"-"}, nullptr},
  };
  for (const CasLigne& c : cas) {
    SCOPED_TRACE(c.nom);
    const LigneCommande lc = analyseLigneCommande(c.args);
    if (c.erreur) {
      // A refused line leaves options empty, so a caller has to test it before reading any value.
      EXPECT_FALSE(lc.options);
      EXPECT_EQ(lc.erreur, c.erreur);
    } else {
      EXPECT_TRUE(lc.options) << lc.erreur;
    }
  }
}

// File names and options are mixed on purpose: the files must come out in the order given,
// whatever stands between them. Both ways of giving a value, "--seed 42" and "--limit=90", are
// used in one line.
TEST(LigneCommande, ValeursEtFichiersDansLOrdre) {
  const LigneCommande lc =
      analyseLigneCommande({"B.PRG", "--seed", "42", "--limit=90", "--grafcet", "graphes",
                            "--trace", "--", "--json", "-", "A.PRG"});
  // The assertion has to stop the case here, because the next line dereferences the optional.
  ASSERT_TRUE(lc.options) << lc.erreur;
  const Options& o = *lc.options;
  EXPECT_EQ(o.format, Format::Lisible);
  EXPECT_TRUE(o.trace);
  EXPECT_EQ(o.graine, 42u);
  // The option is given in seconds and kept in milliseconds: 90 becomes 90000.
  EXPECT_EQ(o.limiteMs, 90000);
  EXPECT_EQ(o.dossierGrafcet, std::filesystem::path("graphes"));
  // After "--" everything is a file, even what looks like an option.
  EXPECT_EQ(o.fichiers, (std::vector<std::string>{"B.PRG", "--json", "-", "A.PRG"}));

  // "-r" takes no value, so the "--html" after it is still read as an option. A lone "-" is kept
  // among the files, in its place.
  const LigneCommande bilan = analyseLigneCommande(
      {"-r", "--html", "B.html", "-j", "3", "CLASSE", "--tableur=T.xlsx", "-", "AUTRE"});
  ASSERT_TRUE(bilan.options) << bilan.erreur;
  EXPECT_EQ(bilan.options->html, std::filesystem::path("B.html"));
  EXPECT_EQ(bilan.options->tableur, std::filesystem::path("T.xlsx"));
  EXPECT_TRUE(bilan.options->recursif);
  EXPECT_EQ(bilan.options->fils, 3u);
  EXPECT_EQ(bilan.options->fichiers, (std::vector<std::string>{"CLASSE", "-", "AUTRE"}));
}

// The largest 32-bit unsigned value does not fit a signed 32-bit integer, so passing through one
// on the way would change it.
TEST(LigneCommande, LaPlusGrandeGraineEstGardeeTelleQuelle) {
  const LigneCommande lc = analyseLigneCommande({"--seed=4294967295", "A.PRG"});
  ASSERT_TRUE(lc.options) << lc.erreur;
  EXPECT_EQ(lc.options->graine, 4294967295u);
}

TEST(LigneCommande, ParDefautEtAide) {
  const LigneCommande lc = analyseLigneCommande({"A.PRG"});
  ASSERT_TRUE(lc.options);
  EXPECT_EQ(lc.options->graine, 0u);
  // Thirty minutes, in milliseconds: 1800000.
  EXPECT_EQ(lc.options->limiteMs, 30 * 60 * 1000);
  EXPECT_FALSE(lc.options->dossierGrafcet);
  EXPECT_FALSE(lc.options->html);
  EXPECT_FALSE(lc.options->recursif);
  // The value 0 cannot come from the user, since "-j 0" is refused, so it is free to stand for the
  // default.
  EXPECT_EQ(lc.options->fils, 0u);  // one thread per core
  // --help needs no file and wins over whatever else is wrong.
  const LigneCommande aide = analyseLigneCommande({"--help", "--json", "--csv"});
  // Without --help this line would be refused twice over: it names no file and joins --json with
  // --csv.
  ASSERT_TRUE(aide.options);
  EXPECT_TRUE(aide.options->aide);
  for (const char* option :
       {"--json", "--csv", "--trace", "--seed N", "--limit SECONDES", "--grafcet DOSSIER",
        "--html BILAN.html", "--tableur BILAN.xlsx", "-r", "-j N", "--help"}) {
    EXPECT_NE(texteUsage().find(option), std::string::npos) << option;
  }
}

// A semicolon, a double quote, a line feed or a leading space puts the field in quotes, and inner
// quotes are doubled. Accents, apostrophes and a question mark do not, and an empty text stays
// empty instead of becoming a pair of quotes.
TEST(Sortie, ChampsCsvQuotesQuandIlLeFaut) {
  const std::vector<std::pair<std::string, std::string>> cas = {
      {"simple", "simple"},
      {"", ""},
      {"a;b", "\"a;b\""},
      {"dit \"oui\"", "\"dit \"\"oui\"\"\""},
      {"deux\nlignes", "\"deux\nlignes\""},
      {" blanc devant", "\" blanc devant\""},
      {"Où t'as eu ton permis toi ?", "Où t'as eu ton permis toi ?"},
  };
  for (const auto& [texte, attendu] : cas) {
    SCOPED_TRACE(texte);
    EXPECT_EQ(champCsv(texte), attendu);
  }
}

// Some alarm texts hold a carriage return, which would break a one-line row. The return becomes "
// / ", and a space already before it is not doubled; a carriage return and line feed pair counts
// as one break.
TEST(Sortie, MessagesSurUneLigneEtSecondes) {
  EXPECT_EQ(surUneLigne("Ouverture de la porte impossible \rle niveau d'eau n'est pas bas !"),
            "Ouverture de la porte impossible / le niveau d'eau n'est pas bas !");
  EXPECT_EQ(surUneLigne("Ouverture de la porte impossible\rle niveau d'eau n'est pas haut !"),
            "Ouverture de la porte impossible / le niveau d'eau n'est pas haut !");
  EXPECT_EQ(surUneLigne("a\r\nb"), "a / b");
  // Results keep the hundredths and drop trailing zeros, with a decimal comma: 6500 ms gives "6,5"
  // and 12000 ms gives "12".
  EXPECT_EQ(secondesFrancaises(45280), "45,28");
  EXPECT_EQ(secondesFrancaises(6500), "6,5");
  EXPECT_EQ(secondesFrancaises(12000), "12");
  EXPECT_EQ(secondesFrancaises(40), "0,04");
  EXPECT_EQ(secondesFrancaises(0), "0");
  // A trace's times: always one decimal, to the nearest tenth.
  const std::vector<std::pair<std::int64_t, std::string>> trace = {
      {0, "0,0"},      {40, "0,0"},     {50, "0,1"},     {6500, "6,5"},
      {12000, "12,0"}, {12780, "12,8"}, {12740, "12,7"}, {59960, "60,0"},
  };
  // Halves round up, so 50 ms gives "0,1" while 40 ms gives "0,0". Rounding can carry into the
  // seconds: 59960 ms is 599.6 tenths, which becomes 600 and prints as "60,0".
  for (const auto& [ms, attendu] : trace) EXPECT_EQ(secondesTrace(ms), attendu) << ms;
}

// The left side passes with nearly everything at its default; the right side fills the message,
// line, warning and water loss. The semicolon in the file name is there to force quoting in the
// CSV, while the other formats must leave it as it is.
ResultatFichier exempleAlarme() {
  ResultatFichier r;
  r.fichier = "classe;1/DUPONT.PRG";
  r.gauche.issue = Issue::Passe;
  r.gauche.millisecondes = 42600;
  r.gauche.appuisAvance = 2;
  // The final state is set even with default values: the CSV case expects it written out as
  // closed, closed, closed, open, high and none.
  r.gauche.etatFinal = EtatFinal{};
  r.droite.issue = Issue::Alarme;
  r.droite.message = "Ouverture de la porte impossible \rle niveau d'eau n'est pas bas !";
  r.droite.ligne = 4;
  r.droite.avertissements = {
      {"Bizarre, bizarre : On ferme une porte et on attend pas sa fermeture", 2}};
  r.droite.millisecondes = 1500;
  r.droite.perteEau = true;
  // Read in the order of the JSON keys expected below, false comes out as open or low, true as
  // closed, and 2 as "chamber".
  r.droite.etatFinal = EtatFinal{false, true, false, true, false, 2};
  return r;
}

TEST(Sortie, JsonAvecSesClesStables) {
  const nlohmann::json j = nlohmann::json::parse(ligneJson(exempleAlarme(), {}));
  EXPECT_EQ(j["file"], "classe;1/DUPONT.PRG");
  EXPECT_TRUE(j["format_error"].is_null());
  EXPECT_EQ(j["left"]["outcome"], "passed");
  EXPECT_TRUE(j["left"]["message"].is_null());
  EXPECT_TRUE(j["left"]["line"].is_null());
  // A JSON number with a decimal point, unlike the French text "42,6" of the other two formats.
  EXPECT_EQ(j["left"]["seconds"], 42.6);
  const nlohmann::json& d = j["right"];
  EXPECT_EQ(d["outcome"], "alarm");
  // The alarm's own text, its carriage return included.
  EXPECT_EQ(d["message"], "Ouverture de la porte impossible \rle niveau d'eau n'est pas bas !");
  EXPECT_EQ(d["line"], 4);
  EXPECT_EQ(d["warnings"], nlohmann::json::parse(
                               R"([{"title":"Bizarre, bizarre : On ferme une porte et on attend )"
                               R"(pas sa fermeture","line":2}])"));
  EXPECT_EQ(d["water_loss"], true);
  EXPECT_EQ(d["advance_presses"], 0);
  EXPECT_EQ(d["final_state"], nlohmann::json::parse(R"({"gate_1":"open","gate_2":"closed",)"
                                                    R"("valve_1":"open","valve_2":"closed",)"
                                                    R"("water":"low","barge":"chamber"})"));
  // Only what was asked for: no trace, no chart.
  EXPECT_FALSE(d.contains("trace"));
  EXPECT_FALSE(d.contains("grafcet"));
  // The first flag asks for the trace and the second for the chart. Once asked for, the keys are
  // present even with nothing to show: the trace is an array and the chart is null.
  const nlohmann::json avec = nlohmann::json::parse(ligneJson(exempleAlarme(), {true, true}));
  EXPECT_TRUE(avec["right"]["trace"].is_array());
  EXPECT_TRUE(avec["right"]["grafcet"].is_null());
}

// JSON text must be valid UTF-8, and this library's default dump throws on bytes that are not.
// Each bad byte must come out as the replacement character, EF BF BD in UTF-8, so that one odd
// file name does not cost the whole row.
TEST(Sortie, JsonDUnNomQuiNEstPasUtf8) {
  ResultatFichier r = exempleAlarme();
  r.fichier = "\xE9l\xE8ve.PRG";  // a Windows-1252 name on a Linux disk
  const std::string ligne = ligneJson(r, {});
  EXPECT_EQ(ligne.back(), '\n');
  EXPECT_EQ(nlohmann::json::parse(ligne)["file"], "\xEF\xBF\xBDl\xEF\xBF\xBDve.PRG");
}

// The file name is quoted for its semicolon, but "42,6" is not, as a comma does not separate
// fields here. The alarm text has its carriage return already turned into " / ", where the JSON
// keeps it.
TEST(Sortie, CsvUneLigneParCoteQuoteeAuBesoin) {
  const std::string csv = lignesCsv(exempleAlarme(), {});
  const std::string attendu =
      "\"classe;1/DUPONT.PRG\";left;;passed;;;;;42,6;false;2;closed;closed;closed;open;high;none\n"
      "\"classe;1/DUPONT.PRG\";right;;alarm;Ouverture de la porte impossible / le niveau d'eau "
      "n'est pas bas !;4;;ligne 2 : Bizarre, bizarre : On ferme une porte et on attend pas sa "
      "fermeture;1,5;true;0;open;closed;open;closed;low;chamber\n";
  EXPECT_EQ(csv, attendu);
  // As many fields as the header names.
  const auto champs = [](const std::string& ligne) {
    // Counting starts at 1 because a row has one separator fewer than it has fields.
    int n = 1;
    bool dedans = false;
    for (const char c : ligne) {
      // A doubled quote inside a field flips this twice, so the state is right again after it.
      if (c == '"') dedans = !dedans;
      if (c == ';' && !dedans) ++n;
    }
    return n;
  };
  // Cutting at the first line feed gives the whole left row, because no field of this result
  // contains one.
  EXPECT_EQ(champs(enteteCsv({})), champs(csv.substr(0, csv.find('\n'))));
  // Asking for charts adds two columns to the header.
  EXPECT_EQ(champs(enteteCsv({false, true})), champs(enteteCsv({})) + 2);
}

// Extra remarks follow the verdict, separated by " ; ", and only where they apply: the left side
// has no water loss and no warning, so its line ends after the presses.
TEST(Sortie, LigneLisibleParCote) {
  const std::string t = lignesLisibles(exempleAlarme(), {});
  EXPECT_EQ(t,
            "classe;1/DUPONT.PRG, gauche : la péniche passe en 42,6 s, 2 appuis sur « Avance "
            "Péniche »\n"
            "classe;1/DUPONT.PRG, droite : alarme ligne 4 : Ouverture de la porte impossible / le "
            "niveau d'eau n'est pas bas ! ; grosse perte d'eau ; avertissement ligne 2 : Bizarre, "
            "bizarre : On ferme une porte et on attend pas sa fermeture (répondu Oui)\n");
  // Only the file's own error is set and both sides stay at their defaults, yet each side gets its
  // line with that error. With charts asked for, the reason for having none is added to the same
  // line.
  ResultatFichier refuse;
  refuse.fichier = "X.PRG";
  refuse.erreurFormat = "Format de fichier incorrect";
  EXPECT_EQ(lignesLisibles(refuse, {false, true}),
            "X.PRG, gauche : fichier refusé : Format de fichier incorrect ; pas de GRAFCET "
            "(fichier refusé)\n"
            "X.PRG, droite : fichier refusé : Format de fichier incorrect ; pas de GRAFCET "
            "(fichier refusé)\n");
}

}  // namespace
}  // namespace navilo::check
