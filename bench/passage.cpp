// The real simulator, offscreen by default, passes a barge from the left with its real
// timers. For each motion it prints the measured duration beside the nominal one
// (ticks times interval), then the CPU time the process used while the scene moved.
#include <sys/resource.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPushButton>
#include <QTimer>
#include <cstdio>
#include <vector>

#include "app/qt/navilo_qt.h"
#include "bench/reactivite_qt.h"
#include "common/qt/widgets_qt.h"

namespace {

long reveils() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_nvcsw;
}

double secondesCpu() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_utime.tv_sec + u.ru_stime.tv_sec + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
  // Offscreen unless the caller names a platform (bench_mesures runs it on each).
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  navilo::qt::installeApparence();
  navilo::qt::NaviloQt n(QStringLiteral(NAVILO_SOURCE_DIR "/assets"));
  auto& f = n.coeur.form1;
  f.PremiereActivation = 0;
  n.form1.show();
  // The window settles first, as the bare window does before its measure: its
  // first frame is not part of the passage.
  {
    QEventLoop pose;
    QTimer::singleShot(500, &pose, &QEventLoop::quit);
    pose.exec();
  }

  // Counts the ticks of each motion and ends the wait when it is over.
  navilo::bench::Reactivite reactivite;
  QEventLoop boucle;
  int tops = 0;
  const auto suivi = n.timer1.apresTop;
  n.timer1.apresTop = [&] {
    reactivite.top(n.timer1.interval());
    suivi();
    ++tops;
    if (f.etat.Mouvement == 0) boucle.quit();
  };

  const std::vector<const char*> passage = {
      "BtBateauG", "BtFermeVanne2", "BtOuvreVanne1", "BtOuvreP1", "BtBateauAv",
      "BtFermeP1", "BtFermeVanne1", "BtOuvreVanne2", "BtOuvreP2", "BtBateauAv"};
  std::printf("%-14s %6s %10s %10s %8s\n", "commande", "tops", "nominal", "mesure", "ecart");
  double mouvementMur = 0, mouvementCpu = 0, pireEcart = 0;
  long mouvementReveils = 0, mouvementTops = 0;
  for (const char* nom : passage) {
    auto* bouton = n.form1.findChild<QPushButton*>(QString::fromLatin1(nom));
    tops = 0;
    QElapsedTimer mur;
    const double cpu0 = secondesCpu();
    const long reveils0 = reveils();
    mur.start();
    const int intervalle = [&] {
      reactivite.avantClic();
      bouton->click();
      reactivite.demarre(n.timer1.interval());
      return n.timer1.interval();
    }();
    if (f.etat.Mouvement == 0) {
      reactivite.attendImage();
      std::printf("%-14s %6s\n", nom, "-");
      continue;
    }
    boucle.exec();
    const double mesure = mur.nsecsElapsed() / 1e9;
    const double nominal = tops * intervalle / 1000.0;
    const double ecart = 100.0 * (mesure - nominal) / nominal;
    mouvementMur += mesure;
    mouvementCpu += secondesCpu() - cpu0;
    mouvementReveils += reveils() - reveils0;
    mouvementTops += tops;
    pireEcart = std::max(pireEcart, std::abs(ecart));
    std::printf("%-14s %6d %9.3fs %9.3fs %+7.2f%%\n", nom, tops, nominal, mesure, ecart);
  }
  std::printf("peniche sortie : %s\n", f.etat.PositionPeniche == 5 ? "oui" : "NON");
  std::printf("pire ecart : %.2f %%  (objectif < 2 %%)\n", pireEcart);
  std::printf(
      "CPU pendant les mouvements : %.3f s sur %.1f s, soit %.2f %% d'un coeur (objectif < 2 %%)\n",
      mouvementCpu, mouvementMur, 100.0 * mouvementCpu / mouvementMur);
  std::printf("scene repeinte %d fois\n", n.form1.scene()->repeintsDemandes());
  reactivite.imprime();
  std::printf("reveils pendant les mouvements : %ld pour %ld tops\n", mouvementReveils,
              mouvementTops);
  return f.etat.PositionPeniche == 5 ? 0 : 1;
}
