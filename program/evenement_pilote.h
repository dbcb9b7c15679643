// What a pilot run tells its listeners, in the order it happens: the chart
// window, the command-line checker's follow-up and the browser page read the run
// through these and nothing else of its insides.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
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

// The listeners of one run, told in the order of subscription. A listener may
// subscribe or leave, itself or another, while it is told: one that left is not
// told again, not even the rest of this event; one that came is told from the
// next event on.
class DiffusionPilote {
 public:
  using Ecouteur = std::function<void(const EvenementPilote&)>;

  // Returns a handle for oublie.
  std::size_t ecoute(Ecouteur e) {
    ecouteurs_.push_back(std::make_unique<Entree>(Entree{++dernier_, std::move(e)}));
    return dernier_;
  }
  void oublie(std::size_t poignee) {
    for (auto& p : ecouteurs_) {
      if (p->poignee == poignee) {
        p->poignee = 0;
        partis_ = true;
      }
    }
    // While told, an entry stays where it is (the one told may be the one
    // leaving): the one told last sweeps.
    if (enDiffusion_ == 0 && partis_) balaie();
  }
  void diffuse(const EvenementPilote& e) {
    // No copy of the list: each entry has its own place, which a subscription
    // in the middle does not move.
    const std::size_t n = ecouteurs_.size();
    if (n == 0) return;
    struct Tour {
      DiffusionPilote& d;
      explicit Tour(DiffusionPilote& dd) : d(dd) { ++d.enDiffusion_; }
      ~Tour() {
        if (--d.enDiffusion_ == 0 && d.partis_) d.balaie();
      }
    } tour(*this);
    for (std::size_t i = 0; i < n; ++i) {
      Entree& p = *ecouteurs_[i];
      if (p.poignee != 0) p.ecouteur(e);
    }
  }

 private:
  struct Entree {
    std::size_t poignee;  // 0 once it left
    Ecouteur ecouteur;
  };
  void balaie() {
    partis_ = false;
    std::erase_if(ecouteurs_, [](const auto& p) { return p->poignee == 0; });
  }

  std::vector<std::unique_ptr<Entree>> ecouteurs_;
  std::size_t dernier_ = 0;
  int enDiffusion_ = 0;
  bool partis_ = false;
};

}  // namespace navilo
