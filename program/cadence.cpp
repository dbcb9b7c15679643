/*
 * Names the pilot speeds and applies them to timers. TimerCadence wraps a real timer: its users
 * set and read the nominal interval, while the real timer runs on that interval divided by
 * Cadence::diviseur. The divisor depends on the speed and on the lock's mode, so it is read afresh
 * each time.
 */
#include "program/cadence.h"

#include <algorithm>

namespace navilo {

const char* nomVitesse(VitessePilotage v) {
  switch (v) {
    case VitessePilotage::X1:
      return "×1";
    case VitessePilotage::X2:
      return "×2";
    case VitessePilotage::X4:
      return "×4";
    case VitessePilotage::PasAPas:
      return "pas à pas";
  }
  return "";
}

std::string commandeVitesse(VitessePilotage v) {
  return v == VitessePilotage::PasAPas ? std::string("Pilotage ") + nomVitesse(v)
                                       : std::string("Pilotage à vitesse ") + nomVitesse(v);
}

const char* raccourciVitesse(VitessePilotage v) {
  switch (v) {
    case VitessePilotage::X1:
      return "Ctrl+1";
    case VitessePilotage::X2:
      return "Ctrl+2";
    case VitessePilotage::X4:
      return "Ctrl+4";
    case VitessePilotage::PasAPas:
      return "Ctrl+Shift+E";
  }
  return "";
}

std::string indicationVitesse(VitessePilotage v) {
  if (v == VitessePilotage::X1) return {};
  if (v == VitessePilotage::PasAPas) {
    return commandeVitesse(v) + " - étape suivante : " + kRaccourciEtapeSuivante;
  }
  return commandeVitesse(v);
}

void Cadence::setVitesse(VitessePilotage v) {
  if (v == vitesse_) return;
  vitesse_ = v;
  if (surChangement) surChangement();
}

int Cadence::diviseur() const {
  if (etat_.Mode != kModePilotage) return 1;
  switch (vitesse_) {
    case VitessePilotage::X2:
      return 2;
    case VitessePilotage::X4:
      return 4;
    case VitessePilotage::X1:
    case VitessePilotage::PasAPas:
      return 1;
  }
  return 1;
}

TimerCadence::TimerCadence(Timer& reel, const Cadence& cadence)
    : reel_(reel), cadence_(cadence), nominal_(reel.interval()) {
  // The wrapper takes over the real timer's tick and passes it on as its own.
  reel_.setOnTick([this] { tick(); });
}

void TimerCadence::setInterval(int ms) {
  nominal_ = ms;
  // Setting the interval starts a new period, as the real timer does.
  reel_.setInterval(std::max(1, ms / cadence_.diviseur()));
}

void TimerCadence::setEnabled(bool actif) {
  // A change of mode alters the divisor without calling surChangement, so the interval is brought
  // up to date before starting.
  if (actif) reapplique();
  reel_.setEnabled(actif);
}

void TimerCadence::reapplique() {
  // At ×4, 100 ms becomes 25; 3 ms would become 0 and is held at 1.
  const int voulu = std::max(1, nominal_ / cadence_.diviseur());
  // Setting an equal interval would needlessly restart the current period.
  if (reel_.interval() != voulu) reel_.setInterval(voulu);
}

}  // namespace navilo
