// A controller's byte stream of any shape on the request handling: the bytes
// gathered into Modbus TCP requests by their headers, each answered through
// libmodbus on the register map and its presses made on the whole simulator,
// the simulated clock moving on between them; a box opened by a press takes the
// next requests while it is open, as the window's event loop goes on serving.
// Every request with a good header gets one well-formed reply; the lock's
// safety and its state at rest hold at every step.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "app/application.h"
#include "common/banc/banc_simule.h"
#include "common/dialogues_observes.h"
#include "fuzz/support/verifie.h"
#include "modbus/automate.h"
#include "modbus/requetes.h"
#include "tests/support/banc_modbus.h"
#include "tests/support/situations_ecluse.h"

namespace navilo::fuzz {
namespace {

struct SimulateurModbus : test::SimulateurModbus {
  Form1& f = form1;
  EtatEcluse& etat = f.etat;
  modbus::Trames trames;
  const std::uint8_t* data;
  std::size_t taille;
  std::size_t position = 0;
  int profondeur = 0;
  int fermetures = 0;

  SimulateurModbus(const std::uint8_t* d, std::size_t t) : data(d), taille(t) {
    f.ecluse.graineHorloge = [] { return 7u; };
    f.PremiereActivation = 0;
    observes.fermeMessage = [this] { ++fermetures; };
    banc.dialogues.pendantOuvert = [this] {
      // Served while the box is open, until it is acknowledged or a few
      // requests have gone by.
      const int avant = fermetures;
      ++profondeur;
      for (int i = 0; i < 4 && fermetures == avant && profondeur < 3; ++i) requeteSuivante();
      --profondeur;
    };
  }
  Scene& scene() { return f.ecluse.scene; }

  void verifieEcluse() {
    const std::string securite = test::violationSecurite(*this);
    verifie(securite.empty(), securite);
    if (etat.Mouvement == kAucunMouvement) {
      const std::string repos = test::violationAuRepos(*this);
      verifie(repos.empty(), "au repos : " + repos);
    }
  }

  void verifieReponse(const std::vector<std::uint8_t>& q, const std::vector<std::uint8_t>& r) {
    verifie(r.size() >= 9 && r.size() <= modbus::kTrameMax,
            "réponse de " + std::to_string(r.size()) + " octets");
    verifie(r[0] == q[0] && r[1] == q[1] && r[2] == 0 && r[3] == 0 && r[6] == q[6],
            "en-tête de réponse");
    verifie(static_cast<std::size_t>(r[4] << 8 | r[5]) == r.size() - 6, "longueur de réponse");
    if (r[7] & 0x80) {
      verifie((r[7] & 0x7F) == q[7] && r.size() == 9 && r[8] >= 1 && r[8] <= 3, "exception");
    } else {
      verifie(r[7] == q[7], "fonction de la réponse");
    }
  }

  // The next piece of the stream; false when it is used up.
  bool requeteSuivante() {
    std::vector<std::uint8_t> trame;
    while (true) {
      const modbus::Trames::Etat e = trames.suivante(trame);
      if (e == modbus::Trames::Etat::Faute) {
        trames = {};  // the connection is closed; the controller comes back
        continue;
      }
      if (e == modbus::Trames::Etat::Complete) break;
      if (position >= taille) return false;
      const std::size_t morceau = std::min<std::size_t>(1 + data[position] % 32, taille - position);
      trames.ajoute(data + position, morceau);
      position += morceau;
    }
    const modbus::Requetes::Resultat r = requetes.traite(trame);
    if (r.fermer) {
      verifie(trame[7] >= 0x80 && r.reponse.empty() && r.pressions.empty(), "fermée à tort");
      trames = {};
      return true;
    }
    verifieReponse(trame, r.reponse);
    for (std::uint16_t b : r.pressions) {
      automate.presse(b);
      verifieEcluse();
    }
    // Time passes by the transaction's low bits.
    for (int t = 0; t < (trame[1] & 7) && banc.horloge.prochainTop(); ++t) verifieEcluse();
    return true;
  }
};

}  // namespace
}  // namespace navilo::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t taille) {
  navilo::fuzz::SimulateurModbus s(data, taille);
  s.verifieEcluse();
  while (s.requeteSuivante()) {
  }
  return 0;
}
