// The command line of navilo-check.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace navilo::check {

enum class Format { Lisible, Json, Csv };

struct Options {
  Format format = Format::Lisible;
  bool trace = false;
  std::uint32_t graine = 0;
  std::int64_t limiteMs = 30 * 60 * 1000;
  std::optional<std::filesystem::path> dossierGrafcet;
  std::optional<std::filesystem::path> html;     // the class report
  std::optional<std::filesystem::path> tableur;  // the class spreadsheet
  bool recursif = false;                         // -r: folders and their sub-folders
  unsigned fils = 0;                             // -j: threads, 0 for one per core
  bool aide = false;
  bool version = false;
  // As named: files, folders, and "-" for the paths read from standard input.
  std::vector<std::string> fichiers;
};

// The options, or the French text of what is wrong with the command line.
struct LigneCommande {
  std::optional<Options> options;
  std::string erreur;
};

// args: the arguments after the program's name.
LigneCommande analyseLigneCommande(const std::vector<std::string>& args);

std::string texteUsage();

}  // namespace navilo::check
