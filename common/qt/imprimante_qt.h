// The printer seam bound to Qt: the print dialog chooses the printer (a real
// queue, or a PDF file when there is none), and a QPainter on the QPrinter is
// the text device. The print system is the toolkit's library of its own: the
// code that uses it lies in the printing module (libnavilo-impression,
// common/qt/modules_qt.h), loaded when the pupil first prints.
#pragma once

#include <QFont>
#include <QPointer>
#include <QPrinter>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>

#include "common/printer.h"

namespace navilo::qt {

// What the printing module does, errors as the system's error numbers (0 for
// none).
class ImpressionQt {
 public:
  virtual ~ImpressionQt() = default;
  // The print dialog, avantDialogue run just before it opens; or, when given,
  // automatique in its place, which sets the printer up itself.
  virtual bool choisir(QWidget* parent, const std::function<bool(QPrinter&)>& automatique,
                       const std::function<void()>& avantDialogue) = 0;
  virtual int commencer() = 0;
  virtual void police(const QFont& police) = 0;
  virtual int ligne(const QString& texte) = 0;
  virtual int terminer() = 0;
};

// The module's one entry point: a new printing, which the caller owns.
using FabriqueImpression = ImpressionQt* (*)();
inline constexpr const char* kModuleImpression = "impression";
inline constexpr const char* kFabriqueImpression = "navilo_nouvelle_impression";

class ImprimanteQt : public Printer {
 public:
  ImprimanteQt();
  ~ImprimanteQt() override;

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

 private:
  // The module's printing, made on first use; nullptr when the module is
  // missing.
  ImpressionQt* impression();

  QPointer<QWidget> parent_;
  std::unique_ptr<ImpressionQt> impression_;
};

}  // namespace navilo::qt
