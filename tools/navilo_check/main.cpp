// navilo-check: a teacher's batch checker. Every program file named on the
// command line goes through the simulator's checker and a simulated barge from
// each side, with the simulator's own core and no window.
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "app/ligne_commande.h"
#include "tools/navilo_check/options.h"
#include "tools/navilo_check/sortie.h"
#include "tools/navilo_check/verification.h"

int main(int argc, char** argv) {
  using namespace navilo::check;
  const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  const LigneCommande lc = analyseLigneCommande(args);
  if (!lc.options) {
    std::cerr << "navilo-check : " << lc.erreur << "\n\n" << texteUsage();
    return 2;
  }
  const Options& o = *lc.options;
  if (o.aide) {
    std::cout << texteUsage();
    return 0;
  }
  if (o.version) {
    std::cout << navilo::texteVersion("navilo-check");
    return 0;
  }

  Reglages reglages;
  reglages.graine = o.graine;
  reglages.limiteMs = o.limiteMs;
  reglages.trace = o.trace;
  reglages.dossierGrafcet = o.dossierGrafcet;
  const Contenu contenu{o.trace, o.dossierGrafcet.has_value()};

  if (o.format == Format::Csv) std::cout << enteteCsv(contenu);
  GraphesEcrits graphes;
  bool toutReussi = true;
  for (const std::string& fichier : o.fichiers) {
    const ResultatFichier r = verifieFichier(fichier, reglages, &graphes);
    toutReussi = toutReussi && r.reussi();
    switch (o.format) {
      case Format::Lisible:
        std::cout << lignesLisibles(r, contenu);
        break;
      case Format::Json:
        std::cout << ligneJson(r, contenu);
        break;
      case Format::Csv:
        std::cout << lignesCsv(r, contenu);
        break;
    }
    std::cout.flush();
  }
  if (!std::cout) {
    std::cerr << "navilo-check : écriture impossible sur la sortie standard\n";
    return 1;
  }
  return toutReussi ? 0 : 1;
}
