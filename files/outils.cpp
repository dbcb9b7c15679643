#include "files/outils.h"

namespace navilo {

DlgOutils::DlgOutils(Dialogs& dialogues) : dialogues_(dialogues) {}

void DlgOutils::prepare() {
  ChoixOutils = kChoixAucun;
  fermee = false;
  focus = "CancelBtn";
}

void DlgOutils::FormActivate() {
  focus = "CancelBtn";
}

void DlgOutils::choisit(std::int16_t choix) {
  ChoixOutils = choix;
  fermee = true;
}

void DlgOutils::BtnInfoClick() {
  dialogues_.montrerModal(FenetreModale::Apropos2);
  // Back from the about box, the dialog is active again.
  FormActivate();
}

void DlgOutils::CancelBtnClick() {
  fermee = true;
}

}  // namespace navilo
