// The simulator bound to Qt: the seams, the core, and the five windows, created
// once in the order of start-up.
#pragma once

#include <QString>
#include <memory>

#include "app/about_boxes.h"
#include "app/application.h"
#include "app/main_window.h"
#include "common/imprimante_qt.h"
#include "common/seams_qt.h"
#include "files/grafcet_window.h"
#include "files/tools_dialog.h"
#include "program/editor_window.h"

namespace navilo::qt {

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
  ImprimanteQt imprimante;
  Application coeur;
  MainWindow form1;
  EditorWindow* formProg;
  Apropos1* apropos1;
  Apropos2* apropos2;
  ToolsDialog* dlgOutils;
  // The chart of the program and the run, beside the main window.
  GrafcetWindow* grafcet;
};

}  // namespace navilo::qt
