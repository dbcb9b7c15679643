// French throughout the toolkit's own windows: its translations (the Debian
// package qt6-translations-l10n), the few texts of the file dialogs they lack,
// and sizes and dates in French whatever language the system is set to.
#pragma once

#include <QIdentityProxyModel>

namespace navilo::qt {

// Once, after the application object is made.
void installeFrancais();

// Put between a file dialog and its files: the size and date columns in French.
// The toolkit writes them in the system's language (English on a machine set to
// the C locale), unlike the rest of the dialog.
class ColonnesFrancaises : public QIdentityProxyModel {
 public:
  using QIdentityProxyModel::QIdentityProxyModel;
  QVariant data(const QModelIndex& index, int role) const override;
};

}  // namespace navilo::qt
