// The windows on a large desktop, offscreen: where the editor window opens, that
// it stays open on a close request, and what a screen reader reads through Qt's
// accessibility interfaces.
#include <QAccessible>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryFile>
#include <QWindow>

#include "tests/view/aide_vue.h"

namespace navilo {

class BureauViewTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<qt::NaviloQt> n;

  QWidget* controle(const char* nom) { return n->form1.findChild<QWidget*>(QLatin1String(nom)); }

  static QAccessibleInterface* accessible(QWidget* w) {
    QAccessibleInterface* i = QAccessible::queryAccessibleInterface(w);
    if (!i) qFatal("no accessible interface for %s", qPrintable(w->objectName()));
    return i;
  }
  static QString nom(QWidget* w) { return accessible(w)->text(QAccessible::Name); }
  QString description() { return accessible(n->form1.scene())->text(QAccessible::Description); }

  // Runs the motion under way to its end, tick by tick, then lets the windows
  // follow.
  void finDuMouvement() {
    Form1& f = n->coeur.form1;
    for (int i = 0; i < 1000 && f.etat.Mouvement != 0; ++i) f.ecluse.Timer1Timer();
    n->form1.suit();
  }

 private slots:
  void init() { n = test::demarre(); }
  void cleanup() { n.reset(); }

  void lEcranEstGrand() {
    // The desktop this test runs on, set in main() below.
    QCOMPARE(n->form1.screen()->geometry().size(), QSize(2560, 1600));
  }

  void lEditeurLaisseVoirLesCommandes_data() {
    QTest::addColumn<QPoint>("place");
    QTest::newRow("en haut à gauche") << QPoint(40, 30);
    QTest::newRow("en bas à droite") << QPoint(1800, 1050);
  }
  void lEditeurLaisseVoirLesCommandes() {
    QFETCH(QPoint, place);
    n->form1.move(place);
    QTRY_COMPARE(n->form1.pos(), place);
    QTest::mouseClick(controle("ISwOff"), Qt::LeftButton);
    QWidget* editeur = n->formProg;
    QVERIFY(editeur->isVisible());
    const QRect cadre = editeur->frameGeometry();
    auto surEcran = [this](const char* nom) {
      QWidget* w = controle(nom);
      return QRect(w->mapToGlobal(QPoint(0, 0)), w->size());
    };
    for (const char* nom : {"GbMenu", "GBMode", "ISwOn", "Panel4", "Label7", "ListeProg", "TabSet1",
                            "BtPilote", "BtStop", "PInfobasse"}) {
      QVERIFY2(!cadre.intersects(surEcran(nom)), nom);
    }
    // Over the scene, inside the screen's free area.
    QVERIFY(surEcran("Panel1").contains(cadre));
    QVERIFY(n->form1.screen()->availableGeometry().contains(cadre));
    QCOMPARE(editeur->pos(), n->form1.mapToGlobal(QPoint(30, 130)));
  }

  void lEditeurResteOuvertSurUneDemandeDeFermeture() {
    QTest::mouseClick(controle("ISwOff"), Qt::LeftButton);
    QWidget* editeur = n->formProg;
    QVERIFY(editeur->isVisible());
    QVERIFY(!editeur->close());
    // As the window manager asks it (Alt+F4).
    editeur->windowHandle()->close();
    QCoreApplication::processEvents();
    QVERIFY(editeur->isVisible());
    QVERIFY(n->coeur.form1.formProg.fenetre.visible);
    // Leaving programming mode still hides it, and entering shows it again.
    QTest::mouseClick(controle("ISwOn"), Qt::LeftButton);
    QVERIFY(!editeur->isVisible());
    QTest::mouseClick(controle("ISwOff"), Qt::LeftButton);
    QVERIFY(editeur->isVisible());
  }

  void lEditeurNEmpechePasDeQuitter() {
    // "Oui" to the close question in programming mode: the main window closes,
    // and the application's quit, which closes every window, must not meet a
    // refusal (the process would live on, the editor alone on the screen).
    QTest::mouseClick(controle("ISwOff"), Qt::LeftButton);
    test::surProchaineModale([](QWidget* m) {
      for (auto* b : m->findChildren<QAbstractButton*>()) {
        if (b->text() == QStringLiteral("&Oui")) b->click();
      }
    });
    QVERIFY(n->form1.close());
    QVERIFY(!n->form1.isVisible());
    QVERIFY(n->formProg->close());
  }

  void laLigneDEtatSeLitCommeUneBarreDEtat() {
    QWidget* ligne = controle("PInfobasse");
    QAccessibleInterface* i = accessible(ligne);
    QCOMPARE(i->role(), QAccessible::StatusBar);
    QCOMPARE(nom(ligne), QStringLiteral(" Mode Manuel - Attente de commande.."));
    QTest::mouseClick(controle("BtBateauG"), Qt::LeftButton);
    QCOMPARE(nom(ligne), QStringLiteral(" La péniche arrive"));
    QAccessibleTextInterface* texte = i->textInterface();
    QVERIFY(texte);
    QCOMPARE(texte->text(0, texte->characterCount()), QStringLiteral(" La péniche arrive"));
    // Both valves open: once the water is down, the loss of water is what the
    // reader says.
    finDuMouvement();
    QTest::mouseClick(controle("BtOuvreVanne1"), Qt::LeftButton);
    QCOMPARE(nom(ligne), QStringLiteral(" L'eau descend"));
    finDuMouvement();
    QCOMPARE(nom(ligne), QStringLiteral(" Attention : Grosse perte d'eau"));
  }

  // The screen reader meets each window as a window or a dialog named by its
  // caption, and the tools dialog's picture buttons by name and description.
  void lesFenetresSontDesFenetresNommees() {
    QTest::mouseClick(controle("ISwOff"), Qt::LeftButton);
    struct Fenetre {
      QWidget* w;
      QAccessible::Role role;
    };
    for (const Fenetre& f :
         {Fenetre{&n->form1, QAccessible::Window}, Fenetre{n->formProg, QAccessible::Window},
          Fenetre{n->dlgOutils, QAccessible::Dialog}, Fenetre{n->apropos2, QAccessible::Dialog}}) {
      QAccessibleInterface* i = accessible(f.w);
      QCOMPARE(i->role(), f.role);
      QVERIFY(!f.w->windowTitle().isEmpty());
      QCOMPARE(i->text(QAccessible::Name), f.w->windowTitle());
    }
    QCOMPARE(nom(&n->form1), QStringLiteral("Navilo V1.4 - Mode Programmation - "));
    QCOMPARE(nom(n->formProg), QStringLiteral("Construction du Programme"));
    const auto boutons = n->dlgOutils->findChildren<QPushButton*>();
    QCOMPARE(boutons.size(), 8);
    QStringList descriptions;
    for (QPushButton* b : boutons) {
      QAccessibleInterface* i = accessible(b);
      QCOMPARE(i->role(), QAccessible::Button);
      QCOMPARE(i->text(QAccessible::Name), b->text());
      const QString d = i->text(QAccessible::Description);
      QVERIFY2(!d.isEmpty(), qPrintable(b->objectName()));
      QVERIFY2(!descriptions.contains(d), qPrintable(d));
      descriptions << d;
    }
  }

  void laSceneSeDecritEnFrancais() {
    QCOMPARE(nom(n->form1.scene()), QStringLiteral("Écluse"));
    QCOMPARE(description(), QStringLiteral("Porte 1 (à gauche) : fermée. Vanne 1 : fermée. "
                                           "Porte 2 (à droite) : fermée. Vanne 2 : ouverte. "
                                           "Eau du sas : en haut. Pas de péniche."));
    // Gate 2 opens on high water.
    QTest::mouseClick(controle("BtOuvreP2"), Qt::LeftButton);
    QVERIFY(description().contains(QStringLiteral("Porte 2 (à droite) : en train de s'ouvrir.")));
    finDuMouvement();
    QVERIFY(description().contains(QStringLiteral("Porte 2 (à droite) : ouverte.")));
    // Closed again, then the water let down through valve 1.
    QTest::mouseClick(controle("BtFermeP2"), Qt::LeftButton);
    finDuMouvement();
    QTest::mouseClick(controle("BtOuvreVanne1"), Qt::LeftButton);
    QVERIFY(description().contains(QStringLiteral("Eau du sas : en train de descendre.")));
    finDuMouvement();
    QCOMPARE(description(), QStringLiteral("Porte 1 (à gauche) : fermée. Vanne 1 : ouverte. "
                                           "Porte 2 (à droite) : fermée. Vanne 2 : ouverte. "
                                           "Eau du sas : en bas. Pas de péniche."));
  }

  void linterrupteurSeLitCommeUneBascule() {
    QWidget* off = controle("ISwOff");
    QAccessibleInterface* i = accessible(off);
    QCOMPARE(nom(off), QStringLiteral("Mode automatique"));
    QVERIFY(i->state().focusable);
    QVERIFY(i->state().checkable);
    QVERIFY(!i->state().checked);
    QVERIFY(i->actionInterface());
    QVERIFY(
        i->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()) ||
        i->actionInterface()->actionNames().contains(QAccessibleActionInterface::toggleAction()));
    // Reached with Tab, it shows that it holds the focus. The picture without it
    // is taken with the focus elsewhere: the window's activation may have put it
    // on the switch, the first control of the Tab order. A late activation event
    // of the offscreen platform, seen under heavy load, can clear the window's
    // "focus moved by the keyboard" mark that the style draws the frame for;
    // the walk is then tried again.
    bool cadreVu = false;
    for (int essai = 0; essai < 5 && !cadreVu; ++essai) {
      n->form1.activateWindow();
      QVERIFY(QTest::qWaitForWindowActive(&n->form1));
      controle("BtBateauG")->setFocus();
      QTRY_VERIFY(!off->hasFocus());
      const QImage sansFocus = off->grab().toImage();
      for (int i = 0; i < 20 && n->form1.focusWidget() != off; ++i) {
        QTest::keyClick(n->form1.focusWidget(), Qt::Key_Tab);
      }
      QCOMPARE(n->form1.focusWidget(), off);
      QTRY_VERIFY(off->hasFocus());
      cadreVu = off->grab().toImage() != sansFocus;
    }
    QVERIFY(cadreVu);
    // Worked with Space from the keyboard, the switch stays under the focus.
    QTest::keyClick(off, Qt::Key_Space);
    QCOMPARE(n->coeur.form1.etat.Mode, kModeProgrammation);
    QWidget* on = controle("ISwOn");
    QVERIFY(on->isVisible());
    QCOMPARE(n->form1.focusWidget(), on);
    QVERIFY(accessible(on)->state().checked);
    QTest::keyClick(on, Qt::Key_Space);
    QCOMPARE(n->coeur.form1.etat.Mode, kModeManuel);
    QCOMPARE(n->form1.focusWidget(), off);
  }

  void lesListesPortentLeNomDeLeurEtiquette() {
    QTest::mouseClick(controle("ISwOff"), Qt::LeftButton);
    QCOMPARE(nom(n->formProg->findChild<QWidget*>(QStringLiteral("LbAction"))),
             QStringLiteral("Liste des Actions"));
    QCOMPARE(nom(n->formProg->findChild<QWidget*>(QStringLiteral("LbCond"))),
             QStringLiteral("Liste des Conditions"));
    QWidget* listing = controle("ListeProg");
    QCOMPARE(nom(listing), QStringLiteral("Programme pour une péniche qui arrive à gauche"));
    auto* onglets = static_cast<QTabBar*>(controle("TabSet1"));
    QTest::mouseClick(onglets, Qt::LeftButton, {}, onglets->tabRect(1).center());
    QCOMPARE(nom(listing), QStringLiteral("Programme pour une péniche qui arrive à droite"));
  }
};

}  // namespace navilo

// A large screen for the offscreen platform, with the window frames it draws.
int main(int argc, char** argv) {
  QTemporaryFile config;
  if (!config.open()) return 2;
  config.write(R"({"windowFrameMargins": true, "screens": [{"name": "Grand", "x": 0, "y": 0,
    "width": 2560, "height": 1600, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
  config.flush();
  qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + config.fileName().toLocal8Bit());
  QApplication app(argc, argv);
  navilo::BureauViewTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "bureau_view_test.moc"
