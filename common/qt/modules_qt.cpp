/*
 * Looks a function up by name in a library kept in a static map, so that later calls for the same
 * module only resolve.
 */
#include "common/qt/modules_qt.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>
#include <map>
#include <memory>
#include <string>

namespace navilo::qt {

QFunctionPointer fonctionDuModule(const char* module, const char* fonction) {
  static std::map<std::string, std::unique_ptr<QLibrary>> charges;
  std::unique_ptr<QLibrary>& lib = charges[module];
  if (!lib) {
    const QDir dossier(QCoreApplication::applicationDirPath() + QLatin1Char('/') +
                       QLatin1String(NAVILO_MODULES_DEPUIS_BIN));
    lib = std::make_unique<QLibrary>(
        dossier.absoluteFilePath(QStringLiteral("libnavilo-%1.so").arg(QLatin1String(module))));
    // A failed library stays in the map: the warning comes once, and later calls return nullptr
    // without another try.
    if (!lib->load()) qWarning("navilo : %s", qPrintable(lib->errorString()));
  }
  return lib->isLoaded() ? lib->resolve(fonction) : nullptr;
}

}  // namespace navilo::qt
