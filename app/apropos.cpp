/*
 * A timer callback slides a fixed-width view along a constant text and stores it as the caption;
 * showing the box rewinds and starts the timer, and OK stops it.
 */
#include "app/apropos.h"

#include "common/cp1252.h"

namespace navilo {

Apropos2::Apropos2(Timer& timer1) : timer1_(timer1) {
  fenetre.caption = "A propos..";
  timer1_.setInterval(kIntervalleDefilement);
  timer1_.setEnabled(false);
  timer1_.setOnTick([this] { Timer1Timer(); });
}

void Apropos2::FormShow() {
  PositionDefilement = 1;
  timer1_.setEnabled(true);
}

void Apropos2::Timer1Timer() {
  // At the last position, 77, this takes one character and the append adds 39.
  std::string titre(kTexteMerci.substr(PositionDefilement - 1, kLargeurDefilement));
  // Past the end the text starts again: the title always shows 40 characters.
  titre.append(kTexteMerci.substr(0, kLargeurDefilement - titre.size()));
  fenetre.caption = cp1252VersUtf8(titre);
  ++PositionDefilement;
  if (PositionDefilement > kTexteMerci.size()) PositionDefilement = 1;
}

void Apropos2::OKBtnClick() {
  timer1_.setEnabled(false);
}

}  // namespace navilo
