// The simulator as a whole: its windows created once, in the order of start-up.
// The application binds the seams to the toolkit; tests, benchmarks and the
// command-line checker bind the simulated ones.
#pragma once

#include <string>
#include <vector>

#include "app/apropos.h"
#include "app/form1.h"
#include "common/seams.h"

namespace navilo {

class Application {
 public:
  // dossiersSecours: where the installed phrase files are looked for when the
  // working directory has none.
  Application(const Seams& seams, const std::vector<std::string>& dossiersSecours);

  const std::string titre = kTitreApplication;
  Form1 form1;
  Apropos2 apropos2;
};

}  // namespace navilo
