// Jobs numbered 0 to n-1 done on several threads, their results handed over on
// the calling thread in their order, whatever the number of threads.
#pragma once

#include <algorithm>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

namespace navilo::check {

struct PoolOrdonne {
  unsigned fils = 1;
  // At most this many jobs are given out beyond the one rendu waits for, so
  // that memory does not grow with n.
  std::size_t avance = 256;
  // The jobs a thread takes at once, and hands back together: one turn of the
  // lock for several jobs, not two a job.
  std::size_t lot = 1;
};

// rendu(i, travail(i)) for every i in order, travail run on pool.fils threads
// (it must be safe to call from several at once). A job for which surPlace(i)
// holds runs on the calling thread in its turn, once every earlier result has
// been handed over. avantDAttendre, when given, runs on the calling thread each
// time it is about to wait for a result, and once at the end. The first
// exception of travail or rendu stops the work; it is thrown again here, once
// every thread has stopped.
template <typename R>
void travailleEnOrdre(std::size_t n, const PoolOrdonne& pool,
                      const std::function<R(std::size_t)>& travail,
                      const std::function<void(std::size_t, R&&)>& rendu,
                      const std::function<bool(std::size_t)>& surPlace = nullptr,
                      const std::function<void()>& avantDAttendre = nullptr) {
  const auto attend = [&] {
    if (avantDAttendre) avantDAttendre();
  };
  const auto ici = [&](std::size_t i) { return surPlace && surPlace(i); };
  const std::size_t fils = std::min<std::size_t>(std::max(1u, pool.fils), n);
  if (fils <= 1) {
    for (std::size_t i = 0; i < n; ++i) {
      rendu(i, travail(i));
      attend();
    }
    return;
  }
  const std::size_t avance = std::max<std::size_t>(1, pool.avance);
  const std::size_t lot = std::max<std::size_t>(1, pool.lot);

  std::mutex m;
  std::condition_variable pret;        // the result rendu waits for, or a stop
  std::condition_variable place;       // room to give out further jobs, or a stop
  std::size_t prochain = 0;            // the next job to give out
  std::size_t base = 0;                // the job rendu waits for
  std::deque<std::optional<R>> faits;  // the jobs from base to prochain
  bool arret = false;
  std::exception_ptr erreur;
  const auto arrete = [&](std::exception_ptr e) {
    if (!erreur) erreur = e;
    arret = true;
    place.notify_all();
    pret.notify_all();
  };

  const auto fil = [&] {
    std::vector<std::pair<std::size_t, R>> lus;
    std::unique_lock verrou(m);
    while (true) {
      place.wait(verrou, [&] { return arret || prochain >= n || prochain < base + avance; });
      if (arret || prochain >= n) return;
      const std::size_t debut = prochain;
      const std::size_t fin = std::min({n, debut + lot, base + avance});
      prochain = fin;
      faits.resize(prochain - base);
      verrou.unlock();
      try {
        for (std::size_t i = debut; i < fin; ++i) {
          if (!ici(i)) lus.emplace_back(i, travail(i));
        }
      } catch (...) {
        verrou.lock();
        arrete(std::current_exception());
        return;
      }
      verrou.lock();
      for (auto& [i, r] : lus) faits[i - base] = std::move(r);
      if (!lus.empty() && lus.front().first == base) pret.notify_one();
      lus.clear();
    }
  };
  std::vector<std::thread> threads;
  threads.reserve(fils);
  for (std::size_t k = 0; k < fils; ++k) threads.emplace_back(fil);

  {
    std::vector<R> prets;
    std::unique_lock verrou(m);
    while (base < n && !arret) {
      const std::size_t premier = base;
      if (ici(premier)) {
        // Taken here if no thread has been given it yet.
        if (prochain == premier) {
          ++prochain;
          faits.resize(1);
        }
        verrou.unlock();
        try {
          rendu(premier, travail(premier));
        } catch (...) {
          verrou.lock();
          arrete(std::current_exception());
          break;
        }
        verrou.lock();
      } else {
        const auto disponible = [&] { return arret || (!faits.empty() && faits.front()); };
        if (!disponible()) {
          verrou.unlock();
          attend();
          verrou.lock();
          pret.wait(verrou, disponible);
          if (arret) break;
        }
        // The results ready in a row, handed over with the lock open.
        while (base < n && !ici(base) && !faits.empty() && faits.front()) {
          prets.push_back(std::move(*faits.front()));
          faits.pop_front();
          ++base;
        }
        place.notify_all();
        verrou.unlock();
        try {
          for (std::size_t k = 0; k < prets.size(); ++k) rendu(premier + k, std::move(prets[k]));
        } catch (...) {
          verrou.lock();
          arrete(std::current_exception());
          break;
        }
        prets.clear();
        verrou.lock();
        continue;
      }
      faits.pop_front();
      ++base;
      place.notify_all();
    }
    arret = true;
    place.notify_all();
  }
  for (std::thread& t : threads) t.join();
  if (erreur) std::rethrow_exception(erreur);
  attend();
}

}  // namespace navilo::check
