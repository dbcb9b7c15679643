// The pilot run: the "Pilote" button checks both programs and enters pilot
// mode; then every tick of Timer2 runs the program of the side the barge came
// from, one step (an action and the condition it waits for) at a time, through
// the very handlers of the manual buttons.
#pragma once

#include <functional>
#include <string>

#include "common/controle.h"
#include "common/dialogs.h"
#include "common/texte_fixe.h"
#include "common/timer.h"
#include "lock/ecluse.h"
#include "program/programmes.h"
#include "program/verificateur.h"

namespace navilo {

// What the run changes in the main window: the window itself (its caption), the
// mode label, the status line, the mode buttons, and the editor window.
struct ControlesPilotage {
  Controle& fenetre;
  Controle& Label4;
  Controle& PInfobasse;
  Controle& BtPilote;
  Controle& BtStop;
  Controle& BtOutils;
  Controle& formProg;
};

class Pilote {
 public:
  // Wires Timer2's tick to Timer2Timer.
  Pilote(Ecluse& ecluse, Programmes& programmes, Verificateur& verificateur, Timer& timer2,
         Dialogs& dialogues, ControlesPilotage controles);

  // Reaching upwards: the Stop command, and the name of the current program file
  // (UTF-8, empty when none is named) for the caption.
  std::function<void()> surStop;
  std::function<std::string()> nomFichier;

  // Does nothing unless BtPilote is shown and enabled (programming mode), as a
  // click on the button can only come then.
  void BtPiloteClick();
  void Timer2Timer();
  void DebutEtape();
  void Action();
  bool TransitionVraie(const TexteFixe<10>& condition);

  TexteFixe<10> ActionCourante;
  TexteFixe<10> ConditionCourante;
  bool EtapeAFaire = false;

 private:
  // Line i of the current program; past its last line the program reads as
  // empty, as the checker counts its end.
  CodeLigne ligne(int i) const;
  void avanceLigne();
  void stop();

  Ecluse& ecluse_;
  EtatEcluse& etat_;
  Programmes& programmes_;
  Verificateur& verificateur_;
  Timer& timer2_;
  Dialogs& dialogues_;
  ControlesPilotage c_;
};

}  // namespace navilo
