#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>

#include "common/cp1252.h"
#include "common/texte_fixe.h"

namespace navilo {
namespace {

TEST(TexteFixe, GardeLesPremiersCaracteres) {
  TexteFixe<7> t = "eFPGXYZ123";
  EXPECT_EQ(t.str(), "eFPGXYZ");
  t = "tN";
  EXPECT_EQ(t.str(), "tN");
  EXPECT_EQ(t.at(1), 't');
  EXPECT_EQ(t.at(2), 'N');
  EXPECT_EQ(t.at(3), '\0');
  EXPECT_EQ(t.at(0), '\0');
}

// Every length up to beyond the limit, over a longer text that is overwritten:
// each copy keeps exactly its own first characters, NUL bytes included, and
// none of the text it replaces.
template <std::size_t N>
void copieChaqueLongueur() {
  const std::string source("ab\0defghijklmnopqrstuvwxyz", 26);
  for (std::size_t n = 0; n <= source.size(); ++n) {
    TexteFixe<N> t = std::string(N, 'Z');
    t = std::string_view(source.data(), n);
    const std::size_t garde = std::min(n, N);
    EXPECT_EQ(t.str(), source.substr(0, garde)) << "N = " << N << ", longueur " << n;
    EXPECT_EQ(t.size(), garde);
    EXPECT_EQ(t.at(garde + 1), '\0');
    const TexteFixe<N> copie = t;
    EXPECT_EQ(copie, t);
    EXPECT_EQ(copie.vue(), source.substr(0, garde));
  }
}

TEST(TexteFixe, ChaqueLongueurGardeSesPropresCaracteres) {
  copieChaqueLongueur<1>();
  copieChaqueLongueur<7>();
  copieChaqueLongueur<10>();
  copieChaqueLongueur<12>();
  copieChaqueLongueur<20>();
}

TEST(Cp1252, AllerRetour) {
  const std::string octets = "P\xE9niche \x80 \x9C \x81";
  const std::string utf8 = cp1252VersUtf8(octets);
  EXPECT_EQ(utf8, "Péniche € œ \xC2\x81");
  EXPECT_EQ(utf8VersCp1252(utf8), octets);
  EXPECT_EQ(utf8VersCp1252("日"), "?");
  EXPECT_EQ(utf8VersCp1252("\xC3"), "?");
}

// Bytes that are no UTF-8 character become one '?' each, as a stray byte does:
// overlong forms (an overlong '.' is no dot), surrogates, beyond U+10FFFF.
TEST(Cp1252, OctetsMalFormesUnPointDInterrogationChacun) {
  const struct {
    const char* nom;
    const char* utf8;
    const char* attendu;
  } cas[] = {
      {"octet isole",
       "a\x80"
       "b",
       "a?b"},
      {"tronque", "a\xE2\x82", "a??"},
      {"point trop long", "X\xC0\xAEPRG", "X??PRG"},
      {"e accent trop long", "\xE0\x83\xA9", "???"},
      {"surrogate", "\xED\xA0\x80", "???"},
      {"au-dela de U+10FFFF", "\xF4\x90\x80\x80", "????"},
      {"latin-1 brut", "P\xE9NICHE", "P?NICHE"},
      {"bien forme", "\xC3\xA9\xE2\x82\xAC\xC2\xA0", "\xE9\x80\xA0"},
  };
  for (const auto& c : cas) EXPECT_EQ(utf8VersCp1252(c.utf8), c.attendu) << c.nom;
}

}  // namespace
}  // namespace navilo
