/*
 * Converts between Windows-1252 bytes and UTF-8 through code points, one character at a time. One
 * table serves both directions for bytes 0x80 to 0x9F, read by index one way and searched the
 * other. Conversion never stops on bad input: it puts '?' and goes on.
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

char versOctet(char32_t c) {
  // These code points equal their byte; others are searched for, so U+20AC, at index 0, gives
  // 0x80.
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
std::size_t sequenceUtf8(std::string_view s, char32_t& c) {
  if (s.empty()) return 0;
  const auto o = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
  const unsigned char b = o(0);
  std::size_t n = 0;
  if (b < 0x80) {
    c = b;
    return 1;
  }
  // 0xC0 and 0xC1 are left out because they could only start overlong forms.
  if (b >= 0xC2 && b <= 0xDF) {
    n = 2;
    c = b & 0x1F;
  } else if (b >= 0xE0 && b <= 0xEF) {
    n = 3;
    c = b & 0x0F;
  } else if (b >= 0xF0 && b <= 0xF4) {
    n = 4;
    c = b & 0x07;
  } else {
    return 0;
  }
  if (s.size() < n) return 0;
  for (std::size_t i = 1; i < n; ++i) {
    if ((o(i) & 0xC0) != 0x80) return 0;
    c = (c << 6) | (o(i) & 0x3F);
  }
  // Some bad forms show only once decoded: E0 80 80 gives 0, below 0x800. c is already changed by
  // then, so it counts only when the result is not 0.
  if ((n == 3 && c < 0x800) || (n == 4 && (c < 0x10000 || c > 0x10FFFF)) ||
      (c >= 0xD800 && c <= 0xDFFF)) {
    return 0;
  }
  return n;
}

std::string utf8VersCp1252(std::string_view utf8) {
  std::string sortie;
  sortie.reserve(utf8.size());
  while (!utf8.empty()) {
    char32_t c = 0;
    const std::size_t n = sequenceUtf8(utf8, c);
    sortie += n == 0 ? '?' : versOctet(c);
    utf8.remove_prefix(n == 0 ? 1 : n);
  }
  return sortie;
}

}  // namespace navilo
