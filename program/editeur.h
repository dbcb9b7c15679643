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

class EditeurProgramme {
 public:
  EditeurProgramme(Programmes& programmes, Dialogs& dialogues);

  // Places the window relative to the main window's position at this moment and
  // reads "actions.txt" and "condtion.txt" from the working directory, or else
  // from the first of dossiersSecours that holds them.
  void FormCreate(int gaucheForm1, int hautForm1, const std::vector<std::string>& dossiersSecours);

  void LbActionClick();
  void LbCondClick();
  void BtAjouteClick();
  void BtInsereClick();
  void BtRetireClick();
  void BtEffaceClick();

  Controle fenetre;  // Form_Prog itself: place, size, caption, visibility
  ListePhrases LbAction;
  ListePhrases LbCond;

 private:
  bool confirme(const char* question);  // asks in a confirmation box; true for "Oui"

  Programmes& programmes_;
  Dialogs& dialogues_;
};

}  // namespace navilo
