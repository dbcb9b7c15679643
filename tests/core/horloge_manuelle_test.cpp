// The simulated clock: ticks due at the same moment come in the order they were
// scheduled, as real timers give them.
#include "common/banc/horloge_manuelle.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace navilo {
namespace {

struct Deux {
  HorlogeManuelle horloge;
  TimerManuel& a = horloge.nouveauTimer();
  TimerManuel& b = horloge.nouveauTimer();
  std::string ordre;

  Deux() {
    a.setInterval(100);
    b.setInterval(100);
    a.setOnTick([this] { ordre += 'a'; });
    b.setOnTick([this] { ordre += 'b'; });
  }
};

TEST(HorlogeManuelle, AEcheanceEgaleLePremierDemarreTombeLePremier) {
  Deux d;
  d.b.setEnabled(true);
  d.a.setEnabled(true);
  d.horloge.avance(300);
  EXPECT_EQ(d.ordre, "bababa");
}

TEST(HorlogeManuelle, UnTimerDemarreApresUnTopPasseApresLui) {
  // b restarts itself in its tick; a, made first, is started after that tick at
  // the same moment (the pupil's click after a tick of the run): b stays first.
  Deux d;
  d.b.setOnTick([&d] {
    d.ordre += 'b';
    d.b.setEnabled(false);
    d.b.setEnabled(true);
  });
  d.b.setEnabled(true);
  d.horloge.avance(100);
  d.a.setEnabled(true);
  d.horloge.avance(200);
  EXPECT_EQ(d.ordre, "bbaba");
}

TEST(HorlogeManuelle, LesTopsViennentDansLOrdreDuTemps) {
  Deux d;
  d.a.setInterval(30);
  d.a.setEnabled(true);
  d.b.setEnabled(true);
  d.horloge.avance(100);
  EXPECT_EQ(d.ordre, "aaab");
  EXPECT_EQ(d.horloge.jusqua([&d] { return d.ordre.size() == 6; }), 2);
  EXPECT_EQ(d.horloge.maintenant(), 150);
}

// The clock against a plain scan of every timer for the earliest (due time,
// rank): seven timers started, stopped, restarted and given new intervals
// (none at times) from inside their ticks, on a fixed script. Every tick comes
// at the same moment from the same timer in both.
struct Modele {
  struct T {
    bool actif = false;
    int intervalle = 1000;
    std::int64_t echeance = 0;
    std::uint64_t rang = 0;
  };
  std::vector<T> t;
  std::int64_t maintenant = 0;
  std::uint64_t rangs = 0;

  explicit Modele(std::size_t n) : t(n) {}
  void setInterval(std::size_t i, int ms) {
    t[i].intervalle = ms;
    if (t[i].actif) t[i] = {true, ms, maintenant + ms, ++rangs};
  }
  void setEnabled(std::size_t i, bool actif) {
    if (actif && !t[i].actif) t[i] = {true, t[i].intervalle, maintenant + t[i].intervalle, ++rangs};
    t[i].actif = actif;
  }
  // The timer of the next tick, moved on as the clock moves it, or -1.
  int prochain() {
    int k = -1;
    for (std::size_t i = 0; i < t.size(); ++i) {
      if (!t[i].actif || t[i].intervalle <= 0) continue;
      if (k < 0 || t[i].echeance < t[k].echeance ||
          (t[i].echeance == t[k].echeance && t[i].rang < t[k].rang)) {
        k = static_cast<int>(i);
      }
    }
    if (k < 0) return -1;
    maintenant = t[k].echeance;
    t[k].echeance += t[k].intervalle;
    t[k].rang = ++rangs;
    return k;
  }
};

enum class Geste { Arrete, Demarre, Redemarre, Intervalle, Rien };

// What the script does at a tick, to the clock's timers or the model's.
template <typename Fait>
void script(std::uint32_t& graine, std::size_t n, Fait&& fait) {
  graine = graine * 1664525u + 1013904223u;
  const std::uint32_t v = graine >> 8;
  const std::size_t cible = v % n;
  const int intervalle = static_cast<int>((v / 64) % 40);  // 0 at times: not due
  switch ((v / 8) % 6) {
    case 0:
      return fait(cible, Geste::Arrete, intervalle);
    case 1:
    case 2:
      return fait(cible, Geste::Demarre, intervalle);
    case 3:
      return fait(cible, Geste::Redemarre, intervalle);
    case 4:
      return fait(cible, Geste::Intervalle, intervalle);
    default:
      return fait(cible, Geste::Rien, intervalle);
  }
}

// The clock and the model on the same script, with kTimers timers, from a
// seed; the number of ticks compared.
std::size_t compareAuBalayage(const std::size_t kTimers, const int kTops,
                              const std::uint32_t graineDuScript) {
  SCOPED_TRACE(std::to_string(kTimers) + " timers, graine " + std::to_string(graineDuScript));
  const auto intervalleDeDepart = [](std::size_t i) { return static_cast<int>(5 + 7 * i % 23); };

  HorlogeManuelle horloge;
  std::vector<TimerManuel*> timers;
  std::vector<std::pair<std::int64_t, int>> vus;
  std::uint32_t graine = graineDuScript;
  const auto surLHorloge = [&](std::size_t i, Geste g, int intervalle) {
    TimerManuel& t = *timers[i];
    if (g == Geste::Arrete || g == Geste::Redemarre) t.setEnabled(false);
    if (g == Geste::Demarre || g == Geste::Redemarre) t.setEnabled(true);
    if (g == Geste::Intervalle) t.setInterval(intervalle);
  };
  for (std::size_t i = 0; i < kTimers; ++i) {
    TimerManuel& t = horloge.nouveauTimer();
    timers.push_back(&t);
    t.setInterval(intervalleDeDepart(i));
    t.setOnTick([&, i] {
      vus.emplace_back(horloge.maintenant(), static_cast<int>(i));
      script(graine, kTimers, surLHorloge);
    });
  }
  for (std::size_t i = 0; i < kTimers; i += 2) timers[i]->setEnabled(true);
  horloge.jusqua([] { return false; }, kTops);

  Modele m(kTimers);
  std::vector<std::pair<std::int64_t, int>> attendus;
  std::uint32_t graineModele = graineDuScript;
  const auto surLeModele = [&](std::size_t i, Geste g, int intervalle) {
    if (g == Geste::Arrete || g == Geste::Redemarre) m.setEnabled(i, false);
    if (g == Geste::Demarre || g == Geste::Redemarre) m.setEnabled(i, true);
    if (g == Geste::Intervalle) m.setInterval(i, intervalle);
  };
  for (std::size_t i = 0; i < kTimers; ++i) m.setInterval(i, intervalleDeDepart(i));
  for (std::size_t i = 0; i < kTimers; i += 2) m.setEnabled(i, true);
  while (static_cast<int>(attendus.size()) < kTops) {
    const int k = m.prochain();
    if (k < 0) break;
    attendus.emplace_back(m.maintenant, k);
    script(graineModele, kTimers, surLeModele);
  }

  EXPECT_EQ(vus, attendus);
  return attendus.size();
}

TEST(HorlogeManuelle, LeTasDonneLesTopsDUnBalayageDeTousLesTimers) {
  ASSERT_GT(compareAuBalayage(7, 5000, 21), 1000u) << "the script leaves the clock running";
}

// Two timers due at once (a motion and the pilot run) change places at each
// tick without the heap: the same ticks as the model, ties included, also with
// a third one coming and going.
// The script stops every timer sooner with fewer of them: many seeds.
TEST(HorlogeManuelle, DeuxOuTroisTimersDonnentLesTopsDuBalayage) {
  for (const std::size_t timers : {2u, 3u}) {
    std::size_t tops = 0;
    for (std::uint32_t graine = 1; graine <= 300; ++graine) {
      tops += compareAuBalayage(timers, 5000, graine);
    }
    EXPECT_GT(tops, 5000u) << timers << " timers: the script leaves the clock running";
  }
}

}  // namespace
}  // namespace navilo
