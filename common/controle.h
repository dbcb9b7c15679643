// The plain state of one control of a window, as the behaviour changes it. The
// views read it after every event and make their widgets follow.
#pragma once

#include <string>

namespace navilo {

// The text colours that the behaviour switches between.
enum class Couleur { Noir, Rouge };

struct Controle {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  bool visible = true;
  bool enabled = true;
  std::string caption;  // UTF-8
  Couleur couleur = Couleur::Noir;

  void place(int l, int t) {
    left = l;
    top = t;
  }
  void bornes(int l, int t, int w, int h) {
    left = l;
    top = t;
    width = w;
    height = h;
  }
  bool operator==(const Controle&) const = default;
};

}  // namespace navilo
