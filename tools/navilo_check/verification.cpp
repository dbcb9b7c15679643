#include "tools/navilo_check/verification.h"

#include <algorithm>
#include <limits>
#include <random>
#include <set>
#include <tuple>

#include "common/cp1252.h"
#include "files/noms_prg.h"
#include "program/evenement_pilote.h"
#include "program/grafcet.h"
#include "program/pilote.h"
#include "program/verificateur.h"
#include "tools/navilo_check/sortie.h"

namespace navilo::check {
namespace {

constexpr const char* kBoucleSansPassage =
    "Le programme revient au début sans que la péniche passe";
constexpr const char* kTempsLimite = "Temps limite atteint sans que la péniche passe";
constexpr const char* kPerteDEau = "Grosse perte d'eau";

std::string sansBlancs(std::string texte) {
  const auto debut = texte.find_first_not_of(' ');
  if (debut == std::string::npos) return {};
  const auto fin = texte.find_last_not_of(' ');
  return texte.substr(debut, fin - debut + 1);
}

// The line i holding code, as the listing shows it, without its leading blanks.
std::string texteLigne(const std::string& code, int i) {
  if (!designeLigne(i)) return {};
  return sansBlancs(Programmes::texteListing(CodeLigne(code), i));
}

EtatFinal etatFinal(const EtatEcluse& e) {
  return {e.Porte1Fermee != 0, e.Porte2Fermee != 0, e.Vanne1Fermee != 0,
          e.Vanne2Fermee != 0, e.EauHaute != 0,     e.PositionPeniche};
}

// Everything that decides how a run goes on from the start of its program: two
// equal situations there mean that the run loops for ever.
// (At rest at the start of its program, the barge stands at the place its
// position names and the water at the level EauHaute names.)
using Situation = std::tuple<std::uint8_t, std::uint8_t, std::uint8_t, std::uint8_t, std::uint8_t,
                             std::uint8_t, std::uint8_t, int>;

Situation situation(const EtatEcluse& e, int programme) {
  return {e.EauHaute,     e.Porte1Fermee,    e.Porte2Fermee, e.Vanne1Fermee,
          e.Vanne2Fermee, e.PositionPeniche, e.SensPeniche,  programme};
}

// Draw k of a generator seeded with graine. Each run draws its refusals' seeds
// from a fresh generator of --seed, so every run draws the same ones: made once
// per thread, not seeded again for every run.
unsigned tirage(std::uint32_t graine, std::size_t k) {
  struct Tirages {
    std::uint32_t graine = 0;
    std::mt19937 generateur{0};
    std::vector<unsigned> faits;
  };
  thread_local Tirages t;
  if (t.graine != graine) {
    t.graine = graine;
    t.generateur.seed(graine);
    t.faits.clear();
  }
  while (t.faits.size() <= k) t.faits.push_back(static_cast<unsigned>(t.generateur()));
  return t.faits[k];
}

// Follows one run from the barge's arrival to its outcome, by what the run tells
// (program/evenement_pilote.h) and what the lock and the status line show.
class Suivi {
 public:
  Suivi(BancSimule& banc, Form1& f, Cote cote, const Reglages& reglages)
      : banc_(banc), f_(f), cote_(cote), reglages_(reglages) {
    ecoute_ = f_.pilote.evenements.ecoute([this](const EvenementPilote& e) { recoit(e); });
  }
  ~Suivi() { f_.pilote.evenements.oublie(ecoute_); }
  Suivi(const Suivi&) = delete;
  Suivi& operator=(const Suivi&) = delete;

  // The run followed to its outcome, handed over (the Suivi is done with it).
  ResultatCote suit() {
    deroule();
    return std::move(r_);
  }

 private:
  std::int64_t maintenant() const { return banc_.horloge.maintenant() - debut_; }
  void deroule();
  // The trace's lines cost their words on every step: made only when asked for.
  bool trace() const { return reglages_.trace; }
  void note(const std::string& texte);
  void retientStatut();
  void recoit(const EvenementPilote& e);
  // What the last tick changed, looked at after each one: the usual tick, which
  // changes nothing that the run's outcome depends on, is the short way through.
  void observe() { observe(f_.etat, f_.PInfobasse.caption); }
  void observe(const EtatEcluse& etat, const std::string& statut) {
    if (statut != statut_) changeStatut();
    // The status line shows the warning after a motion; opening the second valve
    // shows it too, at once replaced when the water starts to move. Both valves
    // open at once is exactly when either is written.
    if (statutPerte_ || (etat.Vanne1Fermee == 0 && etat.Vanne2Fermee == 0)) r_.perteEau = true;
    if (!recus_.empty()) litRecus();
    if (etat.Mouvement == 0 && prochaineLigne_ == 0 && etapeDue_ &&
        etat.PositionPeniche != kPasDePeniche && etat.Mode == kModePilotage) {
      noteDebut();
    }
  }
  // The ticks of a motion, after the one just fired: only an alarm, a Stop, the
  // time limit or the end of the motion can change what the run comes to (the
  // barge has not left, the run waits on no condition in vain, and a loop is
  // found at rest), so those ticks go by without the other questions.
  // A tick of Timer2 during a motion does nothing (Pilote::topSansEffet): the
  // lock, the run and the status line stand as they were seen, and only the
  // time has moved on.
  void suitLeMouvement() {
    // Held here, not read again through the members after every tick.
    const EtatEcluse& etat = f_.etat;
    const std::string& statut = f_.PInfobasse.caption;
    const Pilote& pilote = f_.pilote;
    HorlogeManuelle& horloge = banc_.horloge;
    const TimerManuel* const timer2 = &banc_.timer2;
    const std::int64_t fin = finMs_;
    while (true) {
      observe(etat, statut);
      if (etat.Mouvement == 0 || fini_ || etat.Mode != kModePilotage) return;
      // Until a tick that may change something, only the time can end the run.
      bool sansEffet;
      do {
        if (horloge.maintenant() >= fin) return;
        sansEffet = horloge.suivant() == timer2 && pilote.topSansEffet();
        if (!horloge.prochainTop()) return;
      } while (sansEffet);
    }
  }
  void changeStatut();
  void litRecus();
  void noteDebut();
  // The run waits on a condition that does not hold while nothing moves: the
  // next ticks of Timer2 would test it again on the same lock.
  bool attendEnVain() const;
  void finit(Issue issue);
  void bloqueSurCondition();

  BancSimule& banc_;
  Form1& f_;
  Cote cote_;
  const Reglages& reglages_;
  std::size_t tirages_ = 0;  // the seeds drawn so far by this run
  std::size_t ecoute_ = 0;
  ResultatCote r_;
  std::int64_t debut_ = 0;

  // The first alarm or run-time error ends the run; the lock as it stood then,
  // before the Stop command put it back.
  struct Arret {
    bool erreur;
    std::string message;
    int ligne;
    EtatFinal etat;
    std::int64_t quand;
  };
  std::optional<Arret> arret_;
  bool arrete_ = false;
  bool fini_ = false;  // arret_ or arrete_: the run is over
  // The clock's time at which the time limit is reached.
  std::int64_t finMs_ = 0;

  // What the run told since the last look, noted in the trace in order.
  std::vector<EvenementPilote> recus_;
  // Where the run stands: a step due (as at the start) or the condition it
  // waits on, and the line it reads next.
  bool etapeDue_ = true;
  int prochaineLigne_ = 0;
  int programme_ = 0;
  std::string condition_;
  int ligneCondition_ = -1;

  std::string statut_;        // the status line as last seen
  bool statutPerte_ = false;  // statut_ warns of a water loss
  int ligneRetour_ = -1;
  std::optional<std::int64_t> depart_;
  std::set<Situation> auDebut_;
  bool enBoucle_ = false;
};

void Suivi::note(const std::string& texte) {
  if (!trace()) return;
  r_.trace.push_back(secondesTrace(maintenant()) + " s : " + texte);
}

// The status line as it stands now; it changes a few times a run, while it is
// looked at on every tick.
void Suivi::retientStatut() {
  statut_ = f_.PInfobasse.caption;
  statutPerte_ = statut_.find(kPerteDEau) != std::string::npos;
}

void Suivi::recoit(const EvenementPilote& e) {
  programme_ = e.programme;
  switch (e.type) {
    case TypeEvenementPilote::DebutEtape:
      etapeDue_ = false;
      condition_ = e.condition;
      ligneCondition_ = std::min(e.ligne + 1, kNombreLignes);
      prochaineLigne_ = std::min(e.ligne + 2, kNombreLignes);
      // Only a trace says anything of a step begun.
      if (trace()) recus_.push_back(e);
      break;
    case TypeEvenementPilote::RetourDebut:
      prochaineLigne_ = 0;
      recus_.push_back(e);
      break;
    case TypeEvenementPilote::Attente:
      if (e.tient) etapeDue_ = true;
      break;
    case TypeEvenementPilote::PenicheSortie:
      recus_.push_back(e);
      break;
    case TypeEvenementPilote::Alarme:
    case TypeEvenementPilote::ErreurExecution:
      if (!arret_) {
        arret_ = Arret{e.type == TypeEvenementPilote::ErreurExecution, e.message, e.ligne,
                       etatFinal(f_.etat), maintenant()};
      }
      fini_ = true;
      break;
    case TypeEvenementPilote::Stop:
      arrete_ = true;
      fini_ = true;
      break;
    case TypeEvenementPilote::Lancement:
      break;
  }
}

void Suivi::deroule() {
  f_.ecluse.graineHorloge = [this] { return tirage(reglages_.graine, tirages_++); };
  debut_ = banc_.horloge.maintenant();
  finMs_ = reglages_.limiteMs > std::numeric_limits<std::int64_t>::max() - debut_
               ? std::numeric_limits<std::int64_t>::max()
               : debut_ + reglages_.limiteMs;
  retientStatut();
  // The program the listing shows until the first step chooses the barge's.
  programme_ = f_.programmes.TabSet1.tabIndex;
  note(cote_ == Cote::Gauche ? "« arrive gauche »" : "« arrive droite »");
  if (cote_ == Cote::Gauche) {
    f_.ecluse.BtBateauGClick();
  } else {
    f_.ecluse.BtBateauDClick();
  }
  observe();

  while (true) {
    if (arret_) {
      r_.message = arret_->message;
      r_.etatFinal = arret_->etat;
      r_.millisecondes = arret_->quand;
      // A refused "Avance Péniche" belongs to the condition the run waited on; a
      // refused action to its own line; the error to the condition slot.
      r_.ligne = arret_->ligne;
      if (trace()) {
        note(std::string(arret_->erreur ? "erreur d'exécution" : "alarme") + " : « " +
             surUneLigne(arret_->message) + " »");
      }
      r_.issue = arret_->erreur ? Issue::ErreurExecution : Issue::Alarme;
      return;
    }
    if (arrete_ || f_.etat.Mode != kModePilotage) {
      // Nothing but a box stops a run here; should anything else, say so.
      r_.message = "Le pilotage s'est arrêté";
      finit(Issue::Bloque);
      return;
    }
    if (depart_ && f_.etat.PositionPeniche == kPasDePeniche && f_.etat.Mouvement == 0 &&
        prochaineLigne_ == 0) {
      r_.millisecondes = *depart_;
      note("la péniche est passée, le programme attend la suivante");
      finit(Issue::Passe);
      return;
    }
    if (enBoucle_) {
      r_.message = kBoucleSansPassage;
      if (ligneRetour_ >= 0) r_.ligne = ligneRetour_;
      note(kBoucleSansPassage);
      finit(Issue::Bloque);
      return;
    }
    if (attendEnVain()) {
      const bool surPeniche = condition_.size() >= 2 && condition_[1] == 'B';
      if (!surPeniche || !f_.ecluse.BtBateauAv.enabled) {
        bloqueSurCondition();
        return;
      }
      ++r_.appuisAvance;
      note("« Avance Péniche »");
      f_.ecluse.BtBateauAvClick();
      if (!arret_ && f_.etat.Mouvement == 0) {
        // A press that changes nothing would be pressed again for ever.
        bloqueSurCondition();
        return;
      }
      observe();
      continue;
    }
    if (maintenant() >= reglages_.limiteMs) {
      if (!etapeDue_) {
        bloqueSurCondition();
      } else {
        // Between two steps: the line it reads next.
        r_.message = kTempsLimite;
        r_.ligne = prochaineLigne_;
        note(kTempsLimite);
        finit(Issue::Bloque);
      }
      return;
    }
    if (!banc_.horloge.prochainTop()) {
      r_.message = "Le pilotage s'est arrêté";
      finit(Issue::Bloque);
      return;
    }
    // Most ticks come while something moves.
    suitLeMouvement();
  }
}

void Suivi::changeStatut() {
  retientStatut();
  if (trace() && f_.etat.Mode == kModePilotage) note("« " + sansBlancs(statut_) + " »");
}

void Suivi::litRecus() {
  // The barge leaves only by sailing out on the far side during the run (the
  // Stop that follows an alarm's box hides it too, but it has not left).
  for (const EvenementPilote& ev : recus_) {
    if (ev.type == TypeEvenementPilote::PenicheSortie && !depart_) {
      depart_ = maintenant();
      note("la péniche a quitté l'écluse");
    }
  }
  for (const EvenementPilote& ev : recus_) {
    if (ev.type == TypeEvenementPilote::RetourDebut && ev.ligne != 0) {
      ligneRetour_ = ev.ligne;
      if (!trace()) continue;
      note("ligne " + std::to_string(ev.ligne) + " « " + texteLigne(ev.code, ev.ligne) +
           " » : retour au début");
    } else if (ev.type == TypeEvenementPilote::DebutEtape && trace()) {
      const int attente = ev.ligne + 1;
      note("ligne " + std::to_string(ev.ligne) + " « " + texteLigne(ev.code, ev.ligne) +
           " », puis attente ligne " + std::to_string(attente) + " « " +
           texteLigne(ev.condition, attente) + " »");
    }
  }
  recus_.clear();
}

void Suivi::noteDebut() {
  if (!auDebut_.insert(situation(f_.etat, programme_)).second) enBoucle_ = true;
}

bool Suivi::attendEnVain() const {
  if (etapeDue_ || f_.etat.Mouvement != 0 || banc_.timer1.enabled()) return false;
  // A slot that holds no condition is the run-time error of the next tick.
  if (condition_.empty() || condition_[0] != 't') return false;
  return !conditionTient(condition_, f_.etat);
}

void Suivi::bloqueSurCondition() {
  const int ligne = ligneCondition_;
  r_.ligne = ligne;
  const std::string code = cp1252VersUtf8(condition_);
  r_.condition = code;
  // A condition that no row of the run's table knows never holds; its listing
  // text alone ("jusqu'à") would not say why.
  const bool connue = std::any_of(kCodesCondition.begin(), kCodesCondition.end(),
                                  [&](const char* c) { return condition_.starts_with(c); });
  r_.message = texteLigne(condition_, ligne);
  if (!connue) *r_.message += " (" + code + " : condition inconnue)";
  if (trace()) note("bloqué sur la ligne " + std::to_string(ligne) + " « " + *r_.message + " »");
  finit(Issue::Bloque);
}

void Suivi::finit(Issue issue) {
  r_.issue = issue;
  r_.etatFinal = etatFinal(f_.etat);
  if (!r_.millisecondes) r_.millisecondes = maintenant();
}

}  // namespace

namespace {

Verdict verdict(const VerdictProgramme& examen) {
  Verdict v;
  v.accepte = examen.accepte;
  v.message = examen.message;
  v.ligne = examen.ligne;
  for (const AvertissementPorte& a : examen.avertissements) {
    v.avertissements.push_back({a.titre, a.ligne});
  }
  return v;
}

}  // namespace

Verdict verifieProgramme(const Programme& programme) {
  return verdict(examine(programme));
}

const Programme& programmeNeutre() {
  static const Programme p = [] {
    Programme q;
    q.fill(LigneVide);
    q[0] = "eN";
    q[1] = "tN";
    q[2] = "r";
    return q;
  }();
  return p;
}

ResultatCote suitPassage(BancSimule& banc, Form1& form1, Cote cote, const Reglages& reglages) {
  return Suivi(banc, form1, cote, reglages).suit();
}

namespace {

// The boxes of a run that nobody sees: each answered by its default button, as
// the scripted dialogs answer when they have no script, and none kept (the run
// is followed by what it tells, not by its boxes).
class DialoguesParDefaut final : public Dialogs {
 public:
  Reponse message(const Message& m) override { return m.parDefaut; }
  void montrerModal(FenetreModale) override {}
  std::optional<std::string> ouvrirFichier(const DialogueFichier&) override { return {}; }
  std::optional<std::string> enregistrerFichier(const DialogueFichier&) override { return {}; }
};

// A fresh simulator in pilot mode with two programs whose verdicts are known,
// and the barge from cote sailed through.
ResultatCote simule(const Programme& gauche, const VerdictProgramme& verdictGauche,
                    const Programme& droite, const VerdictProgramme& verdictDroite, Cote cote,
                    const Reglages& reglages) {
  BancSimule banc;
  DialoguesParDefaut dialogues;
  Form1 f({banc.timer1, banc.timer2, banc.timerApropos, banc.balayage, dialogues, banc.imprimante});
  // No window shows the listing, and nothing in the run reads its texts.
  f.programmes.listingAffiche = false;
  f.FormCreate();
  f.ISwOffClick();
  f.programmes.ProgGauche = gauche;
  f.programmes.ProgDroite = droite;
  // The click with the verdicts the caller has already made.
  f.pilote.BtPiloteClick(verdictGauche, verdictDroite);
  if (f.etat.Mode != kModePilotage) {
    ResultatCote r;
    r.message = "Le pilotage n'a pas démarré";
    return r;
  }
  return suitPassage(banc, f, cote, reglages);
}

}  // namespace

ResultatCote simuleCote(const Programme& gauche, const Programme& droite, Cote cote,
                        const Reglages& reglages) {
  return simule(gauche, examine(gauche), droite, examine(droite), cote, reglages);
}

namespace {

// The chart of an accepted program, beside the others in the folder asked for.
void ecritGraphe(const std::string& nom, const Programme& programme, Cote cote,
                 const std::filesystem::path& dossier, GraphesEcrits* ecrits, ResultatCote& c) {
  const bool gauche = cote == Cote::Gauche;
  const std::filesystem::path chemin(nom);
  const std::filesystem::path cible =
      dossier / (chemin.stem().string() + (gauche ? "-gauche.svg" : "-droite.svg"));
  // Two files of the same name from different folders must not share one chart.
  if (ecrits && !ecrits->insert(cible.lexically_normal()).second) {
    c.erreurGrafcet =
        "Le GRAFCET " + cible.string() + " vient d'être écrit pour un autre fichier du même nom";
    return;
  }
  const std::string titre =
      chemin.filename().string() + (gauche ? " - programme de gauche" : " - programme de droite");
  if (auto erreur = ecritGrafcet(programme, titre, cible)) {
    c.erreurGrafcet = "Impossible d'écrire " + cible.string() + " : " + *erreur;
  } else {
    c.grafcet = cible.string();
  }
}

}  // namespace

ResultatFichier verifieProgrammes(const std::string& nom, const ProgrammesPrg& programmes,
                                  const Reglages& reglages, GraphesEcrits* graphesEcrits) {
  ResultatFichier r;
  r.fichier = nom;
  if (reglages.gardeProgrammes) r.programmes = programmes;
  // Each program examined once: its verdict is reported and shown again by the
  // click that starts each side's run.
  const VerdictProgramme examens[2] = {examine(programmes.gauche), examine(programmes.droite)};
  static const VerdictProgramme examenNeutre = examine(programmeNeutre());
  for (const Cote cote : {Cote::Gauche, Cote::Droite}) {
    const bool gauche = cote == Cote::Gauche;
    const VerdictProgramme& examen = examens[gauche ? 0 : 1];
    const bool autreAccepte = examens[gauche ? 1 : 0].accepte;
    ResultatCote& c = r.cote(cote);
    Verdict v = verdict(examen);
    if (!v.accepte) {
      c.message = std::move(v.message);
      c.ligne = v.ligne;
      c.avertissements = std::move(v.avertissements);
      continue;
    }
    const bool gardeGauche = gauche || autreAccepte;
    const bool gardeDroite = !gauche || autreAccepte;
    c = simule(gardeGauche ? programmes.gauche : programmeNeutre(),
               gardeGauche ? examens[0] : examenNeutre,
               gardeDroite ? programmes.droite : programmeNeutre(),
               gardeDroite ? examens[1] : examenNeutre, cote, reglages);
    c.avertissements = std::move(v.avertissements);
    if (reglages.dossierGrafcet) {
      ecritGraphe(nom, gauche ? programmes.gauche : programmes.droite, cote,
                  *reglages.dossierGrafcet, graphesEcrits, c);
    }
  }
  return r;
}

ResultatFichier verifieFichier(const std::string& nom, const Reglages& reglages,
                               GraphesEcrits* graphesEcrits) {
  // A check is no reading by anyone: the pupils' files keep their dates.
  const LecturePrg lecture = lisFichierPrg(nom, LecteurTexte::Acces::Laisse);
  std::optional<std::string> refus;
  if (lecture.issue == IssueLecturePrg::ErreurES) {
    refus = lecture.erreur.texte() + ".";
  } else if (lecture.issue == IssueLecturePrg::FormatIncorrect || !aExtensionPrg(nom)) {
    refus = kFormatIncorrect;
  }
  if (refus) {
    ResultatFichier r;
    r.fichier = nom;
    r.erreurFormat = refus;
    r.gauche.message = refus;
    r.droite.message = refus;
    return r;
  }
  return verifieProgrammes(nom, lecture.programmes, reglages, graphesEcrits);
}

}  // namespace navilo::check
