// navilo-check's verdicts on program files, one JSON line per file with the
// run step by step, from the checker's own verification and output code: built
// natively and to WebAssembly, the differential test compares them.
//   verdicts GRAINE FICHIER...
#include <cstdlib>
#include <iostream>
#include <string>

#include "tools/navilo_check/sortie.h"
#include "tools/navilo_check/verification.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage : verdicts GRAINE FICHIER...\n";
    return 2;
  }
  navilo::check::Reglages reglages;
  reglages.graine = static_cast<std::uint32_t>(std::strtoul(argv[1], nullptr, 10));
  reglages.trace = true;
  const navilo::check::Contenu contenu{true, false};
  for (int i = 2; i < argc; ++i) {
    std::cout << navilo::check::ligneJson(navilo::check::verifieFichier(argv[i], reglages),
                                          contenu);
  }
  return EXIT_SUCCESS;
}
