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

#include "files/suivi_grafcet.h"

namespace navilo::qt {

class GrafcetWindow : public QWidget {
 public:
  // Adds its commands to the main window (shortcuts) and to the listing's
  // context menu.
  GrafcetWindow(QWidget* fenetrePrincipale, Programmes& programmes, Pilote& pilote,
                const EtatEcluse& etat, Cadence& cadence);

  // Follows the core after each event of the main window.
  void suit();
  // Shows the window beside the main window, covering none of its controls.
  void ouvre();
  // Runs after a command of the window, so that the main window follows too.
  std::function<void()> apresEvenement;

  const SuiviGrafcet& suivi() const { return suivi_; }
  QAction* actionOuvrir() const { return ouvrir_; }

 private:
  void vitesse(VitessePilotage v);
  void redessine();

  Pilote& pilote_;
  Cadence& cadence_;
  SuiviGrafcet suivi_;
  QWidget* principale_;
  QListWidget* liste_ = nullptr;
  QLabel* ligneEtat_ = nullptr;
  QPushButton* etapeSuivante_ = nullptr;
  QAction* ouvrir_ = nullptr;
  QAction* vitesses_[4] = {};
  QAction* pas_ = nullptr;
  unsigned versionVue_ = ~0u;
  int activeAnnoncee_ = -2;
};

}  // namespace navilo::qt
