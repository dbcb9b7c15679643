#include "tools/navilo_check/parallele.h"

#include <sched.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <thread>

#include "tools/navilo_check/pool_ordonne.h"

namespace navilo::check {
namespace {

// Results checked ahead of the one that rendu waits for, per thread: enough for
// the others to go on while one thread waits for a core on a busy machine.
constexpr std::size_t kAvanceParFil = 256;
// Files a thread takes at once: enough lots for every thread to keep busy until
// the end, and at most this many in a lot.
constexpr std::size_t kLotsParFil = 16;
constexpr std::size_t kLotMax = 16;

// The files whose charts could collide with another file's: the same stem gives
// the same chart names in the one folder.
std::vector<bool> grapheEnCommun(const std::vector<std::string>& fichiers) {
  std::map<std::string, int> stems;
  for (const std::string& f : fichiers) ++stems[std::filesystem::path(f).stem().string()];
  std::vector<bool> commun(fichiers.size());
  for (std::size_t i = 0; i < fichiers.size(); ++i) {
    commun[i] = stems[std::filesystem::path(fichiers[i]).stem().string()] > 1;
  }
  return commun;
}

}  // namespace

unsigned filsParDefaut() {
  // The cores this process may run on (a container or taskset may allow fewer
  // than the machine has).
  cpu_set_t permis;
  CPU_ZERO(&permis);
  if (sched_getaffinity(0, sizeof permis, &permis) == 0) {
    const int n = CPU_COUNT(&permis);
    if (n > 0) return static_cast<unsigned>(n);
  }
  return std::max(1u, std::thread::hardware_concurrency());
}

void verifieTout(const std::vector<std::string>& fichiers, const Reglages& reglages, unsigned fils,
                 const std::function<void(std::size_t, ResultatFichier&&)>& rendu) {
  verifieTout(
      fichiers, reglages, fils, [](const ResultatFichier&) { return std::string(); },
      [&](std::size_t i, ResultatFichier&& r, std::string&&) { rendu(i, std::move(r)); });
}

void verifieTout(const std::vector<std::string>& fichiers, const Reglages& reglages, unsigned fils,
                 const std::function<std::string(const ResultatFichier&)>& texte,
                 const std::function<void(std::size_t, ResultatFichier&&, std::string&&)>& rendu,
                 const std::function<void()>& avantDAttendre) {
  struct Fait {
    ResultatFichier resultat;
    std::string texte;
  };
  // The charts written, by the calling thread alone: only files that share a
  // chart name with another file need them, and those are checked in order.
  GraphesEcrits graphes;
  const std::vector<bool> enOrdre =
      reglages.dossierGrafcet ? grapheEnCommun(fichiers) : std::vector<bool>(fichiers.size());
  const std::size_t n = fichiers.size();
  const PoolOrdonne pool{
      fils, kAvanceParFil * std::max(1u, fils),
      std::clamp<std::size_t>(n / (kLotsParFil * std::max(1u, fils)), 1, kLotMax)};
  travailleEnOrdre<Fait>(
      n, pool,
      [&](std::size_t i) {
        Fait f{verifieFichier(fichiers[i], reglages, enOrdre[i] ? &graphes : nullptr), {}};
        f.texte = texte(f.resultat);
        return f;
      },
      [&](std::size_t i, Fait&& f) { rendu(i, std::move(f.resultat), std::move(f.texte)); },
      [&](std::size_t i) { return enOrdre[i]; }, avantDAttendre);
}

}  // namespace navilo::check
