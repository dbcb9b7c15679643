// The lock: its animation engine on the manual clock, the eleven commands with
// their interlocks and alarms, and the lock half of the reset.
#include "lock/ecluse.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <ctime>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "common/banc/dialogues_scriptes.h"
#include "common/banc/horloge_manuelle.h"
#include "tests/support/situations_ecluse.h"

namespace navilo {
namespace {

using namespace test;

// The texts the pupil reads, exactly as the system shows them.
const std::string kAttente = " Attente..";
const std::string kPerteDEau = " Attention : Grosse perte d'eau";
// The two water-loss texts differ by the closing marks and are compared exactly. The one without
// them is expected at the end of a motion that ran with both valves open; this one is expected at
// once when a valve command opens the second valve and starts no motion.
const std::string kPerteDEauAlerte = " Attention : Grosse perte d'eau !!";
const std::string kStatutMontee = " Montée de l'eau";
const std::string kStatutDescente = " L'eau descend";
const std::string kPenicheArrive = " La péniche arrive";
const std::string kPenicheAvance = " La péniche avance";
const std::string kFermetureP1 = " Fermeture de la porte 1";
const std::string kOuvertureP1 = "Ouverture de la porte 1";
const std::string kFermetureP2 = " Fermeture de la porte 2";
const std::string kOuvertureP2 = " Ouverture de la porte 2";
// Besides being the status after a reset, this text serves as a marker: several tests put it in
// the caption before acting, so that a command or tick that should leave the status alone is
// caught if it writes anything.
const std::string kStatutRepos = " Mode Manuel - Attente de commande..";
// The space before \r belongs to this text and is absent from the next one; the messages are
// compared character by character, so neither may be tidied to match the other.
const std::string kEauPasBasse =
    "Ouverture de la porte impossible \rle niveau d'eau n'est pas bas !";
const std::string kEauPasHaute =
    "Ouverture de la porte impossible\rle niveau d'eau n'est pas haut !";
const std::string kVanneFermee = "Ouverture de la porte impossible \rla vanne doit être ouverte !";
const std::string kPorteDroiteOuverte = "Opération Interdite (Porte Droite Ouverte)";

// The whole lock that the pupil can see, and its state, against the expected one.
void attendMemeEcluse(Banc& obtenu, Banc& attendu) {
  // The textual descriptions come first so that a failure prints a readable difference; the
  // whole-scene comparison below them can only say true or false.
  EXPECT_EQ(decrit(obtenu.etat), decrit(attendu.etat));
  EXPECT_EQ(decrit(obtenu.scene()), decrit(attendu.scene()));
  // A barge that has left is invisible but keeps its last place, for example 440,118 after a
  // passage to the right, while a scene built directly from a Situation need not have it there.
  // Both sides therefore go through sansBateauxCaches before the full comparison.
  EXPECT_TRUE(sansBateauxCaches(obtenu.scene()) == sansBateauxCaches(attendu.scene()));
  EXPECT_EQ(decritBoutons(obtenu.ecluse), decritBoutons(attendu.ecluse));
  EXPECT_EQ(obtenu.pInfobasse.caption, attendu.pInfobasse.caption);
}

// Fires one tick and checks the refresh wait against what the tick changed: one
// wait when the scene changed, made before any change; none otherwise.
void tiqueEtVerifieBalayage(Banc& b) {
  // This has to be a copy: the tick modifies the scene in place, and the copy serves both to tell
  // whether anything changed and to check what was on show during the wait.
  const Scene avant = b.scene();
  std::optional<Scene> vueALAttente;
  // The hook runs inside the refresh wait, so it records the scene as it stands at that moment. If
  // part of the picture had already moved, the recorded scene would differ from the one taken
  // before the tick.
  b.balayage.pendantAttente = [&] { vueALAttente = b.scene(); };
  const int attentes = b.balayage.attentes;
  ASSERT_TRUE(b.horloge.prochainTop());
  // The hook holds a reference to a local of this function, so it must be removed before
  // returning; a later wait would otherwise write through a dead reference.
  b.balayage.pendantAttente = nullptr;
  // The count is compared with its value before the tick, not with zero, so the helper can be
  // called repeatedly on one bench. The last tick of a gate takes this branch: it settles the
  // flags but leaves the picture as it was.
  if (b.scene() == avant) {
    EXPECT_EQ(b.balayage.attentes, attentes) << "aucun changement, aucune attente";
  } else {
    EXPECT_EQ(b.balayage.attentes, attentes + 1) << "une attente par changement";
    ASSERT_TRUE(vueALAttente.has_value());
    EXPECT_TRUE(*vueALAttente == avant) << "l'attente précède le changement";
  }
}

// ---------------------------------------------------------------------------------
// Animation engine

TEST(EcluseMoteur, DureesEtAttentesDeChaqueMouvement) {
  // Each row gives a command, the length of the motion it starts and the lock it must leave
  // behind. attentes counts the ticks that change the picture: a gate has 7 ticks but 6 waits,
  // because its last tick moves nothing, while water and barges still change something on their
  // last tick.
  struct Cas {
    const char* nom;
    Situation depart;
    Commande commande;
    int tops;
    int intervalle;
    int attentes;
    Situation arrivee;
    std::string statut;
  };
  // Fields left out of a Situation keep the values of the lock after a reset: high water, both
  // gates closed, V1 closed, V2 open and no barge. Only the differences are written here, which is
  // why V2 has to be closed explicitly wherever the water is low and V1 open.
  const Situation gaucheAttend{.porte1Fermee = false,
                               .vanne1Fermee = false,
                               .vanne2Fermee = true,
                               .eauHaute = false,
                               .position = kAttenteGauche};
  const Situation sasVersDroite{.porte2Fermee = false, .position = kDansSas};
  // A sens of 1 marks a barge travelling from right to left. With the barge in the chamber, it
  // decides which gate the next advance goes through, here gate 1.
  const Situation sasVersGauche{.porte1Fermee = false,
                                .vanne1Fermee = false,
                                .vanne2Fermee = true,
                                .eauHaute = false,
                                .position = kDansSas,
                                .sens = 1};
  // The tick counts follow from distances. Water moves between 259 and 216, 43 pixels in 43 ticks.
  // A barge covers two pixels a tick: leaving to the right goes from 152 to 440, 288 pixels in 144
  // ticks, and leaving to the left goes from 152 to -122, 274 pixels in 137 ticks. Changing a
  // position or a step means recomputing these rows. The falling water ends on the loss warning
  // because V2 is still open from the reset.
  const std::vector<Cas> cas = {
      {"porte 1 se ferme", kPorte1Ouverte, kFermeP1, 7, 240, 6, kSasVideV1Ouverte, kAttente},
      {"porte 1 s'ouvre", kSasVideV1Ouverte, kOuvreP1, 7, 240, 6, kPorte1Ouverte, kAttente},
      {"porte 2 se ferme", kPorte2Ouverte, kFermeP2, 7, 240, 6, kRepos, kAttente},
      {"porte 2 s'ouvre", kRepos, kOuvreP2, 7, 240, 6, kPorte2Ouverte, kAttente},
      {"l'eau monte",
       {.vanne2Fermee = true, .eauHaute = false},
       kOuvreV2,
       43,
       100,
       43,
       kRepos,
       kAttente},
      {"l'eau descend",
       kRepos,
       kOuvreV1,
       43,
       100,
       43,
       {.vanne1Fermee = false, .eauHaute = false},
       kPerteDEau},
      {"arrivée par la gauche",
       kRepos,
       kArriveG,
       65,
       100,
       65,
       {.position = kAttenteGauche},
       kAttente},
      {"de la gauche dans le sas",
       gaucheAttend,
       kAvance,
       72,
       100,
       72,
       {.porte1Fermee = false,
        .vanne1Fermee = false,
        .vanne2Fermee = true,
        .eauHaute = false,
        .position = kDansSas},
       kAttente},
      {"sortie à droite", sasVersDroite, kAvance, 144, 100, 144, kPorte2Ouverte, kAttente},
      {"arrivée par la droite",
       kRepos,
       kArriveD,
       64,
       100,
       64,
       {.position = kAttenteDroite, .sens = 1},
       kAttente},
      {"de la droite dans le sas",
       {.porte2Fermee = false, .position = kAttenteDroite, .sens = 1},
       kAvance,
       80,
       100,
       80,
       {.porte2Fermee = false, .position = kDansSas, .sens = 1},
       kAttente},
      {"sortie à gauche",
       sasVersGauche,
       kAvance,
       137,
       100,
       137,
       {.porte1Fermee = false,
        .vanne1Fermee = false,
        .vanne2Fermee = true,
        .eauHaute = false,
        .sens = 1},
       kAttente},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    Banc b;
    installe(b, c.depart);
    b.clic(c.commande);
    // Without a running motion the loop below would not execute at all, and the failure would show
    // up as a confusing tick count rather than as a command that did not act.
    ASSERT_NE(b.etat.Mouvement, kAucunMouvement);
    const auto debut = b.horloge.maintenant();
    int tops = 0;
    // The longest motion takes 144 ticks, so the limit of 1000 is reached only by a motion that
    // does not end. It is needed because a failed ASSERT in the helper returns from the helper
    // alone and would leave this loop spinning.
    while (b.etat.Mouvement != kAucunMouvement && tops < 1000) {
      ++tops;
      tiqueEtVerifieBalayage(b);
      // The timer has to stop in the same tick that clears Mouvement, neither one earlier nor one
      // later, so the equivalence is checked after each tick and not just at the end.
      EXPECT_EQ(b.etat.Mouvement == kAucunMouvement, !b.timer1.enabled());
    }
    EXPECT_EQ(tops, c.tops);
    // Time is read from the manual clock, so it is exact: a gate takes 7 * 240 = 1680. An interval
    // altered partway through a motion would show here even if the tick count were right.
    EXPECT_EQ(b.horloge.maintenant() - debut, c.tops * c.intervalle);
    EXPECT_EQ(b.balayage.attentes, c.attentes);
    // The expected lock is built directly from its final situation on a second bench, without
    // playing any motion, so the animation is compared with a state it had no part in producing.
    Banc attendu;
    installe(attendu, c.arrivee);
    attendu.pInfobasse.caption = c.statut;
    attendMemeEcluse(b, attendu);
  }
}

TEST(EcluseMoteur, UnePorteMontreUnCadreDePlusParTop) {
  // Here the motion is placed in the starting situation instead of being started by a command.
  // This bypasses the interlocks and allows valve combinations that the commands would refuse or
  // change first.
  struct Cas {
    const char* nom;
    Situation depart;
    std::uint8_t mouvement;
    int porte;
    std::string cadresSuccessifs;  // the one frame (1..8) shown after each tick but the last
    bool porteFermeeALaFin;
    // The water-loss warning looks at the valves as they were while the gate swung.
    std::string statut;
  };
  // In the first row V1 is flagged closed and V2 is open while the gate swings. The last tick
  // flags V1 open, so both valves are open afterwards, yet the status stays kAttente because the
  // valves are judged before that write. Frames 7 and 8 both draw a closed gate, 7 with its valve
  // open and 8 with it closed; opening continues with frame 6 from either, hence the two extra
  // opening rows with the same sequence.
  const std::vector<Cas> cas = {
      // A closing gate ends with its valve open, whatever the flag said while it swung.
      {"porte 1 se ferme", {.porte1Fermee = false}, kFermeturePorte1, 1, "234567", true, kAttente},
      {"porte 1 s'ouvre", kSasVideV1Ouverte, kOuverturePorte1, 1, "654321", false, kAttente},
      {"porte 1 s'ouvre depuis IPorte28",
       {.vanne2Fermee = true, .eauHaute = false},
       kOuverturePorte1,
       1,
       "654321",
       false,
       kAttente},
      {"porte 2 se ferme",
       {.vanne1Fermee = false, .porte2Fermee = false, .vanne2Fermee = true},
       kFermeturePorte2,
       2,
       "234567",
       true,
       kAttente},
      {"porte 2 s'ouvre, deux vannes ouvertes",
       {.vanne1Fermee = false},
       kOuverturePorte2,
       2,
       "654321",
       false,
       kPerteDEau},
      {"porte 2 s'ouvre depuis IPorte18",
       {.vanne2Fermee = true},
       kOuverturePorte2,
       2,
       "654321",
       false,
       kAttente},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    Banc b;
    Situation depart = c.depart;
    depart.mouvement = c.mouvement;
    installe(b, depart);
    // A lambda fetches the frames anew at each call, so that the same checks serve both gates and
    // read the scene after the latest tick.
    const auto cadres = [&] { return c.porte == 1 ? b.scene().porte1() : b.scene().porte2(); };
    const auto autrePorte = [&] { return c.porte == 1 ? b.scene().porte2() : b.scene().porte1(); };
    // The state of the other gate is kept as a reference: the two gates share one engine, and a
    // motion that picked the wrong set of frames would disturb this one.
    const std::string autreAvant = cadresVisibles(autrePorte());
    const std::string etatAvant = decrit(b.etat);
    // The string holds six frames, so this loop plays six of the seven ticks. The seventh is
    // played separately below because its expectations are the reverse: the picture stays and the
    // flags change.
    for (char cadre : c.cadresSuccessifs) {
      tiqueEtVerifieBalayage(b);
      // The result is compared with a one-character string, so a gate showing two frames at once,
      // or none, fails just as a wrong frame does.
      EXPECT_EQ(cadresVisibles(cadres()), std::string(1, cadre));
      EXPECT_EQ(decrit(b.etat), etatAvant) << "les drapeaux ne changent qu'à la fin";
    }
    // The gate has already reached its final frame, 7 when closing or 1 when opening. The tick
    // that follows must leave it there, and the helper also checks that this tick makes no refresh
    // wait.
    const std::string dernier = cadresVisibles(cadres());
    tiqueEtVerifieBalayage(b);
    EXPECT_EQ(cadresVisibles(cadres()), dernier);
    EXPECT_EQ(cadresVisibles(autrePorte()), autreAvant);
    EXPECT_EQ(b.etat.Mouvement, kAucunMouvement);
    EXPECT_FALSE(b.timer1.enabled());
    const std::uint8_t porteFermee = c.porte == 1 ? b.etat.Porte1Fermee : b.etat.Porte2Fermee;
    const std::uint8_t vanneFermee = c.porte == 1 ? b.etat.Vanne1Fermee : b.etat.Vanne2Fermee;
    EXPECT_EQ(porteFermee, c.porteFermeeALaFin);
    // Only closing sets the valve flag, in agreement with frame 7, the closed gate with its valve
    // open. For an opening gate the valve is left out of this check.
    if (c.porteFermeeALaFin) {
      EXPECT_EQ(vanneFermee, 0);
    }
    EXPECT_EQ(b.pInfobasse.caption, c.statut);
  }
}

TEST(EcluseMoteur, UnMouvementDejaAuBoutFinitAuPremierTopSansRienBouger) {
  // These cases start with the pictures already at the end of the motion, so the first tick has
  // nothing to move and only the closing work of the motion remains to be observed.
  struct Cas {
    const char* nom;
    Situation depart;
    // The flag the motion would set, set the other way, so that a write shows.
    void (*retouche)(EtatEcluse&);
    std::string etatAttendu;  // of the flags, after the tick
    std::string statut;
  };
  // The lambda captures nothing, which is what lets it convert to the plain function pointer held
  // in Cas.
  const auto sansRetouche = [](EtatEcluse&) {};
  // What ends a motion is the picture, not the flag. Water already at its level leaves EauHaute
  // untouched, so the altered values 0 and 1 survive. A gate writes its flag even when it had
  // nothing to move: P1 goes from 0 back to 1, and P2 from 1 back to 0. The second and fourth rows
  // have both valves open and therefore end on the loss warning.
  const std::vector<Cas> cas = {
      {"l'eau déjà haute monte",
       {.mouvement = kMonteeEau},
       [](EtatEcluse& e) { e.EauHaute = 0; },
       "EauHaute=0 P1=1 P2=1 V1=1 V2=0",
       kAttente},
      {"l'eau déjà haute monte, vannes ouvertes",
       {.vanne1Fermee = false, .mouvement = kMonteeEau},
       sansRetouche,
       "EauHaute=1 P1=1 P2=1 V1=0 V2=0",
       kPerteDEau},
      {"l'eau déjà basse descend",
       {.vanne1Fermee = false, .vanne2Fermee = true, .eauHaute = false, .mouvement = kDescenteEau},
       [](EtatEcluse& e) { e.EauHaute = 1; },
       "EauHaute=1 P1=1 P2=1 V1=0 V2=1",
       kAttente},
      {"porte 1 déjà fermée se ferme",
       {.vanne1Fermee = false, .mouvement = kFermeturePorte1},
       [](EtatEcluse& e) { e.Porte1Fermee = 0; },
       "EauHaute=1 P1=1 P2=1 V1=0 V2=0",
       kPerteDEau},
      {"porte 2 déjà ouverte s'ouvre",
       {.porte2Fermee = false, .mouvement = kOuverturePorte2},
       [](EtatEcluse& e) { e.Porte2Fermee = 1; },
       "EauHaute=1 P1=1 P2=0 V1=1 V2=0",
       kAttente},
  };
  // Only the gate, water and valve flags are described, since Mouvement is checked separately.
  // std::to_string promotes the small integer fields to int, so they print as digits and not as
  // characters.
  const auto drapeaux = [](const EtatEcluse& e) {
    return "EauHaute=" + std::to_string(e.EauHaute) + " P1=" + std::to_string(e.Porte1Fermee) +
           " P2=" + std::to_string(e.Porte2Fermee) + " V1=" + std::to_string(e.Vanne1Fermee) +
           " V2=" + std::to_string(e.Vanne2Fermee);
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    Banc b;
    installe(b, c.depart);
    // The flag is altered after installe, which has by then drawn the pictures from the unaltered
    // situation. Done earlier, the change would move the picture too and the motion would no
    // longer be at its end.
    c.retouche(b.etat);
    const Scene avant = b.scene();
    ASSERT_TRUE(b.horloge.prochainTop());
    EXPECT_EQ(b.etat.Mouvement, kAucunMouvement);
    EXPECT_FALSE(b.timer1.enabled());
    EXPECT_TRUE(b.scene() == avant);
    EXPECT_EQ(b.balayage.attentes, 0);
    EXPECT_EQ(drapeaux(b.etat), c.etatAttendu);
    EXPECT_EQ(b.pInfobasse.caption, c.statut);
  }
}

TEST(EcluseMoteur, UnTopSansMouvementNeChangeRien) {
  // The situations cover rest, an open gate and a barge waiting or in the chamber, since each of
  // these is a state in which a stray tick could find something to move.
  for (const Situation& s : {kRepos, kPorte1Ouverte, Situation{.position = kAttenteGauche},
                             Situation{.porte2Fermee = false, .position = kDansSas, .sens = 1}}) {
    Banc b;
    installe(b, s);
    b.pInfobasse.caption = kStatutRepos;
    // No motion is running, so the timer would not fire by itself; the handler is called directly
    // to stand for a tick that arrives late.
    b.ecluse.Timer1Timer();
    Banc attendu;
    installe(attendu, s);
    attendu.pInfobasse.caption = kStatutRepos;
    attendMemeEcluse(b, attendu);
    EXPECT_EQ(b.balayage.attentes, 0);
  }
}

// Both barge pictures are placed by hand, including in combinations that the commands do not
// produce, to pin down what makes the water carry a barge: its horizontal place alone.
TEST(EcluseMoteur, LEauPorteLaPenicheDuSasMemeCachee) {
  struct Bateau {
    int left;
    int top;
    bool visible;
  };
  struct Cas {
    const char* nom;
    bool montee;
    Bateau bateau1;
    Bateau bateau2;
    int topFinal1;
    int topFinal2;
  };
  // A left of exactly 152 means in the chamber; 154 and 150 are already outside and stay at 161.
  // Visibility plays no part, and both barges can be carried at once. The carried barges travel
  // between 161 and 118, the same 43 pixels as the water.
  const std::vector<Cas> cas = {
      {"montée, Ibateau1 au sas", true, {152, 161, true}, {312, 118, true}, 118, 118},
      {"montée, les deux au sas cachées", true, {152, 161, false}, {152, 161, false}, 118, 118},
      {"descente, IBateau2 au sas", false, {8, 161, true}, {152, 118, true}, 161, 161},
      {"descente, Ibateau1 caché au sas", false, {152, 118, false}, {440, 118, false}, 161, 118},
      {"montée, près du sas sans y être", true, {154, 161, true}, {150, 161, false}, 161, 161},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    Banc b;
    // The water starts at the level opposite its target, so each case plays a full rise or fall.
    // The barges are posed after this call because installe sets the scene and would overwrite
    // them.
    installe(b, {.vanne1Fermee = c.montee,
                 .vanne2Fermee = !c.montee,
                 .eauHaute = !c.montee,
                 .mouvement = c.montee ? kMonteeEau : kDescenteEau});
    Scene& sc = b.scene();
    const auto pose = [](Image& i, const Bateau& d) {
      i.place(d.left, d.top);
      i.visible = d.visible;
    };
    pose(sc.Ibateau1, c.bateau1);
    pose(sc.IBateau2, c.bateau2);
    // A carried barge keeps its height over the water at every step.
    const int ecart1 = sc.Ibateau1.top - sc.IEau.top;
    const int ecart2 = sc.IBateau2.top - sc.IEau.top;
    // Whether a barge should be carried is derived from the table: its expected final top differs
    // from its starting one. For a carried barge the gap to the water is 161 - 259 = -98 at the
    // low level and 118 - 216 = -98 at the high one, so the two must move in the same tick.
    const bool emporte1 = c.topFinal1 != c.bateau1.top;
    const bool emporte2 = c.topFinal2 != c.bateau2.top;
    // The loop also ends when no tick is due, so a timer that stops too early does not hang the
    // test; the final heights below then fail.
    while (b.etat.Mouvement != kAucunMouvement && b.horloge.prochainTop()) {
      if (emporte1) {
        EXPECT_EQ(sc.Ibateau1.top - sc.IEau.top, ecart1);
      }
      if (emporte2) {
        EXPECT_EQ(sc.IBateau2.top - sc.IEau.top, ecart2);
      }
    }
    EXPECT_EQ(sc.IEau.top, c.montee ? 216 : 259);
    EXPECT_EQ(sc.Ibateau1.top, c.topFinal1);
    EXPECT_EQ(sc.IBateau2.top, c.topFinal2);
    EXPECT_EQ(sc.Ibateau1.left, c.bateau1.left);
    EXPECT_EQ(sc.IBateau2.left, c.bateau2.left);
    EXPECT_EQ(sc.Ibateau1.visible, c.bateau1.visible);
    EXPECT_EQ(sc.IBateau2.visible, c.bateau2.visible);
  }
}

// ---------------------------------------------------------------------------------
// Manual commands

TEST(EcluseCommandes, PassagesCompletsDansLesDeuxSens) {
  // mouvement is what the command must have started immediately, 0 for a valve that only closes,
  // while auRepos is the lock once that motion has finished. Each step starts from the state left
  // by the one before.
  struct Etape {
    Commande commande;
    std::string statutAuDepart;
    std::uint8_t mouvement;
    Situation auRepos;
  };
  struct Passage {
    const char* nom;
    std::vector<Etape> etapes;
    // The direction decides which picture is used: Ibateau1 travels to the right and IBateau2 to
    // the left. A pointer to member lets the table name the picture without holding a bench.
    Image Scene::*bateau;
    int leftDeSortie;
    int topDeSortie;
  };
  // The order of the steps is what the interlocks demand. From the left, V2 closes before V1
  // opens, the chamber empties, and only then can gate 1 open; V1 closes before V2 opens to
  // refill. From the right, gate 2 can open straight away because the reset leaves the water high
  // and V2 open. Opening one valve before closing the other would end the motion on a loss warning
  // and fail the status check.
  const std::vector<Passage> passages = {
      {"de la gauche vers la droite",
       {
           {kArriveG, kPenicheArrive, kBateauVersDroite, {.position = kAttenteGauche}},
           {kFermeV2, kAttente, 0, {.vanne2Fermee = true, .position = kAttenteGauche}},
           {kOuvreV1,
            kStatutDescente,
            kDescenteEau,
            {.vanne1Fermee = false,
             .vanne2Fermee = true,
             .eauHaute = false,
             .position = kAttenteGauche}},
           {kOuvreP1,
            kOuvertureP1,
            kOuverturePorte1,
            {.porte1Fermee = false,
             .vanne1Fermee = false,
             .vanne2Fermee = true,
             .eauHaute = false,
             .position = kAttenteGauche}},
           {kAvance,
            kPenicheAvance,
            kBateauVersDroite,
            {.porte1Fermee = false,
             .vanne1Fermee = false,
             .vanne2Fermee = true,
             .eauHaute = false,
             .position = kDansSas}},
           {kFermeP1,
            kFermetureP1,
            kFermeturePorte1,
            {.vanne1Fermee = false, .vanne2Fermee = true, .eauHaute = false, .position = kDansSas}},
           {kFermeV1, kAttente, 0, {.vanne2Fermee = true, .eauHaute = false, .position = kDansSas}},
           {kOuvreV2, kStatutMontee, kMonteeEau, {.position = kDansSas}},
           {kOuvreP2,
            kOuvertureP2,
            kOuverturePorte2,
            {.porte2Fermee = false, .position = kDansSas}},
           {kAvance, kPenicheAvance, kBateauVersDroite, {.porte2Fermee = false}},
       },
       &Scene::Ibateau1,
       440,
       118},
      {"de la droite vers la gauche",
       {
           {kArriveD, kPenicheArrive, kBateauVersGauche, {.position = kAttenteDroite, .sens = 1}},
           {kOuvreP2,
            kOuvertureP2,
            kOuverturePorte2,
            {.porte2Fermee = false, .position = kAttenteDroite, .sens = 1}},
           {kAvance,
            kPenicheAvance,
            kBateauVersGauche,
            {.porte2Fermee = false, .position = kDansSas, .sens = 1}},
           {kFermeP2, kFermetureP2, kFermeturePorte2, {.position = kDansSas, .sens = 1}},
           {kFermeV2, kAttente, 0, {.vanne2Fermee = true, .position = kDansSas, .sens = 1}},
           {kOuvreV1,
            kStatutDescente,
            kDescenteEau,
            {.vanne1Fermee = false,
             .vanne2Fermee = true,
             .eauHaute = false,
             .position = kDansSas,
             .sens = 1}},
           {kOuvreP1,
            kOuvertureP1,
            kOuverturePorte1,
            {.porte1Fermee = false,
             .vanne1Fermee = false,
             .vanne2Fermee = true,
             .eauHaute = false,
             .position = kDansSas,
             .sens = 1}},
           {kAvance,
            kPenicheAvance,
            kBateauVersGauche,
            {.porte1Fermee = false,
             .vanne1Fermee = false,
             .vanne2Fermee = true,
             .eauHaute = false,
             .sens = 1}},
       },
       &Scene::IBateau2,
       -122,
       161},
  };
  for (const Passage& p : passages) {
    SCOPED_TRACE(p.nom);
    // One bench serves the whole passage, and it needs no installe because a new one is already in
    // the reset state.
    Banc b;
    for (const Etape& e : p.etapes) {
      SCOPED_TRACE(e.commande.nom);
      b.clic(e.commande);
      EXPECT_EQ(b.etat.Mouvement, e.mouvement);
      EXPECT_EQ(b.timer1.enabled(), e.mouvement != kAucunMouvement);
      EXPECT_EQ(b.pInfobasse.caption, e.statutAuDepart);
      // The status and motion were checked before any tick; from here the motion is played out so
      // that the next command is not ignored as given during a movement.
      b.jusquAuRepos();
      Banc attendu;
      installe(attendu, e.auRepos);
      attendu.pInfobasse.caption = kAttente;  // never both valves open on the way
      attendMemeEcluse(b, attendu);
      // violationAuRepos returns an empty string when its rules hold and a description otherwise,
      // so comparing with "" prints the broken rule on failure.
      EXPECT_EQ(violationAuRepos(b), "");
    }
    // Alarms and refused advances both open a box, so an empty list shows that no step of the
    // passage was turned down.
    EXPECT_TRUE(b.dialogues.messages.empty());
    const Image& sortie = b.scene().*p.bateau;
    EXPECT_FALSE(sortie.visible);
    EXPECT_EQ(sortie.left, p.leftDeSortie);
    EXPECT_EQ(sortie.top, p.topDeSortie);
  }
}

// What a command does from a situation: nothing at all, an alarm and nothing
// else, or its immediate changes and the motion it starts.
enum class Issue { Ignoree, Alarme, Refus, Effet };

// The defaults let ignored rows and refusals stop after issue, and alarms after texte. For an
// effect, apres is the lock just after the click and before any tick, so a command that only
// starts a motion repeats its starting situation there, apart from mouvement.
struct Verrou {
  const char* nom;
  Situation depart;
  Commande commande;
  Issue issue;
  std::string texte = {};  // the alarm's message, or the status line after an effect
  Situation apres = {};
  std::uint8_t mouvement = kAucunMouvement;
  int intervalle = 0;
};

// Rows are grouped by command in the order fermer then ouvrir for P1, P2, V1 and V2, followed by
// the arrivals and the advance. Each group mixes the conditions that block the command with those
// that let it act, so a changed interlock should show up in one identifiable row.
std::vector<Verrou> tableDesVerrous() {
  const Situation v1Ouverte{.vanne1Fermee = false, .vanne2Fermee = true};
  const Situation sasVideV1Fermee{.vanne2Fermee = true, .eauHaute = false};
  const Situation vannesOuvertesEauBasse{.vanne1Fermee = false, .eauHaute = false};
  const Situation eauBasse{.eauHaute = false};
  // Where two conditions fail together, the row fixes which one is reported: with high water and
  // V1 closed, gate 1 complains about the water and not the valve. Closing V1 while V2 is open
  // starts a rise even if the water is already high, and that motion then ends on its first tick.
  // A valve beside its own open gate is ignored silently, whereas opening V1 with gate 2 open
  // raises an alarm.
  const std::vector<Verrou> lignes = {
      {"P1 déjà fermée", kRepos, kFermeP1, Issue::Ignoree},
      {"fermer P1", kPorte1Ouverte, kFermeP1, Issue::Effet, kFermetureP1, kPorte1Ouverte,
       kFermeturePorte1, 240},
      {"P1 déjà ouverte", kPorte1Ouverte, kOuvreP1, Issue::Ignoree},
      {"P1 sur eau haute et V1 fermée: l'eau d'abord", kRepos, kOuvreP1, Issue::Alarme,
       kEauPasBasse},
      {"P1 sur eau haute", v1Ouverte, kOuvreP1, Issue::Alarme, kEauPasBasse},
      {"P1 avec V1 fermée", sasVideV1Fermee, kOuvreP1, Issue::Alarme, kVanneFermee},
      {"ouvrir P1", kSasVideV1Ouverte, kOuvreP1, Issue::Effet, kOuvertureP1, kSasVideV1Ouverte,
       kOuverturePorte1, 240},
      {"P2 déjà fermée", kRepos, kFermeP2, Issue::Ignoree},
      {"fermer P2", kPorte2Ouverte, kFermeP2, Issue::Effet, kFermetureP2, kPorte2Ouverte,
       kFermeturePorte2, 240},
      {"P2 déjà ouverte", kPorte2Ouverte, kOuvreP2, Issue::Ignoree},
      {"P2 sur eau basse", eauBasse, kOuvreP2, Issue::Alarme, kEauPasHaute},
      {"P2 sur eau basse et V2 fermée: l'eau d'abord", sasVideV1Fermee, kOuvreP2, Issue::Alarme,
       kEauPasHaute},
      {"P2 avec V2 fermée", {.vanne2Fermee = true}, kOuvreP2, Issue::Alarme, kVanneFermee},
      {"ouvrir P2 dès la remise à zéro", kRepos, kOuvreP2, Issue::Effet, kOuvertureP2, kRepos,
       kOuverturePorte2, 240},
      {"V1 de P1 ouverte", kPorte1Ouverte, kFermeV1, Issue::Ignoree},
      {"fermer V1, V2 fermée", kSasVideV1Ouverte, kFermeV1, Issue::Effet, kAttente,
       sasVideV1Fermee},
      {"fermer V1, V2 ouverte", vannesOuvertesEauBasse, kFermeV1, Issue::Effet, kStatutMontee,
       eauBasse, kMonteeEau, 100},
      {"fermer V1, V2 ouverte, eau haute",
       {.vanne1Fermee = false},
       kFermeV1,
       Issue::Effet,
       kStatutMontee,
       kRepos,
       kMonteeEau,
       100},
      {"fermer V1 déjà fermée, V2 ouverte", kRepos, kFermeV1, Issue::Effet, kStatutMontee, kRepos,
       kMonteeEau, 100},
      {"V1 de P1 ouverte (ouvrir)", kPorte1Ouverte, kOuvreV1, Issue::Ignoree},
      {"V1 avec P2 ouverte", kPorte2Ouverte, kOuvreV1, Issue::Alarme, kPorteDroiteOuverte},
      {"ouvrir V1, V2 ouverte, eau haute",
       kRepos,
       kOuvreV1,
       Issue::Effet,
       kStatutDescente,
       {.vanne1Fermee = false},
       kDescenteEau,
       100},
      {"ouvrir V1, V2 fermée, eau haute",
       {.vanne2Fermee = true},
       kOuvreV1,
       Issue::Effet,
       kStatutDescente,
       v1Ouverte,
       kDescenteEau,
       100},
      {"ouvrir V1 sur eau basse garde le statut", sasVideV1Fermee, kOuvreV1, Issue::Effet,
       kStatutRepos, kSasVideV1Ouverte},
      {"ouvrir V1 sur eau basse, V2 ouverte", eauBasse, kOuvreV1, Issue::Effet, kPerteDEauAlerte,
       vannesOuvertesEauBasse},
      {"V2 de P2 ouverte", kPorte2Ouverte, kFermeV2, Issue::Ignoree},
      {"fermer V2", kRepos, kFermeV2, Issue::Effet, kAttente, {.vanne2Fermee = true}},
      {"fermer V2 ne bouge jamais l'eau", vannesOuvertesEauBasse, kFermeV2, Issue::Effet, kAttente,
       kSasVideV1Ouverte},
      {"V2 de P2 ouverte (ouvrir)", kPorte2Ouverte, kOuvreV2, Issue::Ignoree},
      {"ouvrir V2, V1 fermée", sasVideV1Fermee, kOuvreV2, Issue::Effet, kStatutMontee, eauBasse,
       kMonteeEau, 100},
      {"ouvrir V2, V1 ouverte", kSasVideV1Ouverte, kOuvreV2, Issue::Effet, kPerteDEauAlerte,
       vannesOuvertesEauBasse},
      {"ouvrir V2 avec P1 ouverte",
       kPorte1Ouverte,
       kOuvreV2,
       Issue::Effet,
       kPerteDEauAlerte,
       {.porte1Fermee = false, .vanne1Fermee = false, .eauHaute = false}},
      {"arrivée à gauche",
       kRepos,
       kArriveG,
       Issue::Effet,
       kPenicheArrive,
       {.position = kArriveGauche},
       kBateauVersDroite,
       100},
      {"arrivée à gauche après une péniche de droite",
       {.sens = 1},
       kArriveG,
       Issue::Effet,
       kPenicheArrive,
       {.position = kArriveGauche},
       kBateauVersDroite,
       100},
      {"arrivée à gauche, péniche là", {.position = kAttenteGauche}, kArriveG, Issue::Ignoree},
      {"arrivée à gauche, péniche de droite là",
       {.position = kAttenteDroite, .sens = 1},
       kArriveG,
       Issue::Ignoree},
      {"arrivée à droite",
       kRepos,
       kArriveD,
       Issue::Effet,
       kPenicheArrive,
       {.position = kArriveDroite, .sens = 1},
       kBateauVersGauche,
       100},
      {"arrivée à droite, péniche au sas", {.position = kDansSas}, kArriveD, Issue::Ignoree},
      {"avance sans péniche", kRepos, kAvance, Issue::Ignoree},
      {"avance sans péniche, la dernière de droite", {.sens = 1}, kAvance, Issue::Ignoree},
      {"refus: attend devant P1 fermée", {.position = kAttenteGauche}, kAvance, Issue::Refus},
      {"refus: au sas, P2 fermée",
       {.porte1Fermee = false,
        .vanne1Fermee = false,
        .vanne2Fermee = true,
        .eauHaute = false,
        .position = kDansSas},
       kAvance,
       Issue::Refus},
      {"refus: attend devant P2 fermée",
       {.position = kAttenteDroite, .sens = 1},
       kAvance,
       Issue::Refus},
      {"refus: au sas, P1 fermée",
       {.porte2Fermee = false, .position = kDansSas, .sens = 1},
       kAvance,
       Issue::Refus},
      {"avance à travers P1",
       {.porte1Fermee = false,
        .vanne1Fermee = false,
        .vanne2Fermee = true,
        .eauHaute = false,
        .position = kAttenteGauche},
       kAvance,
       Issue::Effet,
       kPenicheAvance,
       {.porte1Fermee = false,
        .vanne1Fermee = false,
        .vanne2Fermee = true,
        .eauHaute = false,
        .position = kAttenteGauche},
       kBateauVersDroite,
       100},
      {"avance ne regarde ni l'eau ni les vannes",
       {.porte1Fermee = false, .vanne1Fermee = false, .position = kAttenteGauche},
       kAvance,
       Issue::Effet,
       kPenicheAvance,
       {.porte1Fermee = false, .vanne1Fermee = false, .position = kAttenteGauche},
       kBateauVersDroite,
       100},
      {"sortie par P2",
       {.porte2Fermee = false, .position = kDansSas},
       kAvance,
       Issue::Effet,
       kPenicheAvance,
       {.porte2Fermee = false, .position = kDansSas},
       kBateauVersDroite,
       100},
      {"avance à travers P2",
       {.porte2Fermee = false, .position = kAttenteDroite, .sens = 1},
       kAvance,
       Issue::Effet,
       kPenicheAvance,
       {.porte2Fermee = false, .position = kAttenteDroite, .sens = 1},
       kBateauVersGauche,
       100},
      {"sortie par P1",
       {.porte1Fermee = false,
        .vanne1Fermee = false,
        .vanne2Fermee = true,
        .eauHaute = false,
        .position = kDansSas,
        .sens = 1},
       kAvance,
       Issue::Effet,
       kPenicheAvance,
       {.porte1Fermee = false,
        .vanne1Fermee = false,
        .vanne2Fermee = true,
        .eauHaute = false,
        .position = kDansSas,
        .sens = 1},
       kBateauVersGauche,
       100},
  };
  // While a motion runs every command is ignored, including in the very
  // situations where it would otherwise act.
  std::vector<Verrou> table = lignes;
  std::uint8_t mouvement = kFermeturePorte1;
  // The loop reads lignes and appends to table. Appending to the vector being walked could
  // reallocate it and invalidate the iteration, which is why two copies exist.
  for (const Verrou& v : lignes) {
    // A row already ignored at rest would prove nothing during a motion. The rows kept are those
    // where the command would otherwise act, raise an alarm or refuse.
    if (v.issue == Issue::Ignoree) continue;
    Verrou pendant{"pendant un mouvement", v.depart, v.commande, Issue::Ignoree};
    pendant.depart.mouvement = mouvement;
    // The motions are handed out in turn. The remainder followed by + 1 keeps the value between 1
    // and kBateauVersGauche, wrapping from the latter back to 1, and so skips 0, which would mean
    // no motion and let the command through.
    mouvement = mouvement % kBateauVersGauche + 1;
    table.push_back(pendant);
  }
  return table;
}

TEST(EcluseCommandes, TableDesVerrous) {
  const std::vector<Verrou> table = tableDesVerrous();
  // Rows are counted by command name, and the final check compares the number of names with
  // kCommandes. A command added there without a row in the table makes the test fail.
  std::map<std::string, int> couvertes;
  for (const Verrou& v : table) {
    SCOPED_TRACE(std::string(v.nom) + " / " + v.commande.nom + " (mouvement " +
                 std::to_string(v.depart.mouvement) + ")");
    ++couvertes[v.commande.nom];
    Banc b;
    installe(b, v.depart);
    b.pInfobasse.caption = kStatutRepos;
    // The interval is remembered because a command that starts no motion must leave it alone; it
    // changes only together with an effect that sets something moving.
    const int intervalleAvant = b.timer1.interval();
    // A fixed seed keeps a refused advance independent of the time of day. Which jibe it yields
    // does not matter here, as any of the known messages is accepted.
    b.ecluse.graineHorloge = [] { return 7u; };
    b.clic(v.commande);

    Banc attendu;
    const bool effet = v.issue == Issue::Effet;
    // Anything but an effect must leave the lock exactly as it started, so the expected bench is
    // then installed from depart again.
    installe(attendu, effet ? v.apres : v.depart);
    // The motion is written straight into the state because apres carries none. The timer of the
    // expected bench is not part of the comparison; the timer of the bench under test is checked
    // on its own below.
    attendu.etat.Mouvement = effet ? v.mouvement : v.depart.mouvement;
    attendu.pInfobasse.caption = effet ? v.texte : kStatutRepos;
    attendMemeEcluse(b, attendu);

    const bool enMouvement = attendu.etat.Mouvement != kAucunMouvement;
    EXPECT_EQ(b.timer1.enabled(), enMouvement);
    EXPECT_EQ(b.timer1.interval(), effet && enMouvement ? v.intervalle : intervalleAvant);
    // A command changes its flags and starts the timer but makes no refresh wait itself; the waits
    // belong to the ticks.
    EXPECT_EQ(b.balayage.attentes, 0);
    switch (v.issue) {
      case Issue::Ignoree:
      case Issue::Effet:
        EXPECT_TRUE(b.dialogues.messages.empty());
        break;
      case Issue::Alarme:
        ASSERT_EQ(b.dialogues.messages.size(), 1u);
        EXPECT_EQ(b.dialogues.messages[0], messageErreur(v.texte));
        break;
      case Issue::Refus: {
        // This is an ASSERT because the next lines read element 0, which must not happen on an
        // empty list.
        ASSERT_EQ(b.dialogues.messages.size(), 1u);
        const auto& refus = Ecluse::messagesRefus();
        EXPECT_NE(std::find(refus.begin(), refus.end(), b.dialogues.messages[0].texte),
                  refus.end());
        EXPECT_EQ(b.dialogues.messages[0].type, TypeMessage::Erreur);
        break;
      }
    }
  }
  EXPECT_EQ(couvertes.size(), kCommandes.size());
}

// ---------------------------------------------------------------------------------
// Barge refusals

// What the pupil reads when the barge is refused, in no particular order.
const std::set<std::string> kHuitRefus = {
    "Où t'as eu ton permis toi ?",
    "Ca va pas la tête ?",
    "Ho lui hé ?",
    "Au secours, c'est un fou qui conduit !",
    "Elle est bien assurée ta péniche ?",
    "Heu t'es naze toi !",
    "y'a t-il un pilote dans la péniche ?",
    "Tu te crois sur le Titanic ou quoi ?",
};

// There are two refusals per direction: waiting in front of the closed entry gate, and sitting in
// the chamber with the entry gate open but the exit gate closed. The order matters a little, since
// the tests on the draw itself all use the first entry.
const std::vector<Situation> kRefus = {
    {.position = kAttenteGauche},
    {.porte1Fermee = false,
     .vanne1Fermee = false,
     .vanne2Fermee = true,
     .eauHaute = false,
     .position = kDansSas},
    {.position = kAttenteDroite, .sens = 1},
    {.porte2Fermee = false, .position = kDansSas, .sens = 1},
};

// Each refusal reads the clock afresh; the same reading gives the same jibe, and
// every jibe is one of the eight, in an error box that changes nothing.
TEST(EcluseRefus, ChaqueRefusRelitLHorlogeEtSaGraineDecideDuMessage) {
  for (std::size_t i = 0; i < kRefus.size(); ++i) {
    SCOPED_TRACE("refus " + std::to_string(i + 1));
    Banc b;
    installe(b, kRefus[i]);
    // Positions 2 and 4 repeat 4242 and positions 0 and 5 repeat 0, with other seeds in between,
    // so a draw that kept state from one refusal to the next could be noticed. 8639999 is the last
    // hundredth of a day: 24 * 3600 * 100 - 1.
    const std::vector<unsigned> graines = {0, 1, 4242, 8639999, 4242, 0};
    std::size_t lues = 0;
    // Each reading consumes one entry, so after six clicks lues equals 6 only if every refusal
    // read the clock exactly once.
    b.ecluse.graineHorloge = [&] { return graines[lues++]; };
    for (std::size_t n = 0; n < graines.size(); ++n) b.clic(kAvance);
    EXPECT_EQ(lues, graines.size()) << "une lecture de l'horloge par refus";
    const auto textes = b.dialogues.textes();
    ASSERT_EQ(textes.size(), graines.size());
    EXPECT_EQ(textes[2], textes[4]) << "même graine, même message";
    EXPECT_EQ(textes[0], textes[5]) << "même graine, même message";
    for (const Message& m : b.dialogues.messages) {
      EXPECT_TRUE(kHuitRefus.count(m.texte)) << m.texte;
      // The whole message is compared, so the title, type and buttons must also be those of the
      // error box.
      EXPECT_EQ(m, messageErreur(m.texte));
    }
    EXPECT_EQ(b.etat.Mouvement, kAucunMouvement);
    EXPECT_EQ(b.etat.PositionPeniche, kRefus[i].position);
  }
}

// The jibe of a seed is the top three bits of the first draw of a generator
// seeded with it, whatever seeds came before: seeds seen again and seeds never
// seen, in a mixed order.
TEST(EcluseRefus, LeMessageDUneGraineNeDependQueDElle) {
  Banc b;
  installe(b, kRefus[0]);
  std::vector<unsigned> graines;
  // The generator has a fixed seed, so the 3000 readings are the same on every run and a failure
  // can be reproduced.
  std::mt19937 hasard(2026);
  for (unsigned i = 0; i < 3000; ++i) {
    // One seed in three is a full 32-bit value and hardly ever comes back. The others lie between
    // 0 and 96 and recur often: i = 1 gives 7919 % 97 = 62, and i = 98 gives 62 again. A result
    // remembered for a seed, or carried over from the previous one, would therefore show.
    graines.push_back(i % 3 == 0 ? static_cast<unsigned>(hasard()) : (i * 7919u) % 97u);
  }
  std::size_t lues = 0;
  b.ecluse.graineHorloge = [&] { return graines[lues++]; };
  for (std::size_t n = 0; n < graines.size(); ++n) b.clic(kAvance);
  const auto textes = b.dialogues.textes();
  ASSERT_EQ(textes.size(), graines.size());
  for (std::size_t n = 0; n < graines.size(); ++n) {
    std::mt19937 generateur(graines[n]);
    // The generator yields 32 bits, so shifting by 29 leaves the top three, an index from 0 to 7;
    // a draw of 3221225472 gives 6. The order and number of the entries in messagesRefus are
    // therefore part of the rule: reordering them changes which jibe a given seed produces.
    const std::string& attendu = Ecluse::messagesRefus()[generateur() >> 29];
    // ASSERT stops at the first mismatch, which avoids thousands of similar failures, and the seed
    // is printed so that the case can be replayed alone.
    ASSERT_EQ(b.dialogues.messages[n].texte, attendu) << "graine " << graines[n];
  }
}

// The same refused advance, with the same clock readings, draws the same series
// in two locks: the draw depends on the reading alone.
TEST(EcluseRefus, DeuxEclusesALaMemeHeureTirentLesMemesMessages) {
  std::vector<std::string> series[2];
  for (auto& serie : series) {
    Banc b;
    installe(b, kRefus[0]);
    // The readings start at ten o'clock, 10 * 3600 * 100 hundredths, and advance by 7 before each
    // refusal. The counter is declared inside the loop so that both locks see the same series,
    // from 3600007 on.
    unsigned centiemes = 3600000;
    b.ecluse.graineHorloge = [&] { return centiemes += 7; };
    for (int n = 0; n < 50; ++n) b.clic(kAvance);
    serie = b.dialogues.textes();
  }
  EXPECT_EQ(series[0], series[1]);
}

TEST(EcluseRefus, LesHuitMessagesSontEquiprobables) {
  Banc b;
  installe(b, kRefus[0]);
  unsigned centiemes = 0;
  // Successive hundredths of the day, as a pupil pressing again and again would give.
  b.ecluse.graineHorloge = [&] { return 4500000 + centiemes++; };
  // An even draw would give each of the eight messages about 250 of the 2000. The floor below is
  // 2000 * 8 / 100 = 160, wide enough for ordinary scatter but not for a message that is clearly
  // disfavoured. The seeds are fixed, so the outcome does not vary between runs.
  constexpr int kTirages = 2000;
  for (int n = 0; n < kTirages; ++n) b.clic(kAvance);
  std::map<std::string, int> compte;
  for (const auto& texte : b.dialogues.textes()) ++compte[texte];
  for (const auto& message : kHuitRefus) {
    EXPECT_GE(compte[message], kTirages * 8 / 100) << message;
  }
  // Looking up a missing message in the loop above has already inserted it with a count of zero.
  // The size can thus exceed eight only through a text outside the expected set, which is what
  // this line detects.
  EXPECT_EQ(compte.size(), kHuitRefus.size()) << "aucun autre message";
}

// The hundredths of the day by the local clock, as the seed is read by default.
unsigned centiemesDuJour() {
  const auto maintenant = std::chrono::system_clock::now();
  const std::time_t t = std::chrono::system_clock::to_time_t(maintenant);
  std::tm local{};
  // The local time is needed because the seed counts from local midnight. localtime_r fills the
  // structure supplied by the caller instead of a shared static one.
  localtime_r(&t, &local);
  // std::tm stops at whole seconds, so the fraction is taken from the same time point. Reading the
  // clock a second time could pair the fraction of one second with the digits of another.
  const auto ms =
      std::chrono::duration_cast<std::chrono::milliseconds>(maintenant.time_since_epoch()).count() %
      1000;
  // For example, 12:30:00.250 gives 45000 * 100 + 25 = 4500025.
  return static_cast<unsigned>(((local.tm_hour * 60 + local.tm_min) * 60 + local.tm_sec) * 100 +
                               ms / 10);
}

TEST(EcluseRefus, LaGraineParDefautSuitLHeureDuJour) {
  Banc b;
  // Calling an empty std::function throws, so the presence of a default reader is asserted before
  // it is used.
  ASSERT_TRUE(b.ecluse.graineHorloge);
  const unsigned avant = centiemesDuJour();
  const unsigned graine = b.ecluse.graineHorloge();
  const unsigned apres = centiemesDuJour();
  // Between two readings of the local clock (unless midnight fell between them).
  if (avant <= apres) {
    EXPECT_GE(graine, avant);
    EXPECT_LE(graine, apres);
  }
  // A few hundredths later, another seed.
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
  // The pause of 30 milliseconds spans about three hundredths, so the value has to move on even
  // when the first reading fell right at the start of its hundredth.
  EXPECT_NE(b.ecluse.graineHorloge(), graine);
}

// ---------------------------------------------------------------------------------
// Alarm

TEST(EcluseAlarme, EnPilotageArreteApresLaBoite) {
  // The same alarm is raised in the three modes, because only its consequence depends on the mode:
  // in kModePilotage the running control is also told to stop.
  for (std::uint8_t mode : {kModeManuel, kModeProgrammation, kModePilotage}) {
    SCOPED_TRACE("Mode " + std::to_string(mode));
    Banc b;
    b.etat.Mode = mode;
    std::vector<std::string> journal;
    // The two hooks write to one journal, which records order as well as occurrence. The box must
    // come before the stop, so a stop issued while raising the alarm but ahead of the box would
    // fail.
    b.dialogues.pendantOuvert = [&] { journal.push_back("boîte"); };
    b.ecluse.surStop = [&] { journal.push_back("stop"); };
    // A new bench has high water, so opening gate 1 is certain to raise the water alarm without
    // any preparation.
    b.clic(kOuvreP1);
    const std::vector<std::string> attendu = mode == kModePilotage
                                                 ? std::vector<std::string>{"boîte", "stop"}
                                                 : std::vector<std::string>{"boîte"};
    EXPECT_EQ(journal, attendu);
    ASSERT_EQ(b.dialogues.messages.size(), 1u);
    const Message& m = b.dialogues.messages[0];
    EXPECT_EQ(m.type, TypeMessage::Erreur);
    EXPECT_EQ(m.titre, "Erreur");
    EXPECT_EQ(m.boutons, std::vector<Reponse>{Reponse::OK});
    EXPECT_EQ(m.texte, kEauPasBasse);
  }
}

// ---------------------------------------------------------------------------------
// Reset

TEST(EcluseRemise, RemetLaSceneInitialeEnPleinMouvement) {
  Banc b;
  b.scene() = Scene();  // every picture where the form puts it
  installe(b, {.porte1Fermee = false,
               .vanne1Fermee = false,
               .vanne2Fermee = true,
               .eauHaute = false,
               .position = kDansSas,
               .sens = 1});
  b.clic(kAvance);
  // At an interval of 100 this plays ten ticks of a motion that needs 137, so the reset strikes
  // while the barge is well under way.
  b.horloge.avance(1000);
  ASSERT_EQ(b.etat.Mouvement, kBateauVersGauche);
  // A copy is taken before the reset, so the barge's place partway through its exit can be
  // compared with its place afterwards.
  const Image bateau2 = b.scene().IBateau2;
  // The mode is set to something other than manual so that a reset of the lock that touched it
  // would show; the expected description below still has Mode=2.
  b.etat.Mode = kModePilotage;
  const int attentesAvant = b.balayage.attentes;

  // The button reaches the actual reset through surRemiseAZero, which the bench has connected. The
  // next test removes that link and expects the click to do nothing.
  b.ecluse.BtRazClick();
  EXPECT_FALSE(b.timer1.enabled());
  EXPECT_EQ(b.timer1.interval(), 100) << "l'intervalle reste celui d'avant";
  b.ecluse.Timer1Timer();  // a tick still due finds nothing to do

  // Mode is the main window's half of the reset; SensPeniche is kept.
  EXPECT_EQ(decrit(b.etat),
            "Mouvement=0 EauHaute=1 Porte1Fermee=1 Porte2Fermee=1 Vanne1Fermee=1 "
            "Vanne2Fermee=0 PositionPeniche=5 SensPeniche=1 Mode=2");
  EXPECT_EQ(decrit(b.scene()), "porte1=8 porte2=7 IEau=142,216 Ibateau1=caché IBateau2=caché");
  // All frames of the gate are checked, hidden ones included, since a later motion will show each
  // of them and a misplaced one would only become visible then.
  for (const Image* cadre : b.scene().porte1()) {
    EXPECT_EQ(std::pair(cadre->left, cadre->top), std::pair(140, 195));
  }
  for (const Image* cadre : b.scene().porte2()) {
    EXPECT_EQ(std::pair(cadre->left, cadre->top), std::pair(280, 195));
  }
  // Only the visibility of the barges is reset. Their coordinates are left where the motion had
  // brought them, here after ten ticks to the left.
  EXPECT_EQ(std::pair(b.scene().IBateau2.left, b.scene().IBateau2.top),
            std::pair(bateau2.left, bateau2.top))
      << "la remise ne déplace pas les péniches";
  EXPECT_EQ(b.pInfobasse.caption, kStatutRepos);
  EXPECT_EQ(decritBoutons(b.ecluse), "G+v D+v Av-v Raz-v ");
  EXPECT_EQ(b.balayage.attentes, attentesAvant) << "la remise saute, elle n'anime pas";
}

TEST(EcluseRemise, BtRazNeFaitQueDemanderLaRemise) {
  Banc b;
  installe(b, {.position = kAttenteGauche});
  // With no receiver attached, the click must neither throw nor alter the lock, which shows that
  // the button handler carries no reset logic of its own.
  b.ecluse.surRemiseAZero = nullptr;
  b.ecluse.BtRazClick();
  Banc attendu;
  installe(attendu, {.position = kAttenteGauche});
  attendMemeEcluse(b, attendu);
}

// ---------------------------------------------------------------------------------
// Random sequences

struct Bilan {
  std::string erreur;  // the first broken rule, or empty
  std::string journal;
  int sorties = 0;  // barges that crossed the lock and left
  int alarmes = 0;
};

// Plays one sequence of commands, resets and ticks from the reset.
Bilan joueSequence(unsigned graine, int pas) {
  Bilan bilan;
  // The journal is a reference into the result, so it is complete up to the failing step whichever
  // return statement is taken.
  std::string& journal = bilan.journal;
  // One generator supplies the choices, the tick counts and the seeds of the jibes, so the whole
  // walk follows from graine. The distributions are not specified bit for bit by the standard, so
  // another standard library may play a different walk for the same seed.
  std::mt19937 hasard(graine);
  Banc b;
  b.ecluse.graineHorloge = [&] { return static_cast<unsigned>(hasard()); };
  const auto coherent = [&]() -> std::string {
    // Both sides must agree: no motion exactly when the timer is off. This is checked before the
    // safety rules so that a stuck or orphaned timer is reported as such.
    if ((b.etat.Mouvement == kAucunMouvement) != !b.timer1.enabled()) {
      return "Mouvement " + std::to_string(b.etat.Mouvement) + " et Timer1 " +
             (b.timer1.enabled() ? "actif" : "arrêté");
    }
    return violationSecurite(b);
  };
  for (int n = 0; n < pas; ++n) {
    // Mostly commands and whole motions, so that barges get through the lock; now
    // and then a few ticks, to give commands in the middle of a motion, or a reset.
    const int choix = std::uniform_int_distribution<int>(0, 199)(hasard);
    // Out of 200 values, 100 give a command (50 %), one gives a reset (0.5 %), 39 give a short run
    // of ticks (19.5 %) and 60 play the motion to its end (30 %).
    if (choix < 100) {
      // The bounds 0 to 10 are inclusive and cover the eleven commands; they must follow the size
      // of kCommandes if it changes.
      const Commande& c = kCommandes[std::uniform_int_distribution<std::size_t>(0, 10)(hasard)];
      journal += std::string(c.nom) + "; ";
      b.clic(c);
    } else if (choix < 101) {
      journal += "Remise à Zéro; ";
      b.ecluse.BtRazClick();
    } else {
      // The 1000 means to the end: the longest motion takes 144 ticks, and the loop stops as soon
      // as no tick is due. A short run of 1 to 30 usually leaves a barge or the water midway, so
      // that the next command arrives during the motion.
      const int tops = choix < 140 ? std::uniform_int_distribution<int>(1, 30)(hasard) : 1000;
      journal += std::to_string(tops) + " tops; ";
      // The position before the ticks is needed to recognise an exit: the barge was in the chamber
      // and is gone afterwards. A reset also removes the barge, but it takes another branch and is
      // not counted.
      const std::uint8_t position = b.etat.PositionPeniche;
      for (int t = 0; t < tops && b.horloge.prochainTop(); ++t) {
        // The result is stored and tested in one statement, after each single tick, so a rule
        // broken briefly in the middle of a motion is caught and the first failure is the one
        // returned.
        if (bilan.erreur = coherent(); !bilan.erreur.empty()) return bilan;
      }
      if (position == kDansSas && b.etat.PositionPeniche == kPasDePeniche) ++bilan.sorties;
    }
    if (bilan.erreur = coherent(); !bilan.erreur.empty()) return bilan;
    // The rules for a lock at rest are stricter than those that hold during a motion, when flags
    // and pictures may legitimately disagree, so they are applied only once nothing moves.
    if (b.etat.Mouvement == kAucunMouvement) {
      if (bilan.erreur = violationAuRepos(b); !bilan.erreur.empty()) return bilan;
    }
  }
  // Every box counts here, refused advances as well as interlock alarms. The total is set only for
  // a walk that ran to its end.
  bilan.alarmes = static_cast<int>(b.dialogues.messages.size());
  return bilan;
}

TEST(EcluseAleatoire, LesInvariantsTiennentAChaquePas) {
  constexpr unsigned kGraine = 20240611;
  int sorties = 0;
  int alarmes = 0;
  // Each walk has its own consecutive seed and a new bench, which makes 2000 * 200 = 400000 steps
  // and lets any one walk be replayed without the others.
  for (unsigned s = 0; s < 2000; ++s) {
    const Bilan bilan = joueSequence(kGraine + s, 200);
    if (!bilan.erreur.empty()) {
      // FAIL leaves the test at the first broken walk. The message gives the call that replays it
      // and the list of commands and ticks that led there.
      FAIL() << "graine " << kGraine + s << " (rejouer: joueSequence(" << kGraine + s
             << ", 200)): " << bilan.erreur << "\naprès: " << bilan.journal;
    }
    sorties += bilan.sorties;
    alarmes += bilan.alarmes;
  }
  // The walks must reach the far side of the lock, or they prove little.
  EXPECT_GE(sorties, 50);
  // Likewise, walks that hardly ever met an interlock would say little about them; this floor asks
  // for an average of one box in every two walks.
  EXPECT_GE(alarmes, 1000);
}

}  // namespace
}  // namespace navilo
