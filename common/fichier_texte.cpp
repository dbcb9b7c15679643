#include "common/fichier_texte.h"

#include <algorithm>
#include <cerrno>

namespace navilo {
namespace {

constexpr char kRetourChariot = '\r';
constexpr char kSautLigne = '\n';
constexpr char kFinTexte = '\x1A';
constexpr std::size_t kTailleTampon = 4096;

// A failing call that leaves errno at 0 still has to be reported as an error.
int numeroErreur() {
  return errno != 0 ? errno : EIO;
}

}  // namespace

LecteurTexte::LecteurTexte(std::FILE* fichier) : fichier_(fichier), tampon_(kTailleTampon) {}

std::optional<LecteurTexte> LecteurTexte::ouvrir(const std::filesystem::path& chemin,
                                                 ErreurES& erreur) {
  errno = 0;
#ifdef _WIN32
  std::FILE* f = _wfopen(chemin.c_str(), L"rb");
#else
  std::FILE* f = std::fopen(chemin.c_str(), "rb");
#endif
  if (f == nullptr) {
    erreur = ErreurES::depuisErrno(numeroErreur());
    return std::nullopt;
  }
  // The reader has a buffer of its own: without one in the stream, each fill is
  // one read of the system straight into it (and no look at the file's size to
  // choose one), which is most of the cost of reading a small file.
  std::setvbuf(f, nullptr, _IONBF, 0);
  return surFlux(f, erreur);
}

std::optional<LecteurTexte> LecteurTexte::surFlux(std::FILE* flux, ErreurES& erreur) {
  LecteurTexte lecteur(flux);
  // Reading ahead at once tells a file from what only opens like one (a folder).
  lecteur.regarde();
  if (lecteur.erreur_) {
    erreur = *lecteur.erreur_;
    return std::nullopt;
  }
  return lecteur;
}

bool LecteurTexte::remplir() {
  if (finFichier_) return false;
  errno = 0;
  position_ = 0;
  taille_ = std::fread(tampon_.data(), 1, tampon_.size(), fichier_.get());
  if (std::ferror(fichier_.get())) {
    erreur_ = ErreurES::depuisErrno(numeroErreur());
    finFichier_ = true;
    // What the failing read did deliver is dropped: it may end in the middle of a
    // line, and the error ends the reading anyway.
    taille_ = 0;
    return false;
  }
  // A short fill has met the end of the file: no read is left to ask for.
  if (taille_ < tampon_.size() && std::feof(fichier_.get())) finFichier_ = true;
  if (taille_ == 0) finFichier_ = true;
  return taille_ > 0;
}

int LecteurTexte::regarde() {
  if (finTexte_) return -1;
  if (position_ == taille_ && !remplir()) return -1;
  const char c = tampon_[position_];
  if (c == kFinTexte) {
    finTexte_ = true;
    return -1;
  }
  return static_cast<unsigned char>(c);
}

bool LecteurTexte::fin() const {
  return finTexte_ || (position_ == taille_ && finFichier_);
}

std::string LecteurTexte::ligne(std::size_t max) {
  std::string texte;
  while (regarde() >= 0) {
    const char* debut = tampon_.data() + position_;
    const char* finTampon = tampon_.data() + taille_;
    const char* arret = std::find_if(debut, finTampon,
                                     [](char c) { return c == kRetourChariot || c == kFinTexte; });
    const auto longueur = static_cast<std::size_t>(arret - debut);
    texte.append(debut, std::min(longueur, max - texte.size()));
    position_ += longueur;
    if (arret == finTampon) continue;
    if (*arret == kFinTexte) {
      finTexte_ = true;
      break;
    }
    ++position_;  // the carriage return
    if (regarde() == kSautLigne) ++position_;
    break;
  }
  // Looking ahead keeps fin() exact: a file that ends right after a line end, or
  // whose next character is 26, has no further line.
  regarde();
  return texte;
}

}  // namespace navilo
