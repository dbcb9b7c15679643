/*
 * Checks how FormCreate fills the editor's two phrase lists from actions.txt and condtion.txt. It
 * looks in the working directory first, then in the fallback folders in the order given, and
 * reports a failure through the scripted dialogs. Each test therefore sets its working directory
 * and writes its files before calling FormCreate, then reads the lists and messages back. Phrases
 * are compared as CP1252 bytes, the form they have both on disk and in the lists.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/banc/dialogues_scriptes.h"
#include "common/cp1252.h"
#include "program/editeur.h"
#include "tests/support/dossier_temporaire.h"

namespace navilo {
namespace {

namespace fs = std::filesystem;
using Lignes = std::vector<std::string>;

// Binary mode keeps the CP1252 bytes and the "\r\n" endings as given on every platform. The stream
// closes on return, so the file is complete before FormCreate reads it.
void ecrit(const fs::path& chemin, const std::string& octets) {
  std::ofstream f(chemin, std::ios::binary);
  f << octets;
}

// The phrases as the files hold them, written here in UTF-8 to be read.
Lignes cp1252(const Lignes& utf8) {
  Lignes octets;
  for (const auto& l : utf8) octets.push_back(utf8VersCp1252(l));
  return octets;
}

// Ends every line, the last included, with "\r\n"; an empty entry becomes an empty line.
std::string joint(const Lignes& lignes) {
  std::string s;
  for (const auto& l : lignes) s += l + "\r\n";
  return s;
}

// Each test works in a directory of its own, made the working directory for its
// duration.
class EditeurPhrases : public ::testing::Test {
 protected:
  // A directory of its own for every case of a table, made the working directory.
  fs::path nouveauTravail(const std::string& nom) {
    const fs::path d = racine_.dossier(nom);
    racine_.travailleDans(d);
    return d;
  }
  // A folder ready to receive files that does not become the working directory, as the fallbacks
  // need.
  fs::path dossier(const std::string& nom) { return racine_.dossier(nom); }

  // Google Test builds a new fixture for each test, so the folders of one test are not shared with
  // the next.
  test::DossierTemporaire racine_{"navilo-phrases"};
};

// Leaves both lists empty, so whatever they hold after FormCreate was put there by it, unless the
// test filled them first.
struct Banc {
  EtatEcluse etat;
  Programmes programmes{etat};
  DialoguesScriptes dialogues;
  EditeurProgramme editeur{programmes, dialogues};
};

TEST_F(EditeurPhrases, LitLesFichiersDuDossierDeTravail) {
  const fs::path d = nouveauTravail("travail-seul");
  // 58 characters, accents among the first 40, where UTF-8 would need more bytes.
  const std::string longue =
      utf8VersCp1252("Fermer doucement la porte à gauche, sans à-coups ni fracas");
  ecrit(d / "actions.txt", joint({longue, "Ouvre Porte 1", "", "Retour D\351but"}));
  // Octal escapes give the CP1252 bytes directly, \340 for à and \351 for é. They stop at three
  // digits, whereas a hexadecimal escape would take in the "e" that follows.
  Lignes conditions = {"Jusqu'\340 P\351niche Gauche", "Jusqu'\340 Porte 1 Ferm\351e"};
  ecrit(d / "condtion.txt", joint(conditions));
  const fs::path secours = dossier("secours");
  // Both files exist here too, so the word "secours" in a list would mean that the working
  // directory had not come first.
  ecrit(secours / "actions.txt", "secours\r\n");
  ecrit(secours / "condtion.txt", "secours\r\n");

  Banc banc;
  // Old entries and a selection are put in beforehand to show that loading replaces the first and
  // resets the second to -1.
  banc.editeur.LbAction.items = {"reste"};
  banc.editeur.LbAction.itemIndex = 0;
  banc.editeur.LbCond.items = {"reste"};
  banc.editeur.LbCond.itemIndex = 0;
  banc.editeur.FormCreate(100, 50, {secours.string()});

  // The long phrase is cut after 40 characters, at "sans"; counted in UTF-8 bytes, the à would
  // have cost the final "s". The empty line remains an entry, so the phrases after it keep their
  // positions.
  EXPECT_EQ(banc.editeur.LbAction.items,
            (Lignes{utf8VersCp1252("Fermer doucement la porte à gauche, sans"), "Ouvre Porte 1", "",
                    "Retour D\351but"}));
  EXPECT_EQ(banc.editeur.LbCond.items, conditions);
  EXPECT_EQ(banc.editeur.LbAction.itemIndex, -1);
  EXPECT_EQ(banc.editeur.LbCond.itemIndex, -1);
  EXPECT_TRUE(banc.dialogues.messages.empty());
  const Controle& f = banc.editeur.fenetre;
  // The window is placed relative to the two arguments: 100 gives a left of 130 and 50 gives a top
  // of 180.
  EXPECT_EQ((std::vector<int>{f.left, f.top, f.width, f.height}),
            (std::vector<int>{130, 180, 343, 218}));
  EXPECT_EQ(f.caption, "Construction du Programme");
  EXPECT_FALSE(f.visible);
}

// A pupil who starts the simulator from the desktop menu gets the copy installed
// with it.
TEST_F(EditeurPhrases, LitLaCopieInstallee) {
  nouveauTravail("vide");
  Banc banc;
  // The working directory and the first fallback hold neither file, so the search must go on to
  // the second. NAVILO_SOURCE_DIR has to expand to a string literal, since it is joined to
  // "/assets" by the compiler.
  banc.editeur.FormCreate(0, 0, {dossier("absent").string(), NAVILO_SOURCE_DIR "/assets"});

  // These are the real phrase files, so editing one means editing this list. Their order counts as
  // well, because the editor stores a code by position.
  EXPECT_EQ(
      banc.editeur.LbAction.items,
      cp1252({"Ferme Porte 1", "Ouvre Porte 1", "Ferme Porte 2", "Ouvre Porte 2", "Ferme Vanne 1",
              "Ouvre Vanne 1", "Ferme Vanne 2", "Ouvre Vanne 2", "Aucune Action", "Retour Début"}));
  EXPECT_EQ(banc.editeur.LbCond.items,
            cp1252({"Jusqu'à Péniche Gauche", "Jusqu'à Péniche Centre", "Jusqu'à Péniche Droite",
                    "Jusqu'à Eau en bas", "Jusqu'à Eau en Haut", "Jusqu'à Porte 1 Fermée",
                    "Jusqu'à Porte 1 Ouverte", "Jusqu'à Porte 2 Fermée", "Jusqu'à Porte 2 Ouverte",
                    "  ..aucune attente"}));
  EXPECT_TRUE(banc.dialogues.messages.empty());
}

TEST_F(EditeurPhrases, OuChercherLesFichiers) {
  // Dossier is acted on only in the actions column; in the conditions column the setup below would
  // create nothing for it.
  enum Ou { Absent, Present, Dossier };  // Dossier: a folder of that name in its place
  struct Cas {
    const char* nom;
    Ou actions[3];  // in the working directory, the first and the second fallback
    Ou conditions[3];
    Lignes lbAction;
    Lignes lbCond;
    const char* erreur;  // nullptr when none is reported
  };
  // Each file is searched for on its own, so the two may come from different folders. Failing to
  // find the actions ends the loading: the conditions stay empty even when present, and one
  // message appears even when both are missing. A folder bearing the file's name is passed over if
  // a later place has the file, and otherwise changes the error text.
  const Cas cas[] = {
      {"both here",
       {Present, Present, Present},
       {Present, Present, Present},
       {"A travail"},
       {"C travail"},
       nullptr},
      {"actions installed",
       {Absent, Present, Absent},
       {Present, Absent, Absent},
       {"A secours1"},
       {"C travail"},
       nullptr},
      {"conditions installed",
       {Present, Absent, Absent},
       {Absent, Absent, Present},
       {"A travail"},
       {"C secours2"},
       nullptr},
      {"first fallback first",
       {Absent, Present, Present},
       {Absent, Present, Present},
       {"A secours1"},
       {"C secours1"},
       nullptr},
      {"second fallback",
       {Absent, Absent, Present},
       {Absent, Absent, Present},
       {"A secours2"},
       {"C secours2"},
       nullptr},
      {"folder in the way",
       {Dossier, Present, Absent},
       {Present, Absent, Absent},
       {"A secours1"},
       {"C travail"},
       nullptr},
      {"no actions",
       {Absent, Absent, Absent},
       {Present, Present, Absent},
       {},
       {},
       "Fichier non trouvé."},
      {"no conditions",
       {Present, Absent, Absent},
       {Absent, Absent, Absent},
       {"A travail"},
       {},
       "Fichier non trouvé."},
      {"only a folder",
       {Dossier, Absent, Absent},
       {Present, Absent, Absent},
       {},
       {},
       "Nom de fichier incorrect."},
      {"nothing at all",
       {Absent, Absent, Absent},
       {Absent, Absent, Absent},
       {},
       {},
       "Fichier non trouvé."},
  };
  int numero = 0;
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    // A number per case keeps the files of earlier rows out of the folders searched by this one.
    const std::string prefixe = "cas" + std::to_string(++numero);
    const fs::path dossiers[3] = {nouveauTravail(prefixe + "/travail"),
                                  dossier(prefixe + "/secours1"), dossier(prefixe + "/secours2")};
    const char* noms[3] = {"travail", "secours1", "secours2"};
    for (int i = 0; i < 3; ++i) {
      if (c.actions[i] == Dossier) fs::create_directory(dossiers[i] / "actions.txt");
      // The text names the folder it lies in, so "A secours1" in the list tells which copy was
      // read.
      if (c.actions[i] == Present)
        ecrit(dossiers[i] / "actions.txt", std::string("A ") + noms[i] + "\r\n");
      if (c.conditions[i] == Present)
        ecrit(dossiers[i] / "condtion.txt", std::string("C ") + noms[i] + "\r\n");
    }

    Banc banc;
    // Only the fallbacks are passed; the first folder is found through the working directory set
    // by nouveauTravail.
    banc.editeur.FormCreate(0, 0, {dossiers[1].string(), dossiers[2].string()});

    EXPECT_EQ(banc.editeur.LbAction.items, c.lbAction);
    EXPECT_EQ(banc.editeur.LbCond.items, c.lbCond);
    // Left empty when no error is due, so a needless message also fails the row.
    std::vector<Message> attendus;
    if (c.erreur) {
      attendus.push_back(
          {TypeMessage::Arret, "Navilo", c.erreur, {Reponse::OK}, Reponse::OK, Reponse::Aucune});
    }
    EXPECT_EQ(banc.dialogues.messages, attendus);
  }
}

}  // namespace
}  // namespace navilo
