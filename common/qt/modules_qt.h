// What only some moments need from the toolkit, kept out of start-up: printing
// (the print system) and drawing a picture at a size that was not drawn when the
// simulator was built (the SVG renderer). Each is a small library of our own,
// libnavilo-NAME.so in the navilo folder of the architecture's libraries, found
// from the executable's folder (installed as in the build tree), loaded the
// first time one of its functions is asked for and kept until the end: neither
// the library nor the toolkit's part it links is loaded or relocated at
// start-up.
#pragma once

#include <QtGlobal>

namespace navilo::qt {

// The function of that name in the module, loading it on the first call;
// nullptr when the module or the function is not found.
QFunctionPointer fonctionDuModule(const char* module, const char* fonction);

}  // namespace navilo::qt
