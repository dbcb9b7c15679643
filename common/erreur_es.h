// The input/output errors met on files, with the French texts that the error box
// shows (the box adds the final period).
#pragma once

#include <string>
#include <system_error>

namespace navilo {

enum class GenreErreurES {
  FichierNonTrouve,
  NomIncorrect,
  TropDeFichiers,
  AccesRefuse,
  LecteurIncorrect,
  LectureApresFin,
  DisquePlein,
  SaisieNumerique,
  Autre,  // shown with its number
};

struct ErreurES {
  GenreErreurES genre = GenreErreurES::Autre;
  int numero = 0;  // the system's error number it comes from, 0 when none

  static ErreurES depuisErrno(int numero);
  static ErreurES depuis(const std::error_code& code);

  std::string texte() const;  // UTF-8, without the period

  bool operator==(const ErreurES&) const = default;
};

}  // namespace navilo
