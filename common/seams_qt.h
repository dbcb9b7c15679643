// The seams bound to Qt: a precise timer, the refresh wait, and the real modal
// dialogs.
#pragma once

#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <map>
#include <utility>

#include "common/dialogs.h"
#include "common/refresh_sync.h"
#include "common/timer.h"

namespace navilo::qt {

// A QTimer with Qt::PreciseTimer, so that a motion lasts its ticks times its
// interval. After each tick, apresTop lets the views follow the new state.
class TimerQt : public Timer {
 public:
  TimerQt();
  void setInterval(int ms) override;
  int interval() const override { return timer_.interval(); }
  void setEnabled(bool actif) override;
  bool enabled() const override { return timer_.isActive(); }

  std::function<void()> apresTop;

 private:
  QTimer timer_;
};

// The scene widget repaints through the toolkit's own frame pacing: a change made
// now is painted with the next frame the window system asks for, so there is
// nothing to wait for on the user-interface thread.
class BalayageQt : public RefreshSync {
 public:
  void attendre() override {}
};

class DialoguesQt : public Dialogs {
 public:
  // parent: the window the boxes belong to; modales: the windows montrerModal
  // shows, each given by a function that makes it when first shown.
  void setParent(QWidget* parent) { parent_ = parent; }
  void setModale(FenetreModale f, std::function<QWidget*()> fenetre) {
    modales_[f] = std::move(fenetre);
  }
  // Runs after a box has closed, before the answer goes back, so that the views
  // follow whatever the ticks did while the box was open.
  std::function<void()> apresDialogue;

  Reponse message(const Message& m) override;
  void montrerModal(FenetreModale f) override;
  std::optional<std::string> ouvrirFichier(const DialogueFichier& d) override;
  std::optional<std::string> enregistrerFichier(const DialogueFichier& d) override;

 private:
  QPointer<QWidget> parent_;
  std::map<FenetreModale, std::function<QWidget*()>> modales_;
};

}  // namespace navilo::qt
