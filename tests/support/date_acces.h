// A file's time of last access, set to long ago so that any reading the system
// notes moves it (a disk mounted with relatime notes a reading only when the
// access is older than the last change or than a day).
#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "tests/support/dossier_temporaire.h"

namespace navilo::test {

// 1 January 2000, long before any file of the test was written.
constexpr std::time_t kIlYaLongtemps = 946684800;

inline void accesIlYaLongtemps(const std::filesystem::path& p) {
  const timespec dates[2] = {{kIlYaLongtemps, 0}, {0, UTIME_OMIT}};
  if (::utimensat(AT_FDCWD, p.c_str(), dates, 0) != 0) {
    throw std::system_error(errno, std::generic_category(), p.string());
  }
}

inline std::time_t dateAcces(const std::filesystem::path& p) {
  struct stat s {};
  if (::stat(p.c_str(), &s) != 0) throw std::system_error(errno, std::generic_category());
  return s.st_atim.tv_sec;
}

// Whether the disk that holds this folder notes a plain reading at all: one
// mounted with noatime never does.
inline bool noteLesLectures(const DossierTemporaire& dossier) {
  const std::filesystem::path sonde = dossier.fichier(".sonde", "lue\r\n");
  accesIlYaLongtemps(sonde);
  char c;
  const int fd = ::open(sonde.c_str(), O_RDONLY | O_CLOEXEC);
  const bool lu = fd >= 0 && ::read(fd, &c, 1) == 1;
  if (fd >= 0) ::close(fd);
  const bool note = lu && dateAcces(sonde) != kIlYaLongtemps;
  std::filesystem::remove(sonde);
  return note;
}

}  // namespace navilo::test
