// The main window's behaviour: its creation and first activation, the reset that
// spans the lock, the listing and the mode controls, the operating modes with
// the Stop command, and the close question. It owns the subsystems that the
// window drives and wires them to one another, so that a Form1 built alone, with
// no window at all, behaves as it does in the application.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "common/controle.h"
#include "common/seams.h"
#include "common/texte_fixe.h"
#include "common/titres.h"
#include "files/fichiers.h"
#include "lock/ecluse.h"
#include "lock/etat_ecluse.h"
#include "program/cadence.h"
#include "program/editeur.h"
#include "program/pilote.h"
#include "program/programmes.h"
#include "program/verificateur.h"

namespace navilo {

class Form1 {
 public:
  explicit Form1(const Seams& seams);
  Form1(const Form1&) = delete;
  Form1& operator=(const Form1&) = delete;

  void FormCreate();
  // At the first activation, the start-up about box; then the program file
  // named on the command line, if any, opened in programming mode.
  void FormActivate();
  std::string fichierAuDemarrage;
  // A program file dropped on the window opens as "Ouvrir un Programme" opens
  // it where that command is offered (programming mode), and is refused with a
  // box in the other modes.
  void FichierDepose(const std::string& chemin);
  void RemiseAZero();

  void ISwOffClick();
  void ISwOnClick();
  void BtStopClick();
  void BtPiloteClick() { pilote.BtPiloteClick(); }
  void Timer2Timer() { pilote.Timer2Timer(); }
  // Whether the window may close.
  bool FormCloseQuery();
  void BtOutilsClick() { fichiers.BtOutilsClick(); }
  // Closes the window as its close box does, through the close question. The
  // view binds it to the real window; alone, the core asks and hides the window.
  std::function<void()> Close;

  std::string captionProgrammation() const;
  // While the listing is shown it lies over the gate and valve buttons and their
  // frames: none of them can then be reached, by the mouse or the keyboard.
  bool commandesCouvertes() const { return programmes.ListeProg.visible; }
  // What a screen reader says of the listing: which side's program it shows.
  std::string nomListing() const;

  EtatEcluse etat;
  Controle fenetre;     // the window: place, client size, caption
  Controle PInfobasse;  // the status line
  // The pilot run's speed, and the two timers as the lock and the run set them,
  // their intervals divided by it in pilot mode.
  Cadence cadence;
  TimerCadence timer1Cadence;
  TimerCadence timer2Cadence;
  Ecluse ecluse;
  Programmes programmes;
  // The editor window's behaviour: created with this window, its creation
  // handler run after this one's; shown and hidden by the mode changes.
  EditeurProgramme formProg;

  // Mode controls.
  Controle ISwOff;
  Controle ISwOn;
  Controle LManuel;
  Controle LAutom;
  Controle Label4;
  Controle BtPilote;
  Controle BtStop;
  Controle BtOutils;

  std::uint8_t PremiereActivation = 0;
  // The current file and the file commands.
  Fichiers fichiers;

  // The check of both programs and the pilot run that follows it; Timer2 ticks
  // into the run.
  Verificateur verificateur;
  Pilote pilote;

 private:
  void montreEditeur(bool visible);

  Timer& timer2_;
  Dialogs& dialogues_;
};

}  // namespace navilo
