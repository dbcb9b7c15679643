// The scene and the buttons' pictures on the real widgets, offscreen: a change
// of the scene repaints only where pictures were or now are, and the screen then
// shows exactly what a whole repaint shows; an icon is drawn at the pixel ratio
// it is shown at, its disabled look in greys only; and the whole simulator
// starts without loading the print system, which only printing needs.
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QPaintEvent>
#include <QScreen>
#include <QTest>

#include "common/qt/widgets_qt.h"
#include "lock/qt/scene_view.h"
#include "lock/scene.h"
#include "tests/view/aide_vue.h"

namespace navilo {

// Records the region of every paint event of the widget it watches.
class Peintures : public QObject {
 public:
  explicit Peintures(QWidget* w) { w->installEventFilter(this); }
  QRegion tout() const { return tout_; }
  int nombre = 0;
  void oublie() {
    tout_ = {};
    nombre = 0;
  }

 protected:
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint) {
      tout_ += static_cast<QPaintEvent*>(e)->region();
      ++nombre;
    }
    return false;
  }

 private:
  QRegion tout_;
};

class PeintureViewTest : public QObject {
  Q_OBJECT

 private:
  // What a fresh widget shows for the scene as it is, painted whole.
  static QImage peinteEntiere(const Scene& s) {
    qt::SceneView vue(nullptr, s);
    return vue.grab().toImage();
  }

  // What the window shows on the screen now, taken from the screen and not
  // repainted for the taking.
  static QImage aLEcran(qt::SceneView& vue) {
    return vue.screen()->grabWindow(vue.winId()).toImage().convertToFormat(QImage::Format_RGB32);
  }

  static QRect cadre(const Image& i) { return {i.left, i.top, i.width, i.height}; }

 private slots:
  void unPasDeLaPenicheNeRepeintQueSaPlace_data() {
    QTest::addColumn<int>("pas");
    QTest::newRow("vers la droite") << 2;
    QTest::newRow("vers la gauche") << -2;
    QTest::newRow("sortie du cadre") << 400;
  }
  void unPasDeLaPenicheNeRepeintQueSaPlace() {
    QFETCH(int, pas);
    Scene s;
    s.Ibateau1.visible = true;
    s.Ibateau1.place(20, 63);
    qt::SceneView vue(nullptr, s);
    vue.show();
    QVERIFY(QTest::qWaitForWindowExposed(&vue));
    Peintures peintures(&vue);
    QCoreApplication::processEvents();
    peintures.oublie();

    const QRect avant = cadre(s.Ibateau1);
    s.Ibateau1.place(s.Ibateau1.left + pas, s.Ibateau1.top);
    QVERIFY(vue.suit());
    QTRY_VERIFY(peintures.nombre > 0);
    const QRegion attendue = (QRegion(avant) + cadre(s.Ibateau1)) & vue.rect();
    QVERIFY2((peintures.tout() - attendue).isEmpty(), "repeint hors des places de la peniche");
    int aire = 0;
    for (const QRect& r : peintures.tout()) aire += r.width() * r.height();
    QVERIFY(aire < vue.width() * vue.height() / 4);
    // The screen now shows what a whole repaint draws.
    QCOMPARE(aLEcran(vue), peinteEntiere(s).convertToFormat(QImage::Format_RGB32));
  }

  void uneSceneInchangeeNeRepeintRien() {
    Scene s;
    qt::SceneView vue(nullptr, s);
    vue.show();
    QVERIFY(QTest::qWaitForWindowExposed(&vue));
    Peintures peintures(&vue);
    QCoreApplication::processEvents();
    peintures.oublie();
    s.IEau.hint = "autre aide";  // a hint alone shows nothing
    QVERIFY(!vue.suit());
    QCoreApplication::processEvents();
    QCOMPARE(peintures.nombre, 0);
    QCOMPARE(vue.hint(QPoint(s.IEau.left + 1, s.IEau.top + 1)), QStringLiteral("autre aide"));
  }

  void uneIconeEstDessineeAuRapportDemandeEtGriseeEnGris_data() {
    QTest::addColumn<qreal>("dpr");
    QTest::newRow("rapport 1") << 1.0;
    QTest::newRow("rapport 2") << 2.0;
  }
  void uneIconeEstDessineeAuRapportDemandeEtGriseeEnGris() {
    QFETCH(qreal, dpr);
    const QIcon icone = qt::iconeSvg(QStringLiteral(":/assets/feux.svg"));
    const QPixmap normale = icone.pixmap({16, 16}, dpr, QIcon::Normal);
    const QPixmap grisee = icone.pixmap({16, 16}, dpr, QIcon::Disabled);
    QCOMPARE(normale.size(), QSize(16, 16) * dpr);
    QCOMPARE(normale.devicePixelRatio(), dpr);
    QCOMPARE(grisee.size(), QSize(16, 16) * dpr);
    const QImage n = normale.toImage().convertToFormat(QImage::Format_ARGB32);
    const QImage g = grisee.toImage().convertToFormat(QImage::Format_ARGB32);
    bool couleur = false;
    int opaques = 0;
    for (int y = 0; y < g.height(); ++y) {
      for (int x = 0; x < g.width(); ++x) {
        const QRgb c = g.pixel(x, y);
        QCOMPARE(qAlpha(c), qAlpha(n.pixel(x, y)));  // the same shape
        if (qAlpha(c) == 0) continue;
        ++opaques;
        QVERIFY(qRed(c) == qGreen(c) && qGreen(c) == qBlue(c));
        const QRgb o = n.pixel(x, y);
        couleur = couleur || qRed(o) != qGreen(o) || qGreen(o) != qBlue(o);
      }
    }
    QVERIFY(opaques > 0);
    QVERIFY(couleur);  // the normal picture is in colour, so the greying did something
  }

  void leDemarrageNeChargePasLImpression() {
    auto n = test::demarre();
    QVERIFY(n->form1.isVisible());
    QFile carte(QStringLiteral("/proc/self/maps"));
    QVERIFY(carte.open(QIODevice::ReadOnly));
    const QByteArray chargees = carte.readAll();
    QVERIFY(chargees.contains("libQt6Widgets"));  // the map is readable and lists libraries
    QVERIFY2(!chargees.contains("printsupport/"), "un greffon d'impression est charge");
  }
};

}  // namespace navilo

QTEST_MAIN(navilo::PeintureViewTest)
#include "peinture_view_test.moc"
