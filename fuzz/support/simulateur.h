// The whole simulator with no window, driven by the bytes of a fuzz input as a
// pupil would drive it: only visible and enabled controls are used, a box is
// answered from the input, and the simulated clock moves on by ticks. After every
// step and every tick the lock's invariants and the store's are checked.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "app/application.h"
#include "common/banc/banc_simule.h"
#include "fuzz/support/verifie.h"
#include "tests/support/situations_ecluse.h"

namespace navilo::fuzz {

// The bytes of an input, taken one at a time; zeros once they are used up.
class Octets {
 public:
  Octets(const std::uint8_t* data, std::size_t taille) : data_(data), taille_(taille) {}
  bool fini() const { return position_ >= taille_; }
  std::uint8_t suivant() { return fini() ? 0 : data_[position_++]; }
  // A value from 0 to n - 1.
  int parmi(int n) { return suivant() % n; }

 private:
  const std::uint8_t* data_;
  std::size_t taille_;
  std::size_t position_ = 0;
};

struct Simulateur {
  BancSimule banc;
  Application app{banc.seams(), {NAVILO_SOURCE_DIR "/assets"}};
  Form1& f = app.form1;
  EtatEcluse& etat = f.etat;
  Scene& scene() { return f.ecluse.scene; }

  Simulateur() {
    // The refusal messages' seed is the input's, not the time of day.
    f.ecluse.graineHorloge = [] { return 7u; };
    f.PremiereActivation = 0;
  }
};

// What holds at every moment; on a breach, the run aborts with what broke.
inline void verifieEcluse(Simulateur& s) {
  Form1& f = s.f;
  const std::string securite = test::violationSecurite(s);
  verifie(securite.empty(), securite);
  verifie((f.etat.Mouvement == kAucunMouvement) == !s.banc.timer1.enabled(),
          "Mouvement " + std::to_string(f.etat.Mouvement) + " et Timer1 " +
              (s.banc.timer1.enabled() ? "actif" : "arrete"));
  if (f.etat.Mouvement == kAucunMouvement) {
    const std::string repos = test::violationAuRepos(s);
    verifie(repos.empty(), "au repos : " + repos);
  }
  verifie(f.etat.Mode <= kModePilotage, "Mode " + std::to_string(f.etat.Mode));
  verifie(s.banc.timer2.enabled() == (f.etat.Mode == kModePilotage),
          "Timer2 et le mode ne vont pas ensemble");
}

// The above, and the store and its listing.
inline void verifieTout(Simulateur& s) {
  verifieEcluse(s);
  const Programmes& p = s.f.programmes;
  verifie(p.ListeProg.items.size() == kNombreLignes, "le listing n'a plus 25 lignes");
  verifie(p.ListeProg.itemIndex >= -1 && p.ListeProg.itemIndex < kNombreLignes,
          "selection du listing hors des lignes");
  verifie(p.LigneCourante >= -1 && p.LigneCourante <= kNombreLignes,
          "LigneCourante " + std::to_string(p.LigneCourante));
  for (int i = 0; i < kNombreLignes; ++i) {
    const std::string& texte = p.ListeProg.items[static_cast<std::size_t>(i)];
    verifie(utf8Valide(texte), "ligne " + std::to_string(i) + " du listing hors UTF-8");
    verifie(texte == Programmes::texteListing(p.ProgrammeCourant()[static_cast<std::size_t>(i)], i),
            "la ligne " + std::to_string(i) + " du listing n'est pas celle du programme");
  }
}

// Up to n ticks of the simulated clock, checking after each.
inline void tops(Simulateur& s, int n) {
  for (int t = 0; t < n && s.banc.horloge.prochainTop(); ++t) verifieEcluse(s);
}

// Answers for the next boxes, drawn from the input.
inline void reponses(Simulateur& s, Octets& o) {
  s.banc.dialogues.reponses.clear();
  const int n = o.parmi(4);
  for (int i = 0; i < n; ++i) {
    s.banc.dialogues.reponses.push_back(o.parmi(2) == 0 ? Reponse::Oui : Reponse::Non);
  }
}

inline bool actif(const Controle& c) {
  return c.visible && c.enabled;
}

// One thing the pupil does, or time passing.
inline void pas(Simulateur& s, Octets& o) {
  Form1& f = s.f;
  Ecluse& e = f.ecluse;
  EditeurProgramme& ed = f.formProg;
  Programmes& p = f.programmes;
  reponses(s, o);
  const int choix = o.parmi(32);
  // Only the editor and "Nouveau" change the programs: the commands, the modes,
  // the checker and the pilot run never lose a line of them.
  const bool changeLesProgrammes = choix >= 19 && choix <= 25;
  const Programme gauche = p.ProgGauche;
  const Programme droite = p.ProgDroite;
  const int onglet = p.TabSet1.tabIndex;
  if (choix < 8) {
    // The gate and valve buttons are always there.
    (e.*test::kCommandes[static_cast<std::size_t>(choix)].clic)();
  } else if (choix == 8) {
    if (actif(e.BtBateauG)) e.BtBateauGClick();
  } else if (choix == 9) {
    if (actif(e.BtBateauD)) e.BtBateauDClick();
  } else if (choix == 10) {
    if (actif(e.BtBateauAv)) e.BtBateauAvClick();
  } else if (choix == 11) {
    if (actif(e.BtRaz)) e.BtRazClick();
  } else if (choix == 12) {
    if (f.ISwOff.visible) f.ISwOffClick();
  } else if (choix == 13) {
    if (f.ISwOn.visible) f.ISwOnClick();
  } else if (choix == 14) {
    if (actif(f.BtPilote)) f.BtPiloteClick();
  } else if (choix == 15) {
    if (actif(f.BtStop)) f.BtStopClick();
  } else if (choix == 16) {
    f.FormCloseQuery();
  } else if (choix == 17) {
    if (actif(p.ListeProg)) {
      p.selectionne(o.parmi(kNombreLignes + 1) - 1);
      p.ListeProgClick();
    }
  } else if (choix == 18) {
    if (actif(p.TabSet1)) p.setTabIndex(o.parmi(2));
  } else if (choix <= 24) {
    if (!ed.fenetre.visible) return;
    switch (choix) {
      case 19:
        ed.LbAction.itemIndex = o.parmi(static_cast<int>(ed.LbAction.items.size()) + 1) - 1;
        ed.LbActionClick();
        break;
      case 20:
        ed.LbCond.itemIndex = o.parmi(static_cast<int>(ed.LbCond.items.size()) + 1) - 1;
        ed.LbCondClick();
        break;
      case 21:
        ed.BtAjouteClick();
        break;
      case 22:
        ed.BtInsereClick();
        break;
      case 23:
        ed.BtRetireClick();
        break;
      default:
        ed.BtEffaceClick();
        break;
    }
  } else if (choix == 25) {
    if (actif(f.BtOutils)) f.fichiers.NouveauPrg();
  } else if (choix < 29) {
    tops(s, 1 + o.parmi(40));
  } else {
    // A whole motion, or the run's next steps.
    tops(s, 400);
  }
  verifieTout(s);
  if (!changeLesProgrammes) {
    verifie(p.ProgGauche == gauche && p.ProgDroite == droite,
            "un programme a change sans l'editeur");
  } else if (choix != 25) {
    // The editor works on the program of the tab shown, and on that one alone.
    verifie((onglet == 0 ? p.ProgDroite == droite : p.ProgGauche == gauche),
            "l'editeur a change le programme de l'autre onglet");
  }
}

}  // namespace navilo::fuzz
