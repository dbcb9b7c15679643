/*
 * Turns the program's arguments into a LigneCommande and supplies the help and version texts.
 * Small strict parsers for digits, bounded numbers and IPv4 addresses serve analyseAdresseModbus,
 * which in turn serves analyseLigneCommande. Failures come back as values with a French message;
 * nothing is printed here and no state is kept between calls.
 */
#include "app/ligne_commande.h"

#include <string>
#include <utility>

#include "common/version.h"

namespace navilo {

namespace {

// Refuses the signs and leading spaces that std::stoul would accept.
bool chiffres(const std::string& t) {
  if (t.empty()) return false;
  for (char c : t) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

// A decimal number of at most `max`, digits only; leading zeros only when allowed.
std::optional<unsigned> nombre(const std::string& t, unsigned max, bool zerosEnTete) {
  // Five digits are enough for 65535 and keep std::stoul from overflowing. Leading zeros count
  // too: "00502" passes where they are allowed, "000502" does not.
  if (!chiffres(t) || t.size() > 5) return std::nullopt;
  // A lone "0" is still accepted.
  if (!zerosEnTete && t.size() > 1 && t[0] == '0') return std::nullopt;
  const unsigned long v = std::stoul(t);
  if (v > max) return std::nullopt;
  return static_cast<unsigned>(v);
}

// Cuts the text at each dot and needs exactly four valid parts; an empty part, as in "1..2.3", is
// refused by nombre.
bool adresseIPv4(const std::string& t) {
  int parties = 0;
  std::size_t debut = 0;
  while (true) {
    const std::size_t point = t.find('.', debut);
    // With no dot left, npos as the length takes the rest of the text. After a final dot, debut
    // equals the size and the part is empty.
    const std::string partie = t.substr(debut, point == std::string::npos ? point : point - debut);
    if (partie.size() > 3 || !nombre(partie, 255, false)) return false;
    ++parties;
    if (point == std::string::npos) break;
    debut = point + 1;
  }
  return parties == 4;
}

}  // namespace

std::optional<AdresseModbus> analyseAdresseModbus(const std::string& texte, std::string& erreur) {
  const std::string exemple = " (par exemple 1502 ou 192.168.1.20:502)";
  AdresseModbus a;
  std::string port = texte;
  // Cuts at the last colon, so an earlier one stays in the address and makes it fail the IPv4
  // check.
  if (const std::size_t deuxPoints = texte.rfind(':'); deuxPoints != std::string::npos) {
    a.adresse = texte.substr(0, deuxPoints);
    port = texte.substr(deuxPoints + 1);
    if (a.adresse.empty()) {
      erreur = "adresse manquante avant « : » pour --modbus" + exemple;
      return std::nullopt;
    }
    if (!adresseIPv4(a.adresse)) {
      erreur = "adresse IPv4 incorrecte pour --modbus : « " + a.adresse + " »" + exemple;
      return std::nullopt;
    }
  }
  if (port.empty()) {
    erreur = "port manquant pour --modbus" + exemple;
    return std::nullopt;
  }
  const auto n = nombre(port, 65535, true);
  // nombre only sets the upper bound, so zero is refused here.
  if (!n || *n == 0) {
    erreur = "port incorrect pour --modbus : « " + port + " », il va de 1 à 65535" + exemple;
    return std::nullopt;
  }
  a.port = static_cast<std::uint16_t>(*n);
  return a;
}

// Two passes: help and version first, then the options and the file, stopping at the first error.
// The caller may run it again once the toolkit has removed its own options, which would be unknown
// here.
LigneCommande analyseLigneCommande(const std::vector<std::string>& args) {
  LigneCommande lc;
  for (const std::string& a : args) {
    // Past "--" even "-h" is a file name.
    if (a == "--") break;
    if (a == "-h" || a == "--help") return {LigneCommande::Demande::Aide, {}, {}, {}};
    if (a == "-V" || a == "--version") return {LigneCommande::Demande::Version, {}, {}, {}};
  }
  const auto erreur = [](std::string texte) {
    return LigneCommande{LigneCommande::Demande::Erreur, {}, {}, std::move(texte)};
  };
  bool finOptions = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (!finOptions && a == "--") {
      finOptions = true;
      continue;
    }
    if (!finOptions && (a == "--modbus" || a.rfind("--modbus=", 0) == 0)) {
      std::string valeur;
      if (a == "--modbus") {
        if (i + 1 == args.size()) return erreur("--modbus demande [ADRESSE:]PORT");
        // Takes the next argument whatever it looks like, and moves i so that it is not read again
        // as a file.
        valeur = args[++i];
      } else {
        valeur = a.substr(std::string("--modbus=").size());
      }
      if (lc.modbus) return erreur("--modbus n'est donnée qu'une fois");
      std::string pourquoi;
      lc.modbus = analyseAdresseModbus(valeur, pourquoi);
      if (!lc.modbus) return erreur(pourquoi);
      continue;
    }
    // A lone "-" is not an option and falls through as a file name.
    if (!finOptions && a.size() > 1 && a[0] == '-') return erreur("option inconnue : " + a);
    // An empty fichier means no file was given, and the check for a second file relies on that.
    if (a.empty()) return erreur("nom de fichier vide");
    if (!lc.fichier.empty()) return erreur("un seul fichier à la fois");
    lc.fichier = a;
  }
  return lc;
}

std::string texteAide() {
  // The text starts right after the opening delimiter and ends with its own newline, as main
  // prints it with fputs, which adds none.
  return R"(Usage : navilo [OPTION] [FICHIER.PRG]

Simulateur d'écluse pour la classe de technologie : l'élève manœuvre l'écluse à
la main, écrit deux programmes de pilotage et les laisse conduire l'écluse.

Avec FICHIER.PRG, Navilo s'ouvre en mode Programmation et lit ce fichier comme
« Ouvrir un Programme » : un fichier refusé est signalé et laisse les
programmes vides.

Options :
  --modbus [ADRESSE:]PORT  ouvre le serveur Modbus TCP, par lequel un automate
                 programmable lit les capteurs de l'écluse et appuie sur ses
                 boutons ; il écoute sur 127.0.0.1 (cette machine seulement)
                 sans ADRESSE, sur 0.0.0.0 pour toutes ses adresses
  -h, --help     affiche cette aide
  -V, --version  affiche la version

Les fichiers de phrases actions.txt et condtion.txt sont lus dans le dossier
courant, sinon dans ceux installés avec le simulateur.
)";
}

std::string texteVersion(const std::string& programme) {
  return programme + " " + kVersion +
         "\nCopyright (C) 2026 les auteurs de Navilo. Tous droits réservés.\n"
         "Ce logiciel n'est distribué sous aucune licence libre.\n";
}

}  // namespace navilo
