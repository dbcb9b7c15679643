// The speed of a pilot run: the seed's timings (×1, always at start), twice or
// four times as fast, or one step at a time on the pupil's say-so. The motions
// and the run's ticks keep their order; only their intervals are divided, and
// only in pilot mode: the manual mode keeps the seed's timings.
#pragma once

#include <functional>
#include <string>

#include "common/timer.h"
#include "lock/etat_ecluse.h"

namespace navilo {

enum class VitessePilotage { X1, X2, X4, PasAPas };
inline constexpr VitessePilotage kVitessesPilotage[] = {
    VitessePilotage::X1, VitessePilotage::X2, VitessePilotage::X4, VitessePilotage::PasAPas};

// "×1", "×2", "×4", "pas à pas" (UTF-8), as the chart window's title shows it.
const char* nomVitesse(VitessePilotage v);
// The command that chooses a speed, "Pilotage à vitesse ×2" or "Pilotage pas
// à pas" (UTF-8), and its shortcut, in Qt's notation ("Ctrl+2"; step mode's
// is not Ctrl+P, which a pupil presses to print, as everywhere else).
std::string commandeVitesse(VitessePilotage v);
const char* raccourciVitesse(VitessePilotage v);
// The shortcut that lets the next step begin in step mode.
inline constexpr const char* kRaccourciEtapeSuivante = "Ctrl+N";
// What the main window says of a speed other than the seed's, and how to go on
// in step mode (UTF-8); nothing at ×1.
std::string indicationVitesse(VitessePilotage v);

class Cadence {
 public:
  explicit Cadence(const EtatEcluse& etat) : etat_(etat) {}

  VitessePilotage vitesse() const { return vitesse_; }
  // Takes effect at once on the running timers.
  void setVitesse(VitessePilotage v);
  // What the timers' intervals are divided by now: 1 outside pilot mode and in
  // step mode.
  int diviseur() const;
  bool pasAPas() const { return vitesse_ == VitessePilotage::PasAPas; }

  // Told when the speed changes (the timers re-read their interval).
  std::function<void()> surChangement;

 private:
  const EtatEcluse& etat_;
  VitessePilotage vitesse_ = VitessePilotage::X1;
};

// A timer whose interval, as its users set it, is divided by the cadence's
// divisor each time it is set, enabled, or the speed changes.
class TimerCadence : public Timer {
 public:
  TimerCadence(Timer& reel, const Cadence& cadence);

  void setInterval(int ms) override;
  int interval() const override { return nominal_; }
  void setEnabled(bool actif) override;
  bool enabled() const override { return reel_.enabled(); }

  // The divided interval, applied to the real timer if it differs.
  void reapplique();

 private:
  Timer& reel_;
  const Cadence& cadence_;
  int nominal_;
};

}  // namespace navilo
