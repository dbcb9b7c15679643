// The checker that a program passes before a pilot run: a first pass that
// refuses a program whose lines do not alternate actions and conditions up to a
// return to the start, and a second pass that asks the pupil about gate actions
// that do not wait for the gate to move.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "common/dialogs.h"
#include "program/programmes.h"

namespace navilo {

// A gate action that does not wait for the gate's new position: the title of
// its Yes/No box (UTF-8) and the action's line.
struct AvertissementPorte {
  std::string titre;
  int ligne = 0;
  bool operator==(const AvertissementPorte&) const = default;
};

// What the checker finds in one program. Refused: the first rule broken, with
// its message (UTF-8) and the line at fault. Accepted: the gate warnings, in
// line order, that the pupil is asked about (a No then refuses it).
struct VerdictProgramme {
  bool accepte = true;
  std::optional<std::string> message;
  std::optional<int> ligne;
  std::vector<AvertissementPorte> avertissements;
  bool operator==(const VerdictProgramme&) const = default;
};

// The verdict alone, with no listing and no box: what the command-line checker
// reports (every warning as if answered Yes, its default button).
VerdictProgramme examine(const Programme& programme);

// The checker in the window: Compile examines the program (examine) and shows
// the verdict (montre). Each box opens with the line it speaks of selected in the
// listing (programmes.LigneCourante, equal to ListeProg.itemIndex): a refusal is
// the one box of type Erreur titled "Erreur" whose text is the rule's message, a
// warning a Yes/No box whose title tells which warning it is. After a refusal or
// a No the selection stays on the line at fault, after an acceptance on line 22.
class Verificateur {
 public:
  Verificateur(Programmes& programmes, Dialogs& dialogues);

  // Examines programme, moving the listing's selection, and LigneCourante with
  // it, over the lines it looks at; on a refusal the line at fault stays
  // selected. Sets refus when it refuses and never clears it: the caller clears
  // it before the call. The program is a copy, so nothing in the store changes.
  void Compile(Programme programme, bool& refus);

  // Shows a verdict as Compile does: the selection walks the lines examined, the
  // refusal's box or each warning's question is shown on its line. Returns
  // whether the program may run (accepted, and no warning answered No).
  bool montre(const VerdictProgramme& verdict);

 private:
  void selectionne(int ligne);

  Programmes& programmes_;
  Dialogs& dialogues_;
};

}  // namespace navilo
