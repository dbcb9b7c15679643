// What the pilot run tells its listeners, in order, on the simulated clock: the
// worked passage of a barge from the left, the ends of a run (alarm, run-time
// error, Stop), and the run at every speed, which goes through the same states of
// the lock in the same order as at the seed's timings.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "app/form1.h"
#include "common/banc/banc_simule.h"
#include "tests/support/exemple_pilotage.h"

namespace navilo {
namespace {

std::string ecrit(const EvenementPilote& e) {
  std::string l = " ";
  l += std::to_string(e.ligne);
  switch (e.type) {
    case TypeEvenementPilote::Lancement:
      return "lancement";
    case TypeEvenementPilote::DebutEtape:
      return "étape" + l + " " + e.code + " " + e.condition;
    case TypeEvenementPilote::RetourDebut:
      return "retour" + l + " " + e.code;
    case TypeEvenementPilote::Attente:
      return "attente" + l + " " + e.code + (e.tient ? " vraie" : " fausse");
    case TypeEvenementPilote::PenicheSortie:
      return "sortie";
    case TypeEvenementPilote::Alarme:
      return "alarme" + l + " " + e.message;
    case TypeEvenementPilote::ErreurExecution:
      return "erreur" + l + " " + e.message;
    case TypeEvenementPilote::Stop:
      return "stop";
  }
  return "?";
}

// The lock and its scene after one tick of either timer.
struct Instant {
  std::array<std::uint8_t, 9> etat;
  Scene scene;
  int ligne;
  bool operator==(const Instant&) const = default;
};

class Pilotage {
 public:
  explicit Pilotage(VitessePilotage vitesse = VitessePilotage::X1) {
    f.pilote.evenements.ecoute([this](const EvenementPilote& e) { recus.push_back(ecrit(e)); });
    f.FormCreate();
    f.ISwOffClick();
    f.cadence.setVitesse(vitesse);
  }

  // The barge from cote sent in under the two programs, the run followed until
  // fini holds, "Avance Péniche" pressed whenever the run waits on the barge
  // and, in step mode, the next step asked for whenever the run stands before
  // one. Keeps every distinct state the lock goes through.
  template <typename Fini>
  void conduit(const std::vector<std::string>& gauche, const std::vector<std::string>& droite,
               bool deGauche, Fini fini) {
    exemple::charge(f.programmes, gauche, droite);
    f.BtPiloteClick();
    ASSERT_EQ(f.etat.Mode, kModePilotage);
    debut = banc.horloge.maintenant();
    if (deGauche) {
      f.ecluse.BtBateauGClick();
    } else {
      f.ecluse.BtBateauDClick();
    }
    note();
    for (int garde = 0; garde < 100000 && !fini(); ++garde) {
      if (f.pilote.attendUnPas()) {
        ++pas;
        f.pilote.EtapeSuivante();
      }
      if (exemple::attendLaPeniche(f)) f.ecluse.BtBateauAvClick();
      note();
      if (fini() || !banc.horloge.prochainTop()) break;
      note();
    }
    duree = banc.horloge.maintenant() - debut;
  }

  void note() {
    const EtatEcluse& e = f.etat;
    const Instant i{{e.Mouvement, e.EauHaute, e.Porte1Fermee, e.Porte2Fermee, e.Vanne1Fermee,
                     e.Vanne2Fermee, e.PositionPeniche, e.SensPeniche, e.Mode},
                    f.ecluse.scene,
                    f.programmes.LigneCourante};
    if (instants.empty() || !(instants.back() == i)) instants.push_back(i);
  }

  BancSimule banc;
  Form1 f{banc.seams()};
  std::vector<std::string> recus;
  std::vector<Instant> instants;
  std::int64_t debut = 0;
  std::int64_t duree = 0;
  int pas = 0;
};

const auto kPasseeAGauche = [](Pilotage& p) {
  return [&p] { return exemple::attendLaSuivante(p.f); };
};

// Listeners that subscribe and leave while they are told: one that left is told
// nothing more, not even the rest of the event it left in (it may be gone);
// one that came is told from the next event on; the order stays that of
// subscription.
TEST(EvenementsPilote, LesEcouteursQuiArriventOuPartentPendantUneDiffusion) {
  struct Cas {
    const char* nom;
    // What the listener numbered `qui` does when it is told, once.
    int qui;
    enum { Part, FaitPartir2, Arrive } geste;
    std::vector<std::string> attendus;  // who was told what, over two events
  };
  const std::vector<Cas> cas = {
      {"le premier part", 0, Cas::Part, {"0a", "1a", "2a", "1b", "2b"}},
      {"le premier fait partir le dernier", 0, Cas::FaitPartir2, {"0a", "1a", "0b", "1b"}},
      {"le dernier part", 2, Cas::Part, {"0a", "1a", "2a", "0b", "1b"}},
      {"le deuxième fait venir un nouveau",
       1,
       Cas::Arrive,
       {"0a", "1a", "2a", "0b", "1b", "2b", "3b"}},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    DiffusionPilote d;
    std::vector<std::string> recus;
    std::vector<std::size_t> poignees;
    bool fait = false;
    const auto ecouteur = [&](int n) {
      return [&, n](const EvenementPilote& e) {
        recus.push_back(std::to_string(n) + e.code);
        if (n != c.qui || fait) return;
        fait = true;
        if (c.geste == Cas::Part) d.oublie(poignees[static_cast<std::size_t>(n)]);
        if (c.geste == Cas::FaitPartir2) d.oublie(poignees[2]);
        if (c.geste == Cas::Arrive) {
          d.ecoute([&](const EvenementPilote& e2) { recus.push_back("3" + e2.code); });
        }
      };
    };
    for (int n = 0; n < 3; ++n) poignees.push_back(d.ecoute(ecouteur(n)));
    EvenementPilote e;
    e.code = "a";
    d.diffuse(e);
    e.code = "b";
    d.diffuse(e);
    EXPECT_EQ(recus, c.attendus);
  }
}

TEST(EvenementsPilote, LePassageDuCasTraiteDansLOrdre) {
  Pilotage p;
  p.conduit(exemple::kProgGauche, exemple::kProgDroite, true, kPasseeAGauche(p));
  ASSERT_TRUE(exemple::attendLaSuivante(p.f));
  // Every tick that finds nothing moving tests the condition; "Avance Péniche"
  // is pressed at the first tick that finds the barge still.
  const std::vector<std::string> attendus = {
      "lancement",
      "étape 0 eFVD tN",
      "attente 1 tN vraie",
      "étape 2 eOVG tEB",
      "attente 3 tEB fausse",
      "attente 3 tEB vraie",
      "étape 4 eOPG tP1O",
      "attente 5 tP1O fausse",
      "attente 5 tP1O vraie",
      "étape 6 eN tBC",
      "attente 7 tBC fausse",
      "attente 7 tBC vraie",
      "étape 8 eFPG tP1F",
      "attente 9 tP1F fausse",
      "attente 9 tP1F vraie",
      "étape 10 eFVG tN",
      "attente 11 tN vraie",
      "étape 12 eOVD tEH",
      "attente 13 tEH fausse",
      "attente 13 tEH vraie",
      "étape 14 eOPD tP2O",
      "attente 15 tP2O fausse",
      "attente 15 tP2O vraie",
      "étape 16 eN tBD",
      "attente 17 tBD fausse",
      "sortie",
      "attente 17 tBD vraie",
      "étape 18 eFPD tP2F",
      "attente 19 tP2F fausse",
      "attente 19 tP2F vraie",
      "retour 20 r",
      "attente 19 tP2F vraie",
  };
  EXPECT_EQ(p.recus, attendus);
  // Waiting for the next barge, the run tells nothing more; Stop ends it.
  p.banc.horloge.avance(5000);
  EXPECT_EQ(p.recus.size(), attendus.size());
  p.f.BtStopClick();
  EXPECT_EQ(p.recus.back(), "stop");
  // A second Stop, in programming mode, is no end of a run.
  p.f.BtStopClick();
  EXPECT_EQ(p.recus.size(), attendus.size() + 1);
}

TEST(EvenementsPilote, UneAlarmeDeLActionSurSaLigneAvantLeStop) {
  Pilotage p;
  // Gate 1 cannot open on high water.
  p.conduit({"eOPG", "tP1O", "r"}, exemple::kProgDroite, true,
            [&] { return p.f.etat.Mode != kModePilotage; });
  EXPECT_EQ(
      p.recus,
      (std::vector<std::string>{
          "lancement", "étape 0 eOPG tP1O",
          "alarme 0 Ouverture de la porte impossible \rle niveau d'eau n'est pas bas !", "stop"}));
}

TEST(EvenementsPilote, UnAppuiRefuseSurLaConditionAttendueEtLaPenicheNeSortPasAuStop) {
  Pilotage p;
  p.f.ecluse.graineHorloge = [] { return 0u; };
  // The barge from the right waits on the chamber with gate 2 closed: the
  // press is refused, and the Stop's reset hides the barge, which did not sail out.
  p.conduit(exemple::kProgGauche, {"eFVD", "tBC", "r"}, false,
            [&] { return p.f.etat.Mode != kModePilotage; });
  ASSERT_EQ(p.recus.size(), 5u);
  EXPECT_EQ(p.recus[2], "attente 1 tBC fausse");
  EXPECT_TRUE(p.recus[3].starts_with("alarme 1 ")) << p.recus[3];
  EXPECT_EQ(p.recus[4], "stop");
  EXPECT_EQ(p.f.etat.PositionPeniche, kPasDePeniche);
}

TEST(EvenementsPilote, LErreurDExecutionSurLaLigneDeLaCondition) {
  Pilotage p;
  exemple::charge(p.f.programmes, exemple::kProgGauche, exemple::kProgDroite);
  p.f.BtPiloteClick();
  // A condition slot that holds no condition, which only a program changed after
  // the check can give.
  p.f.programmes.ProgGauche[3] = "xEB";
  p.f.ecluse.BtBateauGClick();
  p.banc.horloge.jusqua([&] { return p.f.etat.Mode != kModePilotage; });
  ASSERT_GE(p.recus.size(), 3u);
  EXPECT_EQ(p.recus[p.recus.size() - 3], "étape 2 eOVG xEB");
  EXPECT_EQ(p.recus[p.recus.size() - 2],
            "erreur 3 Erreur à l'execution ! - transition non trouvée");
  EXPECT_EQ(p.recus.back(), "stop");
}

TEST(EvenementsPilote, UnePenicheQuiSortEnModeManuelNeDitRien) {
  Pilotage p;
  // A run that ended, then a barge from the right sailed out on the left by hand.
  exemple::charge(p.f.programmes, exemple::kProgGauche, exemple::kProgDroite);
  p.f.BtPiloteClick();
  p.f.BtStopClick();
  const std::vector<std::string> avant = p.recus;
  ASSERT_EQ(avant, (std::vector<std::string>{"lancement", "stop"}));
  p.f.ISwOnClick();
  ASSERT_EQ(p.f.etat.Mode, kModeManuel);
  Ecluse& e = p.f.ecluse;
  for (void (Ecluse::*commande)() :
       {&Ecluse::BtBateauDClick, &Ecluse::BtOuvreP2Click, &Ecluse::BtBateauAvClick,
        &Ecluse::BtFermeP2Click, &Ecluse::BtFermeVanne2Click, &Ecluse::BtOuvreVanne1Click,
        &Ecluse::BtOuvreP1Click, &Ecluse::BtBateauAvClick}) {
    (e.*commande)();
    p.banc.horloge.jusqua([&] { return p.f.etat.Mouvement == kAucunMouvement; });
  }
  EXPECT_TRUE(p.banc.dialogues.messages.empty());
  ASSERT_EQ(p.f.etat.PositionPeniche, kPasDePeniche) << "the barge has sailed out";
  EXPECT_EQ(p.recus, avant);
}

// --- Speeds ------------------------------------------------------------------

TEST(VitessePilotage, LesMemesEtatsDansLeMemeOrdreAChaqueVitesse) {
  Pilotage x1(VitessePilotage::X1);
  x1.conduit(exemple::kProgGauche, exemple::kProgDroite, true, kPasseeAGauche(x1));
  ASSERT_TRUE(exemple::attendLaSuivante(x1.f));
  ASSERT_GT(x1.instants.size(), 100u);
  struct Cas {
    VitessePilotage vitesse;
    double rapportMax;  // of the passage's simulated time to the time at ×1
  };
  for (const Cas c : {Cas{VitessePilotage::X2, 0.55}, Cas{VitessePilotage::X4, 0.3},
                      Cas{VitessePilotage::PasAPas, 1e9}}) {
    SCOPED_TRACE(nomVitesse(c.vitesse));
    Pilotage p(c.vitesse);
    p.conduit(exemple::kProgGauche, exemple::kProgDroite, true, kPasseeAGauche(p));
    ASSERT_TRUE(exemple::attendLaSuivante(p.f));
    EXPECT_TRUE(p.instants == x1.instants);
    EXPECT_EQ(p.recus, x1.recus);
    EXPECT_LE(static_cast<double>(p.duree), c.rapportMax * static_cast<double>(x1.duree));
    // One press per step, the return to the start included.
    EXPECT_EQ(p.pas, c.vitesse == VitessePilotage::PasAPas ? 11 : 0);
  }
}

TEST(VitessePilotage, LePasAPasAttendLAppuiAvantChaqueEtape) {
  Pilotage p(VitessePilotage::PasAPas);
  exemple::charge(p.f.programmes, exemple::kProgGauche, exemple::kProgDroite);
  p.f.BtPiloteClick();
  p.f.ecluse.BtBateauGClick();
  p.banc.horloge.jusqua([&] { return p.f.etat.PositionPeniche == kAttenteGauche; });
  p.banc.horloge.avance(60000);
  // A minute later the run still stands before its first step.
  EXPECT_TRUE(p.f.pilote.attendUnPas());
  EXPECT_EQ(p.recus, std::vector<std::string>{"lancement"});
  p.f.pilote.EtapeSuivante();
  // Asked for, the step is due at the next tick: the run no longer waits.
  EXPECT_FALSE(p.f.pilote.attendUnPas());
  p.banc.horloge.jusqua([&] { return p.recus.size() > 2; });
  EXPECT_EQ(p.recus.at(1), "étape 0 eFVD tN");
  p.banc.horloge.avance(60000);
  // "tN" held: the next step waits for the next press, whatever the time.
  EXPECT_EQ(p.recus.back(), "attente 1 tN vraie");
  EXPECT_TRUE(p.f.pilote.attendUnPas());
  // Outside step mode a press does nothing.
  Pilotage x1;
  x1.f.pilote.EtapeSuivante();
  EXPECT_FALSE(x1.f.pilote.attendUnPas());
}

TEST(VitessePilotage, UneAlarmeEtUnStopFontDeMemeAChaqueVitesse) {
  for (const VitessePilotage v :
       {VitessePilotage::X1, VitessePilotage::X2, VitessePilotage::X4, VitessePilotage::PasAPas}) {
    SCOPED_TRACE(nomVitesse(v));
    Pilotage alarme(v);
    alarme.conduit({"eOPG", "tP1O", "r"}, exemple::kProgDroite, true,
                   [&] { return alarme.f.etat.Mode != kModePilotage; });
    EXPECT_EQ(alarme.recus.size(), 4u);
    EXPECT_EQ(alarme.recus.at(2).substr(0, 8), "alarme 0");
    EXPECT_EQ(alarme.f.etat.Mode, kModeProgrammation);
    EXPECT_FALSE(alarme.banc.timer2.enabled());
    EXPECT_EQ(alarme.banc.dialogues.messages.size(), 1u);

    // Stop while the water falls: the run ends there, the lock put back.
    Pilotage stop(v);
    stop.conduit(exemple::kProgGauche, exemple::kProgDroite, true,
                 [&] { return stop.f.etat.Mouvement == kDescenteEau; });
    stop.f.BtStopClick();
    EXPECT_EQ(stop.recus.back(), "stop");
    EXPECT_EQ(stop.recus.at(stop.recus.size() - 2), "attente 3 tEB fausse");
    EXPECT_EQ(stop.f.etat.Mode, kModeProgrammation);
    EXPECT_EQ(stop.f.etat.Mouvement, kAucunMouvement);
    EXPECT_FALSE(stop.banc.timer1.enabled());
    EXPECT_FALSE(stop.banc.timer2.enabled());
  }
}

TEST(VitessePilotage, LesIntervallesDivisesEnPilotageSeulement) {
  Pilotage p(VitessePilotage::X4);
  // Manual mode keeps the seed's timings, whatever the speed chosen.
  p.f.ISwOnClick();
  ASSERT_EQ(p.f.etat.Mode, kModeManuel);
  p.f.ecluse.BtOuvreVanne1Click();
  EXPECT_EQ(p.banc.timer1.interval(), 100);
  p.banc.horloge.jusqua([&] { return p.f.etat.Mouvement == kAucunMouvement; });
  p.f.ecluse.BtOuvreP1Click();
  EXPECT_EQ(p.banc.timer1.interval(), 240);

  // In pilot mode the gate's 240 ms become 60, the run's 100 ms 25; a change of
  // speed applies at once to the running timers.
  Pilotage q(VitessePilotage::X4);
  q.conduit(exemple::kProgGauche, exemple::kProgDroite, true,
            [&] { return q.f.etat.Mouvement == kOuverturePorte1; });
  EXPECT_EQ(q.banc.timer1.interval(), 60);
  EXPECT_EQ(q.banc.timer2.interval(), 25);
  q.f.cadence.setVitesse(VitessePilotage::X2);
  EXPECT_EQ(q.banc.timer1.interval(), 120);
  EXPECT_EQ(q.banc.timer2.interval(), 50);
  q.f.cadence.setVitesse(VitessePilotage::X1);
  EXPECT_EQ(q.banc.timer1.interval(), 240);
  EXPECT_EQ(q.banc.timer2.interval(), 100);
}

}  // namespace
}  // namespace navilo
