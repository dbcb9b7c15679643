/*
 * Lays out the controller's frame, button and label, and keeps them in step with the server. The
 * click handler toggles the server, then actualise rewrites the captions from its actual state, so
 * a failed start still reads as stopped.
 */
#include "modbus/pupitre.h"

#include <string>

namespace navilo::modbus {

Pupitre::Pupitre(Form1& form1, ServeurModbus& serveur, Dialogs& dialogues)
    : form1_(form1), serveur_(serveur), dialogues_(dialogues) {
  GbModbus.bornes(8, 338, 153, 64);
  GbModbus.caption = "Automate (Modbus)";
  BtModbus.bornes(14, 364, 65, 25);
  LModbus.bornes(84, 362, 74, 30);
  actualise();
}

void Pupitre::BtModbusClick() {
  if (serveur_.actif()) {
    serveur_.arrete();
  } else if (const auto erreur = serveur_.ecoute(adresseFenetre)) {
    dialogues_.message(messageErreur("Le serveur Modbus ne peut pas écouter sur " +
                                     adresseFenetre.adresse + ":" +
                                     std::to_string(adresseFenetre.port) + " :\r" + *erreur + "."));
  }
  actualise();
}

// The client count is read only here, so it must be called again whenever clients come or go.
void Pupitre::actualise() {
  const bool visible = !form1_.commandesCouvertes();
  for (Controle* c : {&GbModbus, &BtModbus, &LModbus}) c->visible = visible;
  if (!serveur_.actif()) {
    BtModbus.caption = "Démarrer";
    LModbus.caption = "arrêté";
    return;
  }
  BtModbus.caption = "Arrêter";
  const int n = serveur_.clients();
  const std::string clients = n == 0   ? "en attente"
                              : n == 1 ? "1 client"
                                       : std::to_string(n) + " clients";
  // The port comes from the server itself, since adresseFenetre can be changed after it opened.
  LModbus.caption = "port " + std::to_string(serveur_.adresse().port) + "\r" + clients;
}

}  // namespace navilo::modbus
