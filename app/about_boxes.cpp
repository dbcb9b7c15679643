/*
 * Builds the two about boxes. Both constructors first call prepare, which gives the dialog its
 * name, title, fixed size and OK button, and then set the box's own font. Apropos1 goes on to add
 * a sunken aqua panel holding four labels.
 */
#include "app/about_boxes.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

#include "common/widgets_qt.h"

namespace navilo::qt {
namespace {

// Every widget created here gets d as parent, so Qt deletes it with the dialog. The button's place
// is fixed and must fit the size passed in: its lower edge is at 196 + 27 = 223, inside a height
// of 230.
void prepare(QDialog* d, const char* nom, const QString& titre, QSize taille) {
  d->setObjectName(QString::fromLatin1(nom));
  d->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  d->setWindowTitle(titre);
  d->setFixedSize(taille);
  d->setWindowIcon(iconeSvg(QStringLiteral(":/assets/feux.svg"), {32, 32}));
  d->setModal(true);
  auto* ok = new QPushButton(QStringLiteral("OK"), d);
  ok->setObjectName(QStringLiteral("OKBtn"));
  ok->setGeometry(104, 196, 77, 27);
  ok->setDefault(true);
  QObject::connect(ok, &QPushButton::clicked, d, &QDialog::accept);
}

}  // namespace

Apropos1::Apropos1(QWidget* parent) : BoiteCentree(parent) {
  prepare(this, "Apropos1", QStringLiteral("  A propos.."), {292, 230});
  setFont(police(Famille::System, 13));
  auto* fond = new QFrame(this);
  fond->setObjectName(QStringLiteral("BackGroundPanel"));
  fond->setGeometry(11, 6, 270, 112);
  fond->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  fond->setLineWidth(2);
  // Without this the frame would not paint its Window colour, and the aqua set below would not
  // show.
  fond->setAutoFillBackground(true);
  QPalette pal = fond->palette();
  pal.setColor(QPalette::Window, QColor(0x00, 0xFF, 0xFF));
  pal.setColor(QPalette::WindowText, Qt::black);
  fond->setPalette(pal);
  struct Texte {
    const char* nom;
    QRect place;
    const char* texte;
    int pixels;
    bool gras;
  };
  const Texte textes[] = {
      {"Commentaire3", {32, 4, 196, 26}, "Pilotage de l'écluse", 24, true},
      {"Commentaire4", {48, 31, 175, 24}, "Windows 3.1   V 1.4", 21, true},
      {"Commentaire2", {24, 61, 86, 19}, "Conception...", 16, false},
      {"Commentaire1", {8, 80, 138, 19}, "...et programmation :", 16, false},
  };
  for (const Texte& t : textes) {
    auto* l = new QLabel(QString::fromUtf8(t.texte), fond);
    l->setObjectName(QString::fromLatin1(t.nom));
    // The rectangles are relative to the panel, not to the dialog.
    l->setGeometry(t.place);
    l->setFont(police(Famille::TimesNewRoman, t.pixels, t.gras, !t.gras));
  }
}

Apropos2::Apropos2(QWidget* parent) : BoiteCentree(parent) {
  prepare(this, "Apropos2", QStringLiteral("A propos.."), {283, 230});
  setFont(police(Famille::MsSansSerif, 11, true));
}

}  // namespace navilo::qt
