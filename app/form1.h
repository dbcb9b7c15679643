// The main window's behaviour: its creation and first activation, the reset that
// spans the lock, the listing and the mode controls, the operating modes with
// the Stop command, and the close question.
#pragma once

#include <cstdint>
#include <string>

#include "common/controle.h"
#include "common/dialogs.h"
#include "common/refresh_sync.h"
#include "common/texte_fixe.h"
#include "common/timer.h"
#include "lock/ecluse.h"
#include "lock/etat_ecluse.h"
#include "program/editeur.h"
#include "program/programmes.h"

namespace navilo {

inline constexpr const char* kTitreApplication = "Navilo";
inline constexpr const char* kCaptionManuel = "Navilo V1.4 - Mode Manuel";
inline constexpr const char* kCaptionProgrammation = "Navilo V1.4 - Mode Programmation";
inline constexpr const char* kCaptionPilotage = "Navilo V1.4 - Mode Pilotage - ";

class Form1 {
 public:
  Form1(Timer& timer1, Timer& timer2, RefreshSync& balayage, Dialogs& dialogues);
  Form1(const Form1&) = delete;
  Form1& operator=(const Form1&) = delete;

  // The editor window is created after this one; it is shown and hidden by the
  // mode changes.
  void lieEditeur(EditeurProgramme& editeur) { formProg_ = &editeur; }

  void FormCreate();
  void FormActivate();
  void RemiseAZero();

  void ISwOffClick();
  void ISwOnClick();
  void BtStopClick();
  // Whether the window may close.
  bool FormCloseQuery();

  std::string captionProgrammation() const;

  EtatEcluse etat;
  Controle fenetre;     // the window: place, client size, caption
  Controle PInfobasse;  // the status line
  Ecluse ecluse;
  Programmes programmes;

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
  TexteFixe<12> NomFichier;  // Windows-1252

 private:
  void montreEditeur(bool visible);

  Timer& timer2_;
  Dialogs& dialogues_;
  EditeurProgramme* formProg_ = nullptr;
};

}  // namespace navilo
