#include "files/impression.h"

#include <cstddef>

namespace navilo {
namespace {

constexpr const char* kMarge = "    ";

// The listing of tab onglet, line by line, after showing that tab.
std::optional<ErreurES> imprimeOnglet(Programmes& programmes, int onglet, Printer& imprimante) {
  programmes.setTabIndex(onglet);
  for (std::size_t i = 0; i < kNombreLignes; ++i) {
    if (auto e = imprimante.ligne(kMarge + programmes.ListeProg.items[i])) return e;
  }
  return std::nullopt;
}

std::optional<ErreurES> imprimeTout(Programmes& programmes, const std::string& cheminFichier,
                                    Printer& imprimante) {
  imprimante.police(kPoliceListing);
  for (const std::string& l :
       {"  Programmation de l'écluse - " + cheminFichier, std::string(),
        std::string("    Si la péniche arrive par la gauche :"), std::string()}) {
    if (auto e = imprimante.ligne(l)) return e;
  }
  if (auto e = imprimeOnglet(programmes, 0, imprimante)) return e;
  for (const char* l : {"    Si la péniche arrive par la droite :", ""}) {
    if (auto e = imprimante.ligne(l)) return e;
  }
  return imprimeOnglet(programmes, 1, imprimante);
}

}  // namespace

std::optional<ErreurES> imprimeProgrammes(Programmes& programmes, const std::string& cheminFichier,
                                          Printer& imprimante) {
  if (!imprimante.choisir()) return std::nullopt;
  if (auto e = imprimante.commencer()) return e;
  auto erreur = imprimeTout(programmes, cheminFichier, imprimante);
  // A job that stopped part way is ended all the same, so that the printer or
  // the file is released; the first error is the one reported.
  auto fin = imprimante.terminer();
  return erreur ? erreur : fin;
}

}  // namespace navilo
