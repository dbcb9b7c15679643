// A client's bytes gathered into Modbus TCP requests by their MBAP header, and
// each request answered by libmodbus's modbus_reply on the register map. No
// socket of the network here: libmodbus writes its reply into a socket pair of
// its own, from which it is read back, so that a request is handled the same
// way in the server, the tests and the fuzz target.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

typedef struct _modbus modbus_t;
typedef struct _modbus_mapping_t modbus_mapping_t;

namespace navilo::modbus {

class Automate;

// The MBAP header: transaction (2 bytes), protocol 0 (2), length of what
// follows (2), unit (1); the request's function code comes next.
inline constexpr std::size_t kEnTete = 7;
// A whole request of Modbus TCP: the header and at most 253 bytes of function
// and data.
inline constexpr std::size_t kTrameMax = 260;

class Trames {
 public:
  enum class Etat { Incomplete, Complete, Faute };
  void ajoute(const std::uint8_t* octets, std::size_t n);
  // Takes the next whole request out of what was gathered. Faute: the bytes are
  // no Modbus TCP (another protocol, a length no request has); nothing can be
  // read after them.
  Etat suivante(std::vector<std::uint8_t>& trame);
  std::size_t enAttente() const { return tampon_.size(); }

 private:
  std::vector<std::uint8_t> tampon_;
};

class Requetes {
 public:
  explicit Requetes(Automate& automate);
  ~Requetes();
  Requetes(const Requetes&) = delete;
  Requetes& operator=(const Requetes&) = delete;

  struct Resultat {
    std::vector<std::uint8_t> reponse;  // empty only when fermer is
    // A function code of an exception (128 and above) is no request, and has no
    // exception of its own to answer with: the connection is closed.
    bool fermer = false;
    // The coils that went from 0 to 1, in address order: one press each.
    std::vector<std::uint16_t> pressions;
  };
  // One whole request (header included, as Trames gives it).
  Resultat traite(const std::vector<std::uint8_t>& trame);

 private:
  std::vector<std::uint8_t> litReponse();

  Automate& automate_;
  modbus_t* ctx_ = nullptr;
  modbus_mapping_t* carte_ = nullptr;
  int paire_[2] = {-1, -1};
};

}  // namespace navilo::modbus
