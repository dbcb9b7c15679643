// The simulator's command line: at most one program file to open at start-up,
// --help and --version. Read without the toolkit, so that the help and the
// version print where no display is.
#pragma once

#include <string>
#include <vector>

namespace navilo {

struct LigneCommande {
  enum class Demande { Lancer, Aide, Version, Erreur };
  Demande demande = Demande::Lancer;
  std::string fichier;  // the program file to open, empty for none
  std::string erreur;   // French, when the command line is wrong
};

// args: the arguments after the program's name. --help and --version win over
// anything else on the line, as the usual programs do.
LigneCommande analyseLigneCommande(const std::vector<std::string>& args);

std::string texteAide();
// "navilo 1.4" and the rights, as --version prints them.
std::string texteVersion(const std::string& programme);

}  // namespace navilo
