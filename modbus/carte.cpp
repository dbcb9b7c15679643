/*
 * Holds the address tables of the controller's map and the conversions behind them. The name
 * tables and kBoutons are constant data, while litEntrees computes the sensors afresh from the
 * lock state at each call and keeps nothing. numeroAlarme and texteAlarme convert both ways
 * between an alarm's text and its number, using the message lists of Ecluse, so the two must agree
 * on the numbering.
 */
#include "modbus/carte.h"

namespace navilo::modbus {

// The enum fixes the size: an address added there without a row here leaves a zeroed row with a
// null name.
const std::array<Nom, kNombreEntrees> kNomsEntrees = {{
    {kEntreePorte1Ouverte, "Porte 1 ouverte"},
    {kEntreePorte1Fermee, "Porte 1 fermée"},
    {kEntreePorte2Ouverte, "Porte 2 ouverte"},
    {kEntreePorte2Fermee, "Porte 2 fermée"},
    {kEntreeVanne1Ouverte, "Vanne 1 ouverte"},
    {kEntreeVanne2Ouverte, "Vanne 2 ouverte"},
    {kEntreeEauHaute, "Eau haute"},
    {kEntreeEauBasse, "Eau basse"},
    {kEntreePenicheAttenteGauche, "Péniche en attente à gauche"},
    {kEntreePenicheDansSas, "Péniche dans le sas"},
    {kEntreePenicheAttenteDroite, "Péniche en attente à droite"},
    {kEntreePasDePeniche, "Pas de péniche (partie)"},
    {kEntreeMouvementEnCours, "Mouvement en cours"},
    {kEntreeAlarmeOuverte, "Alarme ouverte"},
}};

const std::array<Nom, kNombreRegistres> kNomsRegistres = {{
    {kRegistreDerniereAlarme, "Numéro de la dernière alarme"},
    {kRegistreCodeMouvement, "Mouvement en cours (0 à 8)"},
    {kRegistreCodeMode, "Mode (0 manuel, 1 programmation, 2 pilotage)"},
}};

const std::array<Nom, kNombreBobines> kNomsBobines = {{
    {kBobineFermeP1, "Ferme P1"},
    {kBobineOuvreP1, "Ouvre P1"},
    {kBobineFermeP2, "Ferme P2"},
    {kBobineOuvreP2, "Ouvre P2"},
    {kBobineFermeV1, "Ferme V1"},
    {kBobineOuvreV1, "Ouvre V1"},
    {kBobineFermeV2, "Ferme V2"},
    {kBobineOuvreV2, "Ouvre V2"},
    {kBobineArriveGauche, "arrive gauche"},
    {kBobineArriveDroite, "arrive droite"},
    {kBobineAvancePeniche, "Avance Péniche"},
    {kBobineAcquitteAlarme, "Acquitte l'alarme (OK)"},
}};

// The index is the coil's address, so the rows must keep the order of Bobine. The acknowledgement
// coil, 11, has no row because it presses no button of the lock.
const std::array<Bouton, kBobineAcquitteAlarme> kBoutons = {{
    {&Ecluse::BtFermeP1Click, nullptr},
    {&Ecluse::BtOuvreP1Click, nullptr},
    {&Ecluse::BtFermeP2Click, nullptr},
    {&Ecluse::BtOuvreP2Click, nullptr},
    {&Ecluse::BtFermeVanne1Click, nullptr},
    {&Ecluse::BtOuvreVanne1Click, nullptr},
    {&Ecluse::BtFermeVanne2Click, nullptr},
    {&Ecluse::BtOuvreVanne2Click, nullptr},
    {&Ecluse::BtBateauGClick, &Ecluse::BtBateauG},
    {&Ecluse::BtBateauDClick, &Ecluse::BtBateauD},
    {&Ecluse::BtBateauAvClick, &Ecluse::BtBateauAv},
}};

namespace {

// One more than the number of interlock messages; it must move if that list grows, or numbers
// would collide.
constexpr std::uint16_t kPremierRefus = 5;

}  // namespace

// Compares whole texts, so a message must reach it exactly as listed. Interlock index 0 gives 1
// and index 3 gives 4; refusal index 0 gives 5 and index 7 gives 12.
std::uint16_t numeroAlarme(const std::string& texte) {
  const auto& interdictions = Ecluse::messagesInterdiction();
  for (std::size_t i = 0; i < interdictions.size(); ++i) {
    if (interdictions[i] == texte) return static_cast<std::uint16_t>(i + 1);
  }
  const auto& refus = Ecluse::messagesRefus();
  for (std::size_t i = 0; i < refus.size(); ++i) {
    if (refus[i] == texte) return static_cast<std::uint16_t>(kPremierRefus + i);
  }
  return 0;
}

std::string texteAlarme(std::uint16_t numero) {
  const auto& interdictions = Ecluse::messagesInterdiction();
  const auto& refus = Ecluse::messagesRefus();
  if (numero >= 1 && numero < kPremierRefus) return interdictions[numero - 1];
  // With eight refusals the upper bound is 13: 12 reads refus[7], while 13, like 0, falls through
  // to the empty text.
  if (numero >= kPremierRefus && numero < kPremierRefus + refus.size()) {
    return refus[numero - kPremierRefus];
  }
  return {};
}

// Writes each address without a bounds check: entrees needs room for kNombreEntrees bytes and
// registres for kNombreRegistres words. During a motion both end sensors of the moving part read
// 0: with Mouvement at 5, high and low water are both 0 and the motion input is 1.
void litEntrees(const Form1& form1, bool alarmeOuverte, std::uint16_t derniereAlarme,
                std::uint8_t* entrees, std::uint16_t* registres) {
  const EtatEcluse& e = form1.etat;
  const std::uint8_t m = e.Mouvement;
  const bool porte1Bouge = m == kFermeturePorte1 || m == kOuverturePorte1;
  const bool porte2Bouge = m == kFermeturePorte2 || m == kOuverturePorte2;
  const bool eauBouge = m == kMonteeEau || m == kDescenteEau;
  const bool penicheBouge = m == kBateauVersDroite || m == kBateauVersGauche;
  // Positions kArriveGauche and kArriveDroite match none of the three barge inputs, even at rest.
  const auto peniche = [&](std::uint8_t position) {
    return !penicheBouge && e.PositionPeniche == position;
  };
  entrees[kEntreePorte1Ouverte] = !porte1Bouge && e.Porte1Fermee == 0;
  entrees[kEntreePorte1Fermee] = !porte1Bouge && e.Porte1Fermee == 1;
  entrees[kEntreePorte2Ouverte] = !porte2Bouge && e.Porte2Fermee == 0;
  entrees[kEntreePorte2Fermee] = !porte2Bouge && e.Porte2Fermee == 1;
  // Valves have no motion code, so their flags are read directly.
  entrees[kEntreeVanne1Ouverte] = e.Vanne1Fermee == 0;
  entrees[kEntreeVanne2Ouverte] = e.Vanne2Fermee == 0;
  entrees[kEntreeEauHaute] = !eauBouge && e.EauHaute == 1;
  entrees[kEntreeEauBasse] = !eauBouge && e.EauHaute == 0;
  entrees[kEntreePenicheAttenteGauche] = peniche(kAttenteGauche);
  entrees[kEntreePenicheDansSas] = peniche(kDansSas);
  entrees[kEntreePenicheAttenteDroite] = peniche(kAttenteDroite);
  entrees[kEntreePasDePeniche] = e.PositionPeniche == navilo::kPasDePeniche;
  entrees[kEntreeMouvementEnCours] = m != kAucunMouvement;
  entrees[kEntreeAlarmeOuverte] = alarmeOuverte;
  registres[kRegistreDerniereAlarme] = derniereAlarme;
  registres[kRegistreCodeMouvement] = m;
  registres[kRegistreCodeMode] = e.Mode;
}

}  // namespace navilo::modbus
