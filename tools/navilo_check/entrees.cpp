#include "tools/navilo_check/entrees.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <utility>

#include "common/erreur_es.h"
#include "files/noms_prg.h"

namespace navilo::check {
namespace {

namespace fs = std::filesystem;

class Developpement {
 public:
  Developpement(bool recursif, Entrees& e) : recursif_(recursif), e_(e) {}

  void nom(const std::string& nom) {
    std::error_code ec;
    if (!nom.empty() && fs::is_directory(nom, ec)) {
      dossier(nom);
    } else {
      // Whatever it is, the file's own check says what is wrong with it.
      e_.fichiers.push_back(nom);
    }
  }

 private:
  void dossier(const std::string& chemin) {
    std::error_code ec;
    fs::directory_iterator it(chemin, ec);
    std::vector<fs::directory_entry> entrees;
    for (const fs::directory_iterator fin; !ec && it != fin; it.increment(ec)) {
      entrees.push_back(*it);
    }
    if (ec) {
      e_.erreurs.push_back("impossible de lire le dossier " + chemin + " : " +
                           ErreurES::depuis(ec).texte());
      return;
    }
    std::vector<std::pair<std::string, const fs::directory_entry*>> parNom;
    parNom.reserve(entrees.size());
    for (const fs::directory_entry& entree : entrees) {
      parNom.emplace_back(entree.path().filename().string(), &entree);
    }
    std::sort(parNom.begin(), parNom.end());
    for (const auto& [nomSeul, pEntree] : parNom) {
      const fs::directory_entry& entree = *pEntree;
      std::error_code e;
      // The name as the user would write it under the folder named.
      const std::string nom = (fs::path(chemin) / nomSeul).string();
      if (entree.is_directory(e)) {
        if (recursif_ && !entree.is_symlink(e)) dossier(nom);
      } else if (aExtensionPrg(nom)) {
        e_.fichiers.push_back(nom);
      }
    }
  }

  bool recursif_;
  Entrees& e_;
};

}  // namespace

bool estUnDesFichiers(const std::string& cible, const std::vector<std::string>& fichiers) {
  std::error_code ec;
  if (!fs::exists(cible, ec)) return false;
  // Only a file of the same name can be the same file, unless a link is in the
  // way: every name is compared, and only those that match are looked up.
  const fs::path nom = fs::path(cible).filename();
  for (const std::string& f : fichiers) {
    if (fs::path(f).filename() == nom && fs::equivalent(cible, f, ec)) return true;
  }
  return false;
}

Entrees developpeEntrees(const std::vector<std::string>& noms, bool recursif,
                         std::istream& entreeStandard) {
  Entrees e;
  Developpement d(recursif, e);
  bool standardLue = false;
  for (const std::string& nom : noms) {
    if (nom != "-") {
      d.nom(nom);
      continue;
    }
    if (standardLue) continue;  // read to its end already
    standardLue = true;
    for (std::string ligne; std::getline(entreeStandard, ligne);) {
      if (!ligne.empty() && ligne.back() == '\r') ligne.pop_back();
      if (!ligne.empty()) d.nom(ligne);
    }
  }
  return e;
}

}  // namespace navilo::check
