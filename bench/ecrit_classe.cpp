// Writes the benchmarks' generated class into a folder, for comparing
// navilo-check's outputs on it before and after a change.
//   ecrit_classe DOSSIER [NOMBRE]
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/classe_generee.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage : ecrit_classe DOSSIER [NOMBRE]\n");
    return 2;
  }
  const int n = argc > 2 ? std::atoi(argv[2]) : 500;
  std::filesystem::create_directories(argv[1]);
  std::vector<std::string> fichiers;
  return navilo::bench::ecritClasse(argv[1], n, fichiers) ? 0 : 1;
}
