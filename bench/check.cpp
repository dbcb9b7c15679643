// navilo-check on a class of 1,000 generated program files: passing programs,
// refused ones, and programs that raise an alarm, stall or loop, with a few
// refused headers. Each file is read, both programs checked and a barge sailed
// from each side, exactly as the tool does; the figure is the time per file on
// one core.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "files/ecriture_sure.h"
#include "files/fichier_prg.h"
#include "tools/navilo_check/verification.h"

namespace {

using navilo::Programme;
namespace check = navilo::check;

Programme programme(const std::vector<std::string>& lignes) {
  Programme p;
  p.fill(navilo::LigneVide);
  for (std::size_t i = 0; i < lignes.size() && i < p.size(); ++i) p[i] = lignes[i];
  return p;
}

const std::vector<std::string> kGauche = {"eFVD", "tN",   "eOVG", "tEB",  "eOPG", "tP1O", "eN",
                                          "tBC",  "eFPG", "tP1F", "eFVG", "tN",   "eOVD", "tEH",
                                          "eOPD", "tP2O", "eN",   "tBD",  "eFPD", "tP2F", "r"};
const std::vector<std::string> kDroite = {"eOPD", "tP2O", "eN",   "tBC",  "eFPD", "tP2F", "eFVD",
                                          "tN",   "eOVG", "tEB",  "eOPG", "tP1O", "eN",   "tBG",
                                          "eFPG", "tP1F", "eFVG", "tN",   "eOVD", "tEH",  "r"};

// A program of alternating lines drawn from the vocabulary, ended by a return:
// accepted by the checker, and then as likely to stall or raise an alarm as to
// pass.
std::vector<std::string> auHasard(std::mt19937& g) {
  std::uniform_int_distribution<int> etapes(1, 11);
  std::uniform_int_distribution<std::size_t> action(0, 8);
  std::uniform_int_distribution<std::size_t> condition(0, 9);
  std::vector<std::string> l;
  for (int n = etapes(g); n > 0; --n) {
    l.push_back(navilo::kCodesAction[action(g)]);
    l.push_back(navilo::kCodesCondition[condition(g)]);
  }
  l.push_back("r");
  return l;
}

// Lines anywhere, which the checker refuses nearly always.
std::vector<std::string> desordre(std::mt19937& g) {
  std::uniform_int_distribution<int> longueur(0, 25);
  std::uniform_int_distribution<std::size_t> code(0, 9);
  std::bernoulli_distribution estAction(0.5);
  std::vector<std::string> l;
  for (int n = longueur(g); n > 0; --n) {
    l.push_back(estAction(g) ? navilo::kCodesAction[code(g)] : navilo::kCodesCondition[code(g)]);
  }
  return l;
}

}  // namespace

int main() {
  const std::filesystem::path dossier =
      std::filesystem::temp_directory_path() / ("navilo-bench-check-" + std::to_string(getpid()));
  std::filesystem::create_directories(dossier);

  std::mt19937 g(20261222);
  std::vector<std::string> fichiers;
  for (int i = 0; i < 1000; ++i) {
    char nom[32];
    std::snprintf(nom, sizeof nom, "ELEVE%03d.PRG", i);
    const std::string chemin = (dossier / nom).string();
    std::vector<std::string> gauche, droite;
    switch (i % 5) {
      case 0:  // the worked example and its mirror
        gauche = kGauche;
        droite = kDroite;
        break;
      case 1:
      case 2:
        gauche = auHasard(g);
        droite = auHasard(g);
        break;
      case 3:
        gauche = desordre(g);
        droite = auHasard(g);
        break;
      default:
        gauche = i % 50 == 4 ? kGauche : auHasard(g);
        droite = desordre(g);
        break;
    }
    std::string octets = navilo::octetsPrg(programme(gauche), programme(droite));
    if (i % 100 == 99) octets[0] = 'p';  // a refused header now and then
    if (navilo::ecritFichierSur(chemin, octets)) {
      std::fprintf(stderr, "écriture impossible : %s\n", chemin.c_str());
      return 1;
    }
    fichiers.push_back(chemin);
  }

  const check::Reglages reglages;
  std::map<std::string, int> issues;
  std::vector<double> durees;
  const auto debut = std::chrono::steady_clock::now();
  for (const std::string& f : fichiers) {
    const auto t0 = std::chrono::steady_clock::now();
    const check::ResultatFichier r = check::verifieFichier(f, reglages);
    durees.push_back(
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
    for (const check::ResultatCote* c : {&r.gauche, &r.droite}) ++issues[check::nomIssue(c->issue)];
  }
  const double total =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - debut).count();

  // The same files through the executable itself, its JSON written out.
  std::string commande = std::string(NAVILO_CHECK_EXE) + " --json";
  for (const std::string& f : fichiers) commande += " " + f;
  commande += " >" + (dossier / "sortie.jsonl").string();
  const auto debutExe = std::chrono::steady_clock::now();
  const int statut = std::system(commande.c_str());
  const double totalExe =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - debutExe).count();
  const auto octetsSortie = std::filesystem::file_size(dossier / "sortie.jsonl");
  std::filesystem::remove_all(dossier);

  std::sort(durees.begin(), durees.end());
  std::printf(
      "navilo-check sur %zu fichiers : %.3f s, %.0f µs par fichier (médiane %.0f µs, "
      "pire %.0f µs) ; objectif < 1 s pour 1000 fichiers\n",
      fichiers.size(), total, 1e6 * total / static_cast<double>(fichiers.size()),
      durees[durees.size() / 2], durees.back());
  std::printf("côtés :");
  for (const auto& [issue, n] : issues) std::printf(" %s %d", issue.c_str(), n);
  std::printf("\n");
  std::printf(
      "navilo-check --json, le processus entier : %.3f s, %.0f µs par fichier, %ju octets "
      "écrits (code de sortie %d)\n",
      totalExe, 1e6 * totalExe / static_cast<double>(fichiers.size()),
      static_cast<std::uintmax_t>(octetsSortie), WEXITSTATUS(statut));
  return total < 1.0 && totalExe < 1.0 ? 0 : 1;
}
