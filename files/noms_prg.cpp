#include "files/noms_prg.h"

#include <algorithm>
#include <cctype>

#include "common/cp1252.h"

namespace navilo {
namespace {

constexpr std::string_view kExtensionPrg = ".PRG";
constexpr char kPointsDeSuite = '\x85';  // the ellipsis of Windows-1252

}  // namespace

std::string_view nomDansChemin(std::string_view chemin) {
  const auto barre = chemin.rfind('/');
  return barre == std::string_view::npos ? chemin : chemin.substr(barre + 1);
}

std::string_view extensionDansChemin(std::string_view chemin) {
  const std::string_view nom = nomDansChemin(chemin);
  const auto point = nom.rfind('.');
  return point == std::string_view::npos ? std::string_view() : nom.substr(point);
}

bool aExtensionPrg(std::string_view chemin) {
  const std::string_view ext = extensionDansChemin(chemin);
  return std::equal(
      ext.begin(), ext.end(), kExtensionPrg.begin(), kExtensionPrg.end(), [](char a, char b) {
        return std::toupper(static_cast<unsigned char>(a)) == static_cast<unsigned char>(b);
      });
}

TexteFixe<12> nomAffiche(std::string_view nomUtf8) {
  const std::string nom = utf8VersCp1252(nomUtf8);
  constexpr std::size_t kMax = TexteFixe<12>::kLongueurMax;
  if (nom.size() <= kMax) return nom;
  // Cut to the first characters, the name would lose what tells a program file
  // and often show a name of some other file; the ellipsis says that it is cut.
  std::string_view ext = extensionDansChemin(nom);
  if (ext.size() > 4) ext = {};
  std::string court = nom.substr(0, kMax - 1 - ext.size());
  court += kPointsDeSuite;
  court += ext;
  return court;
}

CibleEnregistrement cibleEnregistrement(std::string_view choisi) {
  // The folder is everything up to the last "/" of the path itself: a name
  // longer than NomFichier holds must not move the file to another folder.
  const std::string_view nom = nomDansChemin(choisi);
  const std::string_view dossier = choisi.substr(0, choisi.size() - nom.size());
  const std::string_view ext = extensionDansChemin(nom);
  std::string fichier(nom.substr(0, nom.size() - ext.size()));
  fichier += kExtensionPrg;
  return {std::string(dossier) + fichier, nomAffiche(fichier)};
}

}  // namespace navilo
