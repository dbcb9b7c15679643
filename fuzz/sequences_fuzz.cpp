// Random sequences of what a pupil does on the whole simulator: the manual
// commands, the reset, the mode switch, Pilote and Stop, the close question, the
// listing and its tabs, the editor's lists and operations, "Nouveau", and time
// passing on the simulated clock, with every box answered from the input. The
// lock's safety, its state at rest, the timers, the listing and the programs
// are checked after every step and every tick (fuzz/support/simulateur.h).
#include <cstddef>
#include <cstdint>

#include "fuzz/support/simulateur.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t taille) {
  navilo::fuzz::Simulateur s;
  navilo::fuzz::Octets o(data, taille);
  navilo::fuzz::verifieTout(s);
  while (!o.fini()) navilo::fuzz::pas(s, o);
  return 0;
}
