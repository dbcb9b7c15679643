/*
 * Turns the result of one side into the words and the colour class shown to readers. genreDe sorts
 * the result into a genre, which indexes a single table of word, legend and class; issueEnMots
 * works from the issue itself, because it adds the line or the time. A refused file is tested for
 * first, before its sides are looked at.
 */
#include "tools/navilo_check/mots.h"

#include <iterator>

#include "tools/navilo_check/sortie.h"

namespace navilo::check {

Genre genreDe(const ResultatFichier& r, Cote cote) {
  if (r.erreurFormat) return Genre::FichierRefuse;
  switch (r.cote(cote).issue) {
    case Issue::Passe:
      return Genre::Passe;
    case Issue::Alarme:
    // A run-time error shares the alarm's genre, and so its colour; issueCourte and issueEnMots
    // still name it apart.
    case Issue::ErreurExecution:
      return Genre::Alarme;
    case Issue::Bloque:
      return Genre::Bloque;
    case Issue::NonLance:
      return Genre::Refuse;
  }
  return Genre::Refuse;
}

bool programmeAccepte(const ResultatFichier& r, Cote cote) {
  return !r.erreurFormat && r.cote(cote).issue != Issue::NonLance;
}

std::string issueEnMots(const ResultatFichier& r, Cote cote) {
  if (r.erreurFormat) return "fichier refusé";
  const ResultatCote& c = r.cote(cote);
  const std::string ligne = c.ligne ? " ligne " + std::to_string(*c.ligne) : std::string();
  switch (c.issue) {
    case Issue::Passe:
      return "passe en " + secondesFrancaises(c.millisecondes.value_or(0)) + " s";
    case Issue::Alarme:
      return "alarme" + ligne;
    case Issue::ErreurExecution:
      return "erreur d'exécution" + ligne;
    case Issue::Bloque:
      return "bloqué" + ligne;
    case Issue::NonLance:
      return "refusé" + ligne;
  }
  return {};
}

const char* issueCourte(const ResultatFichier& r, Cote cote) {
  if (!r.erreurFormat && r.cote(cote).issue == Issue::ErreurExecution) return "erreur d'exécution";
  return motDuGenre(genreDe(r, cote));
}

namespace {

// What the report says of each kind of outcome: its word, its line in the
// legend, and the class its colour hangs on.
struct MotsDuGenre {
  const char* mot;
  const char* explication;
  const char* classe;
};

// The rows must stand in the order of Genre, whose value is the index: Genre::Bloque is 2 and
// takes the third row. The assertion below compares only the counts, so swapped rows would still
// build.
constexpr MotsDuGenre kMotsDesGenres[] = {
    {"passe", "la péniche passe et le programme attend la suivante", "passe"},
    {"alarme", "une alarme ou une erreur d'exécution arrête le pilotage", "alarme"},
    {"bloqué", "plus rien ne bouge, ou le programme tourne en rond, sans que la péniche passe",
     "bloque"},
    {"refusé", "le vérificateur refuse le programme, qui n'est pas lancé", "refuse"},
    {"fichier refusé", "le fichier n'a pas pu être lu comme un programme", "illisible"},
};
static_assert(std::size(kMotsDesGenres) == std::size(kGenres));

const MotsDuGenre& motsDe(Genre genre) {
  return kMotsDesGenres[static_cast<int>(genre)];
}

}  // namespace

const char* motDuGenre(Genre genre) {
  return motsDe(genre).mot;
}

const char* explicationDuGenre(Genre genre) {
  return motsDe(genre).explication;
}

const char* classeDuGenre(Genre genre) {
  return motsDe(genre).classe;
}

}  // namespace navilo::check
