// The tools dialog DlgOutils: which command the pupil chose, when the dialog
// closes, and which button has the focus. The dialog is shown modally by the tools
// command (files/fichiers.h), which then runs the command chosen.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "common/dialogs.h"

namespace navilo {

// Codes of ChoixOutils.
enum : std::int16_t {
  kChoixNouveau = 0,
  kChoixOuvrir = 1,
  kChoixEnregistrer = 2,
  kChoixEnregistrerSous = 3,
  kChoixImprimer = 4,
  kChoixQuitter = 5,
  kChoixAucun = 10,
};

class DlgOutils {
 public:
  explicit DlgOutils(Dialogs& dialogues);

  // Before each showing: nothing chosen, the dialog open.
  void prepare();
  // Each time the dialog becomes active, back from the about box too.
  void FormActivate();

  void BtNewClick() { choisit(kChoixNouveau); }
  void BtLoadClick() { choisit(kChoixOuvrir); }
  void BtSaveClick() { choisit(kChoixEnregistrer); }
  void BtSaveAsClick() { choisit(kChoixEnregistrerSous); }
  void BtPrintClick() { choisit(kChoixImprimer); }
  void BtQuitterClick() { choisit(kChoixQuitter); }
  // The about box, shown over the dialog, which stays open.
  void BtnInfoClick();
  // "Retour", also Escape: closes with nothing chosen.
  void CancelBtnClick();

  std::int16_t ChoixOutils = kChoixAucun;
  // Set when a button has ended the dialog: the view closes it.
  bool fermee = false;
  // The name of the button with the focus.
  std::string focus = "CancelBtn";

 private:
  void choisit(std::int16_t choix);

  Dialogs& dialogues_;
};

// The dialog's handlers by name ("DlgOutils.BtNewClick"), as the windows'
// description names its buttons' commands; null for another name.
using CommandeOutils = void (DlgOutils::*)();
CommandeOutils commandeOutils(std::string_view nom);

}  // namespace navilo
