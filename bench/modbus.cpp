// A programmable controller's round trip to the simulator over Modbus TCP on the
// loopback address, beside a bare libmodbus server answering the same requests
// in the same run. The controller (libmodbus's client on a thread of its own)
// passes a barge from the left at the lock's real pace, in the window shown on
// the offscreen platform with its real timers, reading the inputs all along as a
// controller's cycle does, and back from the right; each command is timed
// from its write to the read that shows it done (the motion started, or the
// valve turned).
// Usage: bench_modbus
#include <modbus.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QApplication>
#include <QTimer>
#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

#include "app/qt/navilo_qt.h"
#include "common/qt/widgets_qt.h"
#include "modbus/carte.h"
#include "modbus/qt/serveur_qt.h"

namespace {

using namespace navilo::modbus;
using Horloge = std::chrono::steady_clock;

double ms(Horloge::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

struct Mesures {
  std::vector<double> commandes;  // write, then the read that shows it done
  std::vector<double> lectures;   // one read of the inputs
  bool fini = false;
};

double mediane(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}
double pire(const std::vector<double>& v) {
  return v.empty() ? 0 : *std::max_element(v.begin(), v.end());
}

struct Etape {
  std::uint16_t bobine;
  std::uint16_t effet, valeurEffet;  // what the read shows once the command is taken
  std::uint16_t fin, valeurFin;      // what the controller waits for next
};
const std::vector<Etape> kPassage = {
    {kBobineArriveGauche, kEntreeMouvementEnCours, 1, kEntreePenicheAttenteGauche, 1},
    {kBobineFermeV2, kEntreeVanne2Ouverte, 0, kEntreeVanne2Ouverte, 0},
    {kBobineOuvreV1, kEntreeMouvementEnCours, 1, kEntreeEauBasse, 1},
    {kBobineOuvreP1, kEntreeMouvementEnCours, 1, kEntreePorte1Ouverte, 1},
    {kBobineAvancePeniche, kEntreeMouvementEnCours, 1, kEntreePenicheDansSas, 1},
    {kBobineFermeP1, kEntreeMouvementEnCours, 1, kEntreePorte1Fermee, 1},
    {kBobineFermeV1, kEntreeVanne1Ouverte, 0, kEntreeVanne1Ouverte, 0},
    {kBobineOuvreV2, kEntreeMouvementEnCours, 1, kEntreeEauHaute, 1},
    {kBobineOuvreP2, kEntreeMouvementEnCours, 1, kEntreePorte2Ouverte, 1},
    {kBobineAvancePeniche, kEntreeMouvementEnCours, 1, kEntreePasDePeniche, 1},
    // Back from the right.
    {kBobineArriveDroite, kEntreeMouvementEnCours, 1, kEntreePenicheAttenteDroite, 1},
    {kBobineAvancePeniche, kEntreeMouvementEnCours, 1, kEntreePenicheDansSas, 1},
    {kBobineFermeP2, kEntreeMouvementEnCours, 1, kEntreePorte2Fermee, 1},
    {kBobineFermeV2, kEntreeVanne2Ouverte, 0, kEntreeVanne2Ouverte, 0},
    {kBobineOuvreV1, kEntreeMouvementEnCours, 1, kEntreeEauBasse, 1},
    {kBobineOuvreP1, kEntreeMouvementEnCours, 1, kEntreePorte1Ouverte, 1},
    {kBobineAvancePeniche, kEntreeMouvementEnCours, 1, kEntreePasDePeniche, 1},
};

// The controller: both passages, polling every two milliseconds. Against the
// bare server, which holds no lock, each command is one write and one read and
// the waits are as many reads as the simulator needed.
Mesures controleur(int port, bool nu, const std::vector<int>& lecturesParEtape,
                   std::vector<int>* compte) {
  Mesures m;
  modbus_t* ctx = modbus_new_tcp("127.0.0.1", port);
  modbus_set_response_timeout(ctx, 5, 0);
  if (modbus_connect(ctx) != 0) return m;
  std::array<std::uint8_t, kNombreEntrees> c{};
  const auto lit = [&] {
    const auto t0 = Horloge::now();
    const bool ok = modbus_read_input_bits(ctx, 0, kNombreEntrees, c.data()) == kNombreEntrees;
    m.lectures.push_back(ms(Horloge::now() - t0));
    return ok;
  };
  for (std::size_t i = 0; i < kPassage.size(); ++i) {
    const Etape& e = kPassage[i];
    if (std::getenv("NAVILO_BENCH_DEBUG")) std::fprintf(stderr, "etape %zu\n", i);
    const auto t0 = Horloge::now();
    if (modbus_write_bit(ctx, e.bobine, 1) != 1) return m;
    do {
      if (!lit()) return m;
    } while (!nu && c[e.effet] != e.valeurEffet);
    m.commandes.push_back(ms(Horloge::now() - t0));
    if (modbus_write_bit(ctx, e.bobine, 0) != 1) return m;
    int lectures = 0;
    while (nu ? lectures < lecturesParEtape[i]
              : (c[e.fin] != e.valeurFin || c[kEntreeMouvementEnCours])) {
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
      if (!lit()) return m;
      ++lectures;
    }
    if (compte) compte->push_back(lectures);
  }
  modbus_close(ctx);
  modbus_free(ctx);
  m.fini = true;
  return m;
}

// A bare libmodbus server of the same map on a thread: modbus_receive and
// modbus_reply, blocking, for one client.
int serveurNu(std::atomic<int>& port) {
  const int ecoute = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in sa{};
  sa.sin_family = AF_INET;
  sa.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (bind(ecoute, reinterpret_cast<sockaddr*>(&sa), sizeof sa) != 0 || listen(ecoute, 1) != 0) {
    return 1;
  }
  socklen_t taille = sizeof sa;
  getsockname(ecoute, reinterpret_cast<sockaddr*>(&sa), &taille);
  port = ntohs(sa.sin_port);
  const int client = accept(ecoute, nullptr, nullptr);
  modbus_t* ctx = modbus_new_tcp("127.0.0.1", 0);
  modbus_mapping_t* carte = modbus_mapping_new(kNombreBobines, kNombreEntrees, 0, kNombreRegistres);
  modbus_set_socket(ctx, client);
  std::array<std::uint8_t, MODBUS_TCP_MAX_ADU_LENGTH> requete;
  while (true) {
    const int n = modbus_receive(ctx, requete.data());
    if (n < 0) break;
    if (n > 0) modbus_reply(ctx, requete.data(), n, carte);
  }
  modbus_mapping_free(carte);
  modbus_free(ctx);
  close(client);
  close(ecoute);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  navilo::qt::installeApparence();
  navilo::qt::NaviloQt n(QStringLiteral(NAVILO_SOURCE_DIR "/assets"));
  navilo::qt::ServeurModbusQt serveur(n);
  // No start-up about box: the controller is alone at the window.
  n.coeur.form1.PremiereActivation = 0;
  n.form1.show();
  if (const auto erreur = serveur.demarre({"127.0.0.1", 0})) {
    std::fprintf(stderr, "%s\n", erreur->c_str());
    return 1;
  }
  Mesures simulateur, nu;
  std::vector<int> lecturesParEtape;
  std::thread t([&] {
    simulateur = controleur(serveur.serveur.adresse().port, false, {}, &lecturesParEtape);
    // exit, not quit: quit closes the window, which asks "Désires tu quitter ?".
    QMetaObject::invokeMethod(
        &app, [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
  });
  app.exec();
  t.join();
  std::atomic<int> portNu = 0;
  std::thread s([&] { serveurNu(portNu); });
  while (portNu == 0) std::this_thread::yield();
  nu = controleur(portNu, true, lecturesParEtape, nullptr);
  s.join();

  std::printf("%-34s %9s %9s %9s\n", "Modbus TCP, boucle locale", "mediane", "pire", "mesures");
  const auto ligne = [](const char* nom, const std::vector<double>& v) {
    std::printf("%-34s %7.3fms %7.3fms %9zu\n", nom, mediane(v), pire(v), v.size());
  };
  ligne("commande, simulateur", simulateur.commandes);
  ligne("commande, serveur libmodbus nu", nu.commandes);
  ligne("lecture, simulateur", simulateur.lectures);
  ligne("lecture, serveur libmodbus nu", nu.lectures);
  const bool atteint = simulateur.fini && nu.fini && pire(simulateur.commandes) <= 100.0 &&
                       mediane(simulateur.commandes) <= 2 * mediane(nu.commandes);
  std::printf("objectif : commande au pire < 100 ms et mediane < 2 x celle du serveur nu : %s\n",
              atteint ? "atteint" : "MANQUE");
  if (!simulateur.fini || !nu.fini) std::printf("passage inacheve\n");
  return atteint ? 0 : 1;
}
