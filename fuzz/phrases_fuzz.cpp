// The phrase files as a teacher may leave them, then the editor's lists and the
// listing of what the pupil stores from them. The input holds both files: its
// first byte says where the action file ends and the condition file begins
// (255: no condition file, 254: no action file).
// Rules: no crash; a phrase is at most 40 bytes and shows as valid UTF-8; a
// missing or unreadable file is told in a message; the listing keeps its 25
// lines, each the text of the line stored, in valid UTF-8; a phrase beyond the
// tenth of a list stores nothing.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "common/banc/dialogues_scriptes.h"
#include "common/cp1252.h"
#include "fuzz/support/verifie.h"
#include "program/editeur.h"
#include "program/programmes.h"

namespace fs = std::filesystem;
using navilo::fuzz::utf8Valide;
using navilo::fuzz::verifie;

namespace {

void ecrit(const char* nom, const std::uint8_t* data, std::size_t taille) {
  std::ofstream f(nom, std::ios::binary | std::ios::trunc);
  f.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(taille));
}

void verifieListing(const navilo::Programmes& p) {
  verifie(p.ListeProg.items.size() == navilo::kNombreLignes, "le listing n'a plus 25 lignes");
  for (int i = 0; i < navilo::kNombreLignes; ++i) {
    const std::string& texte = p.ListeProg.items[static_cast<std::size_t>(i)];
    verifie(utf8Valide(texte), "ligne " + std::to_string(i) + " du listing hors UTF-8");
    verifie(texte == navilo::Programmes::texteListing(p.ProgrammeCourant()[i], i),
            "la ligne " + std::to_string(i) + " du listing n'est pas celle du programme");
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // A folder of its own: the editor reads its files from the working directory.
  char modele[] = "/tmp/navilo-fuzz-phrases-XXXXXX";
  if (mkdtemp(modele) == nullptr || chdir(modele) != 0) std::abort();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t taille) {
  std::error_code ec;
  fs::remove("actions.txt", ec);
  fs::remove("condtion.txt", ec);
  if (taille > 0) {
    const std::uint8_t choix = data[0];
    const std::uint8_t* texte = data + 1;
    const std::size_t reste = taille - 1;
    const std::size_t coupure = choix >= 254 ? reste : reste * choix / 253;
    if (choix != 254) ecrit("actions.txt", texte, coupure);
    if (choix != 255) ecrit("condtion.txt", texte + coupure, reste - coupure);
  }
  const bool actions = fs::exists("actions.txt");
  const bool conditions = fs::exists("condtion.txt");

  navilo::EtatEcluse etat;
  navilo::Programmes programmes(etat);
  navilo::DialoguesScriptes dialogues;
  navilo::EditeurProgramme editeur(programmes, dialogues);
  editeur.FormCreate(0, 0, {});

  verifie(actions && conditions ? dialogues.messages.empty() : dialogues.messages.size() == 1,
          "un fichier manquant n'est pas dit, ou un message sans raison");
  for (const navilo::ListePhrases* liste : {&editeur.LbAction, &editeur.LbCond}) {
    for (const std::string& phrase : liste->items) {
      verifie(phrase.size() <= 40, "une phrase de plus de 40 octets");
      verifie(utf8Valide(navilo::cp1252VersUtf8(phrase)), "une phrase montrée hors UTF-8");
    }
  }

  // Every phrase of both lists stored in turn, on both programs.
  for (int onglet = 0; onglet < 2; ++onglet) {
    programmes.setTabIndex(onglet);
    programmes.selectionne(0);
    programmes.LigneCourante = 0;
    for (navilo::ListePhrases* liste : {&editeur.LbAction, &editeur.LbCond}) {
      const int n = static_cast<int>(liste->items.size());
      for (int i = 0; i < n && i < 30; ++i) {
        liste->itemIndex = i;
        if (liste == &editeur.LbAction) {
          editeur.LbActionClick();
        } else {
          editeur.LbCondClick();
        }
        const int avant = programmes.LigneCourante;
        const navilo::Programme programme = programmes.ProgrammeCourant();
        editeur.BtAjouteClick();
        if (i >= 10) {
          verifie(programmes.LigneCourante == avant && programmes.ProgrammeCourant() == programme,
                  "une phrase au-delà de la dixième a changé le programme");
        }
        verifieListing(programmes);
      }
    }
  }
  return 0;
}
