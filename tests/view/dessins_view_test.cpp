// The pictures drawn when the simulator is built: each is, pixel for pixel,
// what the drawing module draws from its drawing at that size, and says rightly
// whether it is opaque; with every window shown on a screen of ratio 1, no
// picture is drawn at run time; and start-up loads neither module.
#include <QFile>
#include <QImage>
#include <QTest>

#include "common/qt/images_rendues.h"
#include "common/qt/modules_qt.h"
#include "common/qt/widgets_qt.h"
#include "tests/view/aide_vue.h"

namespace navilo {

class DessinsViewTest : public QObject {
  Q_OBJECT

 private:
  static QByteArray chargees() {
    QFile carte(QStringLiteral("/proc/self/maps"));
    return carte.open(QIODevice::ReadOnly) ? carte.readAll() : QByteArray();
  }

 private slots:
  // First, while this process has loaded nothing of the simulator yet.
  void leDemarrageNeChargeAucunModule() {
    auto n = test::demarre();
    QVERIFY(n->form1.isVisible());
    const QByteArray c = chargees();
    QVERIFY(c.contains("libQt6Widgets"));  // the map is readable and lists libraries
    for (const char* bibliotheque : {"libnavilo-dessin", "libnavilo-impression", "libQt6Svg"}) {
      QVERIFY2(!c.contains(bibliotheque), bibliotheque);
    }
  }

  void chaqueImageEstCelleDuModule_data() {
    QTest::addColumn<int>("rang");
    for (int i = 0; i < qt::kNombreImagesRendues; ++i) {
      const qt::ImageRendue& r = qt::kImagesRendues[i];
      const QByteArray nom = QByteArray(r.chemin) + ' ' + QByteArray::number(r.largeur) + 'x' +
                             QByteArray::number(r.hauteur);
      QTest::newRow(nom.constData()) << i;
    }
  }
  void chaqueImageEstCelleDuModule() {
    QFETCH(int, rang);
    const qt::ImageRendue& r = qt::kImagesRendues[rang];
    using Dessine = void (*)(const QString*, int, int, QImage*, bool*);
    const auto dessine =
        reinterpret_cast<Dessine>(qt::fonctionDuModule("dessin", "navilo_dessine_svg"));
    QVERIFY2(dessine, "le module de dessin");
    const QString chemin = QString::fromLatin1(r.chemin);
    QImage attendue;
    bool opaqueSelonLeModule = false;
    dessine(&chemin, r.largeur, r.hauteur, &attendue, &opaqueSelonLeModule);
    QCOMPARE(attendue.size(), QSize(r.largeur, r.hauteur));
    QCOMPARE(attendue.format(), QImage::Format_ARGB32_Premultiplied);
    bool opaque = true;
    for (int y = 0; y < r.hauteur; ++y) {
      const auto* ligne = reinterpret_cast<const QRgb*>(attendue.constScanLine(y));
      for (int x = 0; x < r.largeur; ++x) {
        if (ligne[x] != r.pixels[y * r.largeur + x]) {
          QFAIL(qPrintable(QStringLiteral("pixel %1,%2").arg(x).arg(y)));
        }
        opaque = opaque && qAlpha(ligne[x]) == 0xFF;
      }
    }
    QCOMPARE(r.opaque, opaque);
    QCOMPARE(opaqueSelonLeModule, opaque);
    // Drawn in the table, the picture the view asks for costs no drawing.
    const int avant = qt::dessinsDessinesAuVol();
    const QPixmap p = qt::pixmapSvg(chemin, {r.largeur, r.hauteur}, 1.0);
    QCOMPARE(qt::dessinsDessinesAuVol(), avant);
    QCOMPARE(p.hasAlpha(), !r.opaque);
    QCOMPARE(p.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied), attendue);
  }

  // Every window, shown and painted whole on a screen of ratio 1, finds its
  // pictures drawn already: a picture missing from assets/dessins_rendus.txt
  // would be drawn here by the module.
  void aucuneFenetreNeDessineAuVol() {
    auto n = test::demarre();
    QCOMPARE(n->form1.devicePixelRatioF(), 1.0);
    const int avant = qt::dessinsDessinesAuVol();
    auto& f = n->coeur.form1;
    n->form1.grab();
    f.ISwOffClick();  // programming mode: the editor window and the pilot's buttons
    n->form1.suit();
    n->form1.grab();
    n->formProg->grab();
    for (QWidget* w : std::initializer_list<QWidget*>{n->dlgOutils, n->apropos1, n->apropos2}) {
      w->show();
      w->grab();
      w->hide();
    }
    // The disabled looks are made from the same pictures.
    for (QPushButton* b : n->formProg->findChildren<QPushButton*>()) {
      b->setEnabled(false);
      b->grab();
    }
    QCOMPARE(qt::dessinsDessinesAuVol(), avant);
  }
};

}  // namespace navilo

QTEST_MAIN(navilo::DessinsViewTest)
#include "dessins_view_test.moc"
