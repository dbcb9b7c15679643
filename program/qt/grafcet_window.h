// The GRAFCET window: the chart of the program on the tab shown, beside the
// main window, with the run's active step marked, the transition it waits on
// and whether its receptivity holds; and the speeds of the pilot run. A tool
// window of the main window: it never changes the main window, and the boxes
// open above it.
#pragma once

#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QWidget>
#include <functional>
#include <memory>

#include "program/suivi_grafcet.h"

namespace navilo::qt {

// The window's commands and what it follows of the run, on the main window from
// start-up, with no window built: the shortcuts (Ctrl+G, the speeds, Ctrl+N) and
// the listing's context menu. The speeds act on the core's speed; the chart
// follows the pilot's events from start-up, so that the window shows where a run
// stood even when it is first opened after it.
class CommandesGrafcet : public QObject {
 public:
  CommandesGrafcet(QWidget* fenetrePrincipale, Programmes& programmes, Pilote& pilote,
                   const EtatEcluse& etat, Cadence& cadence);

  // Shows the window, made at its first opening.
  std::function<void()> ouvre;
  // Runs after a command, so that the windows follow the core.
  std::function<void()> apresEvenement;

  // The speed checked is the core's.
  void suit();

  QList<QAction*> actions() const { return actions_; }
  QAction* ouvrir() const { return ouvrir_; }
  QAction* pas() const { return pas_; }
  SuiviGrafcet& suivi() { return suivi_; }
  Pilote& pilote() { return pilote_; }
  Cadence& cadence() { return cadence_; }

 private:
  void apres();

  Pilote& pilote_;
  Cadence& cadence_;
  SuiviGrafcet suivi_;
  QAction* ouvrir_ = nullptr;
  QAction* vitesses_[4] = {};
  QAction* pas_ = nullptr;
  QList<QAction*> actions_;
};

class GrafcetWindow : public QWidget {
 public:
  // Its shortcuts are the commands', in this window too.
  GrafcetWindow(QWidget* fenetrePrincipale, CommandesGrafcet& commandes);

  // Follows the core after each event of the main window.
  void suit();
  // Shows the window: at its first opening beside the main window, covering
  // none of its controls; afterwards where it was last.
  void ouvre();

  const SuiviGrafcet& suivi() const { return suivi_; }
  QAction* actionOuvrir() const { return commandes_.ouvrir(); }

 private:
  void redessine();

  CommandesGrafcet& commandes_;
  Pilote& pilote_;
  Cadence& cadence_;
  SuiviGrafcet& suivi_;
  QWidget* principale_;
  QListWidget* liste_ = nullptr;
  QLabel* ligneEtat_ = nullptr;
  QPushButton* etapeSuivante_ = nullptr;
  unsigned versionVue_ = ~0u;
  int activeAnnoncee_ = -2;
  bool placee_ = false;
};

}  // namespace navilo::qt
