#include <QApplication>
#include <QDir>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app/ligne_commande.h"
#include "app/qt/navilo_qt.h"
#include "app/qt/premier_dessin_qt.h"
#include "common/qt/francais_qt.h"
#include "common/qt/widgets_qt.h"
#include "modbus/qt/serveur_qt.h"

namespace {

std::vector<std::string> arguments(int argc, char** argv) {
  return std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc);
}

// Without an X or Wayland display and without a platform chosen, the toolkit
// stops with an English message that advises reinstalling.
bool sansAffichage(int argc, char** argv) {
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
  for (const char* v : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
    const char* valeur = std::getenv(v);
    if (valeur && *valeur) return false;
  }
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0)
      return false;
  }
  return true;
#else
  (void)argc;
  (void)argv;
  return false;
#endif
}

}  // namespace

int main(int argc, char** argv) {
  using navilo::LigneCommande;
  // --help and --version answer before the toolkit looks for a display.
  const LigneCommande avant = navilo::analyseLigneCommande(arguments(argc, argv));
  if (avant.demande == LigneCommande::Demande::Aide) {
    std::fputs(navilo::texteAide().c_str(), stdout);
    return 0;
  }
  if (avant.demande == LigneCommande::Demande::Version) {
    std::fputs(navilo::texteVersion("navilo").c_str(), stdout);
    return 0;
  }
  if (sansAffichage(argc, argv)) {
    std::fputs(
        "navilo : le simulateur a besoin d'une session graphique (aucun affichage : "
        "DISPLAY et WAYLAND_DISPLAY sont vides). Lancez-le depuis le bureau.\n",
        stderr);
    return 1;
  }
  QApplication app(argc, argv);
  // What is left once the toolkit has taken its own options (-platform ...).
  const LigneCommande lc = navilo::analyseLigneCommande(arguments(argc, argv));
  if (lc.demande == LigneCommande::Demande::Erreur) {
    std::fprintf(stderr, "navilo : %s\n\n%s", lc.erreur.c_str(), navilo::texteAide().c_str());
    return 2;
  }
  QApplication::setApplicationName(QStringLiteral("Navilo"));
  QApplication::setDesktopFileName(QStringLiteral("fr.navilo.navilo"));
  navilo::qt::installeApparence();
  // The toolkit's own dialogs (files, printing) speak French like the rest.
  navilo::qt::installeFrancais();
  // The phrase files installed with the simulator lie beside its executable's
  // folder, in share/navilo, as they do in the build tree.
  const QString installes =
      QDir(QApplication::applicationDirPath()).absoluteFilePath(QStringLiteral("../share/navilo"));
  navilo::qt::NaviloQt navilo(QDir::cleanPath(installes));
  if (!lc.fichier.empty()) navilo.ouvreAuDemarrage(QString::fromLocal8Bit(lc.fichier.c_str()));
  // The controller's server: off unless asked for here or in the window.
  navilo::qt::ServeurModbusQt modbus(navilo);
  if (lc.modbus) {
    if (const auto erreur = modbus.demarre(*lc.modbus)) {
      std::fprintf(stderr, "navilo : le serveur Modbus ne peut pas écouter sur %s:%u : %s\n",
                   lc.modbus->adresse.c_str(), static_cast<unsigned>(lc.modbus->port),
                   erreur->c_str());
      return 1;
    }
  }
  navilo::qt::signalePremierDessin(&navilo.form1);
  navilo.form1.show();
  return app.exec();
}
