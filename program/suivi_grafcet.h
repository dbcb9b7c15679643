// What the GRAFCET window shows, kept by the core: the chart of the program on
// the tab shown, why its structure cannot be drawn (the checker's own message
// and line), and during and after a pilot run the active step, the transition
// the run waits on and whether its receptivity holds, all read from what the
// run tells.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "lock/etat_ecluse.h"
#include "program/cadence.h"
#include "program/grafcet.h"
#include "program/pilote.h"
#include "program/programmes.h"

namespace navilo {

enum class EtatSuiviGrafcet { Programmation, EnCours, Alarme, ErreurExecution, Arrete };

class SuiviGrafcet {
 public:
  SuiviGrafcet(Programmes& programmes, Pilote& pilote, const EtatEcluse& etat,
               const Cadence& cadence);
  ~SuiviGrafcet();
  SuiviGrafcet(const SuiviGrafcet&) = delete;
  SuiviGrafcet& operator=(const SuiviGrafcet&) = delete;

  // Reads the program shown again; true when the chart changed.
  bool actualise();

  const std::vector<EtapeGrafcet>& etapes() const { return etapes_; }
  // The checker's refusal, "Ligne N : message", when the structure is broken.
  const std::optional<std::string>& raison() const { return raison_; }
  EtatSuiviGrafcet etat() const { return etatRun_; }
  // The active step (a dot in it), shown from the start of a run until the next
  // edit; the transition below it is the one waited on.
  std::optional<int> etapeActive() const { return active_; }
  std::optional<int> transitionAttendue() const { return attendue_; }
  // Whether the waited transition's receptivity holds, as last tested.
  bool receptiviteVraie() const;

  // "GRAFCET - programme de gauche - ×1" (UTF-8).
  std::string titre() const;
  // One French line under the chart: the refusal, the run's state, or the count.
  std::string ligneEtat() const;
  // What a screen reader says of step k: "Étape 2, ligne 2 : Ouvrir Vanne 1,
  // jusqu'à Eau en Bas", with "active" for the active step.
  std::string description(std::size_t k) const;

  // Bumped at every change a view must draw.
  unsigned version() const { return version_; }

 private:
  void recoit(const EvenementPilote& e);

  Programmes& programmes_;
  Pilote& pilote_;
  const EtatEcluse& etat_;
  const Cadence& cadence_;
  std::size_t ecoute_ = 0;

  Programme programme_;
  bool lu_ = false;
  std::vector<EtapeGrafcet> etapes_;
  std::optional<std::string> raison_;
  EtatSuiviGrafcet etatRun_ = EtatSuiviGrafcet::Programmation;
  std::optional<int> active_;
  std::optional<int> attendue_;
  bool tient_ = false;
  std::string message_;
  unsigned version_ = 0;
};

}  // namespace navilo
