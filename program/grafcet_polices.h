// The two type families of the GRAFCET chart and the room their texts take,
// computed without any font library: from a table of advance widths of the fonts
// that the chart names, so that the layout is the same wherever it is made.
#pragma once

#include <string>
#include <string_view>

namespace navilo {

enum class Famille { Sans, Serif };

// The font-family list written in the chart: DejaVu first, then Liberation, whose
// widths are those of Arial and Times New Roman, then the generic family.
const char* listeFamille(Famille famille);

// The ink of a line of text reaches at most this far above its baseline and
// below it, in ems; these bound every character of the tables, accents included.
inline constexpr double kEncreHaut = 0.95;
inline constexpr double kEncreBas = 0.25;

// The width of a line of text (UTF-8) at taille (an em, in millimetres): for each
// character the larger advance of the fonts of the family, and for a character
// that the tables do not hold the widest of them all. Never less than what any
// of those fonts draws, kerning aside (which only brings letters closer).
double largeurTexte(std::string_view utf8, Famille famille, double taille);

// The text made safe for an XML document: malformed UTF-8 becomes U+FFFD and
// control characters become '?'. Not yet escaped.
std::string texteAffichable(std::string_view utf8);

}  // namespace navilo
