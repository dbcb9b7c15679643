// The pilot run on the simulated clock: its start, the worked passage of a barge
// from the left and its mirror from the right, and the ways a run ends (alarm,
// run-time error, Stop).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/application.h"
#include "common/banc/banc_simule.h"
#include "tests/support/exemple_pilotage.h"

namespace navilo {
namespace {

const std::string kAttentePeniche = " Attente de la péniche..";

class PiloteTest : public ::testing::Test {
 protected:
  PiloteTest() {
    // Counts the ticks of the run, and notes whether a tick begins a step; each
    // one still goes to the run's own tick.
    timer2.setOnTick([this] {
      ++topsPilote;
      topDebuteEtape =
          p.EtapeAFaire && f.etat.Mouvement == kAucunMouvement &&
          !(f.programmes.LigneCourante == 0 && f.etat.PositionPeniche == kPasDePeniche);
      f.Timer2Timer();
    });
    f.ISwOffClick();
  }

  void charge(const std::vector<std::string>& gauche, const std::vector<std::string>& droite) {
    exemple::charge(f.programmes, gauche, droite);
  }

  // Fires ticks until the run has ticked once more.
  void unTop() {
    const int n = topsPilote;
    horloge.jusqua([&] { return topsPilote > n; });
    ASSERT_EQ(topsPilote, n + 1);
  }
  // One tick of the run that opens a box; while the box is open, 2 s pass as the
  // real dialogs would let them. Returns the run's ticks begun meanwhile.
  int unTopAvecUneBoite() {
    int pendantLaBoite = -1;
    dialogues.pendantOuvert = [&] {
      const int n = topsPilote;
      horloge.avance(2000);
      pendantLaBoite = topsPilote - n;
    };
    unTop();
    dialogues.pendantOuvert = nullptr;
    return pendantLaBoite;
  }
  void attendFinMouvement() {
    horloge.jusqua([&] { return f.etat.Mouvement == kAucunMouvement; });
  }
  // Ticks until the condition of the step holds (the next step is due).
  void attendCondition() {
    horloge.jusqua([&] { return p.EtapeAFaire; }, 10000);
    ASSERT_TRUE(p.EtapeAFaire);
  }

  // One step: the tick that begins it, checked against the lines it reads and
  // the highlight it leaves on the condition line.
  void verifieEtape(int ligne, const std::string& action, const std::string& condition) {
    SCOPED_TRACE("étape de la ligne " + std::to_string(ligne) + " " + action);
    unTop();
    EXPECT_EQ(p.ActionCourante, action);
    EXPECT_EQ(p.ConditionCourante, condition);
    EXPECT_EQ(f.programmes.ListeProg.itemIndex, ligne + 1);
    EXPECT_EQ(f.programmes.LigneCourante, ligne + 2);
  }

  // Runs the program to its return line, pressing "Avance Péniche" whenever the
  // run waits on the barge; returns the actions performed, in order.
  std::vector<std::string> conduitJusquAuRetour() {
    std::vector<std::string> actions;
    for (int garde = 0; garde < 100000; ++garde) {
      const int avant = topsPilote;
      horloge.jusqua([&] { return topsPilote > avant; });
      if (topsPilote == avant) break;  // the run is over
      if (topDebuteEtape) {
        if (p.ActionCourante.at(1) != 'e') break;
        actions.push_back(p.ActionCourante.str());
      }
      if (!p.EtapeAFaire && p.ConditionCourante.at(2) == 'B' &&
          f.etat.Mouvement == kAucunMouvement && f.ecluse.BtBateauAv.enabled) {
        f.ecluse.BtBateauAvClick();
      }
    }
    return actions;
  }

  void verifieEcluseInitiale() {
    EXPECT_EQ(f.etat.Mouvement, kAucunMouvement);
    EXPECT_EQ(f.etat.EauHaute, 1);
    EXPECT_EQ(f.etat.Porte1Fermee, 1);
    EXPECT_EQ(f.etat.Porte2Fermee, 1);
    EXPECT_EQ(f.etat.Vanne1Fermee, 1);
    EXPECT_EQ(f.etat.Vanne2Fermee, 0);
    EXPECT_EQ(f.etat.PositionPeniche, kPasDePeniche);
  }

  // Waiting for a barge in pilot mode: the listing shows no step.
  void verifieAttentePeniche() {
    EXPECT_EQ(f.etat.Mode, kModePilotage);
    EXPECT_TRUE(timer2.enabled());
    EXPECT_EQ(f.programmes.LigneCourante, 0);
    EXPECT_EQ(f.programmes.ListeProg.itemIndex, -1);
    EXPECT_TRUE(p.EtapeAFaire);
    EXPECT_EQ(f.PInfobasse.caption, kAttentePeniche);
  }

  // Back in programming mode with the run over.
  void verifieRunTermine() {
    EXPECT_EQ(f.etat.Mode, kModeProgrammation);
    EXPECT_FALSE(timer2.enabled());
    EXPECT_TRUE(f.formProg.fenetre.visible);
    EXPECT_TRUE(f.BtPilote.enabled);
    EXPECT_FALSE(f.BtStop.enabled);
    EXPECT_TRUE(f.programmes.TabSet1.enabled);
    EXPECT_EQ(f.fenetre.caption, "Navilo V1.4 - Mode Programmation - ");
  }

  BancSimule banc;
  HorlogeManuelle& horloge = banc.horloge;
  TimerManuel& timer1 = banc.timer1;
  TimerManuel& timer2 = banc.timer2;
  DialoguesScriptes& dialogues = banc.dialogues;
  Application app{banc.seams(), {NAVILO_SOURCE_DIR "/assets"}};
  Form1& f = app.form1;
  Pilote& p = app.form1.pilote;
  int topsPilote = 0;
  bool topDebuteEtape = false;
};

TEST_F(PiloteTest, LeDepartMetEnModePilotageEtAttendUnePeniche) {
  charge(exemple::kProgGauche, exemple::kProgDroite);
  f.programmes.setTabIndex(1);
  f.programmes.LigneCourante = 7;
  f.BtPiloteClick();
  EXPECT_TRUE(dialogues.messages.empty());
  EXPECT_EQ(f.fenetre.caption, "Navilo V1.4 - Mode Pilotage - ");
  EXPECT_EQ(f.Label4.caption, "Mode Pilotage");
  EXPECT_FALSE(f.formProg.fenetre.visible);
  EXPECT_FALSE(f.BtPilote.enabled);
  EXPECT_TRUE(f.BtStop.enabled);
  EXPECT_FALSE(f.BtOutils.enabled);
  EXPECT_FALSE(f.programmes.TabSet1.enabled);
  EXPECT_TRUE(f.ecluse.BtBateauG.enabled);
  EXPECT_TRUE(f.ecluse.BtBateauD.enabled);
  // The listing shows the program checked last.
  EXPECT_EQ(f.programmes.TabSet1.tabIndex, 1);
  EXPECT_EQ(f.programmes.ListeProg.items[0], "0 Ouvrir Porte 2");
  EXPECT_EQ(timer2.interval(), 100);
  verifieAttentePeniche();
  // With no barge every tick returns at once.
  for (int i = 0; i < 20; ++i) unTop();
  verifieAttentePeniche();
  EXPECT_EQ(f.programmes.TabSet1.tabIndex, 1);
  EXPECT_EQ(p.ActionCourante, "");
}

TEST_F(PiloteTest, LeNomDuFichierSuitLeTitre) {
  charge(exemple::kProgGauche, exemple::kProgDroite);
  f.pilote.nomFichier = [] { return std::string("ÉCLUSE.PRG"); };
  f.BtPiloteClick();
  EXPECT_EQ(f.fenetre.caption, "Navilo V1.4 - Mode Pilotage - ÉCLUSE.PRG");
}

TEST_F(PiloteTest, ProgGaucheRefuseProgDroiteNonExamine) {
  charge({"eN"}, {"tN"});
  f.programmes.setTabIndex(1);
  f.BtPiloteClick();
  EXPECT_EQ(dialogues.textes(),
            std::vector<std::string>{"Le programme ne doit pas se terminer par une Action"});
  EXPECT_EQ(f.programmes.TabSet1.tabIndex, 0);
  EXPECT_EQ(f.programmes.ListeProg.itemIndex, 1);
  EXPECT_EQ(f.programmes.LigneCourante, 1);
  EXPECT_EQ(f.etat.Mode, kModeProgrammation);
  EXPECT_FALSE(timer2.enabled());
  EXPECT_TRUE(f.formProg.fenetre.visible);
  EXPECT_TRUE(f.BtPilote.enabled);
}

TEST_F(PiloteTest, ProgDroiteRefuseResteAffiche) {
  charge(exemple::kProgGauche, {"eFPD", "tN", "r"});
  dialogues.reponses = {Reponse::Non};
  f.BtPiloteClick();
  ASSERT_EQ(dialogues.messages.size(), 1u);
  EXPECT_EQ(dialogues.messages[0].titre,
            "Bizarre, bizarre : On ferme une porte et on attend pas sa fermeture");
  EXPECT_EQ(f.programmes.TabSet1.tabIndex, 1);
  EXPECT_EQ(f.programmes.Label7.caption, "Péniche arrive à Droite");
  EXPECT_EQ(f.programmes.ListeProg.itemIndex, 0);
  EXPECT_EQ(f.etat.Mode, kModeProgrammation);
  EXPECT_FALSE(timer2.enabled());
  EXPECT_EQ(f.programmes.ProgDroite, exemple::programme({"eFPD", "tN", "r"}));
}

// The worked passage of a barge from the left, step by step.
TEST_F(PiloteTest, UnePenicheDeGaucheTraverseLEcluse) {
  charge(exemple::kProgGauche, exemple::kProgDroite);
  f.BtPiloteClick();
  ASSERT_EQ(f.etat.Mode, kModePilotage);
  verifieEcluseInitiale();

  // The barge sails in; the run idles while it moves.
  f.ecluse.BtBateauGClick();
  EXPECT_EQ(f.etat.PositionPeniche, kArriveGauche);
  EXPECT_NE(f.etat.Mouvement, kAucunMouvement);
  const int avant = topsPilote;
  attendFinMouvement();
  EXPECT_GT(topsPilote, avant);
  EXPECT_EQ(f.etat.PositionPeniche, kAttenteGauche);
  EXPECT_EQ(f.programmes.TabSet1.tabIndex, 1);
  EXPECT_EQ(f.programmes.LigneCourante, 0);
  EXPECT_FALSE(timer1.enabled());

  // Line 0 with the barge waiting on the left: the listing turns to ProgGauche.
  verifieEtape(0, "eFVD", "tN");
  EXPECT_EQ(f.programmes.TabSet1.tabIndex, 0);
  EXPECT_EQ(f.programmes.Label7.caption, "Péniche arrive à Gauche");
  EXPECT_EQ(f.programmes.ListeProg.items[0], "0 Fermer Vanne 2");
  EXPECT_EQ(f.etat.Vanne2Fermee, 1);
  EXPECT_EQ(f.etat.Mouvement, kAucunMouvement);
  EXPECT_TRUE(p.EtapeAFaire) << "tN holds in the very tick of its action";

  verifieEtape(2, "eOVG", "tEB");
  EXPECT_EQ(f.etat.Vanne1Fermee, 0);
  EXPECT_EQ(f.etat.Mouvement, kDescenteEau);
  EXPECT_FALSE(p.EtapeAFaire);
  attendFinMouvement();
  EXPECT_EQ(f.etat.EauHaute, 0);
  EXPECT_FALSE(p.EtapeAFaire) << "the condition is tested by the next tick";
  unTop();
  EXPECT_TRUE(p.EtapeAFaire);
  EXPECT_EQ(f.programmes.LigneCourante, 4);

  verifieEtape(4, "eOPG", "tP1O");
  EXPECT_EQ(f.etat.Mouvement, kOuverturePorte1);
  attendCondition();
  EXPECT_EQ(f.etat.Porte1Fermee, 0);

  // The run waits for the pupil to move the barge in.
  verifieEtape(6, "eN", "tBC");
  for (int i = 0; i < 10; ++i) unTop();
  EXPECT_FALSE(p.EtapeAFaire);
  EXPECT_EQ(f.programmes.ListeProg.itemIndex, 7);
  EXPECT_EQ(f.programmes.LigneCourante, 8);
  f.ecluse.BtBateauAvClick();
  EXPECT_EQ(f.etat.Mouvement, kBateauVersDroite);
  attendCondition();
  EXPECT_EQ(f.etat.PositionPeniche, kDansSas);

  verifieEtape(8, "eFPG", "tP1F");
  EXPECT_EQ(f.etat.Mouvement, kFermeturePorte1);
  attendCondition();
  EXPECT_EQ(f.etat.Porte1Fermee, 1);
  EXPECT_EQ(f.etat.Vanne1Fermee, 0);

  verifieEtape(10, "eFVG", "tN");
  EXPECT_EQ(f.etat.Vanne1Fermee, 1);
  EXPECT_EQ(f.etat.Mouvement, kAucunMouvement);
  EXPECT_TRUE(p.EtapeAFaire);

  verifieEtape(12, "eOVD", "tEH");
  EXPECT_EQ(f.etat.Mouvement, kMonteeEau);
  attendCondition();
  EXPECT_EQ(f.etat.EauHaute, 1);

  verifieEtape(14, "eOPD", "tP2O");
  attendCondition();
  EXPECT_EQ(f.etat.Porte2Fermee, 0);

  verifieEtape(16, "eN", "tBD");
  unTop();
  EXPECT_FALSE(p.EtapeAFaire);
  f.ecluse.BtBateauAvClick();
  attendCondition();
  EXPECT_EQ(f.etat.PositionPeniche, kPasDePeniche);

  verifieEtape(18, "eFPD", "tP2F");
  attendCondition();
  EXPECT_EQ(f.etat.Porte2Fermee, 1);

  // The return line: back to line 0, waiting for the next barge.
  unTop();
  EXPECT_EQ(p.ActionCourante, "r");
  EXPECT_EQ(p.ConditionCourante, "tP2F");
  verifieAttentePeniche();
  for (int i = 0; i < 20; ++i) unTop();
  verifieAttentePeniche();
  verifieEcluseInitiale();
  EXPECT_EQ(f.programmes.TabSet1.tabIndex, 0);
  EXPECT_TRUE(f.ecluse.BtBateauG.enabled);
  EXPECT_TRUE(f.ecluse.BtBateauD.enabled);
  EXPECT_TRUE(dialogues.messages.empty());
}

// After a barge from the left, one from the right brings ProgDroite back.
TEST_F(PiloteTest, UnePenicheDeDroiteApresUneDeGauche) {
  charge(exemple::kProgGauche, exemple::kProgDroite);
  f.BtPiloteClick();
  f.ecluse.BtBateauGClick();
  EXPECT_EQ(conduitJusquAuRetour(),
            (std::vector<std::string>{"eFVD", "eOVG", "eOPG", "eN", "eFPG", "eFVG", "eOVD", "eOPD",
                                      "eN", "eFPD"}));
  verifieAttentePeniche();
  verifieEcluseInitiale();

  f.ecluse.BtBateauDClick();
  attendFinMouvement();
  ASSERT_EQ(f.etat.PositionPeniche, kAttenteDroite);
  EXPECT_EQ(f.programmes.TabSet1.tabIndex, 0);
  verifieEtape(0, "eOPD", "tP2O");
  EXPECT_EQ(f.programmes.TabSet1.tabIndex, 1);
  EXPECT_EQ(f.programmes.Label7.caption, "Péniche arrive à Droite");
  EXPECT_EQ(f.programmes.ListeProg.items[0], "0 Ouvrir Porte 2");
  EXPECT_EQ(conduitJusquAuRetour(), (std::vector<std::string>{"eN", "eFPD", "eFVD", "eOVG", "eOPG",
                                                              "eN", "eFPG", "eFVG", "eOVD"}));
  verifieAttentePeniche();
  verifieEcluseInitiale();
  EXPECT_EQ(f.programmes.TabSet1.tabIndex, 1);
  EXPECT_TRUE(dialogues.messages.empty());
}

// A barge from the left that arrives while the right program is past line 0
// does not take the listing: the right program runs on to its return, and only
// then does the waiting barge turn the tab to ProgGauche.
TEST_F(PiloteTest, UnePenicheDeGauchePendantLeProgrammeDeDroiteAttendSonRetour) {
  charge(exemple::kProgGauche, exemple::kProgDroite);
  f.BtPiloteClick();
  f.ecluse.BtBateauDClick();
  // The right program until its barge has sailed out on the left ("tBG" holds).
  horloge.jusqua([&] {
    if (exemple::attendLaPeniche(f)) f.ecluse.BtBateauAvClick();
    return f.etat.PositionPeniche == kPasDePeniche && p.EtapeAFaire;
  });
  ASSERT_EQ(f.programmes.LigneCourante, 14);
  ASSERT_EQ(f.programmes.TabSet1.tabIndex, 1);
  ASSERT_TRUE(f.ecluse.BtBateauG.enabled);

  f.ecluse.BtBateauGClick();
  attendFinMouvement();
  ASSERT_EQ(f.etat.PositionPeniche, kAttenteGauche);
  verifieEtape(14, "eFPG", "tP1F");
  EXPECT_EQ(f.programmes.TabSet1.tabIndex, 1);
  EXPECT_EQ(f.programmes.Label7.caption, "Péniche arrive à Droite");
  EXPECT_EQ(conduitJusquAuRetour(), (std::vector<std::string>{"eFVG", "eOVD"}));
  EXPECT_EQ(f.programmes.TabSet1.tabIndex, 1);

  // Back on line 0 with the barge waiting on the left: now it is its turn.
  verifieEtape(0, "eFVD", "tN");
  EXPECT_EQ(f.programmes.TabSet1.tabIndex, 0);
  EXPECT_EQ(f.programmes.Label7.caption, "Péniche arrive à Gauche");
  EXPECT_TRUE(dialogues.messages.empty());
}

// A return reached with the barge still in the lock starts the same program
// again, the tab untouched.
TEST_F(PiloteTest, RetourAvecLaPenicheDansLeSasRecommenceLeMemeProgramme) {
  charge({"eFVD", "tN", "eOVG", "tEB", "eOPG", "tP1O", "eN", "tBC", "r"}, {"eN", "tN", "r"});
  f.BtPiloteClick();
  f.ecluse.BtBateauGClick();
  conduitJusquAuRetour();
  ASSERT_EQ(f.etat.PositionPeniche, kDansSas);
  EXPECT_EQ(p.ActionCourante, "r");
  EXPECT_EQ(f.programmes.LigneCourante, 0);
  verifieEtape(0, "eFVD", "tN");
  EXPECT_EQ(f.programmes.TabSet1.tabIndex, 0);
  EXPECT_EQ(f.etat.Mouvement, kAucunMouvement) << "valve 2 is already closed";
}

TEST_F(PiloteTest, UnClicDansLeListingPendantLeRunRevientSurLaLigneCourante) {
  charge(exemple::kProgGauche, exemple::kProgDroite);
  f.BtPiloteClick();
  f.ecluse.BtBateauGClick();
  attendFinMouvement();
  verifieEtape(0, "eFVD", "tN");
  f.programmes.ListeProg.itemIndex = 9;
  f.programmes.ListeProgClick();
  EXPECT_EQ(f.programmes.ListeProg.itemIndex, 2);
  EXPECT_EQ(f.programmes.LigneCourante, 2);
}

// Opening gate 1 on high water: the alarm, once, then programming mode; no tick
// of the run begins while its box is open, none afterwards.
TEST_F(PiloteTest, UneAlarmeArreteLeRun) {
  charge({"eOPG", "tP1O", "r"}, exemple::kProgDroite);
  f.BtPiloteClick();
  f.ecluse.BtBateauGClick();
  attendFinMouvement();
  const int topsPendantLaBoite = unTopAvecUneBoite();
  ASSERT_EQ(dialogues.messages.size(), 1u);
  EXPECT_EQ(dialogues.messages[0].type, TypeMessage::Erreur);
  EXPECT_EQ(dialogues.messages[0].texte,
            "Ouverture de la porte impossible \rle niveau d'eau n'est pas bas !");
  EXPECT_EQ(topsPendantLaBoite, 0);
  verifieRunTermine();
  EXPECT_EQ(f.programmes.LigneCourante, 2);
  EXPECT_EQ(f.programmes.ListeProg.itemIndex, 2);

  const int apres = topsPilote;
  horloge.avance(10000);
  EXPECT_EQ(topsPilote, apres);
  EXPECT_EQ(dialogues.messages.size(), 1u);
  EXPECT_EQ(f.programmes.LigneCourante, 2);
  EXPECT_EQ(f.etat.Porte1Fermee, 1);
}

// A program that the checker never saw: its condition slot holds an action.
TEST_F(PiloteTest, UneConditionAbsenteDonneLErreurDExecution) {
  charge(exemple::kProgGauche, exemple::kProgDroite);
  f.BtPiloteClick();
  f.programmes.ProgGauche = exemple::programme({"eN", "eN", "r"});
  f.ecluse.BtBateauGClick();
  attendFinMouvement();
  const int topsPendantLaBoite = unTopAvecUneBoite();
  ASSERT_EQ(dialogues.messages.size(), 1u);
  EXPECT_EQ(dialogues.messages[0],
            messageSimple("Navilo", "Erreur à l'execution ! - transition non trouvée"));
  EXPECT_EQ(topsPendantLaBoite, 0);
  verifieRunTermine();
  horloge.avance(10000);
  EXPECT_EQ(dialogues.messages.size(), 1u);
}

// Strict alternation on all 25 lines, no return: the step of line 24 finds its
// condition past the end of the program, which reads as empty.
TEST_F(PiloteTest, LeRunNeLitJamaisAuDelaDeLaLigne24) {
  charge(exemple::kProgGauche, exemple::kProgDroite);
  f.BtPiloteClick();
  std::vector<std::string> lignes;
  for (int i = 0; i < kNombreLignes; ++i) lignes.push_back(i % 2 == 0 ? "eN" : "tN");
  f.programmes.ProgGauche = exemple::programme(lignes);
  f.ecluse.BtBateauGClick();
  attendFinMouvement();
  for (int ligne = 0; ligne < 24; ligne += 2) verifieEtape(ligne, "eN", "tN");
  unTop();
  EXPECT_EQ(p.ActionCourante, "eN");
  EXPECT_EQ(p.ConditionCourante, "");
  EXPECT_EQ(dialogues.textes(),
            std::vector<std::string>{"Erreur à l'execution ! - transition non trouvée"});
  EXPECT_LE(f.programmes.LigneCourante, kNombreLignes);
  verifieRunTermine();
}

TEST_F(PiloteTest, StopPendantUneAnimationPuisPiloteRepartDeLaLigne0) {
  charge(exemple::kProgGauche, exemple::kProgDroite);
  f.BtPiloteClick();
  f.ecluse.BtBateauGClick();
  attendFinMouvement();
  verifieEtape(0, "eFVD", "tN");
  verifieEtape(2, "eOVG", "tEB");
  for (int i = 0; i < 5; ++i) horloge.prochainTop();
  ASSERT_EQ(f.etat.Mouvement, kDescenteEau);
  f.BtStopClick();
  verifieRunTermine();
  EXPECT_FALSE(timer1.enabled());
  EXPECT_EQ(f.programmes.LigneCourante, 4);
  EXPECT_EQ(f.programmes.ListeProg.itemIndex, 4);
  const int apres = topsPilote;
  horloge.avance(5000);
  EXPECT_EQ(topsPilote, apres);

  f.BtPiloteClick();
  verifieAttentePeniche();
  verifieEcluseInitiale();
  EXPECT_FALSE(f.ecluse.scene.Ibateau1.visible);
  for (int i = 0; i < 10; ++i) unTop();
  verifieAttentePeniche();
  // The next barge runs the program from its first line.
  f.ecluse.BtBateauGClick();
  attendFinMouvement();
  verifieEtape(0, "eFVD", "tN");
}

TEST_F(PiloteTest, LaQuestionDeFermetureRefuseeArreteLeRun) {
  charge(exemple::kProgGauche, exemple::kProgDroite);
  f.BtPiloteClick();
  f.ecluse.BtBateauGClick();
  attendFinMouvement();
  verifieEtape(0, "eFVD", "tN");
  dialogues.reponses = {Reponse::Non};
  EXPECT_FALSE(f.FormCloseQuery());
  verifieRunTermine();
  const int apres = topsPilote;
  horloge.avance(5000);
  EXPECT_EQ(topsPilote, apres);
}

// Every condition against the lock's state: the barge's six places, both gates
// and the water. A barge that has left counts as on the left and on the right.
TEST_F(PiloteTest, ChaqueConditionLitLEtatDeLEcluse) {
  struct Ligne {
    const char* condition;
    std::string tientPourLesPositions;  // PositionPeniche 0 to 5
  };
  const Ligne positions[] = {
      {"tBG", "110001"}, {"tBC", "001000"}, {"tBD", "000111"}, {"tN", "111111"},
      {"tNx", "111111"}, {"tBx", "000000"}, {"t", "000000"},
  };
  for (const Ligne& l : positions) {
    std::string tient;
    for (std::uint8_t pos = 0; pos <= 5; ++pos) {
      f.etat.PositionPeniche = pos;
      tient += p.TransitionVraie(l.condition) ? '1' : '0';
    }
    EXPECT_EQ(tient, l.tientPourLesPositions) << l.condition;
  }
  struct Etat {
    std::uint8_t EtatEcluse::*champ;
    const char* siVrai;
    const char* siFaux;
  };
  const Etat etats[] = {
      {&EtatEcluse::Porte1Fermee, "tP1F", "tP1O"},
      {&EtatEcluse::Porte2Fermee, "tP2F", "tP2O"},
      {&EtatEcluse::EauHaute, "tEH", "tEB"},
  };
  for (const Etat& e : etats) {
    for (const std::uint8_t v : {std::uint8_t{0}, std::uint8_t{1}}) {
      f.etat.*e.champ = v;
      EXPECT_EQ(p.TransitionVraie(e.siVrai), v == 1) << e.siVrai << " " << int(v);
      EXPECT_EQ(p.TransitionVraie(e.siFaux), v == 0) << e.siFaux << " " << int(v);
    }
  }
  EXPECT_TRUE(dialogues.messages.empty());
}

// The run's own binding of Timer2, without the counting of the fixture.
TEST(PiloteTimer2, LeTopDeTimer2FaitAvancerLeRun) {
  BancSimule banc;
  Application app{banc.seams(), {NAVILO_SOURCE_DIR "/assets"}};
  Form1& f = app.form1;
  f.ISwOffClick();
  exemple::charge(f.programmes, exemple::kProgGauche, exemple::kProgDroite);
  f.BtPiloteClick();
  f.ecluse.BtBateauGClick();
  banc.horloge.jusqua([&] { return f.programmes.LigneCourante == 4; });
  EXPECT_EQ(f.pilote.ActionCourante, "eOVG");
  EXPECT_EQ(f.etat.Mouvement, kDescenteEau);
}

// The click with both verdicts already made (the command-line checker's) ends
// as the click that examines the programs itself: the same boxes in the same
// order, the same answers taken, the same window and lock after, the run then
// going the same way. A listing that no window shows only keeps its texts.
struct CasVerdictsConnus {
  const char* nom;
  std::vector<std::string> gauche;
  std::vector<std::string> droite;
  std::vector<Reponse> reponses;
};

class PiloteVerdictsConnus : public ::testing::TestWithParam<CasVerdictsConnus> {};

struct BancPilote {
  BancSimule banc;
  Form1 f{banc.seams()};
  BancPilote(const CasVerdictsConnus& cas, bool listing) {
    f.programmes.listingAffiche = listing;
    f.FormCreate();
    f.ISwOffClick();
    exemple::charge(f.programmes, cas.gauche, cas.droite);
    banc.dialogues.reponses.assign(cas.reponses.begin(), cas.reponses.end());
  }
};

TEST_P(PiloteVerdictsConnus, MemeFinQueLeClicQuiExamine) {
  BancPilote seul(GetParam(), true);
  BancPilote connu(GetParam(), false);
  const std::vector<std::string> listingAvant = connu.f.programmes.ListeProg.items;
  seul.f.BtPiloteClick();
  connu.f.pilote.BtPiloteClick(examine(connu.f.programmes.ProgGauche),
                               examine(connu.f.programmes.ProgDroite));
  const auto compare = [&] {
    EXPECT_EQ(connu.banc.dialogues.messages, seul.banc.dialogues.messages);
    EXPECT_EQ(connu.f.etat, seul.f.etat);
    EXPECT_EQ(connu.f.fenetre, seul.f.fenetre);
    EXPECT_EQ(connu.f.Label4, seul.f.Label4);
    EXPECT_EQ(connu.f.PInfobasse, seul.f.PInfobasse);
    EXPECT_EQ(connu.f.BtPilote, seul.f.BtPilote);
    EXPECT_EQ(connu.f.BtStop, seul.f.BtStop);
    EXPECT_EQ(connu.f.BtOutils, seul.f.BtOutils);
    EXPECT_EQ(connu.f.formProg.fenetre, seul.f.formProg.fenetre);
    EXPECT_EQ(connu.f.programmes.TabSet1.tabIndex, seul.f.programmes.TabSet1.tabIndex);
    EXPECT_EQ(connu.f.programmes.TabSet1.enabled, seul.f.programmes.TabSet1.enabled);
    EXPECT_EQ(connu.f.programmes.Label7, seul.f.programmes.Label7);
    EXPECT_EQ(connu.f.programmes.LigneCourante, seul.f.programmes.LigneCourante);
    EXPECT_EQ(connu.f.programmes.ListeProg.itemIndex, seul.f.programmes.ListeProg.itemIndex);
    EXPECT_EQ(connu.banc.timer2.enabled(), seul.banc.timer2.enabled());
    EXPECT_EQ(connu.f.pilote.ActionCourante, seul.f.pilote.ActionCourante);
  };
  compare();
  // The texts of the listing that no window shows were not written.
  EXPECT_EQ(connu.f.programmes.ListeProg.items, listingAvant);
  if (seul.f.etat.Mode != kModePilotage) return;
  seul.f.ecluse.BtBateauGClick();
  connu.f.ecluse.BtBateauGClick();
  for (int top = 0; top < 400; ++top) {
    seul.banc.horloge.prochainTop();
    connu.banc.horloge.prochainTop();
  }
  EXPECT_EQ(connu.banc.horloge.maintenant(), seul.banc.horloge.maintenant());
  compare();
}

INSTANTIATE_TEST_SUITE_P(
    Cas, PiloteVerdictsConnus,
    ::testing::Values(
        CasVerdictsConnus{"LesDeuxAcceptes", exemple::kProgGauche, exemple::kProgDroite, {}},
        CasVerdictsConnus{"GaucheRefuse", {"eN"}, exemple::kProgDroite, {}},
        CasVerdictsConnus{"DroiteRefuse", exemple::kProgGauche, {"tN"}, {}},
        CasVerdictsConnus{"AvertissementOui", {"eOPG", "tN", "r"}, {"eFPD", "tN", "r"}, {}},
        CasVerdictsConnus{
            "AvertissementNonAGauche", {"eOPG", "tN", "r"}, exemple::kProgDroite, {Reponse::Non}},
        CasVerdictsConnus{"AvertissementNonADroite",
                          exemple::kProgGauche,
                          {"eOPG", "tN", "eFPD", "tN", "r"},
                          {Reponse::Oui, Reponse::Non}}),
    [](const ::testing::TestParamInfo<CasVerdictsConnus>& i) { return std::string(i.param.nom); });

}  // namespace
}  // namespace navilo
