/*
 * Runs the Modbus TCP server without threads: the platform calls accepte, lisible and inscriptible
 * when a socket is ready, and the callbacks tell it which sockets to watch. Received bytes pass
 * through the client's Trames to the shared Requetes, and replies through the client's sortie to
 * envoie. Pressing a coil can run a nested event loop that re-enters these methods, so a client
 * may be closed, or the server stopped, in the middle of lisible.
 */
#include "modbus/serveur.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>

#include "modbus/automate.h"

namespace navilo::modbus {
namespace {

std::string pourquoi(int erreur, const AdresseModbus& a) {
  switch (erreur) {
    case EADDRINUSE:
      return "le port " + std::to_string(a.port) + " est déjà pris par un autre programme";
    case EACCES:
      return "un port inférieur à 1024 demande les droits d'administrateur";
    case EADDRNOTAVAIL:
      return "cette machine n'a pas l'adresse " + a.adresse;
    default:
      return "erreur du système n° " + std::to_string(erreur);
  }
}

void reglage(int fd, int niveau, int option, int valeur) {
  setsockopt(fd, niveau, option, &valeur, sizeof valeur);
}

}  // namespace

ServeurModbus::ServeurModbus(Automate& automate) : automate_(automate) {}

// surChangement is dropped first, so that closing the clients and the socket does not call an
// owner that may be partly destroyed.
ServeurModbus::~ServeurModbus() {
  surChangement = nullptr;
  arrete();
}

// The running server is stopped before the new address is even parsed, so a failure leaves no
// server listening.
std::optional<std::string> ServeurModbus::ecoute(const AdresseModbus& adresse) {
  arrete();
  sockaddr_in sa{};
  sa.sin_family = AF_INET;
  sa.sin_port = htons(adresse.port);
  if (inet_pton(AF_INET, adresse.adresse.c_str(), &sa.sin_addr) != 1) {
    return "adresse IPv4 incorrecte : " + adresse.adresse;
  }
  const int fd = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) return pourquoi(errno, adresse);
  // Lets the port be bound again while connections of a previous run are still in TIME_WAIT.
  reglage(fd, SOL_SOCKET, SO_REUSEADDR, 1);
  if (bind(fd, reinterpret_cast<const sockaddr*>(&sa), sizeof sa) != 0 ||
      listen(fd, SOMAXCONN) != 0) {
    // Saved before close, which may overwrite errno.
    const int e = errno;
    close(fd);
    return pourquoi(e, adresse);
  }
  socklen_t taille = sizeof sa;
  // With port 0 the system chooses the port; reading it back lets adresse() give the real one.
  getsockname(fd, reinterpret_cast<sockaddr*>(&sa), &taille);
  requetes_ = std::make_unique<Requetes>(automate_);
  ecoute_ = fd;
  adresse_ = adresse;
  adresse_.port = ntohs(sa.sin_port);
  // Comes last: the callback may read actif(), socketEcoute() and adresse().
  change();
  return std::nullopt;
}

void ServeurModbus::arrete() {
  while (!clients_.empty()) ferme(clients_.back());
  if (ecoute_ >= 0) {
    close(ecoute_);
    ecoute_ = -1;
    requetes_.reset();
    change();
  }
}

// Null when the client is already gone, as when a readiness signal arrives late; callers then do
// nothing.
std::shared_ptr<ServeurModbus::Client> ServeurModbus::trouve(int fd) const {
  for (const auto& c : clients_) {
    if (c->fd == fd) return c;
  }
  return nullptr;
}

void ServeurModbus::ferme(const std::shared_ptr<Client>& c) {
  if (c->ferme) return;
  c->ferme = true;
  std::erase(clients_, c);
  // Told before close: once the descriptor is closed, the system may give its number to a new
  // connection, and the watch would hit the wrong client.
  if (surClientFerme) surClientFerme(c->fd);
  close(c->fd);
  change();
}

void ServeurModbus::accepte() {
  if (ecoute_ < 0) return;
  // A burst of connections is taken in a few turns of the event loop, not one.
  for (int i = 0; i < 16; ++i) {
    const int fd = accept4(ecoute_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (fd < 0) return;
    // Accepted and then closed, not left in the queue, where it would keep the listening socket
    // ready and wake the loop again and again.
    if (clients() >= kClientsMax) {
      close(fd);
      continue;
    }
    // Each reply goes at once; a controller that is switched off is noticed
    // within a minute instead of holding its place.
    reglage(fd, IPPROTO_TCP, TCP_NODELAY, 1);
    reglage(fd, SOL_SOCKET, SO_KEEPALIVE, 1);
    // 20 s of silence, then 3 probes 10 s apart: a dead peer is dropped after about 50 s.
    reglage(fd, IPPROTO_TCP, TCP_KEEPIDLE, 20);
    reglage(fd, IPPROTO_TCP, TCP_KEEPINTVL, 10);
    reglage(fd, IPPROTO_TCP, TCP_KEEPCNT, 3);
    clients_.push_back(std::make_shared<Client>(Client{fd, {}, {}}));
    if (surNouveauClient) surNouveauClient(fd);
    change();
  }
}

void ServeurModbus::lisible(int fd) {
  // This copy keeps the client alive to the end of the method, even if a press closes it and
  // removes it from clients_.
  const std::shared_ptr<Client> c = trouve(fd);
  if (!c) return;
  // One block a turn: a client that floods the socket lets the window work in
  // between, the socket staying ready until it is read.
  std::array<std::uint8_t, 4096> bloc;
  const ssize_t n = recv(fd, bloc.data(), bloc.size(), MSG_DONTWAIT);
  // 0 means the peer has closed its side. EAGAIN and EINTR are no faults: the next readiness
  // signal tries again.
  if (n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) {
    ferme(c);
    return;
  }
  if (n < 0) return;
  c->trames.ajoute(bloc.data(), static_cast<std::size_t>(n));
  std::vector<std::uint8_t> trame;
  // One block may hold several requests, or only part of one. Both conditions are tested again
  // each turn because the presses below can close the client or stop the server.
  while (!c->ferme && requetes_) {
    const Trames::Etat etat = c->trames.suivante(trame);
    if (etat == Trames::Etat::Incomplete) return;
    if (etat == Trames::Etat::Faute) {
      ferme(c);
      return;
    }
    Requetes::Resultat r = requetes_->traite(trame);
    if (r.fermer) {
      ferme(c);
      return;
    }
    c->sortie.insert(c->sortie.end(), r.reponse.begin(), r.reponse.end());
    envoie(c);
    // The reply first: a press may open an alarm box, whose own event loop
    // goes on serving this client and the others until it is acknowledged.
    for (std::uint16_t bobine : r.pressions) {
      // An earlier press of the same request may have closed the client; the presses left are then
      // dropped.
      if (c->ferme || !requetes_) return;
      automate_.presse(bobine);
    }
  }
}

void ServeurModbus::inscriptible(int fd) {
  if (const std::shared_ptr<Client> c = trouve(fd)) envoie(c);
}

void ServeurModbus::envoie(const std::shared_ptr<Client>& c) {
  while (!c->ferme && !c->sortie.empty()) {
    // MSG_NOSIGNAL turns a write to a closed connection into an error; SIGPIPE would end the whole
    // program.
    const ssize_t n = send(c->fd, c->sortie.data(), c->sortie.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ferme(c);
      return;
    }
    c->sortie.erase(c->sortie.begin(), c->sortie.begin() + n);
  }
  if (c->ferme) return;
  // Counts only what the socket would not take, so a large reply that leaves at once is no reason
  // to disconnect.
  if (c->sortie.size() > kSortieMax) {
    ferme(c);
    return;
  }
  const bool attend = !c->sortie.empty();
  // Writing is watched only while bytes wait: an idle socket is nearly always writable and would
  // wake the loop without end.
  if (attend != c->ecritureSurveillee) {
    c->ecritureSurveillee = attend;
    if (surEcriture) surEcriture(c->fd, attend);
  }
}

}  // namespace navilo::modbus
