// The work of navilo-check on one file: read it by the simulator's rules, check
// each program alone with the simulator's checker, and for each accepted one
// sail a barge in from that program's side under pilot control, on the core's
// simulated clock and through the very handlers the window calls, pressing
// "Avance Péniche" whenever the run waits on the barge and nothing moves.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <set>
#include <string>

#include "app/form1.h"
#include "common/banc/banc_simule.h"
#include "files/fichier_prg.h"
#include "tools/navilo_check/resultats.h"

namespace navilo::check {

struct Reglages {
  std::uint32_t graine = 0;                // seed of the barge refusal messages
  std::int64_t limiteMs = 30 * 60 * 1000;  // simulated time after which a run is stalled
  bool trace = false;
  bool gardeProgrammes = false;  // each result keeps the programs it checked
  std::optional<std::filesystem::path> dossierGrafcet;
};

// The checker's verdict on one program, examined alone, every gate warning
// answered "Oui".
struct Verdict {
  bool accepte = false;
  std::optional<std::string> message;  // the refusal
  std::optional<int> ligne;            // the line at fault
  std::vector<Avertissement> avertissements;
};
Verdict verifieProgramme(const Programme& programme);

// A program that the checker accepts without a warning, for the side that a
// run does not use when the file's own program there is refused.
const Programme& programmeNeutre();

// A fresh simulator in pilot mode with these two programs, and the barge from
// cote sailed through. gauche and droite must both be accepted by the checker.
ResultatCote simuleCote(const Programme& gauche, const Programme& droite, Cote cote,
                        const Reglages& reglages);

// The barge from cote sent in to a simulator already in pilot mode, and the run
// followed to its outcome. Tests use it to reach states that no accepted
// program reaches.
ResultatCote suitPassage(BancSimule& banc, Form1& form1, Cote cote, const Reglages& reglages);

// The charts written so far in a batch, so that two files of the same name in
// different folders never write over each other's chart.
using GraphesEcrits = std::set<std::filesystem::path>;

// Both sides of two programs read from a file named nom (the name gives the
// charts their names and titles).
ResultatFichier verifieProgrammes(const std::string& nom, const ProgrammesPrg& programmes,
                                  const Reglages& reglages, GraphesEcrits* graphesEcrits = nullptr);

// The whole work on one file named on the command line.
ResultatFichier verifieFichier(const std::string& nom, const Reglages& reglages,
                               GraphesEcrits* graphesEcrits = nullptr);

}  // namespace navilo::check
