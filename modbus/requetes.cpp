/*
 * Cuts a client's byte stream into Modbus TCP frames and answers them through libmodbus. Bytes go
 * in by ajoute and frames come out by suivante; traite then checks a frame, has libmodbus write
 * the reply into one end of a socket pair and reads it back from the other. The register map lives
 * as long as the Requetes object, so coil values carry over from one request to the next, and
 * presses are found by comparing the coils before and after a reply.
 */
#include "modbus/requetes.h"

#include <modbus.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <stdexcept>

#include "modbus/automate.h"
#include "modbus/carte.h"

namespace navilo::modbus {
namespace {

constexpr std::size_t kLongueurMin = 2;  // the unit and the function code
// 260 - 6 = 254: the header's length field counts the unit, so this is one unit byte and at most
// 253 bytes of function and data.
constexpr std::size_t kLongueurMax = kTrameMax - (kEnTete - 1);

// Big-endian, as Modbus sends its words: 0x01 0x2C gives 300. The caller makes sure that i + 1 is
// inside t.
std::uint16_t mot(const std::vector<std::uint8_t>& t, std::size_t i) {
  return static_cast<std::uint16_t>((t[i] << 8) | t[i + 1]);
}

// Whether a request is whole and within the protocol's limits, as the function
// code says; the exception to answer otherwise. modbus_reply reads the data as
// the function code says, whatever the length it is given, and waits and
// empties the socket on some faults: it only sees requests checked here.
int exceptionAvantReponse(const std::vector<std::uint8_t>& t) {
  // Needs a frame longer than the header, which traite checks first; otherwise the subtraction
  // would wrap round.
  const std::size_t pdu = t.size() - kEnTete;  // function code and data
  const auto longueur = [&](std::size_t attendue) { return pdu == attendue; };
  // Offsets count from the function code. It reads two bytes without a bounds check, so the length
  // must be tested before it is called.
  const auto nombre = [&](std::size_t i, unsigned max) {
    const unsigned n = mot(t, kEnTete + i);
    return n >= 1 && n <= max;
  };
  switch (t[kEnTete]) {
    case MODBUS_FC_READ_COILS:
    case MODBUS_FC_READ_DISCRETE_INPUTS:
      if (!longueur(5)) return MODBUS_EXCEPTION_ILLEGAL_DATA_VALUE;
      return nombre(3, MODBUS_MAX_READ_BITS) ? 0 : MODBUS_EXCEPTION_ILLEGAL_DATA_VALUE;
    case MODBUS_FC_READ_HOLDING_REGISTERS:
    case MODBUS_FC_READ_INPUT_REGISTERS:
      if (!longueur(5)) return MODBUS_EXCEPTION_ILLEGAL_DATA_VALUE;
      return nombre(3, MODBUS_MAX_READ_REGISTERS) ? 0 : MODBUS_EXCEPTION_ILLEGAL_DATA_VALUE;
    case MODBUS_FC_WRITE_SINGLE_COIL:
    case MODBUS_FC_WRITE_SINGLE_REGISTER:
      return longueur(5) ? 0 : MODBUS_EXCEPTION_ILLEGAL_DATA_VALUE;
    case MODBUS_FC_WRITE_MULTIPLE_COILS: {
      // pdu < 6 comes first because the byte count at offset 5 must exist before it is read.
      if (pdu < 6 || !longueur(6 + t[kEnTete + 5])) return MODBUS_EXCEPTION_ILLEGAL_DATA_VALUE;
      if (!nombre(3, MODBUS_MAX_WRITE_BITS)) return MODBUS_EXCEPTION_ILLEGAL_DATA_VALUE;
      // Coils are packed eight to a byte, rounded up: 10 coils need (10 + 7) / 8 = 2 bytes, hence
      // a PDU of 8.
      const unsigned octets = (mot(t, kEnTete + 3) + 7u) / 8u;
      return t[kEnTete + 5] == octets ? 0 : MODBUS_EXCEPTION_ILLEGAL_DATA_VALUE;
    }
    case MODBUS_FC_WRITE_MULTIPLE_REGISTERS:
      if (pdu < 6 || !longueur(6 + t[kEnTete + 5])) return MODBUS_EXCEPTION_ILLEGAL_DATA_VALUE;
      if (!nombre(3, MODBUS_MAX_WRITE_REGISTERS)) return MODBUS_EXCEPTION_ILLEGAL_DATA_VALUE;
      return t[kEnTete + 5] == 2 * mot(t, kEnTete + 3) ? 0 : MODBUS_EXCEPTION_ILLEGAL_DATA_VALUE;
    case MODBUS_FC_MASK_WRITE_REGISTER:
      return longueur(7) ? 0 : MODBUS_EXCEPTION_ILLEGAL_DATA_VALUE;
    case MODBUS_FC_WRITE_AND_READ_REGISTERS:
      // Ten fixed bytes: the function, then address and count to read, address and count to write,
      // and at offset 9 the size of the data that follows.
      if (pdu < 10 || !longueur(10 + t[kEnTete + 9])) return MODBUS_EXCEPTION_ILLEGAL_DATA_VALUE;
      if (!nombre(3, MODBUS_MAX_WR_READ_REGISTERS) || !nombre(7, MODBUS_MAX_WR_WRITE_REGISTERS)) {
        return MODBUS_EXCEPTION_ILLEGAL_DATA_VALUE;
      }
      return t[kEnTete + 9] == 2 * mot(t, kEnTete + 7) ? 0 : MODBUS_EXCEPTION_ILLEGAL_DATA_VALUE;
    case MODBUS_FC_REPORT_SLAVE_ID:
      return longueur(1) ? 0 : MODBUS_EXCEPTION_ILLEGAL_DATA_VALUE;
    default:
      return MODBUS_EXCEPTION_ILLEGAL_FUNCTION;
  }
}

}  // namespace

void Trames::ajoute(const std::uint8_t* octets, std::size_t n) {
  tampon_.insert(tampon_.end(), octets, octets + n);
}

// The length field counts from the unit on, so a frame is 6 bytes longer than it says: a length of
// 6 makes 12 bytes. Bytes past the frame stay for the next call. A Faute removes nothing, so
// calling again gives Faute again.
Trames::Etat Trames::suivante(std::vector<std::uint8_t>& trame) {
  if (tampon_.size() < kEnTete - 1) return Etat::Incomplete;
  const std::uint16_t protocole = static_cast<std::uint16_t>((tampon_[2] << 8) | tampon_[3]);
  const std::size_t longueur = static_cast<std::size_t>((tampon_[4] << 8) | tampon_[5]);
  if (protocole != 0 || longueur < kLongueurMin || longueur > kLongueurMax) return Etat::Faute;
  const std::size_t total = kEnTete - 1 + longueur;
  if (tampon_.size() < total) return Etat::Incomplete;
  trame.assign(tampon_.begin(), tampon_.begin() + static_cast<std::ptrdiff_t>(total));
  tampon_.erase(tampon_.begin(), tampon_.begin() + static_cast<std::ptrdiff_t>(total));
  return Etat::Complete;
}

Requetes::Requetes(Automate& automate) : automate_(automate) {
  if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, paire_) != 0) {
    throw std::runtime_error(std::string("socketpair : ") + std::strerror(errno));
  }
  // The address is never used: the context only writes to the pair.
  ctx_ = modbus_new_tcp("127.0.0.1", MODBUS_TCP_DEFAULT_PORT);
  // With no holding registers in the map, libmodbus answers a read of them with an illegal address
  // exception.
  carte_ = modbus_mapping_new(kNombreBobines, kNombreEntrees, 0, kNombreRegistres);
  if (!ctx_ || !carte_) throw std::runtime_error("libmodbus : mémoire insuffisante");
  modbus_set_socket(ctx_, paire_[0]);
  // What libmodbus would wait before emptying the socket after some faults; it
  // never meets them (exceptionAvantReponse), but it must never hold the window.
  modbus_set_response_timeout(ctx_, 0, 1000);
}

// modbus_free does not close the socket it was given, so both ends of the pair are closed here.
Requetes::~Requetes() {
  if (carte_) modbus_mapping_free(carte_);
  if (ctx_) modbus_free(ctx_);
  for (int fd : paire_) {
    if (fd >= 0) close(fd);
  }
}

// Reads until the pair is empty. Nothing has to be waited for: libmodbus has finished writing
// before this is called, and a local stream socket has the bytes at once.
std::vector<std::uint8_t> Requetes::litReponse() {
  std::vector<std::uint8_t> reponse;
  std::array<std::uint8_t, 512> bloc;
  while (true) {
    const ssize_t n = recv(paire_[1], bloc.data(), bloc.size(), MSG_DONTWAIT);
    if (n <= 0) break;
    reponse.insert(reponse.end(), bloc.begin(), bloc.begin() + n);
  }
  return reponse;
}

Requetes::Resultat Requetes::traite(const std::vector<std::uint8_t>& trame) {
  Resultat r;
  // A frame of 7 bytes or fewer has no function code to read, and one above kTrameMax would
  // overrun the copy below.
  if (trame.size() <= kEnTete || trame.size() > kTrameMax || (trame[kEnTete] & 0x80)) {
    r.fermer = true;
    return r;
  }
  // Whatever libmodbus reads, it reads within a whole frame's room.
  std::array<std::uint8_t, kTrameMax> requete{};
  std::memcpy(requete.data(), trame.data(), trame.size());
  // A refused request leaves the map untouched and presses nothing; libmodbus only builds the
  // exception, with the request's own transaction and unit.
  if (const int exception = exceptionAvantReponse(trame)) {
    modbus_reply_exception(ctx_, requete.data(), static_cast<unsigned>(exception));
    r.reponse = litReponse();
    return r;
  }
  // The input tables are filled before the reply, since modbus_reply answers reads straight from
  // them.
  automate_.litEntrees(carte_->tab_input_bits, carte_->tab_input_registers);
  std::array<std::uint8_t, kNombreBobines> avant;
  std::memcpy(avant.data(), carte_->tab_bits, avant.size());
  modbus_reply(ctx_, requete.data(), static_cast<int>(trame.size()), carte_);
  r.reponse = litReponse();
  // Only a rise counts: writing 1 to a coil that is already 1 presses nothing, and a controller
  // must write 0 before it can press again. One request that raises coils 0 and 2 gives {0, 2}.
  for (std::uint16_t i = 0; i < kNombreBobines; ++i) {
    if (!avant[i] && carte_->tab_bits[i]) r.pressions.push_back(i);
  }
  return r;
}

}  // namespace navilo::modbus
