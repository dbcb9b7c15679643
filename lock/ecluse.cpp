#include "lock/ecluse.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <ctime>
#include <limits>
#include <random>

namespace navilo {
namespace {

constexpr int kIntervallePorte = 240;
constexpr int kIntervalleEauEtBateau = 100;

// Top of IEau at each water level; 43 pixels apart, the height of the picture.
constexpr int kTopEauHaute = 216;
constexpr int kTopEauBasse = 259;

// A barge lies in the chamber, and floats with its water, at exactly this Left.
constexpr int kLeftDansSas = 152;

// Where each leg of a barge's journey ends, by motion and by the position the
// barge starts the leg from.
struct CibleBateau {
  std::uint8_t mouvement;
  std::uint8_t position;
  int left;
};
constexpr CibleBateau kCiblesBateau[] = {
    {kBateauVersDroite, kArriveGauche, 8},
    {kBateauVersDroite, kAttenteGauche, kLeftDansSas},
    {kBateauVersDroite, kDansSas, 440},
    {kBateauVersGauche, kArriveDroite, 312},
    {kBateauVersGauche, kAttenteDroite, kLeftDansSas},
    {kBateauVersGauche, kDansSas, -122},
};

// Where no leg starts.
constexpr int kPasDeCible = std::numeric_limits<int>::min();

int cibleBateau(std::uint8_t mouvement, std::uint8_t position) {
  for (const CibleBateau& c : kCiblesBateau) {
    if (c.mouvement == mouvement && c.position == position) return c.left;
  }
  return kPasDeCible;
}

// Indexes in messagesInterdiction().
enum : std::size_t {
  kPorteImpossibleEauHaute,
  kPorteImpossibleEauBasse,
  kPorteImpossibleVanne,
  kVanne1PorteDroiteOuverte
};

const char* const kAttente = " Attente..";
const char* const kPerteDEau = " Attention : Grosse perte d'eau";
const char* const kPerteDEauAlerte = " Attention : Grosse perte d'eau !!";
const char* const kTexteMonteeEau = " Montée de l'eau";

// The run-time library seeded its generator from the time of day to the
// hundredth of a second; two refusals within one hundredth draw the same message.
unsigned heureEnCentiemes() {
  using namespace std::chrono;
  const auto maintenant = system_clock::now();
  const std::time_t secondes = system_clock::to_time_t(maintenant);
  std::tm local{};
#ifdef _WIN32
  localtime_s(&local, &secondes);
#else
  localtime_r(&secondes, &local);
#endif
  const auto millisecondes =
      duration_cast<milliseconds>(maintenant.time_since_epoch()).count() % 1000;
  const auto centiemes = static_cast<unsigned>(millisecondes / 10);
  const auto seconde =
      static_cast<unsigned>((local.tm_hour * 60 + local.tm_min) * 60 + local.tm_sec);
  return seconde * 100 + centiemes;
}

}  // namespace

Ecluse::Ecluse(EtatEcluse& etat, Controle& pInfobasse, Timer& timer1, RefreshSync& balayage,
               Dialogs& dialogues)
    : graineHorloge(heureEnCentiemes),
      etat(etat),
      pInfobasse_(pInfobasse),
      timer1_(timer1),
      balayage_(balayage),
      dialogues_(dialogues) {
  timer1_.setOnTick([this] { Timer1Timer(); });
}

const std::array<std::string, 4>& Ecluse::messagesInterdiction() {
  static const std::array<std::string, 4> messages = {
      "Ouverture de la porte impossible \rle niveau d'eau n'est pas bas !",
      // No blank before the carriage return here, unlike the two other gate messages.
      "Ouverture de la porte impossible\rle niveau d'eau n'est pas haut !",
      "Ouverture de la porte impossible \rla vanne doit être ouverte !",
      "Opération Interdite (Porte Droite Ouverte)",
  };
  return messages;
}

const std::array<std::string, 8>& Ecluse::messagesRefus() {
  static const std::array<std::string, 8> messages = {
      "Où t'as eu ton permis toi ?",
      "Ca va pas la tête ?",
      "Ho lui hé ?",
      "Au secours, c'est un fou qui conduit !",
      "Elle est bien assurée ta péniche ?",
      "Heu t'es naze toi !",
      "y'a t-il un pilote dans la péniche ?",
      "Tu te crois sur le Titanic ou quoi ?",
  };
  return messages;
}

// --- Reset -------------------------------------------------------------------

// Runs first so that a tick still due finds no motion and does nothing.
void Ecluse::arreterMouvement() {
  timer1_.setEnabled(false);
  etat.Mouvement = kAucunMouvement;
}

void Ecluse::remettreScene() {
  scene.Ibateau1.visible = false;
  scene.IBateau2.visible = false;
  BtBateauAv.enabled = false;

  for (Image* cadre : scene.porte1()) {
    cadre->place(140, 195);
    cadre->visible = false;
  }
  scene.IPorte28.visible = true;
  etat.Porte1Fermee = 1;
  etat.Vanne1Fermee = 1;

  for (Image* cadre : scene.porte2()) {
    cadre->place(280, 195);
    cadre->visible = false;
  }
  scene.Iporte17.visible = true;
  etat.Porte2Fermee = 1;
  etat.Vanne2Fermee = 0;

  scene.IEau.place(142, kTopEauHaute);
  etat.EauHaute = 1;
  etat.PositionPeniche = kPasDePeniche;

  status(" Mode Manuel - Attente de commande..");
  BtBateauD.enabled = true;
  BtBateauG.enabled = true;
  BtBateauAv.enabled = false;
  BtRaz.enabled = false;
}

void Ecluse::BtRazClick() {
  if (surRemiseAZero) surRemiseAZero();
}

// --- Animation engine ----------------------------------------------------------

// One routine per tick, the one of the running motion; a routine that ends its
// motion leaves Mouvement at 0, and the next tick does nothing.
void Ecluse::Timer1Timer() {
  switch (etat.Mouvement) {
    case kFermeturePorte1:
      FermePorte1();
      break;
    case kOuverturePorte1:
      OuvrePorte1();
      break;
    case kFermeturePorte2:
      FermePorte2();
      break;
    case kOuverturePorte2:
      OuvrePorte2();
      break;
    case kMonteeEau:
      MonterEau();
      break;
    case kDescenteEau:
      DescendreEau();
      break;
    case kBateauVersDroite:
      AvanceBateauDroite();
      break;
    case kBateauVersGauche:
      AvanceBateauGauche();
      break;
    default:
      break;
  }
}

void Ecluse::FermePorte1() {
  fermePorte(kCadresPorte1, etat.Porte1Fermee, etat.Vanne1Fermee);
}
void Ecluse::OuvrePorte1() {
  ouvrePorte(kCadresPorte1, etat.Porte1Fermee);
}
void Ecluse::FermePorte2() {
  fermePorte(kCadresPorte2, etat.Porte2Fermee, etat.Vanne2Fermee);
}
void Ecluse::OuvrePorte2() {
  ouvrePorte(kCadresPorte2, etat.Porte2Fermee);
}

// The end test comes first and the frames are tested from the closed end back,
// so a frame shown by this tick is not tested again: one frame per tick, and the
// tick after the closed frame appears ends the motion.
void Ecluse::fermePorte(const CadresPorte& cadres, std::uint8_t& porteFermee,
                        std::uint8_t& vanneFermee) {
  Scene& sc = scene;
  if ((sc.*cadres[6]).visible) {
    // StopTout first: its water-loss test must see the valves as during the swing.
    StopTout();
    porteFermee = 1;
    vanneFermee = 0;  // the closed frame now shown has its valve open
  }
  for (int i = 5; i >= 0; --i) {
    if ((sc.*cadres[i]).visible) {
      AttenteBalayage();
      (sc.*cadres[i]).visible = false;
      (sc.*cadres[i + 1]).visible = true;
    }
  }
}

void Ecluse::ouvrePorte(const CadresPorte& cadres, std::uint8_t& porteFermee) {
  Scene& sc = scene;
  if ((sc.*cadres[0]).visible) {
    StopTout();
    porteFermee = 0;
  }
  for (int i = 1; i <= 6; ++i) {
    if ((sc.*cadres[i]).visible) {
      AttenteBalayage();
      (sc.*cadres[i]).visible = false;
      (sc.*cadres[i - 1]).visible = true;
    }
  }
  // Both closed frames swing to the same first open frame.
  if ((sc.*cadres[7]).visible) {
    AttenteBalayage();
    (sc.*cadres[7]).visible = false;
    (sc.*cadres[5]).visible = true;
  }
}

void Ecluse::MonterEau() {
  deplaceEau(-1, kTopEauHaute, 1);
}
void Ecluse::DescendreEau() {
  deplaceEau(+1, kTopEauBasse, 0);
}

void Ecluse::deplaceEau(int pas, int niveau, std::uint8_t eauHauteALaFin) {
  // Already at the level: the motion ends without a step and leaves EauHaute alone.
  if (pas < 0 ? scene.IEau.top <= niveau : scene.IEau.top >= niveau) {
    StopTout();
    return;
  }
  AttenteBalayage();
  scene.IEau.top += pas;
  // The water carries whatever lies in the chamber, shown or not.
  for (Image* bateau : {&scene.Ibateau1, &scene.IBateau2}) {
    if (bateau->left == kLeftDansSas) bateau->top += pas;
  }
  if (pas < 0 ? scene.IEau.top <= niveau : scene.IEau.top >= niveau) {
    // Before StopTout, which reads nothing of it, so that the step ends with it.
    etat.EauHaute = eauHauteALaFin;
    StopTout();
  }
}

void Ecluse::AvanceBateauDroite() {
  avanceBateau(scene.Ibateau1, +2, etat.Mouvement);
}
void Ecluse::AvanceBateauGauche() {
  avanceBateau(scene.IBateau2, -2, etat.Mouvement);
}

void Ecluse::avanceBateau(Image& bateau, int pas, std::uint8_t mouvement) {
  const int cible = cibleBateau(mouvement, etat.PositionPeniche);
  // No leg starts from this position, so there is nowhere to sail to: end the
  // motion where the barge is rather than sail it off for ever.
  if (cible == kPasDeCible) {
    StopTout();
    return;
  }
  AttenteBalayage();
  bateau.left += pas;
  if (pas > 0 ? bateau.left >= cible : bateau.left <= cible) StopTout();
}

// The positions are tested from the end of the journey backwards, so that a
// position just set is not advanced again by the next test.
void Ecluse::StopTout() {
  timer1_.setEnabled(false);
  if (etat.Mouvement == kBateauVersDroite) {
    if (etat.PositionPeniche == kDansSas) bateauSort();
    if (etat.PositionPeniche == kAttenteGauche) etat.PositionPeniche = kDansSas;
    if (etat.PositionPeniche == kArriveGauche) etat.PositionPeniche = kAttenteGauche;
  }
  if (etat.Mouvement == kBateauVersGauche) {
    if (etat.PositionPeniche == kDansSas) bateauSort();
    if (etat.PositionPeniche == kAttenteDroite) etat.PositionPeniche = kDansSas;
    if (etat.PositionPeniche == kArriveDroite) etat.PositionPeniche = kAttenteDroite;
  }
  etat.Mouvement = kAucunMouvement;
  status(kAttente);
  if (etat.Vanne1Fermee == 0 && etat.Vanne2Fermee == 0) status(kPerteDEau);
}

void Ecluse::bateauSort() {
  BtBateauD.enabled = true;
  BtBateauG.enabled = true;
  BtBateauAv.enabled = false;
  scene.Ibateau1.visible = false;
  scene.IBateau2.visible = false;
  etat.PositionPeniche = kPasDePeniche;
  BtRaz.enabled = false;
  if (surSortiePeniche) surSortiePeniche();
}

// --- Manual commands -------------------------------------------------------------
// Each one first does nothing while a motion runs: no alarm, no status text.

void Ecluse::BtFermeP1Click() {
  if (etat.Mouvement != kAucunMouvement) return;
  if (etat.Porte1Fermee == 1) return;
  status(" Fermeture de la porte 1");
  demarre(kFermeturePorte1, kIntervallePorte);
}

void Ecluse::BtOuvreP1Click() {
  if (etat.Mouvement != kAucunMouvement) return;
  if (etat.Porte1Fermee == 0) return;
  if (etat.EauHaute == 1) {
    Alarme(messagesInterdiction()[kPorteImpossibleEauHaute]);
    return;
  }
  if (etat.Vanne1Fermee == 1) {
    Alarme(messagesInterdiction()[kPorteImpossibleVanne]);
    return;
  }
  // The only status text of the commands without a leading blank.
  status("Ouverture de la porte 1");
  demarre(kOuverturePorte1, kIntervallePorte);
}

void Ecluse::BtFermeP2Click() {
  if (etat.Mouvement != kAucunMouvement) return;
  if (etat.Porte2Fermee == 1) return;
  status(" Fermeture de la porte 2");
  demarre(kFermeturePorte2, kIntervallePorte);
}

void Ecluse::BtOuvreP2Click() {
  if (etat.Mouvement != kAucunMouvement) return;
  if (etat.Porte2Fermee == 0) return;
  if (etat.EauHaute == 0) {
    Alarme(messagesInterdiction()[kPorteImpossibleEauBasse]);
    return;
  }
  if (etat.Vanne2Fermee == 1) {
    Alarme(messagesInterdiction()[kPorteImpossibleVanne]);
    return;
  }
  status(" Ouverture de la porte 2");
  demarre(kOuverturePorte2, kIntervallePorte);
}

// A valve is shown by its gate's closed frame, so it can be worked only while
// that gate is closed.
void Ecluse::BtFermeVanne1Click() {
  if (etat.Mouvement != kAucunMouvement) return;
  if (etat.Porte1Fermee == 0) return;
  scene.IPorte27.visible = false;
  scene.IPorte28.visible = true;
  etat.Vanne1Fermee = 1;
  status(kAttente);
  // Started whatever the level: with the water already high it ends on its first tick.
  if (etat.Vanne2Fermee == 0) {
    status(kTexteMonteeEau);
    demarre(kMonteeEau, kIntervalleEauEtBateau);
  }
}

void Ecluse::BtOuvreVanne1Click() {
  if (etat.Mouvement != kAucunMouvement) return;
  if (etat.Porte1Fermee == 0) return;
  if (etat.Porte2Fermee == 0) {
    Alarme(messagesInterdiction()[kVanne1PorteDroiteOuverte]);
    return;
  }
  scene.IPorte27.visible = true;
  scene.IPorte28.visible = false;
  etat.Vanne1Fermee = 0;
  if (etat.Vanne2Fermee == 0) status(kPerteDEauAlerte);
  if (etat.EauHaute == 1) {
    status(" L'eau descend");
    demarre(kDescenteEau, kIntervalleEauEtBateau);
  }
}

void Ecluse::BtFermeVanne2Click() {
  if (etat.Mouvement != kAucunMouvement) return;
  if (etat.Porte2Fermee == 0) return;
  scene.Iporte17.visible = false;
  scene.IPorte18.visible = true;
  etat.Vanne2Fermee = 1;
  status(kAttente);
}

// Unlike valve 1, never refused: gate 1 open means valve 1 open, which is only
// warned about.
void Ecluse::BtOuvreVanne2Click() {
  if (etat.Mouvement != kAucunMouvement) return;
  if (etat.Porte2Fermee == 0) return;
  scene.Iporte17.visible = true;
  scene.IPorte18.visible = false;
  etat.Vanne2Fermee = 0;
  if (etat.Vanne1Fermee == 0) status(kPerteDEauAlerte);
  if (etat.Vanne1Fermee == 1) {
    status(kTexteMonteeEau);
    demarre(kMonteeEau, kIntervalleEauEtBateau);
  }
}

// The arrival and advance buttons are disabled while they have nothing to do; a
// call that bypasses the button (a test, another caller) is ignored just the same,
// so that a second barge can never enter the scene.
void Ecluse::BtBateauGClick() {
  // Just outside the scene on the left, floating on the low reach.
  arrivee(BtBateauG, scene.Ibateau1, -122, 161, kBateauVersDroite, kArriveGauche, 0);
}

void Ecluse::BtBateauDClick() {
  // Just outside the scene on the right, floating on the high reach.
  arrivee(BtBateauD, scene.IBateau2, 440, 118, kBateauVersGauche, kArriveDroite, 1);
}

void Ecluse::arrivee(const Controle& bouton, Image& bateau, int left, int top,
                     std::uint8_t mouvement, std::uint8_t position, std::uint8_t sens) {
  if (etat.Mouvement != kAucunMouvement) return;
  if (!bouton.enabled) return;
  BtBateauD.enabled = false;
  BtBateauG.enabled = false;
  BtBateauAv.enabled = true;
  bateau.place(left, top);
  bateau.visible = true;
  etat.Mouvement = mouvement;
  etat.PositionPeniche = position;
  etat.SensPeniche = sens;
  status(" La péniche arrive");
  BtRaz.enabled = true;
  demarre(mouvement, kIntervalleEauEtBateau);
}

// Only the gate in front of the barge matters; the water and the valves do not.
void Ecluse::BtBateauAvClick() {
  if (etat.Mouvement != kAucunMouvement) return;
  if (!BtBateauAv.enabled) return;
  const bool deGauche = etat.SensPeniche == 0;
  const bool deDroite = etat.SensPeniche == 1;
  const std::uint8_t position = etat.PositionPeniche;
  const bool refus = (deGauche && position == kAttenteGauche && etat.Porte1Fermee == 1) ||
                     (deGauche && position == kDansSas && etat.Porte2Fermee == 1) ||
                     (deDroite && position == kAttenteDroite && etat.Porte2Fermee == 1) ||
                     (deDroite && position == kDansSas && etat.Porte1Fermee == 1);
  if (refus) {
    // Seeded afresh at every refusal, as the pupil's repeated tries expect a new jibe.
    std::mt19937 generateur(graineHorloge ? graineHorloge() : heureEnCentiemes());
    const auto tirage = static_cast<std::uint32_t>(generateur());
    // The top three bits of the draw: what std::uniform_int_distribution(0, 7)
    // gives with GNU's library, spelt out so that every build (the WebAssembly
    // one has another library) draws the same message from the same seed.
    Alarme(messagesRefus()[static_cast<std::size_t>(tirage >> 29)]);
    return;
  }
  status(" La péniche avance");
  demarre(deGauche ? kBateauVersDroite : kBateauVersGauche, kIntervalleEauEtBateau);
}

void Ecluse::Alarme(const std::string& message) {
  if (surAlarme) surAlarme(message);
  dialogues_.message(messageErreur(message));
  // In pilot mode a forbidden action also ends the run, once the pupil has read why.
  if (etat.Mode == kModePilotage && surStop) surStop();
}

// --- Helpers -----------------------------------------------------------------------

void Ecluse::demarre(std::uint8_t mouvement, int intervalle) {
  etat.Mouvement = mouvement;
  timer1_.setInterval(intervalle);
  timer1_.setEnabled(true);
}

void Ecluse::status(const char* texte) {
  pInfobasse_.caption = texte;
}

}  // namespace navilo
