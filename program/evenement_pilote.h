// What a pilot run tells its listeners, in the order it happens: the chart
// window, the command-line checker's follow-up and the browser page read the run
// through these and nothing else of its insides.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace navilo {

enum class TypeEvenementPilote {
  Lancement,        // both programs accepted, pilot mode entered, no barge yet
  DebutEtape,       // a step begins: ligne, code (the action read)
  RetourDebut,      // the line read is no action (the return line): back to line 0
  Attente,          // the run tested the transition it waits on: ligne, code, tient
  PenicheSortie,    // the barge sailed out of the scene on the far side
  Alarme,           // a command refused: message, ligne (the action, or the condition waited on)
  ErreurExecution,  // a condition slot with no condition: message, ligne
  Stop,             // the run is over, whatever ended it
};

struct EvenementPilote {
  TypeEvenementPilote type = TypeEvenementPilote::Lancement;
  // The listing line concerned, -1 where none is.
  int ligne = -1;
  // The program read: 0 for a barge from the left, 1 from the right.
  int programme = 0;
  // The line's code as the program stores it (Windows-1252).
  std::string code;
  // DebutEtape: the condition line read with the action, on the next line.
  std::string condition;
  // Attente: whether the transition holds now.
  bool tient = false;
  // Alarme, ErreurExecution: the text of the box (UTF-8).
  std::string message;
};

// The listeners of one run, told in the order of subscription.
class DiffusionPilote {
 public:
  using Ecouteur = std::function<void(const EvenementPilote&)>;

  // Returns a handle for oublie.
  std::size_t ecoute(Ecouteur e) {
    ecouteurs_.emplace_back(++dernier_, std::move(e));
    return dernier_;
  }
  void oublie(std::size_t poignee) {
    std::erase_if(ecouteurs_, [poignee](const auto& p) { return p.first == poignee; });
  }
  void diffuse(const EvenementPilote& e) const {
    if (ecouteurs_.empty()) return;
    // A copy: a listener may subscribe or leave while it is told.
    const auto ecouteurs = ecouteurs_;
    for (const auto& p : ecouteurs) p.second(e);
  }

 private:
  std::vector<std::pair<std::size_t, Ecouteur>> ecouteurs_;
  std::size_t dernier_ = 0;
};

}  // namespace navilo
