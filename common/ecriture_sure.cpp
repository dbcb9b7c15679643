#include "common/ecriture_sure.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <mutex>
#include <string>
#include <system_error>

namespace navilo {
namespace {

namespace fs = std::filesystem;

ErreurES erreurSysteme() {
  return ErreurES::depuisErrno(errno != 0 ? errno : EIO);
}

// Writes every byte, through short writes and interruptions.
bool ecritTout(int fd, std::string_view octets) {
  while (!octets.empty()) {
    const ssize_t n = ::write(fd, octets.data(), octets.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    octets.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

// A device or a pipe is written in place: putting a plain file in its stead
// would not write to it at all.
std::optional<ErreurES> ecritEnPlace(const fs::path& cible, std::string_view octets) {
  errno = 0;
  const int fd = ::open(cible.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
  if (fd < 0) return erreurSysteme();
  std::optional<ErreurES> erreur;
  if (!ecritTout(fd, octets)) erreur = erreurSysteme();
  if (::close(fd) != 0 && !erreur) erreur = erreurSysteme();
  return erreur;
}

// The permissions the new file gets: those of the file it replaces, or those a
// new file gets by default.
mode_t droits(const struct stat* existant) {
  if (existant) return existant->st_mode & 07777;
  // umask is read only by setting it: two threads reading it at once could
  // leave it at 0 for the whole process.
  static std::mutex verrou;
  const std::lock_guard garde(verrou);
  const mode_t masque = ::umask(0);
  ::umask(masque);
  return 0666 & ~masque;
}

}  // namespace

std::optional<ErreurES> ecritFichierSur(const fs::path& choisie, std::string_view octets) {
  // Through a link, the file to replace is the one it points to.
  std::error_code ec;
  fs::path cible = choisie;
  if (fs::is_symlink(fs::symlink_status(choisie, ec))) {
    const fs::path lue = fs::read_symlink(choisie, ec);
    if (!ec) cible = lue.is_absolute() ? lue : choisie.parent_path() / lue;
  }

  struct stat etat {};
  const bool existe = ::stat(cible.c_str(), &etat) == 0;
  if (existe && !S_ISREG(etat.st_mode) && !S_ISDIR(etat.st_mode)) {
    return ecritEnPlace(cible, octets);
  }
  // The new file only needs the folder to be writable: a file that its owner or
  // the teacher made read-only would be replaced all the same. It is written
  // only where the file itself could be opened for writing (by anyone for root,
  // as cp writes it).
  errno = 0;
  if (existe && S_ISREG(etat.st_mode) && ::access(cible.c_str(), W_OK) != 0) {
    return erreurSysteme();
  }

  const fs::path dossier = cible.has_parent_path() ? cible.parent_path() : fs::path(".");
  std::string modele = (dossier / ".navilo-XXXXXX").string();
  errno = 0;
  const int fd = ::mkstemp(modele.data());
  if (fd < 0) return erreurSysteme();
  const std::string temporaire = modele;

  // Some disks (a FAT memory stick) keep no permissions and refuse to set them;
  // the file is written all the same.
  ::fchmod(fd, droits(existe ? &etat : nullptr));
  std::optional<ErreurES> erreur;
  errno = 0;
  if (!ecritTout(fd, octets) || ::fsync(fd) != 0) erreur = erreurSysteme();
  errno = 0;
  if (::close(fd) != 0 && !erreur) erreur = erreurSysteme();
  errno = 0;
  if (!erreur && ::rename(temporaire.c_str(), cible.c_str()) != 0) erreur = erreurSysteme();
  if (erreur) {
    ::unlink(temporaire.c_str());
    return erreur;
  }
  // The new name reaches the disk with the folder; a failure here loses nothing.
  const int dfd = ::open(dossier.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
  return std::nullopt;
}

}  // namespace navilo
