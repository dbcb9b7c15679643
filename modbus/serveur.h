// The Modbus TCP server on the window's thread: a listening socket and at most
// kClientsMax clients, every socket non-blocking. The platform watches the
// sockets on its event loop and says when one is ready; nothing here waits. A
// client that sends nothing or half a request holds nothing but its own place.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/ligne_commande.h"
#include "modbus/requetes.h"

namespace navilo::modbus {

class Automate;

class ServeurModbus {
 public:
  // More connections are closed as soon as they are accepted.
  static constexpr int kClientsMax = 4;
  // Replies a client leaves unread beyond this: it is disconnected.
  static constexpr std::size_t kSortieMax = 64 * 1024;

  explicit ServeurModbus(Automate& automate);
  ~ServeurModbus();
  ServeurModbus(const ServeurModbus&) = delete;
  ServeurModbus& operator=(const ServeurModbus&) = delete;

  // Listens on the address (port 0: any free port, for the tests); nothing, or
  // the French reason why it cannot.
  std::optional<std::string> ecoute(const AdresseModbus& adresse);
  // Closes every client and the listening socket.
  void arrete();
  bool actif() const { return ecoute_ >= 0; }
  const AdresseModbus& adresse() const { return adresse_; }
  int socketEcoute() const { return ecoute_; }
  int clients() const { return static_cast<int>(clients_.size()); }

  // The platform's watch on the sockets: a client's socket to watch for
  // reading, to watch (or not) for writing while replies wait, to forget.
  std::function<void(int)> surNouveauClient;
  std::function<void(int, bool)> surEcriture;
  std::function<void(int)> surClientFerme;
  // The number of clients or the listening state changed.
  std::function<void()> surChangement;

  // The listening socket is ready: new clients.
  void accepte();
  // A client's socket is ready for reading, for writing.
  void lisible(int fd);
  void inscriptible(int fd);

 private:
  struct Client {
    int fd;
    Trames trames;
    std::vector<std::uint8_t> sortie;
    bool ecritureSurveillee = false;
    bool ferme = false;
  };
  std::shared_ptr<Client> trouve(int fd) const;
  void ferme(const std::shared_ptr<Client>& c);
  void envoie(const std::shared_ptr<Client>& c);
  void change() {
    if (surChangement) surChangement();
  }

  Automate& automate_;
  std::unique_ptr<Requetes> requetes_;
  AdresseModbus adresse_;
  int ecoute_ = -1;
  std::vector<std::shared_ptr<Client>> clients_;
};

}  // namespace navilo::modbus
