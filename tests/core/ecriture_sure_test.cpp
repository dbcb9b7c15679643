// Writing a whole file in place of another: what stood there keeps its
// permissions, a file its user may not write to is refused, and a symbolic link
// is written through, beside its target.
#include "common/ecriture_sure.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/dossier_temporaire.h"
#include "tests/support/utilisateur_ordinaire.h"

namespace navilo {
namespace {

namespace fs = std::filesystem;
using test::contenu;
using test::nomsDans;

mode_t droitsDe(const fs::path& p) {
  struct stat s {};
  if (::stat(p.c_str(), &s) != 0) return 0;
  return s.st_mode & 07777;
}

// The process's file-creation mask while it lives.
class Masque {
 public:
  explicit Masque(mode_t m) : ancien_(::umask(m)) {}
  ~Masque() { ::umask(ancien_); }
  Masque(const Masque&) = delete;
  Masque& operator=(const Masque&) = delete;

 private:
  mode_t ancien_;
};

TEST(EcritureSure, RemplacerUnFichierGardeSesDroits) {
  const Masque masque(022);
  test::DossierTemporaire dossier;
  std::vector<mode_t> tous = {0600, 0640, 0664};
  // Root writes a read-only file as cp does.
  if (::geteuid() == 0) tous.push_back(0444);
  for (const mode_t droits : tous) {
    SCOPED_TRACE(droits);
    const fs::path f = dossier.fichier("ESSAI.PRG", "hier\r\n");
    ASSERT_EQ(::chmod(f.c_str(), droits), 0);
    ASSERT_FALSE(ecritFichierSur(f, "aujourd'hui\r\n"));
    EXPECT_EQ(contenu(f), "aujourd'hui\r\n");
    EXPECT_EQ(droitsDe(f), droits);
    EXPECT_EQ(nomsDans(dossier.chemin()), std::vector<std::string>{"ESSAI.PRG"});
    ASSERT_EQ(::chmod(f.c_str(), 0644), 0);
  }
  // A new file gets what the mask leaves of read and write for all.
  const fs::path neuf = dossier / "NEUF.PRG";
  ASSERT_FALSE(ecritFichierSur(neuf, "neuf\r\n"));
  EXPECT_EQ(droitsDe(neuf), mode_t{0644});
}

// A file that its user made read-only, or that lies in a folder the user may not
// write to, is refused with the text the pupil reads, and stays as it was: the
// same bytes, the same file (its inode), the same permissions. Run as an
// ordinary user, since root may write there.
TEST(EcritureSure, FichierOuDossierProtegeRefuseSansRienChanger) {
  const test::Protection cas[] = {
      test::kProtections[0], test::kProtections[1], {"les deux", 0444, 0555}};
  for (const auto& c : cas) {
    SCOPED_TRACE(c.nom);
    test::DossierTemporaire dossier;
    const fs::path f = dossier.fichier("DUPONT.PRG", "hier\r\n");
    test::donneA(f, c.fichier);
    test::donneA(dossier.chemin(), c.dossier);
    const test::Empreinte avant = test::empreinte(f);
    const std::string issue = test::enfantOrdinaire([&] {
      const auto erreur = ecritFichierSur(f, "aujourd'hui\r\n");
      return erreur ? erreur->texte() : std::string("écrit");
    });
    EXPECT_EQ(issue, "Accès au fichier refusé");
    EXPECT_EQ(test::empreinte(f), avant);
    EXPECT_EQ(nomsDans(dossier.chemin()), std::vector<std::string>{"DUPONT.PRG"});
    ::chmod(dossier.chemin().c_str(), 0755);
  }
}

struct CasLien {
  const char* nom;
  const char* lien;   // the link, in the class folder
  const char* vers;   // what it points to, as written in the link
  const char* ecrit;  // the file written, from the class folder
  bool cibleExiste;
};

// The link is named by its full path from another working folder: a relative
// link's target is read from the link's folder, never from the working one.
TEST(EcritureSure, UnLienRelatifEstSuiviDepuisSonDossier) {
  const Masque masque(022);
  const std::vector<CasLien> cas = {
      {"cible a cote", "LIEN.PRG", "VRAI.PRG", "VRAI.PRG", true},
      {"cible dans un sous-dossier", "LIEN.PRG", "travaux/VRAI.PRG", "travaux/VRAI.PRG", true},
      {"cible au-dessus", "eleves/LIEN.PRG", "../VRAI.PRG", "VRAI.PRG", true},
      {"cible encore absente", "LIEN.PRG", "NOUVEAU.PRG", "NOUVEAU.PRG", false},
  };
  for (const CasLien& c : cas) {
    SCOPED_TRACE(c.nom);
    test::DossierTemporaire classe("navilo-classe");
    test::DossierTemporaire ailleurs("navilo-ailleurs");
    ailleurs.travailleDans(ailleurs.chemin());
    const fs::path lien = classe / c.lien;
    fs::create_directories(lien.parent_path());
    fs::create_directories((classe / c.ecrit).parent_path());
    if (c.cibleExiste) {
      classe.fichier(c.ecrit, "hier\r\n");
      ASSERT_EQ(::chmod((classe / c.ecrit).c_str(), 0600), 0);
    }
    fs::create_symlink(c.vers, lien);

    ASSERT_FALSE(ecritFichierSur(lien, "aujourd'hui\r\n"));
    EXPECT_EQ(contenu(classe / c.ecrit), "aujourd'hui\r\n");
    EXPECT_EQ(droitsDe(classe / c.ecrit), c.cibleExiste ? mode_t{0600} : mode_t{0644});
    // The link stays a link, to the same target, and nothing lands elsewhere.
    ASSERT_TRUE(fs::is_symlink(fs::symlink_status(lien)));
    EXPECT_EQ(fs::read_symlink(lien), fs::path(c.vers));
    EXPECT_TRUE(nomsDans(ailleurs.chemin()).empty());
  }
}

}  // namespace
}  // namespace navilo
