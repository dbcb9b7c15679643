// A class folder for the report tests: the fixtures, a file whose name is
// markup with a byte that is not UTF-8, and a file whose program holds markup
// and odd bytes, with what the class table says of each.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "common/ecriture_sure.h"
#include "files/fichier_prg.h"
#include "tests/check/lance.h"

namespace navilo::test {

struct LigneClasse {
  std::string fichier;  // the name in the folder
  std::string gauche;   // the words of the class table
  std::string droite;
  int avertissements;
};

inline const std::string kNomHostile = "<script>alert('&')<\\script>\xff.PRG";
// How the report shows it: the byte that is not UTF-8 as U+FFFD.
inline const std::string kNomHostileAffiche = "<script>alert('&')<\\script>\xEF\xBF\xBD.PRG";
inline const std::string kCodeHostile = "<b>&\"'";

inline const std::vector<LigneClasse>& lignesClasse() {
  // In the order of the names, bytes compared: '<' comes before the capitals.
  static const std::vector<LigneClasse> l = {
      {kNomHostile, "passe en 42,8 s", "passe en 38,3 s", 0},
      {"ALARME.PRG", "alarme ligne 0", "alarme ligne 1", 0},
      {"BLOQUE.PRG", "bloqué ligne 1", "bloqué ligne 2", 0},
      {"DEMI.PRG", "passe en 42,8 s", "refusé ligne 1", 0},
      {"ENTETE.PRG", "fichier refusé", "fichier refusé", 0},
      {"EXEMPLE.PRG", "passe en 42,8 s", "passe en 38,3 s", 0},
      {"HOSTILE.prg", "refusé ligne 0", "passe en 38,3 s", 0},
      {"INCONNUE.PRG", "bloqué ligne 1", "passe en 38,3 s", 1},
      {"PERTE.PRG", "passe en 42,7 s", "passe en 38,3 s", 0},
      {"REFUS.PRG", "refusé ligne 1", "refusé ligne 0", 0},
  };
  return l;
}

// Whether the checker accepted the side: it then has a chart.
inline bool accepte(const std::string& mots) {
  return mots.rfind("refusé", 0) != 0 && mots != "fichier refusé";
}

// Fills dossier with the class, plus a file that is no program file (skipped).
inline void remplisClasse(const std::filesystem::path& dossier) {
  namespace fs = std::filesystem;
  for (const auto& e : fs::directory_iterator(NAVILO_FIXTURES)) {
    if (e.path().extension() == ".PRG") fs::copy_file(e.path(), dossier / e.path().filename());
  }
  fs::copy_file(fs::path(NAVILO_FIXTURES) / "EXEMPLE.PRG", dossier / kNomHostile);
  const LecturePrg exemple = lisFichierPrg(fs::path(NAVILO_FIXTURES) / "EXEMPLE.PRG");
  Programme hostile = exemple.programmes.gauche;
  hostile[0] = kCodeHostile;
  hostile[1] = "\x01\x80\xff<i>";
  ecritFichierPrg(dossier / "HOSTILE.prg", hostile, exemple.programmes.droite);
  std::ofstream(dossier / "NOTES.txt") << "pas un programme\n";
}

}  // namespace navilo::test
