// The printout of both programs as the listing shows them: a title line with the
// current file's path, then the listing of each tab, shown in turn.
#pragma once

#include <optional>
#include <string>

#include "common/erreur_es.h"
#include "common/printer.h"
#include "program/programmes.h"

namespace navilo {

// The listing's font, which the printout copies.
inline const PoliceImpression kPoliceListing{"MS Sans Serif", 8, true};

// Runs the print dialog and prints; the screen is left on tab 1. The error that
// ended the printout, if one did (the job is then ended as far as it went).
std::optional<ErreurES> imprimeProgrammes(Programmes& programmes, const std::string& cheminFichier,
                                          Printer& imprimante);

}  // namespace navilo
