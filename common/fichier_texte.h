// Reading a text file line by line as the system's files are read: a line ends
// at a carriage return (a line feed right behind it belongs to the line end, a
// line feed alone is part of the line), the character 26 ends the readable text,
// and reading past the end gives empty lines without an error.
#pragma once

#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/erreur_es.h"

namespace navilo {

class LecteurTexte {
 public:
  static constexpr std::size_t kSansLimite = std::numeric_limits<std::size_t>::max();

  // How a file's time of last access fares when it is read.
  enum class Acces {
    Note,    // noted by the system, as any reading notes it
    Laisse,  // left as it was when the system allows it (the file's owner
             // reading it): a batch that reads a whole class changes no date
  };
  // The file is open for as long as the reader lives. A file that opens but
  // cannot be read (a folder, for one) counts as not opened.
  static std::optional<LecteurTexte> ouvrir(const std::filesystem::path& chemin, ErreurES& erreur,
                                            Acces acces = Acces::Note);
  // The same on a stream already open for reading (one in memory, for one); the
  // reader closes it, also when it reports an error.
  static std::optional<LecteurTexte> surFlux(std::FILE* flux, ErreurES& erreur);

  // True when nothing readable is left: the end of the file, the character 26, or
  // a read error.
  bool fin() const;

  // The next line's bytes, at most max of them; the rest of a longer line is
  // skipped. Empty once fin() holds.
  std::string ligne(std::size_t max = kSansLimite);
  // The same line seen where it lies, valid until the next reading: most lines
  // are not copied at all.
  std::string_view ligneVue(std::size_t max = kSansLimite);

  // The read error that ended the reading, if one did.
  const std::optional<ErreurES>& erreur() const { return erreur_; }

 private:
  struct FermeFichier {
    void operator()(std::FILE* f) const { std::fclose(f); }
  };
  // A file opened by its path is read by the system's own calls, without a
  // stream: no stream to allocate, and none to enter in the process's list of
  // streams, which every thread opening a file at the same time would wait for.
  class Descripteur {
   public:
    Descripteur() = default;
    explicit Descripteur(int fd) : fd_(fd) {}
    Descripteur(Descripteur&& autre) noexcept : fd_(std::exchange(autre.fd_, -1)) {}
    Descripteur& operator=(Descripteur&& autre) noexcept;
    ~Descripteur();
    int fd() const { return fd_; }

   private:
    int fd_ = -1;
  };

  explicit LecteurTexte(std::FILE* fichier);
  LecteurTexte(Descripteur descripteur, std::size_t attendu);
  static std::optional<LecteurTexte> premiereLecture(LecteurTexte lecteur, ErreurES& erreur);
  std::size_t lis(char* tampon, std::size_t taille);
  bool remplir();
  int regarde();  // the next byte of the readable text, -1 when there is none

  Descripteur descripteur_;
  std::unique_ptr<std::FILE, FermeFichier> fichier_;
  std::unique_ptr<char[]> tampon_;  // not cleared first: only what is read is looked at
  std::size_t capacite_ = 0;
  std::string ligne_;  // a line that did not lie whole in the buffer
  // The size the system gave for a plain file that fits the buffer: once that
  // much is read, no read is asked for only to hear that the file ends.
  std::size_t attendu_ = kSansLimite;
  std::size_t position_ = 0;
  std::size_t taille_ = 0;
  bool finFichier_ = false;
  bool finTexte_ = false;
  bool finVue_ = false;        // the system said the file ends (read without a stream)
  bool echecLecture_ = false;  // the system failed a read (read without a stream)
  std::optional<ErreurES> erreur_;
};

}  // namespace navilo
