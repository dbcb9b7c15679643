// The simulator bound to Qt: the seams, the core, and the six windows. The core
// of every window exists from start-up, in the order of start-up; the main
// window is built at once, the five others when first shown, so that nothing the
// pupil does not see yet is built before the main window's first frame.
#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <utility>

#include "app/application.h"
#include "app/qt/about_boxes.h"
#include "app/qt/main_window.h"
#include "common/dialogues_observes.h"
#include "common/qt/imprimante_qt.h"
#include "common/qt/seams_qt.h"
#include "files/qt/tools_dialog.h"
#include "program/qt/editor_window.h"
#include "program/qt/grafcet_window.h"

namespace navilo::qt {

// A window made by its factory when it is first asked for, then kept until its
// parent goes. Reads as a pointer to the window.
template <typename W>
class FenetreDifferee {
 public:
  explicit FenetreDifferee(std::function<W*()> fabrique) : fabrique_(std::move(fabrique)) {}
  FenetreDifferee(const FenetreDifferee&) = delete;
  FenetreDifferee& operator=(const FenetreDifferee&) = delete;

  W* get() {
    if (!fenetre_) fenetre_ = fabrique_();
    return fenetre_;
  }
  W* operator->() { return get(); }
  operator W*() { return get(); }
  // Whether it was built, without building it.
  bool existe() const { return fenetre_ != nullptr; }

 private:
  std::function<W*()> fabrique_;
  W* fenetre_ = nullptr;  // a child of the main window
};

class NaviloQt {
 public:
  // dossierSecours: where the installed phrase files lie. horloge: the
  // simulated clock the timers tick on, for tests; the real timers without it.
  explicit NaviloQt(const QString& dossierSecours, HorlogeManuelle* horloge = nullptr);
  ~NaviloQt();

  // The program file named on the command line, opened in programming mode once
  // the start-up about box has closed; a relative name from the folder the
  // program was started in.
  void ouvreAuDemarrage(const QString& fichier);

  TimerQt timer1;
  TimerQt timer2;
  TimerQt timerApropos;
  BalayageQt balayage;
  DialoguesQt dialogues;
  // What the core asks for goes through it: it tells a caller other than the
  // pupil (a controller) which box is open.
  DialoguesObserves dialoguesObserves{dialogues};
  ImprimanteQt imprimante;
  Application coeur;
  MainWindow form1;
  FenetreDifferee<EditorWindow> formProg;
  FenetreDifferee<Apropos1> apropos1;
  FenetreDifferee<Apropos2> apropos2;
  FenetreDifferee<ToolsDialog> dlgOutils;
  // The chart window's commands, on the main window from start-up (a child of
  // it); the chart of the program and the run, beside the main window, made
  // when first shown.
  CommandesGrafcet* commandesGrafcet;
  FenetreDifferee<GrafcetWindow> grafcet;
};

}  // namespace navilo::qt
