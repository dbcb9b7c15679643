// Text of a fixed maximum length: assigning a longer text keeps only its first
// N characters. Characters are single bytes (Windows-1252) and are counted from 1,
// as every rule on program lines and file lines counts them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace navilo {

template <std::size_t N>
class TexteFixe {
  static_assert(N > 0 && N < 256, "the length is kept in one byte");

 public:
  static constexpr std::size_t kLongueurMax = N;

  TexteFixe() = default;
  TexteFixe(std::string_view texte)  // NOLINT: implicit on purpose
      : taille_(static_cast<std::uint8_t>(texte.size() < N ? texte.size() : N)) {
    copie(texte.data());
  }
  TexteFixe(const char* texte) : TexteFixe(std::string_view(texte)) {}
  TexteFixe(const std::string& texte) : TexteFixe(std::string_view(texte)) {}

  // The characters are held in place, not in a string of their own: a program
  // of 25 lines is copied, emptied and read without any allocation.
  std::string str() const { return std::string(vue()); }
  std::string_view vue() const { return {texte_, taille_}; }
  std::size_t size() const { return taille_; }
  bool empty() const { return taille_ == 0; }

  // Character at position pos (from 1); a position beyond the text holds no
  // character and yields '\0', which matches no letter.
  char at(std::size_t pos) const { return pos >= 1 && pos <= taille_ ? texte_[pos - 1] : '\0'; }

  bool operator==(std::string_view autre) const { return vue() == autre; }
  bool operator==(const char* autre) const { return vue() == std::string_view(autre); }
  bool operator==(const std::string& autre) const { return vue() == autre; }
  bool operator==(const TexteFixe& autre) const { return vue() == autre.vue(); }

 private:
  // The taille_ first bytes of texte, as two blocks that may overlap: a
  // program line of a few bytes costs no call of the library.
  void copie(const char* texte) {
    const std::size_t n = taille_;
    if constexpr (N > 16) {
      std::memcpy(texte_, texte, n);
    } else {
      if constexpr (N >= 8) {
        if (n >= 8) return blocs<8>(texte, n);
      }
      if constexpr (N >= 4) {
        if (n >= 4) return blocs<4>(texte, n);
      }
      if constexpr (N >= 2) {
        if (n >= 2) return blocs<2>(texte, n);
      }
      if (n == 1) texte_[0] = texte[0];
    }
  }
  // The first K bytes and the last K bytes of n, for K <= n <= 2K.
  template <std::size_t K>
  void blocs(const char* texte, std::size_t n) {
    char debut[K];
    char fin[K];
    std::memcpy(debut, texte, K);
    std::memcpy(fin, texte + n - K, K);
    std::memcpy(texte_, debut, K);
    std::memcpy(texte_ + n - K, fin, K);
  }

  char texte_[N] = {};
  std::uint8_t taille_ = 0;
};

}  // namespace navilo
