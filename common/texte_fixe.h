// Text of a fixed maximum length: assigning a longer text keeps only its first
// N characters. Characters are single bytes (Windows-1252) and are counted from 1,
// as every rule on program lines and file lines counts them.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace navilo {

template <std::size_t N>
class TexteFixe {
 public:
  static constexpr std::size_t kLongueurMax = N;

  TexteFixe() = default;
  TexteFixe(std::string_view texte) : texte_(texte.substr(0, N)) {}  // NOLINT: implicit on purpose
  TexteFixe(const char* texte) : TexteFixe(std::string_view(texte)) {}
  TexteFixe(const std::string& texte) : TexteFixe(std::string_view(texte)) {}

  const std::string& str() const { return texte_; }
  std::string_view vue() const { return texte_; }
  std::size_t size() const { return texte_.size(); }
  bool empty() const { return texte_.empty(); }

  // Character at position pos (from 1); a position beyond the text holds no
  // character and yields '\0', which matches no letter.
  char at(std::size_t pos) const {
    return pos >= 1 && pos <= texte_.size() ? texte_[pos - 1] : '\0';
  }

  bool operator==(std::string_view autre) const { return texte_ == autre; }
  bool operator==(const char* autre) const { return texte_ == std::string_view(autre); }
  bool operator==(const std::string& autre) const { return texte_ == autre; }
  bool operator==(const TexteFixe& autre) const { return texte_ == autre.texte_; }

 private:
  std::string texte_;
};

}  // namespace navilo
