// Runs the built navilo-check as a teacher runs it, and keeps what it wrote on
// each stream and its exit status.
#pragma once

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/dossier_temporaire.h"
#include "tests/support/faux_restrict_gcc12.h"

namespace navilo::test {

struct Execution {
  int code = -1;
  std::string sortie;
  std::string erreurs;
};

inline std::string guillemets(const std::string& s) {
  std::string q = "'";
  for (const char c : s) {
    if (c == '\'') {
      q += "'\\''";
    } else {
      q += c;
    }
  }
  return q + "'";
}

// comme: the command to run it through, "runuser -u nobody --" for one; exe:
// the program run, the build's unless another copy is named.
inline Execution lance(const std::vector<std::string>& args, const std::string& comme = {},
                       const std::string& exe = NAVILO_CHECK_EXE) {
  DossierTemporaire d("navilo-check-run");
  std::string commande = comme.empty() ? std::string() : comme + " ";
  commande += guillemets(exe);
  NAVILO_FAUX_RESTRICT_GCC12_DEBUT
  for (const std::string& a : args) commande += " " + guillemets(a);
  NAVILO_FAUX_RESTRICT_GCC12_FIN
  commande +=
      " >" + guillemets((d / "sortie").string()) + " 2>" + guillemets((d / "erreurs").string());
  const int statut = std::system(commande.c_str());
  Execution e;
  e.code = WIFEXITED(statut) ? WEXITSTATUS(statut) : -1;
  e.sortie = contenu(d / "sortie");
  e.erreurs = contenu(d / "erreurs");
  return e;
}

inline std::string fixture(const std::string& nom) {
  return std::string(NAVILO_FIXTURES) + "/" + nom;
}

// The lines of a text, without their line feeds.
inline std::vector<std::string> lignes(const std::string& texte) {
  std::vector<std::string> v;
  std::istringstream in(texte);
  for (std::string l; std::getline(in, l);) v.push_back(l);
  return v;
}

}  // namespace navilo::test
