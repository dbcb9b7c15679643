// The files that the command line names: a file as it stands, a folder as every
// ".PRG" file in it (in capitals or not) in the order of their names, and "-"
// as the paths read from standard input, one a line, each taken as on the
// command line.
#pragma once

#include <istream>
#include <string>
#include <vector>

namespace navilo::check {

struct Entrees {
  std::vector<std::string> fichiers;
  // A folder that could not be read, in French; its files are missing.
  std::vector<std::string> erreurs;
};

// recursif: a folder's sub-folders too, each where its name falls among the
// files (links to folders are not followed, so that no loop is walked).
Entrees developpeEntrees(const std::vector<std::string>& noms, bool recursif,
                         std::istream& entreeStandard);

// Whether cible is one of fichiers (the same file, under any name): a report
// written there would replace a pupil's file.
bool estUnDesFichiers(const std::string& cible, const std::vector<std::string>& fichiers);

}  // namespace navilo::check
