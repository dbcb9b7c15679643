// The scroll of the about box's title on the simulated clock.
#include "app/apropos.h"

#include <gtest/gtest.h>

#include <string>

#include "common/banc/banc_simule.h"
#include "common/cp1252.h"

namespace navilo {
namespace {

const std::string kMerci =
    "       Un grand MERCI à Perrik, Solvane et aux élèves de 3ème option techno..";

// Positions from 1 of the text, read as a ring, in UTF-8.
std::string positions(int debut, int n) {
  const std::string t(kTexteMerci);
  std::string r;
  for (int i = 0; i < n; ++i) r += t[static_cast<std::size_t>((debut - 1 + i) % 77)];
  return cp1252VersUtf8(r);
}

class AproposTest : public ::testing::Test {
 protected:
  BancSimule banc;
  Apropos2 boite{banc.timerApropos};

  // The title after n steps of 200 ms.
  std::string apres(int n) {
    banc.horloge.avance(200LL * n);
    return boite.fenetre.caption;
  }
};

TEST_F(AproposTest, LeTexteDefileDansLeTitre) {
  ASSERT_EQ(kTexteMerci.size(), 77u);
  EXPECT_EQ(cp1252VersUtf8(kTexteMerci), kMerci);
  EXPECT_EQ(boite.fenetre.caption, "A propos..");
  EXPECT_FALSE(banc.timerApropos.enabled());

  boite.FormShow();
  EXPECT_EQ(banc.timerApropos.interval(), 200);
  banc.horloge.avance(199);
  EXPECT_EQ(boite.fenetre.caption, "A propos..");
  banc.horloge.avance(1);
  EXPECT_EQ(boite.fenetre.caption, "       Un grand MERCI à Perrik, Solvane ");
  EXPECT_EQ(apres(1), "      Un grand MERCI à Perrik, Solvane e");
  // Step 38 shows positions 38 to 77 with nothing appended; step 39 the first
  // blank of the text after them.
  EXPECT_EQ(apres(36), positions(38, 40));
  EXPECT_EQ(boite.fenetre.caption, cp1252VersUtf8(kTexteMerci.substr(37)));
  EXPECT_EQ(apres(1), cp1252VersUtf8(std::string(kTexteMerci.substr(38)) + " "));
  // Step 77: position 77 then positions 1 to 39.
  EXPECT_EQ(apres(38), cp1252VersUtf8("." + std::string(kTexteMerci.substr(0, 39))));
  // Step 78: the first 40 characters again.
  EXPECT_EQ(apres(1), positions(1, 40));
  EXPECT_EQ(boite.PositionDefilement, 2);
}

TEST_F(AproposTest, OkArreteEtUneNouvelleMontreRepartDuDebut) {
  boite.FormShow();
  const std::string t10 = apres(10);
  EXPECT_EQ(t10, positions(10, 40));
  boite.OKBtnClick();
  EXPECT_FALSE(banc.timerApropos.enabled());
  EXPECT_EQ(apres(5), t10);  // no step while closed; the title keeps its text

  boite.FormShow();
  EXPECT_EQ(boite.PositionDefilement, 1);
  banc.horloge.avance(100);
  EXPECT_EQ(boite.fenetre.caption, t10);
  EXPECT_EQ(apres(1), positions(1, 40));  // 200 ms after the showing
}

}  // namespace
}  // namespace navilo
