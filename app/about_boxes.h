// The two about boxes: modal, without title-bar buttons, closed by their OK
// button.
#pragma once

#include "common/widgets_qt.h"

namespace navilo::qt {

class Apropos1 : public BoiteCentree {
 public:
  explicit Apropos1(QWidget* parent);
};

class Apropos2 : public BoiteCentree {
 public:
  explicit Apropos2(QWidget* parent);
};

}  // namespace navilo::qt
