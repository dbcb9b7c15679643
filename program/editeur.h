// The program editor window: the two phrase lists read from their files and the
// four operations on the current line of the current program.
#pragma once

#include <string>
#include <vector>

#include "common/controle.h"
#include "common/dialogs.h"
#include "program/programmes.h"

namespace navilo {

// A list of phrases; items are Windows-1252, at most 40 characters each.
struct ListePhrases : Controle {
  std::vector<std::string> items;
  int itemIndex = -1;
};

// Where the main window stands on the desktop, as the view last saw it, in
// screen pixels: the corner of its client area and the screen's area left free
// by panels and docks (empty when unknown). The editor window's outer size
// includes the frame the window manager gives it.
struct Bureau {
  int gaucheForm1 = 0;
  int hautForm1 = 0;
  int gaucheDisponible = 0;
  int hautDisponible = 0;
  int largeurDisponible = 0;
  int hauteurDisponible = 0;
  int largeurCadre = 343;
  int hauteurCadre = 218;
};

class EditeurProgramme {
 public:
  EditeurProgramme(Programmes& programmes, Dialogs& dialogues);

  // Places the window relative to the main window's position at this moment and
  // reads "actions.txt" and "condtion.txt" from the working directory, or else
  // from the first of dossiersSecours that holds them.
  void FormCreate(int gaucheForm1, int hautForm1, const std::vector<std::string>& dossiersSecours);

  // Places the window over the scene of the main window as it stands now (see
  // bureau): 30 pixels right and 130 below the corner of its client area, so
  // that the mode switch, the menu, the listing and the pilot buttons stay
  // uncovered; moved back inside the screen's free area where it would leave it.
  void placeSurForm1();

  void LbActionClick();
  void LbCondClick();
  void BtAjouteClick();
  void BtInsereClick();
  void BtRetireClick();
  void BtEffaceClick();

  Controle fenetre;  // Form_Prog itself: place of its frame, client size, caption, visibility
  Bureau bureau;
  ListePhrases LbAction;
  ListePhrases LbCond;

 private:
  bool confirme(const char* question);  // asks in a confirmation box; true for "Oui"

  Programmes& programmes_;
  Dialogs& dialogues_;
};

}  // namespace navilo
