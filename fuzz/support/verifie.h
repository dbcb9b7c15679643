// What every fuzz target checks beside the sanitizers: a broken rule prints its
// text and aborts, so that libFuzzer keeps the input that broke it.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "common/cp1252.h"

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
  while (!s.empty()) {
    char32_t c = 0;
    const std::size_t n = sequenceUtf8(s, c);
    if (n == 0) return false;
    s.remove_prefix(n);
  }
  return true;
}

}  // namespace navilo::fuzz
