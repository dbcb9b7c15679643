// The controller's place in the main window, in manual mode under the valve
// commands: a frame titled "Automate (Modbus)" with a button that opens or
// closes the server and a label that says what it does. Hidden, as the gate
// and valve buttons are, while the listing covers that part of the window.
#pragma once

#include "app/form1.h"
#include "app/ligne_commande.h"
#include "common/controle.h"
#include "common/dialogs.h"
#include "modbus/serveur.h"

namespace navilo::modbus {

class Pupitre {
 public:
  Pupitre(Form1& form1, ServeurModbus& serveur, Dialogs& dialogues);

  // Opens the server on adresseFenetre, or closes it; a server that cannot
  // listen says why in an error box.
  void BtModbusClick();
  // Follows the server: captions, and hidden while the listing lies over them.
  void actualise();

  // Where the button opens the server: the address of the command line, if
  // any, else the loopback address on port 1502.
  AdresseModbus adresseFenetre{"127.0.0.1", 1502};

  Controle GbModbus;  // the frame and its title
  Controle BtModbus;
  Controle LModbus;

 private:
  Form1& form1_;
  ServeurModbus& serveur_;
  Dialogs& dialogues_;
};

}  // namespace navilo::modbus
