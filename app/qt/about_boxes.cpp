#include "app/qt/about_boxes.h"

#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <algorithm>

#include "common/qt/widgets_qt.h"
#include "common/version.h"

namespace navilo::qt {
namespace {

const QColor kAqua(0x00, 0xFF, 0xFF);

struct Texte {
  const char* nom;
  QRect place;
  const char* texte;
  int pixels;
  bool gras;
};

void prepare(QDialog* d, const char* nom, const QString& titre, QSize taille,
             Qt::WindowFlags cadre) {
  d->setObjectName(QString::fromLatin1(nom));
  d->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | cadre);
  d->setWindowTitle(titre);
  d->setFixedSize(taille);
  d->setWindowIcon(iconeSvg(QStringLiteral(":/assets/feux.svg"), {32, 32}));
  d->setModal(true);
  // The platform's standard OK button: its caption and its check-mark picture.
  auto* ok = new QPushButton(QStringLiteral("OK"), d);
  ok->setObjectName(QStringLiteral("OKBtn"));
  // In the system font, whatever the box's own.
  ok->setFont(police(Famille::System, 13));
  ok->setGeometry(104, 196, 77, 27);
  ok->setIcon(iconeDifferee(
      [ok] { return ok->style()->standardIcon(QStyle::SP_DialogOkButton, nullptr, ok); }));
  ok->setDefault(true);
  QObject::connect(ok, &QPushButton::clicked, d, &QDialog::accept);
}

QFrame* fond(QWidget* parent, QRect place) {
  auto* f = new QFrame(parent);
  f->setObjectName(QStringLiteral("BackGroundPanel"));
  f->setGeometry(place);
  f->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  f->setLineWidth(2);
  f->setAutoFillBackground(true);
  QPalette pal = f->palette();
  pal.setColor(QPalette::Window, kAqua);
  pal.setColor(QPalette::WindowText, Qt::black);
  f->setPalette(pal);
  return f;
}

void textes(QWidget* parent, std::initializer_list<Texte> liste) {
  for (const Texte& t : liste) {
    auto* l = new QLabel(QString::fromUtf8(t.texte), parent);
    l->setObjectName(QString::fromLatin1(t.nom));
    l->setGeometry(t.place);
    l->setFont(police(Famille::TimesNewRoman, t.pixels, t.gras, !t.gras));
    // A label is as wide as its text, as the fonts installed here may be wider
    // than the ones the box was drawn with.
    l->resize(std::max(t.place.width(), l->sizeHint().width()), t.place.height());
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

Apropos1::Apropos1(QWidget* parent) : BoiteCentree(parent) {
  prepare(this, "Apropos1", QStringLiteral("  A propos.."), {292, 230}, {});
  setFont(police(Famille::System, 13));
  textes(fond(this, {11, 6, 270, 112}),
         {
             {"Commentaire3", {32, 4, 196, 26}, "Pilotage de l'écluse", 24, true},
             {"Commentaire4", {48, 31, 175, 24}, "Windows 3.1   V " NAVILO_VERSION, 21, true},
             {"Commentaire2", {24, 61, 86, 19}, "Conception...", 16, false},
             {"Commentaire1", {8, 80, 138, 19}, "...et programmation :", 16, false},
         });
}

Apropos2::Apropos2(QWidget* parent, navilo::Apropos2& coeur) : BoiteCentree(parent), coeur_(coeur) {
  prepare(this, "Apropos2", QString::fromStdString(coeur.fenetre.caption), {283, 230},
          Qt::MSWindowsFixedSizeDialogHint);
  setFont(police(Famille::MsSansSerif, 11, true));
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, kAqua);
  setPalette(pal);
  QFrame* panneau = fond(this, {11, 6, 262, 112});
  auto* image = new QLabel(panneau);
  image->setObjectName(QStringLiteral("ImageZorm"));
  image->setGeometry(8, 6, 70, 99);
  image->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  image->setPixmap(portrait());
  image->setAccessibleName(QStringLiteral("Portrait du programmeur"));
  textes(panneau,
         {
             {"Commentaire1", {96, 27, 152, 19}, "Programmeur fatigué...", 16, false},
             {"Commentaire2", {96, 45, 114, 19}, "   ... mais content.", 16, false},
             {"Commentaire3", {96, 68, 128, 19}, "Pilotage de l'écluse", 16, true},
             {"Commentaire4", {96, 87, 131, 19}, "Windows 3.1   V " NAVILO_VERSION, 16, true},
         });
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
  // However the box closes (its OK button, Escape), the scroll stops with it.
  coeur_.OKBtnClick();
  BoiteCentree::done(resultat);
}

}  // namespace navilo::qt
