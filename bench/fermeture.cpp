// How long the simulator takes to end after "Oui" to "Désires tu quitter ?",
// beside a bare Qt window that closes. Each run is a child process: it notes the
// moment of the answer (or of the bare window's close) on a monotonic clock and
// sends it through a pipe; the parent notes when the child has ended.
// Usage: bench_fermeture [runs] [platform]   (default: 10 runs, offscreen; xcb
// under an X server)
#include <sys/wait.h>
#include <unistd.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "app/qt/navilo_qt.h"
#include "common/qt/widgets_qt.h"

namespace {

double maintenant() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec + t.tv_nsec / 1e9;
}

void envoie(int fd, double t) {
  if (write(fd, &t, sizeof t) != static_cast<ssize_t>(sizeof t)) std::_Exit(3);
}

// The mode the simulator is closed from: the editor window is shown in
// programming mode, and the quit must close it as well.
bool enProgrammation = false;

// The simulator: once started, a close request; "Oui" is pressed on the box.
int simulateur(int argc, char** argv, int fd) {
  QApplication app(argc, argv);
  navilo::qt::installeApparence();
  navilo::qt::NaviloQt n(QStringLiteral(NAVILO_SOURCE_DIR "/assets"));
  n.form1.show();
  // The start-up about box first, closed with its OK button as a pupil does.
  auto* ok = n.apropos1->findChild<QAbstractButton*>(QStringLiteral("OKBtn"));
  auto* sonde = new QTimer(&app);
  sonde->setInterval(2);
  QObject::connect(sonde, &QTimer::timeout, [&] {
    QWidget* modale = QApplication::activeModalWidget();
    if (modale == n.apropos1) {
      ok->click();
      if (enProgrammation) n.form1.findChild<QAbstractButton*>(QStringLiteral("ISwOff"))->click();
      QTimer::singleShot(100, [&] { n.form1.close(); });
      return;
    }
    auto* boite = qobject_cast<QMessageBox*>(modale);
    if (!boite) return;
    for (QAbstractButton* b : boite->buttons()) {
      if (b->text() == QStringLiteral("&Oui")) {
        sonde->stop();
        envoie(fd, maintenant());
        b->click();
        return;
      }
    }
  });
  sonde->start();
  return app.exec();
}

// A bare window of the same size, closed.
int fenetreNue(int argc, char** argv, int fd) {
  QApplication app(argc, argv);
  QWidget w;
  w.setFixedSize(646, 467);
  w.show();
  QTimer::singleShot(100, [&] {
    envoie(fd, maintenant());
    w.close();
  });
  return app.exec();
}

// Milliseconds from the noted moment to the end of the child, or -1.
double mesure(int (*enfant)(int, char**, int), int argc, char** argv) {
  int tube[2];
  if (pipe(tube) != 0) return -1;
  std::fflush(nullptr);  // or the child would print the parent's buffered lines again
  const pid_t pid = fork();
  if (pid == 0) {
    close(tube[0]);
    // The platform's chatter (offscreen size hints) is not what is measured.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    std::exit(enfant(argc, argv, tube[1]));
  }
  close(tube[1]);
  double debut = 0;
  const bool lu = read(tube[0], &debut, sizeof debut) == static_cast<ssize_t>(sizeof debut);
  // A process that lives on is a failure, not a wait without end.
  int statut = 0;
  double fin = maintenant();
  while (waitpid(pid, &statut, WNOHANG) == 0) {
    fin = maintenant();
    if (fin - debut > 10) {
      kill(pid, SIGKILL);
      waitpid(pid, &statut, 0);
      std::printf("a run did not end within 10 s after the answer\n");
      return -1;
    }
    usleep(200);
  }
  fin = maintenant();
  close(tube[0]);
  if (!lu || !WIFEXITED(statut) || WEXITSTATUS(statut) != 0) return -1;
  return (fin - debut) * 1000;
}

void rapporte(const char* nom, std::vector<double> ms) {
  std::sort(ms.begin(), ms.end());
  if (ms.empty() || ms.front() < 0) {
    std::printf("%-34s failed\n", nom);
    return;
  }
  std::printf("%-34s median %7.1f ms   min %7.1f   max %7.1f   (%zu runs)\n", nom,
              ms[ms.size() / 2], ms.front(), ms.back(), ms.size());
}

}  // namespace

int main(int argc, char** argv) {
  const int essais = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
  const std::string plateforme = argc > 2 ? argv[2] : "offscreen";
  setenv("QT_QPA_PLATFORM", plateforme.c_str(), 1);
  char dossier[] = "/tmp/navilo-bench-XXXXXX";
  if (!std::getenv("XDG_RUNTIME_DIR") && mkdtemp(dossier)) setenv("XDG_RUNTIME_DIR", dossier, 1);
  int argcEnfant = 1;
  std::vector<double> manuel, programmation, nue;
  for (int i = 0; i < essais; ++i) {
    enProgrammation = false;
    manuel.push_back(mesure(simulateur, argcEnfant, argv));
    enProgrammation = true;
    programmation.push_back(mesure(simulateur, argcEnfant, argv));
    nue.push_back(mesure(fenetreNue, argcEnfant, argv));
  }
  std::printf("Quit, from the answer to the end of the process (%s):\n", plateforme.c_str());
  rapporte("Navilo, manual mode, \"Oui\"", manuel);
  rapporte("Navilo, programming mode, \"Oui\"", programmation);
  rapporte("bare Qt window, close", nue);
  if (std::strncmp(dossier, "/tmp/navilo-bench-XXXXXX", sizeof dossier) != 0) rmdir(dossier);
  return 0;
}
