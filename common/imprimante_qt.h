// The printer seam bound to Qt: the print dialog chooses the printer (a real
// queue, or a PDF file when there is none), and a QPainter on the QPrinter is
// the text device.
#pragma once

#include <QFont>
#include <QPainter>
#include <QPointer>
#include <QPrinter>
#include <QWidget>
#include <functional>
#include <memory>

#include "common/printer.h"

namespace navilo::qt {

class ImprimanteQt : public Printer {
 public:
  void setParent(QWidget* parent) { parent_ = parent; }
  // Runs just before the print dialog opens, so that the windows behind it show
  // the core's state of that moment.
  std::function<void()> avantDialogue;
  // Runs after the print dialog has closed, so that the views follow whatever
  // the ticks did while it was open.
  std::function<void()> apresDialogue;
  // Stands in for the dialog: the printer used as the pupil would have set it
  // (a test, a PDF file).
  std::function<bool(QPrinter&)> choixAutomatique;

  bool choisir() override;
  std::optional<ErreurES> commencer() override;
  void police(const PoliceImpression& p) override;
  std::optional<ErreurES> ligne(const std::string& texteUtf8) override;
  std::optional<ErreurES> terminer() override;

  // Made on first use: a printer loads the print system, which a pupil who never
  // prints does not wait for at start-up.
  QPrinter& printer();

 private:
  void nouvelleLigne();

  QPointer<QWidget> parent_;
  std::unique_ptr<QPrinter> printer_;
  std::unique_ptr<QPainter> peintre_;
  QFont police_;
  qreal y_ = 0;
};

}  // namespace navilo::qt
