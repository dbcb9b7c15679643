// The mode switch and the editor window on the real widgets, offscreen.
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>

#include "tests/view/aide_vue.h"

namespace navilo {

// Clicks on the mode switch, the phrase lists and the tabs are followed from the widgets to the
// core and back to the listing. A fresh application is built for each test, which enters
// programming mode by clicking ISwOff before it uses the editor. No simulated clock is used, since
// each effect is checked right after its click.
class ModesViewTest : public QObject {
  Q_OBJECT

 private:
  // Owns the application under test; cleanup destroys it so that no window or program text reaches
  // the next test.
  std::unique_ptr<qt::NaviloQt> n;

  // Searches all descendants and gives null if the name or the type W does not match.
  template <typename W = QWidget>
  W* dans(QWidget* fenetre, const char* nom) {
    return fenetre->findChild<W*>(QString::fromLatin1(nom));
  }

  // The click goes to the viewport because visualItemRect is in its coordinates. The row must be
  // in view for its centre to be hit.
  void clicSurItem(QListWidget* liste, int ligne) {
    const QRect r = liste->visualItemRect(liste->item(ligne));
    QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, r.center());
  }

 private slots:
  void init() { n = test::demarre(); }
  void cleanup() { n.reset(); }

  void linterrupteurMontreLEditeurAuDessus() {
    QWidget* editeur = n->formProg;
    QVERIFY(!editeur->isVisible());
    auto couleur = [&](const char* nom) {
      return dans(&n->form1, nom)->palette().color(QPalette::WindowText);
    };
    const QColor rouge(0xFF, 0, 0), noir(Qt::black);
    QCOMPARE(couleur("LManuel"), rouge);
    QCOMPARE(couleur("LAutom"), noir);
    QTest::mouseClick(dans(&n->form1, "ISwOff"), Qt::LeftButton);
    QCOMPARE(couleur("LManuel"), noir);
    QCOMPARE(couleur("LAutom"), rouge);
    QVERIFY(editeur->isVisible());
    QCOMPARE(editeur->windowTitle(), QStringLiteral("Construction du Programme"));
    QCOMPARE(editeur->size(), QSize(343, 218));
    const Qt::WindowFlags drapeaux = editeur->windowFlags();
    // Above the main window as its tool window, not above every window: the
    // boxes opened in programming mode must come over it.
    QCOMPARE(drapeaux & Qt::WindowType_Mask, Qt::Tool);
    QVERIFY(!(drapeaux & Qt::WindowStaysOnTopHint));
    QCOMPARE(editeur->parentWidget(), &n->form1);
    QVERIFY(!(drapeaux & Qt::WindowCloseButtonHint));
    QVERIFY(!(drapeaux & Qt::WindowSystemMenuHint));
    QVERIFY(!(drapeaux & Qt::WindowMinimizeButtonHint));
    QCOMPARE(n->form1.windowTitle(), QStringLiteral("Navilo V1.4 - Mode Programmation - "));
    QVERIFY(dans(&n->form1, "ListeProg")->isVisible());
    QVERIFY(dans(&n->form1, "ISwOn")->isVisible());
    QVERIFY(!dans(&n->form1, "ISwOff")->isVisible());
    QVERIFY(!dans(&n->form1, "BtRaz")->isVisible());
    QVERIFY(dans(&n->form1, "BtOutils")->isEnabled());
    QCOMPARE(dans<QLabel>(&n->form1, "Label4")->text(), QStringLiteral("Mode Programmation"));
    QCOMPARE(dans(&n->form1, "Label4")->y(), 8);
    // The listing covers the gate and valve buttons.
    QWidget* liste = dans(&n->form1, "ListeProg");
    QWidget* bouton = dans(&n->form1, "BtOuvreVanne2");
    // childAt gives the topmost visible child at the button's centre, about (120, 300), inside the
    // listing's rectangle. That may be the list's own viewport, hence the isAncestorOf test.
    QWidget* dessus = liste->parentWidget()->childAt(bouton->geometry().center());
    QVERIFY(dessus == liste || liste->isAncestorOf(dessus));

    QTest::mouseClick(dans(&n->form1, "ISwOn"), Qt::LeftButton);
    QVERIFY(!editeur->isVisible());
    QCOMPARE(n->form1.windowTitle(), QStringLiteral("Navilo V1.4 - Mode Manuel"));
    QVERIFY(dans(&n->form1, "BtRaz")->isVisible());
  }

  void ajouteEcritLaPhraseDansLeListing() {
    QTest::mouseClick(dans(&n->form1, "ISwOff"), Qt::LeftButton);
    auto* actions = dans<QListWidget>(n->formProg, "LbAction");
    QCOMPARE(actions->count(), 10);
    // Nothing is selected until the pupil picks a phrase, nor shown as picked.
    QCOMPARE(n->coeur.form1.formProg.LbAction.itemIndex, -1);
    QVERIFY(actions->selectedItems().isEmpty());
    QCOMPARE(actions->currentRow(), -1);
    QCOMPARE(actions->item(5)->text(), QStringLiteral("Ouvre Vanne 1"));
    clicSurItem(actions, 5);
    QCOMPARE(n->coeur.form1.formProg.LbAction.itemIndex, 5);
    QTest::mouseClick(dans(n->formProg, "BtAjoute"), Qt::LeftButton);
    auto* listing = dans<QListWidget>(&n->form1, "ListeProg");
    // The picked "Ouvre Vanne 1" is written in the infinitive behind its line number, and the
    // current line moves on to 1, where the next phrase goes.
    QCOMPARE(listing->item(0)->text(), QStringLiteral("0 Ouvrir Vanne 1"));
    QCOMPARE(listing->currentRow(), 1);

    auto* conditions = dans<QListWidget>(n->formProg, "LbCond");
    QCOMPARE(conditions->item(3)->text(), QStringLiteral("Jusqu'à Eau en bas"));
    clicSurItem(conditions, 3);
    // One phrase selected in the whole window.
    QVERIFY(actions->selectedItems().isEmpty());
    QTest::mouseClick(dans(n->formProg, "BtAjoute"), Qt::LeftButton);
    // A condition is indented and takes no number, yet fills a line of its own, so the current
    // line becomes 2.
    QCOMPARE(listing->item(1)->text(), QStringLiteral("  jusqu'à Eau en Bas"));
    QCOMPARE(listing->currentRow(), 2);
  }

  void lesOngletsChangentDeProgramme() {
    QTest::mouseClick(dans(&n->form1, "ISwOff"), Qt::LeftButton);
    auto* onglets = dans<QTabBar>(&n->form1, "TabSet1");
    QTest::mouseClick(onglets, Qt::LeftButton, {}, onglets->tabRect(1).center());
    QCOMPARE(onglets->currentIndex(), 1);
    // The widget's tab and the core's index must agree.
    QCOMPARE(n->coeur.form1.programmes.TabSet1.tabIndex, 1);
    QCOMPARE(dans<QLabel>(&n->form1, "Label7")->text(), QStringLiteral("Péniche arrive à Droite"));
  }
};

}  // namespace navilo

// Supplies main and the QApplication the widgets need.
QTEST_MAIN(navilo::ModesViewTest)
#include "modes_view_test.moc"
