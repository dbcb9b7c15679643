/*
 * Reads the arguments once from left to right into an Options, then settles what depends on
 * several of them: help or version, options that exclude each other, the output format and the
 * presence of a file. The first error met ends the reading and comes back as French text with no
 * options, so a caller must test options before using it. Numbers go through entier, which checks
 * the range before the value is narrowed or multiplied.
 */
#include "tools/navilo_check/options.h"

#include <charconv>
#include <string_view>

namespace navilo::check {
namespace {

// In seconds, as typed: 86400 at most, which makes 86400000 once turned into milliseconds.
constexpr std::int64_t kLimiteMaxSecondes = 24 * 60 * 60;
constexpr std::uint64_t kFilsMax = 1024;

// A whole decimal number, digits only, within [min, max].
std::optional<std::uint64_t> entier(std::string_view texte, std::uint64_t min, std::uint64_t max) {
  if (texte.empty()) return std::nullopt;
  std::uint64_t valeur = 0;
  const char* fin = texte.data() + texte.size();
  // from_chars skips no spaces and takes no sign for an unsigned type, so " 5", "+5" and "-5"
  // fail. It stops at the first character that is not a digit: for "12a", p points at the "a" and
  // not at fin, which the next line refuses. A number too large for 64 bits sets ec.
  const auto [p, ec] = std::from_chars(texte.data(), fin, valeur);
  if (ec != std::errc() || p != fin || valeur < min || valeur > max) return std::nullopt;
  return valeur;
}

LigneCommande erreur(std::string texte) {
  return {std::nullopt, std::move(texte)};
}

}  // namespace

LigneCommande analyseLigneCommande(const std::vector<std::string>& args) {
  Options o;
  bool json = false;
  bool csv = false;
  bool finOptions = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // A lone "-" is shorter than two characters and so is kept as a name, for developpeEntrees to
    // read as standard input. After "--", even "-r" is a file name.
    if (finOptions || a.size() < 2 || a[0] != '-') {
      o.fichiers.push_back(a);
      continue;
    }
    if (a == "--") {
      finOptions = true;
      continue;
    }
    // "--nom=valeur" or "--nom valeur" for the options that take a value.
    std::string nom = a;
    std::optional<std::string> valeur;
    // Only arguments with two dashes are split, and at the first equals sign: "--html=a=b.html"
    // gives the value "a=b.html". "-j=8" stays whole and is refused further down, as "=8" is not a
    // number.
    if (const auto egal = a.find('='); a.rfind("--", 0) == 0 && egal != std::string::npos) {
      nom = a.substr(0, egal);
      valeur = a.substr(egal + 1);
    }
    // Without an inline value, the next argument is taken whatever it looks like: "--html --csv"
    // names a file "--csv". Moving i forward keeps the loop from reading that argument again. It
    // must be called once per option, and only by those that need a value.
    const auto prendValeur = [&]() -> std::optional<std::string> {
      if (valeur) return valeur;
      if (i + 1 < args.size()) return args[++i];
      return std::nullopt;
    };
    const bool prendUneValeur = nom == "--seed" || nom == "--limit" || nom == "--grafcet" ||
                                nom == "--html" || nom == "--tableur" || nom == "-j";
    // Without this test, "--json=1" would pass as "--json" and its value would be lost unnoticed.
    if (!prendUneValeur && valeur) return erreur("l'option " + nom + " ne prend pas de valeur");
    if (nom == "-h" || nom == "--help") {
      o.aide = true;
    } else if (nom == "-V" || nom == "--version") {
      o.version = true;
    } else if (nom == "--json") {
      json = true;
    } else if (nom == "--csv") {
      csv = true;
    } else if (nom == "--trace") {
      o.trace = true;
    } else if (nom == "--seed") {
      const auto v = prendValeur();
      if (!v) return erreur("--seed demande un nombre");
      // The upper bound is the largest 32-bit value, so the cast to std::uint32_t below loses
      // nothing.
      const auto n = entier(*v, 0, 0xFFFFFFFFu);
      if (!n)
        return erreur("--seed demande un nombre entier de 0 à 4294967295, pas « " + *v + " »");
      o.graine = static_cast<std::uint32_t>(*n);
    } else if (nom == "--limit") {
      const auto v = prendValeur();
      if (!v) return erreur("--limit demande un nombre de secondes");
      const auto n = entier(*v, 1, kLimiteMaxSecondes);
      if (!n) {
        return erreur("--limit demande un nombre entier de secondes de 1 à " +
                      std::to_string(kLimiteMaxSecondes) + ", pas « " + *v + " »");
      }
      o.limiteMs = static_cast<std::int64_t>(*n) * 1000;
    } else if (nom == "--grafcet") {
      const auto v = prendValeur();
      // An empty value, as in "--grafcet=", counts as given for prendValeur and has to be refused
      // here.
      if (!v || v->empty()) return erreur("--grafcet demande un dossier");
      o.dossierGrafcet = *v;
    } else if (nom == "--html" || nom == "--tableur") {
      const auto v = prendValeur();
      if (!v || v->empty()) return erreur(nom + " demande un nom de fichier");
      (nom == "--html" ? o.html : o.tableur) = *v;
    } else if (nom == "-r") {
      o.recursif = true;
    } else if (nom == "-j") {
      const auto v = prendValeur();
      if (!v) return erreur("-j demande un nombre de fils");
      const auto n = entier(*v, 1, kFilsMax);
      if (!n) {
        return erreur("-j demande un nombre entier de 1 à " + std::to_string(kFilsMax) +
                      ", pas « " + *v + " »");
      }
      o.fils = static_cast<unsigned>(*n);
    } else if (nom.rfind("-j", 0) == 0 && nom.size() > 2 && nom[2] != '-') {
      // "-j8", as make takes it.
      const auto n = entier(std::string_view(nom).substr(2), 1, kFilsMax);
      if (!n) {
        return erreur("-j demande un nombre entier de 1 à " + std::to_string(kFilsMax) +
                      ", pas « " + nom.substr(2) + " »");
      }
      o.fils = static_cast<unsigned>(*n);
    } else {
      return erreur("option inconnue : " + a);
    }
  }
  // Comes before the tests below, so that "--help" needs no file and is not refused for options
  // that exclude each other. An unknown option or a bad value has already returned an error, even
  // beside "--help".
  if (o.aide || o.version) return {o, {}};
  if (json && csv) return erreur("--json et --csv ne s'emploient pas ensemble");
  if (csv && o.trace) return erreur("--trace ne s'emploie pas avec --csv");
  o.format = json ? Format::Json : csv ? Format::Csv : Format::Lisible;
  if (o.fichiers.empty()) return erreur("aucun fichier à vérifier");
  return {o, {}};
}

// The defaults quoted in this text are written by hand and must follow those of Options: 0 for the
// seed, and 1800 seconds for limiteMs, which is 30 * 60 * 1000 milliseconds.
std::string texteUsage() {
  return R"(Usage : navilo-check [OPTIONS] FICHIER.PRG|DOSSIER|-...

Un dossier désigne chacun de ses fichiers « .PRG » (en capitales ou non), dans
l'ordre de leurs noms ; « - » lit un chemin par ligne sur l'entrée standard.

Passe chaque programme de pilotage au vérificateur du simulateur, puis fait
passer une péniche sous son contrôle, de chaque côté, sur l'horloge simulée.

Options :
  --json             un objet JSON par fichier et par ligne (JSON Lines)
  --csv              un tableau, une ligne par fichier et par côté, séparé
                     par des points-virgules
  --trace            le déroulement pas à pas de chaque passage
  --seed N           graine des messages de refus de « Avance Péniche »
                     (0 par défaut) : une même graine rejoue le même passage
  --limit SECONDES   temps simulé au bout duquel un passage qui n'avance plus
                     est dit bloqué (1800 par défaut)
  --grafcet DOSSIER  écrit dans DOSSIER le GRAFCET de chaque programme accepté
                     (FICHIER-gauche.svg, FICHIER-droite.svg)
  --html BILAN.html  écrit le bilan de la classe en une page HTML autonome :
                     le tableau de la classe, puis une section par fichier
                     (programmes, messages, GRAFCET, déroulement)
  --tableur BILAN.xlsx
                     écrit le tableau de la classe en classeur (une ligne par
                     fichier)
  -r                 descend aussi dans les sous-dossiers
  -j N               vérifie sur N fils à la fois (par défaut un par cœur) ;
                     les sorties restent les mêmes, dans le même ordre
  -h, --help         affiche cette aide
  -V, --version      affiche la version

Code de sortie : 0 quand la péniche passe de chaque côté de chaque fichier
(et que chaque GRAFCET et chaque bilan demandés sont écrits), 1 sinon, 2 pour une ligne de
commande incorrecte.
)";
}

}  // namespace navilo::check
