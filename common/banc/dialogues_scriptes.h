// Dialogs that answer from a script, for the tests, the benchmarks and the
// command-line checker: every request is recorded, answers come from the script
// (the default button when the script is empty), and hooks run while a box or a
// modal window is "open", so that a caller can fire ticks behind a modal dialog
// or press the buttons of a modal window.
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/dialogs.h"
#include "common/refresh_sync.h"

namespace navilo {

class DialoguesScriptes : public Dialogs {
 public:
  Reponse message(const Message& m) override;
  void montrerModal(FenetreModale f) override;
  std::optional<std::string> ouvrirFichier(const DialogueFichier& d) override;
  std::optional<std::string> enregistrerFichier(const DialogueFichier& d) override;

  // Texts of the messages shown so far.
  std::vector<std::string> textes() const;

  // The answers to the next boxes, in order.
  std::deque<Reponse> reponses;
  // The paths chosen in the next file dialogs, in order; nothing for a cancel.
  std::deque<std::optional<std::string>> fichiers;
  // Runs while any box or modal window is open.
  std::function<void()> pendantOuvert;
  // Runs while a modal window is open, after pendantOuvert: what the pupil does
  // in it.
  std::function<void(FenetreModale)> dansModale;

  std::vector<Message> messages;
  std::vector<FenetreModale> modales;
  std::vector<DialogueFichier> dialoguesFichier;

 private:
  std::optional<std::string> prochainFichier();
};

// Counts the waits for the display refresh.
class BalayageCompte : public RefreshSync {};

}  // namespace navilo
