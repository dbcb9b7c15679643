// Helpers for the view tests: the real windows built as the application builds
// them, and answers to the modal boxes they open.
#pragma once

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "app/qt/navilo_qt.h"
#include "common/qt/widgets_qt.h"

namespace navilo::test {

// Runs action on the next modal window that opens: one that was not open when
// it was asked for, or one that has closed since and opens again. It looks at
// every turn of the event loop, nested loops included, so a box that opens over
// another one (or over the box this action was asked from) is not missed, and
// the box already open is not taken for the next one.
inline void surProchaineModale(std::function<void(QWidget*)> action) {
  auto ouvertes = std::make_shared<std::vector<QPointer<QWidget>>>();
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (w->isVisible() && w->isModal()) ouvertes->push_back(w);
  }
  auto connexions = std::make_shared<std::vector<QMetaObject::Connection>>();
  auto regarde = [ouvertes, connexions, action] {
    if (connexions->empty()) return;
    std::erase_if(*ouvertes, [](const QPointer<QWidget>& w) { return !w || !w->isVisible(); });
    QWidget* m = QApplication::activeModalWidget();
    if (!m || std::find(ouvertes->begin(), ouvertes->end(), m) != ouvertes->end()) return;
    for (const auto& c : *connexions) QObject::disconnect(c);
    connexions->clear();
    // Queued: the action may open a nested loop of its own, which must not
    // start inside the dispatcher's signal.
    QMetaObject::invokeMethod(
        qApp,
        [cible = QPointer<QWidget>(m), action] {
          if (cible) action(cible);
        },
        Qt::QueuedConnection);
  };
  QAbstractEventDispatcher* boucle = QAbstractEventDispatcher::instance();
  connexions->push_back(QObject::connect(boucle, &QAbstractEventDispatcher::aboutToBlock, regarde));
  connexions->push_back(QObject::connect(boucle, &QAbstractEventDispatcher::awake, regarde));
}

// Runs action on every modal window that opens while it lives, once each time
// one opens, looking at every turn of the event loop as surProchaineModale does.
class SurChaqueModale {
 public:
  explicit SurChaqueModale(std::function<void(QWidget*)> action) {
    auto regarde = [this, action] {
      std::erase_if(vues_, [](const QPointer<QWidget>& w) { return !w || !w->isVisible(); });
      QWidget* m = QApplication::activeModalWidget();
      if (!m || std::find(vues_.begin(), vues_.end(), m) != vues_.end()) return;
      vues_.push_back(m);
      // Queued on an object of ours: dropped if this watcher is gone by then.
      QMetaObject::invokeMethod(
          &contexte_,
          [cible = QPointer<QWidget>(m), action] {
            if (cible) action(cible);
          },
          Qt::QueuedConnection);
    };
    QAbstractEventDispatcher* boucle = QAbstractEventDispatcher::instance();
    QObject::connect(boucle, &QAbstractEventDispatcher::aboutToBlock, &contexte_, regarde);
    QObject::connect(boucle, &QAbstractEventDispatcher::awake, &contexte_, regarde);
  }

 private:
  QObject contexte_;
  std::vector<QPointer<QWidget>> vues_;
};

using Action = std::function<void(QWidget*)>;

// Runs each action on the next modal window in turn: one that opens over the
// previous one, or once the previous one has closed.
inline void enchaine(std::vector<Action> actions) {
  if (actions.empty()) return;
  Action premiere = actions.front();
  actions.erase(actions.begin());
  surProchaineModale([premiere, actions](QWidget* m) {
    enchaine(actions);
    premiere(m);
  });
}

// The simulator with its windows, shown as at start-up, the start-up about box
// closed with its OK button; its timers on the real clock, or on horloge.
inline std::unique_ptr<qt::NaviloQt> demarre(HorlogeManuelle* horloge = nullptr) {
  qt::installeApparence();
  auto n = std::make_unique<qt::NaviloQt>(QStringLiteral(NAVILO_SOURCE_DIR "/assets"), horloge);
  bool aproposVu = false;
  surProchaineModale([&aproposVu](QWidget* m) {
    aproposVu = m->objectName() == QLatin1String("Apropos1");
    if (auto* ok = m->findChild<QPushButton*>(QStringLiteral("OKBtn"))) ok->click();
  });
  n->form1.show();
  if (!QTest::qWaitFor([&] { return aproposVu && !QApplication::activeModalWidget(); }, 5000)) {
    qWarning("the start-up about box did not show");
  }
  // The closed box's deactivation reaches the window system's queue later; let
  // it pass, then make sure the main window holds the keyboard before the test.
  QCoreApplication::processEvents();
  n->form1.activateWindow();
  if (!QTest::qWaitForWindowActive(&n->form1)) qWarning("the main window is not active");
  return n;
}

// A named child of a window; the test stops there, naming it, when it is missing.
template <typename W = QWidget>
W* dans(QWidget* fenetre, const char* nom) {
  auto* w = fenetre->findChild<W*>(QString::fromLatin1(nom));
  if (!w) qFatal("no widget %s", nom);
  return w;
}

// For a test class whose every test runs the simulator on the simulated clock:
// its init() calls demarreSurHorloge(), its cleanup() arreteSurHorloge().
struct SimulateurSurHorloge {
  std::unique_ptr<HorlogeManuelle> horloge;
  std::unique_ptr<qt::NaviloQt> n;

  void demarreSurHorloge() {
    horloge = std::make_unique<HorlogeManuelle>();
    n = demarre(horloge.get());
  }
  void arreteSurHorloge() {
    n.reset();
    horloge.reset();
  }
};

}  // namespace navilo::test
