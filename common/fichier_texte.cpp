#include "common/fichier_texte.h"

#include <algorithm>
#include <cerrno>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace navilo {
namespace {

constexpr char kRetourChariot = '\r';
constexpr char kSautLigne = '\n';
constexpr char kFinTexte = '\x1A';
constexpr std::size_t kTailleTampon = 4096;
// A plain file smaller than this gets a buffer of its own size plus one: a
// small block, which the allocator hands out far faster than a page.
constexpr std::size_t kPetitFichier = 1024;

// A failing call that leaves errno at 0 still has to be reported as an error.
int numeroErreur() {
  return errno != 0 ? errno : EIO;
}

}  // namespace

LecteurTexte::Descripteur& LecteurTexte::Descripteur::operator=(Descripteur&& autre) noexcept {
  std::swap(fd_, autre.fd_);
  return *this;
}

LecteurTexte::Descripteur::~Descripteur() {
#ifndef _WIN32
  if (fd_ >= 0) ::close(fd_);
#endif
}

LecteurTexte::LecteurTexte(std::FILE* fichier)
    : fichier_(fichier), tampon_(new char[kTailleTampon]), capacite_(kTailleTampon) {}

LecteurTexte::LecteurTexte(Descripteur descripteur, std::size_t attendu)
    : descripteur_(std::move(descripteur)),
      capacite_(attendu < kPetitFichier ? attendu + 1 : kTailleTampon),
      attendu_(attendu) {
  tampon_.reset(new char[capacite_]);
}

std::optional<LecteurTexte> LecteurTexte::ouvrir(const std::filesystem::path& chemin,
                                                 ErreurES& erreur, [[maybe_unused]] Acces acces) {
  errno = 0;
#ifdef _WIN32
  std::FILE* f = _wfopen(chemin.c_str(), L"rb");
  if (f == nullptr) {
    erreur = ErreurES::depuisErrno(numeroErreur());
    return std::nullopt;
  }
  return surFlux(f, erreur);
#else
  int fd = -1;
#ifdef O_NOATIME
  // Refused to whoever does not own the file (and by systems that do not know
  // the flag): then opened as usual, and any error is the one the usual opening
  // gives.
  if (acces == Acces::Laisse) fd = ::open(chemin.c_str(), O_RDONLY | O_CLOEXEC | O_NOATIME);
#endif
  if (fd < 0) {
    errno = 0;
    fd = ::open(chemin.c_str(), O_RDONLY | O_CLOEXEC);
  }
  if (fd < 0) {
    erreur = ErreurES::depuisErrno(numeroErreur());
    return std::nullopt;
  }
  std::size_t attendu = kSansLimite;
  struct stat etat {};
  if (::fstat(fd, &etat) == 0 && S_ISREG(etat.st_mode) && etat.st_size > 0 &&
      static_cast<std::size_t>(etat.st_size) < kTailleTampon) {
    attendu = static_cast<std::size_t>(etat.st_size);
  }
  return premiereLecture(LecteurTexte(Descripteur(fd), attendu), erreur);
#endif
}

std::optional<LecteurTexte> LecteurTexte::surFlux(std::FILE* flux, ErreurES& erreur) {
  return premiereLecture(LecteurTexte(flux), erreur);
}

std::optional<LecteurTexte> LecteurTexte::premiereLecture(LecteurTexte lecteur, ErreurES& erreur) {
  // Reading ahead at once tells a file from what only opens like one (a folder).
  lecteur.regarde();
  if (lecteur.erreur_) {
    erreur = *lecteur.erreur_;
    return std::nullopt;
  }
  return lecteur;
}

// As fread does: as many bytes as the system gives until the buffer is full or
// the file ends; errno and the error flag tell a failure.
std::size_t LecteurTexte::lis(char* tampon, std::size_t taille) {
  if (fichier_) return std::fread(tampon, 1, taille, fichier_.get());
  std::size_t lus = 0;
#ifndef _WIN32
  while (lus < taille) {
    const ssize_t n = ::read(descripteur_.fd(), tampon + lus, taille - lus);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      echecLecture_ = true;
      break;
    }
    if (n == 0) {
      finVue_ = true;
      break;
    }
    lus += static_cast<std::size_t>(n);
    // The whole of a plain file that fits: the file ends here. One that grew
    // meanwhile reads on as any other.
    if (lus == attendu_) {
      finVue_ = true;
      break;
    }
  }
#endif
  return lus;
}

bool LecteurTexte::remplir() {
  if (finFichier_) return false;
  errno = 0;
  position_ = 0;
  taille_ = lis(tampon_.get(), capacite_);
  if (fichier_ ? std::ferror(fichier_.get()) != 0 : echecLecture_) {
    erreur_ = ErreurES::depuisErrno(numeroErreur());
    finFichier_ = true;
    // What the failing read did deliver is dropped: it may end in the middle of a
    // line, and the error ends the reading anyway.
    taille_ = 0;
    return false;
  }
  // A short fill has met the end of the file: no read is left to ask for.
  if (taille_ < capacite_ && (fichier_ ? std::feof(fichier_.get()) != 0 : finVue_)) {
    finFichier_ = true;
  }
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
  return std::string(ligneVue(max));
}

std::string_view LecteurTexte::ligneVue(std::size_t max) {
  ligne_.clear();
  bool premier = true;
  while (regarde() >= 0) {
    const char* debut = tampon_.get() + position_;
    const char* finTampon = tampon_.get() + taille_;
    const char* arret = std::find_if(debut, finTampon,
                                     [](char c) { return c == kRetourChariot || c == kFinTexte; });
    const auto longueur = static_cast<std::size_t>(arret - debut);
    const std::size_t pris = std::min(longueur, max - ligne_.size());
    if (premier && arret != finTampon) {
      // The whole line in the buffer: seen there, copied only when what is
      // read ahead behind it fills the buffer again.
      std::string_view vue(debut, pris);
      position_ += longueur;
      if (*arret == kFinTexte) {
        finTexte_ = true;
        return vue;
      }
      ++position_;  // the carriage return
      if (position_ == taille_ || (tampon_[position_] == kSautLigne && position_ + 1 == taille_)) {
        ligne_.assign(vue);
        vue = ligne_;
      }
      if (regarde() == kSautLigne) ++position_;
      regarde();
      return vue;
    }
    premier = false;
    ligne_.append(debut, pris);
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
  return ligne_;
}

}  // namespace navilo
