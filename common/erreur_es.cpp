#include "common/erreur_es.h"

#include <cerrno>

namespace navilo {

ErreurES ErreurES::depuisErrno(int numero) {
  GenreErreurES genre = GenreErreurES::Autre;
  switch (numero) {
    case ENOENT:
    case ENOTDIR:
      genre = GenreErreurES::FichierNonTrouve;
      break;
    case ENAMETOOLONG:
    case EINVAL:
    case EISDIR:  // a folder where a file is expected: the name is wrong
      genre = GenreErreurES::NomIncorrect;
      break;
    case EMFILE:
    case ENFILE:
      genre = GenreErreurES::TropDeFichiers;
      break;
    case EACCES:
    case EPERM:
    case EROFS:
      genre = GenreErreurES::AccesRefuse;
      break;
    // A device that is not there is the nearest thing to a drive without disk.
    case ENODEV:
    case ENXIO:
      genre = GenreErreurES::LecteurIncorrect;
      break;
    case ENOSPC:
#ifdef EDQUOT
    case EDQUOT:
#endif
      genre = GenreErreurES::DisquePlein;
      break;
    default:
      break;
  }
  return {genre, numero};
}

ErreurES ErreurES::depuis(const std::error_code& code) {
#ifndef _WIN32
  // Here the system's numbers are errno values, also those that the library has
  // no portable condition for (EDQUOT, for one).
  if (code.category() == std::system_category()) return depuisErrno(code.value());
#endif
  const std::error_condition condition = code.default_error_condition();
  if (condition.category() == std::generic_category()) return depuisErrno(condition.value());
  return {GenreErreurES::Autre, code.value()};
}

std::string ErreurES::texte() const {
  switch (genre) {
    case GenreErreurES::FichierNonTrouve:
      return "Fichier non trouvé";
    case GenreErreurES::NomIncorrect:
      return "Nom de fichier incorrect";
    case GenreErreurES::TropDeFichiers:
      return "Trop de fichiers ouverts";
    case GenreErreurES::AccesRefuse:
      return "Accès au fichier refusé";
    case GenreErreurES::LecteurIncorrect:
      return "Lecteur incorrect";
    case GenreErreurES::LectureApresFin:
      return "Lecture au delà de la fin de fichier";
    case GenreErreurES::DisquePlein:
      return "Disque plein";
    case GenreErreurES::SaisieNumerique:
      return "Saisie numérique incorrecte";
    case GenreErreurES::Autre:
      break;
  }
  return "Erreur E/S " + std::to_string(numero);
}

}  // namespace navilo
