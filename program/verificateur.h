// The checker that a program passes before a pilot run: a first pass that
// refuses a program whose lines do not alternate actions and conditions up to a
// return to the start, and a second pass that asks the pupil about gate actions
// that do not wait for the gate to move.
#pragma once

#include "common/dialogs.h"
#include "program/programmes.h"

namespace navilo {

// Checking one program on its own, with no window (the command-line checker
// does this): build an EtatEcluse, a Programmes on it, a DialoguesScriptes and a
// Verificateur on those two, then call Compile(programme, refus) with refus
// false. What comes out:
// - refused or not: refus;
// - every box shown, in order, in the scripted dialogs' messages: a refusal is
//   the one box of type Erreur titled "Erreur" (its text is the rule's
//   message), a warning a Yes/No box whose title tells which warning it is;
// - the line of each box: the listing's selection (programmes.LigneCourante,
//   equal to ListeProg.itemIndex) while it is open, which the dialogs'
//   pendantOuvert hook can read; after a refusal or a No it stays on the line
//   at fault, after an acceptance on line 22.
// Unscripted warning boxes are answered Yes, their default button, so every
// warning of the program comes out.
class Verificateur {
 public:
  Verificateur(Programmes& programmes, Dialogs& dialogues);

  // Examines programme, moving the listing's selection, and LigneCourante with
  // it, over the lines it looks at; on a refusal the line at fault stays
  // selected. Sets refus when it refuses and never clears it: the caller clears
  // it before the call. The program is a copy, so nothing in the store changes.
  void Compile(Programme programme, bool& refus);

 private:
  void selectionne(int ligne);
  bool premierePasse(const Programme& programme);
  bool secondePasse(const Programme& programme);

  Programmes& programmes_;
  Dialogs& dialogues_;
};

}  // namespace navilo
