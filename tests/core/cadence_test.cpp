// The lock's timer as the pilot run's cadence wraps it: the clock's timer calls
// the handler the lock gives the wrapper, whichever it is and whenever it is given.
#include "program/cadence.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "common/banc/horloge_manuelle.h"
#include "lock/etat_ecluse.h"

namespace navilo {
namespace {

struct Compteur {
  std::string* journal;
  char lettre;
  void top() { *journal += lettre; }
};

struct Montage {
  EtatEcluse etat;
  Cadence cadence{etat};
  HorlogeManuelle horloge;
  TimerManuel& reel = horloge.nouveauTimer();
  TimerCadence timer{reel, cadence};
  std::string journal;
};

TEST(TimerCadence, ChaqueTopVaAuDernierGestionnaireDonne) {
  Montage m;
  Compteur a{&m.journal, 'a'};
  Compteur b{&m.journal, 'b'};
  m.timer.setInterval(100);
  m.timer.setEnabled(true);
  m.horloge.avance(100);
  EXPECT_EQ(m.journal, "") << "aucun gestionnaire : le top ne fait rien";

  m.timer.setOnTick([&a] { a.top(); });
  m.horloge.avance(200);
  m.timer.setOnTick([&m] { m.journal += 'f'; });
  m.horloge.avance(200);
  m.timer.setOnTick([&b] { b.top(); });
  m.horloge.avance(100);
  m.timer.setOnTick(std::function<void()>{});
  m.horloge.avance(100);
  EXPECT_EQ(m.journal, "aaffb");
  EXPECT_EQ(m.horloge.maintenant(), 700);
}

TEST(TimerCadence, LeGestionnaireDonneAvantLeTimerReelEstRemplace) {
  // The clock's timer had its own handler before the cadence wrapped it: its
  // ticks now go to the wrapper's handler only.
  EtatEcluse etat;
  Cadence cadence{etat};
  HorlogeManuelle horloge;
  TimerManuel& reel = horloge.nouveauTimer();
  std::string journal;
  reel.setOnTick([&journal] { journal += 'r'; });
  TimerCadence timer{reel, cadence};
  timer.setOnTick([&journal] { journal += 'c'; });
  timer.setInterval(50);
  timer.setEnabled(true);
  horloge.avance(150);
  EXPECT_EQ(journal, "ccc");
}

TEST(TimerCadence, EnPilotageLesTopsViennentAuRythmeDeLaVitesse) {
  struct Cas {
    const char* nom;
    std::uint8_t mode;
    VitessePilotage vitesse;
    int tops;  // in 1,200 ms of a 240 ms timer
  };
  const Cas cas[] = {
      {"manuel, vitesse ignoree", kModeManuel, VitessePilotage::X4, 5},
      {"pilotage x1", kModePilotage, VitessePilotage::X1, 5},
      {"pilotage x2", kModePilotage, VitessePilotage::X2, 10},
      {"pilotage x4", kModePilotage, VitessePilotage::X4, 20},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    Montage m;
    m.etat.Mode = c.mode;
    m.cadence.setVitesse(c.vitesse);
    m.timer.setOnTick([&m] { m.journal += '.'; });
    m.timer.setInterval(240);
    m.timer.setEnabled(true);
    m.horloge.avance(1200);
    EXPECT_EQ(static_cast<int>(m.journal.size()), c.tops);
    EXPECT_EQ(m.timer.interval(), 240);
  }
}

TEST(TimerCadence, UnIntervalleDivisePlusCourtQuUneMillisecondeEnDonneUne) {
  struct Cas {
    const char* nom;
    int nominal;
    int reel;  // at ×4
  };
  const Cas cas[] = {
      {"1 ms", 1, 1}, {"2 ms", 2, 1}, {"3 ms", 3, 1}, {"4 ms", 4, 1}, {"9 ms", 9, 2}};
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    // Set while the speed holds, and divided when the speed changes.
    Montage m;
    m.etat.Mode = kModePilotage;
    m.cadence.setVitesse(VitessePilotage::X4);
    m.timer.setInterval(c.nominal);
    EXPECT_EQ(m.reel.interval(), c.reel);
    m.timer.setEnabled(true);
    EXPECT_EQ(m.reel.interval(), c.reel);
    Montage n;
    n.etat.Mode = kModePilotage;
    n.timer.setInterval(c.nominal);
    n.timer.setEnabled(true);
    n.cadence.setVitesse(VitessePilotage::X4);
    n.timer.reapplique();
    EXPECT_EQ(n.reel.interval(), c.reel);
    EXPECT_EQ(n.timer.interval(), c.nominal);
  }
}

}  // namespace
}  // namespace navilo
