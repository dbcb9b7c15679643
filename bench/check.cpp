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

#include "bench/classe_generee.h"
#include "tools/navilo_check/verification.h"

namespace check = navilo::check;

int main() {
  const std::filesystem::path dossier =
      std::filesystem::temp_directory_path() / ("navilo-bench-check-" + std::to_string(getpid()));
  std::filesystem::create_directories(dossier);

  std::vector<std::string> fichiers;
  if (!navilo::bench::ecritClasse(dossier, 1000, fichiers)) return 1;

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
