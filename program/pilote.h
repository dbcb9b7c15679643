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
#include "program/cadence.h"
#include "program/evenement_pilote.h"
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

// Whether a condition code holds on this lock, by the rows of the run's table:
// false for a code that no row knows (the run-time error is the caller's).
bool conditionTient(std::string_view condition, const EtatEcluse& etat);

class Pilote {
 public:
  // Wires Timer2's tick to Timer2Timer.
  Pilote(Ecluse& ecluse, Programmes& programmes, Verificateur& verificateur, Timer& timer2,
         Dialogs& dialogues, const Cadence& cadence, ControlesPilotage controles);

  // Reaching upwards: the Stop command, and the name of the current program file
  // (UTF-8, empty when none is named) for the caption.
  std::function<void()> surStop;
  std::function<std::string()> nomFichier;

  // Does nothing unless BtPilote is shown and enabled (programming mode), as a
  // click on the button can only come then.
  void BtPiloteClick();
  // The same click, with the checker's verdicts on both programs already known
  // (examine(ProgGauche), examine(ProgDroite)): shown as the click shows them,
  // without examining the programs again.
  void BtPiloteClick(const VerdictProgramme& gauche, const VerdictProgramme& droite);
  void Timer2Timer();
  // Whether a tick of Timer2 now does nothing at all: a motion under way, or no
  // barge and the program at its start. Such a tick changes nothing.
  bool topSansEffet() const {
    return etat_.Mouvement != kAucunMouvement ||
           (programmes_.LigneCourante == 0 && etat_.PositionPeniche == kPasDePeniche);
  }
  void DebutEtape();
  void Action();
  bool TransitionVraie(const TexteFixe<10>& condition);

  // What the run tells, as it happens (evenement_pilote.h).
  DiffusionPilote evenements;
  // The owner tells the run of what reaches it from elsewhere: an alarm of a
  // command (before its box shows), the barge sailing out of the scene, the Stop
  // command done. Each is passed on only during a run.
  void alarme(const std::string& message);
  void penicheSortie();
  void arrete();
  // In step mode, lets the next step begin (one per press); nothing otherwise.
  void EtapeSuivante();
  // In step mode, whether the run stands before a step, waiting for a press.
  bool attendUnPas() const;

  TexteFixe<10> ActionCourante;
  TexteFixe<10> ConditionCourante;
  bool EtapeAFaire = false;

 private:
  // Line i of the current program; past its last line the program reads as
  // empty, as the checker counts its end.
  CodeLigne ligne(int i) const;
  void avanceLigne();
  // Timer2's tick when the run has a barge to serve and nothing moves: kept
  // apart from the tests that end most ticks at once.
  void topDuPilotage();
  // Both programs accepted: the mode controls, the status line and Timer2.
  void entreEnPilotage();
  void stop();
  EvenementPilote evenement(TypeEvenementPilote type, int ligne) const;
  void diffuse(TypeEvenementPilote type, int ligne, std::string code = {}, bool tient = false,
               std::string message = {});

  Ecluse& ecluse_;
  EtatEcluse& etat_;
  Programmes& programmes_;
  Verificateur& verificateur_;
  Timer& timer2_;
  Dialogs& dialogues_;
  const Cadence& cadence_;
  ControlesPilotage c_;
  // The lines of the step under way, and whether its action is being performed
  // (an alarm then belongs to the action's line).
  int ligneAction_ = -1;
  int ligneCondition_ = -1;
  bool dansAction_ = false;
  bool enCours_ = false;
  bool pasAccorde_ = false;
};

}  // namespace navilo
