// The outcome of one side in the words a pupil reads in the class report and
// the spreadsheet: "passe en 42,8 s", "alarme ligne 0", "refusé ligne 3",
// "bloqué ligne 7".
#pragma once

#include <string>

#include "tools/navilo_check/resultats.h"

namespace navilo::check {

// How a side ended, grouped as the class table colours it.
enum class Genre { Passe, Alarme, Bloque, Refuse, FichierRefuse };
inline constexpr Genre kGenres[] = {Genre::Passe, Genre::Alarme, Genre::Bloque, Genre::Refuse,
                                    Genre::FichierRefuse};

Genre genreDe(const ResultatFichier& r, Cote cote);

// The side's outcome in a few words, with its line and, for a barge that
// passed, its time.
std::string issueEnMots(const ResultatFichier& r, Cote cote);

// The outcome in one or two words, without its line or time: "passe",
// "alarme", "erreur d'exécution", "bloqué", "refusé", "fichier refusé".
const char* issueCourte(const ResultatFichier& r, Cote cote);

// The genre alone: "passe", "alarme", "bloqué", "refusé", "fichier refusé".
const char* motDuGenre(Genre genre);
// What the legend says of it.
const char* explicationDuGenre(Genre genre);
// The class name of its colour in the report: "passe", "alarme"…
const char* classeDuGenre(Genre genre);

// Whether the checker accepted the side's program: it then has a chart.
bool programmeAccepte(const ResultatFichier& r, Cote cote);

}  // namespace navilo::check
