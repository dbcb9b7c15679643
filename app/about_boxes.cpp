#include "app/about_boxes.h"

#include <QPushButton>

#include "common/widgets_qt.h"

namespace navilo::qt {
namespace {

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

Apropos1::Apropos1(QWidget* parent) : QDialog(parent) {
  prepare(this, "Apropos1", QStringLiteral("  A propos.."), {292, 230});
  setFont(police(Famille::System, 13));
}

Apropos2::Apropos2(QWidget* parent) : QDialog(parent) {
  prepare(this, "Apropos2", QStringLiteral("A propos.."), {283, 230});
  setFont(police(Famille::MsSansSerif, 11, true));
}

}  // namespace navilo::qt
