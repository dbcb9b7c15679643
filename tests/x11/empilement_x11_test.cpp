// The windows' stacking on a real X server under a real window manager (run by
// sous_openbox.sh): in programming mode, with the editor window shown, every box
// the pupil can open comes above the editor, whole on the screen, and the editor
// stays above the main window at its place.
#include <xcb/xcb.h>

#include <QFileDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QWindow>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "tests/support/exemple_pilotage.h"
#include "tests/view/aide_vue.h"

namespace navilo {
namespace {

using test::Action;

// Whether the screen, where the window stands, shows the window's own picture:
// nothing covers it and nothing of it is off the screen. A blinking cursor or a
// focus frame may differ between the two pictures: a few pixels are allowed.
bool montreSaPropreImage(QWidget* w) {
  if (!w->isVisible() || !w->windowHandle() || !w->windowHandle()->isExposed()) return false;
  const QRect place(w->mapToGlobal(QPoint(0, 0)), w->size());
  if (!w->screen()->geometry().contains(place)) return false;
  const QImage propre = w->grab().toImage().convertToFormat(QImage::Format_RGB32);
  const QImage ecran = w->screen()
                           ->grabWindow(0, place.x(), place.y(), place.width(), place.height())
                           .toImage()
                           .convertToFormat(QImage::Format_RGB32);
  if (propre.size() != ecran.size()) return false;
  qint64 differents = 0;
  for (int y = 0; y < propre.height(); ++y) {
    const auto* a = reinterpret_cast<const QRgb*>(propre.constScanLine(y));
    const auto* b = reinterpret_cast<const QRgb*>(ecran.constScanLine(y));
    for (int x = 0; x < propre.width(); ++x) differents += a[x] != b[x];
  }
  return differents * 200 <= qint64(propre.width()) * propre.height();
}

// What the window manager lets the pupil do with a window: the names of its
// _NET_WM_ALLOWED_ACTIONS, empty until the window manager has set them.
QStringList actionsPermises(QWidget* w) {
  auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
  if (!x11 || !w->windowHandle()) return {};
  xcb_connection_t* c = x11->connection();
  const QByteArray nom("_NET_WM_ALLOWED_ACTIONS");
  xcb_intern_atom_reply_t* atome = xcb_intern_atom_reply(
      c, xcb_intern_atom(c, 1, static_cast<std::uint16_t>(nom.size()), nom.constData()), nullptr);
  if (!atome) return {};
  xcb_get_property_reply_t* valeur =
      xcb_get_property_reply(c,
                             xcb_get_property(c, 0, static_cast<xcb_window_t>(w->winId()),
                                              atome->atom, XCB_ATOM_ATOM, 0, 64),
                             nullptr);
  free(atome);
  QStringList noms;
  if (valeur) {
    const auto* atomes = static_cast<const xcb_atom_t*>(xcb_get_property_value(valeur));
    const int n = xcb_get_property_value_length(valeur) / static_cast<int>(sizeof(xcb_atom_t));
    for (int i = 0; i < n; ++i) {
      if (xcb_get_atom_name_reply_t* r =
              xcb_get_atom_name_reply(c, xcb_get_atom_name(c, atomes[i]), nullptr)) {
        noms << QString::fromLatin1(xcb_get_atom_name_name(r), xcb_get_atom_name_name_length(r));
        free(r);
      }
    }
    free(valeur);
  }
  return noms;
}

}  // namespace

class EmpilementX11Test : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<HorlogeManuelle> horloge;
  std::unique_ptr<qt::NaviloQt> n;
  // For each box, whether it showed whole over the editor.
  std::map<std::string, bool> vues;

  Form1& coeur() { return n->coeur.form1; }
  QWidget* principal(const char* nom) {
    return n->form1.findChild<QWidget*>(QString::fromLatin1(nom));
  }

  // Waits for the box to show whole on the screen, as the pupil waits for it,
  // and notes whether it did.
  Action regarde(std::string quoi, Action ensuite) {
    return [this, quoi, ensuite](QWidget* m) {
      vues[quoi] = QTest::qWaitFor([m] { return montreSaPropreImage(m); }, 5000);
      ensuite(m);
    };
  }
  static Action clique(const char* nom) {
    return [nom](QWidget* m) {
      if (auto* b = m->findChild<QPushButton*>(QString::fromLatin1(nom))) b->click();
    };
  }
  static Action repond(const char* libelle) {
    return [libelle](QWidget* m) {
      for (QAbstractButton* b : qobject_cast<QMessageBox*>(m)->buttons()) {
        if (b->text() == QString::fromUtf8(libelle)) b->click();
      }
    };
  }
  static Action ferme() {
    return [](QWidget* m) {
      if (auto* d = qobject_cast<QDialog*>(m)) d->reject();
    };
  }

  // Clicks the main window's button, then the actions on the boxes in turn.
  void ouvre(const char* bouton, std::vector<Action> actions) {
    test::enchaine(std::move(actions));
    QTimer garde;
    garde.setSingleShot(true);
    connect(&garde, &QTimer::timeout, [] {
      while (QWidget* m = QApplication::activeModalWidget()) {
        qWarning("closing %s left open", qPrintable(m->objectName()));
        if (auto* d = qobject_cast<QDialog*>(m)) {
          d->reject();
        } else {
          m->close();
        }
      }
    });
    garde.start(60000);
    QTest::mouseClick(principal(bouton), Qt::LeftButton);
    QVERIFY(garde.isActive());
  }

 private slots:
  void init() {
    horloge = std::make_unique<HorlogeManuelle>();
    n = test::demarre(horloge.get());
    vues.clear();
    QTest::mouseClick(principal("ISwOff"), Qt::LeftButton);
    QVERIFY(n->formProg->isVisible());
    QVERIFY(QTest::qWaitForWindowExposed(n->formProg));
  }
  void cleanup() {
    n.reset();
    horloge.reset();
  }

  // The editor stands at its place, above the main window, and covers part of
  // the main window where the boxes open (else this test would show nothing).
  void lEditeurEstAuDessusDeLaFenetre() {
    QWidget* editeur = n->formProg;
    QTRY_VERIFY(montreSaPropreImage(editeur));
    // Where the editor's place is worked out from: over the main window's
    // scene, whatever the window manager's frames.
    QCOMPARE(editeur->pos(), n->form1.mapToGlobal(QPoint(30, 130)));
    QCOMPARE(editeur->pos(), QPoint(coeur().formProg.fenetre.left, coeur().formProg.fenetre.top));
    const QRect fenetre(n->form1.mapToGlobal(QPoint(0, 0)), n->form1.size());
    QVERIFY(fenetre.intersects(editeur->frameGeometry()));
    QVERIFY(!montreSaPropreImage(&n->form1));
  }

  // The main window can be minimised; the editor and the chart, tool windows of
  // it, cannot, though openbox draws every button whatever the hints (minimising
  // one there minimised the main window with it). The editor still takes the
  // keyboard when the pupil clicks in it.
  void lesFenetresOutilsNeSeReduisentPas() {
    const auto gere = [](QWidget* w) {
      return actionsPermises(w).contains(QStringLiteral("_NET_WM_ACTION_MOVE"));
    };
    QTRY_VERIFY(gere(&n->form1));
    QVERIFY(actionsPermises(&n->form1).contains(QStringLiteral("_NET_WM_ACTION_MINIMIZE")));
    QTRY_VERIFY(gere(n->formProg));
    QVERIFY2(!actionsPermises(n->formProg).contains(QStringLiteral("_NET_WM_ACTION_MINIMIZE")),
             qPrintable(actionsPermises(n->formProg).join(' ')));
    n->grafcet->actionOuvrir()->trigger();
    QVERIFY(QTest::qWaitForWindowExposed(n->grafcet));
    QTRY_VERIFY(gere(n->grafcet));
    QVERIFY2(!actionsPermises(n->grafcet).contains(QStringLiteral("_NET_WM_ACTION_MINIMIZE")),
             qPrintable(actionsPermises(n->grafcet).join(' ')));
    QVERIFY(actionsPermises(n->grafcet).contains(QStringLiteral("_NET_WM_ACTION_CLOSE")));

    n->form1.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&n->form1));
    // The editor stands at its place on the screen before the pupil clicks it:
    // the window manager may still be placing it on a busy machine.
    QVERIFY(QTest::qWaitForWindowExposed(n->formProg));
    QTRY_COMPARE(n->formProg->pos(),
                 QPoint(coeur().formProg.fenetre.left, coeur().formProg.fenetre.top));
    // A click of the X server, which the window manager sees, as the pupil's.
    auto* actions = n->formProg->findChild<QListWidget*>(QStringLiteral("LbAction"));
    const QPoint ou =
        actions->viewport()->mapToGlobal(actions->visualItemRect(actions->item(2)).center());
    QCOMPARE(
        QProcess::execute(QStringLiteral("xdotool"),
                          {QStringLiteral("mousemove"), QString::number(ou.x()),
                           QString::number(ou.y()), QStringLiteral("click"), QStringLiteral("1")}),
        0);
    QTRY_VERIFY_WITH_TIMEOUT(n->formProg->isActiveWindow(), 15000);
    QCOMPARE(coeur().formProg.LbAction.itemIndex, 2);
  }

  void lesBoitesPassentDevantLEditeur_data() {
    QTest::addColumn<int>("cas");
    QTest::newRow("le refus du vérificateur") << 0;
    QTest::newRow("la boîte des outils") << 1;
    QTest::newRow("Supprimer cette ligne ?") << 2;
    QTest::newRow("Nouveau") << 3;
    QTest::newRow("l'ouverture d'un fichier") << 4;
    QTest::newRow("l'enregistrement d'un fichier") << 5;
    QTest::newRow("l'impression") << 6;
    QTest::newRow("à propos") << 7;
  }

  void lesBoitesPassentDevantLEditeur() {
    QFETCH(int, cas);
    std::vector<std::string> attendues;
    switch (cas) {
      case 0:
        // Two actions in a row: the checker refuses the left program.
        exemple::charge(coeur().programmes, {"eFVD", "eOVG", "tN", "r"}, exemple::kProgDroite);
        n->form1.suit();
        ouvre("BtPilote", {regarde("refus", repond("&OK"))});
        attendues = {"refus"};
        break;
      case 1:
        ouvre("BtOutils", {regarde("outils", clique("CancelBtn"))});
        attendues = {"outils"};
        break;
      case 2: {
        exemple::charge(coeur().programmes, exemple::kProgGauche, exemple::kProgDroite);
        coeur().programmes.selectionne(2);
        n->form1.suit();
        test::enchaine({regarde("supprimer", repond("&Non"))});
        QTest::mouseClick(n->formProg->findChild<QWidget*>(QStringLiteral("BtRetire")),
                          Qt::LeftButton);
        attendues = {"supprimer"};
        break;
      }
      case 3:
        ouvre("BtOutils", {clique("BtNew"), regarde("nouveau", repond("&Non"))});
        attendues = {"nouveau"};
        break;
      case 4:
        ouvre("BtOutils", {clique("BtLoad"), regarde("ouvrir", ferme())});
        attendues = {"ouvrir"};
        break;
      case 5:
        ouvre("BtOutils", {clique("BtSaveAs"), regarde("enregistrer", ferme())});
        attendues = {"enregistrer"};
        break;
      case 6:
        ouvre("BtOutils", {clique("BtPrint"), regarde("imprimer", ferme())});
        attendues = {"imprimer"};
        break;
      case 7:
        // Over the tools dialog, which stays open under it.
        ouvre("BtOutils", {regarde("outils",
                                   [](QWidget* m) {
                                     clique("BtnInfo")(m);
                                     clique("CancelBtn")(m);
                                   }),
                           regarde("à propos", clique("OKBtn"))});
        attendues = {"outils", "à propos"};
        break;
    }
    for (const std::string& quoi : attendues) {
      QVERIFY2(vues.count(quoi), quoi.c_str());
      QVERIFY2(vues[quoi], quoi.c_str());
    }
    QVERIFY(!QApplication::activeModalWidget());
    // Once the boxes have closed, the editor is above the main window again.
    QTRY_VERIFY(montreSaPropreImage(n->formProg));
  }
};

}  // namespace navilo

QTEST_MAIN(navilo::EmpilementX11Test)
#include "empilement_x11_test.moc"
