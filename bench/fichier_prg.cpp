// Reading and writing program files: a saved pair of programs opened again, and
// a file of 100 MB without any line end, each beside its peer in the same run (a
// plain read of the same bytes), with the peak memory the process reached.
#include "files/fichier_prg.h"

#include <stdlib.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Horloge = std::chrono::steady_clock;

long picMemoireKo() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_maxrss;
}

template <typename F>
double millisecondes(F f, int fois = 1) {
  const auto debut = Horloge::now();
  for (int i = 0; i < fois; ++i) f();
  return std::chrono::duration<double, std::milli>(Horloge::now() - debut).count() / fois;
}

// The peer: every byte of the file read in 4 KiB blocks, nothing kept.
std::size_t litBrut(const fs::path& p) {
  std::FILE* f = std::fopen(p.c_str(), "rb");
  std::vector<char> bloc(4096);
  std::size_t total = 0, n = 0;
  while ((n = std::fread(bloc.data(), 1, bloc.size(), f)) > 0) total += n;
  std::fclose(f);
  return total;
}

}  // namespace

int main() {
  std::string modele = (fs::temp_directory_path() / "navilo-bench-XXXXXX").string();
  if (mkdtemp(modele.data()) == nullptr) return 1;
  const fs::path dossier = modele;

  navilo::Programme gauche, droite;
  for (int i = 0; i < navilo::kNombreLignes; ++i) {
    gauche[i] = navilo::kCodesAction[i % 10];
    droite[i] = navilo::kCodesCondition[i % 10];
  }
  const fs::path petit = dossier / "PAIRE.PRG";
  const double ecriture =
      millisecondes([&] { navilo::ecritFichierPrg(petit, gauche, droite); }, 50);
  const double lecture = millisecondes([&] { navilo::lisFichierPrg(petit); }, 2000);
  const double brutPetit = millisecondes([&] { litBrut(petit); }, 2000);
  std::printf("enregistrement d'une paire (sur le disque) %8.3f ms\n", ecriture);
  std::printf("ouverture d'une paire                     %8.3f ms   lecture brute %8.3f ms\n",
              lecture, brutPetit);

  const fs::path grand = dossier / "GRAND.PRG";
  {
    std::ofstream sortie(grand, std::ios::binary);
    const std::string bloc(1 << 20, 'x');
    for (int i = 0; i < 100; ++i) sortie << bloc;
  }
  const long avant = picMemoireKo();
  bool refuse = false;
  const double lectureGrand = millisecondes([&] {
    refuse = navilo::lisFichierPrg(grand).issue == navilo::IssueLecturePrg::FormatIncorrect;
  });
  const long apres = picMemoireKo();
  const double brutGrand = millisecondes([&] { litBrut(grand); });
  std::printf("ouverture de 100 Mo sans CR (%s)        %8.1f ms   lecture brute %8.1f ms\n",
              refuse ? "refusee" : "LUE ?!", lectureGrand, brutGrand);
  std::printf("pic de memoire avant %ld Kio, apres %ld Kio (+%ld Kio)\n", avant, apres,
              apres - avant);
  fs::remove_all(dossier);
  return refuse ? 0 : 1;
}
