/*
 * Estimates how wide a UTF-8 text will be when drawn and makes a text fit to stand in an SVG
 * document, without loading a font. Both jobs read the text through the same decoder, one
 * character per turn, so they agree on where characters begin and on what a malformed byte
 * becomes. The width is a sum of advances looked up in two constant tables, one per family, by
 * binary search. A caller cleans a text first and measures the result, so that the width belongs
 * to the characters really drawn. Nothing is kept between calls but the widest advance of each
 * table.
 */
#include "program/grafcet_polices.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>

#include "common/cp1252.h"

namespace navilo {
namespace {

// One row of a width table. The key is a Unicode code point, not a Windows-1252 byte: the euro
// sign stands at 0x20AC. Rows must stay in ascending order of caractere without duplicates,
// because largeurTexte searches them by halves; a row out of place could make its neighbours count
// as unknown.
struct Chasse {
  char32_t caractere;
  std::uint16_t milliemes;  // advance width in thousandths of an em
};

// Printed by tools/chasses_polices.cpp: DejaVu Sans and Liberation Sans.
constexpr Chasse kSans[] = {
    {0x20, 318},   {0x21, 401},    {0x22, 460},    {0x23, 838},    {0x24, 637},    {0x25, 951},
    {0x26, 780},   {0x27, 275},    {0x28, 391},    {0x29, 391},    {0x2A, 500},    {0x2B, 838},
    {0x2C, 318},   {0x2D, 361},    {0x2E, 318},    {0x2F, 337},    {0x30, 637},    {0x31, 637},
    {0x32, 637},   {0x33, 637},    {0x34, 637},    {0x35, 637},    {0x36, 637},    {0x37, 637},
    {0x38, 637},   {0x39, 637},    {0x3A, 337},    {0x3B, 337},    {0x3C, 838},    {0x3D, 838},
    {0x3E, 838},   {0x3F, 557},    {0x40, 1016},   {0x41, 685},    {0x42, 687},    {0x43, 723},
    {0x44, 771},   {0x45, 667},    {0x46, 611},    {0x47, 778},    {0x48, 752},    {0x49, 295},
    {0x4A, 500},   {0x4B, 667},    {0x4C, 558},    {0x4D, 863},    {0x4E, 749},    {0x4F, 788},
    {0x50, 667},   {0x51, 788},    {0x52, 723},    {0x53, 667},    {0x54, 611},    {0x55, 732},
    {0x56, 685},   {0x57, 989},    {0x58, 686},    {0x59, 667},    {0x5A, 686},    {0x5B, 391},
    {0x5C, 337},   {0x5D, 391},    {0x5E, 838},    {0x5F, 557},    {0x60, 500},    {0x61, 613},
    {0x62, 635},   {0x63, 550},    {0x64, 635},    {0x65, 616},    {0x66, 353},    {0x67, 635},
    {0x68, 634},   {0x69, 278},    {0x6A, 278},    {0x6B, 580},    {0x6C, 278},    {0x6D, 975},
    {0x6E, 634},   {0x6F, 612},    {0x70, 635},    {0x71, 635},    {0x72, 412},    {0x73, 521},
    {0x74, 393},   {0x75, 634},    {0x76, 592},    {0x77, 818},    {0x78, 592},    {0x79, 592},
    {0x7A, 525},   {0x7B, 637},    {0x7C, 337},    {0x7D, 637},    {0x7E, 838},    {0xA0, 318},
    {0xA1, 401},   {0xA2, 637},    {0xA3, 637},    {0xA4, 637},    {0xA5, 637},    {0xA6, 337},
    {0xA7, 557},   {0xA8, 500},    {0xA9, 1000},   {0xAA, 472},    {0xAB, 612},    {0xAC, 838},
    {0xAD, 361},   {0xAE, 1000},   {0xAF, 553},    {0xB0, 500},    {0xB1, 838},    {0xB2, 401},
    {0xB3, 401},   {0xB4, 500},    {0xB5, 637},    {0xB6, 637},    {0xB7, 318},    {0xB8, 500},
    {0xB9, 401},   {0xBA, 472},    {0xBB, 612},    {0xBC, 970},    {0xBD, 970},    {0xBE, 970},
    {0xBF, 611},   {0xC0, 685},    {0xC1, 685},    {0xC2, 685},    {0xC3, 685},    {0xC4, 685},
    {0xC5, 685},   {0xC6, 1000},   {0xC7, 723},    {0xC8, 667},    {0xC9, 667},    {0xCA, 667},
    {0xCB, 667},   {0xCC, 295},    {0xCD, 295},    {0xCE, 295},    {0xCF, 295},    {0xD0, 775},
    {0xD1, 749},   {0xD2, 788},    {0xD3, 788},    {0xD4, 788},    {0xD5, 788},    {0xD6, 788},
    {0xD7, 838},   {0xD8, 788},    {0xD9, 732},    {0xDA, 732},    {0xDB, 732},    {0xDC, 732},
    {0xDD, 667},   {0xDE, 667},    {0xDF, 630},    {0xE0, 613},    {0xE1, 613},    {0xE2, 613},
    {0xE3, 613},   {0xE4, 613},    {0xE5, 613},    {0xE6, 982},    {0xE7, 550},    {0xE8, 616},
    {0xE9, 616},   {0xEA, 616},    {0xEB, 616},    {0xEC, 278},    {0xED, 278},    {0xEE, 278},
    {0xEF, 278},   {0xF0, 612},    {0xF1, 634},    {0xF2, 612},    {0xF3, 612},    {0xF4, 612},
    {0xF5, 612},   {0xF6, 612},    {0xF7, 838},    {0xF8, 612},    {0xF9, 634},    {0xFA, 634},
    {0xFB, 634},   {0xFC, 634},    {0xFD, 592},    {0xFE, 635},    {0xFF, 592},    {0x152, 1070},
    {0x153, 1023}, {0x160, 667},   {0x161, 521},   {0x178, 667},   {0x17D, 686},   {0x17E, 525},
    {0x192, 557},  {0x2C6, 500},   {0x2DC, 500},   {0x2013, 557},  {0x2014, 1000}, {0x2018, 318},
    {0x2019, 318}, {0x201A, 318},  {0x201C, 519},  {0x201D, 519},  {0x201E, 519},  {0x2020, 557},
    {0x2021, 557}, {0x2022, 590},  {0x2026, 1000}, {0x2030, 1342}, {0x2039, 400},  {0x203A, 400},
    {0x20AC, 637}, {0x2122, 1000},
};

// Printed by tools/chasses_polices.cpp: DejaVu Serif and Liberation Serif.
constexpr Chasse kSerif[] = {
    {0x20, 318},   {0x21, 402},    {0x22, 460},    {0x23, 838},    {0x24, 637},    {0x25, 951},
    {0x26, 891},   {0x27, 275},    {0x28, 391},    {0x29, 391},    {0x2A, 500},    {0x2B, 838},
    {0x2C, 318},   {0x2D, 338},    {0x2E, 318},    {0x2F, 337},    {0x30, 637},    {0x31, 637},
    {0x32, 637},   {0x33, 637},    {0x34, 637},    {0x35, 637},    {0x36, 637},    {0x37, 637},
    {0x38, 637},   {0x39, 637},    {0x3A, 337},    {0x3B, 337},    {0x3C, 838},    {0x3D, 838},
    {0x3E, 838},   {0x3F, 537},    {0x40, 1000},   {0x41, 723},    {0x42, 735},    {0x43, 766},
    {0x44, 802},   {0x45, 730},    {0x46, 694},    {0x47, 799},    {0x48, 873},    {0x49, 396},
    {0x4A, 401},   {0x4B, 748},    {0x4C, 665},    {0x4D, 1024},   {0x4E, 875},    {0x4F, 820},
    {0x50, 673},   {0x51, 820},    {0x52, 753},    {0x53, 686},    {0x54, 667},    {0x55, 843},
    {0x56, 723},   {0x57, 1028},   {0x58, 723},    {0x59, 723},    {0x5A, 695},    {0x5B, 391},
    {0x5C, 337},   {0x5D, 391},    {0x5E, 838},    {0x5F, 500},    {0x60, 500},    {0x61, 597},
    {0x62, 641},   {0x63, 561},    {0x64, 641},    {0x65, 592},    {0x66, 371},    {0x67, 641},
    {0x68, 645},   {0x69, 320},    {0x6A, 311},    {0x6B, 606},    {0x6C, 320},    {0x6D, 949},
    {0x6E, 645},   {0x6F, 603},    {0x70, 641},    {0x71, 641},    {0x72, 479},    {0x73, 514},
    {0x74, 402},   {0x75, 645},    {0x76, 565},    {0x77, 856},    {0x78, 564},    {0x79, 565},
    {0x7A, 527},   {0x7B, 637},    {0x7C, 337},    {0x7D, 637},    {0x7E, 838},    {0xA0, 318},
    {0xA1, 402},   {0xA2, 637},    {0xA3, 637},    {0xA4, 637},    {0xA5, 637},    {0xA6, 337},
    {0xA7, 500},   {0xA8, 500},    {0xA9, 1000},   {0xAA, 476},    {0xAB, 612},    {0xAC, 838},
    {0xAD, 338},   {0xAE, 1000},   {0xAF, 500},    {0xB0, 500},    {0xB1, 838},    {0xB2, 401},
    {0xB3, 401},   {0xB4, 500},    {0xB5, 650},    {0xB6, 637},    {0xB7, 318},    {0xB8, 500},
    {0xB9, 401},   {0xBA, 471},    {0xBB, 612},    {0xBC, 970},    {0xBD, 970},    {0xBE, 970},
    {0xBF, 537},   {0xC0, 723},    {0xC1, 723},    {0xC2, 723},    {0xC3, 723},    {0xC4, 723},
    {0xC5, 723},   {0xC6, 1001},   {0xC7, 766},    {0xC8, 730},    {0xC9, 730},    {0xCA, 730},
    {0xCB, 730},   {0xCC, 396},    {0xCD, 396},    {0xCE, 396},    {0xCF, 396},    {0xD0, 808},
    {0xD1, 875},   {0xD2, 820},    {0xD3, 820},    {0xD4, 820},    {0xD5, 820},    {0xD6, 820},
    {0xD7, 838},   {0xD8, 820},    {0xD9, 843},    {0xDA, 843},    {0xDB, 843},    {0xDC, 843},
    {0xDD, 723},   {0xDE, 676},    {0xDF, 668},    {0xE0, 597},    {0xE1, 597},    {0xE2, 597},
    {0xE3, 597},   {0xE4, 597},    {0xE5, 597},    {0xE6, 940},    {0xE7, 561},    {0xE8, 592},
    {0xE9, 592},   {0xEA, 592},    {0xEB, 592},    {0xEC, 320},    {0xED, 320},    {0xEE, 320},
    {0xEF, 320},   {0xF0, 603},    {0xF1, 645},    {0xF2, 603},    {0xF3, 603},    {0xF4, 603},
    {0xF5, 603},   {0xF6, 603},    {0xF7, 838},    {0xF8, 603},    {0xF9, 645},    {0xFA, 645},
    {0xFB, 645},   {0xFC, 645},    {0xFD, 565},    {0xFE, 641},    {0xFF, 565},    {0x152, 1138},
    {0x153, 989},  {0x160, 686},   {0x161, 514},   {0x178, 723},   {0x17D, 695},   {0x17E, 527},
    {0x192, 500},  {0x2C6, 500},   {0x2DC, 500},   {0x2013, 500},  {0x2014, 1000}, {0x2018, 334},
    {0x2019, 334}, {0x201A, 334},  {0x201C, 512},  {0x201D, 512},  {0x201E, 519},  {0x2020, 500},
    {0x2021, 500}, {0x2022, 590},  {0x2026, 1000}, {0x2030, 1342}, {0x2039, 400},  {0x203A, 400},
    {0x20AC, 637}, {0x2122, 1000},
};

// The span refers to a constant array that lives as long as the program, so it may be kept and
// passed on freely.
std::span<const Chasse> table(Famille famille) {
  return famille == Famille::Sans ? std::span<const Chasse>(kSans)
                                  : std::span<const Chasse>(kSerif);
}

// Needs a table with at least one row, since the result of max_element is dereferenced at once.
// Both tables give 1342, the advance of U+2030.
std::uint16_t plusLarge(std::span<const Chasse> t) {
  return std::max_element(
             t.begin(), t.end(),
             [](const Chasse& a, const Chasse& b) { return a.milliemes < b.milliemes; })
      ->milliemes;
}

// In neither table, so largeurTexte counts it with the widest advance.
constexpr char32_t kRemplacement = 0xFFFD;

// Decodes one character at the front of texte and removes it; malformed bytes
// (a stray continuation, a truncated or overlong sequence, a surrogate) give
// U+FFFD for their first byte.
char32_t prochain(std::string_view& texte) {
  // Goes through unsigned char because a plain char may be signed, and bytes from 0x80 up would
  // then compare as negative.
  const auto octet = [&](std::size_t i) { return static_cast<unsigned char>(texte[i]); };
  // The text must not be empty here; both callers test that before each call.
  const unsigned char b0 = octet(0);
  // Length of the sequence in bytes. It stays 0 for a first byte that can start none: 0x80 to 0xC1
  // and 0xF5 to 0xFF.
  std::size_t n = 0;
  char32_t c = 0;
  if (b0 < 0x80) {
    texte.remove_prefix(1);
    return b0;
  } else if (b0 >= 0xC2 && b0 <= 0xDF) {
    n = 2;
    c = b0 & 0x1F;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    n = 3;
    c = b0 & 0x0F;
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    n = 4;
    c = b0 & 0x07;
  }
  // The length is tested before the loop, so octet(i) never reads past the end of a text cut in
  // the middle of a character.
  bool bon = n != 0 && texte.size() >= n;
  for (std::size_t i = 1; bon && i < n; ++i) {
    bon = (octet(i) & 0xC0) == 0x80;
    // Each continuation byte brings six bits. For "é", bytes C3 A9: c starts at 0x03, then (0x03
    // << 6) | 0x29 gives 0xE9.
    c = (c << 6) | (octet(i) & 0x3F);
  }
  // Smallest code point that needs n bytes, indexed by n. E0 80 80 decodes to 0, below 0x800, and
  // is refused as overlong.
  static constexpr char32_t kMinimum[] = {0, 0, 0x80, 0x800, 0x10000};
  if (bon) bon = c >= kMinimum[n] && c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF);
  if (!bon) {
    // Only one byte goes, so a good character right after a broken sequence is still read: E2 82
    // 41 gives U+FFFD twice, then "A". Removing at least one byte per call is also what ends the
    // callers' loops.
    texte.remove_prefix(1);
    return kRemplacement;
  }
  texte.remove_prefix(n);
  return c;
}

}  // namespace

// The string goes as it is into a font-family attribute between double quotes, so a name added
// here must hold no double quote, ampersand or "<".
const char* listeFamille(Famille famille) {
  return famille == Famille::Sans ? "DejaVu Sans, Liberation Sans, Arial, sans-serif"
                                  : "DejaVu Serif, Liberation Serif, Times New Roman, serif";
}

// Adds the advances with no kerning, in the unit of taille. "Aé" in Sans at 3.5 gives (685 + 616)
// * 3.5 / 1000, about 4.55. The result is proportional to taille, which Dessin::texte relies on
// when it shrinks a text by the ratio of the widths. An empty text gives 0.
double largeurTexte(std::string_view utf8, Famille famille, double taille) {
  const std::span<const Chasse> t = table(famille);
  // Worked out on the first call only, then reused.
  static const std::uint16_t kInconnuSans = plusLarge(kSans);
  static const std::uint16_t kInconnuSerif = plusLarge(kSerif);
  const std::uint16_t inconnu = famille == Famille::Sans ? kInconnuSans : kInconnuSerif;
  unsigned long milliemes = 0;
  while (!utf8.empty()) {
    const char32_t c = prochain(utf8);
    // Finds the first row not below c, which may be the next character's row or the end; hence
    // both tests before its width is used.
    const auto trouve = std::lower_bound(
        t.begin(), t.end(), c, [](const Chasse& a, char32_t b) { return a.caractere < b; });
    // An unknown character counts as the widest one, so that a text is more likely to be drawn a
    // little small than to overflow its place.
    milliemes += trouve != t.end() && trouve->caractere == c ? trouve->milliemes : inconnu;
  }
  return static_cast<double>(milliemes) * taille / 1000.0;
}

// Malformed bytes come out as U+FFFD, so the result can be longer than the input. Markup
// characters such as "&" pass unchanged: echappe must still be applied, after measuring, or the
// entities would be counted as text.
std::string texteAffichable(std::string_view utf8) {
  std::string sortie;
  sortie.reserve(utf8.size());
  while (!utf8.empty()) {
    char32_t c = prochain(utf8);
    // XML 1.0 allows no C0 control but tab and line ends; none of them belongs on
    // one line of the chart, nor does DEL or a C1 control.
    if (c < 0x20 || (c >= 0x7F && c < 0xA0) || c == 0xFFFE || c == 0xFFFF) c = '?';
    // Encoding again from the code point, rather than copying the input bytes, keeps malformed
    // sequences out of the document.
    ajouteUtf8(sortie, c);
  }
  return sortie;
}

}  // namespace navilo
