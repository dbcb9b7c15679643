// The seams bound to Qt: a precise timer, the refresh wait, and the real modal
// dialogs.
#pragma once

#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <map>
#include <utility>

#include "common/banc/horloge_manuelle.h"
#include "common/dialogs.h"
#include "common/refresh_sync.h"
#include "common/timer.h"

namespace navilo::qt {

// A QTimer with Qt::PreciseTimer, so that a motion lasts its ticks times its
// interval. After each tick, apresTop lets the views follow the new state.
// Given a simulated clock instead, it ticks only when that clock is advanced:
// the view tests drive the real windows through a whole run that way.
class TimerQt : public Timer {
 public:
  explicit TimerQt(HorlogeManuelle* horloge = nullptr);
  void setInterval(int ms) override;
  int interval() const override;
  void setEnabled(bool actif) override;
  bool enabled() const override;

  std::function<void()> apresTop;

 private:
  void top();

  QTimer timer_;
  TimerManuel* simule_ = nullptr;
};

// The scene widget repaints through the toolkit's own frame pacing: a change made
// now is painted with the next frame the window system asks for, so there is
// nothing to wait for on the user-interface thread.
class BalayageQt : public RefreshSync {};

// Where a file dialog opens: the current file's folder, else the folder last
// used in a file dialog (kept between runs), else the pupil's documents, else
// the home folder; never the folder the program was started from.
QString dossierDeDepart(const DialogueFichier& d);

class DialoguesQt : public Dialogs {
 public:
  // parent: the window the boxes belong to; modales: the windows montrerModal
  // shows, each given by a function that makes it when first shown.
  void setParent(QWidget* parent) { parent_ = parent; }
  void setModale(FenetreModale f, std::function<QWidget*()> fenetre) {
    modales_[f] = std::move(fenetre);
  }
  // Runs just before a box opens, so that the windows behind it show the core's
  // state as it is at that moment, not as it was when the handler began.
  std::function<void()> avantDialogue;
  // Runs after a box has closed, before the answer goes back, so that the views
  // follow whatever the ticks did while the box was open.
  std::function<void()> apresDialogue;

  Reponse message(const Message& m) override;
  void montrerModal(FenetreModale f) override;
  std::optional<std::string> ouvrirFichier(const DialogueFichier& d) override;
  std::optional<std::string> enregistrerFichier(const DialogueFichier& d) override;

 private:
  void avant() {
    if (avantDialogue) avantDialogue();
  }

  QPointer<QWidget> parent_;
  std::map<FenetreModale, std::function<QWidget*()>> modales_;
};

}  // namespace navilo::qt
