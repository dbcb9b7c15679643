// navilo-check in the teacher's page: the same check of each file, the same
// class report and the same workbook cells, on the one thread of a Web Worker.
// The page writes each file into the module's memory file system under the
// name it was given, checks it by that name, as navilo-check checks a name of
// its command line, and removes it: the files are read one at a time. Each
// file's section of the report is written as soon as it is checked and taken
// by the page a batch at a time; only the results stay, without their
// traces, for the class table, the workbook and the charts.
#include <emscripten/emscripten.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "program/grafcet.h"
#include "tools/navilo_check/bilan_html.h"
#include "tools/navilo_check/cellules_tableur.h"
#include "tools/navilo_check/classeur_xlsx.h"
#include "tools/navilo_check/mots.h"
#include "tools/navilo_check/verification.h"

namespace {

using namespace navilo::check;

struct Classe {
  Reglages reglages;
  std::vector<FichierBilan> fichiers;
  std::string sections;  // the report's sections not yet taken by the page
  std::string sortie;    // the last text handed to the page
};

Classe& classe() {
  static Classe c;
  return c;
}

}  // namespace

extern "C" {

// A new class: what navilo-check's --seed and --limit set, as it sets them for
// --html (every run step by step, each file's programs kept).
EMSCRIPTEN_KEEPALIVE void classe_commence(std::uint32_t graine, std::int32_t limiteSecondes) {
  Classe& c = classe();
  c.fichiers.clear();
  c.fichiers.shrink_to_fit();
  std::string().swap(c.sections);
  c.reglages = Reglages{};
  c.reglages.graine = graine;
  c.reglages.limiteMs = static_cast<std::int64_t>(limiteSecondes) * 1000;
  c.reglages.trace = true;
  c.reglages.gardeProgrammes = true;
}

// Checks the file written under nom and writes its section of the report;
// 1 when both sides pass.
EMSCRIPTEN_KEEPALIVE int classe_verifie(const char* nom) {
  Classe& c = classe();
  c.fichiers.push_back(pourBilan(verifieFichier(nom, c.reglages)));
  FichierBilan& f = c.fichiers.back();
  sectionBilan(c.sections, f, c.fichiers.size() - 1);
  std::vector<std::string>().swap(f.resultat.gauche.trace);
  std::vector<std::string>().swap(f.resultat.droite.trace);
  return f.resultat.reussi() ? 1 : 0;
}

// The sections written since the last call, handed over (classe_taille gives
// their length).
EMSCRIPTEN_KEEPALIVE const char* classe_sections() {
  Classe& c = classe();
  c.sortie.swap(c.sections);
  c.sections.clear();
  return c.sortie.data();
}

EMSCRIPTEN_KEEPALIVE std::size_t classe_taille_sections() {
  return classe().sections.size();
}

// The class report as `navilo-check --html` writes it is this beginning, the
// sections in the order of the files, then classe_fin_bilan.
EMSCRIPTEN_KEEPALIVE const char* classe_entete_bilan() {
  Classe& c = classe();
  c.sortie.clear();
  enteteBilan(c.sortie, c.fichiers, {c.reglages.graine, c.reglages.limiteMs});
  return c.sortie.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* classe_fin_bilan() {
  return finBilan();
}

// The workbook with the cells of `navilo-check --tableur`, dated date (seconds
// since 1970: the newest file's, as the command dates it).
EMSCRIPTEN_KEEPALIVE const char* classe_tableur(double date) {
  Classe& c = classe();
  std::vector<ResultatFichier> resultats;
  resultats.reserve(c.fichiers.size());
  for (const FichierBilan& f : c.fichiers) resultats.push_back(f.resultat);
  c.sortie = classeurXlsx(feuilleTableur(resultats), static_cast<std::int64_t>(date));
  return c.sortie.data();
}

EMSCRIPTEN_KEEPALIVE std::size_t classe_taille() {
  return classe().sortie.size();
}

// The memory of the last text handed over, given back.
EMSCRIPTEN_KEEPALIVE void classe_oublie_sortie() {
  std::string().swap(classe().sortie);
}

// The chart of a file's side as `navilo-check --grafcet` writes it, or an
// empty text when the checker refused that program.
EMSCRIPTEN_KEEPALIVE const char* classe_grafcet(int i, int droite) {
  Classe& c = classe();
  const FichierBilan& f = c.fichiers.at(static_cast<std::size_t>(i));
  const Cote cote = droite ? Cote::Droite : Cote::Gauche;
  c.sortie.clear();
  if (f.programmes && programmeAccepte(f.resultat, cote)) {
    const std::string nom = std::filesystem::path(f.resultat.fichier).filename().string();
    c.sortie = grafcetSvg(droite ? f.programmes->droite : f.programmes->gauche,
                          nom + (droite ? " - programme de droite" : " - programme de gauche"));
  }
  return c.sortie.c_str();
}

}  // extern "C"
