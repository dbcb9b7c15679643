// A folder of its own for one test, made fresh and removed with everything in it
// when the test ends; optionally the working directory while it lives.
#pragma once

#include <stdlib.h>
#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace navilo::test {

class DossierTemporaire {
 public:
  explicit DossierTemporaire(std::string_view prefixe = "navilo") {
    std::string modele =
        (std::filesystem::temp_directory_path() / (std::string(prefixe) + "-XXXXXX")).string();
    // mkdtemp makes the folder itself, so two tests never share one.
    if (mkdtemp(modele.data()) == nullptr) {
      throw std::system_error(errno, std::generic_category(), "mkdtemp");
    }
    chemin_ = modele;
  }
  ~DossierTemporaire() {
    if (!ancien_.empty()) {
      std::error_code ignore;
      std::filesystem::current_path(ancien_, ignore);
    }
    std::error_code ignore;
    std::filesystem::remove_all(chemin_, ignore);
  }
  DossierTemporaire(const DossierTemporaire&) = delete;
  DossierTemporaire& operator=(const DossierTemporaire&) = delete;

  const std::filesystem::path& chemin() const { return chemin_; }
  std::filesystem::path operator/(const std::filesystem::path& nom) const { return chemin_ / nom; }

  // A sub-folder, made if needed.
  std::filesystem::path dossier(const std::filesystem::path& nom) const {
    std::filesystem::create_directories(chemin_ / nom);
    return chemin_ / nom;
  }

  // Writes a file of exactly these bytes and returns its path.
  std::filesystem::path fichier(const std::filesystem::path& nom, std::string_view octets) const {
    const std::filesystem::path p = chemin_ / nom;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary)
        .write(octets.data(), static_cast<std::streamsize>(octets.size()));
    return p;
  }

  // Makes dossier the working directory until the folder is removed.
  void travailleDans(const std::filesystem::path& dossier) {
    if (ancien_.empty()) ancien_ = std::filesystem::current_path();
    std::filesystem::current_path(dossier);
  }

 private:
  std::filesystem::path chemin_;
  std::filesystem::path ancien_;
};

// The bytes of a file; empty when it cannot be read.
inline std::string contenu(const std::filesystem::path& p) {
  std::ifstream f(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

// The names in a folder, sorted: what a write left behind.
inline std::vector<std::string> nomsDans(const std::filesystem::path& dossier) {
  std::vector<std::string> noms;
  for (const auto& e : std::filesystem::directory_iterator(dossier)) {
    noms.push_back(e.path().filename().string());
  }
  std::sort(noms.begin(), noms.end());
  return noms;
}

// While it lives, no file of this process grows past octets: a write stops part
// way with EFBIG, as on a disk that fills up in the middle of a save.
class TailleFichierLimitee {
 public:
  explicit TailleFichierLimitee(rlim_t octets) {
    if (getrlimit(RLIMIT_FSIZE, &ancienne_) != 0)
      throw std::system_error(errno, std::generic_category());
    ancienSignal_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit basse = ancienne_;
    basse.rlim_cur = octets;
    if (setrlimit(RLIMIT_FSIZE, &basse) != 0)
      throw std::system_error(errno, std::generic_category());
  }
  ~TailleFichierLimitee() {
    setrlimit(RLIMIT_FSIZE, &ancienne_);
    std::signal(SIGXFSZ, ancienSignal_);
  }
  TailleFichierLimitee(const TailleFichierLimitee&) = delete;
  TailleFichierLimitee& operator=(const TailleFichierLimitee&) = delete;

 private:
  rlimit ancienne_{};
  void (*ancienSignal_)(int) = SIG_DFL;
};

}  // namespace navilo::test
