// A hook for the start-up benchmark only: with NAVILO_BANC_PREMIER_DESSIN set,
// the program writes one line on its standard output once the main window's first
// paint is done ("signale"), and ends there ("quitte"). Unset, it does nothing.
// The bare window of the benchmark uses the same hook.
#pragma once

#include <QWidget>

namespace navilo::qt {

void signalePremierDessin(QWidget* fenetre);

}  // namespace navilo::qt
