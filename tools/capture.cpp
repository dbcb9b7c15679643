// Writes pictures of the real windows, rendered offscreen, for the README and for
// looking at the simulator as a pupil sees it.
//   navilo_capture FICHIER.png [manuel|peniche|programmation]
#include <QApplication>
#include <QDir>
#include <QPainter>
#include <QTimer>

#include "app/qt/navilo_qt.h"
#include "common/qt/widgets_qt.h"

namespace {

void attend(int ms) {
  QEventLoop boucle;
  QTimer::singleShot(ms, &boucle, &QEventLoop::quit);
  boucle.exec();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Navilo"));
  navilo::qt::installeApparence();
  const QString scene = argc > 2 ? QString::fromLatin1(argv[2]) : QStringLiteral("manuel");
  navilo::qt::NaviloQt n(QStringLiteral(NAVILO_SOURCE_DIR "/assets"));
  n.coeur.form1.PremiereActivation = 0;  // the start-up box is not part of the picture
  n.form1.show();
  attend(50);
  auto& f = n.coeur.form1;
  if (scene == QLatin1String("peniche")) {
    f.ecluse.BtBateauGClick();
    n.form1.suit();
    while (f.etat.Mouvement != 0) attend(20);
  } else if (scene == QLatin1String("programmation")) {
    f.ISwOffClick();
    n.form1.suit();
  }
  attend(50);
  QImage image = n.form1.grab().toImage();
  if (n.formProg->isVisible()) {
    // The editor window floats over the main window at its own place.
    const QPoint decalage = n.formProg->pos() - n.form1.pos();
    QImage tout(image.width(), std::max(image.height(), decalage.y() + n.formProg->height()),
                QImage::Format_RGB32);
    tout.fill(Qt::white);
    QPainter p(&tout);
    p.drawImage(0, 0, image);
    p.drawImage(decalage, n.formProg->grab().toImage());
    p.end();
    image = tout;
  }
  return image.save(QString::fromLocal8Bit(argv[1])) ? 0 : 1;
}
