/*
 * Keeps print output in public fields instead of sending it to a device.
 */
#include "common/banc/imprimante_enregistree.h"

#include <cerrno>

namespace navilo {

bool ImprimanteEnregistree::choisir() {
  ++dialoguesMontres;
  return confirme;
}

std::optional<ErreurES> ImprimanteEnregistree::commencer() {
  if (erreurAuDebut) return erreurAuDebut;
  ++travauxCommences;
  return std::nullopt;
}

void ImprimanteEnregistree::police(const PoliceImpression& p) {
  policeChoisie = p;
}

std::optional<ErreurES> ImprimanteEnregistree::ligne(const std::string& texteUtf8) {
  // The index counts lines kept over all jobs: with 3 kept, index 3 fails the fourth, and each
  // retry too, since a failed line is not stored.
  if (ligneEnErreur && static_cast<int>(lignes.size()) == *ligneEnErreur) {
    return erreurDeLigne.value_or(ErreurES::depuisErrno(EIO));
  }
  lignes.push_back(texteUtf8);
  return std::nullopt;
}

std::optional<ErreurES> ImprimanteEnregistree::terminer() {
  if (erreurALaFin) return erreurALaFin;
  ++travauxTermines;
  return std::nullopt;
}

}  // namespace navilo
