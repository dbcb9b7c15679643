// What every fuzz target checks beside the sanitizers: a broken rule prints its
// text and aborts, so that libFuzzer keeps the input that broke it.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace navilo::fuzz {

[[noreturn]] inline void echec(const std::string& texte) {
  std::fprintf(stderr, "regle enfreinte : %s\n", texte.c_str());
  std::abort();
}

inline void verifie(bool tient, const std::string& texte) {
  if (!tient) echec(texte);
}

// Whether s is well-formed UTF-8 with no encoded surrogate and no overlong form.
inline bool utf8Valide(std::string_view s) {
  for (std::size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    int suite = 0;
    unsigned long point = 0;
    if (c < 0x80) {
      ++i;
      continue;
    } else if ((c & 0xE0) == 0xC0) {
      suite = 1;
      point = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
      suite = 2;
      point = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
      suite = 3;
      point = c & 0x07;
    } else {
      return false;
    }
    if (i + static_cast<std::size_t>(suite) >= s.size()) return false;
    for (int k = 1; k <= suite; ++k) {
      const auto d = static_cast<unsigned char>(s[i + k]);
      if ((d & 0xC0) != 0x80) return false;
      point = (point << 6) | (d & 0x3F);
    }
    static constexpr unsigned long kMinimum[] = {0, 0x80, 0x800, 0x10000};
    if (point < kMinimum[suite] || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) {
      return false;
    }
    i += suite + 1;
  }
  return true;
}

}  // namespace navilo::fuzz
