// navilo-check on a whole school: 100,000 generated program files (mixed
// outcomes) checked on one core, then on every core; the peak memory of the
// executable on 10,000 and on 100,000 files, which must not grow with the files
// (their names aside); and the class report of 30 files.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "bench/classe_generee.h"
#include "common/ecriture_sure.h"
#include "tools/navilo_check/bilan_html.h"
#include "tools/navilo_check/parallele.h"

namespace {

namespace fs = std::filesystem;
namespace check = navilo::check;
using Horloge = std::chrono::steady_clock;

double secondesDepuis(Horloge::time_point debut) {
  return std::chrono::duration<double>(Horloge::now() - debut).count();
}

// User and system time of the process so far, every thread included.
double tempsProcesseur() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
         1e-6 * static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec);
}

// The whole batch on `fils` threads, the sides counted by outcome.
double verifie(const std::vector<std::string>& fichiers, unsigned fils,
               std::map<std::string, int>& issues) {
  const check::Reglages reglages;
  const auto debut = Horloge::now();
  check::verifieTout(fichiers, reglages, fils, [&](std::size_t, check::ResultatFichier&& r) {
    for (const check::ResultatCote* c : {&r.gauche, &r.droite}) ++issues[check::nomIssue(c->issue)];
  });
  return secondesDepuis(debut);
}

// The executable on the first n files named on its standard input, its JSON
// thrown away: its time and its peak memory in KiB.
std::pair<double, long> executable(const std::vector<std::string>& fichiers, std::size_t n,
                                   const fs::path& dossier) {
  const fs::path liste = dossier / "liste";
  {
    std::ofstream f(liste);
    for (std::size_t i = 0; i < n; ++i) f << fichiers[i] << '\n';
  }
  std::fflush(stdout);
  const auto debut = Horloge::now();
  const pid_t pid = fork();
  if (pid == 0) {
    if (!std::freopen(liste.c_str(), "r", stdin) || !std::freopen("/dev/null", "w", stdout)) {
      _exit(127);
    }
    execl(NAVILO_CHECK_EXE, NAVILO_CHECK_EXE, "--json", "-", static_cast<char*>(nullptr));
    _exit(127);
  }
  int statut = 0;
  rusage u{};
  wait4(pid, &statut, 0, &u);
  return {secondesDepuis(debut), u.ru_maxrss};
}

}  // namespace

int main(int argc, char** argv) {
  const int n = argc > 1 ? std::atoi(argv[1]) : 100000;
  std::string charge;
  std::getline(std::ifstream("/proc/loadavg"), charge);
  charge = charge.substr(0, charge.find(' ', charge.find(' ', charge.find(' ') + 1) + 1));
  const fs::path dossier =
      fs::temp_directory_path() / ("navilo-bench-bilan-" + std::to_string(getpid()));
  fs::create_directories(dossier / "classe");
  std::vector<std::string> fichiers;
  auto debut = Horloge::now();
  if (!navilo::bench::ecritClasse(dossier / "classe", n, fichiers)) return 1;
  std::printf("%d fichiers générés en %.1f s\n", n, secondesDepuis(debut));

  const unsigned coeurs = check::filsParDefaut();
  std::map<std::string, int> issues1, issuesN;
  const double un = verifie(fichiers, 1, issues1);
  const double cpuAvant = tempsProcesseur();
  const double tous = verifie(fichiers, coeurs, issuesN);
  const double cpuTous = tempsProcesseur() - cpuAvant;
  const double parFichier = 1e6 * un / n;
  std::printf("un cœur : %.2f s, %.1f µs par fichier (objectif ≤ 30 µs)\n", un, parFichier);
  std::printf(
      "%u cœurs (-j %u) : %.3f s pour %d fichiers (objectif ≤ 0,5 s), %.1f fois plus vite\n",
      coeurs, coeurs, tous, n, un / tous);
  // On a shared machine the threads wait for a free core: the processor time
  // they used says how many cores they had on average.
  std::printf("   temps processeur %.2f s, soit %.1f cœurs occupés en moyenne\n", cpuTous,
              cpuTous / tous);
  std::printf("côtés :");
  for (const auto& [issue, k] : issues1) std::printf(" %s %d", issue.c_str(), k);
  std::printf("%s\n", issues1 == issuesN ? "" : " (DIFFÉRENTS sur tous les cœurs !)");

  // Peak memory of the executable: the names read aside, no result is kept.
  const std::size_t petit = static_cast<std::size_t>(n) / 10;
  const auto [t1, ko1] = executable(fichiers, petit, dossier);
  const auto [t2, ko2] = executable(fichiers, fichiers.size(), dossier);
  const double octetsParFichier =
      1024.0 * static_cast<double>(ko2 - ko1) / static_cast<double>(fichiers.size() - petit);
  std::printf(
      "navilo-check --json - : %zu fichiers %.2f s, pic %ld Kio ; %zu fichiers %.2f s, pic %ld "
      "Kio ; %.0f octets de plus par fichier (son nom)\n",
      petit, t1, ko1, fichiers.size(), t2, ko2, octetsParFichier);

  // The class report of 30 files: checked with their traces and their
  // programs kept, the page made and written safely. The best of five.
  const std::vector<std::string> trente(fichiers.begin(), fichiers.begin() + 30);
  double meilleur = 1e9;
  std::size_t octets = 0;
  for (int essai = 0; essai < 5; ++essai) {
    debut = Horloge::now();
    check::Reglages reglages;
    reglages.trace = true;
    reglages.gardeProgrammes = true;
    std::vector<check::FichierBilan> bilan;
    check::verifieTout(trente, reglages, 1, [&](std::size_t, check::ResultatFichier&& r) {
      bilan.push_back(check::pourBilan(std::move(r)));
    });
    const std::string page = check::bilanHtml(bilan, {});
    if (navilo::ecritFichierSur(dossier / "BILAN.html", page)) return 1;
    meilleur = std::min(meilleur, secondesDepuis(debut));
    octets = page.size();
  }
  std::printf("bilan HTML de 30 fichiers : %.3f s, %zu octets (objectif ≤ 0,2 s)\n", meilleur,
              octets);
  fs::remove_all(dossier);

  const bool atteint = parFichier <= 30 && tous <= 0.5 && meilleur <= 0.2;
  std::printf(
      "machine : %u cœurs, charge moyenne au départ %s (partagée : les chiffres\n"
      "varient avec ce que la machine fait d'autre)\n",
      coeurs, charge.c_str());
  return atteint ? 0 : 1;
}
