// The worked passage of a barge from the left under pilot control, twice: in
// the real simulator, offscreen, with its real timers, and on the simulated
// clock. The pupil presses "Avance Péniche" at the first tick of the run that
// waits on the barge, in both. Prints both durations, from the click on "arrive
// gauche" to the run waiting for the next barge, and how far apart they are.
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPushButton>
#include <QTimer>
#include <cmath>
#include <cstdio>

#include "app/qt/navilo_qt.h"
#include "common/banc/banc_simule.h"
#include "common/qt/widgets_qt.h"
#include "tests/support/exemple_pilotage.h"

namespace {

using navilo::Form1;
namespace exemple = navilo::exemple;

struct Mesure {
  double secondes = 0;
  int topsPilote = 0;
  bool fini = false;
};

Mesure simule() {
  navilo::BancSimule banc;
  navilo::Application app{banc.seams(), {NAVILO_SOURCE_DIR "/assets"}};
  Form1& f = app.form1;
  Mesure m;
  banc.timer2.setOnTick([&] {
    f.Timer2Timer();
    ++m.topsPilote;
    if (exemple::attendLaPeniche(f)) f.ecluse.BtBateauAvClick();
  });
  f.ISwOffClick();
  exemple::charge(f.programmes, exemple::kProgGauche, exemple::kProgDroite);
  f.BtPiloteClick();
  const auto debut = banc.horloge.maintenant();
  f.ecluse.BtBateauGClick();
  banc.horloge.jusqua([&] { return exemple::attendLaSuivante(f); }, 1000000);
  m.secondes = (banc.horloge.maintenant() - debut) / 1000.0;
  m.fini = exemple::attendLaSuivante(f) && banc.dialogues.messages.empty();
  return m;
}

Mesure reel() {
  navilo::qt::installeApparence();
  navilo::qt::NaviloQt n(QStringLiteral(NAVILO_SOURCE_DIR "/assets"));
  Form1& f = n.coeur.form1;
  f.PremiereActivation = 0;
  n.form1.show();
  auto bouton = [&](const char* nom) {
    return n.form1.findChild<QPushButton*>(QString::fromLatin1(nom));
  };

  Mesure m;
  QEventLoop boucle;
  QElapsedTimer mur;
  const auto suivi = n.timer2.apresTop;
  n.timer2.apresTop = [&] {
    suivi();
    ++m.topsPilote;
    if (exemple::attendLaPeniche(f)) bouton("BtBateauAv")->click();
    if (exemple::attendLaSuivante(f)) {
      m.secondes = mur.nsecsElapsed() / 1e9;
      m.fini = true;
      boucle.quit();
    }
  };
  f.ISwOffClick();
  exemple::charge(f.programmes, exemple::kProgGauche, exemple::kProgDroite);
  n.form1.suit();
  bouton("BtPilote")->click();
  QTimer::singleShot(120000, &boucle, &QEventLoop::quit);
  mur.start();
  bouton("BtBateauG")->click();
  boucle.exec();
  n.timer2.apresTop = suivi;
  return m;
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const Mesure s = simule();
  const Mesure r = reel();
  const double ecart = 100.0 * (r.secondes - s.secondes) / s.secondes;
  std::printf("%-22s %10s %12s\n", "passage pilote", "duree", "tops Timer2");
  std::printf("%-22s %9.3fs %12d\n", "horloge simulee", s.secondes, s.topsPilote);
  std::printf("%-22s %9.3fs %12d\n", "timers reels", r.secondes, r.topsPilote);
  std::printf("ecart : %+.2f %%  (objectif < 1 %%)\n", ecart);
  const bool ok = s.fini && r.fini && std::abs(ecart) < 1.0;
  if (!s.fini || !r.fini) std::printf("passage inacheve\n");
  return ok ? 0 : 1;
}
