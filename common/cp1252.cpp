/*
 * Converts text between Windows-1252 bytes and UTF-8, one character at a time. Towards UTF-8, each
 * byte becomes a code point, through the table for 0x80 to 0x9F, and is then encoded. The other
 * way, each sequence is decoded, checked and looked up in the same table, with '?' for what cannot
 * be converted.
 */
#include "common/cp1252.h"

#include <array>
#include <cstdint>

namespace navilo {
namespace {

// Code points of bytes 0x80..0x9F; the other bytes are their own code point.
constexpr std::array<char32_t, 32> kPlage80 = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Searches the table from code point back to byte: 0x20AC at index 0 gives 0x80, 0x0178 at index
// 31 gives 0x9F.
char versOctet(char32_t c) {
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<char>(c);
  for (std::size_t i = 0; i < kPlage80.size(); ++i) {
    if (kPlage80[i] == c) return static_cast<char>(0x80 + i);
  }
  return '?';
}
}  // namespace
void ajouteUtf8(std::string& sortie, char32_t c) {
  if (c < 0x80) {
    sortie += static_cast<char>(c);
  } else if (c < 0x800) {
    sortie += static_cast<char>(0xC0 | (c >> 6));
    sortie += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    sortie += static_cast<char>(0xE0 | (c >> 12));
    sortie += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    sortie += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    sortie += static_cast<char>(0xF0 | (c >> 18));
    sortie += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    sortie += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    sortie += static_cast<char>(0x80 | (c & 0x3F));
  }
}
std::string cp1252VersUtf8(std::string_view octets) {
  std::string sortie;
  sortie.reserve(octets.size() * 2);
  for (char o : octets) {
    const auto b = static_cast<std::uint8_t>(o);
    ajouteUtf8(sortie, b >= 0x80 && b < 0xA0 ? kPlage80[b - 0x80] : char32_t{b});
  }
  return sortie;
}
std::string utf8VersCp1252(std::string_view utf8) {
  std::string sortie;
  sortie.reserve(utf8.size());
  std::size_t i = 0;
  while (i < utf8.size()) {
    const auto b = static_cast<std::uint8_t>(utf8[i]);
    // The lead byte's high bits give the sequence length; 0 marks a byte that cannot start one,
    // such as a stray continuation byte.
    std::size_t longueur = b < 0x80           ? 1
                           : (b >> 5) == 0x6  ? 2
                           : (b >> 4) == 0xE  ? 3
                           : (b >> 3) == 0x1E ? 4
                                              : 0;
    if (longueur == 0 || i + longueur > utf8.size()) {
      sortie += '?';
      ++i;
      continue;
    }
    // The shift leaves only the lead byte's payload bits: for E2 82 AC the mask is 0x0F, and c
    // goes 0x2, 0x82, 0x20AC.
    char32_t c = longueur == 1 ? b : b & (0x7F >> longueur);
    bool valide = true;
    for (std::size_t k = 1; k < longueur; ++k) {
      const auto suite = static_cast<std::uint8_t>(utf8[i + k]);
      if ((suite & 0xC0) != 0x80) valide = false;
      c = (c << 6) | (suite & 0x3F);
    }
    sortie += valide ? versOctet(c) : '?';
    // After a bad sequence only its lead byte is skipped, so C3 41 gives "?A" and the A is kept.
    i += valide ? longueur : 1;
  }
  return sortie;
}

}  // namespace navilo
