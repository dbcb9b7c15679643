/*
 * Reads the arguments in two passes and supplies the help and version texts. The first pass looks
 * only for help and version, so an error elsewhere cannot hide them; the second returns the file
 * name or the first error met.
 */
#include "app/ligne_commande.h"

#include "common/version.h"

namespace navilo {

LigneCommande analyseLigneCommande(const std::vector<std::string>& args) {
  LigneCommande lc;
  for (const std::string& a : args) {
    // What follows "--" is a file name even if it looks like an option: "-- -h" opens a file
    // called "-h".
    if (a == "--") break;
    if (a == "-h" || a == "--help") return {LigneCommande::Demande::Aide, {}, {}};
    if (a == "-V" || a == "--version") return {LigneCommande::Demande::Version, {}, {}};
  }
  const auto erreur = [](std::string texte) {
    return LigneCommande{LigneCommande::Demande::Erreur, {}, std::move(texte)};
  };
  bool finOptions = false;
  for (const std::string& a : args) {
    if (!finOptions && a == "--") {
      finOptions = true;
      continue;
    }
    // A lone "-" has size 1 and so passes as a file name.
    if (!finOptions && a.size() > 1 && a[0] == '-') return erreur("option inconnue : " + a);
    if (a.empty()) return erreur("nom de fichier vide");
    // Empty names were refused just above, so a non-empty fichier means one was already given.
    if (!lc.fichier.empty()) return erreur("un seul fichier à la fois");
    lc.fichier = a;
  }
  return lc;
}

std::string texteAide() {
  return R"(Usage : navilo [OPTION] [FICHIER.PRG]

Simulateur d'écluse pour la classe de technologie : l'élève manœuvre l'écluse à
la main, écrit deux programmes de pilotage et les laisse conduire l'écluse.

Avec FICHIER.PRG, Navilo s'ouvre en mode Programmation et lit ce fichier comme
« Ouvrir un Programme » : un fichier refusé est signalé et laisse les
programmes vides.

Options :
  -h, --help     affiche cette aide
  -V, --version  affiche la version

Les fichiers de phrases actions.txt et condtion.txt sont lus dans le dossier
courant, sinon dans ceux installés avec le simulateur.
)";
}

std::string texteVersion(const std::string& programme) {
  return programme + " " + kVersion +
         "\nCopyright (C) 2026 les auteurs de Navilo. Tous droits réservés.\n"
         "Ce logiciel n'est distribué sous aucune licence libre.\n";
}

}  // namespace navilo
