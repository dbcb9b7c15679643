// The seams of the core in the browser. Timers run on the page's clock; the
// boxes and modal windows are the page's own, and the core waits for the
// pupil's answer through Asyncify while the page's timers keep ticking into it;
// the printer writes the printout into the page's print page; a scene change
// is drawn at the page's next animation frame.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "common/dialogs.h"
#include "common/printer.h"
#include "common/refresh_sync.h"
#include "common/timer.h"

namespace navilo::web {

// One of the windows' timers, started and stopped on the page, which calls
// top() at each of its ticks.
class TimerWeb : public Timer {
 public:
  explicit TimerWeb(int numero) : numero_(numero) {}
  void setInterval(int ms) override;
  int interval() const override { return intervalle_; }
  void setEnabled(bool actif) override;
  bool enabled() const override { return actif_; }
  void top() { tick(); }

 private:
  int numero_;
  int intervalle_ = 1000;
  bool actif_ = false;
};

// The page draws the scene after the change (a tick's at once, a click's at its
// next animation frame): the core need not wait for it.
class BalayageWeb : public RefreshSync {};

// The page's boxes. The page holds one box waiting at a time: a modal window
// asked for while another box waits (the about box over the tools dialog) is
// shown over it and the call returns at once; the page then tells the core
// when it closes, as the desktop's window activation does.
class DialoguesWeb : public Dialogs {
 public:
  Reponse message(const Message& m) override;
  void montrerModal(FenetreModale f) override;
  std::optional<std::string> ouvrirFichier(const DialogueFichier& d) override;
  std::optional<std::string> enregistrerFichier(const DialogueFichier& d) override;

  // Whether a box waits for the pupil (the seams' own test reads it).
  bool enAttente() const { return enAttente_; }

 private:
  bool enAttente_ = false;
};

// The printout as lines of the page's print page, which the browser prints.
class ImprimanteWeb : public Printer {
 public:
  bool choisir() override;
  std::optional<ErreurES> commencer() override;
  void police(const PoliceImpression& p) override;
  std::optional<ErreurES> ligne(const std::string& texteUtf8) override;
  std::optional<ErreurES> terminer() override;
};

}  // namespace navilo::web
