// The lock state: one-byte globals of the simulator, declared together and
// followed by the operating mode. Read and written directly by the commands, the
// animation engine, the pilot run and the mode switch.
#pragma once

#include <cstdint>

namespace navilo {

// Motion codes of Mouvement.
enum : std::uint8_t {
  kAucunMouvement = 0,
  kFermeturePorte1 = 1,
  kFermeturePorte2 = 2,
  kOuverturePorte1 = 3,
  kOuverturePorte2 = 4,
  kMonteeEau = 5,
  kDescenteEau = 6,
  kBateauVersDroite = 7,
  kBateauVersGauche = 8,
};

// Barge position codes of PositionPeniche.
enum : std::uint8_t {
  kArriveGauche = 0,
  kAttenteGauche = 1,
  kDansSas = 2,
  kAttenteDroite = 3,
  kArriveDroite = 4,
  kPasDePeniche = 5,
};

// Codes of Mode.
enum : std::uint8_t { kModeManuel = 0, kModeProgrammation = 1, kModePilotage = 2 };

struct EtatEcluse {
  std::uint8_t Mouvement = 0;
  std::uint8_t EauHaute = 0;
  std::uint8_t Porte1Fermee = 0;
  std::uint8_t Porte2Fermee = 0;
  std::uint8_t Vanne1Fermee = 0;
  std::uint8_t Vanne2Fermee = 0;
  std::uint8_t PositionPeniche = 0;
  std::uint8_t SensPeniche = 0;
  std::uint8_t Mode = 0;

  bool operator==(const EtatEcluse&) const = default;
};

}  // namespace navilo
