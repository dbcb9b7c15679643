/*
 * Each request pushes an entry on a stack while the wrapped dialogs answer it, so a dialog opened
 * from within another sits above it. Message boxes store a copy of their message there; modal
 * windows and file dialogs push an empty entry.
 */
#include "common/dialogues_observes.h"

namespace navilo {

class DialoguesObserves::Pendant {
 public:
  Pendant(std::vector<Ouvert>& ouverts, std::optional<Message> m) : ouverts_(ouverts) {
    ouverts_.push_back({std::move(m)});
  }
  ~Pendant() { ouverts_.pop_back(); }
  Pendant(const Pendant&) = delete;
  Pendant& operator=(const Pendant&) = delete;

 private:
  std::vector<Ouvert>& ouverts_;
};

const Message* DialoguesObserves::messageOuvert() const {
  // The pointer returned aims into the stack: opening or closing a dialog can invalidate it.
  if (ouverts_.empty() || !ouverts_.back().message) return nullptr;
  return &*ouverts_.back().message;
}

Reponse DialoguesObserves::message(const Message& m) {
  // Pushed before surMessage runs, so that the callback already finds this box through
  // messageOuvert().
  Pendant p(ouverts_, m);
  if (surMessage) surMessage(m);
  return dialogues_.message(m);
}

void DialoguesObserves::montrerModal(FenetreModale f) {
  Pendant p(ouverts_, std::nullopt);
  dialogues_.montrerModal(f);
}

std::optional<std::string> DialoguesObserves::ouvrirFichier(const DialogueFichier& d) {
  Pendant p(ouverts_, std::nullopt);
  return dialogues_.ouvrirFichier(d);
}

std::optional<std::string> DialoguesObserves::enregistrerFichier(const DialogueFichier& d) {
  Pendant p(ouverts_, std::nullopt);
  return dialogues_.enregistrerFichier(d);
}

}  // namespace navilo
