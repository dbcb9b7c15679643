/*
 * Builds the control tables of five windows at compile time and hands them out by reference, as a
 * list, or control by control through a search by name. Small constexpr functions fill a base
 * description; others take a copy, set a few more fields and return it, so calls nest. The order
 * of a table matters: a control follows the one it sits in, and keyboard ranks rise by one.
 * Parents, commands and the Enter and Escape buttons are linked by name only, so renaming a
 * control means changing each text that refers to it. The last functions turn enum values into
 * text.
 */
#include "common/description_fenetres.h"

#include <array>

#include "common/titres.h"
#include "common/version.h"

namespace navilo {
namespace {

// Takes Police's own defaults, so changing those in the header changes each control built with
// this font.
constexpr Police kSysteme{};
constexpr Police kSystemeGras{Famille::Systeme, 13, true};
constexpr Police kTnr13{Famille::TimesNewRoman, 13};
constexpr Police kTnr13Italique{Famille::TimesNewRoman, 13, false, true};
constexpr Police kMss11{Famille::MsSansSerif, 11};
constexpr Police kMss11Gras{Famille::MsSansSerif, 11, true};

// Bold or italic, never both: tnr(24, true) is bold and upright, tnr(16, false) is italic and not
// bold.
constexpr Police tnr(int pixels, bool gras) {
  return {Famille::TimesNewRoman, pixels, gras, !gras};
}

using G = Genre;
using V = std::string_view;

// A control without a command: a frame, a panel, a label.
constexpr ControleDecrit cadre(V nom, Genre genre, V parent, int x, int y, int w, int h,
                               V caption = {}, Police police = kSysteme) {
  // Filled by position, in the order of ControleDecrit's first nine members: swapping two of the
  // same type there, such as left and top, would still compile and misplace controls. The members
  // after police keep their defaults, so the result has no command and, with tab 0, takes no
  // focus.
  return {nom, genre, parent, x, y, w, h, caption, police};
}

// Meant for what lies inside the listing's area. As built, the listing spans 7 to 162 across and
// 48 to 382 down in Panel2; Bevel1, 8 to 161 by 64 to 177, falls wholly under it.
constexpr ControleDecrit couvert(ControleDecrit c) {
  c.couvert = true;
  return c;
}

// Writes both fields, so leaving out the description clears one set earlier. The two mode switches
// need the name from here, having neither caption nor hint.
constexpr ControleDecrit nomme(ControleDecrit c, V nomAccessible, V description = {}) {
  c.nomAccessible = nomAccessible;
  c.description = description;
  return c;
}

// The font has no default here, unlike in cadre, so each label must state its own.
constexpr ControleDecrit etiquette(V nom, V parent, int x, int y, int w, int h, V caption,
                                   Police police) {
  return cadre(nom, Genre::Etiquette, parent, x, y, w, h, caption, police);
}

// A control of the keyboard order, with its command.
constexpr ControleDecrit commande(V nom, Genre genre, V parent, int x, int y, int w, int h,
                                  V caption, Police police, V hint, int tab, V commande) {
  // tab has to be the next rank in its table, or the static_assert below stops the build. Lists,
  // tabs and the OK buttons pass an empty command.
  ControleDecrit c = cadre(nom, genre, parent, x, y, w, h, caption, police);
  c.hint = hint;
  c.tab = tab;
  c.commande = commande;
  return c;
}

// The side stays Aucun for the mode switches and the portrait, which have no caption for the
// picture to stand beside.
constexpr ControleDecrit image(ControleDecrit c, V image, Cote cote = Cote::Aucun) {
  c.image = image;
  c.cote = cote;
  return c;
}

constexpr ControleDecrit centre(ControleDecrit c) {
  c.centre = true;
  return c;
}

// A gate's or a valve's button, under the listing when it is shown.
constexpr ControleDecrit porteVanne(V nom, int x, int y, V caption, V hint, int tab, V commande_) {
  // Size and parent are fixed so that the eight buttons line up in two columns: one at x 14 ends
  // at 79, and its neighbour starts at 88. Positions count from Panel2's corner, not the window's.
  return couvert(
      commande(nom, G::Bouton, "Panel2", x, y, 65, 25, caption, kTnr13, hint, tab, commande_));
}

// In each window, the controls in the order they are built, which is their
// keyboard order: a control stands after the one it sits in.
constexpr ControleDecrit kForm1[] = {
    cadre("GbMenu", G::Groupe, "Form1", 8, 0, 153, 105, "  Menu  "),
    image(commande("BtOutils", G::BoutonImage, "GbMenu", 8, 32, 137, 49, "Fichiers", kSysteme,
                   "Fichiers, Imprimantes & autres..", 1, "Form1.BtOutilsClick"),
          "buttons/floppy", Cote::Droite),
    cadre("GBMode", G::Groupe, "Form1", 168, 0, 91, 105, "  Mode  "),
    etiquette("LManuel", "GBMode", 24, 22, 42, 15, "Manuel", kTnr13Italique),
    nomme(image(commande("ISwOff", G::Interrupteur, "GBMode", 32, 40, 26, 39, {}, kSysteme, {}, 2,
                         "Form1.ISwOffClick"),
                "buttons/switch_off"),
          "Mode automatique", "Interrupteur du mode : manuel ou automatique"),
    nomme(image(commande("ISwOn", G::Interrupteur, "GBMode", 32, 40, 26, 39, {}, kSysteme, {}, 3,
                         "Form1.ISwOnClick"),
                "buttons/switch_on"),
          "Mode automatique", "Interrupteur du mode : manuel ou automatique"),
    etiquette("LAutom", "GBMode", 14, 80, 70, 15, "Automatique", kTnr13Italique),
    cadre("Panel4", G::Panneau, "Form1", 264, 5, 190, 100),
    etiquette("Label5", "Panel4", 32, 8, 110, 15, "Commandes Péniche", kTnr13),
    commande("BtBateauG", G::Bouton, "Panel4", 8, 30, 81, 25, "arrive gauche", kTnr13,
             "Une péniche arrive par la gauche", 4, "Form1.BtBateauGClick"),
    commande("BtBateauD", G::Bouton, "Panel4", 94, 30, 83, 25, "arrive droite", kTnr13,
             "Une péniche arrive par la droite", 5, "Form1.BtBateauDClick"),
    commande("BtBateauAv", G::Bouton, "Panel4", 34, 62, 115, 25, "Avance Péniche", kTnr13,
             "La péniche avance (si c'est possible !)", 6, "Form1.BtBateauAvClick"),
    cadre("Panel2", G::Panneau, "Form1", 461, 5, 171, 414),
    centre(etiquette("Label4", "Panel2", 8, 16, 153, 16, "Mode Manuel",
                     {Famille::Systeme, 13, true, false, true})),
    etiquette("Label7", "Panel2", 18, 32, 136, 13, "Bateau arrive à Gauche", kMss11Gras),
    couvert(cadre("Bevel1", G::Biseau, "Panel2", 8, 64, 153, 113)),
    couvert(etiquette("Label2", "Panel2", 24, 80, 124, 15, "Commandes des Portes", kTnr13)),
    couvert(cadre("Bevel2", G::Biseau, "Panel2", 8, 216, 153, 113)),
    couvert(etiquette("Label3", "Panel2", 24, 232, 130, 15, "Commandes des Vannes", kTnr13)),
    porteVanne("BtFermeP1", 14, 104, "Ferme P1", "Ferme la porte de Gauche", 7,
               "Form1.BtFermeP1Click"),
    porteVanne("BtFermeP2", 88, 104, "Ferme P2", "Ferme la porte de Droite", 8,
               "Form1.BtFermeP2Click"),
    porteVanne("BtOuvreP1", 14, 136, "Ouvre P1", "Ouvre la porte de Gauche", 9,
               "Form1.BtOuvreP1Click"),
    porteVanne("BtOuvreP2", 88, 136, "Ouvre P2", "Ouvre la porte de Droite", 10,
               "Form1.BtOuvreP2Click"),
    porteVanne("BtFermeVanne1", 14, 256, "Ferme V1", "Ferme la vanne de Gauche", 11,
               "Form1.BtFermeVanne1Click"),
    porteVanne("BtFermeVanne2", 88, 256, "Ferme V2", "Ferme la vanne de Droite", 12,
               "Form1.BtFermeVanne2Click"),
    porteVanne("BtOuvreVanne1", 14, 288, "Ouvre V1", "Ouvre la vanne de Gauche", 13,
               "Form1.BtOuvreVanne1Click"),
    porteVanne("BtOuvreVanne2", 88, 288, "Ouvre V2", "Ouvre la vanne de Droite", 14,
               "Form1.BtOuvreVanne2Click"),
    // The core places these two when it shows them.
    commande("ListeProg", G::Liste, "Panel2", 7, 48, 155, 334, {}, kMss11Gras, {}, 15, {}),
    nomme(commande("TabSet1", G::Onglets, "Panel2", 7, 381, 155, 17, {}, kMss11, {}, 16, {}),
          "Côté d'arrivée de la péniche"),
    cadre("Panel1", G::PanneauPlat, "Form1", 6, 111, 448, 308),
    nomme(cadre("Scene", G::Scene, "Panel1", 0, 0, 446, 306), "Écluse"),
    nomme(cadre("PInfobasse", G::LigneEtat, "Form1", 6, 427, 448, 25), "Ligne d'état"),
    image(commande("BtRaz", G::BoutonImage, "Form1", 461, 427, 171, 25, "Remise à Zéro", kSysteme,
                   "Arrêt du système et remise en place des éléments", 17, "Form1.BtRazClick"),
          "buttons/annuler", Cote::Gauche),
    image(commande("BtPilote", G::BoutonImage, "Form1", 472, 427, 73, 25, "Pilote", kSysteme,
                   "Lance le Pilotage de l'écluse", 18, "Form1.BtPiloteClick"),
          "buttons/pilote", Cote::Droite),
    image(commande("BtStop", G::BoutonImage, "Form1", 552, 427, 73, 25, "Stop", kSysteme,
                   "Arrête le pilotage de l'écluse", 19, "Form1.BtStopClick"),
          "buttons/stop", Cote::Gauche),
};

// Puts the button in the row under the editor's two lists, which end at 22 + 147 = 169, 7 pixels
// above it. Caption, hint, picture and command are all string views, so two swapped arguments
// would compile.
constexpr ControleDecrit operation(V nom, int x, int w, V caption, V hint, V dessin, int tab,
                                   V commande_) {
  return image(commande(nom, G::BoutonImage, "Form_Prog", x, 176, w, 31, caption, kSystemeGras,
                        hint, tab, commande_),
               dessin, Cote::Gauche);
}

// Both lists share size and top; the first ends at 8 + 155 = 163 and the second starts at 168.
// With no caption, a list needs the accessible name, which repeats the label above it.
constexpr ControleDecrit listeEditeur(V nom, int x, V hint, int tab, V nomAccessible) {
  return nomme(commande(nom, G::Liste, "Form_Prog", x, 22, 155, 147, {}, kMss11Gras, hint, tab, {}),
               nomAccessible);
}

// The editor's keyboard order starts on "Insère" and ends on "Ajoute".
constexpr ControleDecrit kEditeur[] = {
    etiquette("Label1", "Form_Prog", 24, 4, 111, 16, "Liste des Actions", kSystemeGras),
    etiquette("Label2", "Form_Prog", 176, 4, 133, 16, "Liste des Conditions", kSystemeGras),
    operation("BtInsere", 101, 70, "Insère",
              "Insèrer dans le programme une ligne vide avant la sélection bleue", "buttons/ajoute",
              1, "Form_Prog.BtInsereClick"),
    operation("BtRetire", 173, 70, "Retire", "Retire la Ligne bleue du programme", "buttons/retire",
              2, "Form_Prog.BtRetireClick"),
    operation("BtEfface", 245, 70, "Efface", "Efface la Ligne bleue du programme", "buttons/efface",
              3, "Form_Prog.BtEffaceClick"),
    listeEditeur("LbAction", 8, "Sélectionne une action puis clique sur \"Ajoute\"", 4,
                 "Liste des Actions"),
    listeEditeur("LbCond", 168, "Sélectionne une condition puis clique sur \"Ajoute\"", 5,
                 "Liste des Conditions"),
    operation("BtAjoute", 13, 84, "Ajoute", "Remplir la ligne bleue du programme avec la sélection",
              "buttons/ajoute", 6, "Form_Prog.BtAjouteClick"),
};

// The parent is an argument because four buttons sit in the GbFichier group and the other four
// directly in the window.
constexpr ControleDecrit outil(V nom, V parent, int x, int y, V caption, V dessin, Genre genre,
                               int tab, V commande_, V description) {
  ControleDecrit c =
      image(commande(nom, genre, parent, x, y, 177, 36, caption, kMss11Gras, {}, tab, commande_),
            dessin, Cote::Droite);
  // The hint and nomAccessible stay empty, so this is the only longer explanation the table holds
  // for the button.
  c.description = description;
  return c;
}

// Positions inside GbFichier are relative to it: x 8 in a group at 16 makes 24, the column of
// BtPrint, and 192 makes 208, that of BtnInfo. The two Biseau frames are nobody's parent; the
// buttons drawn within them belong to the window and are placed from its corner.
constexpr ControleDecrit kOutils[] = {
    cadre("GbFichier", G::Groupe, "DlgOutils", 16, 8, 377, 105, " Fichiers ", kMss11Gras),
    outil("BtNew", "GbFichier", 8, 21, "Nouveau  Programme", "buttons/nouveau", G::BoutonOutil, 1,
          "DlgOutils.BtNewClick", "Efface les deux programmes pour en écrire de nouveaux"),
    outil("BtLoad", "GbFichier", 8, 61, "Ouvrir  un  Programme", "buttons/floppy", G::BoutonOutil,
          2, "DlgOutils.BtLoadClick", "Charge un programme enregistré dans un fichier"),
    outil("BtSave", "GbFichier", 192, 21, "Enregistrer le Programme", "buttons/enregistre",
          G::BoutonOutil, 3, "DlgOutils.BtSaveClick", "Enregistre le programme dans son fichier"),
    outil("BtSaveAs", "GbFichier", 192, 61, "Enregistrer Sous...", "buttons/enregistre",
          G::BoutonOutil, 4, "DlgOutils.BtSaveAsClick",
          "Enregistre le programme dans un fichier à nommer"),
    cadre("Bevel1", G::Biseau, "DlgOutils", 16, 128, 377, 73, {}, kMss11Gras),
    cadre("Bevel2", G::Biseau, "DlgOutils", 16, 216, 377, 57, {}, kMss11Gras),
    outil("BtPrint", "DlgOutils", 24, 146, "Imprimer le Programme", "buttons/imprimante",
          G::BoutonOutil, 5, "DlgOutils.BtPrintClick", "Imprime les programmes des deux côtés"),
    outil("BtnInfo", "DlgOutils", 208, 146, "à Propos..", "buttons/info", G::BoutonOutil, 6,
          "DlgOutils.BtnInfoClick", "Montre les auteurs et la version du simulateur"),
    centre(outil("BtQuitter", "DlgOutils", 24, 229, "Quitter l'écluse", "buttons/porte",
                 G::BoutonOutil, 7, "DlgOutils.BtQuitterClick", "Ferme le simulateur")),
    centre(outil("CancelBtn", "DlgOutils", 208, 229, "Retour", "buttons/retour", G::BoutonOutil, 8,
                 "DlgOutils.CancelBtnClick", "Ferme cette fenêtre et revient à l'écluse")),
};

// Both about boxes have a panel of this name. Names need to be unique only within one window,
// since controleDecrit searches a single window's table.
constexpr ControleDecrit texte(V nom, int x, int y, int w, int h, V caption, int pixels,
                               bool gras) {
  return etiquette(nom, "BackGroundPanel", x, y, w, h, caption, tnr(pixels, gras));
}

// The window itself is the parent, which puts the button below the panel, whose bottom is at 6 +
// 112 = 118. It is the only control with a keyboard rank in these boxes, and their defaut field
// finds it by the name "OKBtn".
constexpr ControleDecrit ok(V fenetre) {
  return commande("OKBtn", G::Bouton, fenetre, 104, 196, 77, 27, "OK", kSysteme, {}, 1, {});
}

// The rows go from top to bottom, whatever the numbers in their names. NAVILO_VERSION is joined to
// the text beside it, so it must remain a macro for a string literal; a constant variable would
// not compile there.
constexpr ControleDecrit kApropos1[] = {
    cadre("BackGroundPanel", G::Fond, "Apropos1", 11, 6, 270, 112),
    texte("Commentaire3", 32, 4, 196, 26, "Pilotage de l'écluse", 24, true),
    texte("Commentaire4", 48, 31, 175, 24, "Windows 3.1   V " NAVILO_VERSION, 21, true),
    texte("Commentaire2", 24, 61, 86, 19, "Conception...", 16, false),
    texte("Commentaire1", 8, 80, 138, 19, "...et programmation :", 16, false),
    ok("Apropos1"),
};

// The portrait fills 8 to 78 across the panel, and the texts start at 96 to stay clear of it.
constexpr ControleDecrit kApropos2[] = {
    cadre("BackGroundPanel", G::Fond, "Apropos2", 11, 6, 262, 112, {}, kMss11Gras),
    nomme(image(cadre("ImageZorm", G::Image, "BackGroundPanel", 8, 6, 70, 99, {}, kMss11Gras),
                "portrait"),
          "Portrait du programmeur"),
    texte("Commentaire1", 96, 27, 152, 19, "Programmeur fatigué...", 16, false),
    texte("Commentaire2", 96, 45, 114, 19, "   ... mais content.", 16, false),
    texte("Commentaire3", 96, 68, 128, 19, "Pilotage de l'écluse", 16, true),
    texte("Commentaire4", 96, 87, 131, 19, "Windows 3.1   V " NAVILO_VERSION, 16, true),
    ok("Apropos2"),
};

// The keyboard order runs with the order of building, so that a view that
// builds in the table's order has it without another table.
constexpr bool ordreCroissant(std::span<const ControleDecrit> controles) {
  // Starting from 0 forces the first rank to be 1. After that 1, 2, 4 fails on the 4 and 1, 2, 2
  // on the repeat, while a table without ranks passes.
  int dernier = 0;
  for (const ControleDecrit& c : controles) {
    // Labels, frames and panels take no focus and may stand anywhere between ranked controls.
    if (c.tab == 0) continue;
    if (c.tab != dernier + 1) return false;
    dernier = c.tab;
  }
  return true;
}
// Only ranks are checked: a misspelt parent, or one placed after its child, still compiles. A new
// window's table has to be added here by hand.
static_assert(ordreCroissant(kForm1) && ordreCroissant(kEditeur) && ordreCroissant(kOutils) &&
              ordreCroissant(kApropos1) && ordreCroissant(kApropos2));

// Escape performs "Remise à Zéro", the window's cancel button.
const FenetreDecrite kFenetreForm1{"Form1",  kCaptionManuel, 646, 467,
                                   kSysteme, kForm1,         {},  "BtRaz"};
// Names no button for Enter or Escape: both fields stay empty.
const FenetreDecrite kFenetreEditeur{
    "Form_Prog", "Construction du Programme", 343, 218, kSystemeGras, kEditeur};
// Enter and Escape both press "Retour", so neither key can quit the simulator by way of "Quitter
// l'écluse".
const FenetreDecrite kFenetreOutils{
    "DlgOutils", "   Outils de Sauvegarde, d'Impression  et autres..",
    409,         286,
    kMss11Gras,  kOutils,
    "CancelBtn", "CancelBtn"};
const FenetreDecrite kFenetreApropos1{"Apropos1", "  A propos..", 292,    230,
                                      kSysteme,   kApropos1,      "OKBtn"};
// The empty Escape name is there to reach aqua, the last member; the other windows leave aqua
// false.
const FenetreDecrite kFenetreApropos2{"Apropos2", "A propos..", 283, 230, kMss11Gras,
                                      kApropos2,  "OKBtn",      {},  true};

// Holds addresses, so its entries are the same objects that the functions below return. The size
// is written out: raising it without adding an address would leave a null pointer for callers to
// follow.
const std::array<const FenetreDecrite*, 5> kFenetres{
    &kFenetreForm1, &kFenetreEditeur, &kFenetreOutils, &kFenetreApropos1, &kFenetreApropos2};

}  // namespace

const FenetreDecrite& fenetreForm1() {
  return kFenetreForm1;
}
const FenetreDecrite& fenetreEditeur() {
  return kFenetreEditeur;
}
const FenetreDecrite& fenetreOutils() {
  return kFenetreOutils;
}
const FenetreDecrite& fenetreApropos1() {
  return kFenetreApropos1;
}
const FenetreDecrite& fenetreApropos2() {
  return kFenetreApropos2;
}
std::span<const FenetreDecrite* const> fenetresDecrites() {
  return kFenetres;
}

// Compares whole names, case included, and returns the first match as a pointer into the window's
// own table, which lasts as long as the program. A window's own name is not in its table, so
// following parents from BtFermeP1 gives Panel2, then null for "Form1".
const ControleDecrit* controleDecrit(const FenetreDecrite& f, std::string_view nom) {
  for (const ControleDecrit& c : f.controles) {
    if (c.nom == nom) return &c;
  }
  return nullptr;
}

// Has no default case, so a compiler that warns about unhandled enum values can point out a newly
// added answer.
std::string_view libelleReponse(Reponse r) {
  switch (r) {
    case Reponse::Oui:
      return "&Oui";
    case Reponse::Non:
      return "&Non";
    case Reponse::OK:
      return "&OK";
    case Reponse::Annuler:
      return "&Annuler";
    // Not a button, so it leaves the switch and gets the empty text.
    case Reponse::Aucune:
      break;
  }
  return {};
}

// The enum's value is the index, so the names must stay in Genre's order: Liste is 10 and reads
// the eleventh entry. Nothing checks the bounds; a new kind needs its name at the same place here.
std::string_view nomGenre(Genre g) {
  constexpr std::string_view kNoms[] = {"Groupe",      "Panneau",      "Fond",   "PanneauPlat",
                                        "Biseau",      "Etiquette",    "Bouton", "BoutonImage",
                                        "BoutonOutil", "Interrupteur", "Liste",  "Onglets",
                                        "Scene",       "LigneEtat",    "Image"};
  // The array is local, but the view returned is a copy that points to a string literal, so it
  // stays valid after the call.
  return kNoms[static_cast<int>(g)];
}

// Follows Famille's order in the same way, but gives font names and not the enum's spelling:
// MsSansSerif, value 2, gives "MS Sans Serif".
std::string_view nomFamille(Famille f) {
  constexpr std::string_view kNoms[] = {"System", "Times New Roman", "MS Sans Serif"};
  return kNoms[static_cast<int>(f)];
}

}  // namespace navilo
