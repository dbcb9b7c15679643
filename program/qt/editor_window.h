// The program editor window: floats above the main window in programming mode,
// with the two phrase lists and the four buttons handed to the core.
#pragma once

#include <QWidget>
#include <functional>

#include "common/qt/widgets_qt.h"
#include "program/editeur.h"

namespace navilo::qt {

class EditorWindow : public QWidget {
 public:
  EditorWindow(QWidget* parent, EditeurProgramme& editeur);

  void suit();
  // Runs after a handler, so that the main window follows too.
  std::function<void()> apresEvenement;

 protected:
  void closeEvent(QCloseEvent* e) override;
  void showEvent(QShowEvent* e) override;
  void moveEvent(QMoveEvent* e) override;

 private:
  // Notes in the core the window's outer size, frame included.
  void noteCadre();
  void traite(const std::function<void()>& handler);
  void suitListe(ListeSimple* w, const ListePhrases& l);

  EditeurProgramme& editeur_;
  ListeSimple* lbAction_ = nullptr;
  ListeSimple* lbCond_ = nullptr;
  QWidget* premier_ = nullptr;
  bool enSuivi_ = false;
};

}  // namespace navilo::qt
