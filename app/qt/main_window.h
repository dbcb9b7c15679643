// The main window: every control of the layout at its place, the lock scene, and
// the clicks handed to the core. After every event it re-reads the core's state.
#pragma once

#include <QListWidget>
#include <QTabBar>
#include <QWidget>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/form1.h"
#include "common/description_fenetres.h"
#include "common/qt/widgets_qt.h"
#include "lock/qt/scene_view.h"

namespace navilo::qt {

class MainWindow : public QWidget {
 public:
  explicit MainWindow(Form1& form1);

  // Makes every widget follow the core's state; apresSuivi runs after it (the
  // other windows follow too).
  void suit();
  std::function<void()> apresSuivi;

  SceneView* scene() const { return scene_; }

 protected:
  void closeEvent(QCloseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  bool event(QEvent* e) override;
  void moveEvent(QMoveEvent* e) override;
  void paintEvent(QPaintEvent* e) override;
  // A program file dropped on the window.
  void dragEnterEvent(QDragEnterEvent* e) override;
  void dropEvent(QDropEvent* e) override;

 private:
  struct Lien {
    const Controle* controle;
    QWidget* widget;
    bool geometrie;  // the core moves it
    // What the widget was last made to show; nothing yet at first.
    std::optional<Controle> montre;
  };
  // What the other widgets were last made to show, as the core's own texts and
  // codes: a tick that changes none of them touches no widget but the scene.
  struct Montre {
    std::string caption, status, label4, label7, nomListing, vitesse;
    std::vector<std::string> listing;
    std::optional<EtatEcluse> etat;
    std::optional<bool> couverts;
  };

  void construit();
  // A control of the description and its widget; interieur where its own
  // controls go, for a panel or a group.
  QWidget* cree(const ControleDecrit& d, QWidget* parent, QWidget*& interieur);
  ListeSimple* creeListe(QWidget* parent);
  QTabBar* creeOnglets(QWidget* parent);
  void lie(const Controle& c, QWidget* w, bool geometrie = false);
  void suitListe();
  // Notes in the core where the window stands on its screen.
  void notePlace();
  // Runs the activation handler of the core once the first frame is painted.
  void activation();
  // Runs a handler of the core, then follows its state.
  void traite(const std::function<void()>& handler);

  Form1& form1_;
  std::vector<Lien> liens_;
  Montre montre_;
  QLabel* lManuel_ = nullptr;
  QLabel* lAutom_ = nullptr;
  QLabel* label4_ = nullptr;
  QLabel* label7_ = nullptr;
  // The pilot run's speed when it is not the seed's, over the scene's sky.
  QLabel* lVitesse_ = nullptr;
  ListeSimple* listeProg_ = nullptr;
  QTabBar* tabSet1_ = nullptr;
  LigneEtat* pInfobasse_ = nullptr;
  Interrupteur* iSwOff_ = nullptr;
  Interrupteur* iSwOn_ = nullptr;
  // The frames, their titles and the buttons that the listing covers.
  std::vector<QWidget*> couverts_;
  // The button Escape performs.
  QPushButton* echap_ = nullptr;
  SceneView* scene_ = nullptr;
  bool enSuivi_ = false;
  bool centree_ = false;
  bool peinte_ = false;
  bool activationEnAttente_ = false;
};

}  // namespace navilo::qt
