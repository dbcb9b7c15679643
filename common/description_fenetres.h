// The windows as one description, which both views build from: every control of
// the main window, the editor, the tools dialog and the about boxes (its name,
// kind, place, caption, font, keyboard order and the control it sits in), the
// commands by name, and the boxes' buttons. What changes while the simulator
// runs (shown, enabled, the texts of each mode) is the core's state, not this.
#pragma once

#include <span>
#include <string_view>

#include "common/dialogs.h"

namespace navilo {

// What a view builds for a control.
enum class Genre {
  Groupe,       // a group box with its caption in its frame
  Panneau,      // a sunken panel
  Fond,         // a sunken aqua panel (the about boxes')
  PanneauPlat,  // a panel without a bevel (the scene's)
  Biseau,       // a lowered frame, nothing inside
  Etiquette,    // a label
  Bouton,       // a push button with its caption
  BoutonImage,  // a push button with a picture beside its caption
  // A tools dialog's button: the caption centred, the picture at the right; or,
  // centred, caption and picture centred together.
  BoutonOutil,
  Interrupteur,  // one position of the mode switch (a toggle)
  Liste,         // a list of lines, one chosen
  Onglets,       // a tab bar under a list
  Scene,         // the lock's picture
  LigneEtat,     // the status line
  Image,         // a picture that carries meaning
};

enum class Famille { Systeme, TimesNewRoman, MsSansSerif };

struct Police {
  Famille famille = Famille::Systeme;
  int pixels = 13;
  bool gras = false;
  bool italique = false;
  bool souligne = false;
};

// Where a button's picture stands beside its caption.
enum class Cote { Aucun, Gauche, Droite };

struct ControleDecrit {
  std::string_view nom;
  Genre genre;
  // The control it sits in: a window's name for its client area.
  std::string_view parent;
  int left, top, width, height;
  std::string_view caption;  // UTF-8
  Police police;
  // The hint, for a button the tooltip.
  std::string_view hint = {};
  // The picture (a name under assets/, without ".svg") and its side.
  std::string_view image = {};
  Cote cote = Cote::Aucun;
  // The place in its window's keyboard order, from 1; 0 takes no focus.
  int tab = 0;
  // The command it performs, by name (commandes.h); empty for none.
  std::string_view commande = {};
  // Hidden while the listing lies over it.
  bool couvert = false;
  // Said by a screen reader besides its caption.
  std::string_view nomAccessible = {};
  std::string_view description = {};
  // Its text centred on its width (a label, a tools dialog's button).
  bool centre = false;
};

struct FenetreDecrite {
  std::string_view nom;
  // Its title as built; the core's state may change it (the main window's mode).
  std::string_view titre;
  int width, height;  // the client area
  Police police;
  std::span<const ControleDecrit> controles;
  // The button that Enter presses and the one that Escape presses, by name.
  std::string_view defaut = {};
  std::string_view echap = {};
  // Its background aqua, as the panels in it.
  bool aqua = false;
};

const FenetreDecrite& fenetreForm1();
const FenetreDecrite& fenetreEditeur();
const FenetreDecrite& fenetreOutils();
const FenetreDecrite& fenetreApropos1();
const FenetreDecrite& fenetreApropos2();
std::span<const FenetreDecrite* const> fenetresDecrites();

// A control of a window by name; null when the window has none of that name.
const ControleDecrit* controleDecrit(const FenetreDecrite& f, std::string_view nom);

// A box's button as both views label it: the letter after "&" is underlined
// and presses it.
std::string_view libelleReponse(Reponse r);

// The kind of a control as text (the page's JSON and the cross-view snapshots).
std::string_view nomGenre(Genre g);
std::string_view nomFamille(Famille f);

}  // namespace navilo
