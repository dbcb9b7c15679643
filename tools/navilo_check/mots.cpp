#include "tools/navilo_check/mots.h"

#include "tools/navilo_check/sortie.h"

namespace navilo::check {

Genre genreDe(const ResultatFichier& r, Cote cote) {
  if (r.erreurFormat) return Genre::FichierRefuse;
  switch (r.cote(cote).issue) {
    case Issue::Passe:
      return Genre::Passe;
    case Issue::Alarme:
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

const char* motDuGenre(Genre genre) {
  switch (genre) {
    case Genre::Passe:
      return "passe";
    case Genre::Alarme:
      return "alarme";
    case Genre::Bloque:
      return "bloqué";
    case Genre::Refuse:
      return "refusé";
    case Genre::FichierRefuse:
      return "fichier refusé";
  }
  return "";
}

const char* explicationDuGenre(Genre genre) {
  switch (genre) {
    case Genre::Passe:
      return "la péniche passe et le programme attend la suivante";
    case Genre::Alarme:
      return "une alarme ou une erreur d'exécution arrête le pilotage";
    case Genre::Bloque:
      return "plus rien ne bouge, ou le programme tourne en rond, sans que la péniche passe";
    case Genre::Refuse:
      return "le vérificateur refuse le programme, qui n'est pas lancé";
    case Genre::FichierRefuse:
      return "le fichier n'a pas pu être lu comme un programme";
  }
  return "";
}

const char* classeDuGenre(Genre genre) {
  switch (genre) {
    case Genre::Passe:
      return "passe";
    case Genre::Alarme:
      return "alarme";
    case Genre::Bloque:
      return "bloque";
    case Genre::Refuse:
      return "refuse";
    case Genre::FichierRefuse:
      return "illisible";
  }
  return "";
}

}  // namespace navilo::check
