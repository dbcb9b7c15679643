// Writing a whole file so that a failure never costs the pupil the file that was
// there: the bytes go to a new file beside it, which replaces the old one only
// once everything is written, flushed to the disk and closed.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

#include "common/erreur_es.h"

namespace navilo {

// The error that stopped the writing, if one did. The file that stood at cible
// before is then as it was, and nothing else is left in its folder. A file that
// this process may not write to is refused as its opening for writing would be.
std::optional<ErreurES> ecritFichierSur(const std::filesystem::path& cible,
                                        std::string_view octets);

}  // namespace navilo
