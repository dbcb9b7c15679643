#include "common/fichier_texte.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#include "common/erreur_es.h"
#include "tests/support/dossier_temporaire.h"
#include "tests/support/faux_restrict_gcc12.h"

namespace navilo {
namespace {

namespace fs = std::filesystem;
using Lignes = std::vector<std::string>;

class FichierTexte : public ::testing::Test {
 protected:
  fs::path fichier(const std::string& octets) {
    NAVILO_FAUX_RESTRICT_GCC12_DEBUT
    return dossier_.fichier("f" + std::to_string(++compte_), octets);
    NAVILO_FAUX_RESTRICT_GCC12_FIN
  }

  // Every line up to the end of the readable text.
  static Lignes toutes(LecteurTexte& lecteur, std::size_t max) {
    Lignes lignes;
    while (!lecteur.fin() && lignes.size() < 100000) lignes.push_back(lecteur.ligne(max));
    return lignes;
  }

  Lignes lis(const std::string& octets, std::size_t max) {
    ErreurES erreur;
    auto lecteur = LecteurTexte::ouvrir(fichier(octets), erreur);
    if (!lecteur) {
      ADD_FAILURE() << "not opened: " << erreur.texte();
      return {};
    }
    Lignes lignes = toutes(*lecteur, max);
    EXPECT_FALSE(lecteur->erreur());
    // Past the end: empty lines, no error.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(lecteur->ligne(max), "");
    EXPECT_TRUE(lecteur->fin());
    EXPECT_FALSE(lecteur->erreur());
    return lignes;
  }

  test::DossierTemporaire dossier_{"navilo-texte"};
  int compte_ = 0;
};

TEST_F(FichierTexte, DecoupeLesLignes) {
  std::string tousLesOctets;
  for (int b = 0; b < 256; ++b) tousLesOctets += static_cast<char>(b);
  std::string debutOctets;  // bytes 0..12, the line feed 10 among them
  for (int b = 0; b < 13; ++b) debutOctets += static_cast<char>(b);
  std::string suiteOctets;  // bytes 14..25; 26 ends the text
  for (int b = 14; b < 26; ++b) suiteOctets += static_cast<char>(b);

  struct Cas {
    const char* nom;
    std::string octets;
    std::size_t max;
    Lignes lignes;
  };
  const Cas cas[] = {
      {"CR LF", "abc\r\ndef\r\n", 40, {"abc", "def"}},
      {"no end on the last line", "abc\r\ndef", 40, {"abc", "def"}},
      {"CR alone", "abc\rdef", 40, {"abc", "def"}},
      {"LF alone is part of the line", "abc\ndef\r\nz", 40, {"abc\ndef", "z"}},
      {"LF before CR", "a\n\rb", 40, {"a\n", "b"}},
      {"CR CR LF", "a\r\r\nb", 40, {"a", "", "b"}},
      {"empty lines", "\r\n\r\nc\r\n", 40, {"", "", "c"}},
      {"empty file", "", 40, {}},
      {"26 ends the text", "abc\r\n\032def\r\n", 40, {"abc"}},
      {"26 inside a line", "ab\032cd\r\nef", 40, {"ab"}},
      {"26 after CR", "ab\r\x1A\n", 40, {"ab"}},
      {"cut to the maximum", "abcdefghij\r\nxy\r\n", 4, {"abcd", "xy"}},
      {"cut at the line end", "abcd\r\nxy", 4, {"abcd", "xy"}},
      {"nothing kept", "abc\r\nxy", 0, {"", ""}},
      {"NUL bytes",
       std::string("a\0b\r\n\0", 6),
       40,
       {std::string("a\0b", 3), std::string(1, '\0')}},
      {"Windows-1252 kept",
       "Jusqu'\xE0 P\xE9niche\r\n\x80\x81\xFF",
       40,
       {"Jusqu'\xE0 P\xE9niche", "\x80\x81\xFF"}},
      {"every byte", tousLesOctets, 100, {debutOctets, suiteOctets}},
      {"a huge line", std::string(3'000'000, 'x') + "\r\nfin", 7, {"xxxxxxx", "fin"}},
      {"a huge line kept",
       std::string(100'000, 'y') + "\r\n",
       LecteurTexte::kSansLimite,
       {std::string(100'000, 'y')}},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    EXPECT_EQ(lis(c.octets, c.max), c.lignes);
  }
}

// Line ends and the character 26 may fall on any byte of the file.
TEST_F(FichierTexte, FinsDeLigneAToutesLesPlaces) {
  for (std::size_t n = 4085; n < 4105; ++n) {
    SCOPED_TRACE("line of " + std::to_string(n));
    const std::string longue(n, 'z');
    EXPECT_EQ(lis(longue + "\r\nb\r\n", LecteurTexte::kSansLimite), (Lignes{longue, "b"}));
    EXPECT_EQ(lis(longue + "\r\nb\r\n", 3), (Lignes{"zzz", "b"}));
    EXPECT_EQ(lis(longue + "\x1A" + "b\r\n", 3), (Lignes{"zzz"}));
    EXPECT_EQ(lis(std::string(n, '\n') + "\r\n", 2), (Lignes{"\n\n"}));
  }
}

// Short lines, each its own text, whose ends fall on every byte around the
// buffer's edges: the line seen in place stays the line read, also when what is
// read ahead behind it fills the buffer again with the next bytes.
TEST_F(FichierTexte, LignesVuesEnPlaceAuxBordsDuTampon) {
  for (std::size_t decalage = 0; decalage < 9; ++decalage) {
    SCOPED_TRACE("shifted by " + std::to_string(decalage));
    std::string octets(decalage, 'd');
    octets += "\r";
    Lignes attendues = {std::string(decalage, 'd')};
    for (int i = 0; i < 3000; ++i) {
      attendues.push_back(std::to_string(i).insert(0, 1, 'l'));
      octets += attendues.back();
      octets += i % 3 == 0 ? "\r" : "\r\n";
    }
    ErreurES erreur;
    auto lecteur = LecteurTexte::ouvrir(fichier(octets), erreur);
    ASSERT_TRUE(lecteur.has_value()) << erreur.texte();
    Lignes lues;
    while (!lecteur->fin() && lues.size() < 10000) lues.emplace_back(lecteur->ligneVue(5));
    EXPECT_FALSE(lecteur->erreur());
    std::vector<std::string> coupees;
    for (const std::string& l : attendues) coupees.push_back(l.substr(0, 5));
    EXPECT_EQ(lues, coupees);
  }
}

TEST_F(FichierTexte, OuvertureImpossible) {
  fichier("du texte");  // f1
  fs::create_directory(dossier_ / "dossier");
  const struct {
    fs::path chemin;
    const char* texte;
  } cas[] = {
      {dossier_ / "absent.txt", "Fichier non trouvé"},
      {dossier_ / "absent" / "actions.txt", "Fichier non trouvé"},
      {dossier_ / "f1" / "actions.txt", "Fichier non trouvé"},
      {dossier_ / "dossier", "Nom de fichier incorrect"},
      {dossier_ / std::string(300, 'n'), "Nom de fichier incorrect"},
  };
  // The same errors whether the reading leaves the file's date or not.
  for (const auto acces : {LecteurTexte::Acces::Note, LecteurTexte::Acces::Laisse}) {
    for (const auto& c : cas) {
      SCOPED_TRACE(c.chemin.string().substr(0, 120));
      ErreurES erreur;
      EXPECT_FALSE(LecteurTexte::ouvrir(c.chemin, erreur, acces).has_value());
      EXPECT_EQ(erreur.texte(), c.texte);
    }
  }
  // And the same lines from a file that opens.
  ErreurES erreur;
  auto lecteur = LecteurTexte::ouvrir(dossier_ / "f1", erreur, LecteurTexte::Acces::Laisse);
  ASSERT_TRUE(lecteur.has_value()) << erreur.texte();
  EXPECT_EQ(toutes(*lecteur, LecteurTexte::kSansLimite), Lignes{"du texte"});
}

// Faults that the system really meets, each with the text the pupil reads.
TEST_F(FichierTexte, DefautsReelsEtLeursTextes) {
  ErreurES erreur;
  // A read that fails after the open: past the mapped pages of the process.
  EXPECT_FALSE(LecteurTexte::ouvrir("/proc/self/mem", erreur).has_value());
  EXPECT_EQ(erreur.texte(), "Erreur E/S " + std::to_string(EIO));

  // Too many files open at once.
  rlimit ancienne{};
  ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &ancienne), 0);
  const fs::path f = fichier("texte\r\n");
  std::vector<std::optional<LecteurTexte>> ouverts;
  rlimit basse = ancienne;
  basse.rlim_cur = 16;
  ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &basse), 0);
  for (int i = 0; i < 32; ++i) {
    ouverts.push_back(LecteurTexte::ouvrir(f, erreur));
    if (!ouverts.back()) break;
  }
  const bool refuse = !ouverts.back().has_value();
  ouverts.clear();
  ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &ancienne), 0);
  EXPECT_TRUE(refuse);
  EXPECT_EQ(erreur.texte(), "Trop de fichiers ouverts");

  // A file the user may not read; root reads everything, so only for others.
  if (geteuid() != 0) {
    const fs::path interdit = fichier("secret");
    fs::permissions(interdit, fs::perms::none);
    EXPECT_FALSE(LecteurTexte::ouvrir(interdit, erreur).has_value());
    EXPECT_EQ(erreur.texte(), "Accès au fichier refusé");
  }
}

// A stream whose read gives some bytes, then fails: what it gave may end in the
// middle of a line, so no line of that read is delivered, and the error is
// reported. Whole lines read before the failing read are delivered.
TEST(FichierTexteFlux, UneLectureQuiEchoueApresQuelquesOctets) {
  struct Source {
    std::string octets;
    std::size_t lus = 0;
  };
  const cookie_io_functions_t fonctions = {
      [](void* c, char* tampon, std::size_t taille) -> ssize_t {
        auto* s = static_cast<Source*>(c);
        if (s->lus == s->octets.size()) {
          errno = EIO;
          return -1;
        }
        const std::size_t n = std::min(taille, s->octets.size() - s->lus);
        std::copy_n(s->octets.data() + s->lus, n, tampon);
        s->lus += n;
        return static_cast<ssize_t>(n);
      },
      nullptr, nullptr, nullptr};
  // 4096 bytes of whole lines fill the reader's first read.
  std::string plein;
  const Lignes lignesPleines(256, "ligne de 14 oc");
  for (const std::string& l : lignesPleines) plein += l + "\r\n";
  ASSERT_EQ(plein.size(), 4096u);
  const struct {
    const char* nom;
    std::string octets;
    Lignes lignes;  // delivered before the error
  } cas[] = {
      {"des octets puis l'erreur", "eOVG\r\ntEB", {}},
      {"une ligne entière puis l'erreur", "eOVG\r\n", {}},
      {"un tampon plein, des octets, puis l'erreur", plein + "eOVG\r\ntE", lignesPleines},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    Source source{c.octets};
    std::FILE* flux = ::fopencookie(&source, "r", fonctions);
    ASSERT_NE(flux, nullptr);
    ErreurES erreur;
    auto lecteur = LecteurTexte::surFlux(flux, erreur);
    Lignes lues;
    if (lecteur) {
      while (!lecteur->fin() && lues.size() < 1000) lues.push_back(lecteur->ligne());
      ASSERT_TRUE(lecteur->erreur().has_value());
      erreur = *lecteur->erreur();
    }
    // Only the whole lines of the full buffer, never what the failing read gave.
    EXPECT_EQ(lues, c.lignes);
    EXPECT_EQ(erreur.texte(), "Erreur E/S " + std::to_string(EIO));
  }
}

// An error of a kind the system has no text for shows its number.
TEST(FichierTexteErreurs, SansTexteLeNumero) {
  EXPECT_EQ(ErreurES::depuis(std::error_code(EBUSY, std::generic_category())).texte(),
            "Erreur E/S " + std::to_string(EBUSY));
  EXPECT_EQ(ErreurES::depuis(std::make_error_code(std::io_errc::stream)).texte(), "Erreur E/S 1");
}

}  // namespace
}  // namespace navilo
