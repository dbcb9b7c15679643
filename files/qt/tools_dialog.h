// The tools dialog: files, printing, quitting and the about box, modal. The
// behaviour is DlgOutils' (files/outils.h); this view lays the buttons out,
// hands their clicks over and closes when the core says so.
#pragma once

#include <QPushButton>

#include "common/qt/widgets_qt.h"
#include "files/outils.h"

namespace navilo::qt {

// A button of the dialog with its picture at the right, 10 pixels from the edge,
// and its caption centred in the room left of it.
class BoutonOutil : public QPushButton {
 public:
  BoutonOutil(QWidget* parent, const QString& texte, const QString& image);

 protected:
  void paintEvent(QPaintEvent* e) override;
};

class ToolsDialog : public BoiteCentree {
 public:
  ToolsDialog(QWidget* parent, DlgOutils& dlg);

 protected:
  bool event(QEvent* e) override;
  void reject() override;

 private:
  void traite(void (DlgOutils::*handler)());
  void suitFocus();

  DlgOutils& dlg_;
};

}  // namespace navilo::qt
