// The application's title and the fixed beginnings of the main window's caption,
// which the modes, the pilot run and the file commands each set whole.
#pragma once

#include "common/version.h"

namespace navilo {

inline constexpr const char* kTitreApplication = "Navilo";
inline constexpr const char* kCaptionManuel = "Navilo V" NAVILO_VERSION " - Mode Manuel";
// Followed by " - " and the current file's name, or alone after a new program.
inline constexpr const char* kCaptionProgrammation =
    "Navilo V" NAVILO_VERSION " - Mode Programmation";
inline constexpr const char* kCaptionPilotage = "Navilo V" NAVILO_VERSION " - Mode Pilotage - ";

}  // namespace navilo
