// The cells of the class workbook, whatever writes them: navilo-check's
// spreadsheet library on the desktop, the checker's own small writer in the
// browser (classeur_xlsx.h). One row per file under the French column names,
// numbers as numbers, and each column's width from its texts.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/navilo_check/resultats.h"

namespace navilo::check {

struct CelluleTableur {
  enum class Genre { Vide, Texte, Nombre };
  Genre genre = Genre::Vide;
  std::string texte;  // well-formed UTF-8
  double nombre = 0;
  bool secondes = false;  // shown with the format "0.0##"
};

struct FeuilleTableur {
  // The header row first; every row has one cell per column.
  std::vector<std::vector<CelluleTableur>> lignes;
  std::vector<double> largeurs;  // in characters
};

// The column names, in order.
std::vector<std::string> colonnesTableur();

FeuilleTableur feuilleTableur(const std::vector<ResultatFichier>& resultats);

// The workbook's date: the newest of the pupils' files, not the clock, so that
// the same files give the same workbook byte for byte; 1 when none can be read.
std::int64_t dateDesFichiers(const std::vector<ResultatFichier>& resultats);

}  // namespace navilo::check
