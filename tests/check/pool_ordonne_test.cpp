// The ordered pool on its own: results in their order whatever the threads,
// a bounded number of jobs ahead, jobs kept to the calling thread in their
// turn, and the first error thrown again once every thread has stopped.
#include "tools/navilo_check/pool_ordonne.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace navilo::check {
namespace {

// Work of a length that varies from job to job, so that the threads finish
// out of order.
std::uint64_t calcule(std::size_t i) {
  std::uint64_t x = i;
  for (std::size_t k = 0; k < (i * 7919) % 2000; ++k) x = x * 6364136223846793005u + 1;
  return x;
}

TEST(PoolOrdonne, LesResultatsArriventDansLeurOrdre) {
  const struct {
    const char* nom;
    std::size_t n;
    PoolOrdonne pool;
  } cas[] = {
      {"aucun travail", 0, {8, 16, 4}},
      {"un seul", 1, {8, 16, 4}},
      {"un fil", 500, {1, 16, 1}},
      {"plus de fils que de travaux", 3, {8, 16, 1}},
      {"huit fils, lots de cinq", 3000, {8, 32, 5}},
      {"avance d'un seul", 200, {4, 1, 1}},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    std::vector<std::size_t> ordre;
    std::vector<std::uint64_t> valeurs;
    travailleEnOrdre<std::uint64_t>(c.n, c.pool, calcule, [&](std::size_t i, std::uint64_t&& v) {
      ordre.push_back(i);
      valeurs.push_back(v);
    });
    ASSERT_EQ(ordre.size(), c.n);
    for (std::size_t i = 0; i < c.n; ++i) {
      ASSERT_EQ(ordre[i], i);
      ASSERT_EQ(valeurs[i], calcule(i));
    }
  }
}

// The first job holds until every other job given out is done: the threads
// then stand at the bound, no further.
TEST(PoolOrdonne, PasPlusDeTravauxDonnesQueLAvance) {
  constexpr std::size_t kAvance = 40;
  std::mutex m;
  std::condition_variable cv;
  std::size_t commences = 0;
  std::size_t finis = 0;
  std::size_t auPlusFort = 0;
  travailleEnOrdre<int>(
      400, {6, kAvance, 1},
      [&](std::size_t i) {
        std::unique_lock verrou(m);
        ++commences;
        if (i == 0) {
          cv.wait(verrou, [&] { return commences >= kAvance && finis + 1 == commences; });
          auPlusFort = commences;
        } else {
          ++finis;
          cv.notify_all();
        }
        return static_cast<int>(i);
      },
      [](std::size_t, int&&) {});
  EXPECT_EQ(auPlusFort, kAvance);
}

TEST(PoolOrdonne, LesTravauxSurPlaceSeFontSurLeFilAppelantAleurTour) {
  for (const unsigned fils : {1u, 2u, 8u}) {
    SCOPED_TRACE(fils);
    const std::thread::id appelant = std::this_thread::get_id();
    std::atomic<std::size_t> rendus = 0;
    std::vector<std::size_t> ordre;
    std::vector<std::string> fautes;
    std::mutex m;
    travailleEnOrdre<std::size_t>(
        300, {fils, 20, 4},
        [&](std::size_t i) {
          if (i % 7 == 0) {
            std::lock_guard verrou(m);
            if (std::this_thread::get_id() != appelant)
              fautes.push_back("fil " + std::to_string(i));
            if (rendus != i) fautes.push_back("avant son tour " + std::to_string(i));
          }
          return i;
        },
        [&](std::size_t i, std::size_t&& v) {
          EXPECT_EQ(v, i);
          ordre.push_back(i);
          ++rendus;
        },
        [](std::size_t i) { return i % 7 == 0; });
    EXPECT_EQ(fautes, std::vector<std::string>{});
    ASSERT_EQ(ordre.size(), 300u);
    for (std::size_t i = 0; i < ordre.size(); ++i) ASSERT_EQ(ordre[i], i);
  }
}

TEST(PoolOrdonne, LaPremiereErreurEstRelanceeApresLArretDesFils) {
  const struct {
    const char* nom;
    unsigned fils;
    bool dansLeTravail;
  } cas[] = {
      {"travail, un fil", 1, true},
      {"travail, huit fils", 8, true},
      {"rendu, un fil", 1, false},
      {"rendu, huit fils", 8, false},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    std::vector<std::size_t> rendus;
    try {
      travailleEnOrdre<std::size_t>(
          1000, {c.fils, 64, 4},
          [&](std::size_t i) {
            if (c.dansLeTravail && i == 500) throw std::runtime_error("travail 500");
            return i;
          },
          [&](std::size_t i, std::size_t&&) {
            if (!c.dansLeTravail && i == 500) throw std::runtime_error("rendu 500");
            rendus.push_back(i);
          });
      ADD_FAILURE() << "aucune erreur relancée";
    } catch (const std::runtime_error& e) {
      EXPECT_EQ(std::string(e.what()), c.dansLeTravail ? "travail 500" : "rendu 500");
    }
    // A failed job stops the others at once: the results before it may not all
    // have been handed over, but none after it.
    if (c.dansLeTravail) {
      ASSERT_LE(rendus.size(), 500u);
    } else {
      ASSERT_EQ(rendus.size(), 500u);
    }
    for (std::size_t i = 0; i < rendus.size(); ++i) ASSERT_EQ(rendus[i], i);
  }
}

// Called before each wait and once at the end, after the last result.
TEST(PoolOrdonne, AvantDAttendreVientApresLeDernierRendu) {
  for (const unsigned fils : {1u, 4u}) {
    SCOPED_TRACE(fils);
    std::string journal;
    travailleEnOrdre<int>(
        50, {fils, 8, 2}, [](std::size_t i) { return static_cast<int>(i); },
        [&](std::size_t, int&&) { journal += 'r'; }, nullptr, [&] { journal += 'a'; });
    EXPECT_EQ(std::count(journal.begin(), journal.end(), 'r'), 50);
    ASSERT_FALSE(journal.empty());
    EXPECT_EQ(journal.back(), 'a');
  }
}

}  // namespace
}  // namespace navilo::check
