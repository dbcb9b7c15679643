// navilo-check: a teacher's batch checker. Every program file named on the
// command line goes through the simulator's checker and a simulated barge from
// each side, with the simulator's own core and no window.
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "app/ligne_commande.h"
#include "common/ecriture_sure.h"
#include "tools/navilo_check/bilan_html.h"
#include "tools/navilo_check/entrees.h"
#include "tools/navilo_check/options.h"
#include "tools/navilo_check/parallele.h"
#include "tools/navilo_check/sortie.h"
#include "tools/navilo_check/tableur.h"
#include "tools/navilo_check/verification.h"

// The exit status tells a script how the batch went: 0 when every file passed and every report
// asked for was written, 1 when something failed, 2 when the command line was refused before any
// file was checked. Help and version end with 0 at once.
int main(int argc, char** argv) {
  using namespace navilo::check;
  // With argc at 0 the range is empty; skipping a name that is not there would start it past its
  // own end.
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

  const Entrees entrees = developpeEntrees(o.fichiers, o.recursif, std::cin);
  // A folder that could not be read does not stop the batch: the files found elsewhere are still
  // checked, but the status can no longer be 0.
  bool toutReussi = entrees.erreurs.empty();
  for (const std::string& e : entrees.erreurs) std::cerr << "navilo-check : " << e << "\n";
  if (entrees.fichiers.empty()) {
    std::cerr << "navilo-check : aucun fichier à vérifier\n";
    return 1;
  }

  // Tested before the checks start, so that a bad target costs no waiting and no pupil's file is
  // touched.
  for (const auto& cible : {o.html, o.tableur}) {
    if (cible && estUnDesFichiers(cible->string(), entrees.fichiers)) {
      std::cerr << "navilo-check : " << cible->string()
                << " est un des fichiers à vérifier : le bilan ne le remplace pas\n";
      return 2;
    }
  }

  Reglages reglages;
  reglages.graine = o.graine;
  reglages.limiteMs = o.limiteMs;
  // The class report shows every run step by step.
  reglages.trace = o.trace || o.html.has_value();
  // and each file's programs as they were checked.
  reglages.gardeProgrammes = o.html.has_value();
  reglages.dossierGrafcet = o.dossierGrafcet;
  // Takes o.trace, not reglages.trace: with the class report alone the steps are recorded for its
  // pages but not printed.
  const Contenu contenu{o.trace, o.dossierGrafcet.has_value()};

  if (o.format == Format::Csv) std::cout << enteteCsv(contenu);
  std::vector<FichierBilan> pourBilan;
  std::vector<ResultatFichier> pourTableur;
  // Each file's lines are made on the thread that checked it.
  const auto texte = [&](const ResultatFichier& r) {
    switch (o.format) {
      case Format::Json:
        return ligneJson(r, contenu);
      case Format::Csv:
        return lignesCsv(r, contenu);
      case Format::Lisible:
        break;
    }
    return lignesLisibles(r, contenu);
  };
  // The result callback runs on this thread, in the files' order, so toutReussi, the two vectors
  // and std::cout need no lock. Only texte runs on several threads at once, and it just reads o
  // and contenu.
  verifieTout(
      entrees.fichiers, reglages, o.fils ? o.fils : filsParDefaut(), texte,
      [&](std::size_t, ResultatFichier&& r, std::string&& lignes) {
        toutReussi = toutReussi && r.reussi();
        std::cout << lignes;
        // The copy for the spreadsheet must come before r is moved into the class report below. It
        // drops the traces and programs, since one result per file stays in memory until the end.
        if (o.tableur) {
          pourTableur.push_back(r);
          pourTableur.back().gauche.trace.clear();
          pourTableur.back().droite.trace.clear();
          pourTableur.back().programmes.reset();
        }
        if (o.html) pourBilan.push_back(navilo::check::pourBilan(std::move(r)));
      },
      [] { std::cout.flush(); });
  // verifieTout flushes a last time before it returns, so a failed write shows here even if the
  // text was still buffered. The reports are then not written.
  if (!std::cout) {
    std::cerr << "navilo-check : écriture impossible sur la sortie standard\n";
    return 1;
  }
  if (o.html) {
    const std::string page = bilanHtml(pourBilan, {o.graine, o.limiteMs});
    if (const auto erreur = navilo::ecritFichierSur(*o.html, page)) {
      std::cerr << "navilo-check : impossible d'écrire " << o.html->string() << " : "
                << erreur->texte() << ".\n";
      toutReussi = false;
    }
  }
  // Tried even if the class report failed: one report's failure does not cost the other.
  if (o.tableur) {
    if (const auto erreur = ecritTableur(pourTableur, *o.tableur)) {
      std::cerr << "navilo-check : " << *erreur << "\n";
      toutReussi = false;
    }
  }
  return toutReussi ? 0 : 1;
}
