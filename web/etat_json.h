// The core's state as the page reads it, and the requests of the seams, as
// JSON texts (UTF-8).
#pragma once

#include <string>

#include "app/application.h"
#include "common/dialogs.h"
#include "common/printer.h"

namespace navilo::web {

std::string messageJson(const Message& m);
std::string dialogueFichierJson(const DialogueFichier& d);
std::string policeJson(const PoliceImpression& p);
// Everything the page draws: the windows' controls, the scene, the lists, the
// listing, the mode, the boxes' captions and the scene's description.
std::string etatJson(const Application& app);

}  // namespace navilo::web
