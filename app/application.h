// The simulator as a whole: its windows created once, in order, and bound to one
// another. The application binds the seams to the toolkit; tests bind fakes.
#pragma once

#include <string>
#include <vector>

#include "app/form1.h"
#include "program/editeur.h"

namespace navilo {

class Application {
 public:
  // dossiersSecours: where the installed phrase files are looked for when the
  // working directory has none.
  Application(Timer& timer1, Timer& timer2, RefreshSync& balayage, Dialogs& dialogues,
              std::vector<std::string> dossiersSecours);

  const std::string titre = kTitreApplication;
  Form1 form1;
  EditeurProgramme formProg;
};

}  // namespace navilo
