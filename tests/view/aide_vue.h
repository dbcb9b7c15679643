// Helpers for the view tests: the real windows built as the application builds
// them, and answers to the modal boxes they open.
#pragma once

#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

#include "app/navilo_qt.h"
#include "common/widgets_qt.h"

namespace navilo::test {

// Runs action on the next modal window that opens (polling, so that it also
// reaches a box opened inside a nested event loop).
inline void surProchaineModale(std::function<void(QWidget*)> action) {
  auto* sonde = new QTimer;
  sonde->setInterval(5);
  QObject::connect(sonde, &QTimer::timeout, [sonde, action] {
    if (QWidget* m = QApplication::activeModalWidget()) {
      sonde->stop();
      sonde->deleteLater();
      action(m);
    }
  });
  sonde->start();
}

// The simulator with its windows, shown as at start-up, the start-up about box
// closed with its OK button.
inline std::unique_ptr<qt::NaviloQt> demarre() {
  qt::installeApparence();
  auto n = std::make_unique<qt::NaviloQt>(QStringLiteral(NAVILO_SOURCE_DIR "/assets"));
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

}  // namespace navilo::test
