#include "common/imprimante_qt.h"

#include <QDir>
#include <QFontMetricsF>
#include <QPrintDialog>
#include <QStandardPaths>
#include <cerrno>

#include "common/widgets_qt.h"

namespace navilo::qt {

QPrinter& ImprimanteQt::printer() {
  if (!printer_) printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
  return *printer_;
}

bool ImprimanteQt::choisir() {
  bool choisi = false;
  if (choixAutomatique) {
    choisi = choixAutomatique(printer());
  } else {
    // With no printer installed the dialog offers a PDF file only; it proposes
    // one in the pupil's documents rather than an empty name to fill in.
    if (printer().outputFormat() == QPrinter::PdfFormat && printer().outputFileName().isEmpty()) {
      QString dossier = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
      if (!QDir(dossier).exists()) dossier = QDir::homePath();
      printer().setOutputFileName(QDir(dossier).filePath(QStringLiteral("ecluse.pdf")));
    }
    if (avantDialogue) avantDialogue();
    QPrintDialog dialogue(&printer(), parent_);
    dialogue.setWindowTitle(QStringLiteral("Imprimer"));
    choisi = dialogue.exec() == QDialog::Accepted;
  }
  if (apresDialogue) apresDialogue();
  return choisi;
}

std::optional<ErreurES> ImprimanteQt::commencer() {
  peintre_ = std::make_unique<QPainter>();
  if (!peintre_->begin(&printer())) {
    peintre_.reset();
    // The device gives no reason; a printer or a file that cannot be opened is
    // what the pupil can act on.
    return ErreurES::depuisErrno(EACCES);
  }
  y_ = 0;
  police_ = peintre_->font();
  return std::nullopt;
}

void ImprimanteQt::police(const PoliceImpression& p) {
  // The point size is the listing's; the device scales it to its resolution.
  police_ =
      qt::police(p.famille == "MS Sans Serif" ? Famille::MsSansSerif : Famille::System, 11, p.gras);
  police_.setPointSizeF(p.taillePoints);
  if (peintre_) peintre_->setFont(police_);
}

void ImprimanteQt::nouvelleLigne() {
  const QFontMetricsF m(police_, &printer());
  y_ += m.lineSpacing();
}

std::optional<ErreurES> ImprimanteQt::ligne(const std::string& texteUtf8) {
  if (!peintre_) return ErreurES::depuisErrno(EIO);
  const QFontMetricsF m(police_, &printer());
  const QRectF page = printer().pageLayout().paintRectPixels(printer().resolution());
  const qreal largeur = page.width();
  QString reste = QString::fromStdString(texteUtf8);
  do {
    // As much of the line as the page is wide; the rest goes on on the next line.
    int n = static_cast<int>(reste.size());
    while (n > 1 && m.horizontalAdvance(reste.left(n)) > largeur) --n;
    if (y_ + m.height() > page.height() && y_ > 0) {
      if (!printer().newPage()) return ErreurES::depuisErrno(EIO);
      y_ = 0;
    }
    peintre_->drawText(QPointF(0, y_ + m.ascent()), reste.left(n));
    reste = reste.mid(n);
    nouvelleLigne();
  } while (!reste.isEmpty());
  return std::nullopt;
}

std::optional<ErreurES> ImprimanteQt::terminer() {
  if (!peintre_) return ErreurES::depuisErrno(EIO);
  const bool fini = peintre_->end();
  peintre_.reset();
  if (!fini || printer().printerState() == QPrinter::Error) return ErreurES::depuisErrno(EIO);
  return std::nullopt;
}

}  // namespace navilo::qt
