// The main window from the keyboard, offscreen: in each mode, Tab and Shift+Tab
// meet only controls the pupil can see, and Space on each of them does what a
// click does, no more. The editor window keeps its own keyboard order.
#include <QAbstractButton>
#include <QListWidget>
#include <QMessageBox>
#include <QTabBar>

#include "common/cp1252.h"
#include "tests/support/exemple_pilotage.h"
#include "tests/view/aide_vue.h"

namespace navilo {

namespace {

enum class ModeTest { Manuel, Programmation, Pilotage };

const char* nomMode(ModeTest m) {
  switch (m) {
    case ModeTest::Manuel:
      return "manuel";
    case ModeTest::Programmation:
      return "programmation";
    case ModeTest::Pilotage:
      return "pilotage";
  }
  return "";
}

}  // namespace

class ClavierViewTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<qt::NaviloQt> n;
  QStringList modalesVues;

  QWidget* controle(const char* nom) { return n->form1.findChild<QWidget*>(QLatin1String(nom)); }

  // The simulator in the given mode, its main window active; pilot mode runs
  // the worked example's programs, which pass the check.
  void demarreEn(ModeTest mode) {
    n = test::demarre();
    Form1& f = n->coeur.form1;
    if (mode != ModeTest::Manuel) f.ISwOffClick();
    if (mode == ModeTest::Pilotage) {
      exemple::charge(f.programmes, exemple::kProgGauche, exemple::kProgDroite);
      f.BtPiloteClick();
      QCOMPARE(f.etat.Mode, kModePilotage);
    }
    n->form1.suit();
    n->form1.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&n->form1));
  }

  // The control that holds the focus, or the named ancestor of the widget that
  // does (a list's viewport belongs to its list).
  QWidget* focus() {
    QWidget* w = n->form1.focusWidget();
    while (w && w->objectName().isEmpty()) w = w->parentWidget();
    return w;
  }

  // Whether the pupil sees w: shown, and not lying under another control.
  bool visibleALEleve(QWidget* w) {
    if (!w->isVisible()) return false;
    const QPoint centre = n->form1.mapFromGlobal(w->mapToGlobal(w->rect().center()));
    QWidget* dessus = n->form1.childAt(centre);
    return dessus == w || w->isAncestorOf(dessus);
  }

  // Tab (or Shift+Tab) from control to control until the walk comes back to its
  // start; the controls met, in order.
  QStringList parcours(Qt::KeyboardModifiers touche) {
    QStringList vus;
    if (!n->form1.focusWidget()) QTest::keyClick(&n->form1, Qt::Key_Tab);
    for (int i = 0; i < 40; ++i) {
      QWidget* w = focus();
      if (!w) return {QStringLiteral("(aucun)")};
      if (!vus.isEmpty() && w->objectName() == vus.front()) return vus;
      vus << w->objectName();
      // Fails the test and goes on, so that the whole walk is named.
      [&] { QVERIFY2(visibleALEleve(w) && w->isEnabled(), qPrintable(w->objectName())); }();
      QTest::keyClick(n->form1.focusWidget(), Qt::Key_Tab, touche);
    }
    return vus << QStringLiteral("(pas de retour au début)");
  }

  // Everything a command can change that the pupil or a test can see.
  QString etat() {
    Form1& f = n->coeur.form1;
    const EtatEcluse& e = f.etat;
    QString s = QStringLiteral("%1|%2|M%3 E%4 P%5%6 V%7%8 B%9 S%10 mode%11|")
                    .arg(QString::fromStdString(f.fenetre.caption),
                         QString::fromStdString(f.PInfobasse.caption))
                    .arg(e.Mouvement)
                    .arg(e.EauHaute)
                    .arg(e.Porte1Fermee)
                    .arg(e.Porte2Fermee)
                    .arg(e.Vanne1Fermee)
                    .arg(e.Vanne2Fermee)
                    .arg(e.PositionPeniche)
                    .arg(e.SensPeniche)
                    .arg(e.Mode);
    s += QStringLiteral("ligne%1 choix%2 onglet%3 editeur%4 timer1:%5|")
             .arg(f.programmes.LigneCourante)
             .arg(f.programmes.ListeProg.itemIndex)
             .arg(f.programmes.TabSet1.tabIndex)
             .arg(f.formProg.fenetre.visible)
             .arg(n->timer1.enabled());
    return s + modalesVues.join(QLatin1Char(';'));
  }

  // Runs action; every modal window it opens is noted and closed (Escape's
  // answer), so that a click and a key meet the same boxes.
  void avecModales(const std::function<void()>& action) {
    test::SurChaqueModale sonde([this](QWidget* m) {
      auto* boite = qobject_cast<QMessageBox*>(m);
      modalesVues << m->objectName() + QLatin1Char(':') + m->windowTitle() + QLatin1Char(':') +
                         (boite ? boite->text() : QString());
      if (auto* d = qobject_cast<QDialog*>(m)) d->reject();
    });
    action();
    // What the action queued (a box opened on the next turn) runs now.
    QCoreApplication::processEvents();
  }

  // A click where Space acts: a list's current item (its first when it has
  // none), a tab set's current tab.
  void clic(QWidget* w) {
    if (auto* liste = qobject_cast<QListWidget*>(w)) {
      QListWidgetItem* item = liste->currentItem() ? liste->currentItem() : liste->item(0);
      QTest::mouseClick(liste->viewport(), Qt::LeftButton, {},
                        liste->visualItemRect(item).center());
    } else if (auto* onglets = qobject_cast<QTabBar*>(w)) {
      QTest::mouseClick(onglets, Qt::LeftButton, {},
                        onglets->tabRect(onglets->currentIndex()).center());
    } else {
      QTest::mouseClick(w, Qt::LeftButton);
    }
  }

 private slots:
  void cleanup() { n.reset(); }

  void tabNeRencontreQueCeQueLEleveVoit_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<QStringList>("attendus");
    QTest::newRow("manuel") << int(ModeTest::Manuel)
                            << QStringList{"ISwOff",        "BtBateauG",     "BtBateauD",
                                           "BtFermeP1",     "BtFermeP2",     "BtOuvreP1",
                                           "BtOuvreP2",     "BtFermeVanne1", "BtFermeVanne2",
                                           "BtOuvreVanne1", "BtOuvreVanne2"};
    QTest::newRow("programmation")
        << int(ModeTest::Programmation)
        << QStringList{"BtOutils", "ISwOn", "ListeProg", "TabSet1", "BtPilote"};
    QTest::newRow("pilotage") << int(ModeTest::Pilotage)
                              << QStringList{"ISwOn", "BtBateauG", "BtBateauD", "ListeProg",
                                             "BtStop"};
  }
  void tabNeRencontreQueCeQueLEleveVoit() {
    QFETCH(int, mode);
    QFETCH(QStringList, attendus);
    demarreEn(static_cast<ModeTest>(mode));
    const QStringList avant = parcours(Qt::NoModifier);
    QStringList trie = avant;
    trie.sort();
    attendus.sort();
    QCOMPARE(trie, attendus);
    // Backwards, the same controls in the reverse order.
    QStringList arriere = parcours(Qt::ShiftModifier);
    QCOMPARE(arriere.size(), avant.size());
    std::reverse(arriere.begin() + 1, arriere.end());
    QCOMPARE(arriere, avant);
  }

  void laFocaleQuitteCeQueLeListingCouvre() {
    // The focus on a gate button when programming mode starts: it moves to a
    // control the pupil sees, and Space there opens no gate behind the listing.
    demarreEn(ModeTest::Manuel);
    controle("BtOuvreP2")->setFocus();
    n->coeur.form1.ISwOffClick();
    n->form1.suit();
    QWidget* w = focus();
    QVERIFY(w);
    QVERIFY2(visibleALEleve(w), qPrintable(w->objectName()));
    QVERIFY(w->objectName() != QLatin1String("BtOuvreP2"));
    for (const char* nom : {"BtFermeP1", "BtOuvreP1", "BtOuvreP2", "BtOuvreVanne2", "Bevel1"}) {
      QVERIFY2(!controle(nom)->isVisible(), nom);
    }
    // Space on whatever holds the focus now opens no gate.
    QTest::keyClick(n->form1.focusWidget(), Qt::Key_Space);
    QCOMPARE(n->coeur.form1.etat.Mouvement, 0);
    n->coeur.form1.ISwOnClick();
    n->form1.suit();
    QVERIFY(controle("BtOuvreP2")->isVisible());
  }

  void laFocaleQuitteCeQueLeListingCouvreFenetreInactive() {
    // The same while another window is active: Qt then leaves the window's focus
    // on the control it hides, and the pupil would come back to a hidden button.
    demarreEn(ModeTest::Manuel);
    controle("BtOuvreP2")->setFocus();
    QWidget autre;
    autre.show();
    autre.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&autre));
    n->coeur.form1.ISwOffClick();
    n->form1.suit();
    QWidget* w = focus();
    QVERIFY(w);
    QVERIFY2(visibleALEleve(w), qPrintable(w->objectName()));
    autre.close();
    n->form1.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&n->form1));
    QTest::keyClick(n->form1.focusWidget(), Qt::Key_Space);
    QCOMPARE(n->coeur.form1.etat.Mouvement, 0);
  }

  void espaceFaitCeQueFaitUnClic_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("nom");
    const struct {
      ModeTest mode;
      QStringList noms;
    } lignes[] = {
        {ModeTest::Manuel,
         {"ISwOff", "BtBateauG", "BtBateauD", "BtFermeP1", "BtFermeP2", "BtOuvreP1", "BtOuvreP2",
          "BtFermeVanne1", "BtFermeVanne2", "BtOuvreVanne1", "BtOuvreVanne2"}},
        {ModeTest::Programmation, {"BtOutils", "ISwOn", "ListeProg", "TabSet1", "BtPilote"}},
        {ModeTest::Pilotage, {"ISwOn", "BtBateauG", "BtBateauD", "ListeProg", "BtStop"}},
    };
    for (const auto& l : lignes) {
      for (const QString& nom : l.noms) {
        QTest::addRow("%s %s", nomMode(l.mode), qPrintable(nom)) << int(l.mode) << nom;
      }
    }
  }
  void espaceFaitCeQueFaitUnClic() {
    QFETCH(int, mode);
    QFETCH(QString, nom);
    const auto m = static_cast<ModeTest>(mode);

    demarreEn(m);
    modalesVues.clear();
    QWidget* w = controle(qPrintable(nom));
    w->setFocus(Qt::TabFocusReason);
    QCOMPARE(focus(), w);
    avecModales([&] { QTest::keyClick(n->form1.focusWidget(), Qt::Key_Space); });
    const QString parEspace = etat();

    demarreEn(m);
    modalesVues.clear();
    avecModales([&] { clic(controle(qPrintable(nom))); });
    QCOMPARE(parEspace, etat());
  }

  void lEditeurGardeSonOrdreEtCommenceParInsere() {
    demarreEn(ModeTest::Programmation);
    QWidget* editeur = n->formProg;
    QVERIFY(editeur->isVisible());
    QCOMPARE(editeur->focusWidget()->objectName(), QStringLiteral("BtInsere"));
    editeur->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(editeur));
    QStringList ordre;
    for (int i = 0; i < 7; ++i) {
      ordre << editeur->focusWidget()->objectName();
      QTest::keyClick(editeur->focusWidget(), Qt::Key_Tab);
    }
    QCOMPARE(ordre, (QStringList{"BtInsere", "BtRetire", "BtEfface", "LbAction", "LbCond",
                                 "BtAjoute", "BtInsere"}));
    // Shown again after manual mode, it starts on "Insère" again.
    QTest::keyClick(editeur->focusWidget(), Qt::Key_Tab);
    n->coeur.form1.ISwOnClick();
    n->form1.suit();
    n->coeur.form1.ISwOffClick();
    n->form1.suit();
    QCOMPARE(editeur->focusWidget()->objectName(), QStringLiteral("BtInsere"));
  }

  void lesBoutonsDuBasEtLesOnglets() {
    demarreEn(ModeTest::Programmation);
    // BtRaz, BtPilote and BtStop keep the window's font, the system font.
    for (const char* nom : {"BtRaz", "BtPilote", "BtStop", "BtOutils"}) {
      QCOMPARE(controle(nom)->font(), n->form1.font());
    }
    auto* onglets = static_cast<QTabBar*>(controle("TabSet1"));
    QCOMPARE(onglets->tabRect(0).height(), 15);
    QCOMPARE(onglets->tabRect(1).height(), 15);
  }
};

}  // namespace navilo

QTEST_MAIN(navilo::ClavierViewTest)
#include "clavier_view_test.moc"
