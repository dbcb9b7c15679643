// The GRAFCET window on a 1280 x 1024 screen, offscreen with window frames:
// opened by its shortcut beside the main window, covering neither the listing
// nor the pilot buttons; the chart redrawn after an editor operation; the step
// marked after each step of the worked passage, with the receptivity waited on;
// where a stopped run stood. The timers tick on the simulated clock.
#include <QAccessible>
#include <QContextMenuEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QTemporaryFile>
#include <string>
#include <vector>

#include "tests/support/exemple_pilotage.h"
#include "tests/view/aide_vue.h"

namespace navilo {

using test::dans;
namespace {

// Runs action on the next popup menu that opens, inside its own event loop.
void surProchainMenu(std::function<void(QMenu*)> action) {
  auto* sonde = new QTimer;
  sonde->setInterval(5);
  QObject::connect(sonde, &QTimer::timeout, [sonde, action] {
    if (auto* m = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
      sonde->stop();
      sonde->deleteLater();
      action(m);
    }
  });
  sonde->start();
}

}  // namespace

class GrafcetViewTest : public QObject, test::SimulateurSurHorloge {
  Q_OBJECT

 private:
  Form1& coeur() { return n->coeur.form1; }
  QListWidget* chart() { return dans<QListWidget>(n->grafcet, "ChartGrafcet"); }
  QString ligneEtat() { return dans<QLabel>(n->grafcet, "LigneEtatGrafcet")->text(); }
  QRect global(QWidget* w) { return QRect(w->mapToGlobal(QPoint(0, 0)), w->size()); }
  // Ctrl+touche as the pupil presses it: in the main window once it holds the
  // keyboard (entering a mode shows the editor, whose activation comes later).
  bool raccourci(Qt::Key touche) {
    QCoreApplication::processEvents();
    n->form1.activateWindow();
    if (!QTest::qWaitForWindowActive(&n->form1)) return false;
    QTest::keyClick(&n->form1, touche, Qt::ControlModifier);
    return true;
  }
  // Starts the worked example's run, the barge sent in from the left.
  void lancePassage() {
    QTest::mouseClick(dans(&n->form1, "ISwOff"), Qt::LeftButton);
    exemple::charge(coeur().programmes, exemple::kProgGauche, exemple::kProgDroite);
    n->form1.suit();
    QTest::mouseClick(dans(&n->form1, "BtPilote"), Qt::LeftButton);
    QTest::mouseClick(dans(&n->form1, "BtBateauG"), Qt::LeftButton);
  }
  // Ctrl+Shift+E, the step mode, pressed in the main window.
  bool pasAPas() {
    QCoreApplication::processEvents();
    n->form1.activateWindow();
    if (!QTest::qWaitForWindowActive(&n->form1)) return false;
    QTest::keyClick(&n->form1, Qt::Key_E, Qt::ControlModifier | Qt::ShiftModifier);
    return true;
  }
  // What a screen reader reads in the main window: the name of every object
  // shown, with its role.
  static void lit(QAccessibleInterface* a, QStringList& lus) {
    if (!a || a->state().invisible) return;
    lus << QString::number(a->role()) + QStringLiteral(" ") + a->text(QAccessible::Name);
    for (int i = 0; i < a->childCount(); ++i) lit(a->child(i), lus);
  }
  QStringList luSurLaFenetre() {
    QStringList lus;
    lit(QAccessible::queryAccessibleInterface(&n->form1), lus);
    return lus;
  }
  // Pixels of row k of the chart below its step's square (the transition, its
  // bar and its text), in the window's picture, that pass the test.
  int pixelsDeLaTransition(const QImage& image, int k, const std::function<bool(QColor)>& test) {
    const QRect r = chart()
                        ->visualItemRect(chart()->item(k))
                        .translated(chart()->viewport()->mapTo(n->grafcet, QPoint(0, 0)));
    int compte = 0;
    const QWidget* w = n->grafcet;
    // Below the square of 32 pixels drawn 10 pixels down the row.
    for (int y = r.top() + 45; y <= r.bottom(); ++y) {
      for (int x = r.left(); x <= r.right(); ++x) {
        if (test(
                image.pixelColor(x * image.width() / w->width(), y * image.height() / w->height())))
          ++compte;
      }
    }
    return compte;
  }
  static bool rouge(QColor c) { return c.red() > 150 && c.green() < 80 && c.blue() < 80; }
  static bool vert(QColor c) { return c.green() > 100 && c.red() < 60 && c.blue() < 60; }

  // Runs the simulated clock until pred holds.
  void attends(const std::function<bool()>& pred, const char* quoi) {
    horloge->jusqua(pred);
    if (!pred()) QFAIL(quoi);
  }

 private slots:
  void init() { demarreSurHorloge(); }
  void cleanup() { arreteSurHorloge(); }

  void ouverteParLeRaccourciACoteDeLaFenetrePrincipale() {
    QTest::mouseClick(dans(&n->form1, "ISwOff"), Qt::LeftButton);
    const QRect avant = n->form1.frameGeometry();
    QVERIFY(!n->grafcet->isVisible());
    QVERIFY(raccourci(Qt::Key_G));
    QVERIFY(QTest::qWaitForWindowExposed(n->grafcet));
    QCOMPARE(n->form1.frameGeometry(), avant);
    const QRect cadre = n->grafcet->frameGeometry();
    QVERIFY(n->form1.screen()->availableGeometry().contains(cadre));
    for (const char* nom : {"ListeProg", "BtPilote", "BtStop", "BtOutils", "ISwOn", "TabSet1",
                            "BtBateauG", "BtBateauD", "BtBateauAv"}) {
      QVERIFY2(!cadre.intersects(global(dans(&n->form1, nom))), nom);
    }
    // At 1280 x 1024 it stands beside the main window, covering none of it.
    QVERIFY(!cadre.intersects(avant));
    // A tool window of the main window, never above every other window.
    QVERIFY(n->grafcet->windowFlags().testFlag(Qt::Tool));
    QVERIFY(!n->grafcet->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QCOMPARE(n->grafcet->parentWidget(), &n->form1);
    QVERIFY(chart()->toolTip().contains(QStringLiteral("Ctrl+G")));
    // The pupil may move it.
    n->grafcet->move(cadre.topLeft() + QPoint(-20, 15));
    QTRY_COMPARE(n->grafcet->frameGeometry().topLeft(), cadre.topLeft() + QPoint(-20, 15));
  }

  void leChartSuitLEditeur() {
    QTest::mouseClick(dans(&n->form1, "ISwOff"), Qt::LeftButton);
    n->grafcet->actionOuvrir()->trigger();
    QVERIFY(QTest::qWaitForWindowExposed(n->grafcet));
    QCOMPARE(chart()->count(), 1);
    QCOMPARE(ligneEtat(), QStringLiteral("Ligne 0 : Le programme doit commencer par une action"));
    // "Ajoute" in the editor with the first action: one step more, drawn at once.
    auto* actions = dans<QListWidget>(n->formProg, "LbAction");
    QTest::mouseClick(actions->viewport(), Qt::LeftButton, {},
                      actions->visualItemRect(actions->item(6)).center());
    QTest::mouseClick(dans(n->formProg, "BtAjoute"), Qt::LeftButton);
    auto* conditions = dans<QListWidget>(n->formProg, "LbCond");
    QTest::mouseClick(conditions->viewport(), Qt::LeftButton, {},
                      conditions->visualItemRect(conditions->item(9)).center());
    QTest::mouseClick(dans(n->formProg, "BtAjoute"), Qt::LeftButton);
    QCOMPARE(chart()->count(), 2);
    QVERIFY2(chart()->item(1)->text().startsWith(QStringLiteral("Étape 1, ligne 0 : ")),
             qPrintable(chart()->item(1)->text()));
    QCOMPARE(ligneEtat(),
             QStringLiteral("Ligne 2 : Le programme doit se terminer par un Retour Début"));
  }

  void lEtapeMarqueeApresChaqueEtapeDuCasTraite() {
    QTest::mouseClick(dans(&n->form1, "ISwOff"), Qt::LeftButton);
    exemple::charge(coeur().programmes, exemple::kProgGauche, exemple::kProgDroite);
    n->form1.suit();
    QVERIFY(raccourci(Qt::Key_G));
    QVERIFY(QTest::qWaitForWindowExposed(n->grafcet));
    QVERIFY(raccourci(Qt::Key_4));
    QVERIFY(n->grafcet->windowTitle().endsWith(QStringLiteral("×4")));

    // The marked step and the waited receptivity as the window shows them after
    // every tick of the run, each change once.
    std::vector<QString> vus;
    const auto suivi = n->timer2.apresTop;
    n->timer2.apresTop = [&, suivi] {
      suivi();
      const int k = chart()->currentRow();
      const QString vu = QString::number(k) + QStringLiteral(" ") + ligneEtat();
      if (vus.empty() || vus.back() != vu) vus.push_back(vu);
    };
    QTest::mouseClick(dans(&n->form1, "BtPilote"), Qt::LeftButton);
    QTest::mouseClick(dans(&n->form1, "BtBateauG"), Qt::LeftButton);
    attends([&] { return exemple::attendLaPeniche(coeur()); }, "the wait for the chamber");
    QCOMPARE(chart()->currentRow(), 4);
    QVERIFY(chart()->item(4)->text().endsWith(QStringLiteral(", active")));
    QCOMPARE(ligneEtat(), QStringLiteral("Étape active : étape 4 (ligne 6), attend « Péniche "
                                         "Centre » : fausse"));
    QTest::mouseClick(dans(&n->form1, "BtBateauAv"), Qt::LeftButton);
    attends([&] { return exemple::attendLaPeniche(coeur()); }, "the wait for the right");
    QCOMPARE(chart()->currentRow(), 9);
    QTest::mouseClick(dans(&n->form1, "BtBateauAv"), Qt::LeftButton);
    attends([&] { return exemple::attendLaSuivante(coeur()); }, "the return line");
    n->timer2.apresTop = suivi;

    // Each step of the passage marked in turn, its receptivity first false then
    // true where it waits, and back to step 0.
    std::vector<int> etapes;
    for (const QString& v : vus) {
      const int k = v.section(' ', 0, 0).toInt();
      if (etapes.empty() || etapes.back() != k) etapes.push_back(k);
    }
    QCOMPARE(etapes, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 0}));
    QVERIFY(std::find(vus.begin(), vus.end(),
                      QStringLiteral("2 Étape active : étape 2 (ligne 2), attend « Eau en Bas » : "
                                     "fausse")) != vus.end());
    QVERIFY(std::find(vus.begin(), vus.end(),
                      QStringLiteral("2 Étape active : étape 2 (ligne 2), attend « Eau en Bas » : "
                                     "vraie")) != vus.end());

    // Stop: the window shows where the run stood.
    QTest::mouseClick(dans(&n->form1, "BtStop"), Qt::LeftButton);
    QCOMPARE(ligneEtat(), QStringLiteral("Pilotage arrêté à l'étape 0"));
    QCOMPARE(chart()->currentRow(), 0);
  }

  void leMenuDuListingEtLePasAPas() {
    QTest::mouseClick(dans(&n->form1, "ISwOff"), Qt::LeftButton);
    exemple::charge(coeur().programmes, exemple::kProgGauche, exemple::kProgDroite);
    n->form1.suit();
    // The listing's context menu offers the window and the speeds.
    auto* listing = dans<QListWidget>(&n->form1, "ListeProg");
    QStringList vus;
    surProchainMenu([&vus](QMenu* m) {
      for (QAction* a : m->actions()) {
        if (!a->isSeparator()) vus << a->text() + QStringLiteral(" ") + a->shortcut().toString();
      }
      m->close();
    });
    QMetaObject::invokeMethod(
        listing, [listing] { emit listing->customContextMenuRequested(QPoint(20, 20)); },
        Qt::QueuedConnection);
    QTRY_VERIFY(!vus.isEmpty());
    QCOMPARE(vus, (QStringList{"GRAFCET Ctrl+G", "Pilotage à vitesse ×1 Ctrl+1",
                               "Pilotage à vitesse ×2 Ctrl+2", "Pilotage à vitesse ×4 Ctrl+4",
                               "Pilotage pas à pas Ctrl+Shift+E"}));

    // The shortcuts work from the editor window too.
    n->formProg->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(n->formProg));
    QTest::keyClick(n->formProg, Qt::Key_E, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(coeur().cadence.vitesse(), VitessePilotage::PasAPas);
    QTest::keyClick(n->formProg, Qt::Key_G, Qt::ControlModifier);
    QVERIFY(QTest::qWaitForWindowExposed(n->grafcet));
    QVERIFY(n->grafcet->windowTitle().endsWith(QStringLiteral("pas à pas")));
    auto* bouton = dans<QPushButton>(n->grafcet, "BtEtapeSuivante");
    QVERIFY(bouton->isVisible());

    // What a screen reader reads of the chart as the active step changes (the
    // window also sends it the change; the offscreen platform has no bridge to
    // receive it).
    QStringList annonces;
    QAccessibleInterface* chartLu = QAccessible::queryAccessibleInterface(chart());
    const auto suivi = n->timer2.apresTop;
    n->timer2.apresTop = [&, suivi] {
      suivi();
      const QString d = chartLu->text(QAccessible::Description);
      if (!d.isEmpty() && (annonces.isEmpty() || annonces.back() != d)) annonces << d;
    };
    QTest::mouseClick(dans(&n->form1, "BtPilote"), Qt::LeftButton);
    QTest::mouseClick(dans(&n->form1, "BtBateauG"), Qt::LeftButton);
    attends([&] { return coeur().pilote.attendUnPas(); }, "the run before its first step");
    QTRY_VERIFY(bouton->isEnabled());
    QTest::mouseClick(bouton, Qt::LeftButton);
    attends([&] { return chart()->currentRow() == 1 && coeur().pilote.attendUnPas(); },
            "step 1, then the run before step 2");
    n->grafcet->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(n->grafcet));
    QTest::keyClick(n->grafcet, Qt::Key_N, Qt::ControlModifier);
    attends([&] { return chart()->currentRow() == 2; }, "step 2");
    n->timer2.apresTop = suivi;
    QCOMPARE(annonces, (QStringList{
                           "Étape 0, initiale, jusqu'à Péniche présente, active",
                           "Étape 1, ligne 0 : Fermer Vanne 2, jusqu'à 1, active",
                           "Étape 2, ligne 2 : Ouvrir Vanne 1, jusqu'à Eau en Bas, active",
                       }));
    QCOMPARE(chartLu->text(QAccessible::Name), QStringLiteral("Étapes du GRAFCET"));
    QCOMPARE(chartLu->childCount(), 11);
  }

  // Ctrl+P prints everywhere else: during a run it leaves the speed and the run
  // as they are. Step mode has its own shortcut, which shows the chart and its
  // button when no chart was shown.
  void ctrlPLaisseLePilotageEtLePasAPasMontreLeChart() {
    lancePassage();
    attends([&] { return coeur().programmes.LigneCourante == 2; }, "the first step");
    QVERIFY(raccourci(Qt::Key_P));
    QCOMPARE(coeur().cadence.vitesse(), VitessePilotage::X1);
    QVERIFY(!n->grafcet.existe());
    attends([&] { return coeur().etat.Mouvement == kDescenteEau; }, "step 2, with no press");
    QVERIFY(!coeur().pilote.attendUnPas());

    QVERIFY(pasAPas());
    QCOMPARE(coeur().cadence.vitesse(), VitessePilotage::PasAPas);
    QVERIFY(QTest::qWaitForWindowExposed(n->grafcet));
    QVERIFY(n->grafcet->windowTitle().endsWith(QStringLiteral("pas à pas")));
    auto* bouton = dans<QPushButton>(n->grafcet, "BtEtapeSuivante");
    QVERIFY(bouton->isVisible());
    attends([&] { return coeur().pilote.attendUnPas(); }, "the run before step 3");
    QVERIFY(bouton->isEnabled());
    // Pressed again, the shortcut leaves the chart where it stands.
    const QPoint place = n->grafcet->pos();
    QVERIFY(pasAPas());
    QCOMPARE(n->grafcet->pos(), place);
  }

  void laVitesseSeLitSurLaFenetrePrincipale_data() {
    QTest::addColumn<int>("touche");
    QTest::addColumn<QString>("lu");
    QTest::newRow("×2") << int(Qt::Key_2) << QStringLiteral("Pilotage à vitesse ×2");
    QTest::newRow("×4") << int(Qt::Key_4) << QStringLiteral("Pilotage à vitesse ×4");
    QTest::newRow("pas à pas") << int(Qt::Key_E)
                               << QStringLiteral("Pilotage pas à pas - étape suivante : Ctrl+N");
  }

  // At ×1 the window reads as it always did; at any other speed the screen
  // reader also meets the speed, over the sky of the scene, in the pupil's view.
  void laVitesseSeLitSurLaFenetrePrincipale() {
    QFETCH(int, touche);
    QFETCH(QString, lu);
    lancePassage();
    const QStringList auDepart = luSurLaFenetre();
    QVERIFY(!auDepart.join(QStringLiteral("|")).contains(QStringLiteral("vitesse")));
    const QString titre = n->form1.windowTitle();
    if (touche == Qt::Key_E) {
      QVERIFY(pasAPas());
    } else {
      QVERIFY(raccourci(static_cast<Qt::Key>(touche)));
    }
    QStringList apres = luSurLaFenetre();
    QCOMPARE(apres.size(), auDepart.size() + 1);
    const QStringList nouveaux = [&] {
      QStringList v;
      for (const QString& l : apres) {
        if (!auDepart.contains(l)) v << l;
      }
      return v;
    }();
    QCOMPARE(nouveaux, QStringList{QString::number(QAccessible::StaticText) + " " + lu});
    QCOMPARE(n->form1.windowTitle(), titre);
    auto* etiquette = dans<QLabel>(&n->form1, "LVitesse");
    QVERIFY(etiquette->isVisible());
    const QRect place(etiquette->mapTo(&n->form1, QPoint(0, 0)), etiquette->size());
    QWidget* scene = dans(&n->form1, "Scene");
    QVERIFY(QRect(scene->mapTo(&n->form1, QPoint(0, 0)), scene->size()).contains(place));
    // Back to ×1: the window reads exactly as before.
    QVERIFY(raccourci(Qt::Key_1));
    QCOMPARE(luSurLaFenetre(), auDepart);
    QVERIFY(!etiquette->isVisible());
  }

  // The right button opens the listing's menu and leaves the line chosen.
  void unClicDroitLaisseLaLigneCourante() {
    QTest::mouseClick(dans(&n->form1, "ISwOff"), Qt::LeftButton);
    exemple::charge(coeur().programmes, exemple::kProgGauche, exemple::kProgDroite);
    n->form1.suit();
    auto* listing = dans<QListWidget>(&n->form1, "ListeProg");
    const auto centre = [listing](int ligne) {
      return listing->visualItemRect(listing->item(ligne)).center();
    };
    QTest::mouseClick(listing->viewport(), Qt::LeftButton, {}, centre(1));
    QCOMPARE(coeur().programmes.LigneCourante, 1);
    bool menuVu = false;
    surProchainMenu([&menuVu](QMenu* m) {
      menuVu = true;
      m->close();
    });
    // The button, then the menu's request as the window system sends it with
    // the press (the menu's own loop runs until it closes).
    QTest::mousePress(listing->viewport(), Qt::RightButton, {}, centre(2));
    QContextMenuEvent demande(QContextMenuEvent::Mouse, centre(2),
                              listing->viewport()->mapToGlobal(centre(2)));
    QApplication::sendEvent(listing->viewport(), &demande);
    QTest::mouseRelease(listing->viewport(), Qt::RightButton, {}, centre(2));
    QTRY_VERIFY(menuVu);
    QCOMPARE(coeur().programmes.LigneCourante, 1);
    QCOMPARE(coeur().programmes.ListeProg.itemIndex, 1);
    QCOMPARE(listing->currentRow(), 1);
  }

  // In step mode the button asks for a step only where the run stands before
  // one: never while something moves.
  void etapeSuivanteGriseePendantUnMouvement() {
    QTest::mouseClick(dans(&n->form1, "ISwOff"), Qt::LeftButton);
    QVERIFY(pasAPas());
    QVERIFY(QTest::qWaitForWindowExposed(n->grafcet));
    auto* bouton = dans<QPushButton>(n->grafcet, "BtEtapeSuivante");
    int pendantUnMouvement = 0;
    int actifPendantUnMouvement = 0;
    const auto suivi = n->timer1.apresTop;
    n->timer1.apresTop = [&, suivi] {
      suivi();
      if (coeur().etat.Mouvement == kAucunMouvement) return;
      ++pendantUnMouvement;
      if (bouton->isEnabled()) ++actifPendantUnMouvement;
    };
    lancePassage();
    QVERIFY(!bouton->isEnabled());
    attends([&] { return coeur().pilote.attendUnPas(); }, "the barge at the gate");
    QVERIFY(bouton->isEnabled());
    QTest::mouseClick(bouton, Qt::LeftButton);
    attends([&] { return coeur().pilote.attendUnPas(); }, "step 1 done");
    QTest::mouseClick(bouton, Qt::LeftButton);
    attends([&] { return coeur().etat.Mouvement == kDescenteEau; }, "the water falling");
    QVERIFY(!bouton->isEnabled());
    attends([&] { return coeur().pilote.attendUnPas(); }, "the water down");
    n->timer1.apresTop = suivi;
    QVERIFY(bouton->isEnabled());
    QVERIFY(pendantUnMouvement > 40);
    QCOMPARE(actifPendantUnMouvement, 0);
  }

  // Moved by the pupil, it stays there when it is asked for again, open or closed.
  void rouverteElleGardeSaPlace() {
    QTest::mouseClick(dans(&n->form1, "ISwOff"), Qt::LeftButton);
    QVERIFY(raccourci(Qt::Key_G));
    QVERIFY(QTest::qWaitForWindowExposed(n->grafcet));
    const QPoint choisie = n->grafcet->frameGeometry().topLeft() + QPoint(-40, 25);
    n->grafcet->move(choisie);
    QTRY_COMPARE(n->grafcet->frameGeometry().topLeft(), choisie);
    QVERIFY(raccourci(Qt::Key_G));
    QCOMPARE(n->grafcet->frameGeometry().topLeft(), choisie);
    n->grafcet->close();
    QTRY_VERIFY(!n->grafcet->isVisible());
    QVERIFY(raccourci(Qt::Key_G));
    QVERIFY(QTest::qWaitForWindowExposed(n->grafcet));
    QTRY_COMPARE(n->grafcet->frameGeometry().topLeft(), choisie);
  }

  // The transition waited on: red while its receptivity is false, green once it
  // holds (in step mode the run then stands before the next step).
  void laTransitionAttendueRougePuisVerte() {
    QTest::mouseClick(dans(&n->form1, "ISwOff"), Qt::LeftButton);
    QVERIFY(pasAPas());
    QVERIFY(QTest::qWaitForWindowExposed(n->grafcet));
    lancePassage();
    for (int k = 0; k < 2; ++k) {
      attends([&] { return coeur().pilote.attendUnPas(); }, "the run before a step");
      QTest::mouseClick(dans(n->grafcet, "BtEtapeSuivante"), Qt::LeftButton);
    }
    attends([&] { return coeur().etat.Mouvement == kDescenteEau; }, "the water falling");
    const QImage fausse = n->grafcet->grab().toImage();
    QVERIFY(pixelsDeLaTransition(fausse, 2, rouge) > 20);
    QCOMPARE(pixelsDeLaTransition(fausse, 2, vert), 0);
    attends([&] { return coeur().pilote.attendUnPas(); }, "the water down");
    const QImage vraie = n->grafcet->grab().toImage();
    QVERIFY(pixelsDeLaTransition(vraie, 2, vert) > 20);
    QCOMPARE(pixelsDeLaTransition(vraie, 2, rouge), 0);
    // The others stay black.
    for (int k : {0, 1, 3}) {
      QCOMPARE(pixelsDeLaTransition(vraie, k, vert), 0);
      QCOMPARE(pixelsDeLaTransition(vraie, k, rouge), 0);
    }
  }

  // The picture of the window during a passage: the dot in the active step only,
  // and the waited transition red while it does not hold. NAVILO_CAPTURE_GRAFCET
  // names a file to keep it in (the README's picture).
  void laPastilleDansLEtapeActive() {
    QTest::mouseClick(dans(&n->form1, "ISwOff"), Qt::LeftButton);
    exemple::charge(coeur().programmes, exemple::kProgGauche, exemple::kProgDroite);
    n->form1.suit();
    QVERIFY(raccourci(Qt::Key_G));
    QVERIFY(QTest::qWaitForWindowExposed(n->grafcet));
    QTest::mouseClick(dans(&n->form1, "BtPilote"), Qt::LeftButton);
    QTest::mouseClick(dans(&n->form1, "BtBateauG"), Qt::LeftButton);
    attends([&] { return coeur().etat.Mouvement == kDescenteEau; }, "the water falling");
    const QImage image = n->grafcet->grab().toImage();
    const QByteArray cible = qgetenv("NAVILO_CAPTURE_GRAFCET");
    if (!cible.isEmpty()) QVERIFY(image.save(QString::fromLocal8Bit(cible)));
    // Red pixels, row by row of the chart.
    const auto rouges = [&](int rang) {
      const QRect r = chart()
                          ->visualItemRect(chart()->item(rang))
                          .translated(chart()->viewport()->mapTo(n->grafcet, QPoint(0, 0)));
      int compte = 0;
      const QWidget* w = n->grafcet;
      for (int y = r.top(); y <= r.bottom(); ++y) {
        for (int x = r.left(); x <= r.right(); ++x) {
          const QColor c =
              image.pixelColor(x * image.width() / w->width(), y * image.height() / w->height());
          if (c.red() > 150 && c.green() < 80 && c.blue() < 80) ++compte;
        }
      }
      return compte;
    };
    QVERIFY(rouges(2) > 60);  // the dot and the waited transition
    for (int rang : {0, 1, 3}) QCOMPARE(rouges(rang), 0);
  }
};

}  // namespace navilo

// A 1280 x 1024 screen for the offscreen platform, with the window frames it draws.
int main(int argc, char** argv) {
  QTemporaryFile config;
  if (!config.open()) return 2;
  config.write(R"({"windowFrameMargins": true, "screens": [{"name": "Ecole", "x": 0, "y": 0,
    "width": 1280, "height": 1024, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
  config.flush();
  qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + config.fileName().toLocal8Bit());
  QApplication app(argc, argv);
  navilo::GrafcetViewTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "grafcet_view_test.moc"
