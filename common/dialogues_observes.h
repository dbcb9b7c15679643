// Dialogs that pass every request on to other dialogs and tell, meanwhile, what
// is open: a caller that is not the pupil (a programmable controller) must know
// when the window's buttons cannot be reached, and which message box waits for
// its OK.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/dialogs.h"

namespace navilo {

class DialoguesObserves : public Dialogs {
 public:
  explicit DialoguesObserves(Dialogs& dialogues) : dialogues_(dialogues) {}

  Reponse message(const Message& m) override;
  void montrerModal(FenetreModale f) override;
  std::optional<std::string> ouvrirFichier(const DialogueFichier& d) override;
  std::optional<std::string> enregistrerFichier(const DialogueFichier& d) override;

  // Whether a box, a modal window or a file dialog is open.
  bool ouvert() const { return !ouverts_.empty(); }
  // The message box that was opened last and is still open, when it is the
  // innermost thing open; nothing otherwise.
  const Message* messageOuvert() const;
  // Told of every message box as it opens.
  std::function<void(const Message&)> surMessage;
  // Closes the innermost open message box as its default button does; bound by
  // the platform that shows the boxes.
  std::function<void()> fermeMessage;

 private:
  struct Ouvert {
    std::optional<Message> message;
  };
  // Pushed for the time of one call, popped however it ends.
  class Pendant;

  Dialogs& dialogues_;
  std::vector<Ouvert> ouverts_;
};

}  // namespace navilo
