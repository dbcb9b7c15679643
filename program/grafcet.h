// A control program drawn as a GRAFCET chart, the way pupils learn to draw a
// sequence: the initial step 0 waiting for a barge, then one step for each
// action line with its action in a rectangle, one transition for each condition
// line with its receptivity, and the return line as the link back to step 0.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "program/programmes.h"

namespace navilo {

// One step of the chart: the words of its action (none for step 0 and for a
// step that does nothing), the receptivity of the transition below it (UTF-8),
// and the listing lines they come from (-1 for step 0, which waits for a barge).
struct EtapeGrafcet {
  std::string action;
  std::string receptivite;
  int ligneAction = -1;
  int ligneCondition = -1;
};

// The steps of a program's chart, step 0 first: one for each action line up to
// the first line that breaks the alternation.
std::vector<EtapeGrafcet> etapesGrafcet(const Programme& programme);

// The chart of one program (an accepted one: actions and conditions alternating
// up to the return line), as SVG 1.1 text sized in millimetres for one A4 page.
// titre is printed at the top (e.g. "ECLUSE.PRG - programme de gauche").
// Step n stands for the action of line 2(n - 1) (listed with the number n - 1)
// and the transition below it for line 2n - 1. Of a program that is not
// accepted, the chart shows the steps up to the first line that breaks the
// alternation, then the return link.
std::string grafcetSvg(const Programme& programme, std::string_view titre);

// Writes that chart at cible with ecritFichierSur (common/ecriture_sure.h);
// on failure, the French message to show (nothing is left behind): the text of
// the input/output error followed by a period, as the error box shows it.
std::optional<std::string> ecritGrafcet(const Programme& programme, std::string_view titre,
                                        const std::filesystem::path& cible);

}  // namespace navilo
