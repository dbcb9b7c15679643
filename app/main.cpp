#include <QApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QTranslator>

#include "app/navilo_qt.h"
#include "app/premier_dessin_qt.h"
#include "common/widgets_qt.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Navilo"));
  QApplication::setDesktopFileName(QStringLiteral("navilo"));
  navilo::qt::installeApparence();
  // The toolkit's own dialogs (files, printing) speak French like the rest.
  QTranslator traduction;
  if (traduction.load(QStringLiteral("qtbase_fr"),
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QApplication::installTranslator(&traduction);
  }
  // The phrase files installed with the simulator lie beside its executable's
  // folder, in share/navilo, as they do in the build tree.
  const QString installes =
      QDir(QApplication::applicationDirPath()).absoluteFilePath(QStringLiteral("../share/navilo"));
  navilo::qt::NaviloQt navilo(QDir::cleanPath(installes));
  navilo::qt::signalePremierDessin(&navilo.form1);
  navilo.form1.show();
  return app.exec();
}
