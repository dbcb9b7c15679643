// The simulated clock: ticks due at the same moment come in the order they were
// scheduled, as real timers give them.
#include "common/horloge_manuelle.h"

#include <gtest/gtest.h>

#include <string>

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

}  // namespace
}  // namespace navilo
