// Conversion between the single-byte Windows-1252 texts of files and program
// lines and the UTF-8 texts shown on screen.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace navilo {

// Every byte maps to one character; the five bytes Windows-1252 leaves undefined
// (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the C1 control of the same value.
std::string cp1252VersUtf8(std::string_view octets);

// Characters with no Windows-1252 byte become '?'; malformed UTF-8 bytes too.
std::string utf8VersCp1252(std::string_view utf8);

// Appends the UTF-8 bytes of one code point.
void ajouteUtf8(std::string& sortie, char32_t c);

// The length of the UTF-8 sequence at the start of s, its code point in c; 0
// when it is none (stray, overlong or truncated bytes, surrogates, beyond
// U+10FFFF, or s empty).
std::size_t sequenceUtf8(std::string_view s, char32_t& c);

}  // namespace navilo
