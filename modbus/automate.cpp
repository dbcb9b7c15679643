/*
 * Turns coil presses into calls of the lock's click handlers and keeps the number of the last
 * alarm shown. The constructor hooks the dialogs' message callback, so derniereAlarme_ follows
 * alarms whatever raised them.
 */
#include "modbus/automate.h"

namespace navilo::modbus {
namespace {

bool estAlarme(const Message& m) {
  return m.type == TypeMessage::Erreur && numeroAlarme(m.texte) != 0;
}

}  // namespace

Automate::Automate(Form1& form1, DialoguesObserves& dialogues)
    : form1_(form1), dialogues_(dialogues) {
  // Any alarm counts, a click's or the pilot run's as well as the controller's.
  dialogues_.surMessage = [this](const Message& m) {
    // Other messages leave the number as it was, so it outlives the closing of its box.
    if (estAlarme(m)) derniereAlarme_ = numeroAlarme(m.texte);
  };
}

Automate::~Automate() {
  // The callback captures this, so it must not outlive the object.
  dialogues_.surMessage = nullptr;
}

bool Automate::alarmeOuverte() const {
  const Message* m = dialogues_.messageOuvert();
  return m && estAlarme(*m);
}

void Automate::presse(std::uint16_t bobine) {
  // Tested before the open-box guard below, which would otherwise block the acknowledgement.
  if (bobine == kBobineAcquitteAlarme) {
    if (alarmeOuverte() && dialogues_.fermeMessage) dialogues_.fermeMessage();
    return;
  }
  if (bobine >= kBoutons.size()) return;
  if (dialogues_.ouvert() || (modaleOuverte && modaleOuverte())) return;
  const Bouton& b = kBoutons[bobine];
  if (b.controle) {
    const Controle& c = form1_.ecluse.*b.controle;
    if (!c.visible || !c.enabled) return;
  } else if (form1_.commandesCouvertes()) {
    return;
  }
  (form1_.ecluse.*b.handler)();
  if (apresCommande) apresCommande();
}

void Automate::litEntrees(std::uint8_t* entrees, std::uint16_t* registres) const {
  modbus::litEntrees(form1_, alarmeOuverte(), derniereAlarme_, entrees, registres);
}

}  // namespace navilo::modbus
