// gcc 12.2 at -O3 (the Release build) reports -Wrestrict inside libstdc++ on
// "literal" + std::string&& and on assigning a one-character literal to a
// std::string: a memcpy of 9223372036854775810 bytes or more that "may overlap".
// Nothing overlaps: it is GCC bug 105329, mended after 12.2. These two macros
// silence that one warning around the one statement that meets it, for gcc
// alone (clang has no such warning); everywhere else -Wrestrict stays on.
#pragma once

#if defined(__GNUC__) && !defined(__clang__)
#define NAVILO_FAUX_RESTRICT_GCC12_DEBUT \
  _Pragma("GCC diagnostic push") _Pragma("GCC diagnostic ignored \"-Wrestrict\"")
#define NAVILO_FAUX_RESTRICT_GCC12_FIN _Pragma("GCC diagnostic pop")
#else
#define NAVILO_FAUX_RESTRICT_GCC12_DEBUT
#define NAVILO_FAUX_RESTRICT_GCC12_FIN
#endif
