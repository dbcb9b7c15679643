// The about box Apropos2: its thank-you text scrolls through the title, one
// character every 200 ms, read as a ring, from the start at each showing.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "common/controle.h"
#include "common/timer.h"

namespace navilo {

// 77 characters in Windows-1252.
inline constexpr std::string_view kTexteMerci =
    "       Un grand MERCI \xE0 Perrik, Solvane et aux \xE9l\xE8ves de 3\xE8me option techno..";
inline constexpr std::size_t kLargeurDefilement = 40;
inline constexpr int kIntervalleDefilement = 200;

class Apropos2 {
 public:
  explicit Apropos2(Timer& timer1);

  void FormShow();
  void Timer1Timer();
  void OKBtnClick();

  Controle fenetre;  // the caption, UTF-8
  // The position (from 1) in the text of the title's first character.
  std::uint8_t PositionDefilement = 1;

 private:
  Timer& timer1_;
};

}  // namespace navilo
