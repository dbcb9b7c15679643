// Every modal thing the behaviour asks for, as one synchronous call that returns
// the answer. The application runs the real dialogs (their nested event loop keeps
// the timers ticking); tests script the answers and record what was shown.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace navilo {

// The kinds of message box: the four titled kinds, the plain message without an
// icon, and the stop-icon box that reports an input/output error.
enum class TypeMessage { Avertissement, Erreur, Information, Confirmation, Simple, Arret };

enum class Reponse { Aucune, Oui, Non, OK, Annuler };

struct Message {
  TypeMessage type = TypeMessage::Simple;
  std::string titre;  // UTF-8
  std::string texte;  // UTF-8; a carriage return (13) starts a new line
  std::vector<Reponse> boutons;
  Reponse parDefaut = Reponse::OK;
  Reponse echap = Reponse::Aucune;  // the button the Escape key gives, if any

  bool operator==(const Message&) const = default;
};

// Message boxes as the system uses them.
Message messageErreur(const std::string& texte);
Message messageSimple(const std::string& titre, const std::string& texte);
Message messageConfirmation(const std::string& question);
Message messageErreurES(const std::string& texteErreur);  // "<text>." in a stop box titled "Navilo"

// The modal windows that are shown and closed by their own buttons.
enum class FenetreModale { Apropos1, Apropos2, DlgOutils };

struct DialogueFichier {
  std::string titre;
  std::string filtre;  // "Description|*.EXT"
  std::string extensionParDefaut;
  std::string nomInitial;
  // The folder to open in, ending with "/"; empty to let the platform choose
  // (the folder last used, else the pupil's documents).
  std::string dossierInitial;
};

class Dialogs {
 public:
  virtual ~Dialogs() = default;

  virtual Reponse message(const Message& m) = 0;
  virtual void montrerModal(FenetreModale f) = 0;
  // The chosen full path, or nothing when the pupil cancelled.
  virtual std::optional<std::string> ouvrirFichier(const DialogueFichier& d) = 0;
  virtual std::optional<std::string> enregistrerFichier(const DialogueFichier& d) = 0;
};

}  // namespace navilo
