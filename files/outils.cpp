/*
 * Holds the state of the tools dialog without any drawing. A command button records its code and
 * sets fermee; the view closes on that flag, and the caller reads ChoixOutils afterwards. prepare
 * must run before each showing, since nothing else clears these two.
 */
#include "files/outils.h"

#include <utility>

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
  // ChoixOutils is not touched: it still holds kChoixAucun from prepare.
  fermee = true;
}

CommandeOutils commandeOutils(std::string_view nom) {
  static constexpr std::pair<std::string_view, CommandeOutils> kCommandes[] = {
      {"DlgOutils.BtNewClick", &DlgOutils::BtNewClick},
      {"DlgOutils.BtLoadClick", &DlgOutils::BtLoadClick},
      {"DlgOutils.BtSaveClick", &DlgOutils::BtSaveClick},
      {"DlgOutils.BtSaveAsClick", &DlgOutils::BtSaveAsClick},
      {"DlgOutils.BtPrintClick", &DlgOutils::BtPrintClick},
      {"DlgOutils.BtnInfoClick", &DlgOutils::BtnInfoClick},
      {"DlgOutils.BtQuitterClick", &DlgOutils::BtQuitterClick},
      {"DlgOutils.CancelBtnClick", &DlgOutils::CancelBtnClick},
      {"DlgOutils.prepare", &DlgOutils::prepare},
      {"DlgOutils.FormActivate", &DlgOutils::FormActivate},
  };
  // The match is exact, class prefix and case included; an unknown name gives a null pointer that
  // the caller must test before calling.
  for (const auto& [n, commande] : kCommandes) {
    if (n == nom) return commande;
  }
  return nullptr;
}

}  // namespace navilo
