// The peer the simulator is measured against: a bare Qt Widgets window of the
// same size and kind (a fixed 646 x 467 window, a list of 25 items, a two-tab tab
// bar, a dozen buttons and a painted 448 x 308 area), with nothing of its own.
//   fenetre_nue             runs until it is ended; NAVILO_BANC_PREMIER_DESSIN
//                           reports the first paint as the simulator does
//   fenetre_nue anime S     repaints the whole area every 100 ms for S seconds,
//                           then prints the CPU time it used, measured as the
//                           passage benchmark measures the simulator's
#include <sys/resource.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QTabBar>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "app/qt/premier_dessin_qt.h"
#include "bench/reactivite_qt.h"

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

class Zone : public QWidget {
 public:
  using QWidget::QWidget;
  int tour = 0;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), QColor(0x80, 0xE0, 0xFF));
    // Something that changes, so that every repaint draws anew.
    p.fillRect(20 + tour % 300, 160, 121, 98, QColor(0x40, 0x40, 0x40));
  }
};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QWidget fenetre;
  fenetre.setFixedSize(646, 467);
  fenetre.setWindowTitle(QStringLiteral("Fenêtre nue"));

  auto* liste = new QListWidget(&fenetre);
  liste->setGeometry(469, 48, 155, 334);
  for (int i = 0; i < 25; ++i) liste->addItem(QStringLiteral("Ligne %1").arg(i));
  auto* onglets = new QTabBar(&fenetre);
  onglets->setGeometry(468, 386, 155, 17);
  onglets->addTab(QStringLiteral("arrive gauche"));
  onglets->addTab(QStringLiteral("arrive droite"));
  // A button's click writes its name on the status line, the floor of a
  // command's effect.
  auto* etat = new QLabel(&fenetre);
  etat->setGeometry(6, 427, 448, 25);
  std::vector<QPushButton*> boutons;
  for (int i = 0; i < 12; ++i) {
    auto* b = new QPushButton(QStringLiteral("Bouton %1").arg(i + 1), &fenetre);
    b->setGeometry(i < 6 ? 8 + 75 * i : 8 + 75 * (i - 6), i < 6 ? 8 : 40, 70, 25);
    QObject::connect(b, &QPushButton::clicked, etat, [etat, b] { etat->setText(b->text()); });
    boutons.push_back(b);
  }
  auto* zone = new Zone(&fenetre);
  zone->setGeometry(6, 111, 448, 308);

  navilo::qt::signalePremierDessin(&fenetre);

  if (argc > 2 && std::strcmp(argv[1], "anime") == 0) {
    const int secondes = std::atoi(argv[2]);
    auto* top = new QTimer(&fenetre);
    top->setTimerType(Qt::PreciseTimer);
    top->setInterval(100);
    QElapsedTimer mur;
    double cpu0 = 0;
    long reveils0 = 0;
    int tops = 0;
    auto* reactivite = new navilo::bench::Reactivite;
    QObject::connect(top, &QTimer::timeout, [&, reactivite] {
      reactivite->top(100);
      if (tops == 0) {
        mur.start();
        cpu0 = secondesCpu();
        reveils0 = reveils();
      }
      // A click every second, halfway between two ticks, as a pupil's would come.
      if (tops % 10 == 5) {
        QTimer::singleShot(50, [reactivite, b = boutons[(tops / 10) % boutons.size()]] {
          reactivite->avantClic();
          b->click();
        });
      }
      ++zone->tour;
      zone->update();
      if (++tops > secondes * 10) {
        const double s = mur.nsecsElapsed() / 1e9;
        const double cpu = secondesCpu() - cpu0;
        std::printf("CPU de la zone repeinte : %.3f s sur %.1f s, soit %.2f %% d'un coeur\n", cpu,
                    s, 100.0 * cpu / s);
        std::printf("reveils : %ld pour %d tops\n", reveils() - reveils0, tops - 1);
        reactivite->imprime();
        QCoreApplication::quit();
      }
    });
    QTimer::singleShot(500, top, [top, reactivite] {
      top->start();
      reactivite->demarre(100);
    });
  }
  fenetre.show();
  return app.exec();
}
