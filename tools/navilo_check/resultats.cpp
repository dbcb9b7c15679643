/*
 * Turns outcomes, sides and barge positions into fixed English words for the outputs, and decides
 * whether a whole file succeeded.
 */
#include "tools/navilo_check/resultats.h"

namespace navilo::check {

const char* nomIssue(Issue issue) {
  switch (issue) {
    case Issue::Passe:
      return "passed";
    case Issue::Alarme:
      return "alarm";
    case Issue::ErreurExecution:
      return "runtime-error";
    case Issue::Bloque:
      return "stalled";
    case Issue::NonLance:
      return "not-run";
  }
  // With no default in the switch, a compiler can warn when a new Issue has no name.
  return "not-run";
}

const char* nomCote(Cote cote) {
  return cote == Cote::Gauche ? "left" : "right";
}

const char* nomPositionPeniche(std::uint8_t position) {
  switch (position) {
    case 0:
      return "arriving-left";
    case 1:
      return "waiting-left";
    case 2:
      return "chamber";
    case 3:
      return "waiting-right";
    case 4:
      return "arriving-right";
    // 5, the position an EtatFinal starts with, ends here, as does any higher value.
    default:
      return "none";
  }
}

bool ResultatFichier::reussi() const {
  for (const ResultatCote* c : {&gauche, &droite}) {
    if (!c->passe() || c->erreurGrafcet) return false;
  }
  return true;
}

}  // namespace navilo::check
