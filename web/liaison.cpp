// The binding layer between the page and the core: the simulator built once on
// the web seams, the windows' description the page builds its DOM from, and
// every handler the page's controls call, by the name the description gives
// it. The page reads the whole state back as JSON after each call
// (etat_json.h).
#include <emscripten.h>
#include <sys/stat.h>

#include <array>
#include <memory>
#include <string>

#include "app/application.h"
#include "app/commandes.h"
#include "files/fichier_prg.h"
#include "web/etat_json.h"
#include "web/seams_web.h"

namespace navilo::web {
namespace {

struct Simulateur {
  TimerWeb timer1{0};
  TimerWeb timer2{1};
  TimerWeb timerApropos{2};
  BalayageWeb balayage;
  DialoguesWeb dialogues;
  ImprimanteWeb imprimante;
  std::unique_ptr<Application> app;
  std::array<std::string, 2> etat;
  // The two parts as the page last drew them (navilo_etat_nouveau).
  std::array<std::string, 2> dessine;
  std::array<std::int32_t, navilo::web::kNombresMouvement> nombres{};
  // The last ".PRG" image handed to the page (navilo_image_prg).
  std::string image;
  // The programs' image when the simulator started: the empty start, not
  // worth keeping.
  std::string depart;
};

Simulateur& sim() {
  static Simulateur s;
  return s;
}

Form1& f() {
  return sim().app->form1;
}

std::string imageDesProgrammes() {
  const auto& p = f().programmes;
  return octetsPrg(p.ProgGauche, p.ProgDroite);
}

// The programs of a file as a save would write them; empty when it cannot be
// read as a program file.
std::string imageDuFichier(const char* chemin) {
  const LecturePrg lecture = lisFichierPrg(chemin, LecteurTexte::Acces::Laisse);
  return lecture.lu() ? octetsPrg(lecture.programmes.gauche, lecture.programmes.droite)
                      : std::string();
}

}  // namespace
}  // namespace navilo::web

using navilo::web::sim;

extern "C" {

// Builds the simulator as the application starts it: its windows created, the
// phrase files read from the folder embedded in the page.
EMSCRIPTEN_KEEPALIVE void navilo_demarre() {
  auto& s = sim();
  if (s.app) return;
  // Emscripten's file system starts with a mask that leaves a new file with no
  // permission at all: the files the pupil saves get the usual ones.
  ::umask(022);
  s.app = std::make_unique<navilo::Application>(
      navilo::Seams{s.timer1, s.timer2, s.timerApropos, s.balayage, s.dialogues, s.imprimante},
      std::vector<std::string>{"/navilo"});
  s.depart = navilo::web::imageDesProgrammes();
}

// The two text parts of the state (etat_json.h): 0 the texts that go with a
// motion, 1 the rest.
EMSCRIPTEN_KEEPALIVE const char* navilo_etat(int partie) {
  auto& s = sim();
  if (!s.app) return "null";
  s.etat[partie == 0 ? 0 : 1] =
      partie == 0 ? navilo::web::etatMouvementJson(*s.app) : navilo::web::etatControlesJson(*s.app);
  return s.etat[partie == 0 ? 0 : 1].c_str();
}

// A part of the state only when it differs from what the page last drew; else
// null, and the page has nothing to decode or compare.
EMSCRIPTEN_KEEPALIVE const char* navilo_etat_nouveau(int partie) {
  auto& s = sim();
  if (!s.app) return "null";
  const std::size_t k = partie == 0 ? 0 : 1;
  std::string t =
      k == 0 ? navilo::web::etatMouvementJson(*s.app) : navilo::web::etatControlesJson(*s.app);
  if (t == s.dessine[k]) return nullptr;
  s.dessine[k] = std::move(t);
  return s.dessine[k].c_str();
}

// The numbers of what a motion changes (etat_json.h), in place.
EMSCRIPTEN_KEEPALIVE const std::int32_t* navilo_nombres() {
  auto& s = sim();
  if (s.app) navilo::web::etatMouvementNombres(*s.app, s.nombres);
  return s.nombres.data();
}

// The windows as the page builds them (etat_json.h).
EMSCRIPTEN_KEEPALIVE const char* navilo_description() {
  static const std::string description = navilo::web::descriptionJson();
  return description.c_str();
}

// A command by the name the description gives it; 0 for a name no window has.
EMSCRIPTEN_KEEPALIVE int navilo_commande(const char* nom) {
  if (!sim().app || nom == nullptr) return 0;
  return navilo::lanceCommande(navilo::web::f(), nom) ? 1 : 0;
}

// A file dropped on the page, already in the simulator's folder: the window
// takes it by its one rule, whatever the mode.
EMSCRIPTEN_KEEPALIVE void navilo_depose(const char* chemin) {
  if (sim().app && chemin != nullptr) navilo::web::f().FichierDepose(chemin);
}

EMSCRIPTEN_KEEPALIVE void navilo_top(int numero) {
  auto& s = sim();
  navilo::web::TimerWeb* timers[] = {&s.timer1, &s.timer2, &s.timerApropos};
  if (numero < 0 || numero > 2 || !timers[numero]->enabled()) return;
  timers[numero]->top();
}

// The pupil's selection in a list: 0 the listing, 1 the actions, 2 the conditions.
EMSCRIPTEN_KEEPALIVE void navilo_liste(int liste, int ligne) {
  if (!sim().app) return;
  auto& f = navilo::web::f();
  switch (liste) {
    case 0:
      f.programmes.ListeProg.itemIndex = ligne;
      f.programmes.ListeProgClick();
      break;
    case 1:
      f.formProg.LbAction.itemIndex = ligne;
      f.formProg.LbActionClick();
      break;
    case 2:
      f.formProg.LbCond.itemIndex = ligne;
      f.formProg.LbCondClick();
      break;
    default:
      break;
  }
}

EMSCRIPTEN_KEEPALIVE void navilo_onglet(int index) {
  if (sim().app) navilo::web::f().programmes.setTabIndex(index);
}

// Where the pupil dragged the editor panel, in the layout's pixels: kept inside
// the browser's view, as the desktop keeps the window on the screen.
EMSCRIPTEN_KEEPALIVE void navilo_editeur_place(int gauche, int haut) {
  if (!sim().app) return;
  auto& ed = navilo::web::f().formProg;
  const navilo::Bureau& b = ed.bureau;
  const navilo::Coin c = navilo::placeDansEcran(b, gauche, haut, b.largeurCadre, b.hauteurCadre);
  ed.fenetre.place(c.gauche, c.haut);
}

// Where the main window stands and the room around it, in the layout's pixels,
// and the editor panel's outer size: what the editor is placed from.
EMSCRIPTEN_KEEPALIVE void navilo_bureau(int gauche, int haut, int libreGauche, int libreHaut,
                                        int libreLargeur, int libreHauteur, int largeurCadre,
                                        int hauteurCadre) {
  if (!sim().app) return;
  navilo::Bureau& b = navilo::web::f().formProg.bureau;
  b.gaucheForm1 = gauche;
  b.hautForm1 = haut;
  b.gaucheDisponible = libreGauche;
  b.hautDisponible = libreHaut;
  b.largeurDisponible = libreLargeur;
  b.hauteurDisponible = libreHauteur;
  b.largeurCadre = largeurCadre;
  b.hauteurCadre = hauteurCadre;
}

EMSCRIPTEN_KEEPALIVE void navilo_apropos(int montre) {
  if (!sim().app) return;
  if (montre) {
    sim().app->apropos2.FormShow();
  } else {
    sim().app->apropos2.OKBtnClick();
  }
}

// The two programs as a ".PRG" file holds them, byte for byte: what the page
// keeps in the browser's storage as the pupil works. Its length follows in
// navilo_image_taille.
EMSCRIPTEN_KEEPALIVE const char* navilo_image_prg() {
  auto& s = sim();
  if (!s.app) return nullptr;
  s.image = navilo::web::imageDesProgrammes();
  return s.image.data();
}

// Whether an image of the programs is worth keeping, or taking back: it is not
// the empty start.
EMSCRIPTEN_KEEPALIVE int navilo_image_a_garder(const char* image, int taille) {
  if (!sim().app || image == nullptr || taille < 0) return 0;
  return std::string_view(image, static_cast<std::size_t>(taille)) != sim().depart ? 1 : 0;
}

// Whether the programs hold changes that no file keeps: they are not the empty
// start, and not what the current file holds (the browser asks before the tab
// closes).
EMSCRIPTEN_KEEPALIVE int navilo_travail_modifie() {
  auto& s = sim();
  if (!s.app) return 0;
  const std::string image = navilo::web::imageDesProgrammes();
  if (image == s.depart) return 0;
  const std::string& chemin = navilo::web::f().fichiers.CheminFichier;
  return chemin.empty() || navilo::web::imageDuFichier(chemin.c_str()) != image ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE int navilo_image_taille() {
  return static_cast<int>(sim().image.size());
}

// How many lines the core reads of a program file: the page reads no more of a
// large one.
EMSCRIPTEN_KEEPALIVE int navilo_lignes_prg() {
  return 1 + 2 * navilo::kNombreLignes;
}

// The question the page asks, once the start-up box is closed, when the
// browser kept the programs of an earlier session: its default answer takes
// them back.
EMSCRIPTEN_KEEPALIVE const char* navilo_question_reprise() {
  static const std::string question = navilo::web::messageJson(navilo::messageConfirmation(
      "Le navigateur a gardé les programmes de ta dernière séance.\rVeux-tu les reprendre ?"));
  return question.c_str();
}

// Whether the current file has no name since a new program ("Nouveau").
EMSCRIPTEN_KEEPALIVE int navilo_sans_nom() {
  if (!sim().app) return 1;
  const auto& fi = navilo::web::f().fichiers;
  return fi.NomFichier.empty() && !fi.CheminFichier.empty() ? 1 : 0;
}

// The programs the page kept, taken back at its next opening: in programming
// mode if they were shown there (a run is not taken back), on the tab they were
// shown on. 0 when the image is refused, and nothing changed.
EMSCRIPTEN_KEEPALIVE int navilo_reprend(const char* image, int taille, const char* chemin,
                                        int sansNom, int programmation, int onglet) {
  if (!sim().app || image == nullptr || taille < 0 || chemin == nullptr) return 0;
  auto& f = navilo::web::f();
  const std::string_view octets(image, static_cast<std::size_t>(taille));
  if (!navilo::lisOctetsPrg(octets).lu()) return 0;
  if (programmation != 0 && f.etat.Mode != navilo::kModeProgrammation) f.ISwOffClick();
  if (!f.fichiers.reprendPrg(octets, chemin, sansNom != 0)) return 0;
  f.programmes.setTabIndex(onglet == 1 ? 1 : 0);
  return 1;
}

// For the tests alone: a line of a program changed behind the checker's back
// once a run has started, the one way to the run's error for a condition that
// is none (0 the left program, 1 the right one).
EMSCRIPTEN_KEEPALIVE void navilo_change_ligne(int cote, int ligne, const char* code) {
  if (!sim().app || ligne < 0 || ligne >= navilo::kNombreLignes || code == nullptr) return;
  auto& p = navilo::web::f().programmes;
  (cote == 0 ? p.ProgGauche : p.ProgDroite)[static_cast<std::size_t>(ligne)] = code;
}

}  // extern "C"
