#include "program/verificateur.h"

#include <array>

namespace navilo {
namespace {

// The kind of a line, told by its first character; as a bit so that a rule can
// name several kinds at once.
enum Genre : unsigned {
  kAction = 1u << 0,
  kCondition = 1u << 1,
  kRetour = 1u << 2,
  kVide = 1u << 3,
  kAutre = 1u << 4,
};
constexpr unsigned kTousGenres = kAction | kCondition | kRetour | kVide | kAutre;

constexpr unsigned sauf(unsigned genres) {
  return kTousGenres & ~genres;
}

Genre genre(const CodeLigne& ligne) {
  // A line read empty from a file counts as empty, like LigneVide. A line whose
  // first byte is NUL is neither: a file can hold one, and it is of the other kind.
  if (ligne.empty()) return kVide;
  switch (ligne.vue().front()) {
    case 'e':
      return kAction;
    case 't':
      return kCondition;
    case 'r':
      return kRetour;
    case ' ':
      return kVide;
    default:
      return kAutre;
  }
}

// A pair of kinds (the line before, the line examined) that refuses the
// program, with what the pupil is told. The rules are tried in this order and
// the first that matches speaks.
struct Regle {
  unsigned precedent;
  unsigned courant;
  const char* message;
};

constexpr std::array<Regle, 8> kRegles = {{
    {kAction, kAction, "Deux Actions doivent être séparées par une Condition"},
    {kCondition, kCondition, "Deux Conditions doivent être séparées par une Action"},
    {kAction, sauf(kCondition | kRetour), "Le programme ne doit pas se terminer par une Action"},
    {kCondition, sauf(kAction | kRetour), "Le programme doit se terminer par un Retour Début"},
    {sauf(kAction), kCondition, "Une Condition est toujour précédée d'une Action"},
    {sauf(kCondition), kAction, "Une Action est toujour précédée d'une Condition"},
    {sauf(kCondition), kRetour, "Un Retour Début est toujour précédée d'une Condition"},
    {kRetour, sauf(kVide), "Rien ne doit être écrit après un Retour Début"},
}};

constexpr const char* kPasUneActionAuDebut = "Le programme doit commencer par une action";

const Regle* regleEnfreinte(Genre precedent, Genre courant) {
  for (const Regle& r : kRegles) {
    if ((r.precedent & precedent) && (r.courant & courant)) return &r;
  }
  return nullptr;
}

// A gate action whose next line does not wait for the gate's new position. The
// gate's number is not compared: any gate reaching that position will do.
struct RegleAvertissement {
  char mouvement;    // character 2 of the action: 'F' closes, 'O' opens
  char etatAttendu;  // character 4 of the awaited condition "tP?F" or "tP?O"
  const char* titre;
};

constexpr std::array<RegleAvertissement, 2> kAvertissements = {{
    {'F', 'F', "Bizarre, bizarre : On ferme une porte et on attend pas sa fermeture"},
    {'O', 'O', "Bizarre, bizarre : On ouvre une porte et on attend pas son ouverture"},
}};

// Two blanks after the exclamation marks.
constexpr const char* kQuestionAvertissement = "C'est peut être faux !!  Est-ce que je continue ?";

bool avertit(const RegleAvertissement& a, const CodeLigne& action, const CodeLigne& suivante) {
  if (action.at(2) != a.mouvement || action.at(3) != 'P') return false;
  return !(suivante.at(2) == 'P' && suivante.at(4) == a.etatAttendu);
}

Message question(const std::string& titre) {
  return {TypeMessage::Simple,          titre,        kQuestionAvertissement,
          {Reponse::Oui, Reponse::Non}, Reponse::Oui, Reponse::Non};
}

// The question of a warning, made once for each of the checker's own titles: a
// class checked by navilo-check asks thousands of them.
const Message& questionDe(const std::string& titre, Message& autre) {
  static const std::array<Message, kAvertissements.size()> questions = [] {
    std::array<Message, kAvertissements.size()> q;
    for (std::size_t i = 0; i < q.size(); ++i) q[i] = question(kAvertissements[i].titre);
    return q;
  }();
  for (const Message& q : questions) {
    if (q.titre == titre) return q;
  }
  autre = question(titre);
  return autre;
}

}  // namespace

VerdictProgramme examine(const Programme& programme) {
  VerdictProgramme v;
  const auto refuse = [&v](const char* message, int ligne) {
    v.accepte = false;
    v.message = message;
    v.ligne = ligne;
    return v;
  };
  // First pass, the structure: the first rule broken, for the first line at fault.
  Genre precedent = genre(programme[0]);
  if (precedent != kAction) return refuse(kPasUneActionAuDebut, 0);
  for (int i = 1; i < kNombreLignes; ++i) {
    const Genre courant = genre(programme[static_cast<std::size_t>(i)]);
    if (const Regle* r = regleEnfreinte(precedent, courant)) return refuse(r->message, i);
    precedent = courant;
  }
  // The end of the program counts as an empty line, on the last line: a program
  // that fills all its lines without a return is refused.
  if (const Regle* r = regleEnfreinte(precedent, kVide)) {
    return refuse(r->message, kNombreLignes - 1);
  }
  // Second pass, the gate warnings, on the even lines.
  for (int i = 0; i < kNombreLignes - 1; i += 2) {
    const auto ligne = static_cast<std::size_t>(i);
    for (const RegleAvertissement& a : kAvertissements) {
      if (avertit(a, programme[ligne], programme[ligne + 1]))
        v.avertissements.push_back({a.titre, i});
    }
  }
  return v;
}

Verificateur::Verificateur(Programmes& programmes, Dialogs& dialogues)
    : programmes_(programmes), dialogues_(dialogues) {}

void Verificateur::selectionne(int ligne) {
  programmes_.selectionne(ligne);
  programmes_.LigneCourante = static_cast<std::int16_t>(programmes_.ListeProg.itemIndex);
}

void Verificateur::Compile(Programme programme, bool& refus) {
  if (!montre(examine(programme))) refus = true;
}

bool Verificateur::montre(const VerdictProgramme& verdict) {
  // The first pass looks at every line up to the one at fault, which stays
  // selected under its message.
  const int derniere = verdict.accepte ? kNombreLignes - 1 : verdict.ligne.value_or(0);
  for (int i = 0; i <= derniere; ++i) selectionne(i);
  if (!verdict.accepte) {
    dialogues_.message(messageErreur(verdict.message.value_or(std::string())));
    return false;
  }
  // The second pass asks about each warning on its line; the first No refuses.
  auto avertissement = verdict.avertissements.begin();
  for (int i = 0; i < kNombreLignes - 1; i += 2) {
    selectionne(i);
    for (; avertissement != verdict.avertissements.end() && avertissement->ligne == i;
         ++avertissement) {
      Message autre;
      if (dialogues_.message(questionDe(avertissement->titre, autre)) == Reponse::Non) return false;
    }
  }
  return true;
}

}  // namespace navilo
