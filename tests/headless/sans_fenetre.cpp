// The whole simulator with no window and no toolkit: a plain program that links
// only the core, builds the main window's behaviour on the simulated clock with
// scripted answers to every box, and works the lock as a pupil would. It fails,
// naming the step, as soon as the core does not do what the window would.
#include <cstdlib>
#include <iostream>
#include <string>

#include "app/application.h"
#include "common/banc/banc_simule.h"
#include "tests/support/exemple_pilotage.h"

namespace {

using navilo::Ecluse;

int echecs = 0;

void verifie(bool vrai, const std::string& quoi) {
  std::cout << (vrai ? "ok     " : "ÉCHEC  ") << quoi << '\n';
  if (!vrai) ++echecs;
}

struct Simulateur {
  navilo::BancSimule banc;
  navilo::Application app{banc.seams(), {NAVILO_SOURCE_DIR "/assets"}};
  navilo::Form1& f = app.form1;
  Ecluse& e = f.ecluse;

  // A click, then the simulated clock runs until the motion it started is over.
  void clique(void (Ecluse::*commande)(), const char* nom) {
    (e.*commande)();
    banc.horloge.jusqua([&] { return f.etat.Mouvement == 0; });
    std::cout << "       " << nom << " ->" << f.PInfobasse.caption << '\n';
  }

  bool situationInitiale() const {
    const auto& s = f.etat;
    return s.Mouvement == 0 && s.EauHaute == 1 && s.Porte1Fermee == 1 && s.Porte2Fermee == 1 &&
           s.Vanne1Fermee == 1 && s.Vanne2Fermee == 0 && s.PositionPeniche == 5 &&
           !e.scene.Ibateau1.visible && !e.scene.IBateau2.visible && !banc.timer1.enabled();
  }
};

void passageDeGaucheADroite() {
  Simulateur s;
  s.f.FormCreate();
  s.f.FormActivate();
  verifie(s.banc.dialogues.modales.size() == 1, "la boîte de démarrage s'est montrée une fois");
  verifie(s.situationInitiale(), "l'écluse part de sa situation initiale");

  s.clique(&Ecluse::BtBateauGClick, "arrive gauche");
  verifie(s.f.etat.PositionPeniche == 1, "la péniche attend à gauche");
  s.clique(&Ecluse::BtFermeVanne2Click, "Ferme Vanne 2");
  s.clique(&Ecluse::BtOuvreVanne1Click, "Ouvre Vanne 1");
  verifie(s.f.etat.EauHaute == 0, "l'eau est descendue");
  s.clique(&Ecluse::BtOuvreP1Click, "Ouvre P1");
  s.clique(&Ecluse::BtBateauAvClick, "Avance Péniche");
  verifie(s.f.etat.PositionPeniche == 2, "la péniche est dans le sas");
  s.clique(&Ecluse::BtFermeP1Click, "Ferme P1");
  s.clique(&Ecluse::BtFermeVanne1Click, "Ferme Vanne 1");
  s.clique(&Ecluse::BtOuvreVanne2Click, "Ouvre Vanne 2");
  verifie(s.f.etat.EauHaute == 1, "l'eau est montée avec la péniche");
  s.clique(&Ecluse::BtOuvreP2Click, "Ouvre P2");
  s.clique(&Ecluse::BtBateauAvClick, "Avance Péniche");
  verifie(!s.e.scene.Ibateau1.visible, "la péniche est sortie à droite");
  s.clique(&Ecluse::BtFermeP2Click, "Ferme P2");
  verifie(s.situationInitiale(), "l'écluse est revenue à sa situation initiale");
  verifie(s.banc.dialogues.messages.empty(), "aucune alarme en chemin");
}

// A program that opens gate 1 on high water: in pilot mode the alarm ends the
// run with the Stop command, back to programming mode.
void alarmeEnPilotage() {
  Simulateur s;
  s.f.FormCreate();
  s.f.ISwOffClick();
  navilo::exemple::charge(s.f.programmes, {"eOPG", "tP1O", "r"}, navilo::exemple::kProgDroite);
  s.f.BtPiloteClick();
  verifie(s.f.etat.Mode == navilo::kModePilotage && s.banc.dialogues.messages.empty(),
          "les deux programmes sont acceptés, mode pilotage");
  s.e.BtBateauGClick();
  s.banc.horloge.jusqua([&] { return !s.banc.dialogues.messages.empty(); }, 1000);
  verifie(s.banc.dialogues.messages.size() == 1 && s.banc.dialogues.messages[0].titre == "Erreur",
          "ouvrir la porte 1 sur l'eau haute lève une alarme");
  verifie(s.f.etat.Mode == navilo::kModeProgrammation && !s.banc.timer2.enabled(),
          "l'alarme a effectué le Stop : retour au mode programmation, Timer2 arrêté");
  verifie(s.f.etat.Porte1Fermee == 1, "la porte 1 est restée fermée");
  s.banc.horloge.avance(10'000);
  verifie(s.banc.dialogues.messages.size() == 1, "plus aucun pas du programme ensuite");
}

}  // namespace

int main() {
  passageDeGaucheADroite();
  alarmeEnPilotage();
  if (echecs != 0) {
    std::cout << echecs << " vérification(s) en échec\n";
    return EXIT_FAILURE;
  }
  return EXIT_SUCCESS;
}
