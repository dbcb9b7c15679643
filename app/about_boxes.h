// The two about boxes: modal, without title-bar buttons, closed by their OK
// button.
#pragma once

#include <QDialog>

namespace navilo::qt {

class Apropos1 : public QDialog {
 public:
  explicit Apropos1(QWidget* parent);
};

class Apropos2 : public QDialog {
 public:
  explicit Apropos2(QWidget* parent);
};

}  // namespace navilo::qt
