/*
 * Keeps what a view of the chart needs: the steps of the current program, the checker's refusal
 * and the marks of a run. Two paths change it: a fresh reading, when the program differs from the
 * copy last read, and the events sent by the pilot. Both raise the version, by which a view knows
 * it must draw again; the texts are built from this state on request.
 */
#include "program/suivi_grafcet.h"

#include "program/verificateur.h"

namespace navilo {

SuiviGrafcet::SuiviGrafcet(Programmes& programmes, Pilote& pilote, const EtatEcluse& etat,
                           const Cadence& cadence)
    : programmes_(programmes), pilote_(pilote), etat_(etat), cadence_(cadence) {
  // The listener captures this object, so its handle is kept for the destructor to withdraw it; a
  // later event would otherwise reach a destroyed object.
  ecoute_ = pilote_.evenements.ecoute([this](const EvenementPilote& e) { recoit(e); });
  actualise();
}

SuiviGrafcet::~SuiviGrafcet() {
  pilote_.evenements.oublie(ecoute_);
}

bool SuiviGrafcet::actualise() {
  const Programme& p = programmes_.ProgrammeCourant();
  // Compares content, so it can be called after any event at little cost. The flag forces the
  // first reading, even of a program equal to the default one.
  if (lu_ && p == programme_) return false;
  const bool edite = lu_ && etat_.Mode != kModePilotage;
  lu_ = true;
  programme_ = p;
  etapes_ = etapesGrafcet(p);
  const VerdictProgramme v = examine(p);
  raison_.reset();
  // The message can be dereferenced because examine() sets it with every refusal.
  if (!v.accepte) raison_ = "Ligne " + std::to_string(v.ligne.value_or(0)) + " : " + *v.message;
  // An edit after a run: the chart is the pupil's again, without the run's marks.
  if (edite && etatRun_ != EtatSuiviGrafcet::EnCours) {
    etatRun_ = EtatSuiviGrafcet::Programmation;
    active_.reset();
    attendue_.reset();
  }
  ++version_;
  return true;
}

void SuiviGrafcet::recoit(const EvenementPilote& e) {
  const auto etape = [](int ligneAction) { return ligneAction / 2 + 1; };
  switch (e.type) {
    case TypeEvenementPilote::Lancement:
      etatRun_ = EtatSuiviGrafcet::EnCours;
      active_ = 0;
      attendue_ = 0;
      tient_ = false;
      message_.clear();
      break;
    case TypeEvenementPilote::DebutEtape:
      // Reads the program before placing the marks, so that the step number refers to the current
      // chart.
      actualise();
      active_ = etape(e.ligne);
      attendue_ = active_;
      tient_ = false;
      break;
    case TypeEvenementPilote::Attente:
      // Back at step 0 the run tests once more the condition of the step it
      // left; the chart waits for the next barge there, on transition 0.
      if (active_ == 0) break;
      attendue_ = (e.ligne + 1) / 2;
      tient_ = e.tient;
      break;
    case TypeEvenementPilote::RetourDebut:
      active_ = 0;
      attendue_ = 0;
      tient_ = false;
      break;
    case TypeEvenementPilote::Alarme:
      etatRun_ = EtatSuiviGrafcet::Alarme;
      message_ = e.message;
      break;
    case TypeEvenementPilote::ErreurExecution:
      etatRun_ = EtatSuiviGrafcet::ErreurExecution;
      message_ = e.message;
      break;
    case TypeEvenementPilote::Stop:
      // A stop that follows an alarm or an error leaves that state and its message in place.
      if (etatRun_ == EtatSuiviGrafcet::EnCours) etatRun_ = EtatSuiviGrafcet::Arrete;
      break;
    case TypeEvenementPilote::PenicheSortie:
      break;
  }
  ++version_;
}

// Transition 0 is judged from the barge's present position; the others give the result of the
// run's last test.
bool SuiviGrafcet::receptiviteVraie() const {
  // Step 0 waits for a barge standing at either side.
  if (attendue_ == 0 && etatRun_ == EtatSuiviGrafcet::EnCours) {
    return etat_.PositionPeniche == kAttenteGauche || etat_.PositionPeniche == kAttenteDroite;
  }
  return tient_;
}

std::string SuiviGrafcet::titre() const {
  return std::string("GRAFCET - programme de ") +
         (programmes_.TabSet1.tabIndex == 0 ? "gauche" : "droite") + " - " +
         nomVitesse(cadence_.vitesse());
}

std::string SuiviGrafcet::ligneEtat() const {
  const auto ou = [this] {
    if (!active_) return std::string();
    // Step k stands for the action of line 2(k - 1).
    std::string t = "étape " + std::to_string(*active_);
    if (*active_ > 0) t += " (ligne " + std::to_string(2 * (*active_ - 1)) + ")";
    return t;
  };
  switch (etatRun_) {
    case EtatSuiviGrafcet::EnCours: {
      std::string t = "Étape active : " + ou();
      // The chart may have fewer steps than the marked transition's number, so the index is
      // checked first.
      if (attendue_ && static_cast<std::size_t>(*attendue_) < etapes_.size()) {
        t += ", attend « " + etapes_[static_cast<std::size_t>(*attendue_)].receptivite +
             " » : " + (receptiviteVraie() ? "vraie" : "fausse");
      }
      if (pilote_.attendUnPas()) t += " - étape suivante : Ctrl+N";
      return t;
    }
    case EtatSuiviGrafcet::Alarme:
      return "Arrêté par une alarme à l'" + ou() + " : " + message_;
    case EtatSuiviGrafcet::ErreurExecution:
      return "Arrêté par une erreur à l'" + ou() + " : " + message_;
    case EtatSuiviGrafcet::Arrete:
      return "Pilotage arrêté à l'" + ou();
    case EtatSuiviGrafcet::Programmation:
      break;
  }
  // Reached only in the programming state, where a refusal takes precedence over the step count.
  if (raison_) return *raison_;
  return std::to_string(etapes_.size()) + " étapes";
}

// An index past the end gives an empty text.
std::string SuiviGrafcet::description(std::size_t k) const {
  if (k >= etapes_.size()) return {};
  const EtapeGrafcet& e = etapes_[k];
  std::string t = "Étape " + std::to_string(k);
  if (k == 0) {
    t += ", initiale";
  } else {
    t += ", ligne " + std::to_string(e.ligneAction) + " : " +
         (e.action.empty() ? std::string("aucune action") : e.action);
  }
  t += ", jusqu'à " + e.receptivite;
  if (active_ && static_cast<std::size_t>(*active_) == k) t += ", active";
  return t;
}

}  // namespace navilo
