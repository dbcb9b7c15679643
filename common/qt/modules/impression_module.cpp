// The printing module (libnavilo-impression): the print dialog and the
// printout on a QPrinter, the only code of the simulator that uses the
// toolkit's print system. Loaded when the pupil first prints
// (common/qt/imprimante_qt.h).
#include <QDir>
#include <QFontMetricsF>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QStandardPaths>
#include <cerrno>
#include <memory>

#include "common/qt/imprimante_qt.h"

namespace navilo::qt {
namespace {

class Impression : public ImpressionQt {
 public:
  bool choisir(QWidget* parent, const std::function<bool(QPrinter&)>& automatique,
               const std::function<void()>& avantDialogue) override {
    if (automatique) return automatique(printer());
    // With no printer installed the dialog offers a PDF file only; it proposes
    // one in the pupil's documents rather than an empty name to fill in.
    if (printer().outputFormat() == QPrinter::PdfFormat && printer().outputFileName().isEmpty()) {
      QString dossier = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
      if (!QDir(dossier).exists()) dossier = QDir::homePath();
      printer().setOutputFileName(QDir(dossier).filePath(QStringLiteral("ecluse.pdf")));
    }
    if (avantDialogue) avantDialogue();
    QPrintDialog dialogue(&printer(), parent);
    dialogue.setWindowTitle(QStringLiteral("Imprimer"));
    return dialogue.exec() == QDialog::Accepted;
  }

  int commencer() override {
    peintre_ = std::make_unique<QPainter>();
    if (!peintre_->begin(&printer())) {
      peintre_.reset();
      // The device gives no reason; a printer or a file that cannot be opened is
      // what the pupil can act on.
      return EACCES;
    }
    y_ = 0;
    police_ = peintre_->font();
    return 0;
  }

  void police(const QFont& police) override {
    police_ = police;
    if (peintre_) peintre_->setFont(police_);
  }

  int ligne(const QString& texte) override {
    if (!peintre_) return EIO;
    const QFontMetricsF m(police_, &printer());
    const QRectF page = printer().pageLayout().paintRectPixels(printer().resolution());
    const qreal largeur = page.width();
    QString reste = texte;
    do {
      // As much of the line as the page is wide; the rest goes on on the next line.
      int n = static_cast<int>(reste.size());
      while (n > 1 && m.horizontalAdvance(reste.left(n)) > largeur) --n;
      if (y_ + m.height() > page.height() && y_ > 0) {
        if (!printer().newPage()) return EIO;
        y_ = 0;
      }
      peintre_->drawText(QPointF(0, y_ + m.ascent()), reste.left(n));
      reste = reste.mid(n);
      y_ += m.lineSpacing();
    } while (!reste.isEmpty());
    return 0;
  }

  int terminer() override {
    if (!peintre_) return EIO;
    const bool fini = peintre_->end();
    peintre_.reset();
    if (!fini || printer().printerState() == QPrinter::Error) return EIO;
    return 0;
  }

 private:
  // Made on first use: a printer loads the print system's plugins.
  QPrinter& printer() {
    if (!printer_) printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *printer_;
  }

  std::unique_ptr<QPrinter> printer_;
  std::unique_ptr<QPainter> peintre_;
  QFont police_;
  qreal y_ = 0;
};

}  // namespace
}  // namespace navilo::qt

extern "C" Q_DECL_EXPORT navilo::qt::ImpressionQt* navilo_nouvelle_impression() {
  return new navilo::qt::Impression();
}
