// The whole simulator on the simulated bench with a programmable controller's
// side on top: its dialogs watched, the presses and the request handling, as
// the server has them; for the tests and the fuzz target.
#pragma once

#include "app/application.h"
#include "common/banc/banc_simule.h"
#include "common/dialogues_observes.h"
#include "modbus/automate.h"
#include "modbus/requetes.h"

namespace navilo::test {

struct SimulateurModbus {
  BancSimule banc;
  DialoguesObserves observes{banc.dialogues};
  Seams seams{banc.timer1,   banc.timer2, banc.timerApropos,
              banc.balayage, observes,    banc.imprimante};
  Application app{seams, {NAVILO_SOURCE_DIR "/assets"}};
  Form1& form1 = app.form1;
  modbus::Automate automate{form1, observes};
  modbus::Requetes requetes{automate};
};

}  // namespace navilo::test
