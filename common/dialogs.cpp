/*
 * Fills in ready-made Message values for the common boxes; showing them is left to a Dialogs
 * object.
 */
#include "common/dialogs.h"

namespace navilo {

Message messageErreur(const std::string& texte) {
  return {TypeMessage::Erreur, "Erreur", texte, {Reponse::OK}, Reponse::OK, Reponse::Aucune};
}

Message messageSimple(const std::string& titre, const std::string& texte) {
  return {TypeMessage::Simple, titre, texte, {Reponse::OK}, Reponse::OK, Reponse::Aucune};
}

// Oui is the default button, while Escape answers Non.
Message messageConfirmation(const std::string& question) {
  return {TypeMessage::Confirmation,    "Confirmation", question,
          {Reponse::Oui, Reponse::Non}, Reponse::Oui,   Reponse::Non};
}

// The period is added here, so "Disque plein" must arrive without one.
Message messageErreurES(const std::string& texteErreur) {
  return {TypeMessage::Arret, "Navilo",    texteErreur + ".",
          {Reponse::OK},      Reponse::OK, Reponse::Aucune};
}

}  // namespace navilo
