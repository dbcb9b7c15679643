// What the GRAFCET window shows, kept by the core: the chart of the program
// shown and the checker's refusal, then during and after a run the active step,
// the transition waited on and whether it holds, read from the run's events;
// and where the window stands beside the main window.
#include "program/suivi_grafcet.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/form1.h"
#include "common/banc/banc_simule.h"
#include "files/fichier_prg.h"
#include "program/editeur.h"
#include "tests/support/dossier_temporaire.h"
#include "tests/support/exemple_pilotage.h"

namespace navilo {
namespace {

class SuiviGrafcetTest : public ::testing::Test {
 protected:
  SuiviGrafcetTest() {
    f.FormCreate();
    f.ISwOffClick();
  }
  BancSimule banc;
  Form1 f{banc.seams()};
  SuiviGrafcet s{f.programmes, f.pilote, f.etat, f.cadence};
};

TEST_F(SuiviGrafcetTest, LeChartDuProgrammeAfficheEtLeRefusDuVerificateur) {
  EXPECT_EQ(s.etapes().size(), 1u);
  EXPECT_EQ(s.ligneEtat(), "Ligne 0 : Le programme doit commencer par une action");
  EXPECT_EQ(s.titre(), "GRAFCET - programme de gauche - ×1");
  const unsigned v = s.version();
  f.programmes.EcritLigne("eOVG");
  f.programmes.EcritLigne("tEB");
  EXPECT_TRUE(s.actualise());
  EXPECT_GT(s.version(), v);
  EXPECT_FALSE(s.actualise()) << "nothing changed";
  ASSERT_EQ(s.etapes().size(), 2u);
  EXPECT_EQ(s.etapes()[1].ligneAction, 0);
  EXPECT_EQ(s.etapes()[1].ligneCondition, 1);
  EXPECT_EQ(s.description(1), "Étape 1, ligne 0 : Ouvrir Vanne 1, jusqu'à Eau en Bas");
  EXPECT_EQ(s.ligneEtat(), "Ligne 2 : Le programme doit se terminer par un Retour Début");
  f.programmes.EcritLigne("r");
  s.actualise();
  EXPECT_EQ(s.ligneEtat(), "2 étapes");
  // The other tab, and the speed, in the title.
  f.programmes.setTabIndex(1);
  f.cadence.setVitesse(VitessePilotage::PasAPas);
  s.actualise();
  EXPECT_EQ(s.titre(), "GRAFCET - programme de droite - pas à pas");
  EXPECT_EQ(s.etapes().size(), 1u);
}

TEST_F(SuiviGrafcetTest, LEtapeActiveEtLaTransitionAttenduePendantLePassage) {
  exemple::charge(f.programmes, exemple::kProgGauche, exemple::kProgDroite);
  f.BtPiloteClick();
  EXPECT_EQ(s.etapeActive(), 0);
  EXPECT_FALSE(s.receptiviteVraie()) << "no barge yet";
  f.ecluse.BtBateauGClick();
  banc.horloge.jusqua([&] { return f.etat.PositionPeniche == kAttenteGauche; });
  EXPECT_TRUE(s.receptiviteVraie()) << "a barge waits";
  // Step 2 opens valve 1 and waits for the water down.
  banc.horloge.jusqua([&] { return f.etat.Mouvement == kDescenteEau; });
  EXPECT_EQ(s.etapeActive(), 2);
  EXPECT_EQ(s.transitionAttendue(), 2);
  EXPECT_FALSE(s.receptiviteVraie());
  EXPECT_EQ(s.ligneEtat(), "Étape active : étape 2 (ligne 2), attend « Eau en Bas » : fausse");
  EXPECT_EQ(s.description(2), "Étape 2, ligne 2 : Ouvrir Vanne 1, jusqu'à Eau en Bas, active");
  banc.horloge.jusqua([&] { return s.receptiviteVraie(); });
  EXPECT_EQ(s.etapeActive(), 2);
  EXPECT_EQ(f.etat.EauHaute, 0);
  // Stop: where the run stood stays shown until the pupil edits.
  f.BtStopClick();
  EXPECT_EQ(s.etat(), EtatSuiviGrafcet::Arrete);
  EXPECT_EQ(s.etapeActive(), 2);
  EXPECT_EQ(s.ligneEtat(), "Pilotage arrêté à l'étape 2 (ligne 2)");
  f.programmes.EcritLigne("eN");
  s.actualise();
  EXPECT_EQ(s.etat(), EtatSuiviGrafcet::Programmation);
  EXPECT_FALSE(s.etapeActive());
}

TEST_F(SuiviGrafcetTest, UneAlarmeEtUneErreurDisentOuLePilotageSEstArrete) {
  exemple::charge(f.programmes, {"eOPG", "tP1O", "r"}, exemple::kProgDroite);
  f.BtPiloteClick();
  f.ecluse.BtBateauGClick();
  banc.horloge.jusqua([&] { return f.etat.Mode != kModePilotage; });
  EXPECT_EQ(s.etat(), EtatSuiviGrafcet::Alarme);
  EXPECT_EQ(s.ligneEtat(),
            "Arrêté par une alarme à l'étape 1 (ligne 0) : Ouverture de la porte impossible "
            "\rle niveau d'eau n'est pas bas !");

  exemple::charge(f.programmes, exemple::kProgGauche, exemple::kProgDroite);
  f.BtPiloteClick();
  f.programmes.ProgGauche[3] = "xEB";
  f.ecluse.BtBateauGClick();
  banc.horloge.jusqua([&] { return f.etat.Mode != kModePilotage; });
  EXPECT_EQ(s.etat(), EtatSuiviGrafcet::ErreurExecution);
  EXPECT_EQ(s.ligneEtat(),
            "Arrêté par une erreur à l'étape 2 (ligne 2) : Erreur à l'execution ! - transition "
            "non trouvée");
}

TEST_F(SuiviGrafcetTest, ALEtape0LaTransition0AttendueDuDepartAuRetourEtApresLeStop) {
  exemple::charge(f.programmes, exemple::kProgGauche, exemple::kProgDroite);
  const char* kAttendUnePeniche = "Étape active : étape 0, attend « Péniche présente » : fausse";
  f.BtPiloteClick();
  EXPECT_EQ(s.transitionAttendue(), 0);
  EXPECT_EQ(s.ligneEtat(), kAttendUnePeniche);

  // A whole passage: back at step 0, the run tests once more the last step's
  // condition, but the chart waits on transition 0 for the next barge.
  f.ecluse.BtBateauGClick();
  for (int garde = 0; garde < 100000 && !exemple::attendLaSuivante(f); ++garde) {
    if (exemple::attendLaPeniche(f)) f.ecluse.BtBateauAvClick();
    if (!banc.horloge.prochainTop()) break;
  }
  ASSERT_TRUE(exemple::attendLaSuivante(f));
  EXPECT_EQ(s.etapeActive(), 0);
  EXPECT_EQ(s.transitionAttendue(), 0);
  EXPECT_EQ(s.ligneEtat(), kAttendUnePeniche);

  // In step mode a barge waits before step 1: transition 0 holds while the
  // run lasts, read from the lock. After Stop (whose reset takes the barge
  // away) the chart keeps what the run last tested, never true there.
  f.BtStopClick();
  f.cadence.setVitesse(VitessePilotage::PasAPas);
  f.BtPiloteClick();
  f.ecluse.BtBateauGClick();
  banc.horloge.jusqua([&] { return f.pilote.attendUnPas(); });
  ASSERT_EQ(f.etat.PositionPeniche, kAttenteGauche);
  EXPECT_EQ(s.transitionAttendue(), 0);
  EXPECT_TRUE(s.receptiviteVraie());
  f.BtStopClick();
  EXPECT_EQ(s.etat(), EtatSuiviGrafcet::Arrete);
  EXPECT_EQ(s.transitionAttendue(), 0);
  EXPECT_FALSE(s.receptiviteVraie());
  EXPECT_EQ(s.ligneEtat(), "Pilotage arrêté à l'étape 0");
  // A barge that the pupil then brings in by hand is no part of the run.
  f.ISwOnClick();
  f.ecluse.BtBateauGClick();
  banc.horloge.jusqua([&] { return f.etat.PositionPeniche == kAttenteGauche; });
  ASSERT_EQ(f.etat.PositionPeniche, kAttenteGauche);
  EXPECT_FALSE(s.receptiviteVraie());
}

TEST_F(SuiviGrafcetTest, UnFichierAuxProgrammesVidesDonneLeRefusDeLaLigne0) {
  exemple::charge(f.programmes, exemple::kProgGauche, exemple::kProgDroite);
  s.actualise();
  ASSERT_EQ(s.ligneEtat(), "11 étapes");
  // The header alone: both programs read as lines of no character.
  test::DossierTemporaire dossier{"navilo-grafcet"};
  const auto fichier = dossier.fichier("VIDE.PRG", std::string(kEntetePrg) + "\r\n");
  f.fichiers.ouvrePrg(fichier.string());
  ASSERT_EQ(f.fichiers.NomFichier, "VIDE.PRG");
  ASSERT_TRUE(banc.dialogues.messages.empty());
  s.actualise();
  EXPECT_EQ(s.etapes().size(), 1u);
  EXPECT_EQ(s.ligneEtat(), "Ligne 0 : Le programme doit commencer par une action");
}

// --- Placement beside the main window -------------------------------------------

struct CasPlace {
  const char* nom;
  int gaucheCadre;  // the main window's outer frame, 650 x 490
  Coin attendu;     // of a 310 x 640 window on a 1280 x 1000 free area
};

TEST(PlaceACoteDeForm1, ADroiteAGaucheOuDansLEcran) {
  Bureau b;
  b.largeurDisponible = 1280;
  b.hauteurDisponible = 1000;
  const CasPlace cas[] = {
      {"ADroite", 300, {958, 200}},
      {"AGaucheQuandLaDroiteManque", 900, {582, 200}},
      {"DansLEcranQuandRienNeSuffit", 315, {970, 200}},
  };
  for (const CasPlace& c : cas) {
    SCOPED_TRACE(c.nom);
    const Coin p = placeACoteDeForm1(b, c.gaucheCadre, 200, 650, 310, 640);
    EXPECT_EQ(p.gauche, c.attendu.gauche);
    EXPECT_EQ(p.haut, c.attendu.haut);
  }
  // Low on the screen, moved up so that the bottom stays on it.
  EXPECT_EQ(placeACoteDeForm1(b, 300, 700, 650, 310, 640).haut, 360);
  // With the free area unknown, on the right as asked.
  EXPECT_EQ(placeACoteDeForm1(Bureau{}, 900, 200, 650, 310, 640).gauche, 1558);
}

}  // namespace
}  // namespace navilo
