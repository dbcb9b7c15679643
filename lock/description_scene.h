// What the scene shows, told in French for a screen reader: each gate open,
// closed or moving, each valve, the water in the chamber and the barge.
#pragma once

#include <string>

#include "lock/etat_ecluse.h"

namespace navilo {

std::string descriptionScene(const EtatEcluse& etat);

}  // namespace navilo
