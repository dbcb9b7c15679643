#include "program/programmes.h"

#include <algorithm>
#include <cstdlib>
#include <span>
#include <string_view>

#include "common/cp1252.h"

namespace navilo {
namespace {

// What a letter at one position of a code adds to its listing text.
struct Piece {
  char lettre;
  std::string_view texte;
};

constexpr Piece kActionQuoi[] = {{'N', " Aucune Action"}, {'F', " Fermer"}, {'O', " Ouvrir"}};
constexpr Piece kActionOrgane[] = {{'P', " Porte"}, {'V', " Vanne"}};
constexpr Piece kActionCote[] = {{'G', " 1"}, {'D', " 2"}};

constexpr Piece kConditionSujet[] = {
    {'B', " Péniche"}, {'E', " Eau"}, {'P', " Porte"}, {'N', " ..aucune attente"}};
constexpr Piece kConditionLieu[] = {{'G', " Gauche"},  {'C', " Centre"}, {'D', " Droite"},
                                    {'H', " en Haut"}, {'B', " en Bas"}, {'1', " 1"},
                                    {'2', " 2"}};
constexpr Piece kConditionEtat[] = {{'O', " Ouverte"}, {'F', " Fermée"}};

// A kind of line, told by its first character: how its text begins and the
// pieces of its characters 2, 3 and 4.
struct Genre {
  char initiale;
  bool numerote;  // actions carry their step number
  std::string_view debut;
  std::array<std::span<const Piece>, 3> pieces;
};

constexpr std::array<Genre, 3> kGenres = {{
    {'e', true, "", {kActionQuoi, kActionOrgane, kActionCote}},
    {'t', false, "  jusqu'à", {kConditionSujet, kConditionLieu, kConditionEtat}},
    {'r', false, "^ Retour Debut de Cycle ^", {}},
}};

// A line that is no code can only come from a program file. The checker and the
// pilot run treat a line that is empty or begins with a blank as an empty line,
// so the listing shows it as one. Any other such line is shown as it stands in
// the file: a teacher then sees what the file holds on the line that the checker
// points at ("Rien ne doit être écrit après un Retour Début"), and never the text
// of whatever line was listed there before.
std::string texteLigneInconnue(const CodeLigne& ligne) {
  if (ligne.empty() || ligne.at(1) == ' ') return {};
  std::string visible = ligne.str();
  std::replace_if(
      visible.begin(), visible.end(),
      [](char c) {
        // Control bytes, and the five bytes that Windows-1252 leaves undefined,
        // which would otherwise reach the screen as C1 control characters.
        const auto o = static_cast<unsigned char>(c);
        return o < 0x20 || o == 0x7F || o == 0x81 || o == 0x8D || o == 0x8F || o == 0x90 ||
               o == 0x9D;
      },
      '?');
  return cp1252VersUtf8(visible);
}

}  // namespace

Programmes::Programmes(EtatEcluse& etat) : etat_(etat) {
  Label7.caption = "Bateau arrive à Gauche";
  TabSet1.tabIndex = 0;
  ViderProgrammes();
}

Programme& Programmes::ProgrammeCourant() {
  return TabSet1.tabIndex == 0 ? ProgGauche : ProgDroite;
}

const Programme& Programmes::ProgrammeCourant() const {
  return TabSet1.tabIndex == 0 ? ProgGauche : ProgDroite;
}

std::string Programmes::texteListing(const CodeLigne& ligne, int i) {
  if (ligne.vue() == LigneVide) return {};
  const auto genre = std::find_if(kGenres.begin(), kGenres.end(),
                                  [&](const Genre& g) { return g.initiale == ligne.at(1); });
  if (genre == kGenres.end()) return texteLigneInconnue(ligne);

  // Room for the longest text at once (a condition of three pieces).
  std::string texte;
  texte.reserve(48);
  if (genre->numerote) texte += std::to_string(std::abs(i / 2));
  texte += genre->debut;
  for (std::size_t p = 0; p < genre->pieces.size(); ++p) {
    // A position beyond the line holds '\0', which no piece has as its letter.
    const char lettre = ligne.at(p + 2);
    const auto piece = std::find_if(genre->pieces[p].begin(), genre->pieces[p].end(),
                                    [&](const Piece& q) { return q.lettre == lettre; });
    if (piece != genre->pieces[p].end()) texte += piece->texte;
  }
  return texte;
}

void Programmes::EcritTexte(const Programme& programme, int i) {
  if (!designeLigne(i) || static_cast<std::size_t>(i) >= ListeProg.items.size()) return;
  const auto ligne = static_cast<std::size_t>(i);
  ListeProg.items[ligne] = texteListing(programme[ligne], i);
}

void Programmes::ViderProgrammes() {
  if (ListeProg.items.size() == kNombreLignes) {
    for (std::string& item : ListeProg.items) item.clear();
  } else {
    ListeProg.items.assign(kNombreLignes, std::string());
  }
  // Only the lines that are not empty yet are written, from one empty line
  // made once: at start-up the programs are emptied twice in a row.
  static const CodeLigne vide(LigneVide);
  for (Programme* programme : {&ProgGauche, &ProgDroite}) {
    for (CodeLigne& ligne : *programme) {
      if (ligne.vue() != std::string_view(LigneVide)) ligne = vide;
    }
  }
  LigneCourante = 0;
  selectionne(0);
}

void Programmes::TabSet1Change(int NewTab, bool& AllowChange) {
  // The tab set still shows the old tab here: everything follows NewTab.
  Label7.caption = NewTab == 0 ? "Péniche arrive à Gauche" : "Péniche arrive à Droite";
  const Programme& programme = NewTab == 0 ? ProgGauche : ProgDroite;
  if (listingAffiche) {
    for (int i = 0; i < kNombreLignes; ++i) EcritTexte(programme, i);
  }
  LigneCourante = 0;
  selectionne(0);
  AllowChange = true;
}

void Programmes::setTabIndex(int index) {
  // The tab set has two tabs; an index of neither is not a tab to show.
  if (index < 0 || index >= static_cast<int>(TabSet1.tabs.size())) return;
  if (index == TabSet1.tabIndex) return;
  bool permis = false;
  TabSet1Change(index, permis);
  if (permis) TabSet1.tabIndex = index;
}

void Programmes::selectionne(int index) {
  ListeProg.itemIndex =
      index >= 0 && static_cast<std::size_t>(index) < ListeProg.items.size() ? index : -1;
}

void Programmes::ListeProgClick() {
  if (etat_.Mode == kModePilotage) {
    selectionne(LigneCourante);
  } else {
    LigneCourante = static_cast<std::int16_t>(ListeProg.itemIndex);
  }
}

void Programmes::EcritLigne(const std::string& code) {
  // Past the last line (after a store into line 24) or with no line selected
  // (after "Retire" without a selection) there is no line to fill: the pupil has
  // to pick a line in the listing first. Filling the nearest line instead would
  // overwrite a line the pupil did not point at.
  if (!designeLigne(LigneCourante)) return;
  Programme& programme = ProgrammeCourant();
  programme[static_cast<std::size_t>(LigneCourante)] = code;
  EcritTexte(programme, LigneCourante);
  ++LigneCourante;
  // After line 24 no item is left to highlight, which shows that the program is
  // full.
  selectionne(LigneCourante);
}

}  // namespace navilo
