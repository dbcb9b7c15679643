#include "common/qt/imprimante_qt.h"

#include <cerrno>

#include "common/qt/modules_qt.h"
#include "common/qt/widgets_qt.h"

namespace navilo::qt {
namespace {

std::optional<ErreurES> erreur(int numero) {
  if (numero == 0) return std::nullopt;
  return ErreurES::depuisErrno(numero);
}

}  // namespace

ImprimanteQt::ImprimanteQt() = default;
ImprimanteQt::~ImprimanteQt() = default;

ImpressionQt* ImprimanteQt::impression() {
  if (!impression_) {
    auto fabrique = reinterpret_cast<FabriqueImpression>(
        fonctionDuModule(kModuleImpression, kFabriqueImpression));
    if (fabrique) impression_.reset(fabrique());
  }
  return impression_.get();
}

bool ImprimanteQt::choisir() {
  // Without the module the print job cannot start, and the pupil is told so by
  // the error of commencer(): the command does not end as if it had printed.
  const bool choisi =
      !impression() || impression()->choisir(parent_, choixAutomatique, avantDialogue);
  if (apresDialogue) apresDialogue();
  return choisi;
}

std::optional<ErreurES> ImprimanteQt::commencer() {
  if (!impression()) return ErreurES::depuisErrno(ENOENT);
  return erreur(impression()->commencer());
}

void ImprimanteQt::police(const PoliceImpression& p) {
  if (!impression()) return;
  // The point size is the listing's; the device scales it to its resolution.
  QFont f = qt::police(p.famille == "MS Sans Serif" ? Famille::MsSansSerif : Famille::Systeme, 11,
                       p.gras);
  f.setPointSizeF(p.taillePoints);
  impression()->police(f);
}

std::optional<ErreurES> ImprimanteQt::ligne(const std::string& texteUtf8) {
  if (!impression()) return ErreurES::depuisErrno(EIO);
  return erreur(impression()->ligne(QString::fromStdString(texteUtf8)));
}

std::optional<ErreurES> ImprimanteQt::terminer() {
  if (!impression()) return ErreurES::depuisErrno(EIO);
  return erreur(impression()->terminer());
}

}  // namespace navilo::qt
