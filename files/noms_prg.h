// The names of program files: which file a save writes for the name the pupil
// chose, the short name the window caption shows, and the extension test of the
// open command. Paths use "/" between folders, as this platform does.
#pragma once

#include <string>
#include <string_view>

#include "common/texte_fixe.h"

namespace navilo {

// The part after the last "/".
std::string_view nomDansChemin(std::string_view chemin);
// The part of the name from its last ".", the dot included; empty when the name
// has no dot. A dot in a folder's name is not an extension.
std::string_view extensionDansChemin(std::string_view chemin);
// Whether the name's extension is ".PRG", in capitals or not.
bool aExtensionPrg(std::string_view chemin);

// The name shown in the caption (NomFichier), in Windows-1252: the file's whole
// name when it has at most 12 characters; a longer one keeps its beginning, an
// ellipsis and its extension, so that it still fits in 12 characters.
TexteFixe<12> nomAffiche(std::string_view nomUtf8);

// What a save writes when the pupil chose the path choisi (UTF-8): the chosen
// file with its extension replaced by ".PRG", in the chosen folder.
struct CibleEnregistrement {
  std::string chemin;  // the file written
  TexteFixe<12> nom;   // its NomFichier
};
CibleEnregistrement cibleEnregistrement(std::string_view choisi);

}  // namespace navilo
