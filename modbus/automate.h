// The programmable controller as one more caller of the main window's buttons:
// a press acts exactly as a click on the button would, when the pupil could
// click it (not while a box or a modal window is open, not on a button that the
// listing covers or that is disabled), through the same handlers; the alarm it
// raises shows as the click's would, and the controller can acknowledge it.
#pragma once

#include <cstdint>
#include <functional>

#include "app/form1.h"
#include "common/dialogues_observes.h"
#include "modbus/carte.h"

namespace navilo::modbus {

class Automate {
 public:
  Automate(Form1& form1, DialoguesObserves& dialogues);
  ~Automate();
  Automate(const Automate&) = delete;
  Automate& operator=(const Automate&) = delete;

  // One press of the coil's button, or the acknowledgement of the alarm box
  // that is open (its OK).
  void presse(std::uint16_t bobine);
  // What the controller reads, at the addresses of the map.
  void litEntrees(std::uint8_t* entrees, std::uint16_t* registres) const;
  bool alarmeOuverte() const;
  std::uint16_t derniereAlarme() const { return derniereAlarme_; }

  // After a press that did something: the views follow the state.
  std::function<void()> apresCommande;
  // Whether the platform has a modal window open that the dialogs do not show
  // (the print dialog): buttons cannot be reached then either.
  std::function<bool()> modaleOuverte;

 private:
  Form1& form1_;
  DialoguesObserves& dialogues_;
  std::uint16_t derniereAlarme_ = 0;
};

}  // namespace navilo::modbus
