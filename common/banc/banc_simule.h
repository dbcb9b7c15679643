// The seams of a simulator that runs with no window: the simulated clock with
// the timers of the windows, the scripted dialogs, a printer that keeps its lines
// and a refresh wait that only counts. Tests, benchmarks and the command-line
// checker build the core on it.
#pragma once

#include "common/banc/dialogues_scriptes.h"
#include "common/banc/horloge_manuelle.h"
#include "common/banc/imprimante_enregistree.h"
#include "common/seams.h"

namespace navilo {

struct BancSimule {
  HorlogeManuelle horloge;
  TimerManuel& timer1 = horloge.nouveauTimer();
  TimerManuel& timer2 = horloge.nouveauTimer();
  TimerManuel& timerApropos = horloge.nouveauTimer();
  BalayageCompte balayage;
  DialoguesScriptes dialogues;
  ImprimanteEnregistree imprimante;

  Seams seams() { return {timer1, timer2, timerApropos, balayage, dialogues, imprimante}; }
};

}  // namespace navilo
