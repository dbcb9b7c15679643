// Dialogs for tests: every request is recorded, answers come from a script (the
// default button when the script is empty), and a hook runs while a box is
// "open", so that a test can fire ticks behind a modal dialog.
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/dialogs.h"
#include "common/refresh_sync.h"

namespace navilo::test {

class DialoguesScriptes : public Dialogs {
 public:
  Reponse message(const Message& m) override {
    messages.push_back(m);
    if (pendantOuvert) pendantOuvert();
    if (reponses.empty()) return m.parDefaut;
    const Reponse r = reponses.front();
    reponses.pop_front();
    return r;
  }
  void montrerModal(FenetreModale f) override {
    modales.push_back(f);
    if (pendantOuvert) pendantOuvert();
  }
  std::optional<std::string> ouvrirFichier(const DialogueFichier& d) override {
    dialoguesFichier.push_back(d);
    return prochainFichier();
  }
  std::optional<std::string> enregistrerFichier(const DialogueFichier& d) override {
    dialoguesFichier.push_back(d);
    return prochainFichier();
  }
  bool imprimer() override {
    ++impressionsDemandees;
    return confirmeImpression;
  }

  // Texts of the messages shown so far.
  std::vector<std::string> textes() const {
    std::vector<std::string> t;
    for (const auto& m : messages) t.push_back(m.texte);
    return t;
  }

  std::deque<Reponse> reponses;
  std::deque<std::optional<std::string>> fichiers;
  bool confirmeImpression = true;
  std::function<void()> pendantOuvert;

  std::vector<Message> messages;
  std::vector<FenetreModale> modales;
  std::vector<DialogueFichier> dialoguesFichier;
  int impressionsDemandees = 0;

 private:
  std::optional<std::string> prochainFichier() {
    if (fichiers.empty()) return std::nullopt;
    auto f = fichiers.front();
    fichiers.pop_front();
    return f;
  }
};

// Counts the waits for the display refresh.
class BalayageCompte : public RefreshSync {
 public:
  void attendre() override { ++attentes; }
  int attentes = 0;
};

}  // namespace navilo::test
