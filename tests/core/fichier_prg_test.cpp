/*
 * Checks the byte format of a pair of programs from both sides: what octetsPrg and ecritFichierPrg
 * produce, and what lisFichierPrg, lisOctetsPrg and lisFluxPrg accept or refuse. Expected files
 * are built here by hand from the header and fifty lines, gauche before droite, so writer and
 * reader are not judged only against each other. A table of byte strings goes through the file
 * reader and the memory reader alike. The remaining tests provoke real faults, such as a full
 * device, a failing stream or a memory limit, and check the error text and that nothing half done
 * is left.
 */
#include "files/fichier_prg.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/dossier_temporaire.h"
#include "tests/support/faux_restrict_gcc12.h"

namespace navilo {
namespace {

namespace fs = std::filesystem;
using test::contenu;
using test::nomsDans;

const std::string kEntete(kEntetePrg);

// Every code of the vocabulary, blank lines and a few short texts, so that no
// two lines of the pair are alike by chance.
ProgrammesPrg pairePleine() {
  ProgrammesPrg p;
  for (int i = 0; i < kNombreLignes; ++i) {
    p.gauche[i] = i % 2 == 0 ? kCodesAction[i / 2 % 10] : kCodesCondition[i / 2 % 10];
    NAVILO_FAUX_RESTRICT_GCC12_DEBUT
    p.droite[i] = i % 3 == 0 ? CodeLigne(LigneVide) : CodeLigne("r" + std::to_string(i));
    NAVILO_FAUX_RESTRICT_GCC12_FIN
  }
  // Replaces the code given by the loop with a one-character last line, to show that short lines
  // are not padded when written.
  p.gauche[24] = "r";
  p.droite[7] = "  e N  ";  // blanks inside and at both ends stay
  return p;
}

// Lines of seven blanks, which differ from the zero-length lines of a ProgrammesPrg that nobody
// filled.
ProgrammesPrg paireVide() {
  ProgrammesPrg p;
  p.gauche.fill(LigneVide);
  p.droite.fill(LigneVide);
  return p;
}

TEST(EcriturePrg, FichierDeDeuxProgrammesVidesOctetPourOctet) {
  const ProgrammesPrg vide = paireVide();
  // The literal is split after \xE9 because a hex escape takes as many hex digits as follow, and
  // the c of the next word is one.
  std::string attendu =
      "Programme de pilotage de l'\xE9"
      "cluse @Zorm99\r\n";
  for (int i = 0; i < 50; ++i) attendu += "       \r\n";
  const std::string octets = octetsPrg(vide.gauche, vide.droite);
  // 41 header bytes and CR LF make 43; fifty lines of seven blanks and CR LF make 450; together
  // 493.
  EXPECT_EQ(octets.size(), 493u);
  EXPECT_EQ(octets, attendu);

  test::DossierTemporaire dossier;
  // The writer returns an error when it fails and nothing when it succeeds, so false is the good
  // outcome.
  ASSERT_FALSE(ecritFichierPrg(dossier / "ESSAI.PRG", vide.gauche, vide.droite));
  EXPECT_EQ(contenu(dossier / "ESSAI.PRG"), attendu);
}

TEST(EcriturePrg, LignesEcritesTellesQuellesEtRelues) {
  const ProgrammesPrg p = pairePleine();
  const std::string octets = octetsPrg(p.gauche, p.droite);
  std::string attendu = kEntete + "\r\n";
  for (const CodeLigne& l : p.gauche) attendu += l.str() + "\r\n";
  for (const CodeLigne& l : p.droite) attendu += l.str() + "\r\n";
  EXPECT_EQ(octets, attendu);

  test::DossierTemporaire dossier;
  const fs::path f = dossier / "paire.PRG";
  ASSERT_FALSE(ecritFichierPrg(f, p.gauche, p.droite));
  const LecturePrg relue = lisFichierPrg(f);
  ASSERT_TRUE(relue.lu());
  for (int i = 0; i < kNombreLignes; ++i) {
    EXPECT_EQ(relue.programmes.gauche[i].str(), p.gauche[i].str()) << "gauche " << i;
    EXPECT_EQ(relue.programmes.droite[i].str(), p.droite[i].str()) << "droite " << i;
  }
  // Written again, the file is the same byte for byte.
  EXPECT_EQ(octetsPrg(relue.programmes.gauche, relue.programmes.droite), contenu(f));
}

// One row of the reading table. The name becomes part of the test's name, so it must be unique and
// hold just letters, digits or underscores.
struct CasLecture {
  const char* nom;
  std::string octets;
  IssueLecturePrg issue;
  // Left empty for refused files, where it is not compared; for a file that is read, empty means
  // fifty lines of length zero.
  ProgrammesPrg attendu;  // when read
};

// Lines given as a list go to gauche 0..24, then droite 0..24.
ProgrammesPrg lignes(const std::vector<std::string>& textes) {
  ProgrammesPrg p;
  // Texts beyond the fiftieth are dropped and places without a text keep length zero. Text 26, for
  // example, lands in droite[1].
  for (std::size_t i = 0; i < textes.size() && i < 50; ++i) {
    (i < 25 ? p.gauche[i] : p.droite[i - 25]) = textes[i];
  }
  return p;
}

// The last line gets its end too; cases that need an unfinished last line spell out their bytes
// instead.
std::string fichierDe(const std::vector<std::string>& textes, const std::string& fin) {
  std::string octets = kEntete + fin;
  for (const std::string& t : textes) octets += t + fin;
  return octets;
}

std::vector<std::string> cinquanteCodes() {
  std::vector<std::string> t;
  // The parity of i picks the table and i % 10 the entry, so the fifty texts repeat every ten
  // lines: text 10 equals text 0.
  for (int i = 0; i < 50; ++i) t.push_back(i % 2 ? kCodesCondition[i % 10] : kCodesAction[i % 10]);
  return t;
}

std::vector<CasLecture> casDeLecture() {
  const auto codes = cinquanteCodes();
  std::vector<std::string> longues = codes;
  // With the fifty codes this makes 550 lines after the header; the reader is expected to keep the
  // first fifty and still accept the file.
  for (int i = 0; i < 500; ++i) longues.push_back("eFPG");
  std::string nonAscii = "\xE9\xFF\x81";
  // The NUL is appended as a character because a literal handed over as a C string would end
  // there. The text comes to seven bytes, just the width that a line keeps.
  nonAscii += '\0';
  nonAscii += "\x7F\xA0z";
  // With LF alone the whole file is a single line, so its header cannot match. Character 26 ends
  // the text wherever it stands: after "tB" it leaves a short last line, inside the header it
  // leaves "Programme " and the file is refused.
  return {
      {"CrLf", fichierDe(codes, "\r\n"), IssueLecturePrg::Lu, lignes(codes)},
      {"CrSeul", fichierDe(codes, "\r"), IssueLecturePrg::Lu, lignes(codes)},
      {"LfSeulRefuse", fichierDe(codes, "\n"), IssueLecturePrg::FormatIncorrect, {}},
      {"Caractere26FinitLeTexte", kEntete + "\r\neFPG\r\ntB\x1AG\r\ntBG\r\n", IssueLecturePrg::Lu,
       lignes({"eFPG", "tB"})},
      {"Caractere26DansEntete",
       kEntete.substr(0, 10) + "\x1A" + kEntete.substr(10) + "\r\n",
       IssueLecturePrg::FormatIncorrect,
       {}},
      {"EnteteSuiviDunBlanc", kEntete + " \r\neFPG\r\n", IssueLecturePrg::FormatIncorrect, {}},
      {"EnteteEnMinuscules",
       "programme de pilotage de l'\xE9"
       "cluse @zorm99\r\n",
       IssueLecturePrg::FormatIncorrect,
       {}},
      {"EnteteEnUtf8",
       "Programme de pilotage de l'\xC3\xA9"
       "cluse @Zorm99\r\n",
       IssueLecturePrg::FormatIncorrect,
       {}},
      {"EnteteSeul", kEntete + "\r\n", IssueLecturePrg::Lu, {}},
      {"EnteteSansFinDeLigne", kEntete, IssueLecturePrg::Lu, {}},
      {"FichierVide", "", IssueLecturePrg::FormatIncorrect, {}},
      {"LigneDeDixCaracteres", kEntete + "\r\neFPGXYZ123\r\ntBG\r\n", IssueLecturePrg::Lu,
       lignes({"eFPGXYZ", "tBG"})},
      {"DerniereLigneSansFin", kEntete + "\r\neFPG\r\ntBG", IssueLecturePrg::Lu,
       lignes({"eFPG", "tBG"})},
      {"OctetsNonAscii", kEntete + "\r\n" + nonAscii + "\r\n", IssueLecturePrg::Lu,
       lignes({nonAscii.substr(0, 7)})},
      {"BienPlusDe51Lignes", fichierDe(longues, "\r\n"), IssueLecturePrg::Lu, lignes(codes)},
  };
}

// GoogleTest finds this by argument lookup and prints the name of a failing case rather than its
// raw bytes.
void PrintTo(const CasLecture& c, std::ostream* os) {
  *os << c.nom;
}

class LecturePrgTable : public ::testing::TestWithParam<CasLecture> {};

TEST_P(LecturePrgTable, LitOuRefuse) {
  const CasLecture& cas = GetParam();
  test::DossierTemporaire dossier;
  const fs::path f = dossier.fichier("cas.PRG", cas.octets);
  const LecturePrg depuisFichier = lisFichierPrg(f);
  const LecturePrg depuisOctets = lisOctetsPrg(cas.octets);
  // Both readers must agree on each case. The issue is asserted first, so programs are compared
  // just when the outcome is the expected one.
  for (const LecturePrg* l : {&depuisFichier, &depuisOctets}) {
    ASSERT_EQ(l->issue, cas.issue);
    if (cas.issue == IssueLecturePrg::Lu) {
      EXPECT_EQ(l->programmes, cas.attendu);
    }
  }
  // Reading never touches the file.
  EXPECT_EQ(contenu(f), cas.octets);
}

INSTANTIATE_TEST_SUITE_P(Fichiers, LecturePrgTable, ::testing::ValuesIn(casDeLecture()),
                         [](const auto& info) { return std::string(info.param.nom); });

TEST(LecturePrg, LignesManquantesSontDeLongueurZero) {
  const LecturePrg l = lisOctetsPrg(kEntete + "\r\neFPG\r\n");
  ASSERT_TRUE(l.lu());
  EXPECT_EQ(l.programmes.gauche[0], "eFPG");
  for (int i = 1; i < kNombreLignes; ++i) EXPECT_EQ(l.programmes.gauche[i].size(), 0u) << i;
  for (const CodeLigne& ligne : l.programmes.droite) EXPECT_EQ(ligne.size(), 0u);
}

// A file of several megabytes without any CR is one long header line: it is
// refused, read within a small memory limit (a reader that held the line or the
// file would run out of it).
TEST(LecturePrg, GrandFichierSansRetourChariotEnMemoireBornee) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the address sanitizer reserves memory beyond any small limit";
#else
  test::DossierTemporaire dossier;
  const std::size_t taille = 64u << 20;
  const fs::path f = dossier / "grand.PRG";
  {
    // The inner block closes the stream, so that all bytes have reached the file before its size
    // is asked for.
    std::ofstream sortie(f, std::ios::binary);
    sortie << kEntete;
    const std::string bloc(1 << 20, 'x');
    // Counting starts at the 41 header bytes, so 64 blocks of 1 MiB are written and the file ends
    // 41 bytes above taille.
    for (std::size_t n = kEntete.size(); n < taille; n += bloc.size()) sortie << bloc;
  }
  ASSERT_GE(fs::file_size(f), taille);
  // Runs in the child process of the death test, since the lowered limit cannot be allowed to
  // reach the other tests. Each way out has its own exit code: 3 and 4 for a failed preparation, 5
  // for a wrong outcome, 0 for the refusal expected.
  const auto litSousLimite = [&f] {
    long pages = 0;
    std::FILE* statm = std::fopen("/proc/self/statm", "r");
    if (statm == nullptr || std::fscanf(statm, "%ld", &pages) != 1) std::_Exit(3);
    std::fclose(statm);
    rlimit limite{};
    // The first number of statm is the present address space in pages. The limit adds 16 MiB to
    // it, a quarter of the 64 MiB file, so neither the file nor its single line would fit.
    limite.rlim_cur = limite.rlim_max =
        static_cast<rlim_t>(pages) * static_cast<rlim_t>(sysconf(_SC_PAGESIZE)) + (16u << 20);
    if (setrlimit(RLIMIT_AS, &limite) != 0) std::_Exit(4);
    const LecturePrg l = lisFichierPrg(f);
    std::_Exit(l.issue == IssueLecturePrg::FormatIncorrect ? 0 : 5);
  };
  EXPECT_EXIT(litSousLimite(), ::testing::ExitedWithCode(0), "");
#endif
}

// A stream that delivers its first bytes and then fails, as a disk that stops
// answering in the middle of a file does.
struct FluxDefaillant {
  std::string octets;
  // Bytes already delivered; it never passes octets.size(), and reaching that size is what
  // triggers the failure.
  std::size_t lus = 0;
};

// Read function for fopencookie. Returning 0 would mean a normal end of file, so the failure has
// to be -1 with errno set.
ssize_t litDefaillant(void* cookie, char* tampon, size_t taille) {
  auto* flux = static_cast<FluxDefaillant*>(cookie);
  if (flux->lus == flux->octets.size()) {
    errno = EIO;
    return -1;
  }
  // Hands over at most what remains: with 20 bytes left and 4096 asked for, it gives 20, and the
  // next call fails.
  const std::size_t n = std::min(taille, flux->octets.size() - flux->lus);
  flux->octets.copy(tampon, n, flux->lus);
  flux->lus += n;
  return static_cast<ssize_t>(n);
}

TEST(LecturePrg, ErreursDEntreeSortieAvecLeurTexte) {
  test::DossierTemporaire dossier;
  const LecturePrg absent = lisFichierPrg(dossier / "absent.PRG");
  ASSERT_EQ(absent.issue, IssueLecturePrg::ErreurES);
  EXPECT_EQ(absent.erreur.texte(), "Fichier non trouvé");

  const LecturePrg unDossier = lisFichierPrg(dossier.dossier("rep.PRG"));
  ASSERT_EQ(unDossier.issue, IssueLecturePrg::ErreurES);
  EXPECT_EQ(unDossier.erreur.texte(), "Nom de fichier incorrect");

  const fs::path f = dossier.fichier("f.PRG", kEntete + "\r\n");
  // A path that goes through a regular file gets the same text as a missing file.
  const LecturePrg sousUnFichier = lisFichierPrg(f / "x.PRG");
  ASSERT_EQ(sousUnFichier.issue, IssueLecturePrg::ErreurES);
  EXPECT_EQ(sousUnFichier.erreur.texte(), "Fichier non trouvé");

  // A stream that fails after these bytes: the error alone comes back, no
  // half-read programs. Short texts fail within the reader's first fill, so
  // while the header is read; a first program line longer than that fill gets
  // the header through and fails among the program lines.
  const std::vector<std::pair<const char*, std::string>> defaillants = {
      {"apres l'entete et deux lignes", kEntete + "\r\neFPG\r\ntBG\r\n"},
      {"dans l'entete", kEntete.substr(0, 20)},
      {"apres une longue premiere ligne",
       kEntete + "\r\neFPG" + std::string(20000, 'x') + "\r\ntBG\r\n"},
  };
  for (const auto& [nom, debut] : defaillants) {
    SCOPED_TRACE(nom);
    // The cookie lives as long as the stream: the close function below deletes it, so nothing else
    // here may.
    auto* cookie = new FluxDefaillant{debut};
    cookie_io_functions_t fonctions{};
    fonctions.read = litDefaillant;
    fonctions.close = [](void* c) {
      delete static_cast<FluxDefaillant*>(c);
      return 0;
    };
    std::FILE* flux = fopencookie(cookie, "r", fonctions);
    ASSERT_NE(flux, nullptr);
    const LecturePrg l = lisFluxPrg(flux);
    ASSERT_EQ(l.issue, IssueLecturePrg::ErreurES);
    EXPECT_EQ(l.erreur.texte(), "Erreur E/S " + std::to_string(EIO));
    EXPECT_EQ(l.programmes, ProgrammesPrg{});
  }
}

TEST(EcriturePrg, EchecSurUnVraiDefautSansRienDetruire) {
  test::DossierTemporaire dossier;
  const ProgrammesPrg p = pairePleine();
  const std::string ancien = "le travail d'hier\r\n";
  const fs::path existant = dossier.fichier("ESSAI.PRG", ancien);

  // A disk that is full.
  const auto plein = ecritFichierPrg("/dev/full", p.gauche, p.droite);
  // Asserted before the error is dereferenced, as an empty result has no text to ask for.
  ASSERT_TRUE(plein);
  EXPECT_EQ(plein->texte(), "Disque plein");

  // A folder that is a regular file.
  const auto sousFichier = ecritFichierPrg(existant / "X.PRG", p.gauche, p.droite);
  ASSERT_TRUE(sousFichier);
  EXPECT_EQ(sousFichier->texte(), "Fichier non trouvé");

  // A write that stops part way: the file size limit lets a few bytes through.
  const auto coupe = [&] {
    // The pair takes more than 100 bytes: the header line and fifty line ends alone come to 143.
    // The limit lives inside the lambda, so it is gone when the checks below run.
    const test::TailleFichierLimitee limite(100);
    return ecritFichierPrg(existant, p.gauche, p.droite);
  }();
  ASSERT_TRUE(coupe);
  EXPECT_EQ(coupe->texte(), "Erreur E/S " + std::to_string(EFBIG));

  EXPECT_EQ(contenu(existant), ancien);
  // The folder holds the old file and nothing else, so a failed write leaves no partial or
  // temporary file behind.
  EXPECT_EQ(nomsDans(dossier.chemin()), std::vector<std::string>{"ESSAI.PRG"});
}

}  // namespace
}  // namespace navilo
