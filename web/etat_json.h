// The core's state as the page reads it, and the requests of the seams, as
// JSON texts (UTF-8).
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "app/application.h"
#include "common/dialogs.h"
#include "common/printer.h"

namespace navilo::web {

std::string messageJson(const Message& m);
// The windows' description (common/description_fenetres.h), the boxes'
// button labels, the scene's motifs by number and where each part of the
// motion's numbers lies: what the page builds its DOM from.
std::string descriptionJson();
// A modal window's name in the description.
const char* nomFenetreModale(FenetreModale f);
std::string dialogueFichierJson(const DialogueFichier& d);
std::string policeJson(const PoliceImpression& p);
// Everything the page draws, in three parts. What a motion changes at every
// tick, as numbers the page reads in place: the lock's nine state bytes, then
// for each of the scene's 20 pictures, back to front, its motif, left, top,
// width, height and visibility. The texts that go with them (the status line,
// the pictures' hints, the scene's description, the about box's scrolling
// title). And the rest (the windows' controls, the lists, the listing, the
// mode). The page parses a text part again only when it changed.
inline constexpr std::size_t kOctetsEtat = 9;
inline constexpr std::size_t kImagesScene = 20;
inline constexpr std::size_t kChampsImage = 6;
inline constexpr std::size_t kNombresMouvement = kOctetsEtat + kImagesScene * kChampsImage;
void etatMouvementNombres(const Application& app, std::array<std::int32_t, kNombresMouvement>& n);
std::string etatMouvementJson(const Application& app);
std::string etatControlesJson(const Application& app);

}  // namespace navilo::web
