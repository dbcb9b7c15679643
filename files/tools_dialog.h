// The tools dialog: files, printing, quitting and the about box, modal.
#pragma once

#include "common/widgets_qt.h"

namespace navilo::qt {

class ToolsDialog : public BoiteCentree {
 public:
  explicit ToolsDialog(QWidget* parent);
};

}  // namespace navilo::qt
