#include "app/qt/about_boxes.h"

#include <QFrame>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <algorithm>
#include <functional>

#include "common/qt/description_qt.h"
#include "common/qt/widgets_qt.h"

namespace navilo::qt {
namespace {

const QColor kAqua(0x00, 0xFF, 0xFF);

void prepare(QDialog* d, const FenetreDecrite& f, const QString& titre, Qt::WindowFlags cadre) {
  d->setObjectName(texteDecrit(f.nom));
  d->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | cadre);
  d->setWindowTitle(titre);
  d->setFixedSize(f.width, f.height);
  d->setFont(policeDecrite(f.police));
  d->setWindowIcon(iconeSvg(QStringLiteral(":/assets/feux.svg"), {32, 32}));
  d->setModal(true);
  // The platform's standard OK button: its caption and its check-mark picture.
  const ControleDecrit& o = *controleDecrit(f, f.defaut);
  auto* ok = new QPushButton(texteDecrit(o.caption), d);
  placeDecrit(ok, o);
  // In the system font, whatever the box's own.
  ok->setFont(policeDecrite(o.police));
  ok->setIcon(iconeDifferee(
      [ok] { return ok->style()->standardIcon(QStyle::SP_DialogOkButton, nullptr, ok); }));
  ok->setDefault(true);
  QObject::connect(ok, &QPushButton::clicked, d, &QDialog::accept);
}

QFrame* fond(QWidget* parent, const ControleDecrit& d) {
  auto* f = new QFrame(parent);
  placeDecrit(f, d);
  f->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  f->setLineWidth(2);
  f->setAutoFillBackground(true);
  QPalette pal = f->palette();
  pal.setColor(QPalette::Window, kAqua);
  pal.setColor(QPalette::WindowText, Qt::black);
  f->setPalette(pal);
  return f;
}

// The aqua panel and what it holds; the portrait is drawn by portrait.
void panneau(QDialog* d, const FenetreDecrite& f, const std::function<QPixmap()>& portrait) {
  QFrame* fond_ = nullptr;
  for (const ControleDecrit& c : f.controles) {
    if (c.genre == Genre::Fond) {
      fond_ = fond(d, c);
    } else if (c.genre == Genre::Etiquette) {
      auto* l = new QLabel(texteDecrit(c.caption), fond_);
      placeDecrit(l, c);
      l->setFont(policeDecrite(c.police));
      // A label is as wide as its text, as the fonts installed here may be wider
      // than the ones the box was drawn with.
      l->resize(std::max(c.width, l->sizeHint().width()), c.height);
    } else if (c.genre == Genre::Image) {
      auto* image = new QLabel(fond_);
      placeDecrit(image, c);
      image->setAlignment(Qt::AlignLeft | Qt::AlignTop);
      image->setPixmap(portrait());
      image->setAccessibleName(texteDecrit(c.nomAccessible));
    }
  }
}

// The portrait at its natural size, in 16 grey levels whatever the renderer's
// smoothing made of its edges.
QPixmap portrait() {
  QImage image = pixmapSvg(QStringLiteral(":/assets/portrait.svg"), {72, 96}, 1.0)
                     .toImage()
                     .convertToFormat(QImage::Format_Grayscale8);
  for (int y = 0; y < image.height(); ++y) {
    uchar* ligne = image.scanLine(y);
    for (int x = 0; x < image.width(); ++x) ligne[x] = static_cast<uchar>((ligne[x] + 8) / 17 * 17);
  }
  return QPixmap::fromImage(image);
}

}  // namespace

void BoiteApropos::keyPressEvent(QKeyEvent* e) {
  if (e->matches(QKeySequence::Cancel)) {
    e->accept();
    return;
  }
  BoiteCentree::keyPressEvent(e);
}

Apropos1::Apropos1(QWidget* parent) : BoiteApropos(parent) {
  const FenetreDecrite& f = fenetreApropos1();
  prepare(this, f, texteDecrit(f.titre), {});
  panneau(this, f, {});
}

Apropos2::Apropos2(QWidget* parent, navilo::Apropos2& coeur) : BoiteApropos(parent), coeur_(coeur) {
  prepare(this, fenetreApropos2(), QString::fromStdString(coeur.fenetre.caption),
          Qt::MSWindowsFixedSizeDialogHint);
  if (fenetreApropos2().aqua) {
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, kAqua);
    setPalette(pal);
  }
  panneau(this, fenetreApropos2(), portrait);
}

void Apropos2::suit() {
  const QString titre = QString::fromStdString(coeur_.fenetre.caption);
  if (windowTitle() != titre) setWindowTitle(titre);
}

void Apropos2::showEvent(QShowEvent* e) {
  BoiteCentree::showEvent(e);
  coeur_.FormShow();
  suit();
  if (auto* ok = findChild<QPushButton*>(QStringLiteral("OKBtn"))) ok->setFocus();
}

void Apropos2::done(int resultat) {
  // However the box closes (its OK button, the window manager's close), the
  // scroll stops with it.
  coeur_.OKBtnClick();
  BoiteCentree::done(resultat);
}

}  // namespace navilo::qt
