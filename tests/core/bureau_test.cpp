// What the desktop and a screen reader need from the core: the scene told in
// French and kept current, the editor window placed from where the main window
// stands, the commands the listing covers, and the listing's name.
#include <gtest/gtest.h>

#include <string>

#include "app/application.h"
#include "common/banc/banc_simule.h"
#include "lock/description_scene.h"

namespace navilo {
namespace {

// Drives a whole Application on a simulated bench by calling its click handlers directly, then
// compares sentences, window coordinates and flags with exact values. A lock command only starts a
// movement, which finishes as the bench's clock is run forward, so a test can read the scene while
// the movement runs and again once it is over. The editor's placement depends on a Bureau value
// that a test must set before the call that shows the window. The table of scene sentences needs
// no application: it passes hand-built states straight to descriptionScene.
class BureauTest : public ::testing::Test {
 protected:
  // Declared before app, which takes its seams from it: members are built in this order and
  // destroyed in reverse, so the bench outlives the application. The references f and e come after
  // app for the same reason.
  BancSimule banc;
  Application app{banc.seams(), {NAVILO_SOURCE_DIR "/assets"}};
  Form1& f = app.form1;
  Ecluse& e = app.form1.ecluse;

  // Rebuilt from the live state at each call, so a string kept from before a command does not
  // follow it.
  std::string description() const { return descriptionScene(f.etat); }
  // Runs the clock until Mouvement is back to 0. It belongs after the command that starts the
  // movement and after any check of the "en train de" wording, which is gone once this returns.
  void attendFinMouvement() {
    banc.horloge.jusqua([&] { return f.etat.Mouvement == 0; });
  }
};

TEST(DescriptionScene, ChaqueElementDansChacunDeSesEtats) {
  // A field left out of a row reads as 0: without Vanne2Fermee valve 2 is told as "ouverte",
  // without EauHaute the water is "en bas". A movement takes precedence over the flag of what it
  // moves: with kOuverturePorte1 and Porte1Fermee = 1, gate 1 is told as "en train de s'ouvrir",
  // not "fermée".
  struct Cas {
    const char* nom;
    EtatEcluse etat;
    const char* attendu;
  };
  const Cas cas[] = {
      {"repos",
       {.EauHaute = 1,
        .Porte1Fermee = 1,
        .Porte2Fermee = 1,
        .Vanne1Fermee = 1,
        .PositionPeniche = kPasDePeniche},
       "Porte 1 (à gauche) : fermée. Vanne 1 : fermée. Porte 2 (à droite) : fermée. "
       "Vanne 2 : ouverte. Eau du sas : en haut. Pas de péniche."},
      {"porte 1 qui s'ouvre, eau basse, péniche qui attend à gauche",
       {.Mouvement = kOuverturePorte1,
        .Porte1Fermee = 1,
        .Porte2Fermee = 1,
        .Vanne2Fermee = 1,
        .PositionPeniche = kAttenteGauche},
       "Porte 1 (à gauche) : en train de s'ouvrir. Vanne 1 : ouverte. Porte 2 (à droite) : "
       "fermée. Vanne 2 : fermée. Eau du sas : en bas. Péniche : attend à gauche, devant la "
       "porte 1."},
      {"porte 2 qui se ferme, péniche dans le sas",
       {.Mouvement = kFermeturePorte2,
        .EauHaute = 1,
        .Porte1Fermee = 1,
        .Vanne1Fermee = 1,
        .PositionPeniche = kDansSas},
       "Porte 1 (à gauche) : fermée. Vanne 1 : fermée. Porte 2 (à droite) : en train de se "
       "fermer. Vanne 2 : ouverte. Eau du sas : en haut. Péniche : dans le sas."},
      {"porte 1 qui se ferme, porte 2 ouverte",
       {.Mouvement = kFermeturePorte1,
        .EauHaute = 1,
        .Vanne1Fermee = 1,
        .PositionPeniche = kPasDePeniche},
       "Porte 1 (à gauche) : en train de se fermer. Vanne 1 : fermée. Porte 2 (à droite) : "
       "ouverte. Vanne 2 : ouverte. Eau du sas : en haut. Pas de péniche."},
      {"porte 2 qui s'ouvre",
       {.Mouvement = kOuverturePorte2,
        .EauHaute = 1,
        .Porte1Fermee = 1,
        .Porte2Fermee = 1,
        .Vanne1Fermee = 1,
        .PositionPeniche = kArriveDroite},
       "Porte 1 (à gauche) : fermée. Vanne 1 : fermée. Porte 2 (à droite) : en train de "
       "s'ouvrir. Vanne 2 : ouverte. Eau du sas : en haut. Péniche : arrive par la droite."},
      {"eau qui monte",
       {.Mouvement = kMonteeEau,
        .Porte1Fermee = 1,
        .Porte2Fermee = 1,
        .Vanne1Fermee = 1,
        .PositionPeniche = kDansSas},
       "Porte 1 (à gauche) : fermée. Vanne 1 : fermée. Porte 2 (à droite) : fermée. "
       "Vanne 2 : ouverte. Eau du sas : en train de monter. Péniche : dans le sas."},
      {"eau qui descend",
       {.Mouvement = kDescenteEau,
        .EauHaute = 1,
        .Porte1Fermee = 1,
        .Porte2Fermee = 1,
        .Vanne2Fermee = 1,
        .PositionPeniche = kAttenteDroite},
       "Porte 1 (à gauche) : fermée. Vanne 1 : ouverte. Porte 2 (à droite) : fermée. "
       "Vanne 2 : fermée. Eau du sas : en train de descendre. Péniche : attend à droite, "
       "devant la porte 2."},
      {"péniche qui entre par la gauche",
       {.Mouvement = kBateauVersDroite,
        .Porte2Fermee = 1,
        .Vanne1Fermee = 1,
        .Vanne2Fermee = 1,
        .PositionPeniche = kArriveGauche},
       "Porte 1 (à gauche) : ouverte. Vanne 1 : fermée. Porte 2 (à droite) : fermée. "
       "Vanne 2 : fermée. Eau du sas : en bas. Péniche : arrive par la gauche, elle avance "
       "vers la droite."},
      {"péniche qui ressort à gauche",
       {.Mouvement = kBateauVersGauche,
        .Porte2Fermee = 1,
        .Vanne1Fermee = 1,
        .Vanne2Fermee = 1,
        .PositionPeniche = kDansSas},
       "Porte 1 (à gauche) : ouverte. Vanne 1 : fermée. Porte 2 (à droite) : fermée. "
       "Vanne 2 : fermée. Eau du sas : en bas. Péniche : dans le sas, elle avance vers la "
       "gauche."},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    EXPECT_EQ(descriptionScene(c.etat), c.attendu);
  }
}

TEST_F(BureauTest, LaDescriptionSuitLesCommandes) {
  // Water down through valve 1, then gate 1 opened: each step is told while it
  // runs and once it is over.
  e.BtOuvreVanne1Click();
  EXPECT_NE(description().find("Vanne 1 : ouverte."), std::string::npos);
  EXPECT_NE(description().find("Eau du sas : en train de descendre."), std::string::npos);
  attendFinMouvement();
  EXPECT_NE(description().find("Eau du sas : en bas."), std::string::npos);
  e.BtOuvreP1Click();
  EXPECT_NE(description().find("Porte 1 (à gauche) : en train de s'ouvrir."), std::string::npos);
  attendFinMouvement();
  EXPECT_NE(description().find("Porte 1 (à gauche) : ouverte."), std::string::npos);
  e.BtBateauGClick();
  EXPECT_NE(description().find("Péniche : arrive par la gauche, elle avance vers la droite."),
            std::string::npos);
  attendFinMouvement();
  EXPECT_NE(description().find("Péniche : attend à gauche, devant la porte 1."), std::string::npos);
}

TEST_F(BureauTest, LEditeurSePlaceDepuisLaFenetrePrincipaleTelleQuElleEst) {
  // Created from the main window's designed place, before it was centred.
  EXPECT_EQ(f.formProg.fenetre.left, 192 + 30);
  EXPECT_EQ(f.formProg.fenetre.top, 99 + 130);
  // The first two numbers of a Bureau row get the offsets 30 and 130; the next four are the left,
  // top, width and height of the usable area, and the last two the room the editor takes. Too far
  // right: 1000 + 30 = 1030 is brought back to 1280 - 349 = 931. In the smallest area, 100 + 200 -
  // 349 = -49 falls short of the left edge, so that edge wins and gives 100. A width and height of
  // 0 mean no limits, hence -470.
  struct Cas {
    const char* nom;
    Bureau bureau;
    int left, top;
  };
  const Cas cas[] = {
      {"centrée sur 1280 x 1024", {317, 278, 0, 0, 1280, 1024, 349, 244}, 347, 408},
      {"en haut à gauche", {0, 0, 0, 0, 1280, 1024, 349, 244}, 30, 130},
      {"écran inconnu", {-500, 2000, 0, 0, 0, 0, 349, 244}, -470, 2130},
      {"trop à droite et trop bas", {1000, 900, 0, 0, 1280, 1024, 349, 244}, 931, 780},
      {"sous une barre en haut", {10, -200, 0, 32, 1280, 992, 349, 244}, 40, 32},
      {"écran plus petit que la fenêtre", {10, 10, 100, 50, 200, 100, 349, 244}, 100, 50},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    // An editor already on show keeps its place, so each case goes back through ISwOnClick before
    // ISwOffClick shows it again with the new Bureau.
    f.ISwOnClick();
    f.formProg.bureau = c.bureau;
    f.ISwOffClick();
    EXPECT_TRUE(f.formProg.fenetre.visible);
    EXPECT_EQ(f.formProg.fenetre.left, c.left);
    EXPECT_EQ(f.formProg.fenetre.top, c.top);
    // The size stays 343 by 218 even when the area is smaller; the limits are worked out with 349
    // by 244 instead.
    EXPECT_EQ(f.formProg.fenetre.width, 343);
    EXPECT_EQ(f.formProg.fenetre.height, 218);
  }
}

TEST_F(BureauTest, UnStopNeDeplacePasLEditeurDejaMontre) {
  f.formProg.bureau = {317, 278, 0, 0, 1280, 1024, 349, 244};
  f.ISwOffClick();
  // The pupil drags it aside; a refused close performs the Stop command.
  f.formProg.fenetre.place(700, 40);
  // Makes a wrong move visible: placing the editor again would now give 0 + 30 = 30, not the 700
  // it was dragged to.
  f.formProg.bureau.gaucheForm1 = 0;
  // Queued beforehand, because FormCloseQuery takes its answer during the call; Non is what makes
  // it return false.
  banc.dialogues.reponses.push_back(Reponse::Non);
  EXPECT_FALSE(f.FormCloseQuery());
  EXPECT_EQ(f.formProg.fenetre.left, 700);
  EXPECT_EQ(f.formProg.fenetre.top, 40);
}

TEST_F(BureauTest, LeListingCouvreLesCommandesEnProgrammationEtEnPilotage) {
  EXPECT_FALSE(f.commandesCouvertes());
  f.ISwOffClick();
  EXPECT_TRUE(f.commandesCouvertes());
  // The commands stay covered across this click; of the calls here, it is ISwOnClick that uncovers
  // them.
  f.BtStopClick();
  EXPECT_TRUE(f.commandesCouvertes());
  f.ISwOnClick();
  EXPECT_FALSE(f.commandesCouvertes());
}

TEST_F(BureauTest, LeListingPorteLeNomDuCoteDeSonProgramme) {
  f.ISwOffClick();
  EXPECT_EQ(f.nomListing(), "Programme pour une péniche qui arrive à gauche");
  // The name is read from the current tab at each call: index 0 gives left and 1 gives right.
  // Going back to 0 shows that the earlier choice is not kept.
  f.programmes.setTabIndex(1);
  EXPECT_EQ(f.nomListing(), "Programme pour une péniche qui arrive à droite");
  f.programmes.setTabIndex(0);
  EXPECT_EQ(f.nomListing(), "Programme pour une péniche qui arrive à gauche");
}

}  // namespace
}  // namespace navilo
