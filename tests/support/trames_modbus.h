// Modbus TCP requests built byte by byte, as a controller sends them, for the
// tests and the fuzz target's seeds.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <vector>

namespace navilo::test {

// A request: the MBAP header (transaction, protocol 0, length, unit) and the
// function code with its data, each a byte.
inline std::vector<std::uint8_t> requete(std::uint16_t transaction, std::uint8_t unite,
                                         std::initializer_list<std::uint8_t> pdu) {
  const auto longueur = static_cast<std::uint16_t>(pdu.size() + 1);
  std::vector<std::uint8_t> t(7 + pdu.size());
  t[0] = static_cast<std::uint8_t>(transaction >> 8);
  t[1] = static_cast<std::uint8_t>(transaction & 0xFF);
  t[4] = static_cast<std::uint8_t>(longueur >> 8);
  t[5] = static_cast<std::uint8_t>(longueur & 0xFF);
  t[6] = unite;
  std::size_t i = 7;
  for (std::uint8_t o : pdu) t[i++] = o;
  return t;
}

inline std::uint8_t haut(std::uint16_t v) {
  return static_cast<std::uint8_t>(v >> 8);
}
inline std::uint8_t bas(std::uint16_t v) {
  return static_cast<std::uint8_t>(v & 0xFF);
}

// Function 5: one coil to 1 or to 0.
inline std::vector<std::uint8_t> ecritBobine(std::uint16_t adresse, bool valeur,
                                             std::uint16_t transaction = 1) {
  return requete(transaction, 0xFF,
                 {5, haut(adresse), bas(adresse), static_cast<std::uint8_t>(valeur ? 0xFF : 0), 0});
}

// Functions 1 to 4: quantity items from adresse.
inline std::vector<std::uint8_t> lit(std::uint8_t fonction, std::uint16_t adresse,
                                     std::uint16_t quantite, std::uint16_t transaction = 1) {
  return requete(transaction, 0xFF,
                 {fonction, haut(adresse), bas(adresse), haut(quantite), bas(quantite)});
}

}  // namespace navilo::test
