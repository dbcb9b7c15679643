/*
 * Records every dialog request, then answers boxes and file dialogs from the front of a queue;
 * opening and saving share one queue and run no hook.
 */
#include "common/banc/dialogues_scriptes.h"

namespace navilo {

Reponse DialoguesScriptes::message(const Message& m) {
  messages.push_back(m);
  // Runs before the queue is read, so the hook can still add the answer to this very box.
  if (pendantOuvert) pendantOuvert();
  if (reponses.empty()) return m.parDefaut;
  const Reponse r = reponses.front();
  reponses.pop_front();
  return r;
}

void DialoguesScriptes::montrerModal(FenetreModale f) {
  modales.push_back(f);
  if (pendantOuvert) pendantOuvert();
  if (dansModale) dansModale(f);
}

std::optional<std::string> DialoguesScriptes::ouvrirFichier(const DialogueFichier& d) {
  dialoguesFichier.push_back(d);
  return prochainFichier();
}

std::optional<std::string> DialoguesScriptes::enregistrerFichier(const DialogueFichier& d) {
  dialoguesFichier.push_back(d);
  return prochainFichier();
}

std::vector<std::string> DialoguesScriptes::textes() const {
  std::vector<std::string> t;
  for (const auto& m : messages) t.push_back(m.texte);
  return t;
}

std::optional<std::string> DialoguesScriptes::prochainFichier() {
  // An exhausted script gives the same result as a queued nullopt: a cancel.
  if (fichiers.empty()) return std::nullopt;
  auto f = fichiers.front();
  fichiers.pop_front();
  return f;
}

}  // namespace navilo
