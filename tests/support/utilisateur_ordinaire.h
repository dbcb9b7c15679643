// A part of a test run as an ordinary user. Root writes any file whatever its
// permissions, and the tests run as root on CI: a refusal that pupils and
// teachers meet is tried in a child process that has dropped to the user
// nobody. Run by an ordinary user, the child stays that user.
#pragma once

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <system_error>

#include "tests/support/dossier_temporaire.h"

namespace navilo::test {

struct Utilisateur {
  uid_t uid;
  gid_t gid;
};

// The user the child runs as.
inline Utilisateur utilisateurOrdinaire() {
  if (::geteuid() != 0) return {::geteuid(), ::getegid()};
  const passwd* nobody = ::getpwnam("nobody");
  if (nobody == nullptr) throw std::runtime_error("no user nobody");
  return {nobody->pw_uid, nobody->pw_gid};
}

// Gives a file or a folder to that user, with these permissions.
inline void donneA(const std::filesystem::path& p, mode_t droits) {
  const Utilisateur u = utilisateurOrdinaire();
  if (::lchown(p.c_str(), u.uid, u.gid) != 0 || ::chmod(p.c_str(), droits) != 0) {
    throw std::system_error(errno, std::generic_category(), p.string());
  }
}

// What action returns, run in a child process as that user; a text beginning
// with "échec" when the child could not become it or did not end normally.
inline std::string enfantOrdinaire(const std::function<std::string()>& action) {
  const Utilisateur u = utilisateurOrdinaire();
  int tube[2];
  if (::pipe(tube) != 0) return "échec : pipe";
  const pid_t pid = ::fork();
  if (pid < 0) return "échec : fork";
  if (pid == 0) {
    ::close(tube[0]);
    std::string r;
    if (::geteuid() == 0 &&
        (::setgroups(0, nullptr) != 0 || ::setgid(u.gid) != 0 || ::setuid(u.uid) != 0)) {
      r = "échec : setuid";
    } else if (::geteuid() != u.uid || ::getuid() != u.uid) {
      r = "échec : toujours root";
    } else {
      r = action();
    }
    for (std::size_t fait = 0; fait < r.size();) {
      const ssize_t n = ::write(tube[1], r.data() + fait, r.size() - fait);
      if (n <= 0) break;
      fait += static_cast<std::size_t>(n);
    }
    ::_exit(0);
  }
  ::close(tube[1]);
  std::string lu;
  char tampon[512];
  for (ssize_t n; (n = ::read(tube[0], tampon, sizeof tampon)) != 0;) {
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) break;
    lu.append(tampon, static_cast<std::size_t>(n));
  }
  ::close(tube[0]);
  int statut = 0;
  while (::waitpid(pid, &statut, 0) < 0 && errno == EINTR) {
  }
  if (!WIFEXITED(statut) || WEXITSTATUS(statut) != 0) return "échec : fin anormale";
  return lu;
}

// The two ways a pupil's file is protected from writing: made read-only, or in
// a folder closed to writing (the file's and the folder's permissions).
struct Protection {
  const char* nom;
  mode_t fichier, dossier;
};
inline constexpr Protection kProtections[] = {
    {"fichier en lecture seule", 0444, 0755},
    {"dossier sans écriture", 0644, 0555},
};

// What stands at a path, to tell that nothing changed there.
struct Empreinte {
  ino_t inode = 0;
  mode_t droits = 0;
  std::string octets;
  bool operator==(const Empreinte&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const Empreinte& e) {
  return os << "inode " << e.inode << ", mode " << std::oct << e.droits << std::dec << ", "
            << e.octets.size() << " octets";
}

inline Empreinte empreinte(const std::filesystem::path& p) {
  struct stat s {};
  if (::stat(p.c_str(), &s) != 0) return {};
  return {s.st_ino, static_cast<mode_t>(s.st_mode & 07777), contenu(p)};
}

}  // namespace navilo::test
