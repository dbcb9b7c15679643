// The class workbook written by the checker itself, for the builds that have
// no spreadsheet library (the browser's): the cells of feuilleTableur in an
// Office Open XML workbook that LibreOffice Calc and Excel open, its members
// stored without compression.
#pragma once

#include <cstdint>
#include <string>

#include "tools/navilo_check/cellules_tableur.h"

namespace navilo::check {

// date: seconds since 1970, the workbook's date of creation.
std::string classeurXlsx(const FeuilleTableur& feuille, std::int64_t date);

}  // namespace navilo::check
