// What the desktop build makes of program files, for the web edition's tests
// to compare the page with:
//   prg_natif lis FICHIER          the listing of both programs, or the refusal
//   prg_natif reecrit FICHIER      the bytes the desktop writes for its programs
//   prg_natif exemple              the bytes of the worked example's two programs
//   prg_natif imprime FICHIER NOM  the printout's lines, NOM as the file's path
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

#include "app/form1.h"
#include "common/banc/banc_simule.h"
#include "files/fichier_prg.h"
#include "program/programmes.h"
#include "tests/support/exemple_pilotage.h"

namespace {

int usage() {
  std::cerr << "usage : prg_natif lis|reecrit|exemple|imprime [FICHIER [NOM]]\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return usage();
  const std::string action = argv[1];
  if (action == "exemple") {
    std::cout << navilo::octetsPrg(navilo::exemple::programme(navilo::exemple::kProgGauche),
                                   navilo::exemple::programme(navilo::exemple::kProgDroite));
    return EXIT_SUCCESS;
  }
  if (argc < 3) return usage();
  const navilo::LecturePrg lecture = navilo::lisFichierPrg(argv[2]);
  if (!lecture.lu()) {
    std::cout << "refus\n";
    return EXIT_SUCCESS;
  }
  const auto& p = lecture.programmes;
  if (action == "lis") {
    for (const auto* programme : {&p.gauche, &p.droite}) {
      for (int i = 0; i < navilo::kNombreLignes; ++i) {
        std::cout << navilo::Programmes::texteListing((*programme)[static_cast<std::size_t>(i)], i)
                  << '\n';
      }
    }
  } else if (action == "reecrit") {
    std::cout << navilo::octetsPrg(p.gauche, p.droite);
  } else if (action == "imprime" && argc > 3) {
    // As the desktop prints after "Ouvrir": the file opened in programming
    // mode, named by NOM.
    navilo::BancSimule banc;
    navilo::Form1 f(banc.seams());
    f.FormCreate();
    f.ISwOffClick();
    banc.dialogues.fichiers.push_back(std::string(argv[2]));
    f.fichiers.LoadPrg();
    f.fichiers.CheminFichier = argv[3];
    f.fichiers.PrintPrg();
    if (!banc.dialogues.messages.empty()) return EXIT_FAILURE;
    for (const auto& l : banc.imprimante.lignes) std::cout << l << '\n';
  } else {
    return usage();
  }
  return EXIT_SUCCESS;
}
