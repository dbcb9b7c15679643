// Prints the advance-width table of program/grafcet_polices.cpp from the fonts
// installed here: for each character, the larger advance of the two fonts named
// for each family, in thousandths of an em, and the highest and lowest ink of
// all those characters. Not built with the simulator; run by hand when the
// families change:
//   g++ -std=c++20 tools/chasses_polices.cpp $(pkg-config --cflags --libs freetype2)
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

// The characters the table holds: Latin-1, then the few others that a
// Windows-1252 text can bring.
std::vector<unsigned> caracteres() {
  std::vector<unsigned> c;
  for (unsigned u = 0x20; u <= 0x7E; ++u) c.push_back(u);
  for (unsigned u = 0xA0; u <= 0xFF; ++u) c.push_back(u);
  for (unsigned u :
       {0x152u,  0x153u,  0x160u,  0x161u,  0x178u,  0x17Du,  0x17Eu,  0x192u,  0x2C6u,
        0x2DCu,  0x2013u, 0x2014u, 0x2018u, 0x2019u, 0x201Au, 0x201Cu, 0x201Du, 0x201Eu,
        0x2020u, 0x2021u, 0x2022u, 0x2026u, 0x2030u, 0x2039u, 0x203Au, 0x20ACu, 0x2122u})
    c.push_back(u);
  return c;
}

void famille(FT_Library lib, const char* nom, const char* a, const char* b) {
  FT_Face faces[2];
  FT_New_Face(lib, a, 0, &faces[0]);
  FT_New_Face(lib, b, 0, &faces[1]);
  int haut = 0, bas = 0;
  std::printf("// %s\n", nom);
  int n = 0;
  for (unsigned u : caracteres()) {
    int chasse = 0;
    for (FT_Face f : faces) {
      FT_Load_Char(f, u, FT_LOAD_NO_SCALE);
      const double em = f->units_per_EM;
      chasse = std::max(chasse, static_cast<int>(std::ceil(f->glyph->advance.x * 1000 / em)));
      FT_BBox bb;
      FT_Outline_Get_CBox(&f->glyph->outline, &bb);
      haut = std::max(haut, static_cast<int>(std::ceil(bb.yMax * 1000 / em)));
      bas = std::max(bas, static_cast<int>(std::ceil(-bb.yMin * 1000 / em)));
    }
    std::printf("{0x%X, %d},%s", u, chasse, ++n % 8 == 0 ? "\n" : " ");
  }
  std::printf("\n// encre: haut %d, bas %d\n", haut, bas);
}

}  // namespace

int main() {
  FT_Library lib;
  FT_Init_FreeType(&lib);
  const char* d = "/usr/share/fonts/truetype/dejavu/";
  const char* l = "/usr/share/fonts/truetype/liberation/";
  char a[256], b[256];
  std::snprintf(a, sizeof a, "%sDejaVuSans.ttf", d);
  std::snprintf(b, sizeof b, "%sLiberationSans-Regular.ttf", l);
  famille(lib, "sans", a, b);
  std::snprintf(a, sizeof a, "%sDejaVuSerif.ttf", d);
  std::snprintf(b, sizeof b, "%sLiberationSerif-Regular.ttf", l);
  famille(lib, "serif", a, b);
}
