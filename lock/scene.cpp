/*
 * Builds the twenty pictures of the lock scene with their starting bounds, visibility and hints,
 * and hands them out in two groupings. One lists them all from back to front for painting and
 * tooltips; the other gathers a gate's eight frames through a table of member pointers. Both
 * return pointers into this Scene, so a copied scene needs its own call.
 */
#include "lock/scene.h"

namespace navilo {
namespace {

Image image(Motif motif, int left, int top, int width, int height, bool visible,
            std::string hint = {}) {
  Image i;
  i.motif = motif;
  i.bornes(left, top, width, height);
  i.visible = visible;
  i.hint = std::move(hint);
  return i;
}

// Frames sharing a motif must keep one size across both gates: the view caches a single pixmap for
// them.
constexpr int kHauteurPorte = 108;

}  // namespace

// Positions as designed in the form; the reset moves everything that matters
// before the window is first shown.
Scene::Scene()
    : IFond(image(Motif::Fond, 3, 3, 440, 300, true)),
      IBateau2(image(Motif::Bateau2, 312, 118, 121, 98, false)),
      IEau(image(Motif::Eau, 24, 47, 138, 43, true)),
      Ibateau1(image(Motif::Bateau1, 8, 161, 121, 98, false)),
      Iporte21(image(Motif::Porte1, 280, 198, 48, kHauteurPorte, false, "Porte1")),
      IPorte22(image(Motif::Porte2, 296, 184, 40, kHauteurPorte, false, "Porte1")),
      IPorte23(image(Motif::Porte3, 312, 168, 31, kHauteurPorte, false, "Porte1")),
      IPorte24(image(Motif::Porte4, 328, 152, 23, kHauteurPorte, false, "Porte1")),
      IPorte25(image(Motif::Porte5, 344, 136, 15, kHauteurPorte, false, "Porte1")),
      IPorte26(image(Motif::Porte6, 352, 120, 9, kHauteurPorte, false, "Porte1")),
      IPorte27(image(Motif::Porte7, 360, 96, 2, kHauteurPorte, false, "Porte1")),
      Iporte11(image(Motif::Porte1, 144, 198, 48, kHauteurPorte, false, "Porte2")),
      Iporte12(image(Motif::Porte2, 160, 184, 40, kHauteurPorte, false, "Porte2")),
      Iporte13(image(Motif::Porte3, 176, 168, 31, kHauteurPorte, false, "Porte2")),
      Iporte14(image(Motif::Porte4, 192, 152, 23, kHauteurPorte, false, "Porte2")),
      Iporte15(image(Motif::Porte5, 208, 136, 15, kHauteurPorte, false, "Porte2")),
      Iporte16(image(Motif::Porte6, 216, 120, 9, kHauteurPorte, false, "Porte2")),
      Iporte17(image(Motif::Porte7, 224, 104, 2, kHauteurPorte, true, "Porte2")),
      IPorte28(image(Motif::Porte8, 368, 80, 2, kHauteurPorte, true, "Porte1")),
      IPorte18(image(Motif::Porte8, 232, 88, 2, kHauteurPorte, false, "Porte2")) {}

std::array<const Image*, 20> Scene::empilement() const {
  // The order stays fixed whatever is visible, because the view compares two scenes index by
  // index. The water at 2 covers IBateau2 at 1 but lies under Ibateau1 at 3.
  return {&IFond,    &IBateau2, &IEau,     &Ibateau1, &Iporte21, &IPorte22, &IPorte23,
          &IPorte24, &IPorte25, &IPorte26, &IPorte27, &Iporte11, &Iporte12, &Iporte13,
          &Iporte14, &Iporte15, &Iporte16, &Iporte17, &IPorte28, &IPorte18};
}

std::array<Image*, 8> Scene::porte(const CadresPorte& membres) {
  std::array<Image*, 8> cadres{};
  // Entry i is frame i + 1: 0 is fully open, 6 closed with its valve open, 7 closed with its valve
  // closed.
  for (std::size_t i = 0; i < cadres.size(); ++i) cadres[i] = &(this->*membres[i]);
  return cadres;
}

// Gate 1 owns the pictures numbered 21 to 28, so its last entry is IPorte28.
std::array<Image*, 8> Scene::porte1() {
  return porte(kCadresPorte1);
}

std::array<Image*, 8> Scene::porte2() {
  return porte(kCadresPorte2);
}

}  // namespace navilo
