// The tools dialog: files, printing, quitting and the about box, modal.
#pragma once

#include <QDialog>

namespace navilo::qt {

class ToolsDialog : public QDialog {
 public:
  explicit ToolsDialog(QWidget* parent);
};

}  // namespace navilo::qt
