#include "program/pilote.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "common/titres.h"

namespace navilo {
namespace {

constexpr const char* kAttentePeniche = " Attente de la péniche..";
constexpr const char* kTransitionNonTrouvee = "Erreur à l'execution ! - transition non trouvée";

// Characters 2 to 4 of an action code, and the manual command that performs it.
// A plain function rather than a pointer to member: the table is then free of
// the member-pointer calls that some sanitizer builds reject.
struct CommandeAction {
  std::string_view lettres;
  void (*commande)(Ecluse&);
};

constexpr std::array<CommandeAction, 8> kCommandes = {{
    {"FPG", [](Ecluse& e) { e.BtFermeP1Click(); }},
    {"OPG", [](Ecluse& e) { e.BtOuvreP1Click(); }},
    {"FPD", [](Ecluse& e) { e.BtFermeP2Click(); }},
    {"OPD", [](Ecluse& e) { e.BtOuvreP2Click(); }},
    {"FVG", [](Ecluse& e) { e.BtFermeVanne1Click(); }},
    {"OVG", [](Ecluse& e) { e.BtOuvreVanne1Click(); }},
    {"FVD", [](Ecluse& e) { e.BtFermeVanne2Click(); }},
    {"OVD", [](Ecluse& e) { e.BtOuvreVanne2Click(); }},
}};

// The beginning of a condition code after its "t", and when it holds. A barge
// that has left the scene (position 5) is on the left and on the right at once.
struct Transition {
  std::string_view debut;
  bool (*tient)(const EtatEcluse&);
};

constexpr std::array<Transition, 10> kTransitions = {{
    {"N", [](const EtatEcluse&) { return true; }},
    {"BG",
     [](const EtatEcluse& e) {
       return e.PositionPeniche == kArriveGauche || e.PositionPeniche == kAttenteGauche ||
              e.PositionPeniche == kPasDePeniche;
     }},
    {"BC", [](const EtatEcluse& e) { return e.PositionPeniche == kDansSas; }},
    {"BD",
     [](const EtatEcluse& e) {
       return e.PositionPeniche == kAttenteDroite || e.PositionPeniche == kArriveDroite ||
              e.PositionPeniche == kPasDePeniche;
     }},
    {"P1F", [](const EtatEcluse& e) { return e.Porte1Fermee != 0; }},
    {"P1O", [](const EtatEcluse& e) { return e.Porte1Fermee == 0; }},
    {"P2F", [](const EtatEcluse& e) { return e.Porte2Fermee != 0; }},
    {"P2O", [](const EtatEcluse& e) { return e.Porte2Fermee == 0; }},
    {"EB", [](const EtatEcluse& e) { return e.EauHaute == 0; }},
    {"EH", [](const EtatEcluse& e) { return e.EauHaute != 0; }},
}};

// Characters of a text from position debut (counted from 1) on, for at most n.
std::string_view morceau(std::string_view texte, std::size_t debut,
                         std::size_t n = std::string_view::npos) {
  return debut > texte.size() ? std::string_view() : texte.substr(debut - 1, n);
}

}  // namespace

bool conditionTient(std::string_view condition, const EtatEcluse& etat) {
  const std::string_view suite = morceau(condition, 2);
  for (const Transition& t : kTransitions) {
    if (suite.starts_with(t.debut)) return t.tient(etat);
  }
  return false;
}

Pilote::Pilote(Ecluse& ecluse, Programmes& programmes, Verificateur& verificateur, Timer& timer2,
               Dialogs& dialogues, const Cadence& cadence, ControlesPilotage controles)
    : ecluse_(ecluse),
      etat_(ecluse.etat),
      programmes_(programmes),
      verificateur_(verificateur),
      timer2_(timer2),
      dialogues_(dialogues),
      cadence_(cadence),
      c_(controles) {
  timer2_.setOnTick([this] { Timer2Timer(); });
}

void Pilote::BtPiloteClick() {
  // Only the button starts a run: shown and enabled in programming mode alone.
  if (!c_.BtPilote.visible || !c_.BtPilote.enabled) return;
  bool refus = false;
  programmes_.setTabIndex(0);
  verificateur_.Compile(programmes_.ProgGauche, refus);
  if (refus) return;
  programmes_.setTabIndex(1);
  refus = false;
  verificateur_.Compile(programmes_.ProgDroite, refus);
  if (refus) return;
  entreEnPilotage();
}

void Pilote::BtPiloteClick(const VerdictProgramme& gauche, const VerdictProgramme& droite) {
  if (!c_.BtPilote.visible || !c_.BtPilote.enabled) return;
  // As Compile shows each verdict, on its own tab.
  programmes_.setTabIndex(0);
  if (!verificateur_.montre(gauche)) return;
  programmes_.setTabIndex(1);
  if (!verificateur_.montre(droite)) return;
  entreEnPilotage();
}

void Pilote::entreEnPilotage() {
  programmes_.TabSet1.enabled = false;
  programmes_.selectionne(-1);
  c_.fenetre.caption = std::string(kCaptionPilotage) + (nomFichier ? nomFichier() : std::string());
  c_.Label4.caption = "Mode Pilotage";
  c_.formProg.visible = false;
  c_.BtPilote.enabled = false;
  c_.BtStop.enabled = true;
  c_.BtOutils.enabled = false;
  programmes_.LigneCourante = 0;
  EtapeAFaire = true;
  etat_.Mode = kModePilotage;
  etat_.PositionPeniche = kPasDePeniche;
  ecluse_.BtBateauD.enabled = true;
  ecluse_.BtBateauG.enabled = true;
  c_.PInfobasse.caption = kAttentePeniche;
  ligneAction_ = -1;
  ligneCondition_ = -1;
  pasAccorde_ = false;
  enCours_ = true;
  diffuse(TypeEvenementPilote::Lancement, -1);
  timer2_.setEnabled(true);
}

void Pilote::Timer2Timer() {
  if (topSansEffet()) return;
  topDuPilotage();
}

void Pilote::topDuPilotage() {
  // Off while the tick works: an alarm or the run-time error waits in a modal
  // box, during which the timer events keep coming.
  timer2_.setEnabled(false);
  if (EtapeAFaire) {
    if (cadence_.pasAPas() && !pasAccorde_) {
      // Stands before the step until the pupil asks for it.
      timer2_.setEnabled(true);
      return;
    }
    pasAccorde_ = false;
    DebutEtape();
    dansAction_ = true;
    Action();
    dansAction_ = false;
  }
  const bool tient = TransitionVraie(ConditionCourante);
  if (tient) EtapeAFaire = true;
  if (etat_.Mode == kModePilotage) {
    diffuse(TypeEvenementPilote::Attente, ligneCondition_, ConditionCourante.str(), tient);
    timer2_.setEnabled(true);
  }
}

CodeLigne Pilote::ligne(int i) const {
  if (!designeLigne(i)) return CodeLigne();
  return programmes_.ProgrammeCourant()[static_cast<std::size_t>(i)];
}

void Pilote::avanceLigne() {
  // Never beyond one past the last line, whatever the program holds.
  programmes_.LigneCourante =
      static_cast<std::int16_t>(std::min<int>(programmes_.LigneCourante + 1, kNombreLignes));
}

void Pilote::DebutEtape() {
  // Only a barge waiting at a side, at the start of the program, chooses it.
  if (programmes_.LigneCourante == 0 && etat_.PositionPeniche == kAttenteGauche) {
    programmes_.setTabIndex(0);
  }
  if (programmes_.LigneCourante == 0 && etat_.PositionPeniche == kAttenteDroite) {
    programmes_.setTabIndex(1);
  }
  ActionCourante = ligne(programmes_.LigneCourante).vue();
  if (ActionCourante.at(1) == 'e') {
    ligneAction_ = programmes_.LigneCourante;
    programmes_.selectionne(programmes_.LigneCourante);
    avanceLigne();
    ligneCondition_ = programmes_.LigneCourante;
    ConditionCourante = ligne(programmes_.LigneCourante).vue();
    // Stays highlighted while the run waits on it.
    programmes_.selectionne(programmes_.LigneCourante);
    avanceLigne();
    EtapeAFaire = false;
    EvenementPilote e = evenement(TypeEvenementPilote::DebutEtape, ligneAction_);
    e.code = ActionCourante.str();
    e.condition = ConditionCourante.str();
    evenements.diffuse(e);
  } else {
    const int lue = programmes_.LigneCourante;
    // The return line, or anything that is no action: back to the start, for
    // the barge still in the scene or the next one.
    programmes_.LigneCourante = 0;
    programmes_.selectionne(-1);
    c_.PInfobasse.caption = kAttentePeniche;
    diffuse(TypeEvenementPilote::RetourDebut, lue, ActionCourante.str());
  }
}

void Pilote::Action() {
  const std::string_view lettres = morceau(ActionCourante.vue(), 2, 3);
  for (const CommandeAction& c : kCommandes) {
    if (lettres == c.lettres) c.commande(ecluse_);
  }
}

bool Pilote::TransitionVraie(const TexteFixe<10>& condition) {
  if (condition.at(1) != 't') {
    if (etat_.Mode == kModePilotage) {
      diffuse(TypeEvenementPilote::ErreurExecution, ligneCondition_, condition.str(), false,
              kTransitionNonTrouvee);
    }
    dialogues_.message(messageSimple(kTitreApplication, kTransitionNonTrouvee));
    stop();
    return false;
  }
  return conditionTient(condition.vue(), etat_);
}

void Pilote::alarme(const std::string& message) {
  if (etat_.Mode != kModePilotage) return;
  diffuse(TypeEvenementPilote::Alarme, dansAction_ ? ligneAction_ : ligneCondition_,
          dansAction_ ? ActionCourante.str() : ConditionCourante.str(), false, message);
}

void Pilote::penicheSortie() {
  if (etat_.Mode == kModePilotage) diffuse(TypeEvenementPilote::PenicheSortie, -1);
}

void Pilote::arrete() {
  if (!enCours_) return;
  enCours_ = false;
  pasAccorde_ = false;
  diffuse(TypeEvenementPilote::Stop, ligneCondition_, ConditionCourante.str());
}

void Pilote::EtapeSuivante() {
  if (etat_.Mode == kModePilotage && cadence_.pasAPas()) pasAccorde_ = true;
}

bool Pilote::attendUnPas() const {
  return etat_.Mode == kModePilotage && cadence_.pasAPas() && EtapeAFaire && !pasAccorde_ &&
         !(programmes_.LigneCourante == 0 && etat_.PositionPeniche == kPasDePeniche) &&
         etat_.Mouvement == kAucunMouvement;
}

EvenementPilote Pilote::evenement(TypeEvenementPilote type, int ligne) const {
  EvenementPilote e;
  e.type = type;
  e.ligne = ligne;
  e.programme = programmes_.TabSet1.tabIndex;
  return e;
}

void Pilote::diffuse(TypeEvenementPilote type, int ligne, std::string code, bool tient,
                     std::string message) {
  EvenementPilote e = evenement(type, ligne);
  e.code = std::move(code);
  e.tient = tient;
  e.message = std::move(message);
  evenements.diffuse(e);
}

void Pilote::stop() {
  if (surStop) surStop();
}

}  // namespace navilo
