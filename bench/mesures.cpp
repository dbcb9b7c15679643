// The simulator's figures beside a bare Qt window's, in one run: start-up to the
// first paint and peak memory (offscreen and under Xvfb), wake-ups and CPU while
// idle, CPU during a barge's passage against the floor of a bare window that
// repaints its area every 100 ms, and the core alone on one core. Every program
// is started afresh as a child process and measured from outside, the same way
// for both; the first paint is reported by the hook that NAVILO_BANC_PREMIER_DESSIN
// turns on (app/qt/premier_dessin_qt.h), which the bare window copies.
//   bench_mesures [RUNS]      RUNS start-ups of each program per platform (21)
//   bench_mesures coeur       the core alone
//   bench_mesures partage     the programs on one core shared with a busy process
#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/application.h"
#include "common/banc/banc_simule.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Horloge = std::chrono::steady_clock;

double mediane(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const std::size_t m = v.size() / 2;
  return v.size() % 2 ? v[m] : (v[m - 1] + v[m]) / 2;
}

// --- Child processes ----------------------------------------------------------

struct Enfant {
  pid_t pid = -1;
  int sortie = -1;  // the child's standard output
};

// Starts argv with the environment of this process plus the given variables
// (an empty value removes one), its standard output on a pipe, its errors
// discarded.
Enfant lance(const std::vector<std::string>& argv,
             const std::vector<std::pair<std::string, std::string>>& variables,
             const std::string& dossier) {
  int tube[2];
  if (pipe2(tube, O_CLOEXEC) != 0) std::exit(3);
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(tube[1], STDOUT_FILENO);
    const int nul = open("/dev/null", O_WRONLY);
    dup2(nul, STDERR_FILENO);
    if (chdir(dossier.c_str()) != 0) _exit(126);
    for (const auto& [nom, valeur] : variables) {
      if (valeur.empty()) {
        unsetenv(nom.c_str());
      } else {
        setenv(nom.c_str(), valeur.c_str(), 1);
      }
    }
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execv(args[0], args.data());
    _exit(127);
  }
  close(tube[1]);
  return {pid, tube[0]};
}

// One line of the child's output, or nothing when it ends or keeps silent for
// the given time.
std::optional<std::string> litLigne(int fd, int delaiMs) {
  std::string ligne;
  const auto fin = Horloge::now() + std::chrono::milliseconds(delaiMs);
  for (;;) {
    const auto reste =
        std::chrono::duration_cast<std::chrono::milliseconds>(fin - Horloge::now()).count();
    if (reste <= 0) return std::nullopt;
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, static_cast<int>(reste)) <= 0) continue;
    char c;
    if (read(fd, &c, 1) != 1) return std::nullopt;
    if (c == '\n') return ligne;
    ligne += c;
  }
}

std::string litTout(int fd) {
  std::string texte;
  char tampon[4096];
  for (ssize_t n; (n = read(fd, tampon, sizeof tampon)) > 0;) texte.append(tampon, n);
  return texte;
}

// Waits for the child, killed when it has not ended within delaiMs; its peak
// resident memory in MiB, or nothing when it failed or had to be killed.
std::optional<double> attends(Enfant& e, int delaiMs = 20000) {
  int statut = 0;
  rusage u{};
  const auto fin = Horloge::now() + std::chrono::milliseconds(delaiMs);
  while (wait4(e.pid, &statut, WNOHANG, &u) == 0) {
    if (Horloge::now() > fin) {
      kill(e.pid, SIGKILL);
      wait4(e.pid, &statut, 0, &u);
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  close(e.sortie);
  if (!WIFEXITED(statut) || WEXITSTATUS(statut) != 0) return std::nullopt;
  return u.ru_maxrss / 1024.0;
}

void termine(Enfant& e) {
  kill(e.pid, SIGTERM);
  attends(e);
}

// --- The programs and their platforms ---------------------------------------------

struct Programme {
  const char* nom;
  std::string chemin;
};

struct Plateforme {
  const char* nom;
  std::vector<std::pair<std::string, std::string>> variables;
};

class Xvfb {
 public:
  // Starts a server on a free display; an empty display when it could not.
  Xvfb() {
    int tube[2];
    if (pipe(tube) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      close(tube[0]);
      const int nul = open("/dev/null", O_WRONLY);
      dup2(nul, STDOUT_FILENO);
      dup2(nul, STDERR_FILENO);
      const std::string fd = std::to_string(tube[1]);
      execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten",
             "tcp", static_cast<char*>(nullptr));
      _exit(127);
    }
    close(tube[1]);
    if (auto n = litLigne(tube[0], 10000)) display_ = ":" + *n;
    close(tube[0]);
  }
  ~Xvfb() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
  }
  const std::string& display() const { return display_; }

 private:
  pid_t pid_ = -1;
  std::string display_;
};

// --- Start-up and memory ---------------------------------------------------------

struct Demarrage {
  std::vector<double> ms;
  std::vector<double> mio;
};

// One start of the program until the hook reports its first paint and it quits.
bool demarreUneFois(const Programme& p, const Plateforme& pf, const std::string& dossier,
                    Demarrage& d) {
  auto variables = pf.variables;
  variables.emplace_back("NAVILO_BANC_PREMIER_DESSIN", "quitte");
  const auto t0 = Horloge::now();
  Enfant e = lance({p.chemin}, variables, dossier);
  const auto ligne = litLigne(e.sortie, 20000);
  const auto t1 = Horloge::now();
  if (!ligne) kill(e.pid, SIGKILL);
  const auto memoire = attends(e);
  if (!ligne || !memoire) return false;
  d.ms.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
  d.mio.push_back(*memoire);
  return true;
}

// --- Idle ----------------------------------------------------------------------------

struct Compteurs {
  double cpuS = 0;
  long reveils = 0;  // context switches, voluntary or not, of every thread
};

Compteurs compteurs(pid_t pid) {
  Compteurs c;
  const fs::path taches = fs::path("/proc") / std::to_string(pid) / "task";
  std::error_code ec;
  for (const auto& t : fs::directory_iterator(taches, ec)) {
    std::ifstream sched(t.path() / "schedstat");
    long long ns = 0;
    if (sched >> ns) c.cpuS += ns / 1e9;
    std::ifstream statut(t.path() / "status");
    for (std::string ligne; std::getline(statut, ligne);) {
      long n = 0;
      if (std::sscanf(ligne.c_str(), "voluntary_ctxt_switches: %ld", &n) == 1 ||
          std::sscanf(ligne.c_str(), "nonvoluntary_ctxt_switches: %ld", &n) == 1) {
        c.reveils += n;
      }
    }
  }
  return c;
}

// --- The core alone -------------------------------------------------------------------

struct Coeur {
  double topsParSeconde = 0;
  double passagesParSeconde = 0;
};

Coeur mesureCoeur() {
  // One core: the figure is the simulator's own speed, not the machine's width.
  cpu_set_t avant;
  sched_getaffinity(0, sizeof avant, &avant);
  cpu_set_t un;
  CPU_ZERO(&un);
  CPU_SET(sched_getcpu(), &un);
  sched_setaffinity(0, sizeof un, &un);

  navilo::BancSimule banc;
  navilo::Application app(banc.seams(), {NAVILO_SOURCE_DIR "/assets"});
  navilo::Form1& f = app.form1;
  navilo::Ecluse& e = f.ecluse;
  using Commande = void (navilo::Ecluse::*)();
  const Commande passage[] = {
      &navilo::Ecluse::BtBateauGClick,     &navilo::Ecluse::BtFermeVanne2Click,
      &navilo::Ecluse::BtOuvreVanne1Click, &navilo::Ecluse::BtOuvreP1Click,
      &navilo::Ecluse::BtBateauAvClick,    &navilo::Ecluse::BtFermeP1Click,
      &navilo::Ecluse::BtFermeVanne1Click, &navilo::Ecluse::BtOuvreVanne2Click,
      &navilo::Ecluse::BtOuvreP2Click,     &navilo::Ecluse::BtBateauAvClick};
  long passages = 0;
  long tops = 0;
  const auto t0 = Horloge::now();
  auto t1 = t0;
  while (t1 - t0 < std::chrono::seconds(2)) {
    for (int i = 0; i < 1000; ++i) {
      f.RemiseAZero();
      for (Commande c : passage) {
        (e.*c)();
        tops += banc.horloge.jusqua([&] { return f.etat.Mouvement == 0; });
      }
      if (f.etat.PositionPeniche != navilo::kPasDePeniche) {
        std::fprintf(stderr, "la peniche n'est pas sortie\n");
        std::exit(4);
      }
      ++passages;
    }
    t1 = Horloge::now();
  }
  sched_setaffinity(0, sizeof avant, &avant);
  const double s = std::chrono::duration<double>(t1 - t0).count();
  return {tops / s, passages / s};
}

// --- Report -------------------------------------------------------------------------

// The load averages over 1, 5 and 15 minutes: what else the machine was running.
std::string chargeMachine() {
  std::ifstream f("/proc/loadavg");
  double a = 0, b = 0, c = 0;
  if (!(f >> a >> b >> c)) return "inconnue";
  char texte[64];
  std::snprintf(texte, sizeof texte, "%.2f %.2f %.2f", a, b, c);
  return texte;
}

std::optional<double> nombreApres(const std::string& texte, const char* repere) {
  const auto i = texte.find(repere);
  if (i == std::string::npos) return std::nullopt;
  double v = 0;
  if (std::sscanf(texte.c_str() + i + std::strlen(repere), " %lf", &v) != 1) return std::nullopt;
  return v;
}

struct Ligne {
  std::string mesure;
  double navilo;
  double peer;  // NaN when there is no peer
  std::string unite;
  std::string objectif;
  bool atteint;
};

void imprime(const std::vector<Ligne>& lignes) {
  std::printf("\n%-64s %12s %12s %8s  %-18s %s\n", "mesure", "navilo", "fenetre nue", "rapport",
              "objectif", "");
  for (const Ligne& l : lignes) {
    char peer[32] = "-";
    char rapport[32] = "-";
    if (l.peer == l.peer) {
      std::snprintf(peer, sizeof peer, "%.4g", l.peer);
      if (l.peer != 0) std::snprintf(rapport, sizeof rapport, "%.2f", l.navilo / l.peer);
    }
    std::printf("%-64s %12.4g %12s %8s  %-18s %s\n", (l.mesure + " (" + l.unite + ")").c_str(),
                l.navilo, peer, rapport, l.objectif.c_str(), l.atteint ? "atteint" : "MANQUE");
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::strcmp(argv[1], "coeur") == 0) {
    const Coeur c = mesureCoeur();
    std::printf("coeur seul : %.3g tops simules et %.4g passages complets par seconde\n",
                c.topsParSeconde, c.passagesParSeconde);
    return 0;
  }
  // "partage": the shared core's figures alone.
  const bool partageSeul = argc > 1 && std::strcmp(argv[1], "partage") == 0;
  const int essais = argc > 1 ? std::max(10, std::atoi(argv[1])) : 21;
  const fs::path bin = fs::canonical("/proc/self/exe").parent_path();
  const Programme navilo{"navilo", (bin / "navilo").string()};
  const Programme nue{"fenetre nue", (bin / "fenetre_nue").string()};

  // A private runtime folder for the toolkit, and a working folder with no phrase
  // files, as the desktop menu starts the simulator.
  char modele[] = "/tmp/navilo-banc-XXXXXX";
  const std::string dossier = mkdtemp(modele);
  chmod(dossier.c_str(), 0700);
  const std::pair<std::string, std::string> runtime{"XDG_RUNTIME_DIR", dossier};
  const std::pair<std::string, std::string> sansAccessibilite{"QT_ACCESSIBILITY", "0"};

  Xvfb xvfb;
  std::vector<Plateforme> plateformes = {
      {"offscreen", {{"QT_QPA_PLATFORM", "offscreen"}, runtime, sansAccessibilite}}};
  if (!xvfb.display().empty()) {
    plateformes.push_back(
        {"Xvfb",
         {{"QT_QPA_PLATFORM", "xcb"}, {"DISPLAY", xvfb.display()}, runtime, sansAccessibilite}});
  } else {
    std::printf("Xvfb n'a pas demarre : mesures offscreen seulement\n");
  }
  std::printf("machine : %u coeurs, charge au depart %s\n", std::thread::hardware_concurrency(),
              chargeMachine().c_str());

  std::vector<Ligne> lignes;

  // Start-up, alternating the two programs so that a slow moment of the machine
  // falls on both.
  for (const Plateforme& pf : partageSeul ? std::vector<Plateforme>{} : plateformes) {
    Demarrage dn, db;
    for (int i = 0; i < essais; ++i) {
      const bool naviloDabord = i % 2 == 0;
      bool ok = demarreUneFois(naviloDabord ? navilo : nue, pf, dossier, naviloDabord ? dn : db);
      ok = demarreUneFois(naviloDabord ? nue : navilo, pf, dossier, naviloDabord ? db : dn) && ok;
      if (!ok) {
        std::fprintf(stderr, "un demarrage a echoue (%s)\n", pf.nom);
        return 2;
      }
    }
    std::printf("demarrage %s : %d essais de chacun\n", pf.nom, essais);
    const double rn = mediane(dn.ms), rb = mediane(db.ms);
    lignes.push_back({std::string("demarrage au premier dessin, ") + pf.nom, rn, rb, "ms",
                      "<= 1.15 x", rn <= 1.15 * rb});
    const double mn = mediane(dn.mio), mb = mediane(db.mio);
    lignes.push_back({std::string("memoire residente maximale, ") + pf.nom, mn, mb, "Mio",
                      "<= 1.1 x", mn <= 1.1 * mb});
  }

  // Idle: both programs on every platform at once, left alone for 10 s once
  // settled.
  if (!partageSeul) {
    struct Repos {
      const Programme* p;
      const Plateforme* pf;
      Enfant e;
      Compteurs avant, apres;
    };
    std::vector<Repos> r;
    for (const Plateforme& pf : plateformes) {
      for (const Programme* p : {&navilo, &nue}) {
        auto variables = pf.variables;
        variables.emplace_back("NAVILO_BANC_PREMIER_DESSIN", "signale");
        r.push_back({p, &pf, lance({p->chemin}, variables, dossier), {}, {}});
      }
    }
    for (Repos& x : r) {
      if (!litLigne(x.e.sortie, 20000)) {
        std::fprintf(stderr, "%s n'a pas peint (%s)\n", x.p->nom, x.pf->nom);
        return 2;
      }
    }
    std::this_thread::sleep_for(std::chrono::seconds(1));
    for (Repos& x : r) x.avant = compteurs(x.e.pid);
    std::this_thread::sleep_for(std::chrono::seconds(10));
    for (Repos& x : r) x.apres = compteurs(x.e.pid);
    for (Repos& x : r) termine(x.e);
    for (std::size_t i = 0; i + 1 < r.size(); i += 2) {
      const Repos& n = r[i];
      const Repos& b = r[i + 1];
      const long rn = n.apres.reveils - n.avant.reveils;
      const long rb = b.apres.reveils - b.avant.reveils;
      lignes.push_back({std::string("reveils en 10 s au repos, ") + n.pf->nom,
                        static_cast<double>(rn), static_cast<double>(rb), "n", "0", rn == 0});
      const double cn = 1000 * (n.apres.cpuS - n.avant.cpuS);
      const double cb = 1000 * (b.apres.cpuS - b.avant.cpuS);
      lignes.push_back({std::string("CPU en 10 s au repos, ") + n.pf->nom, cn, cb, "ms", "~ 0",
                        cn <= std::max(1.0, cb)});
    }
  }

  // A barge's passage with the real timers on every platform, beside the bare
  // window repainting its whole area on a 100 ms timer for 10 s: three pairs,
  // the order alternating, so that a busy moment of the machine falls on both;
  // the medians are compared.
  constexpr int pairesPassage = 3;
  for (const Plateforme& pf : partageSeul ? std::vector<Plateforme>{} : plateformes) {
    std::vector<double> cpuNavilo, cpuNue, ecarts;
    for (int i = 0; i < pairesPassage; ++i) {
      for (int tour = 0; tour < 2; ++tour) {
        const bool naviloMaintenant = (i % 2 == 0) == (tour == 0);
        if (naviloMaintenant) {
          Enfant e = lance({(bin / "bench_passage").string()}, pf.variables, dossier);
          const std::string sortie = litTout(e.sortie);
          const bool ok = attends(e, 120000).has_value();
          std::printf("\npassage d'une peniche (bench_passage), %s, essai %d :\n", pf.nom, i + 1);
          std::istringstream lignesPassage(sortie);
          for (std::string l; std::getline(lignesPassage, l);) std::printf("  %s\n", l.c_str());
          const auto cpu = nombreApres(sortie, "soit");
          const auto ecart = nombreApres(sortie, "pire ecart :");
          if (!ok || !cpu || !ecart) {
            std::fprintf(stderr, "le passage n'a pas donne ses mesures (%s)\n", pf.nom);
            return 2;
          }
          cpuNavilo.push_back(*cpu);
          ecarts.push_back(*ecart);
        } else {
          Enfant b = lance({nue.chemin, "anime", "10"}, pf.variables, dossier);
          const std::string sortieNue = litTout(b.sortie);
          attends(b);
          std::printf("fenetre nue, zone repeinte toutes les 100 ms, %s, essai %d :\n  %s", pf.nom,
                      i + 1, sortieNue.c_str());
          const auto cpu = nombreApres(sortieNue, "soit");
          if (!cpu) {
            std::fprintf(stderr, "la fenetre nue n'a pas donne ses mesures (%s)\n", pf.nom);
            return 2;
          }
          cpuNue.push_back(*cpu);
        }
      }
    }
    const double cn = mediane(cpuNavilo), cb = mediane(cpuNue);
    lignes.push_back({std::string("CPU pendant le passage, ") + pf.nom, cn, cb, "% d'un coeur",
                      "<= 1.0 x", cn <= cb});
    const double pire = *std::max_element(ecarts.begin(), ecarts.end());
    lignes.push_back({std::string("pire ecart d'un mouvement au nominal, ") + pf.nom, pire,
                      std::nan(""), "%", "<= 1 %", pire <= 1.0});
  }

  // A school's slow machine: the simulator and the bare window each on one core
  // that a busy process shares (taskset), in alternating pairs, on the last
  // platform (Xvfb when it runs): each tick's lateness against its interval and
  // the time from a click to the frame that shows it.
  {
    cpu_set_t permis;
    CPU_ZERO(&permis);
    sched_getaffinity(0, sizeof permis, &permis);
    int coeur = 0;
    for (int c = 0; c < CPU_SETSIZE; ++c) {
      if (CPU_ISSET(c, &permis)) coeur = c;
    }
    const std::string c = std::to_string(coeur);
    const Plateforme& pf = plateformes.back();
    constexpr int pairesPartagees = 2;
    std::vector<double> retardN100, retardN240, retardB100, medN, medB, pireN, pireB;
    for (int i = 0; i < pairesPartagees; ++i) {
      for (int tour = 0; tour < 2; ++tour) {
        const bool naviloMaintenant = (i % 2 == 0) == (tour == 0);
        Enfant occupe = lance({"/usr/bin/taskset", "-c", c, "/bin/sh", "-c", "while :; do :; done"},
                              {}, dossier);
        Enfant e = naviloMaintenant
                       ? lance({"/usr/bin/taskset", "-c", c, (bin / "bench_passage").string()},
                               pf.variables, dossier)
                       : lance({"/usr/bin/taskset", "-c", c, nue.chemin, "anime", "10"},
                               pf.variables, dossier);
        const std::string sortie = litTout(e.sortie);
        const bool ok = attends(e, 120000).has_value();
        termine(occupe);
        std::printf("\n%s sur le coeur %s partage avec un processus occupe, %s, essai %d :\n",
                    naviloMaintenant ? "passage d'une peniche (bench_passage)"
                                     : "fenetre nue animee 10 s, un clic par seconde",
                    c.c_str(), pf.nom, i + 1);
        std::istringstream lignesSortie(sortie);
        for (std::string l; std::getline(lignesSortie, l);) std::printf("  %s\n", l.c_str());
        const auto r100 = nombreApres(sortie, "pire retard d'un top de 100 ms :");
        const auto r240 = nombreApres(sortie, "pire retard d'un top de 240 ms :");
        const auto med = nombreApres(sortie, "clics, mediane");
        const auto pire = nombreApres(sortie, "ms, pire");
        if (!ok || !r100 || !med || !pire || (naviloMaintenant && !r240)) {
          std::fprintf(stderr, "le coeur partage n'a pas donne ses mesures (%s)\n", pf.nom);
          return 2;
        }
        (naviloMaintenant ? retardN100 : retardB100).push_back(*r100);
        if (naviloMaintenant) retardN240.push_back(*r240);
        (naviloMaintenant ? medN : medB).push_back(*med);
        (naviloMaintenant ? pireN : pireB).push_back(*pire);
      }
    }
    const auto pireDe = [](const std::vector<double>& v) {
      return *std::max_element(v.begin(), v.end());
    };
    const std::string ou = std::string(", coeur partage, ") + pf.nom;
    lignes.push_back({"pire retard d'un top de 100 ms" + ou, pireDe(retardN100), pireDe(retardB100),
                      "ms", "<= 50 ms", pireDe(retardN100) <= 50});
    lignes.push_back({"pire retard d'un top de 240 ms" + ou, pireDe(retardN240), std::nan(""), "ms",
                      "<= 120 ms", pireDe(retardN240) <= 120});
    lignes.push_back({"d'un clic a l'image, mediane" + ou, mediane(medN), mediane(medB), "ms",
                      "<= 50 ms", mediane(medN) <= 50});
    lignes.push_back({"d'un clic a l'image, pire" + ou, pireDe(pireN), pireDe(pireB), "ms",
                      "<= 100 ms", pireDe(pireN) <= 100});
  }

  // The core alone, on the simulated clock.
  if (!partageSeul) {
    const Coeur c = mesureCoeur();
    // No user waits on it: printed, with no aim.
    lignes.push_back(
        {"coeur seul, tops simules par seconde", c.topsParSeconde, std::nan(""), "1/s", "", true});
    lignes.push_back({"coeur seul, passages complets par seconde", c.passagesParSeconde,
                      std::nan(""), "1/s", "", true});
  }

  imprime(lignes);
  std::printf("charge de la machine a la fin : %s\n", chargeMachine().c_str());
  fs::remove_all(dossier);
  return 0;
}
