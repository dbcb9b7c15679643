// navilo-check says what the simulator shows. For every fixture, a pupil's
// session is driven through Form1 as the window drives it, with nothing but what
// the pupil sees to decide on (the highlighted line of the listing, the barge
// picture, the status line, the boxes), and its verdict is compared with the
// tool's.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "app/form1.h"
#include "common/banc/banc_simule.h"
#include "files/fichier_prg.h"
#include "tests/check/lance.h"
#include "tests/support/exemple_pilotage.h"
#include "tools/navilo_check/verification.h"

namespace navilo::test {
namespace {

using check::Cote;
using nlohmann::json;

constexpr std::int64_t kLimiteMs = 30 * 60 * 1000;

std::string sansBlancs(const std::string& t) {
  const auto d = t.find_first_not_of(' ');
  return d == std::string::npos ? std::string() : t.substr(d, t.find_last_not_of(' ') - d + 1);
}

json etatVu(const EtatEcluse& e) {
  const auto of = [](std::uint8_t ferme) { return ferme ? "closed" : "open"; };
  return {{"gate_1", of(e.Porte1Fermee)},
          {"gate_2", of(e.Porte2Fermee)},
          {"valve_1", of(e.Vanne1Fermee)},
          {"valve_2", of(e.Vanne2Fermee)},
          {"water", e.EauHaute ? "high" : "low"},
          {"barge", check::nomPositionPeniche(e.PositionPeniche)}};
}

// What the pupil saw of one side.
struct Vu {
  std::string issue;
  json message = nullptr;
  json ligne = nullptr;
  int appuis = 0;
  bool perteEau = false;
  json secondes = nullptr;
  json etat = nullptr;
  bool boucle = false;
};

class Eleve {
 public:
  Eleve(const ProgrammesPrg& p, Cote cote) : cote_(cote) {
    f_.FormCreate();
    f_.ISwOffClick();
    gauche_ = p.gauche;
    droite_ = p.droite;
  }

  Vu joue() {
    // "Pilote"; a refusal of the other side's program is mended with the
    // smallest program the checker accepts, and "Pilote" pressed again.
    for (int essai = 0; essai < 3 && f_.etat.Mode != kModePilotage; ++essai) {
      f_.programmes.ProgGauche = gauche_;
      f_.programmes.ProgDroite = droite_;
      const std::size_t avant = banc_.dialogues.messages.size();
      f_.BtPiloteClick();
      if (f_.etat.Mode == kModePilotage) break;
      const Message& refus = banc_.dialogues.messages.back();
      EXPECT_GT(banc_.dialogues.messages.size(), avant);
      const bool refusGauche = f_.programmes.TabSet1.tabIndex == 0;
      if (refusGauche == (cote_ == Cote::Gauche)) {
        Vu v;
        v.issue = "not-run";
        v.message = refus.texte;
        v.ligne = f_.programmes.ListeProg.itemIndex;
        return v;
      }
      (refusGauche ? gauche_ : droite_) = exemple::programme({"eN", "tN", "r"});
    }
    if (f_.etat.Mode != kModePilotage) return {"pilote non lancé"};
    return passage();
  }

 private:
  // Where the pupil sees the barge: "Gauche", "Centre", "Droite", or none.
  bool tientAuxYeux(const std::string& condition) const {
    const Image& b = cote_ == Cote::Gauche ? f_.ecluse.scene.Ibateau1 : f_.ecluse.scene.IBateau2;
    if (!b.visible) return condition.find("Centre") == std::string::npos;
    if (condition.find("Gauche") != std::string::npos) return b.left <= 8;
    if (condition.find("Centre") != std::string::npos) return b.left == 152;
    return b.left >= 312;
  }

  Vu passage() {
    std::mt19937 generateur(0);
    f_.ecluse.graineHorloge = [&] { return static_cast<unsigned>(generateur()); };
    Vu v;
    std::optional<Message> boite;
    int surligneALaBoite = -1;
    bool pendantAppui = false;
    bool appuiRefuse = false;
    std::int64_t quandBoite = 0;
    const std::int64_t debut = banc_.horloge.maintenant();
    banc_.dialogues.pendantOuvert = [&] {
      if (boite) return;
      boite = banc_.dialogues.messages.back();
      surligneALaBoite = f_.programmes.ListeProg.itemIndex;
      appuiRefuse = pendantAppui;
      v.etat = etatVu(f_.etat);
      quandBoite = banc_.horloge.maintenant() - debut;
    };
    const auto regarde = [&] {
      if (f_.PInfobasse.caption.find("Grosse perte d'eau") != std::string::npos) v.perteEau = true;
    };
    if (cote_ == Cote::Gauche) {
      f_.ecluse.BtBateauGClick();
    } else {
      f_.ecluse.BtBateauDClick();
    }
    std::optional<std::int64_t> sortie;
    int dernierSurligne = -1;
    int ligneRetour = -1;
    while (banc_.horloge.maintenant() - debut < kLimiteMs) {
      regarde();
      if (boite) break;
      const auto& liste = f_.programmes.ListeProg;
      const bool bateauVisible =
          f_.ecluse.scene.Ibateau1.visible || f_.ecluse.scene.IBateau2.visible;
      if (!bateauVisible && !sortie) sortie = banc_.horloge.maintenant() - debut;
      if (liste.itemIndex >= 0) dernierSurligne = liste.itemIndex;
      if (liste.itemIndex < 0 && dernierSurligne >= 0) ligneRetour = dernierSurligne + 1;
      if (sortie && !banc_.timer1.enabled() && liste.itemIndex == -1 &&
          f_.PInfobasse.caption == " Attente de la péniche..") {
        v.issue = "passed";
        v.secondes = static_cast<double>(*sortie) / 1000.0;
        v.etat = etatVu(f_.etat);
        return v;
      }
      if (!banc_.timer1.enabled() && liste.itemIndex >= 0 && f_.ecluse.BtBateauAv.enabled) {
        const std::string& surligne = liste.items[static_cast<std::size_t>(liste.itemIndex)];
        if (surligne.find(" Péniche") != std::string::npos && !tientAuxYeux(surligne)) {
          ++v.appuis;
          pendantAppui = true;
          f_.ecluse.BtBateauAvClick();
          pendantAppui = false;
          continue;
        }
      }
      if (!banc_.horloge.prochainTop()) break;
    }
    if (boite) {
      const bool erreur = boite->type == TypeMessage::Simple;
      v.issue = erreur ? "runtime-error" : "alarm";
      v.message = boite->texte;
      // The highlighted line is the condition; a refused action is the line above.
      v.ligne = erreur || appuiRefuse ? surligneALaBoite : surligneALaBoite - 1;
      v.secondes = static_cast<double>(quandBoite) / 1000.0;
      return v;
    }
    v.issue = "stalled";
    const int surligne = f_.programmes.ListeProg.itemIndex;
    v.boucle =
        surligne < 0 ||
        (surligne >= 0 && f_.programmes.ListeProg.items[static_cast<std::size_t>(surligne)].find(
                              "..aucune attente") != std::string::npos);
    if (v.boucle) {
      v.ligne = ligneRetour;
    } else {
      v.ligne = surligne;
      v.message = sansBlancs(f_.programmes.ListeProg.items[static_cast<std::size_t>(surligne)]);
      v.etat = etatVu(f_.etat);
    }
    return v;
  }

  BancSimule banc_;
  Form1 f_{banc_.seams()};
  Cote cote_;
  Programme gauche_;
  Programme droite_;
};

class Accord : public ::testing::TestWithParam<const char*> {};

TEST_P(Accord, LOutilDitCeQueVoitLEleve) {
  const std::string chemin = fixture(GetParam());
  const LecturePrg lecture = lisFichierPrg(chemin);
  ASSERT_TRUE(lecture.lu());
  const json outil = json::parse(lance({"--json", chemin}).sortie);
  for (const Cote cote : {Cote::Gauche, Cote::Droite}) {
    SCOPED_TRACE(check::nomCote(cote));
    const json& o = outil[check::nomCote(cote)];
    const Vu v = Eleve(lecture.programmes, cote).joue();
    EXPECT_EQ(o["outcome"], v.issue);
    EXPECT_EQ(o["line"], v.ligne);
    EXPECT_EQ(o["advance_presses"], v.appuis);
    if (v.issue == "not-run") {
      EXPECT_EQ(o["message"], v.message);
      continue;
    }
    EXPECT_EQ(o["water_loss"], v.perteEau);
    if (v.issue == "stalled") {
      // The tool also names a condition that no row knows; the listing shows its
      // words alone.
      EXPECT_EQ(o["message"].get<std::string>().rfind(
                    v.message.is_null() ? std::string() : v.message.get<std::string>(), 0),
                0u);
      if (!v.boucle) {
        EXPECT_EQ(o["final_state"], v.etat);
      }
      continue;
    }
    EXPECT_EQ(o["message"], v.message);
    EXPECT_EQ(o["final_state"], v.etat);
    EXPECT_EQ(o["seconds"], v.secondes);
  }
}

INSTANTIATE_TEST_SUITE_P(Fixtures, Accord,
                         ::testing::Values("EXEMPLE.PRG", "REFUS.PRG", "DEMI.PRG", "ALARME.PRG",
                                           "BLOQUE.PRG", "INCONNUE.PRG", "PERTE.PRG"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           std::string nom = info.param;
                           return nom.substr(0, nom.find('.'));
                         });

// No program that the checker accepts reaches the run-time error: a condition
// slot is changed behind the checker's back once the run has started.
TEST(ErreurExecution, RapporteeAvecSaLigne) {
  BancSimule banc;
  Form1 f(banc.seams());
  f.FormCreate();
  f.ISwOffClick();
  exemple::charge(f.programmes, exemple::kProgGauche, exemple::kProgDroite);
  f.BtPiloteClick();
  ASSERT_EQ(f.etat.Mode, kModePilotage);
  f.programmes.ProgGauche[3] = "xEB";
  const check::ResultatCote r = check::suitPassage(banc, f, Cote::Gauche, {});
  EXPECT_EQ(r.issue, check::Issue::ErreurExecution);
  EXPECT_EQ(r.message, "Erreur à l'execution ! - transition non trouvée");
  EXPECT_EQ(r.ligne, 3);
  // The state when the box showed, before the Stop command put the lock back:
  // valve 1 has just been opened by the step's action.
  ASSERT_TRUE(r.etatFinal);
  EXPECT_FALSE(r.etatFinal->vanne1Fermee);
  EXPECT_EQ(f.etat.Mode, kModeProgrammation);
}

// A run replayed with the same seed draws the same refusal message.
TEST(Graine, MemeGraineMemeRefus) {
  const Programme gauche = exemple::programme({"eN", "tN", "r"});
  const Programme droite = exemple::programme({"eFVD", "tBC", "r"});
  std::set<std::string> messages;
  for (std::uint32_t graine = 0; graine < 8; ++graine) {
    check::Reglages r;
    r.graine = graine;
    const auto a = check::simuleCote(gauche, droite, Cote::Droite, r);
    const auto b = check::simuleCote(gauche, droite, Cote::Droite, r);
    ASSERT_EQ(a.issue, check::Issue::Alarme);
    EXPECT_EQ(a.message, b.message);
    messages.insert(*a.message);
  }
  EXPECT_GT(messages.size(), 1u);
  for (const std::string& m : messages) {
    EXPECT_NE(std::find(Ecluse::messagesRefus().begin(), Ecluse::messagesRefus().end(), m),
              Ecluse::messagesRefus().end())
        << m;
  }
}

}  // namespace
}  // namespace navilo::test
