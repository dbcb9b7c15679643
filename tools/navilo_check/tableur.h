// The class table as a spreadsheet (.xlsx) that LibreOffice Calc and Excel open
// with a double click: one row per file, French column names, numbers as
// numbers, the header row frozen and the columns sized to their texts.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tools/navilo_check/cellules_tableur.h"
#include "tools/navilo_check/resultats.h"

namespace navilo::check {

// Writes the workbook at cible through common/ecriture_sure.h: either it is
// there whole, or the file that stood there is untouched. On failure, the
// French message to show.
std::optional<std::string> ecritTableur(const std::vector<ResultatFichier>& resultats,
                                        const std::filesystem::path& cible);

}  // namespace navilo::check
