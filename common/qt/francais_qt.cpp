/*
 * Gives Qt's own texts, dates and sizes in French. installeFrancais() sets the default locale and
 * installs two translators, so the application object must exist before it is called.
 * ColonnesFrancaises formats two columns of a file model with the same locale and leaves other
 * cells to the base proxy.
 */
#include "common/qt/francais_qt.h"

#include <QCoreApplication>
#include <QFileSystemModel>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <cstring>

namespace navilo::qt {
namespace {

QLocale francais() {
  return QLocale(QLocale::French, QLocale::France);
}

// The file type names of the file dialogs, missing from Qt 6.4's French
// translation (their context was renamed in Qt 6).
class TextesManquants : public QTranslator {
 public:
  // The base class calls itself empty when no translation file is loaded, though this one has
  // texts to give.
  bool isEmpty() const override { return false; }
  QString translate(const char* contexte, const char* texte, const char*, int) const override {
    if (std::strcmp(contexte, "QAbstractFileIconProvider") != 0) return {};
    struct Traduction {
      const char* anglais;
      const char* francais;
    };
    static constexpr Traduction kTextes[] = {{"Folder", "Dossier"},
                                             {"Drive", "Lecteur"},
                                             {"Shortcut", "Raccourci"},
                                             {"Unknown", "Inconnu"}};
    for (const Traduction& t : kTextes) {
      if (std::strcmp(texte, t.anglais) == 0) return QString::fromUtf8(t.francais);
    }
    return {};
  }
};

}  // namespace

void installeFrancais() {
  // The file types' names (from the system's MIME database) follow this one.
  QLocale::setDefault(francais());
  // Static because the application keeps only a pointer to an installed translator.
  static QTranslator qtbase;
  if (qtbase.load(QStringLiteral("qtbase_fr"),
                  QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QCoreApplication::installTranslator(&qtbase);
  }
  static TextesManquants manquants;
  // Qt asks the translator installed last first; the null string this one returns for other texts
  // passes the search on to qtbase.
  QCoreApplication::installTranslator(&manquants);
}

QVariant ColonnesFrancaises::data(const QModelIndex& index, int role) const {
  auto* fichiers = qobject_cast<QFileSystemModel*>(sourceModel());
  // In QFileSystemModel, column 1 is the size and column 3 the date of last modification.
  if (role != Qt::DisplayRole || !fichiers || (index.column() != 1 && index.column() != 3)) {
    return QIdentityProxyModel::data(index, role);
  }
  // The file model understands only its own indexes, not the proxy's.
  const QModelIndex source = mapToSource(index);
  if (index.column() == 3)
    return francais().toString(fichiers->lastModified(source), QLocale::ShortFormat);
  if (fichiers->isDir(source)) return QString();
  return francais().formattedDataSize(fichiers->size(source));
}

}  // namespace navilo::qt
