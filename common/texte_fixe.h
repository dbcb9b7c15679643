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
    if (taille_ > 0) std::memcpy(texte_, texte.data(), taille_);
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
  char texte_[N] = {};
  std::uint8_t taille_ = 0;
};

}  // namespace navilo
