/*
 * Builds a fixed-size modal box whose one button, Retour, ends it through reject, so exec()
 * returns Rejected.
 */
#include "files/tools_dialog.h"

#include <QPushButton>

#include "common/widgets_qt.h"

namespace navilo::qt {

ToolsDialog::ToolsDialog(QWidget* parent) : BoiteCentree(parent) {
  setObjectName(QStringLiteral("DlgOutils"));
  // CustomizeWindowHint drops the default title-bar hints; without it Qt would add a close button
  // beside the title.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  setWindowTitle(QStringLiteral("   Outils de Sauvegarde, d'Impression  et autres.."));
  setFixedSize(409, 286);
  setModal(true);
  setFont(police(Famille::MsSansSerif, 11, true));
  auto* retour = new QPushButton(QStringLiteral("Retour"), this);
  retour->setObjectName(QStringLiteral("CancelBtn"));
  retour->setGeometry(208, 229, 177, 36);
  // Enter presses it; Escape already reaches reject through QDialog.
  retour->setDefault(true);
  connect(retour, &QPushButton::clicked, this, &QDialog::reject);
}

}  // namespace navilo::qt
