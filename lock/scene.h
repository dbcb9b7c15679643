// The lock scene: the 20 pictures of the scene panel, each an opaque rectangle at
// its natural size, in their stacking order from back to front. Coordinates are
// in the panel's client area.
#pragma once

#include <array>
#include <string>

#include "common/controle.h"

namespace navilo {

// What a picture shows; the view draws each from its own asset.
enum class Motif {
  Fond,
  Eau,
  Bateau1,
  Bateau2,
  Porte1,  // frame 1, fully open ... frame 6
  Porte2,
  Porte3,
  Porte4,
  Porte5,
  Porte6,
  Porte7,  // closed, valve open
  Porte8,  // closed, valve closed
};

struct Image : Controle {
  Motif motif = Motif::Fond;
  std::string hint;

  bool operator==(const Image&) const = default;
};

struct Scene {
  Scene();

  // Client size of the scene panel inside its single-line border.
  static constexpr int kLargeur = 446;
  static constexpr int kHauteur = 306;

  Image IFond;
  Image IBateau2;
  Image IEau;
  Image Ibateau1;
  // Gate 1 (left gate), frames 1 to 7, then frame 8.
  Image Iporte21, IPorte22, IPorte23, IPorte24, IPorte25, IPorte26, IPorte27;
  // Gate 2 (right gate), frames 1 to 7, then frame 8.
  Image Iporte11, Iporte12, Iporte13, Iporte14, Iporte15, Iporte16, Iporte17;
  Image IPorte28;
  Image IPorte18;

  // The pictures from back to front.
  std::array<const Image*, 20> empilement() const;
  std::array<Image*, 8> porte1();  // frames 1..8 of gate 1
  std::array<Image*, 8> porte2();  // frames 1..8 of gate 2
  // The frames of a gate given as members, kCadresPorte1 or kCadresPorte2.
  std::array<Image*, 8> porte(const std::array<Image Scene::*, 8>& membres);

  bool operator==(const Scene&) const = default;
};

// The frames 1..8 of each gate as members of the scene: a constant table that a
// tick of a gate is handed, where a scene's own pointers would be copied.
using CadresPorte = std::array<Image Scene::*, 8>;
inline constexpr CadresPorte kCadresPorte1 = {&Scene::Iporte21, &Scene::IPorte22, &Scene::IPorte23,
                                              &Scene::IPorte24, &Scene::IPorte25, &Scene::IPorte26,
                                              &Scene::IPorte27, &Scene::IPorte28};
inline constexpr CadresPorte kCadresPorte2 = {&Scene::Iporte11, &Scene::Iporte12, &Scene::Iporte13,
                                              &Scene::Iporte14, &Scene::Iporte15, &Scene::Iporte16,
                                              &Scene::Iporte17, &Scene::IPorte18};

}  // namespace navilo
