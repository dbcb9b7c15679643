// The real main window, offscreen: its layout after start-up, the scene's pixels,
// and a few clicks through to the core. The timers tick on the simulated clock.
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>
#include <QToolTip>

#include "tests/view/aide_vue.h"

namespace navilo {

// Clicks, keys and Qt events sent to the real widgets pass through the main window to the core,
// and the slots compare the outcome with widget properties, pixels of a grabbed image and the
// state under n->coeur.form1. Widgets are looked up by object name, so the names on the form must
// match those written here. A test that needs movement first clicks a button, then runs horloge
// until a condition on the core holds. The start state is manual mode with the chamber full and
// both gates closed, and the expected values build on it.
class MainWindowTest : public QObject, test::SimulateurSurHorloge {
  Q_OBJECT

 private:
  // Gives null when no widget has that name. disposition checks for it; the other tests use the
  // result directly.
  QWidget* controle(const char* nom) {
    return n->form1.findChild<QWidget*>(QString::fromLatin1(nom));
  }

  // The nearest named ancestor: a panel's children sit in its client area.
  static QString proprietaire(const QWidget* w) {
    for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget()) {
      if (!p->objectName().isEmpty()) return p->objectName();
    }
    // No named ancestor gives an empty string, which matches no row of the table, since each row
    // names a parent.
    return {};
  }

  // Tries button, label, then group box. A widget of another kind gives an empty string, as the
  // rows of ListeProg and TabSet1 expect; QCOMPARE takes a null QString and an empty one as equal.
  static QString caption(const QWidget* w) {
    if (auto* b = qobject_cast<const QAbstractButton*>(w)) return b->text();
    if (auto* l = qobject_cast<const QLabel*>(w)) return l->text();
    if (auto* g = qobject_cast<const QGroupBox*>(w)) return g->title();
    return {};
  }

  // Turns scene coordinates into a pixel of the grabbed window. With Panel1 at (6, 111), scene
  // point (60, 60) is read at (67, 172). The image must be a grab of the whole form1 at one pixel
  // per unit, since nothing is scaled here.
  QColor pixelScene(const QImage& fenetre, int x, int y) {
    // The scene's client area lies inside Panel1's one-pixel border.
    const QPoint origine = controle("Panel1")->geometry().topLeft() + QPoint(1, 1);
    return fenetre.pixelColor(origine + QPoint(x, y));
  }

 private slots:
  // QTest calls init and cleanup around every test function, and around every row of disposition
  // too.
  void init() { demarreSurHorloge(); }
  void cleanup() { arreteSurHorloge(); }

  // One row per widget. The row's name is the widget's object name, which disposition reads back
  // to find it, so a name must be unique in the table.
  void disposition_data() {
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QRect>("place");
    QTest::addColumn<QString>("texte");
    QTest::addColumn<QString>("hint");
    QTest::addColumn<bool>("visible");
    auto ligne = [](const char* nom, const char* parent, QRect r, const char* texte,
                    const char* hint, bool visible) {
      // The values must be streamed in the order of the addColumn calls above. Captions and hints
      // go through fromUtf8 because they hold accented letters.
      QTest::newRow(nom) << QString::fromLatin1(parent) << r << QString::fromUtf8(texte)
                         << QString::fromUtf8(hint) << visible;
    };
    ligne("GbMenu", "Form1", {8, 0, 153, 105}, "  Menu  ", "", true);
    ligne("BtOutils", "GbMenu", {8, 32, 137, 49}, "Fichiers", "Fichiers, Imprimantes & autres..",
          true);
    ligne("GBMode", "Form1", {168, 0, 91, 105}, "  Mode  ", "", true);
    ligne("LManuel", "GBMode", {24, 22, 42, 15}, "Manuel", "", true);
    // The two switch pictures share one rectangle, so their visibility alone tells the mode:
    // ISwOff shown means manual.
    ligne("ISwOff", "GBMode", {32, 40, 26, 39}, "", "", true);
    ligne("ISwOn", "GBMode", {32, 40, 26, 39}, "", "", false);
    ligne("LAutom", "GBMode", {14, 80, 70, 15}, "Automatique", "", true);
    ligne("Panel4", "Form1", {264, 5, 190, 100}, "", "", true);
    ligne("Label5", "Panel4", {32, 8, 110, 15}, "Commandes Péniche", "", true);
    ligne("BtBateauG", "Panel4", {8, 30, 81, 25}, "arrive gauche",
          "Une péniche arrive par la gauche", true);
    ligne("BtBateauD", "Panel4", {94, 30, 83, 25}, "arrive droite",
          "Une péniche arrive par la droite", true);
    ligne("BtBateauAv", "Panel4", {34, 62, 115, 25}, "Avance Péniche",
          "La péniche avance (si c'est possible !)", true);
    ligne("Panel2", "Form1", {461, 5, 171, 414}, "", "", true);
    ligne("Label4", "Panel2", {8, 16, 153, 16}, "Mode Manuel", "", true);
    ligne("Label7", "Panel2", {18, 32, 136, 13}, "Bateau arrive à Gauche", "", false);
    ligne("Bevel1", "Panel2", {8, 64, 153, 113}, "", "", true);
    ligne("Label2", "Panel2", {24, 80, 124, 15}, "Commandes des Portes", "", true);
    ligne("BtFermeP1", "Panel2", {14, 104, 65, 25}, "Ferme P1", "Ferme la porte de Gauche", true);
    ligne("BtFermeP2", "Panel2", {88, 104, 65, 25}, "Ferme P2", "Ferme la porte de Droite", true);
    ligne("BtOuvreP1", "Panel2", {14, 136, 65, 25}, "Ouvre P1", "Ouvre la porte de Gauche", true);
    ligne("BtOuvreP2", "Panel2", {88, 136, 65, 25}, "Ouvre P2", "Ouvre la porte de Droite", true);
    ligne("Bevel2", "Panel2", {8, 216, 153, 113}, "", "", true);
    ligne("Label3", "Panel2", {24, 232, 130, 15}, "Commandes des Vannes", "", true);
    ligne("BtFermeVanne1", "Panel2", {14, 256, 65, 25}, "Ferme V1", "Ferme la vanne de Gauche",
          true);
    ligne("BtFermeVanne2", "Panel2", {88, 256, 65, 25}, "Ferme V2", "Ferme la vanne de Droite",
          true);
    ligne("BtOuvreVanne1", "Panel2", {14, 288, 65, 25}, "Ouvre V1", "Ouvre la vanne de Gauche",
          true);
    ligne("BtOuvreVanne2", "Panel2", {88, 288, 65, 25}, "Ouvre V2", "Ouvre la vanne de Droite",
          true);
    // The listing spans y 48 to 381 of Panel2, over the gate and valve buttons, so it has to start
    // hidden in manual mode.
    ligne("ListeProg", "Panel2", {7, 48, 155, 334}, "", "", false);
    ligne("TabSet1", "Panel2", {7, 381, 155, 17}, "", "", false);
    ligne("Panel1", "Form1", {6, 111, 448, 308}, "", "", true);
    ligne("PInfobasse", "Form1", {6, 427, 448, 25}, "", "", true);
    ligne("BtRaz", "Form1", {461, 427, 171, 25}, "Remise à Zéro",
          "Arrêt du système et remise en place des éléments", true);
    // BtPilote and BtStop lie inside the strip of BtRaz, x 461 to 631, which is why they are
    // hidden while BtRaz shows.
    ligne("BtPilote", "Form1", {472, 427, 73, 25}, "Pilote", "Lance le Pilotage de l'écluse",
          false);
    ligne("BtStop", "Form1", {552, 427, 73, 25}, "Stop", "Arrête le pilotage de l'écluse", false);
  }

  void disposition() {
    QFETCH(QString, parent);
    QFETCH(QRect, place);
    QFETCH(QString, texte);
    QFETCH(QString, hint);
    QFETCH(bool, visible);
    QWidget* w = controle(QTest::currentDataTag());
    QVERIFY2(w, QTest::currentDataTag());
    QCOMPARE(proprietaire(w), parent);
    QCOMPARE(w->geometry(), place);
    QCOMPARE(caption(w), texte);
    QCOMPARE(w->toolTip(), hint);
    // isVisibleTo asks whether the widget would show if form1 did, so a hidden panel between them
    // counts, but the state of the window itself does not.
    QCOMPARE(w->isVisibleTo(&n->form1), visible);
  }

  void fenetreEtLigneDEtat() {
    QCOMPARE(n->form1.size(), QSize(646, 467));
    // Equal minimum and maximum sizes mean the window cannot be resized.
    QCOMPARE(n->form1.minimumSize(), n->form1.maximumSize());
    QVERIFY(!(n->form1.windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(n->form1.windowFlags() & Qt::WindowMinimizeButtonHint);
    QCOMPARE(n->form1.windowTitle(), QStringLiteral("Navilo V1.4 - Mode Manuel"));
    auto* status = static_cast<qt::Panneau*>(controle("PInfobasse"));
    QCOMPARE(status->texte(), QStringLiteral(" Mode Manuel - Attente de commande.."));
    auto* tabs = static_cast<QTabBar*>(controle("TabSet1"));
    QCOMPARE(tabs->count(), 2);
    QCOMPARE(tabs->tabText(0), QStringLiteral("arrive gauche"));
    QCOMPARE(tabs->tabText(1), QStringLiteral("arrive droite"));
    auto* liste = static_cast<QListWidget*>(controle("ListeProg"));
    // The listing is already filled, with its first line current, although it is hidden in manual
    // mode.
    QCOMPARE(liste->count(), 25);
    QCOMPARE(liste->currentRow(), 0);
    QVERIFY(!controle("BtRaz")->isEnabled());
    QVERIFY(!controle("BtBateauAv")->isEnabled());
    QVERIFY(!controle("BtOutils")->isEnabled());
  }

  void pixelsDeLaScene() {
    const QImage image = n->form1.grab().toImage();
    const QColor ciel(0xCC, 0xFF, 0xFF), eau(0x33, 0xCC, 0xFF), magenta(0xFF, 0x00, 0xFF);
    QCOMPARE(pixelScene(image, 60, 60), ciel);
    // The high reach from x = 281 rightwards, from 216 down.
    QCOMPARE(pixelScene(image, 300, 216), eau);
    QCOMPARE(pixelScene(image, 430, 290), eau);
    // Paired with the check at 216: sky on one row and water on the next pin the surface to the
    // exact pixel. The chamber and the low reach are tested the same way.
    QCOMPARE(pixelScene(image, 300, 215), ciel);
    // The full chamber: its water's top edge at 216.
    QCOMPARE(pixelScene(image, 200, 216), eau);
    QCOMPARE(pixelScene(image, 200, 215), ciel);
    // The low reach at 259.
    QCOMPARE(pixelScene(image, 60, 259), eau);
    QCOMPARE(pixelScene(image, 60, 258), ciel);
    // Gate 1 closed with its valve closed: the magenta stretch, 87 to 96 below its top.
    for (int y = 195 + 87; y <= 195 + 96; ++y) {
      QCOMPARE(pixelScene(image, 140, y), magenta);
      QCOMPARE(pixelScene(image, 141, y), magenta);
    }
    QCOMPARE(pixelScene(image, 140, 195 + 86), QColor(Qt::black));
    QCOMPARE(pixelScene(image, 140, 195 + 97), QColor(Qt::black));
    // Gate 2 closed with its valve open.
    QCOMPARE(pixelScene(image, 280, 195 + 90), eau);
    QCOMPARE(pixelScene(image, 280, 195 + 50), QColor(Qt::black));
  }

  void bullesDesPortes() {
    qt::SceneView* scene = n->form1.scene();
    QCOMPARE(scene->hint({140, 250}), QStringLiteral("Porte1"));
    QCOMPARE(scene->hint({281, 250}), QStringLiteral("Porte2"));
    // Points in the chamber and in the sky belong to no gate and give an empty hint.
    QCOMPARE(scene->hint({200, 250}), QString());
    QCOMPARE(scene->hint({60, 60}), QString());
    // Resting the mouse shows it as a tooltip.
    QHelpEvent aide(QEvent::ToolTip, {141, 230}, scene->mapToGlobal(QPoint(141, 230)));
    // sendEvent delivers the event before it returns, so the tooltip's text can be read on the
    // next line without waiting.
    QApplication::sendEvent(scene, &aide);
    QCOMPARE(QToolTip::text(), QStringLiteral("Porte1"));
    // An open gate shows its hint over its whole leaf.
    QTest::mouseClick(controle("BtOuvreP2"), Qt::LeftButton);
    // Mouvement is 0 once nothing moves. The value is compared again afterwards so that a gate
    // still moving fails here and not in the hint check.
    horloge->jusqua([&] { return n->coeur.form1.etat.Mouvement == 0; });
    QCOMPARE(n->coeur.form1.etat.Mouvement, 0);
    // Scene x 320 is 40 to the right of the closed gate's column.
    QCOMPARE(scene->hint({280 + 40, 250}), QStringLiteral("Porte2"));
  }

  void echapNeRemetAZeroQueSiLeBoutonLePermet() {
    n->form1.activateWindow();
    QTest::keyClick(&n->form1, Qt::Key_Escape);
    // PositionPeniche is 5 with no barge under way and becomes 0 when one arrives from the left.
    // BtRaz is still disabled here, so Escape must leave the 5 alone.
    QCOMPARE(n->coeur.form1.etat.PositionPeniche, 5);
    QTest::mouseClick(controle("BtBateauG"), Qt::LeftButton);
    QCOMPARE(n->coeur.form1.etat.PositionPeniche, 0);
    QVERIFY(controle("BtRaz")->isEnabled());
    // BtRaz is now enabled, so the same key resets: position back to 5, timer1 stopped and the
    // button disabled again.
    QTest::keyClick(&n->form1, Qt::Key_Escape);
    QCOMPARE(n->coeur.form1.etat.PositionPeniche, 5);
    QVERIFY(!n->timer1.enabled());
    QVERIFY(!controle("BtRaz")->isEnabled());
  }

  void arriveGaucheDeplaceLaPeniche() {
    // Taken before the click, as the reference for the comparison below.
    const QImage avant = n->form1.grab().toImage();
    QTest::mouseClick(controle("BtBateauG"), Qt::LeftButton);
    QVERIFY(n->timer1.enabled());
    QCOMPARE(n->timer1.interval(), 100);
    // The barge sails in tick by tick: after 30 ticks it shows in the scene.
    horloge->jusqua([&] { return n->coeur.form1.ecluse.scene.Ibateau1.left >= -60; });
    QVERIFY(n->coeur.form1.ecluse.scene.Ibateau1.left >= -60);
    const QImage apres = n->form1.grab().toImage();
    const int gauche = n->coeur.form1.ecluse.scene.Ibateau1.left;
    // Somewhere on the barge's rectangle the picture changed from the sky.
    bool change = false;
    // The barge may still be partly left of the scene. With gauche at -60 the columns scanned are
    // 0 to 60; negative ones are outside the scene. The scan stops at the first pixel that
    // differs.
    for (int x = std::max(0, gauche); x < gauche + 121 && !change; ++x) {
      for (int y = 161; y < 259 && !change; ++y) {
        change = pixelScene(apres, x, y) != pixelScene(avant, x, y);
      }
    }
    QVERIFY(change);
    QCOMPARE(static_cast<qt::Panneau*>(controle("PInfobasse"))->texte(),
             QStringLiteral(" La péniche arrive"));
  }

  void ouvreP1AuRepos_alarmeDuNiveau() {
    QString titre, texte;
    int boutons = 0;
    // Must be set up before the click: the box is modal and holds the click until it is closed, so
    // the handler reads it and closes it from inside. The values are copied out for comparison
    // once the box is gone.
    test::surProchaineModale([&](QWidget* m) {
      auto* boite = qobject_cast<QMessageBox*>(m);
      QVERIFY(boite);
      titre = boite->windowTitle();
      texte = boite->text();
      boutons = boite->buttons().size();
      QCOMPARE(boite->icon(), QMessageBox::Critical);
      boite->buttons().front()->click();
    });
    QTest::mouseClick(controle("BtOuvreP1"), Qt::LeftButton);
    QCOMPARE(titre, QStringLiteral("Erreur"));
    QCOMPARE(texte,
             QStringLiteral("Ouverture de la porte impossible \nle niveau d'eau n'est pas bas !"));
    QCOMPARE(boutons, 1);
    // The order was refused: the chamber stands at the high level, as the pixel test shows, and
    // gate 1 gives on the low reach, so it stays closed.
    QCOMPARE(n->coeur.form1.etat.Porte1Fermee, 1);
  }
};

}  // namespace navilo

// Supplies main with a QApplication. The moc file is included after it because the Q_OBJECT class
// is declared in this source file.
QTEST_MAIN(navilo::MainWindowTest)
#include "main_window_test.moc"
