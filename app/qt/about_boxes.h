// The two about boxes: modal, without title-bar buttons, closed by their OK
// button. Apropos2's title scroll is the core's (app/apropos.h); the box shows
// the title the core gives it.
#pragma once

#include "app/apropos.h"
#include "common/qt/widgets_qt.h"

namespace navilo::qt {

// An about box closes through its OK button alone: it has no cancel button,
// so Escape, which a dialog takes for one, does nothing.
class BoiteApropos : public BoiteCentree {
 public:
  using BoiteCentree::BoiteCentree;

 protected:
  void keyPressEvent(QKeyEvent* e) override;
};

class Apropos1 : public BoiteApropos {
 public:
  explicit Apropos1(QWidget* parent);
};

class Apropos2 : public BoiteApropos {
 public:
  Apropos2(QWidget* parent, navilo::Apropos2& coeur);
  // Makes the title follow the core's.
  void suit();

 protected:
  void showEvent(QShowEvent* e) override;
  void done(int resultat) override;

 private:
  navilo::Apropos2& coeur_;
};

}  // namespace navilo::qt
