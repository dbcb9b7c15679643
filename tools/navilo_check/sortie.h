// The three outputs of navilo-check: a readable French line per file and side,
// one JSON object per file (JSON Lines, keys in the documented order), and a semicolon-separated
// table with one row per file and side. Each takes the results of one file, so that every file is
// written out as soon as it has been checked.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "tools/navilo_check/resultats.h"

namespace navilo::check {

// What the outputs show beyond the verdicts.
struct Contenu {
  bool trace = false;    // the run step by step
  bool grafcet = false;  // the charts written
};

std::string lignesLisibles(const ResultatFichier& r, const Contenu& contenu);

nlohmann::ordered_json enJson(const ResultatFichier& r, const Contenu& contenu);
// The object on one line, followed by a line feed; bytes that are not UTF-8 (a
// file name can hold any) become U+FFFD rather than ending the output.
std::string ligneJson(const ResultatFichier& r, const Contenu& contenu);

std::string enteteCsv(const Contenu& contenu);
std::string lignesCsv(const ResultatFichier& r, const Contenu& contenu);
// One field, quoted when it holds a semicolon, a double quote, a line end or
// blanks at either end; a double quote inside is doubled.
std::string champCsv(std::string_view texte);

// A message on one line: the carriage return that splits an alarm's text in its
// box becomes " / ".
std::string surUneLigne(std::string_view texte);

// Simulated milliseconds as seconds with a decimal comma, as French readers and
// spreadsheets expect: 45280 gives "45,28".
std::string secondesFrancaises(std::int64_t millisecondes);

// The time of a step in the trace, to the nearest tenth of a second, always
// with its one decimal: 12780 gives "12,8", 0 gives "0,0".
std::string secondesTrace(std::int64_t millisecondes);

}  // namespace navilo::check
