// Start-up on the real widgets, offscreen: the main window's first frame comes
// before anything the pupil does not see yet is built, and each hidden window is
// made when it first appears.
#include <QPushButton>

#include "tests/view/aide_vue.h"

namespace navilo {
namespace {

// The windows that start hidden, by their names.
const char* const kCachees[] = {"Form_Prog", "Apropos1", "Apropos2", "DlgOutils", "FenetreGrafcet"};

bool existe(const char* nom) {
  for (QWidget* w : QApplication::allWidgets()) {
    if (w->objectName() == QLatin1String(nom)) return true;
  }
  return false;
}

QStringList existantes() {
  QStringList l;
  for (const char* nom : kCachees) {
    if (existe(nom)) l << QString::fromLatin1(nom);
  }
  return l;
}

// Counts the paint events a window receives itself.
class Peintures : public QObject {
 public:
  explicit Peintures(QWidget* w) { w->installEventFilter(this); }
  int n = 0;

 protected:
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint) ++n;
    return false;
  }
};

void cliqueDans(QWidget* fenetre, const char* nom) {
  auto* b = fenetre->findChild<QAbstractButton*>(QString::fromLatin1(nom));
  QVERIFY2(b, nom);
  b->click();
}

}  // namespace

class DemarrageViewTest : public QObject {
  Q_OBJECT

 private slots:
  void chaqueFenetreCacheeNaitASaPremiereApparition() {
    qt::installeApparence();
    auto n = std::make_unique<qt::NaviloQt>(QStringLiteral(NAVILO_SOURCE_DIR "/assets"));
    // The core of every window is there from start-up; no hidden widget is.
    QCOMPARE(n->coeur.form1.formProg.LbAction.items.empty(), false);
    QCOMPARE(existantes(), QStringList());

    // The start-up box opens over the main window already painted.
    Peintures peintures(&n->form1);
    QString boite;
    int peinturesAvantLaBoite = -1;
    QStringList nesAvantLaBoite;
    // An about box closes through its OK button only: Escape leaves it open.
    bool ouverteApresEchap = false;
    test::surProchaineModale([&](QWidget* m) {
      boite = m->objectName();
      peinturesAvantLaBoite = peintures.n;
      nesAvantLaBoite = existantes();
      QTest::keyClick(m, Qt::Key_Escape);
      ouverteApresEchap = m->isVisible();
      cliqueDans(m, "OKBtn");
    });
    n->form1.show();
    QTRY_VERIFY(!boite.isEmpty() && !QApplication::activeModalWidget());
    QCOMPARE(boite, QStringLiteral("Apropos1"));
    QVERIFY(ouverteApresEchap);
    QVERIFY(peinturesAvantLaBoite > 0);
    QCOMPARE(nesAvantLaBoite, QStringList{QStringLiteral("Apropos1")});
    QCOMPARE(existantes(), QStringList{QStringLiteral("Apropos1")});

    // Programming mode shows the editor window: it is made then, and only it.
    cliqueDans(&n->form1, "ISwOff");
    QCOMPARE(existantes(), (QStringList{QStringLiteral("Form_Prog"), QStringLiteral("Apropos1")}));
    QVERIFY(n->formProg->isVisible());

    // The tools dialog, then the about box it opens.
    QStringList nesDansLesOutils;
    QString apropos;
    ouverteApresEchap = false;
    test::surProchaineModale([&](QWidget* m) {
      nesDansLesOutils = existantes();
      test::surProchaineModale([&](QWidget* a) {
        apropos = a->objectName();
        QTest::keyClick(a, Qt::Key_Escape);
        ouverteApresEchap = a->isVisible();
        cliqueDans(a, "OKBtn");
      });
      cliqueDans(m, "BtnInfo");
      QTRY_VERIFY(!apropos.isEmpty());
      cliqueDans(m, "CancelBtn");
    });
    cliqueDans(&n->form1, "BtOutils");
    QTRY_VERIFY(!apropos.isEmpty() && !QApplication::activeModalWidget());
    QCOMPARE(nesDansLesOutils, (QStringList{QStringLiteral("Form_Prog"), QStringLiteral("Apropos1"),
                                            QStringLiteral("DlgOutils")}));
    QCOMPARE(apropos, QStringLiteral("Apropos2"));
    QVERIFY(ouverteApresEchap);
    QCOMPARE(existantes(), QStringList({"Form_Prog", "Apropos1", "Apropos2", "DlgOutils"}));

    // The chart's shortcuts are the main window's before the chart is made: a
    // speed is the core's, and Ctrl+G makes the window and shows it.
    n->form1.activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(&n->form1));
    QTest::keyClick(&n->form1, Qt::Key_4, Qt::ControlModifier);
    QCOMPARE(n->coeur.form1.cadence.vitesse(), VitessePilotage::X4);
    QVERIFY(!n->grafcet.existe());
    QVERIFY(!existe("FenetreGrafcet"));
    QTest::keyClick(&n->form1, Qt::Key_G, Qt::ControlModifier);
    QVERIFY(n->grafcet.existe());
    QVERIFY(QTest::qWaitForWindowExposed(n->grafcet));
    QVERIFY(n->grafcet->windowTitle().endsWith(QStringLiteral("×4")));
    QCOMPARE(existantes(),
             QStringList({"Form_Prog", "Apropos1", "Apropos2", "DlgOutils", "FenetreGrafcet"}));
  }
};

}  // namespace navilo

QTEST_MAIN(navilo::DemarrageViewTest)
#include "demarrage_view_test.moc"
