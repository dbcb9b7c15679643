// The commands of the windows by name ("Form1.BtRazClick"), as the controls'
// description names them: both views perform a control's command through this
// one lookup, so that neither numbers nor repeats them.
#pragma once

#include <string_view>

#include "app/form1.h"

namespace navilo {

// Whether a window has a command of that name.
bool commandeExiste(std::string_view nom);
// Performs it; false, and nothing done, for a name no window has.
bool lanceCommande(Form1& f, std::string_view nom);

}  // namespace navilo
