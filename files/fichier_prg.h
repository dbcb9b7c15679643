// The ".PRG" program file: a header line, then the 25 lines of ProgGauche and the
// 25 lines of ProgDroite, every line in Windows-1252 followed by CR LF.
//
// API (kept stable: the teacher's checker and the reader's fuzz target use it):
//
//   LecturePrg lisFichierPrg(const std::filesystem::path& chemin,
//                            LecteurTexte::Acces acces = LecteurTexte::Acces::Note);
//   LecturePrg lisOctetsPrg(std::string_view octets);
//   LecturePrg lisFluxPrg(std::FILE* flux);   // takes the stream and closes it
//       Read both programs by the reading rules of text files. The result is
//       either the two programs (issue Lu), or a refused file (FormatIncorrect:
//       the first line is not the header), or the input/output error that
//       stopped the reading (ErreurES). These functions touch no state of the
//       simulator: the caller takes the programs only when issue is Lu, so a
//       refused or damaged file changes nothing. Memory stays bounded whatever
//       the size of the file: of each line only what is kept is held. With
//       Acces::Laisse the file's time of last access stays as it was whenever
//       the system allows it (the batch checker reads a class without dating it).
//
//   std::string octetsPrg(const Programme& gauche, const Programme& droite);
//       The bytes of the file for these two programs, each line exactly as
//       stored (493 bytes for two blank programs).
//
//   std::optional<ErreurES> ecritFichierPrg(const std::filesystem::path& chemin,
//                                           const Programme& gauche,
//                                           const Programme& droite);
//       Writes the file beside the target and renames it into place once it is
//       complete: on an error the file that was at chemin is as it was.
#pragma once

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "common/erreur_es.h"
#include "common/fichier_texte.h"
#include "program/programmes.h"

namespace navilo {

// "Programme de pilotage de l'écluse @Zorm99", in Windows-1252.
inline constexpr std::string_view kEntetePrg =
    "Programme de pilotage de l'\xE9"
    "cluse @Zorm99";
// How many characters of each line a reading keeps.
inline constexpr std::size_t kLongueurEnteteLue = 50;
inline constexpr std::size_t kLongueurLigneLue = CodeLigne::kLongueurMax;
// The message of a refused file (UTF-8).
inline constexpr const char* kFormatIncorrect = "Format de fichier incorrect";

struct ProgrammesPrg {
  Programme gauche;
  Programme droite;
  bool operator==(const ProgrammesPrg&) const = default;
};

enum class IssueLecturePrg { Lu, FormatIncorrect, ErreurES };

struct LecturePrg {
  IssueLecturePrg issue = IssueLecturePrg::Lu;
  ProgrammesPrg programmes;  // meaningful only when issue is Lu
  ErreurES erreur;           // meaningful only when issue is ErreurES

  bool lu() const { return issue == IssueLecturePrg::Lu; }
};

LecturePrg lisFichierPrg(const std::filesystem::path& chemin,
                         LecteurTexte::Acces acces = LecteurTexte::Acces::Note);
LecturePrg lisOctetsPrg(std::string_view octets);
LecturePrg lisFluxPrg(std::FILE* flux);

std::string octetsPrg(const Programme& gauche, const Programme& droite);
std::optional<ErreurES> ecritFichierPrg(const std::filesystem::path& chemin,
                                        const Programme& gauche, const Programme& droite);

}  // namespace navilo
