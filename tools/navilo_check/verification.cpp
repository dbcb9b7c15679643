#include "tools/navilo_check/verification.h"

#include <algorithm>
#include <random>
#include <set>
#include <tuple>

#include "common/cp1252.h"
#include "files/grafcet.h"
#include "files/noms_prg.h"
#include "program/verificateur.h"
#include "tools/navilo_check/sortie.h"

namespace navilo::check {
namespace {

constexpr const char* kTransitionNonTrouvee = "Erreur à l'execution ! - transition non trouvée";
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

// Line i of the program as the listing shows it, without its leading blanks.
std::string texteLigne(const Programme& p, int i) {
  if (!designeLigne(i)) return {};
  return sansBlancs(Programmes::texteListing(p[static_cast<std::size_t>(i)], i));
}

EtatFinal etatFinal(const EtatEcluse& e) {
  return {e.Porte1Fermee != 0, e.Porte2Fermee != 0, e.Vanne1Fermee != 0,
          e.Vanne2Fermee != 0, e.EauHaute != 0,     e.PositionPeniche};
}

// Everything that decides how a run goes on from the start of its program: two
// equal situations there mean that the run loops for ever.
using Situation = std::tuple<std::uint8_t, std::uint8_t, std::uint8_t, std::uint8_t, std::uint8_t,
                             std::uint8_t, std::uint8_t, int, int, int, int, int, int>;

Situation situation(const Form1& f) {
  const EtatEcluse& e = f.etat;
  const Scene& s = f.ecluse.scene;
  return {e.EauHaute,     e.Porte1Fermee,    e.Porte2Fermee, e.Vanne1Fermee,
          e.Vanne2Fermee, e.PositionPeniche, e.SensPeniche,  f.programmes.TabSet1.tabIndex,
          s.IEau.top,     s.Ibateau1.left,   s.Ibateau1.top, s.IBateau2.left,
          s.IBateau2.top};
}

// Follows one run from the barge's arrival to its outcome.
class Suivi {
 public:
  Suivi(BancSimule& banc, Form1& f, Cote cote, const Reglages& reglages)
      : banc_(banc), f_(f), cote_(cote), reglages_(reglages), generateur_(reglages.graine) {}

  ResultatCote suit();

 private:
  std::int64_t maintenant() const { return banc_.horloge.maintenant() - debut_; }
  void note(const std::string& texte);
  void observe();
  // The run waits on a condition that does not hold while nothing moves: the
  // next ticks of Timer2 would test it again on the same lock.
  bool attendEnVain();
  void finit(Issue issue);
  void bloqueSurCondition();

  BancSimule& banc_;
  Form1& f_;
  Cote cote_;
  const Reglages& reglages_;
  std::mt19937 generateur_;
  ResultatCote r_;
  std::int64_t debut_ = 0;

  // What the boxes of the run showed: the first one ends it.
  struct Arret {
    Message message;
    int ligneCourante;
    EtatFinal etat;
    std::int64_t quand;
  };
  std::optional<Arret> arret_;
  bool appuiEnCours_ = false;
  bool appuiRefuse_ = false;

  std::string statut_;
  int ligneVue_ = 0;
  int ligneRetour_ = -1;
  std::uint8_t positionVue_ = kPasDePeniche;
  std::optional<std::int64_t> depart_;
  std::set<Situation> auDebut_;
  bool enBoucle_ = false;
};

void Suivi::note(const std::string& texte) {
  if (!reglages_.trace) return;
  r_.trace.push_back(secondesTrace(maintenant()) + " s : " + texte);
}

ResultatCote Suivi::suit() {
  f_.ecluse.graineHorloge = [this] { return static_cast<unsigned>(generateur_()); };
  banc_.dialogues.pendantOuvert = [this] {
    if (arret_ || f_.etat.Mode != kModePilotage) return;
    arret_ = Arret{banc_.dialogues.messages.back(), f_.programmes.LigneCourante, etatFinal(f_.etat),
                   maintenant()};
    appuiRefuse_ = appuiEnCours_;
  };
  debut_ = banc_.horloge.maintenant();
  statut_ = f_.PInfobasse.caption;
  ligneVue_ = f_.programmes.LigneCourante;
  note(cote_ == Cote::Gauche ? "« arrive gauche »" : "« arrive droite »");
  if (cote_ == Cote::Gauche) {
    f_.ecluse.BtBateauGClick();
  } else {
    f_.ecluse.BtBateauDClick();
  }
  observe();

  while (true) {
    if (arret_) {
      const bool erreur = arret_->message.texte == kTransitionNonTrouvee;
      r_.message = arret_->message.texte;
      r_.etatFinal = arret_->etat;
      r_.millisecondes = arret_->quand;
      // A refused "Avance Péniche" belongs to the condition the run waited on; a
      // refused action to its own line; the error to the condition slot.
      const int decalage = erreur || appuiRefuse_ ? 1 : 2;
      r_.ligne = arret_->ligneCourante - decalage;
      note(std::string(erreur ? "erreur d'exécution" : "alarme") + " : « " +
           surUneLigne(arret_->message.texte) + " »");
      r_.issue = erreur ? Issue::ErreurExecution : Issue::Alarme;
      return r_;
    }
    if (f_.etat.Mode != kModePilotage) {
      // Nothing but a box stops a run here; should anything else, say so.
      r_.message = "Le pilotage s'est arrêté";
      finit(Issue::Bloque);
      return r_;
    }
    if (depart_ && f_.etat.PositionPeniche == kPasDePeniche && f_.etat.Mouvement == 0 &&
        f_.programmes.LigneCourante == 0) {
      r_.millisecondes = *depart_;
      note("la péniche est passée, le programme attend la suivante");
      finit(Issue::Passe);
      return r_;
    }
    if (enBoucle_) {
      r_.message = kBoucleSansPassage;
      if (ligneRetour_ >= 0) r_.ligne = ligneRetour_;
      note(kBoucleSansPassage);
      finit(Issue::Bloque);
      return r_;
    }
    if (attendEnVain()) {
      const bool surPeniche = f_.pilote.ConditionCourante.at(2) == 'B';
      if (!surPeniche || !f_.ecluse.BtBateauAv.enabled) {
        bloqueSurCondition();
        return r_;
      }
      ++r_.appuisAvance;
      note("« Avance Péniche »");
      appuiEnCours_ = true;
      f_.ecluse.BtBateauAvClick();
      appuiEnCours_ = false;
      if (!arret_ && f_.etat.Mouvement == 0) {
        // A press that changes nothing would be pressed again for ever.
        bloqueSurCondition();
        return r_;
      }
      observe();
      continue;
    }
    if (maintenant() >= reglages_.limiteMs) {
      if (!f_.pilote.EtapeAFaire) {
        bloqueSurCondition();
      } else {
        // Between two steps: the line it reads next.
        r_.message = kTempsLimite;
        r_.ligne = f_.programmes.LigneCourante;
        note(kTempsLimite);
        finit(Issue::Bloque);
      }
      return r_;
    }
    if (!banc_.horloge.prochainTop()) {
      r_.message = "Le pilotage s'est arrêté";
      finit(Issue::Bloque);
      return r_;
    }
    observe();
  }
}

void Suivi::observe() {
  const EtatEcluse& e = f_.etat;
  if (f_.PInfobasse.caption != statut_) {
    statut_ = f_.PInfobasse.caption;
    if (f_.etat.Mode == kModePilotage) note("« " + sansBlancs(statut_) + " »");
  }
  // The status line shows the warning after a motion; opening the second valve
  // shows it too, at once replaced when the water starts to move. Both valves
  // open at once is exactly when either is written.
  if (statut_.find(kPerteDEau) != std::string::npos ||
      (e.Vanne1Fermee == 0 && e.Vanne2Fermee == 0)) {
    r_.perteEau = true;
  }
  if (e.PositionPeniche != positionVue_) {
    positionVue_ = e.PositionPeniche;
    // The barge leaves only by sailing out on the far side during the run; the
    // Stop that follows an alarm's box hides it too, but it has not left.
    if (positionVue_ == kPasDePeniche && !depart_ && !arret_ && e.Mode == kModePilotage) {
      depart_ = maintenant();
      note("la péniche a quitté l'écluse");
    }
  }
  const int ligne = f_.programmes.LigneCourante;
  if (ligne != ligneVue_) {
    const Programme& p = f_.programmes.ProgrammeCourant();
    if (ligne == 0) {
      ligneRetour_ = ligneVue_;
      note("ligne " + std::to_string(ligneVue_) + " « " + texteLigne(p, ligneVue_) +
           " » : retour au début");
    } else if (ligne >= 2) {
      note("ligne " + std::to_string(ligne - 2) + " « " + texteLigne(p, ligne - 2) +
           " », puis attente ligne " + std::to_string(ligne - 1) + " « " +
           texteLigne(p, ligne - 1) + " »");
    }
    ligneVue_ = ligne;
  }
  if (ligne == 0 && f_.pilote.EtapeAFaire && e.Mouvement == 0 &&
      e.PositionPeniche != kPasDePeniche && f_.etat.Mode == kModePilotage) {
    if (!auDebut_.insert(situation(f_)).second) enBoucle_ = true;
  }
}

bool Suivi::attendEnVain() {
  if (f_.pilote.EtapeAFaire || f_.etat.Mouvement != 0 || banc_.timer1.enabled()) return false;
  const auto& condition = f_.pilote.ConditionCourante;
  // A slot that holds no condition is the run-time error of the next tick.
  if (condition.at(1) != 't') return false;
  return !f_.pilote.TransitionVraie(condition);
}

void Suivi::bloqueSurCondition() {
  const int ligne = f_.programmes.LigneCourante - 1;
  const auto& condition = f_.pilote.ConditionCourante;
  r_.ligne = ligne;
  const std::string code = cp1252VersUtf8(condition.vue());
  r_.condition = code;
  // A condition that no row of the run's table knows never holds; its listing
  // text alone ("jusqu'à") would not say why.
  const bool connue = std::any_of(kCodesCondition.begin(), kCodesCondition.end(),
                                  [&](const char* c) { return condition.vue().starts_with(c); });
  r_.message = texteLigne(f_.programmes.ProgrammeCourant(), ligne);
  if (!connue) *r_.message += " (" + code + " : condition inconnue)";
  note("bloqué sur la ligne " + std::to_string(ligne) + " « " + *r_.message + " »");
  finit(Issue::Bloque);
}

void Suivi::finit(Issue issue) {
  r_.issue = issue;
  r_.etatFinal = etatFinal(f_.etat);
  if (!r_.millisecondes) r_.millisecondes = maintenant();
}

}  // namespace

Verdict verifieProgramme(const Programme& programme) {
  EtatEcluse etat;
  Programmes programmes(etat);
  DialoguesScriptes dialogues;
  std::vector<int> lignes;
  dialogues.pendantOuvert = [&] { lignes.push_back(programmes.LigneCourante); };
  Verificateur verificateur(programmes, dialogues);
  bool refus = false;
  verificateur.Compile(programme, refus);

  Verdict v;
  v.accepte = !refus;
  for (std::size_t i = 0; i < dialogues.messages.size(); ++i) {
    const Message& m = dialogues.messages[i];
    if (m.type == TypeMessage::Erreur) {
      v.message = m.texte;
      v.ligne = lignes[i];
    } else {
      v.avertissements.push_back({m.titre, lignes[i]});
    }
  }
  return v;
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

ResultatCote simuleCote(const Programme& gauche, const Programme& droite, Cote cote,
                        const Reglages& reglages) {
  BancSimule banc;
  Form1 f(banc.seams());
  f.FormCreate();
  f.ISwOffClick();
  f.programmes.ProgGauche = gauche;
  f.programmes.ProgDroite = droite;
  for (int i = 0; i < kNombreLignes; ++i)
    f.programmes.EcritTexte(f.programmes.ProgrammeCourant(), i);
  f.BtPiloteClick();
  if (f.etat.Mode != kModePilotage) {
    ResultatCote r;
    r.message = "Le pilotage n'a pas démarré";
    return r;
  }
  return suitPassage(banc, f, cote, reglages);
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
  const Verdict verdicts[2] = {verifieProgramme(programmes.gauche),
                               verifieProgramme(programmes.droite)};
  for (const Cote cote : {Cote::Gauche, Cote::Droite}) {
    const bool gauche = cote == Cote::Gauche;
    const Verdict& v = verdicts[gauche ? 0 : 1];
    const Verdict& autre = verdicts[gauche ? 1 : 0];
    ResultatCote& c = r.cote(cote);
    if (!v.accepte) {
      c.message = v.message;
      c.ligne = v.ligne;
      c.avertissements = v.avertissements;
      continue;
    }
    const Programme& g = gauche || autre.accepte ? programmes.gauche : programmeNeutre();
    const Programme& d = !gauche || autre.accepte ? programmes.droite : programmeNeutre();
    c = simuleCote(g, d, cote, reglages);
    c.avertissements = v.avertissements;
    if (reglages.dossierGrafcet) {
      ecritGraphe(nom, gauche ? programmes.gauche : programmes.droite, cote,
                  *reglages.dossierGrafcet, graphesEcrits, c);
    }
  }
  return r;
}

ResultatFichier verifieFichier(const std::string& nom, const Reglages& reglages,
                               GraphesEcrits* graphesEcrits) {
  const LecturePrg lecture = lisFichierPrg(nom);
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
