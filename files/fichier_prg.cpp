/*
 * Turns the bytes of a program file into two Programme values and back. The path and stream
 * readers each build a LecteurTexte and hand it to lis, which checks the header before taking the
 * program lines; the byte reader wraps its text in a stream and goes through the stream reader.
 * Reading and writing both go through the left program first, so their order must stay the same.
 */
#include "files/fichier_prg.h"

#include <cerrno>
#include <cstdio>

#include "common/ecriture_sure.h"
#include "common/fichier_texte.h"

namespace navilo {
namespace {

constexpr std::string_view kFinLigne = "\r\n";

LecturePrg echec(const ErreurES& erreur) {
  LecturePrg lecture;
  lecture.issue = IssueLecturePrg::ErreurES;
  lecture.erreur = erreur;
  return lecture;
}

LecturePrg refus() {
  LecturePrg lecture;
  lecture.issue = IssueLecturePrg::FormatIncorrect;
  return lecture;
}

// The lines go into a copy that the caller takes only when all went well; an
// error part way through gives the error alone.
LecturePrg lis(LecteurTexte& lecteur) {
  // The header has 41 characters and up to 50 are kept, so a first line with one character too
  // many compares as 42 and is refused. The error is tested before the result is used: a failed
  // read is then reported as such, not as a wrong format.
  const bool entete = lecteur.ligneVue(kLongueurEnteteLue) == kEntetePrg;
  if (lecteur.erreur()) return echec(*lecteur.erreur());
  if (!entete) return refus();
  LecturePrg lecture;
  for (Programme* programme : {&lecture.programmes.gauche, &lecture.programmes.droite}) {
    for (CodeLigne& ligne : *programme) ligne = lecteur.ligneVue(kLongueurLigneLue);
  }
  if (lecteur.erreur()) return echec(*lecteur.erreur());
  return lecture;
}

}  // namespace

LecturePrg lisFichierPrg(const std::filesystem::path& chemin, LecteurTexte::Acces acces) {
  ErreurES erreur;
  auto lecteur = LecteurTexte::ouvrir(chemin, erreur, acces);
  if (!lecteur) return echec(erreur);
  return lis(*lecteur);
}

LecturePrg lisOctetsPrg(std::string_view octets) {
  // An empty text has an empty first line, which is not the header.
  if (octets.empty()) return refus();
  // Cleared first, so that a failure that leaves errno alone gives EIO and not a stale code.
  errno = 0;
  std::FILE* flux = ::fmemopen(const_cast<char*>(octets.data()), octets.size(), "rb");
  if (flux == nullptr) return echec(ErreurES::depuisErrno(errno != 0 ? errno : EIO));
  return lisFluxPrg(flux);
}

LecturePrg lisFluxPrg(std::FILE* flux) {
  if (flux == nullptr) return echec(ErreurES::depuisErrno(EBADF));
  ErreurES erreur;
  auto lecteur = LecteurTexte::surFlux(flux, erreur);
  if (!lecteur) return echec(erreur);
  return lis(*lecteur);
}

std::string octetsPrg(const Programme& gauche, const Programme& droite) {
  std::string octets;
  // Room for the header and 50 lines at full length, each with its line end, so that the appends
  // need not reallocate.
  octets.reserve(kEntetePrg.size() + kFinLigne.size() +
                 2 * kNombreLignes * (kLongueurLigneLue + kFinLigne.size()));
  octets.append(kEntetePrg).append(kFinLigne);
  for (const Programme* programme : {&gauche, &droite}) {
    for (const CodeLigne& ligne : *programme) octets.append(ligne.vue()).append(kFinLigne);
  }
  return octets;
}

std::optional<ErreurES> ecritFichierPrg(const std::filesystem::path& chemin,
                                        const Programme& gauche, const Programme& droite) {
  return ecritFichierSur(chemin, octetsPrg(gauche, droite));
}

}  // namespace navilo
