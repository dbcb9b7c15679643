// A ".PRG" file as it may reach the simulator, read, then checked and run in
// pilot mode with the pupil's clicks drawn from the input. The first byte of the
// input is the number of click bytes at its end; the bytes between are the file.
// Rules: no crash; the three readers (bytes, stream, path) agree; a file read is
// written back to the same programs; "Ouvrir" takes the programs of a file read
// and nothing of a refused one, and tells the refusal; then, whatever the pupil
// does, the checker and the run lose no line of them and the lock stays safe
// (fuzz/support/simulateur.h).
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>

#include "files/fichier_prg.h"
#include "fuzz/support/simulateur.h"

using navilo::fuzz::verifie;

namespace {

std::string dossier;

bool memeLecture(const navilo::LecturePrg& a, const navilo::LecturePrg& b) {
  return a.issue == b.issue && (!a.lu() || a.programmes == b.programmes);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  char modele[] = "/tmp/navilo-fuzz-prg-XXXXXX";
  if (mkdtemp(modele) == nullptr) std::abort();
  dossier = modele;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t taille) {
  if (taille == 0) return 0;
  const std::size_t clics = std::min<std::size_t>(data[0], taille - 1);
  const std::string_view octets(reinterpret_cast<const char*>(data) + 1, taille - 1 - clics);
  const std::string chemin = dossier + "/essai.PRG";
  {
    std::ofstream f(chemin, std::ios::binary | std::ios::trunc);
    f.write(octets.data(), static_cast<std::streamsize>(octets.size()));
  }

  const navilo::LecturePrg lecture = navilo::lisOctetsPrg(octets);
  verifie(lecture.issue != navilo::IssueLecturePrg::ErreurES, "des octets en memoire en erreur");
  std::FILE* flux = fmemopen(const_cast<char*>(octets.data()), octets.size(), "rb");
  if (octets.empty()) flux = std::fopen("/dev/null", "rb");
  verifie(memeLecture(navilo::lisFluxPrg(flux), lecture), "flux et octets ne lisent pas pareil");
  verifie(memeLecture(navilo::lisFichierPrg(chemin), lecture),
          "fichier et octets ne lisent pas pareil");
  if (lecture.lu()) {
    const navilo::ProgrammesPrg& p = lecture.programmes;
    const navilo::LecturePrg relu = navilo::lisOctetsPrg(navilo::octetsPrg(p.gauche, p.droite));
    verifie(relu.lu() && relu.programmes == p,
            "un fichier lu ne se relit pas pareil une fois ecrit");
  }

  navilo::fuzz::Simulateur s;
  navilo::Form1& f = s.f;
  f.ISwOffClick();
  const navilo::Programme gauche = f.programmes.ProgGauche;
  const navilo::Programme droite = f.programmes.ProgDroite;
  s.banc.dialogues.fichiers.push_back(chemin);
  const std::size_t messages = s.banc.dialogues.messages.size();
  f.fichiers.LoadPrg();
  if (lecture.lu()) {
    verifie(f.programmes.ProgGauche == lecture.programmes.gauche &&
                f.programmes.ProgDroite == lecture.programmes.droite,
            "Ouvrir n'a pas pris les programmes du fichier");
    verifie(s.banc.dialogues.messages.size() == messages, "un fichier lu a donne un message");
  } else {
    verifie(f.programmes.ProgGauche == gauche && f.programmes.ProgDroite == droite,
            "un fichier refuse a change les programmes");
    verifie(s.banc.dialogues.messages.size() == messages + 1, "un fichier refuse sans message");
  }
  navilo::fuzz::verifieTout(s);

  navilo::fuzz::Octets o(data + 1 + octets.size(), clics);
  while (!o.fini()) navilo::fuzz::pas(s, o);
  return 0;
}
