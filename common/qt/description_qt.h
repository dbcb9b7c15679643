// The windows' description (common/description_fenetres.h) as Qt takes it: a
// control's font, its picture's resource, and its text.
#pragma once

#include <QFont>
#include <QString>
#include <QWidget>

#include "common/description_fenetres.h"

namespace navilo::qt {

QFont policeDecrite(const navilo::Police& p);
QString imageDecrite(std::string_view image);
QString texteDecrit(std::string_view utf8);
// A text whose carriage returns split its lines, as a box or a label shows it.
QString texteEnLignes(std::string_view utf8);
// Names the widget and puts it at its place.
void placeDecrit(QWidget* w, const ControleDecrit& d);

}  // namespace navilo::qt
