#include <gtest/gtest.h>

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

TEST(Cp1252, AllerRetour) {
  const std::string octets = "P\xE9niche \x80 \x9C \x81";
  const std::string utf8 = cp1252VersUtf8(octets);
  EXPECT_EQ(utf8, "Péniche € œ \xC2\x81");
  EXPECT_EQ(utf8VersCp1252(utf8), octets);
  EXPECT_EQ(utf8VersCp1252("日"), "?");
  EXPECT_EQ(utf8VersCp1252("\xC3"), "?");
}

}  // namespace
}  // namespace navilo
