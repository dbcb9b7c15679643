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
// Everything the page draws, in two parts: what a motion changes at every tick
// (the lock's state, the status line, the scene and its description, the about
// box's scrolling title), and the rest (the windows' controls, the lists, the
// listing, the mode), which the page reads again only when it changed.
std::string etatMouvementJson(const Application& app);
std::string etatControlesJson(const Application& app);

}  // namespace navilo::web
