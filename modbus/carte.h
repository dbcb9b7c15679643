// The register map that a programmable controller sees: what it reads (discrete
// inputs and input registers) and the buttons it presses (coils). Addresses
// count from 0, as on the wire; the names are those of the README's table.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "app/form1.h"
#include "lock/ecluse.h"

namespace navilo::modbus {

// Discrete inputs (function 2): the lock's sensors. A gate, the water or the
// barge in motion is at none of its places, as a real limit switch would say.
enum Entree : std::uint16_t {
  kEntreePorte1Ouverte,
  kEntreePorte1Fermee,
  kEntreePorte2Ouverte,
  kEntreePorte2Fermee,
  kEntreeVanne1Ouverte,
  kEntreeVanne2Ouverte,
  kEntreeEauHaute,
  kEntreeEauBasse,
  kEntreePenicheAttenteGauche,
  kEntreePenicheDansSas,
  kEntreePenicheAttenteDroite,
  kEntreePasDePeniche,
  kEntreeMouvementEnCours,
  kEntreeAlarmeOuverte,
  kNombreEntrees
};

// Input registers (function 4).
enum Registre : std::uint16_t {
  kRegistreDerniereAlarme,  // 0 until the first alarm, then its number (numeroAlarme)
  kRegistreCodeMouvement,   // Mouvement, 0 to 8
  kRegistreCodeMode,        // Mode: 0 manual, 1 programming, 2 pilot
  kNombreRegistres
};

// Coils (functions 1, 5 and 15): a rising edge is one press of the button.
enum Bobine : std::uint16_t {
  kBobineFermeP1,
  kBobineOuvreP1,
  kBobineFermeP2,
  kBobineOuvreP2,
  kBobineFermeV1,
  kBobineOuvreV1,
  kBobineFermeV2,
  kBobineOuvreV2,
  kBobineArriveGauche,
  kBobineArriveDroite,
  kBobineAvancePeniche,
  kBobineAcquitteAlarme,
  kNombreBobines
};

// What the README's tables say of each address.
struct Nom {
  std::uint16_t adresse;
  const char* nom;
};
extern const std::array<Nom, kNombreEntrees> kNomsEntrees;
extern const std::array<Nom, kNombreRegistres> kNomsRegistres;
extern const std::array<Nom, kNombreBobines> kNomsBobines;

// The button a coil presses, with the control whose state says whether it can
// be pressed (the barge buttons), or whether the listing covers it (the gates
// and valves).
struct Bouton {
  void (Ecluse::*handler)();
  Controle Ecluse::*controle;  // null for the gate and valve buttons
};
extern const std::array<Bouton, kBobineAcquitteAlarme> kBoutons;

// The number of an alarm's text, 1 to 12 (the four interlocks, then the eight
// refusals of the barge); 0 for any other text.
std::uint16_t numeroAlarme(const std::string& texte);
// The text of an alarm's number, empty for none.
std::string texteAlarme(std::uint16_t numero);

// The sensors and registers of the lock's state; alarmeOuverte from the dialogs.
void litEntrees(const Form1& form1, bool alarmeOuverte, std::uint16_t derniereAlarme,
                std::uint8_t* entrees, std::uint16_t* registres);

}  // namespace navilo::modbus
