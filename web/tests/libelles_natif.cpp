// What a screen reader reads on the desktop: every named control of the main
// window, the editor, the tools dialog and both about boxes, built as the
// application builds them (offscreen), one line each:
//   WINDOW/CONTROL<TAB>ROLE<TAB>NAME
// where ROLE is "bouton", "etiquette", "liste" or "onglet", for the page's
// tests to compare the page's accessible names with.
#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QTabBar>
#include <iostream>

#include "app/qt/navilo_qt.h"

namespace {

const char* role(QWidget* w) {
  if (qobject_cast<QAbstractButton*>(w)) return "bouton";
  if (qobject_cast<QLabel*>(w)) return "etiquette";
  if (qobject_cast<QListWidget*>(w)) return "liste";
  if (qobject_cast<QTabBar*>(w)) return "onglet";
  return nullptr;
}

void ecrit(const char* fenetre, QWidget* racine) {
  for (QWidget* w : racine->findChildren<QWidget*>()) {
    const char* r = role(w);
    if (!r || w->objectName().isEmpty() || w->window() != racine) continue;
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
    if (auto* onglets = qobject_cast<QTabBar*>(w)) {
      for (int i = 0; i < onglets->count(); ++i) {
        std::cout << fenetre << '/' << w->objectName().toStdString() << i << "\tonglet\t"
                  << a->child(i)->text(QAccessible::Name).toStdString() << '\n';
      }
      continue;
    }
    std::cout << fenetre << '/' << w->objectName().toStdString() << '\t' << r << '\t'
              << (a ? a->text(QAccessible::Name).toStdString() : std::string()) << '\n';
  }
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  navilo::qt::NaviloQt n(QString::fromUtf8(NAVILO_SOURCE_DIR "/assets"));
  ecrit("Form1", &n.form1);
  ecrit("Form_Prog", n.formProg.get());
  ecrit("DlgOutils", n.dlgOutils.get());
  ecrit("Apropos1", n.apropos1.get());
  ecrit("Apropos2", n.apropos2.get());
  return 0;
}
