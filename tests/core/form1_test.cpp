// The main window's behaviour across subsystems: start-up, the reset, the
// operating modes, the Stop command and the close question.
#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "app/application.h"
#include "common/banc/banc_simule.h"
#include "tests/support/faux_restrict_gcc12.h"

namespace navilo {
namespace {

// Builds a whole application on a simulated bench and plays the user by calling the click handlers
// directly. Time moves when a test advances the manual clock, so a motion can be stopped at a
// chosen tick. Results are read back in two ways: the verifie helpers check the lock's state and
// its scene, while tableDesModes flattens the mode-dependent widgets into text to compare with
// kManuel or kProgrammation. Several tests put the application into a pilot run by setting its
// fields by hand, then check what Stop or an alarm makes of it.
class Form1Test : public ::testing::Test {
 protected:
  // Must stay declared before app: members are built in declaration order and app is given the
  // bench's seams. Destruction runs the other way, so the bench outlives the application that uses
  // it.
  BancSimule banc;
  HorlogeManuelle& horloge = banc.horloge;
  TimerManuel& timer1 = banc.timer1;
  TimerManuel& timer2 = banc.timer2;
  DialoguesScriptes& dialogues = banc.dialogues;
  Application app{banc.seams(), {NAVILO_SOURCE_DIR "/assets"}};
  // f and e refer into app, so they must be declared after it.
  Form1& f = app.form1;
  Ecluse& e = app.form1.ecluse;

  void attendFinMouvement() {
    // Mouvement is 0 when nothing moves, so this returns once the current motion has ended. The
    // lambda reads the state afresh at each evaluation.
    horloge.jusqua([&] { return f.etat.Mouvement == 0; });
  }

  std::vector<std::string> portesVisibles() const {
    std::vector<std::string> v;
    const Scene& s = e.scene;
    // Keyed by address, so the gates can be picked out of the scene's full stack of images.
    const std::map<const Image*, std::string> noms = {
        {&s.Iporte21, "Iporte21"}, {&s.IPorte22, "IPorte22"}, {&s.IPorte23, "IPorte23"},
        {&s.IPorte24, "IPorte24"}, {&s.IPorte25, "IPorte25"}, {&s.IPorte26, "IPorte26"},
        {&s.IPorte27, "IPorte27"}, {&s.IPorte28, "IPorte28"}, {&s.Iporte11, "Iporte11"},
        {&s.Iporte12, "Iporte12"}, {&s.Iporte13, "Iporte13"}, {&s.Iporte14, "Iporte14"},
        {&s.Iporte15, "Iporte15"}, {&s.Iporte16, "Iporte16"}, {&s.Iporte17, "Iporte17"},
        {&s.IPorte18, "IPorte18"}};
    // The result follows the stacking order, not the order of the map. Comparing it therefore
    // checks which gates are shown, where, and which lies over which. An entry reads like
    // "Iporte17@280,195": name, left, top.
    for (const Image* i : s.empilement()) {
      const auto n = noms.find(i);
      if (n != noms.end() && i->visible) {
        v.push_back(n->second + "@" + std::to_string(i->left) + "," + std::to_string(i->top));
      }
    }
    return v;
  }

  // The initial situation of the lock and its scene, whatever came before.
  void verifieEcluseInitiale() {
    EXPECT_FALSE(timer1.enabled());
    EXPECT_EQ(f.etat.Mouvement, 0);
    EXPECT_EQ(f.etat.EauHaute, 1);
    EXPECT_EQ(f.etat.Porte1Fermee, 1);
    EXPECT_EQ(f.etat.Porte2Fermee, 1);
    EXPECT_EQ(f.etat.Vanne1Fermee, 1);
    // Valve 2 is the one part that rests open; both gates and valve 1 are closed, with the water
    // high.
    EXPECT_EQ(f.etat.Vanne2Fermee, 0);
    EXPECT_EQ(f.etat.PositionPeniche, 5);
    // The whole vector is compared, so an extra gate left visible fails as surely as a missing
    // one.
    EXPECT_EQ(portesVisibles(), (std::vector<std::string>{"Iporte17@280,195", "IPorte28@140,195"}));
    EXPECT_EQ(e.scene.IEau.left, 142);
    EXPECT_EQ(e.scene.IEau.top, 216);
    EXPECT_FALSE(e.scene.Ibateau1.visible);
    EXPECT_FALSE(e.scene.IBateau2.visible);
  }

  // The same, with the barge buttons of manual mode.
  void verifieSituationInitiale() {
    // Kept apart from the button checks because programming mode disables the barge buttons: tests
    // that end in that mode call verifieEcluseInitiale alone.
    verifieEcluseInitiale();
    EXPECT_TRUE(e.BtBateauG.enabled);
    EXPECT_TRUE(e.BtBateauD.enabled);
    EXPECT_FALSE(e.BtBateauAv.enabled);
    EXPECT_FALSE(e.BtRaz.enabled);
  }
};

TEST_F(Form1Test, DemarrageEnModeManuelAvecProgrammesVides) {
  verifieSituationInitiale();
  EXPECT_EQ(f.fenetre.caption, "Navilo V1.4 - Mode Manuel");
  EXPECT_EQ(f.PInfobasse.caption, " Mode Manuel - Attente de commande..");
  EXPECT_FALSE(timer2.enabled());
  EXPECT_EQ(f.etat.Mode, 0);
  ASSERT_EQ(f.programmes.ListeProg.items.size(), 25u);
  for (const auto& item : f.programmes.ListeProg.items) EXPECT_EQ(item, "");
  EXPECT_EQ(f.programmes.ListeProg.itemIndex, 0);
  EXPECT_EQ(f.programmes.LigneCourante, 0);
  for (int i = 0; i < 25; ++i) {
    EXPECT_EQ(f.programmes.ProgGauche[i], LigneVide);
    EXPECT_EQ(f.programmes.ProgDroite[i], LigneVide);
  }
  // The editor window was placed from the main window's designed place, before
  // the main window is centred.
  EXPECT_EQ(app.form1.formProg.fenetre.left, 192 + 30);
  EXPECT_EQ(app.form1.formProg.fenetre.top, 99 + 130);
  EXPECT_FALSE(app.form1.formProg.fenetre.visible);
  EXPECT_EQ(app.form1.formProg.LbAction.items.size(), 10u);
  EXPECT_EQ(app.form1.formProg.LbCond.items.size(), 10u);
  EXPECT_TRUE(dialogues.messages.empty());
}

TEST_F(Form1Test, LaBoiteDeDemarrageNeSAfficheQuUneFois) {
  f.FormActivate();
  f.FormActivate();
  f.FormActivate();
  // Three activations must leave exactly one entry; comparing the whole list also rules out any
  // other modal window.
  EXPECT_EQ(dialogues.modales, std::vector<FenetreModale>{FenetreModale::Apropos1});
}

// Each row starts a motion; a reset part way through stops it at once.
struct Interruption {
  // Also becomes the generated test's name, so it must be unique among the rows and hold only
  // letters, digits or underscores.
  const char* nom;
  std::vector<void (Ecluse::*)()> commandes;
  // Ticks fired after the last command. With 0 the reset comes before the motion has made its
  // first step.
  int topsAvantRemise;
};
// A failing row, and ctest's list of tests, name the row rather than dump its bytes.
void PrintTo(const Interruption& i, std::ostream* os) {
  *os << i.nom;
}

class RemiseTest : public Form1Test, public ::testing::WithParamInterface<Interruption> {};

TEST_P(RemiseTest, UneRemiseAZeroPendantUnMouvementLArreteEtRemetTout) {
  // Every motion but the last one runs to its end; the last is left running.
  const auto& commandes = GetParam().commandes;
  // With three commands, k = 0 and k = 1 are waited for and k = 2 is left running. Waiting matters
  // because a later command relies on the situation the earlier one reached.
  for (std::size_t k = 0; k < commandes.size(); ++k) {
    (e.*commandes[k])();
    if (k + 1 < commandes.size()) attendFinMouvement();
  }
  for (int i = 0; i < GetParam().topsAvantRemise; ++i) horloge.prochainTop();
  ASSERT_NE(f.etat.Mouvement, 0) << "the row must leave a motion running";
  // Saved before the reset because the direction is the one value here that the reset must keep
  // rather than restore.
  const auto sens = f.etat.SensPeniche;
  f.RemiseAZero();
  verifieSituationInitiale();
  EXPECT_EQ(f.etat.SensPeniche, sens);
  EXPECT_EQ(f.PInfobasse.caption, " Mode Manuel - Attente de commande..");
  // A tick still due finds nothing to do.
  const Scene avant = e.scene;
  // The scene was copied just before, so any picture that a leftover tick moved, showed or hid
  // makes the comparison fail.
  horloge.avance(1000);
  EXPECT_EQ(e.scene, avant);
}

// The "eau" row first closes valve 2, which starts open, then opens valve 1 to set the water
// moving. The last row needs a barge waiting on the right and gate 2 open before the barge can
// advance.
INSTANTIATE_TEST_SUITE_P(
    Mouvements, RemiseTest,
    ::testing::Values(
        Interruption{"bateauGauche", {&Ecluse::BtBateauGClick}, 10},
        Interruption{"bateauDroite", {&Ecluse::BtBateauDClick}, 10},
        Interruption{"porte2", {&Ecluse::BtOuvreP2Click}, 3},
        Interruption{"eau", {&Ecluse::BtFermeVanne2Click, &Ecluse::BtOuvreVanne1Click}, 0},
        Interruption{"bateauDansLeSas",
                     {&Ecluse::BtBateauDClick, &Ecluse::BtOuvreP2Click, &Ecluse::BtBateauAvClick},
                     5}),
    [](const auto& info) { return std::string(info.param.nom); });

TEST_F(Form1Test, RemiseAZeroParLeBoutonAvecUnePenicheDansLaScene) {
  e.BtBateauDClick();
  attendFinMouvement();
  // These preconditions prove that there is something to undo; without them the reset could pass
  // on a lock already at rest.
  ASSERT_EQ(f.etat.PositionPeniche, 3);
  ASSERT_TRUE(e.BtRaz.enabled);
  ASSERT_TRUE(e.scene.IBateau2.visible);
  e.BtRazClick();
  verifieSituationInitiale();
  EXPECT_EQ(f.etat.SensPeniche, 1);
  // The reset leaves the barge pictures where they were.
  EXPECT_EQ(e.scene.IBateau2.left, 312);
}

// What the mode table shows, item by item, as text.
std::map<std::string, std::string> tableDesModes(const Application& a) {
  const Form1& f = a.form1;
  auto b = [](bool v) { return std::string(v ? "1" : "0"); };
  // Any colour other than Rouge is reported as "noir".
  auto c = [](Couleur k) { return std::string(k == Couleur::Rouge ? "rouge" : "noir"); };
  const auto& p = f.programmes;
  NAVILO_FAUX_RESTRICT_GCC12_DEBUT
  return {
      {"Mode", std::to_string(f.etat.Mode)},
      {"caption", f.fenetre.caption},
      {"status", f.PInfobasse.caption},
      {"ISwOff visible", b(f.ISwOff.visible)},
      {"ISwOn visible", b(f.ISwOn.visible)},
      {"ISwOn place", std::to_string(f.ISwOn.left) + "," + std::to_string(f.ISwOn.top)},
      {"LManuel", c(f.LManuel.couleur)},
      {"LAutom", c(f.LAutom.couleur)},
      {"Label4", f.Label4.caption + "@" + std::to_string(f.Label4.top)},
      {"Label7 visible", b(p.Label7.visible)},
      {"ListeProg", b(p.ListeProg.visible) + "@" + std::to_string(p.ListeProg.left) + "," +
                        std::to_string(p.ListeProg.top) + "," + std::to_string(p.ListeProg.width) +
                        "x" + std::to_string(p.ListeProg.height)},
      {"TabSet1 visible", b(p.TabSet1.visible)},
      {"BtBateauG enabled", b(f.ecluse.BtBateauG.enabled)},
      {"BtBateauD enabled", b(f.ecluse.BtBateauD.enabled)},
      {"BtBateauAv enabled", b(f.ecluse.BtBateauAv.enabled)},
      {"BtRaz", b(f.ecluse.BtRaz.visible) + b(f.ecluse.BtRaz.enabled)},
      // A hidden button cannot be clicked, whatever its enabled state.
      {"BtPilote", f.BtPilote.visible ? "1" + b(f.BtPilote.enabled) : "0-"},
      {"BtStop", f.BtStop.visible ? "1" + b(f.BtStop.enabled) : "0-"},
      {"BtOutils enabled", b(f.BtOutils.enabled)},
      {"Form_Prog visible", b(a.form1.formProg.fenetre.visible)},
  };
  NAVILO_FAUX_RESTRICT_GCC12_FIN
}

// Paired digits give visible then enabled: BtRaz "10" is shown but disabled. ListeProg
// "0@7,48,155x334" is hidden, at left 7 and top 48, 155 wide and 334 high.
const std::map<std::string, std::string> kManuel = {
    {"Mode", "0"},
    {"caption", "Navilo V1.4 - Mode Manuel"},
    {"status", " Mode Manuel - Attente de commande.."},
    {"ISwOff visible", "1"},
    {"ISwOn visible", "0"},
    {"ISwOn place", "32,40"},
    {"LManuel", "rouge"},
    {"LAutom", "noir"},
    {"Label4", "Mode Manuel@16"},
    {"Label7 visible", "0"},
    {"ListeProg", "0@7,48,155x334"},
    {"TabSet1 visible", "0"},
    {"BtBateauG enabled", "1"},
    {"BtBateauD enabled", "1"},
    {"BtBateauAv enabled", "0"},
    {"BtRaz", "10"},
    {"BtPilote", "0-"},
    {"BtStop", "0-"},
    {"BtOutils enabled", "0"},
    {"Form_Prog visible", "0"},
};

// BtStop is "10" here, visible but disabled, while BtPilote is "11". A Stop must bring back
// exactly this table, whichever mode it came from.
const std::map<std::string, std::string> kProgrammation = {
    {"Mode", "1"},
    {"caption", "Navilo V1.4 - Mode Programmation - "},
    {"status", " Mode Programmation"},
    {"ISwOff visible", "0"},
    {"ISwOn visible", "1"},
    {"ISwOn place", "32,40"},
    {"LManuel", "noir"},
    {"LAutom", "rouge"},
    {"Label4", "Mode Programmation@8"},
    {"Label7 visible", "1"},
    {"ListeProg", "1@7,48,155x334"},
    {"TabSet1 visible", "1"},
    {"BtBateauG enabled", "0"},
    {"BtBateauD enabled", "0"},
    {"BtBateauAv enabled", "0"},
    {"BtRaz", "00"},
    {"BtPilote", "11"},
    {"BtStop", "10"},
    {"BtOutils enabled", "1"},
    {"Form_Prog visible", "1"},
};

TEST_F(Form1Test, LaTableDesModesTientApresChaqueChangement) {
  EXPECT_EQ(tableDesModes(app), kManuel) << "after start-up";
  f.ISwOffClick();
  EXPECT_EQ(tableDesModes(app), kProgrammation) << "after ISwOffClick";
  verifieEcluseInitiale();
  f.ISwOnClick();
  EXPECT_EQ(tableDesModes(app), kManuel) << "after ISwOnClick";
  verifieSituationInitiale();
  f.ISwOffClick();
  // Stop is called here with no run under way, and must leave the programming table as it was.
  f.BtStopClick();
  EXPECT_EQ(tableDesModes(app), kProgrammation) << "after the Stop command";
}

TEST_F(Form1Test, LeStopQuitteLePilotagePourLaProgrammation) {
  f.ISwOffClick();
  // A run as the pilot start leaves it: tab set disabled, Stop enabled, Timer2 on,
  // a barge on its way, the run at line 6.
  f.etat.Mode = kModePilotage;
  f.programmes.TabSet1.enabled = false;
  f.BtPilote.enabled = false;
  f.BtStop.enabled = true;
  // Clears the selection, so the index 6 expected at the end can only come from the Stop command
  // selecting LigneCourante.
  f.programmes.selectionne(-1);
  f.programmes.LigneCourante = 6;
  timer2.setEnabled(true);
  e.BtBateauG.enabled = true;
  e.BtBateauD.enabled = true;
  e.BtBateauGClick();
  horloge.avance(500);
  // Makes sure the barge is under way, so that Stop really has a motion to abandon.
  ASSERT_NE(f.etat.Mouvement, 0);
  f.ISwOnClick();  // inert during a run
  EXPECT_EQ(f.etat.Mode, kModePilotage);

  f.BtStopClick();
  EXPECT_EQ(tableDesModes(app), kProgrammation);
  EXPECT_FALSE(timer2.enabled());
  EXPECT_TRUE(f.programmes.TabSet1.enabled);
  EXPECT_EQ(f.programmes.ListeProg.itemIndex, 6);
  EXPECT_EQ(f.programmes.LigneCourante, 6);
  verifieEcluseInitiale();
}

TEST_F(Form1Test, UneAlarmeEnPilotageEffectueLeStop) {
  f.ISwOffClick();
  // Setting the mode and starting timer2 is enough to stand for a run: the refusal must then do
  // the Stop's work as well as show its message.
  f.etat.Mode = kModePilotage;
  timer2.setEnabled(true);
  e.BtOuvreP1Click();  // high water: refused
  ASSERT_EQ(dialogues.messages.size(), 1u);
  EXPECT_EQ(dialogues.messages[0].titre, "Erreur");
  EXPECT_EQ(f.etat.Mode, kModeProgrammation);
  EXPECT_FALSE(timer2.enabled());
}

TEST_F(Form1Test, LaQuestionDeFermeture) {
  // "Oui" closes and changes nothing.
  dialogues.reponses = {Reponse::Oui};
  EXPECT_TRUE(f.FormCloseQuery());
  ASSERT_EQ(dialogues.messages.size(), 1u);
  const Message& q = dialogues.messages[0];
  EXPECT_EQ(q.type, TypeMessage::Avertissement);
  EXPECT_EQ(q.titre, "Avertissement");
  EXPECT_EQ(q.texte, "Désires tu quitter ?");
  EXPECT_EQ(q.boutons, (std::vector<Reponse>{Reponse::Oui, Reponse::Non}));
  // The default answer closes the window, while Escape keeps it open.
  EXPECT_EQ(q.parDefaut, Reponse::Oui);
  EXPECT_EQ(q.echap, Reponse::Non);
  EXPECT_EQ(tableDesModes(app), kManuel);

  // "Non" in manual mode, while a gate moves: the gate goes on moving behind the
  // question, then the Stop command leaves programming mode.
  e.BtOuvreP2Click();
  ASSERT_EQ(f.etat.Mouvement, kOuverturePorte2);
  // Starts false and is set inside the callback, so the test also fails if the callback is never
  // run.
  bool porteBougeait = false;
  // Advances the clock by 3 * 240 = 720 while the question is open. The gate picture must be
  // sampled here, since the Stop that follows "Non" puts the gates back to their initial pictures.
  dialogues.pendantOuvert = [&] {
    horloge.avance(3 * 240);
    porteBougeait = e.scene.Iporte14.visible;
  };
  dialogues.reponses = {Reponse::Non};
  EXPECT_FALSE(f.FormCloseQuery());
  EXPECT_TRUE(porteBougeait);
  EXPECT_EQ(tableDesModes(app), kProgrammation);
  verifieEcluseInitiale();
}

TEST_F(Form1Test, NonALaFermetureEnProgrammationRemetLEcluseEtSelectionneLaLigneCourante) {
  f.ISwOffClick();
  f.programmes.selectionne(7);
  f.programmes.ListeProgClick();
  ASSERT_EQ(f.programmes.LigneCourante, 7);
  f.programmes.selectionne(2);  // the list moved without a click
  dialogues.reponses = {Reponse::Non};
  EXPECT_FALSE(f.FormCloseQuery());
  EXPECT_EQ(tableDesModes(app), kProgrammation);
  EXPECT_EQ(f.programmes.ListeProg.itemIndex, 7);
}

TEST_F(Form1Test, ChangerDeModeAbandonneLeMouvementEtLaPeniche) {
  e.BtBateauGClick();
  // Leaves the barge time to move before the mode changes, without waiting for its motion to end.
  horloge.avance(2000);
  f.ISwOffClick();
  verifieEcluseInitiale();
  f.ISwOnClick();
  verifieSituationInitiale();
  // Programming mode hides this button, so returning to manual must show it again, still disabled
  // because no barge is left to clear.
  EXPECT_TRUE(e.BtRaz.visible);
  EXPECT_FALSE(e.BtRaz.enabled);
}

}  // namespace
}  // namespace navilo
