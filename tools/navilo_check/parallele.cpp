#include "tools/navilo_check/parallele.h"

#include <sched.h>

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <exception>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <thread>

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
  const auto attend = [&] {
    if (avantDAttendre) avantDAttendre();
  };
  struct Fait {
    ResultatFichier resultat;
    std::string texte;
  };
  // The charts written, by the calling thread alone: only files that share a
  // chart name with another file need them, and those are checked in order.
  GraphesEcrits graphes;
  const std::vector<bool> enOrdre =
      reglages.dossierGrafcet ? grapheEnCommun(fichiers) : std::vector<bool>(fichiers.size());
  const auto verifie = [&](std::size_t i) {
    Fait f{verifieFichier(fichiers[i], reglages, enOrdre[i] ? &graphes : nullptr), {}};
    f.texte = texte(f.resultat);
    return f;
  };
  const auto rends = [&](std::size_t i, Fait&& f) {
    rendu(i, std::move(f.resultat), std::move(f.texte));
  };

  fils = std::max(1u, std::min<unsigned>(fils, static_cast<unsigned>(fichiers.size())));
  if (fils <= 1) {
    for (std::size_t i = 0; i < fichiers.size(); ++i) {
      rends(i, verifie(i));
      attend();
    }
    return;
  }

  const std::size_t avance = kAvanceParFil * fils;
  // Each thread takes a few files in a row and hands their results over
  // together: one turn of the lock for several files, not two a file, which
  // with many threads left them waiting for each other more than working.
  const std::size_t lot =
      std::clamp<std::size_t>(fichiers.size() / (kLotsParFil * fils), 1, kLotMax);
  std::mutex m;
  std::condition_variable pret;   // a result for rendu, or an error
  std::condition_variable place;  // room to check further ahead
  std::size_t prochain = 0;       // the next file to hand to a thread
  std::size_t base = 0;           // the index of resultats.front()
  std::deque<std::optional<Fait>> resultats;
  bool arret = false;
  std::exception_ptr erreur;

  const auto travaille = [&] {
    std::vector<std::pair<std::size_t, Fait>> faits;
    faits.reserve(lot);
    std::unique_lock verrou(m);
    while (true) {
      place.wait(verrou,
                 [&] { return arret || prochain >= fichiers.size() || prochain < base + avance; });
      if (arret || prochain >= fichiers.size()) return;
      const std::size_t debut = prochain;
      const std::size_t fin = std::min({fichiers.size(), debut + lot, base + avance});
      prochain = fin;
      resultats.resize(std::max(resultats.size(), fin - base));
      // Files checked by the calling thread in their turn: handed on.
      if (std::any_of(enOrdre.begin() + static_cast<std::ptrdiff_t>(debut),
                      enOrdre.begin() + static_cast<std::ptrdiff_t>(fin),
                      [](bool b) { return b; })) {
        pret.notify_one();
      }
      verrou.unlock();
      std::exception_ptr e;
      for (std::size_t i = debut; i < fin && !e; ++i) {
        if (enOrdre[i]) continue;
        try {
          faits.emplace_back(i, verifie(i));
        } catch (...) {
          e = std::current_exception();
        }
      }
      verrou.lock();
      if (e) {
        if (!erreur) erreur = e;
        arret = true;
        place.notify_all();
        pret.notify_all();
        return;
      }
      bool enTete = false;
      for (auto& [i, f] : faits) {
        resultats[i - base] = std::move(f);
        enTete = enTete || i == base;
      }
      faits.clear();
      if (enTete) pret.notify_one();
    }
  };

  std::vector<std::thread> threads;
  threads.reserve(fils);
  for (unsigned k = 0; k < fils; ++k) threads.emplace_back(travaille);

  std::exception_ptr erreurRendu;
  {
    // The results ready in order, taken together and handed to rendu with the
    // lock open.
    std::vector<Fait> prets;
    std::unique_lock verrou(m);
    while (base < fichiers.size() && !arret) {
      const std::size_t i = base;
      if (enOrdre[i]) {
        // Its turn: every earlier file has been handed on, and so written its charts.
        verrou.unlock();
        attend();
        verrou.lock();
        pret.wait(verrou, [&] { return arret || (!resultats.empty() && prochain > i); });
        if (arret) break;
        verrou.unlock();
        try {
          rends(i, verifie(i));
        } catch (...) {
          erreurRendu = std::current_exception();
        }
        verrou.lock();
        if (erreurRendu) {
          arret = true;
          break;
        }
        resultats.pop_front();
        ++base;
        place.notify_all();
        continue;
      }
      const auto disponible = [&] { return arret || (!resultats.empty() && resultats.front()); };
      if (!disponible()) {
        verrou.unlock();
        attend();
        verrou.lock();
        pret.wait(verrou, disponible);
      }
      if (arret) break;
      const std::size_t premier = base;
      while (base < fichiers.size() && !enOrdre[base] && !resultats.empty() && resultats.front()) {
        prets.push_back(std::move(*resultats.front()));
        resultats.pop_front();
        ++base;
      }
      place.notify_all();
      verrou.unlock();
      for (std::size_t k = 0; k < prets.size() && !erreurRendu; ++k) {
        try {
          rends(premier + k, std::move(prets[k]));
        } catch (...) {
          erreurRendu = std::current_exception();
        }
      }
      prets.clear();
      verrou.lock();
      if (erreurRendu) {
        arret = true;
        break;
      }
    }
    arret = true;
    place.notify_all();
  }
  for (std::thread& t : threads) t.join();
  if (!erreur && !erreurRendu) attend();
  if (erreur) std::rethrow_exception(erreur);
  if (erreurRendu) std::rethrow_exception(erreurRendu);
}

}  // namespace navilo::check
