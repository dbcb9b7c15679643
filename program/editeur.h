// The program editor window: the two phrase lists read from their files and the
// four operations on the current line of the current program.
#pragma once

#include <string>
#include <string_view>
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

// The corner of a window whose outer size is largeur x hauteur, wanted at
// (gauche, haut), moved back inside the screen's free area of b where it would
// leave it (unchanged while that area is unknown). The right and bottom edges
// first, so that a screen too small for the window keeps its title bar, the
// part the pupil drags, on the screen.
struct Coin {
  int gauche;
  int haut;
};
Coin placeDansEcran(const Bureau& b, int gauche, int haut, int largeur, int hauteur);

// The corner of a window beside the main window, whose outer frame is given:
// on its right where the screen has room, else on its left, else inside the
// screen over the main window's right side.
Coin placeACoteDeForm1(const Bureau& b, int gaucheCadre, int hautCadre, int largeurCadre,
                       int largeur, int hauteur);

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

// The editor's operations by name ("Form_Prog.BtAjouteClick"), as the windows'
// description names its buttons' commands; null for another name.
using OperationEditeur = void (EditeurProgramme::*)();
OperationEditeur operationEditeur(std::string_view nom);

}  // namespace navilo
