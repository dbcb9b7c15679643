// What the core needs from the world around it, handed over in one piece: the
// timers of the windows, the wait for the display refresh, the modal dialogs and
// the printer. The application binds them to the toolkit; tests, benchmarks and
// the command-line checker bind the simulated ones of common/banc/banc_simule.h.
#pragma once

#include "common/dialogs.h"
#include "common/printer.h"
#include "common/refresh_sync.h"
#include "common/timer.h"

namespace navilo {

struct Seams {
  Timer& timer1;        // the main window's Timer1: every motion of the lock
  Timer& timer2;        // the main window's Timer2: the pilot run
  Timer& timerApropos;  // the about box's Timer1: the scroll of its title
  RefreshSync& balayage;
  Dialogs& dialogues;
  Printer& imprimante;
};

}  // namespace navilo
