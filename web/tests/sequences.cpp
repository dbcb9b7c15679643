// Seeded random sequences of the main window's commands on the simulated
// bench, the lock's whole state written after every step. Built natively and to
// WebAssembly: the differential test runs both and compares every line, so
// that the page runs the very program the desktop runs.
//   sequences [GRAINE [SEQUENCES [PAS]]]
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "app/application.h"
#include "common/banc/banc_simule.h"
#include "tests/support/exemple_pilotage.h"

namespace {

using navilo::Ecluse;
using navilo::Form1;

void ecrit(const Form1& f, const navilo::BancSimule& b, unsigned sequence, int pas,
           const char* commande) {
  const auto& e = f.etat;
  std::printf("%u.%d %s | %d %d %d %d %d %d %d %d %d |", sequence, pas, commande, e.Mouvement,
              e.EauHaute, e.Porte1Fermee, e.Porte2Fermee, e.Vanne1Fermee, e.Vanne2Fermee,
              e.PositionPeniche, e.SensPeniche, e.Mode);
  for (const navilo::Image* i : f.ecluse.scene.empilement()) {
    std::printf(" %d,%d,%d", i->visible ? 1 : 0, i->left, i->top);
  }
  std::printf(" | %s | %lld ms | %zu boîtes", f.PInfobasse.caption.c_str(),
              static_cast<long long>(b.horloge.maintenant()), b.dialogues.messages.size());
  if (!b.dialogues.messages.empty())
    std::printf(" : %s", b.dialogues.messages.back().texte.c_str());
  std::printf(" | ligne %d\n", f.programmes.LigneCourante);
}

struct Commande {
  const char* nom;
  void (*faire)(Form1&);
};

const Commande kCommandes[] = {
    {"Ferme P1", [](Form1& f) { f.ecluse.BtFermeP1Click(); }},
    {"Ouvre P1", [](Form1& f) { f.ecluse.BtOuvreP1Click(); }},
    {"Ferme P2", [](Form1& f) { f.ecluse.BtFermeP2Click(); }},
    {"Ouvre P2", [](Form1& f) { f.ecluse.BtOuvreP2Click(); }},
    {"Ferme V1", [](Form1& f) { f.ecluse.BtFermeVanne1Click(); }},
    {"Ouvre V1", [](Form1& f) { f.ecluse.BtOuvreVanne1Click(); }},
    {"Ferme V2", [](Form1& f) { f.ecluse.BtFermeVanne2Click(); }},
    {"Ouvre V2", [](Form1& f) { f.ecluse.BtOuvreVanne2Click(); }},
    {"arrive gauche", [](Form1& f) { f.ecluse.BtBateauGClick(); }},
    {"arrive droite", [](Form1& f) { f.ecluse.BtBateauDClick(); }},
    {"Avance Péniche", [](Form1& f) { f.ecluse.BtBateauAvClick(); }},
    {"Remise à Zéro", [](Form1& f) { f.ecluse.BtRazClick(); }},
    {"Programmation",
     [](Form1& f) {
       f.ISwOffClick();
       navilo::exemple::charge(f.programmes, navilo::exemple::kProgGauche,
                               navilo::exemple::kProgDroite);
     }},
    {"Pilote", [](Form1& f) { f.BtPiloteClick(); }},
    {"Stop", [](Form1& f) { f.BtStopClick(); }},
    {"Manuel", [](Form1& f) { f.ISwOnClick(); }},
};

}  // namespace

int main(int argc, char** argv) {
  const unsigned graine = argc > 1 ? static_cast<unsigned>(std::strtoul(argv[1], nullptr, 10)) : 1;
  const unsigned sequences =
      argc > 2 ? static_cast<unsigned>(std::strtoul(argv[2], nullptr, 10)) : 20;
  const int pas = argc > 3 ? std::atoi(argv[3]) : 60;
  for (unsigned s = 0; s < sequences; ++s) {
    std::mt19937 tirage(graine * 1000u + s);
    navilo::BancSimule banc;
    navilo::Application app(banc.seams(), {NAVILO_SOURCE_DIR "/assets"});
    Form1& f = app.form1;
    f.ecluse.graineHorloge = [&tirage] { return static_cast<unsigned>(tirage()); };
    f.FormActivate();
    ecrit(f, banc, s, 0, "départ");
    // Plain remainders: the standard distributions differ from one library to
    // the other, the generator does not.
    const auto choix = [&tirage] { return tirage() % std::size(kCommandes); };
    const auto attente = [&tirage] { return static_cast<int>(tirage() % 3001); };
    for (int p = 1; p <= pas; ++p) {
      const Commande& c = kCommandes[choix()];
      c.faire(f);
      // Sometimes the next command comes during the motion, sometimes after it.
      if (tirage() % 2 == 0) {
        banc.horloge.avance(attente());
      } else {
        banc.horloge.jusqua([&] { return f.etat.Mouvement == 0; }, 2000);
      }
      ecrit(f, banc, s, p, c.nom);
    }
  }
  return EXIT_SUCCESS;
}
