// The pictures drawn from their drawings when the simulator was built, at the
// sizes the windows show them on a screen of pixel ratio 1
// (assets/dessins_rendus.txt): premultiplied ARGB, one 32-bit word a pixel, row
// after row. Written by tools/dessins_rendus.cpp with the drawing module's own
// renderer, so that each is the picture that renderer would draw at start-up.
#pragma once

#include <cstdint>

namespace navilo::qt {

struct ImageRendue {
  const char* chemin;  // the drawing, as the view names it (":/assets/...")
  int largeur;
  int hauteur;
  bool opaque;  // no pixel is even partly transparent
  const std::uint32_t* pixels;
};

extern const ImageRendue kImagesRendues[];
extern const int kNombreImagesRendues;

}  // namespace navilo::qt
