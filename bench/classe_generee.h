// A class of generated program files for the benchmarks of navilo-check:
// passing programs, refused ones, and programs that raise an alarm, stall or
// loop, with a few refused headers, always the same for the same count.
#pragma once

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "files/fichier_prg.h"

namespace navilo::bench {

inline Programme programme(const std::vector<std::string>& lignes) {
  Programme p;
  p.fill(LigneVide);
  for (std::size_t i = 0; i < lignes.size() && i < p.size(); ++i) p[i] = lignes[i];
  return p;
}

inline const std::vector<std::string> kGauche = {
    "eFVD", "tN",   "eOVG", "tEB",  "eOPG", "tP1O", "eN",  "tBC",  "eFPG", "tP1F", "eFVG",
    "tN",   "eOVD", "tEH",  "eOPD", "tP2O", "eN",   "tBD", "eFPD", "tP2F", "r"};
inline const std::vector<std::string> kDroite = {
    "eOPD", "tP2O", "eN",  "tBC",  "eFPD", "tP2F", "eFVD", "tN",   "eOVG", "tEB", "eOPG",
    "tP1O", "eN",   "tBG", "eFPG", "tP1F", "eFVG", "tN",   "eOVD", "tEH",  "r"};

// A program of alternating lines drawn from the vocabulary, ended by a return:
// accepted by the checker, and then as likely to stall or raise an alarm as to
// pass.
inline std::vector<std::string> auHasard(std::mt19937& g) {
  std::uniform_int_distribution<int> etapes(1, 11);
  std::uniform_int_distribution<std::size_t> action(0, 8);
  std::uniform_int_distribution<std::size_t> condition(0, 9);
  std::vector<std::string> l;
  for (int n = etapes(g); n > 0; --n) {
    l.push_back(kCodesAction[action(g)]);
    l.push_back(kCodesCondition[condition(g)]);
  }
  l.push_back("r");
  return l;
}

// Lines anywhere, which the checker refuses nearly always.
inline std::vector<std::string> desordre(std::mt19937& g) {
  std::uniform_int_distribution<int> longueur(0, 25);
  std::uniform_int_distribution<std::size_t> code(0, 9);
  std::bernoulli_distribution estAction(0.5);
  std::vector<std::string> l;
  for (int n = longueur(g); n > 0; --n) {
    l.push_back(estAction(g) ? kCodesAction[code(g)] : kCodesCondition[code(g)]);
  }
  return l;
}

// Writes n files ELEVE000000.PRG… in dossier (plainly: a benchmark's folder
// needs no safe writing) and lists them in fichiers, in name order.
inline bool ecritClasse(const std::filesystem::path& dossier, int n,
                        std::vector<std::string>& fichiers) {
  std::mt19937 g(20261222);
  for (int i = 0; i < n; ++i) {
    char nom[32];
    std::snprintf(nom, sizeof nom, "ELEVE%06d.PRG", i);
    const std::string chemin = (dossier / nom).string();
    std::vector<std::string> gauche, droite;
    switch (i % 5) {
      case 0:  // the worked example and its mirror
        gauche = kGauche;
        droite = kDroite;
        break;
      case 1:
      case 2:
        gauche = auHasard(g);
        droite = auHasard(g);
        break;
      case 3:
        gauche = desordre(g);
        droite = auHasard(g);
        break;
      default:
        gauche = i % 50 == 4 ? kGauche : auHasard(g);
        droite = desordre(g);
        break;
    }
    std::string octets = octetsPrg(programme(gauche), programme(droite));
    if (i % 100 == 99) octets[0] = 'p';  // a refused header now and then
    std::ofstream f(chemin, std::ios::binary);
    f.write(octets.data(), static_cast<std::streamsize>(octets.size()));
    if (!f.flush()) {
      std::fprintf(stderr, "écriture impossible : %s\n", chemin.c_str());
      return false;
    }
    fichiers.push_back(chemin);
  }
  return true;
}

}  // namespace navilo::bench
