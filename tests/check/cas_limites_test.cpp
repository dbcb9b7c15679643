// navilo-check at the edges of its cases, where a wrong word, line, count or
// cell would look right at a glance: the time limit between two steps, the
// presses of "Avance Péniche" once the barge has left, the report's singulars
// and texts, the workbook's cells and date, and a standard output that cannot
// be written while several threads check.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "files/fichier_prg.h"
#include "program/grafcet.h"
#include "tests/check/lance.h"
#include "tools/navilo_check/bilan_html.h"
#include "tools/navilo_check/cellules_tableur.h"
#include "tools/navilo_check/verification.h"

namespace navilo::test {
namespace {

namespace fs = std::filesystem;
using check::Cote;
using check::Issue;

ProgrammesPrg exemple() {
  return lisFichierPrg(fixture("EXEMPLE.PRG")).programmes;
}

check::Reglages avecTrace(std::int64_t limiteMs = 30 * 60 * 1000) {
  check::Reglages r;
  r.trace = true;
  r.limiteMs = limiteMs;
  return r;
}

// A time limit that falls once a step's condition holds, before the next step
// begins, is reported on the line read next: the action after that condition.
// Every limit in tenths of a second over the worked example's passage is
// tried; the run's own trace says which condition it waited on last.
TEST(CasLimites, TempsLimiteEntreUneConditionEtLEtapeSuivante) {
  const ProgrammesPrg p = exemple();
  int entreDeux = 0;
  const std::regex attente("attente ligne (\\d+) ");
  for (std::int64_t limite = 100; limite <= 43000; limite += 100) {
    const check::ResultatFichier r = check::verifieProgrammes("EXEMPLE.PRG", p, avecTrace(limite));
    const check::ResultatCote& c = r.gauche;
    if (c.issue != Issue::Bloque || c.condition || !c.ligne || *c.ligne == 0) continue;
    SCOPED_TRACE(limite);
    ++entreDeux;
    EXPECT_EQ(c.message, "Temps limite atteint sans que la péniche passe");
    int derniere = -1;
    for (const std::string& pas : c.trace) {
      std::smatch m;
      if (std::regex_search(pas, m, attente)) derniere = std::stoi(m[1]);
    }
    ASSERT_GE(derniere, 0);
    EXPECT_EQ(*c.ligne, derniere + 1);
    EXPECT_EQ(*c.ligne % 2, 0) << "une ligne d'action";
  }
  // The passage has such moments: the case is met, not skipped.
  EXPECT_GT(entreDeux, 0);
}

// The worked example's left program, made to wait on "Péniche Centre" once
// the barge has sailed out instead of returning to line 0: the button is
// greyed then, so the two presses of the passage are all it counts.
TEST(CasLimites, AttenteDeLaPenicheApresSonDepartNeCompteQueLesAppuisFaits) {
  ProgrammesPrg p = exemple();
  ASSERT_EQ(p.gauche[20].str(), "r");
  p.gauche[20] = "eN";
  p.gauche[21] = "tBC";
  p.gauche[22] = "r";
  const check::ResultatCote c = check::verifieProgrammes("ATTENTE.PRG", p, avecTrace()).gauche;
  EXPECT_EQ(c.issue, Issue::Bloque);
  EXPECT_EQ(c.ligne, 21);
  EXPECT_EQ(c.condition, "tBC");
  EXPECT_EQ(c.appuisAvance, 2);
  EXPECT_EQ(
      std::count_if(c.trace.begin(), c.trace.end(),
                    [](const std::string& pas) { return pas.ends_with(" : « Avance Péniche »"); }),
      2);
  ASSERT_TRUE(c.etatFinal);
  EXPECT_STREQ(check::nomPositionPeniche(c.etatFinal->positionPeniche), "none")
      << "la péniche est partie";
}

// The report from results built by hand on the worked example's.
struct Classe {
  std::vector<check::FichierBilan> fichiers;
  std::string html() const { return check::bilanHtml(fichiers, {}); }
};

Classe classeDe(int fichiers, const auto& modifie) {
  Classe c;
  const check::ResultatFichier base =
      check::verifieProgrammes("EXEMPLE.PRG", exemple(), avecTrace());
  for (int i = 0; i < fichiers; ++i) {
    check::ResultatFichier r = base;
    r.fichier = "F" + std::to_string(i) + ".PRG";
    modifie(r);
    c.fichiers.push_back({r, exemple()});
  }
  return c;
}

std::size_t compte(const std::string& texte, const std::string& motif) {
  std::size_t n = 0;
  for (auto p = texte.find(motif); p != std::string::npos; p = texte.find(motif, p + 1)) ++n;
  return n;
}

TEST(CasLimites, LeBilanAccordeSesNombres) {
  struct Cas {
    const char* nom;
    int fichiers;
    int appuis;
    int avertissements;
    std::vector<std::string> attendus;
  };
  const std::vector<Cas> cas = {
      {"un de chaque",
       1,
       1,
       1,
       {"<p>1 fichier vérifié : ", "1 appui sur « Avance Péniche »",
        "1 avertissement du vérificateur"}},
      {"deux de chaque",
       2,
       2,
       2,
       {"<p>2 fichiers vérifiés : ", "2 appuis sur « Avance Péniche »",
        "2 avertissements du vérificateur"}},
  };
  for (const Cas& k : cas) {
    SCOPED_TRACE(k.nom);
    const std::string html =
        classeDe(k.fichiers, [&](check::ResultatFichier& r) {
          r.gauche.appuisAvance = k.appuis;
          r.gauche.avertissements.assign(static_cast<std::size_t>(k.avertissements),
                                         {"Porte ouverte", 3});
        }).html();
    for (const std::string& a : k.attendus) EXPECT_NE(html.find(a), std::string::npos) << a;
  }
  const std::string un = classeDe(1, [](check::ResultatFichier& r) {
                           r.gauche.appuisAvance = 1;
                           r.gauche.avertissements.assign(1, {"Porte ouverte", 3});
                         }).html();
  EXPECT_EQ(un.find("1 fichiers"), std::string::npos);
  EXPECT_EQ(un.find("1 appuis"), std::string::npos);
  EXPECT_EQ(un.find("1 avertissements"), std::string::npos);
}

// A run-time error keeps its own words in the report (its colour is the
// alarms'), and an alarm's two lines lose the blanks before their break.
TEST(CasLimites, LeBilanDitLErreurDExecutionEtLeMessageSansSesBlancs) {
  const std::string html = classeDe(1, [](check::ResultatFichier& r) {
                             r.gauche.issue = Issue::ErreurExecution;
                             r.gauche.ligne = 3;
                             r.gauche.message =
                                 "Erreur à l'execution !   \r - transition non trouvée";
                             r.droite.issue = Issue::Alarme;
                             r.droite.ligne = 0;
                             r.droite.message = "Ouverture impossible  \rle niveau n'est pas bas !";
                           }).html();
  // In the class table and over the side's section.
  EXPECT_EQ(compte(html, "</span>erreur d&#39;exécution ligne 3</td>"), 1u);
  EXPECT_EQ(compte(html, "<span class=\"alarme\">erreur d&#39;exécution ligne 3</span>"), 1u);
  EXPECT_EQ(html.find("alarme ligne 3"), std::string::npos);
  EXPECT_NE(html.find("Erreur d'exécution ligne 3 : « Erreur à l&#39;execution !<br/> - "
                      "transition non trouvée »"),
            std::string::npos);
  EXPECT_NE(
      html.find("Alarme ligne 0 : « Ouverture impossible<br/>le niveau n&#39;est pas bas ! »"),
      std::string::npos);
  EXPECT_EQ(html.find(" <br/>"), std::string::npos);
}

TEST(CasLimites, LesSurrogatsJusquAUDFFFDeviennentUFFFD) {
  const std::string fffd = "\xEF\xBF\xBD";
  EXPECT_EQ(check::texteHtml("a\xED\xBF\xBF"), "a" + fffd + fffd + fffd);
  EXPECT_EQ(check::texteHtml("\xED\x9F\xBF"), "\xED\x9F\xBF");  // U+D7FF, kept
  EXPECT_EQ(check::texteHtml("\xEE\x80\x80"), "\xEE\x80\x80");  // U+E000, kept
  const std::string html = classeDe(1, [](check::ResultatFichier& r) {
                             r.fichier =
                                 "L\xED\xBF\xBF"
                                 "a.PRG";
                           }).html();
  EXPECT_NE(html.find(">L" + fffd + fffd + fffd + "a.PRG</h2>"), std::string::npos);
  EXPECT_EQ(html.find("\xED\xBF\xBF"), std::string::npos);
}

// The lowest point of a chart: every y, y1, y2 and every point's second value.
double bas(const std::string& svg) {
  double b = 0;
  const std::regex nombre("(?: y| y1| y2)=\"([0-9.]+)\"");
  for (auto it = std::sregex_iterator(svg.begin(), svg.end(), nombre); it != std::sregex_iterator();
       ++it) {
    b = std::max(b, std::stod((*it)[1]));
  }
  const std::regex points(" points=\"([^\"]*)\"");
  for (auto it = std::sregex_iterator(svg.begin(), svg.end(), points); it != std::sregex_iterator();
       ++it) {
    const std::string liste = (*it)[1];
    const std::regex paire("[0-9.]+,([0-9.]+)");
    for (auto q = std::sregex_iterator(liste.begin(), liste.end(), paire);
         q != std::sregex_iterator(); ++q) {
      b = std::max(b, std::stod((*q)[1]));
    }
  }
  return b;
}

// In the report a chart keeps the height its drawing takes and 12 mm under
// its lowest point, in its view box and its height alike.
TEST(CasLimites, LeGrafcetDuBilanGardeSaMargeDuBas) {
  const std::string html = classeDe(1, [](check::ResultatFichier&) {}).html();
  const std::string attendu = std::to_string(static_cast<int>(
      std::lround(bas(grafcetSvg(exemple().gauche, "F0.PRG - programme de gauche")) + 12)));
  const auto debut = html.find("<svg");
  ASSERT_NE(debut, std::string::npos);
  const std::string svg = html.substr(debut, html.find('>', debut) - debut);
  EXPECT_NE(svg.find("viewBox=\"0 0 210 " + attendu + "\""), std::string::npos) << svg;
  EXPECT_NE(svg.find("height=\"" + attendu + "mm\""), std::string::npos) << svg;
}

TEST(CasLimites, LesCellulesDuClasseur) {
  check::ResultatFichier unCote = check::verifieProgrammes("DEMI.PRG", exemple(), avecTrace());
  unCote.droite.issue = Issue::Bloque;
  check::ResultatFichier deuxCotes =
      check::verifieProgrammes("éééééééééééééééééééé.PRG", exemple(), avecTrace());
  const check::FeuilleTableur f = check::feuilleTableur({unCote, deuxCotes});
  ASSERT_EQ(f.lignes.size(), 3u);
  const auto colonnes = check::colonnesTableur();
  const auto col = [&](const std::string& nom) {
    return static_cast<std::size_t>(std::find(colonnes.begin(), colonnes.end(), nom) -
                                    colonnes.begin());
  };
  EXPECT_EQ(f.lignes[1][col("Passe des deux côtés")].texte, "non");
  EXPECT_EQ(f.lignes[2][col("Passe des deux côtés")].texte, "oui");
  // 24 characters, 44 bytes: the column is sized by the characters, and two more.
  EXPECT_EQ(f.largeurs[col("Fichier")], 26.0);
}

// The workbook is dated by the newest of the pupils' files, whatever their order.
TEST(CasLimites, LeClasseurPrendLaDateDuFichierLePlusRecent) {
  DossierTemporaire d("navilo-date");
  const fs::path classe = d.dossier("CLASSE");
  const auto le = [](int jour) {
    return fs::file_time_type::clock::now() - std::chrono::hours(24 * jour);
  };
  const std::vector<std::pair<std::string, int>> fichiers = {
      {"A.PRG", 30}, {"B.PRG", 2}, {"C.PRG", 400}};
  std::vector<check::ResultatFichier> resultats;
  for (const auto& [nom, jours] : fichiers) {
    fs::copy_file(fixture("EXEMPLE.PRG"), classe / nom);
    fs::last_write_time(classe / nom, le(jours));
    check::ResultatFichier r;
    r.fichier = (classe / nom).string();
    resultats.push_back(r);
  }
  const auto attendu = std::chrono::duration_cast<std::chrono::seconds>(
      std::chrono::file_clock::to_sys(fs::last_write_time(classe / "B.PRG")).time_since_epoch());
  EXPECT_EQ(check::dateDesFichiers(resultats), attendu.count());
  EXPECT_EQ(check::dateDesFichiers({}), 1);
}

// Standard output on a full device, four threads checking files that all
// pass: the run says so in French and fails.
TEST(CasLimites, SortiePleineSurQuatreFils) {
  DossierTemporaire d("navilo-plein");
  std::string commande = guillemets(NAVILO_CHECK_EXE) + " -j 4";
  for (int i = 0; i < 8; ++i) commande += " " + guillemets(fixture("EXEMPLE.PRG"));
  commande += " >/dev/full 2>" + guillemets((d / "erreurs").string());
  const int statut = std::system(commande.c_str());
  ASSERT_TRUE(WIFEXITED(statut));
  EXPECT_EQ(WEXITSTATUS(statut), 1);
  EXPECT_EQ(contenu(d / "erreurs"), "navilo-check : écriture impossible sur la sortie standard\n");
}

}  // namespace
}  // namespace navilo::test
