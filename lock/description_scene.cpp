/*
 * Turns the lock's state into one French text, in fixed order: gate 1, valve 1, gate 2, valve 2,
 * water, barge. A movement under way takes precedence over the resting state of the gate or water
 * it concerns. Nothing is kept between calls.
 */
#include "lock/description_scene.h"

namespace navilo {
namespace {

// Both motion flags are tested before fermee, which counts only at rest. The trailing space lets
// the next sentence be appended directly.
std::string porte(int numero, bool fermee, bool seFerme, bool sOuvre) {
  const char* cote = numero == 1 ? " (à gauche) : " : " (à droite) : ";
  const char* etat = seFerme  ? "en train de se fermer"
                     : sOuvre ? "en train de s'ouvrir"
                     : fermee ? "fermée"
                              : "ouverte";
  return "Porte " + std::to_string(numero) + cote + etat + ". ";
}

std::string vanne(int numero, bool fermee) {
  return "Vanne " + std::to_string(numero) + (fermee ? " : fermée. " : " : ouverte. ");
}

// Returns null for a position outside the five listed, which the caller reads as no barge.
const char* lieu(std::uint8_t position) {
  switch (position) {
    case kArriveGauche:
      return "arrive par la gauche";
    case kAttenteGauche:
      return "attend à gauche, devant la porte 1";
    case kDansSas:
      return "dans le sas";
    case kAttenteDroite:
      return "attend à droite, devant la porte 2";
    case kArriveDroite:
      return "arrive par la droite";
    default:
      return nullptr;
  }
}

}  // namespace

std::string descriptionScene(const EtatEcluse& e) {
  // Mouvement holds a single value, so at most one part is described as moving.
  const std::uint8_t m = e.Mouvement;
  std::string texte = porte(1, e.Porte1Fermee, m == kFermeturePorte1, m == kOuverturePorte1);
  texte += vanne(1, e.Vanne1Fermee);
  texte += porte(2, e.Porte2Fermee, m == kFermeturePorte2, m == kOuverturePorte2);
  texte += vanne(2, e.Vanne2Fermee);
  texte += m == kMonteeEau     ? "Eau du sas : en train de monter. "
           : m == kDescenteEau ? "Eau du sas : en train de descendre. "
           : e.EauHaute        ? "Eau du sas : en haut. "
                               : "Eau du sas : en bas. ";
  const char* place = lieu(e.PositionPeniche);
  if (!place) return texte + "Pas de péniche.";
  texte += std::string("Péniche : ") + place;
  // In the chamber and moving right gives "Péniche : dans le sas, elle avance vers la droite."
  if (m == kBateauVersDroite) texte += ", elle avance vers la droite";
  if (m == kBateauVersGauche) texte += ", elle avance vers la gauche";
  return texte + ".";
}

}  // namespace navilo
