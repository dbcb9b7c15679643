// Lock situations for the tests: an Ecluse with everything it is wired to, the
// eleven commands as data, situations at rest or in motion put in place
// consistently, readable descriptions of state and scene, and the invariants
// that must hold at rest and at every moment.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <sstream>
#include <string>

#include "common/banc/dialogues_scriptes.h"
#include "common/banc/horloge_manuelle.h"
#include "lock/ecluse.h"

namespace navilo::test {

struct Commande {
  const char* nom;
  void (Ecluse::*clic)();
};
inline const Commande kFermeP1{"Ferme P1", &Ecluse::BtFermeP1Click};
inline const Commande kOuvreP1{"Ouvre P1", &Ecluse::BtOuvreP1Click};
inline const Commande kFermeP2{"Ferme P2", &Ecluse::BtFermeP2Click};
inline const Commande kOuvreP2{"Ouvre P2", &Ecluse::BtOuvreP2Click};
inline const Commande kFermeV1{"Ferme V1", &Ecluse::BtFermeVanne1Click};
inline const Commande kOuvreV1{"Ouvre V1", &Ecluse::BtOuvreVanne1Click};
inline const Commande kFermeV2{"Ferme V2", &Ecluse::BtFermeVanne2Click};
inline const Commande kOuvreV2{"Ouvre V2", &Ecluse::BtOuvreVanne2Click};
inline const Commande kArriveG{"arrive gauche", &Ecluse::BtBateauGClick};
inline const Commande kArriveD{"arrive droite", &Ecluse::BtBateauDClick};
inline const Commande kAvance{"Avance Péniche", &Ecluse::BtBateauAvClick};
inline const std::array<Commande, 11> kCommandes = {kFermeP1, kOuvreP1, kFermeP2, kOuvreP2,
                                                    kFermeV1, kOuvreV1, kFermeV2, kOuvreV2,
                                                    kArriveG, kArriveD, kAvance};

// Counts the waits like BalayageCompte and lets a test look at the scene at the
// moment of each wait.
class BalayageTemoin : public RefreshSync {
 public:
  BalayageTemoin() : RefreshSync(false) {}
  std::function<void()> pendantAttente;

 private:
  void surAttente() override {
    if (pendantAttente) pendantAttente();
  }
};

// An Ecluse with everything it is wired to, in the state right after a reset.
struct Banc {
  Banc() {
    ecluse.surRemiseAZero = [this] {
      ecluse.arreterMouvement();
      ecluse.remettreScene();
    };
    ecluse.arreterMouvement();
    ecluse.remettreScene();
  }
  Scene& scene() { return ecluse.scene; }
  void clic(const Commande& c) { (ecluse.*c.clic)(); }
  // Fires ticks until the motion has ended; the number of ticks fired.
  int jusquAuRepos() {
    return horloge.jusqua([this] { return etat.Mouvement == kAucunMouvement; }, 1000);
  }

  EtatEcluse etat;
  Controle pInfobasse;
  HorlogeManuelle horloge;
  TimerManuel& timer1 = horloge.nouveauTimer();
  BalayageTemoin balayage;
  DialoguesScriptes dialogues;
  Ecluse ecluse{etat, pInfobasse, timer1, balayage, dialogues};
};

// A lock situation at rest, or with a motion running. The defaults are the
// state right after a reset.
struct Situation {
  bool porte1Fermee = true;
  bool vanne1Fermee = true;
  bool porte2Fermee = true;
  bool vanne2Fermee = false;
  bool eauHaute = true;
  std::uint8_t position = kPasDePeniche;
  std::uint8_t sens = 0;
  std::uint8_t mouvement = kAucunMouvement;
};

inline const Situation kRepos{};
inline const Situation kSasVideV1Ouverte{
    .vanne1Fermee = false, .vanne2Fermee = true, .eauHaute = false};
inline const Situation kPorte1Ouverte{
    .porte1Fermee = false, .vanne1Fermee = false, .vanne2Fermee = true, .eauHaute = false};
inline const Situation kPorte2Ouverte{.porte2Fermee = false};

inline void montrePorte(const std::array<Image*, 8>& cadres, bool fermee, bool vanneFermee) {
  for (Image* c : cadres) c->visible = false;
  (fermee ? cadres[vanneFermee ? 7 : 6] : cadres[0])->visible = true;
}

// Where a barge rests at each position, and floats at the water of the chamber.
inline int leftBateau(std::uint8_t position) {
  static const std::map<std::uint8_t, int> lefts = {{kArriveGauche, -122},
                                                    {kAttenteGauche, 8},
                                                    {kDansSas, 152},
                                                    {kAttenteDroite, 312},
                                                    {kArriveDroite, 440}};
  return lefts.at(position);
}
inline int topBateau(std::uint8_t position, bool eauHaute) {
  if (position == kDansSas) return eauHaute ? 118 : 161;
  return position == kArriveGauche || position == kAttenteGauche ? 161 : 118;
}

// Puts flags, pictures and buttons in the situation, consistently with each other.
inline void installe(Banc& b, const Situation& s) {
  EtatEcluse& e = b.etat;
  e.Porte1Fermee = s.porte1Fermee;
  e.Vanne1Fermee = s.vanne1Fermee;
  e.Porte2Fermee = s.porte2Fermee;
  e.Vanne2Fermee = s.vanne2Fermee;
  e.EauHaute = s.eauHaute;
  e.PositionPeniche = s.position;
  e.SensPeniche = s.sens;
  Scene& sc = b.scene();
  montrePorte(sc.porte1(), s.porte1Fermee, s.vanne1Fermee);
  montrePorte(sc.porte2(), s.porte2Fermee, s.vanne2Fermee);
  sc.IEau.top = s.eauHaute ? 216 : 259;
  sc.Ibateau1.visible = false;
  sc.IBateau2.visible = false;
  const bool peniche = s.position != kPasDePeniche;
  if (peniche) {
    Image& bateau = s.sens == 0 ? sc.Ibateau1 : sc.IBateau2;
    bateau.visible = true;
    bateau.place(leftBateau(s.position), topBateau(s.position, s.eauHaute));
  }
  b.ecluse.BtBateauG.enabled = !peniche;
  b.ecluse.BtBateauD.enabled = !peniche;
  b.ecluse.BtBateauAv.enabled = peniche;
  b.ecluse.BtRaz.enabled = peniche;
  e.Mouvement = s.mouvement;
  if (s.mouvement != kAucunMouvement) {
    b.timer1.setInterval(s.mouvement <= kOuverturePorte2 ? 240 : 100);
    b.timer1.setEnabled(true);
  }
}

inline std::string decrit(const EtatEcluse& e) {
  std::ostringstream s;
  s << "Mouvement=" << int{e.Mouvement} << " EauHaute=" << int{e.EauHaute}
    << " Porte1Fermee=" << int{e.Porte1Fermee} << " Porte2Fermee=" << int{e.Porte2Fermee}
    << " Vanne1Fermee=" << int{e.Vanne1Fermee} << " Vanne2Fermee=" << int{e.Vanne2Fermee}
    << " PositionPeniche=" << int{e.PositionPeniche} << " SensPeniche=" << int{e.SensPeniche}
    << " Mode=" << int{e.Mode};
  return s.str();
}

// Frames shown, numbered 1 to 8 as the gate's frames are.
inline std::string cadresVisibles(const std::array<Image*, 8>& cadres) {
  std::string s;
  for (std::size_t i = 0; i < cadres.size(); ++i) {
    if (cadres[i]->visible) s += std::to_string(i + 1);
  }
  return s;
}

inline std::string decrit(const Image& i) {
  if (!i.visible) return "caché";
  return std::to_string(i.left) + "," + std::to_string(i.top);
}

inline std::string decrit(Scene& sc) {
  return "porte1=" + cadresVisibles(sc.porte1()) + " porte2=" + cadresVisibles(sc.porte2()) +
         " IEau=" + decrit(sc.IEau) + " Ibateau1=" + decrit(sc.Ibateau1) +
         " IBateau2=" + decrit(sc.IBateau2);
}

inline std::string decritBoutons(const Ecluse& e) {
  std::ostringstream s;
  for (const auto& [nom, c] : {std::pair{"G", &e.BtBateauG}, std::pair{"D", &e.BtBateauD},
                               std::pair{"Av", &e.BtBateauAv}, std::pair{"Raz", &e.BtRaz}}) {
    s << nom << (c->enabled ? "+" : "-") << (c->visible ? "v " : "h ");
  }
  return s.str();
}

// Where a hidden barge lies only matters to the water, which the tests of the
// water look at themselves.
inline Scene sansBateauxCaches(const Scene& sc) {
  Scene s = sc;
  for (Image* b : {&s.Ibateau1, &s.IBateau2}) {
    if (!b->visible) b->place(0, 0);
  }
  return s;
}

// The four invariants at rest; empty when they hold. B is a Banc, or anything
// else that holds an etat and a scene() (the fuzz targets' whole simulator).
template <typename B>
std::string violationAuRepos(B& b) {
  const EtatEcluse& e = b.etat;
  Scene& sc = b.scene();
  std::string erreurs;
  const auto porte = [&](const char* nom, const std::array<Image*, 8>& cadres, bool fermee,
                         bool vanneFermee) {
    const std::string attendu = fermee ? (vanneFermee ? "8" : "7") : "1";
    if (cadresVisibles(cadres) != attendu) {
      erreurs += std::string(nom) + " montre [" + cadresVisibles(cadres) + "] au lieu de [" +
                 attendu + "]; ";
    }
  };
  porte("porte 1", sc.porte1(), e.Porte1Fermee, e.Vanne1Fermee);
  porte("porte 2", sc.porte2(), e.Porte2Fermee, e.Vanne2Fermee);
  if (sc.IEau.top != (e.EauHaute ? 216 : 259)) {
    erreurs += "IEau.top " + std::to_string(sc.IEau.top) + " avec EauHaute " +
               std::to_string(e.EauHaute) + "; ";
  }
  const bool aucune = !sc.Ibateau1.visible && !sc.IBateau2.visible;
  if ((e.PositionPeniche == kPasDePeniche) != aucune) {
    erreurs += "PositionPeniche " + std::to_string(e.PositionPeniche) + " et péniches " +
               decrit(sc.Ibateau1) + " / " + decrit(sc.IBateau2) + "; ";
  } else if (!aucune) {
    const bool seuleLaBonne = e.SensPeniche == 0 ? sc.Ibateau1.visible && !sc.IBateau2.visible
                                                 : sc.IBateau2.visible && !sc.Ibateau1.visible;
    if (!seuleLaBonne) erreurs += "la péniche montrée n'est pas celle de SensPeniche; ";
  }
  return erreurs;
}

// What the interlocks are for, at every moment, a motion running or not; empty
// when it all holds. A gate counts as open from the first tick of its opening to
// the last of its closing, and the water as moving while it is between levels.
template <typename B>
std::string violationSecurite(B& b) {
  const EtatEcluse& e = b.etat;
  Scene& sc = b.scene();
  std::string erreurs;
  const auto ouverte = [&](const std::array<Image*, 8>& cadres, std::uint8_t fermee) {
    return fermee == 0 || !(cadres[6]->visible || cadres[7]->visible);
  };
  const bool porte1 = ouverte(sc.porte1(), e.Porte1Fermee);
  const bool porte2 = ouverte(sc.porte2(), e.Porte2Fermee);
  constexpr int kTopHaut = 216;
  constexpr int kTopBas = 259;
  // A gate holds back a reach: it opens only while the chamber stands level with it.
  if (porte1 && !(e.EauHaute == 0 && sc.IEau.top == kTopBas)) {
    erreurs += "porte 1 ouverte avec l'eau " + decrit(sc.IEau) + " EauHaute " +
               std::to_string(e.EauHaute) + "; ";
  }
  if (porte2 && !(e.EauHaute == 1 && sc.IEau.top == kTopHaut)) {
    erreurs += "porte 2 ouverte avec l'eau " + decrit(sc.IEau) + " EauHaute " +
               std::to_string(e.EauHaute) + "; ";
  }
  if (porte1 && porte2) erreurs += "les deux portes ouvertes; ";

  // The barge floats: on the low reach left of the chamber, on the high reach
  // right of it, on the chamber's water inside it; it passes a gate's line only
  // while that gate stands open.
  constexpr int kLeftDansSas = 152;
  constexpr int kTirantBateau = 98;  // from the barge's top to the water's
  constexpr int kLignePorte1 = 140;
  constexpr int kLignePorte2 = 281;
  for (const Image* bateau : {&sc.Ibateau1, &sc.IBateau2}) {
    if (!bateau->visible) continue;
    const int attendu = bateau->left == kLeftDansSas  ? sc.IEau.top - kTirantBateau
                        : bateau->left < kLeftDansSas ? kTopBas - kTirantBateau
                                                      : kTopHaut - kTirantBateau;
    if (bateau->top != attendu) {
      erreurs += "péniche " + decrit(*bateau) + " hors de l'eau (top attendu " +
                 std::to_string(attendu) + "); ";
    }
    const int droite = bateau->left + bateau->width;
    if (bateau->left <= kLignePorte1 && droite > kLignePorte1 && !porte1) {
      erreurs += "péniche " + decrit(*bateau) + " à travers la porte 1 fermée; ";
    }
    if (bateau->left <= kLignePorte2 && droite > kLignePorte2 && !porte2) {
      erreurs += "péniche " + decrit(*bateau) + " à travers la porte 2 fermée; ";
    }
  }
  return erreurs;
}

}  // namespace navilo::test
