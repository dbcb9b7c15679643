// The program editor window: floats above the main window in programming mode,
// with the two phrase lists and the four buttons handed to the core.
#pragma once

#include <QListWidget>
#include <QWidget>
#include <functional>

#include "program/editeur.h"

namespace navilo::qt {

class EditorWindow : public QWidget {
 public:
  EditorWindow(QWidget* parent, EditeurProgramme& editeur);

  void suit();
  // Runs after a handler, so that the main window follows too.
  std::function<void()> apresEvenement;

 private:
  void traite(const std::function<void()>& handler);
  void suitListe(QListWidget* w, const ListePhrases& l);

  EditeurProgramme& editeur_;
  QListWidget* lbAction_ = nullptr;
  QListWidget* lbCond_ = nullptr;
  bool enSuivi_ = false;
};

}  // namespace navilo::qt
