// The class report: one HTML file that holds everything, to read in any browser
// (also from a memory stick, with no network) and to print on A4. First the
// class table, one row per file, then one section per file, each beginning a
// new printed page: both programs as the listing shows them with the line at
// fault marked, the checker's messages, the GRAFCET chart of each accepted
// program, and the run step by step.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "files/fichier_prg.h"
#include "tools/navilo_check/resultats.h"

namespace navilo::check {

// One file of the report: its results (with their traces), and its two
// programs when the file could be read.
struct FichierBilan {
  ResultatFichier resultat;
  std::optional<ProgrammesPrg> programmes;
};

// The programs of a checked file for its listing and charts: those its result
// kept (Reglages::gardeProgrammes), else read again; none when the file was
// refused or can no longer be read.
FichierBilan pourBilan(ResultatFichier resultat);

// How the runs were made, said at the top of the report.
struct ConditionsBilan {
  std::uint32_t graine = 0;
  std::int64_t limiteMs = 30 * 60 * 1000;
};

std::string bilanHtml(const std::vector<FichierBilan>& fichiers, const ConditionsBilan& conditions);

// The same report in its three parts, for a report written as the files are
// checked: bilanHtml is enteteBilan, then sectionBilan for each file in turn,
// then finBilan. The beginning reads only the files' results, not their
// traces nor their programs, which a file's section alone needs. Both append
// to h; i is the file's place in the class, from 0.
void enteteBilan(std::string& h, const std::vector<FichierBilan>& fichiers,
                 const ConditionsBilan& conditions);
void sectionBilan(std::string& h, const FichierBilan& f, std::size_t i);
const char* finBilan();

// Text for HTML, as text: the five characters of the markup escaped, bytes that
// are not UTF-8 and control characters (but line feeds and tabs) as U+FFFD.
std::string texteHtml(std::string_view texte);

// The same text as plain UTF-8, bytes that are not UTF-8 and control characters
// (but line feeds and tabs) as U+FFFD, for a file format that takes only
// well-formed text (the spreadsheet's XML).
std::string utf8Propre(std::string_view texte);

}  // namespace navilo::check
