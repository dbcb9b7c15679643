// The simulator's command line: at most one program file to open at start-up,
// the controller's server (--modbus [ADDRESS:]PORT), --help and --version. Read without the
// toolkit, so that the help and the version print where no display is.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace navilo {

// Where the Modbus TCP server listens: an IPv4 address in dotted form and a port.
struct AdresseModbus {
  std::string adresse = "127.0.0.1";
  std::uint16_t port = 0;

  bool operator==(const AdresseModbus&) const = default;
};

// "[ADDRESS:]PORT", strictly: a port from 1 to 65535 in decimal digits, after an
// optional IPv4 address of four numbers from 0 to 255 (without leading zeros);
// the loopback address when none is given. Nothing on error, with its French
// reason in erreur.
std::optional<AdresseModbus> analyseAdresseModbus(const std::string& texte, std::string& erreur);

struct LigneCommande {
  enum class Demande { Lancer, Aide, Version, Erreur };
  Demande demande = Demande::Lancer;
  std::string fichier;                  // the program file to open, empty for none
  std::optional<AdresseModbus> modbus;  // the controller's server, off without it
  std::string erreur;                   // French, when the command line is wrong
};

// args: the arguments after the program's name. --help and --version win over
// anything else on the line, as the usual programs do.
LigneCommande analyseLigneCommande(const std::vector<std::string>& args);

std::string texteAide();
// "navilo 1.4" and the rights, as --version prints them.
std::string texteVersion(const std::string& programme);

}  // namespace navilo
