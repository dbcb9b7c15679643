// A program file handed to the simulator from outside its open dialog: named on
// the command line, or dropped on the main window. It goes through the open
// command's own checks; the command line itself; the folder the file dialogs
// start in.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/application.h"
#include "app/ligne_commande.h"
#include "common/banc/banc_simule.h"
#include "files/fichier_prg.h"
#include "tests/support/dossier_temporaire.h"
#include "tests/support/exemple_pilotage.h"

namespace navilo {
namespace {

using Demande = LigneCommande::Demande;

// The parser cases need no simulator: analyseLigneCommande turns a list of arguments into a
// request, a file name and an error text, and a table checks all three. The fixture tests drive
// Form1 on a simulated bench, then read back the mode, the listing, the caption and the boxes
// recorded by the scripted dialogs. A path enters through fichierAuDemarrage, which has to be set
// before the first FormActivate, or through FichierDepose. An accepted file shows as CheminFichier
// becoming that path; a refused one leaves CheminFichier as it was and adds one box.
struct CasLigne {
  const char* nom;
  std::vector<std::string> args;
  Demande demande;
  std::string fichier;
  std::string erreur;
};

TEST(LigneCommandeTest, AnalyseChaqueForme) {
  const std::vector<CasLigne> cas = {
      {"rien", {}, Demande::Lancer, "", ""},
      {"un fichier", {"CLASSE/DUPONT.PRG"}, Demande::Lancer, "CLASSE/DUPONT.PRG", ""},
      {"aide", {"--help"}, Demande::Aide, "", ""},
      {"aide courte", {"-h"}, Demande::Aide, "", ""},
      {"version", {"--version"}, Demande::Version, "", ""},
      {"version courte", {"-V"}, Demande::Version, "", ""},
      {"l'aide l'emporte sur un fichier", {"A.PRG", "--help"}, Demande::Aide, "", ""},
      {"l'aide l'emporte sur une erreur", {"--inconnue", "-h"}, Demande::Aide, "", ""},
      {"option inconnue",
       {"--plein-ecran"},
       Demande::Erreur,
       "",
       "option inconnue : --plein-ecran"},
      {"deux fichiers", {"A.PRG", "B.PRG"}, Demande::Erreur, "", "un seul fichier à la fois"},
      {"nom vide", {""}, Demande::Erreur, "", "nom de fichier vide"},
      {"un fichier dont le nom commence par un tiret",
       {"--", "-A.PRG"},
       Demande::Lancer,
       "-A.PRG",
       ""},
      {"--help après -- est un fichier", {"--", "--help"}, Demande::Lancer, "--help", ""},
      {"seul le premier -- finit les options", {"--", "--"}, Demande::Lancer, "--", ""},
      {"un -- de plus est un second fichier",
       {"--", "--", "--"},
       Demande::Erreur,
       "",
       "un seul fichier à la fois"},
      {"un tiret seul est un nom", {"-"}, Demande::Lancer, "-", ""},
  };
  for (const CasLigne& c : cas) {
    SCOPED_TRACE(c.nom);
    const LigneCommande lc = analyseLigneCommande(c.args);
    // The three fields are compared in every row, so an error row also requires an empty file
    // name: "A.PRG", "B.PRG" must not leave A.PRG behind in fichier.
    EXPECT_EQ(lc.demande, c.demande);
    EXPECT_EQ(lc.fichier, c.fichier);
    EXPECT_EQ(lc.erreur, c.erreur);
  }
}

TEST(LigneCommandeTest, AideEnFrancaisEtVersionDuProjet) {
  // Searching backwards from position 0 can match only at the very start, so a result of 0 means
  // the text begins with this line; anything else gives npos.
  EXPECT_EQ(texteAide().rfind("Usage : navilo [OPTION] [FICHIER.PRG]\n", 0), 0u);
  EXPECT_NE(texteAide().find("affiche la version"), std::string::npos);
  EXPECT_EQ(texteVersion("navilo").rfind(std::string("navilo ") + kVersion + "\n", 0), 0u);
  EXPECT_NE(texteVersion("navilo").find("Tous droits réservés"), std::string::npos);
}

class OuvertureTest : public ::testing::Test {
 protected:
  // The content is valid whatever the name, so a caller that passes another extension, such as
  // DUPONT.TXT, tests the extension alone.
  std::string fichierExemple(const char* nom) {
    return dossier
        .fichier(nom, octetsPrg(exemple::programme(exemple::kProgGauche),
                                exemple::programme(exemple::kProgDroite)))
        .string();
  }
  // The literal is cut after \xE9 because a hex escape takes every hex digit that follows, and the
  // "c" of "cluse" is one.
  std::string fichierRefuse(const char* nom) {
    // The header followed by a blank is not the header.
    return dossier
        .fichier(nom,
                 "Programme de pilotage de l'\xE9"
                 "cluse @Zorm99 \r\n")
        .string();
  }
  test::DossierTemporaire dossier;
  // Members are built in declaration order: the bench has to come before the application, which
  // takes its seams, and both references follow the object they refer to.
  BancSimule banc;
  DialoguesScriptes& dialogues = banc.dialogues;
  Application app{banc.seams(), {NAVILO_SOURCE_DIR "/assets"}};
  Form1& f = app.form1;
};

TEST_F(OuvertureTest, LigneDeCommandeOuvreApresLaBoiteDeDemarrageEnProgrammation) {
  const std::string chemin = fichierExemple("DUPONT.PRG");
  f.fichierAuDemarrage = chemin;
  f.FormActivate();
  ASSERT_EQ(dialogues.modales, std::vector<FenetreModale>{FenetreModale::Apropos1});
  EXPECT_TRUE(dialogues.messages.empty());
  EXPECT_EQ(f.etat.Mode, kModeProgrammation);
  EXPECT_TRUE(f.formProg.fenetre.visible);
  EXPECT_EQ(f.programmes.ProgGauche, exemple::programme(exemple::kProgGauche));
  EXPECT_EQ(f.programmes.ProgDroite, exemple::programme(exemple::kProgDroite));
  EXPECT_EQ(f.fichiers.CheminFichier, chemin);
  // The caption carries the bare file name, while CheminFichier keeps the full path.
  EXPECT_EQ(f.fenetre.caption, "Navilo V1.4 - Mode Programmation - DUPONT.PRG");
  EXPECT_EQ(f.programmes.ListeProg.itemIndex, 0);
  EXPECT_FALSE(f.programmes.ListeProg.items[0].empty());
  // Only at the first activation.
  f.FormActivate();
  // The list of modal windows accumulates, so a size still at 1 shows that the second activation
  // opened none.
  EXPECT_EQ(dialogues.modales.size(), 1u);
}

TEST_F(OuvertureTest, LigneDeCommandeRefuseeDonneSaBoiteEtUnListingVide) {
  struct Cas {
    const char* nom;
    std::string chemin;
    std::string texte;
  };
  const std::vector<Cas> cas = {
      {"en-tête suivi d'un blanc", fichierRefuse("ENTETE.PRG"), "Format de fichier incorrect"},
      {"autre extension", fichierExemple("DUPONT.TXT"), "Format de fichier incorrect"},
      {"fichier absent", (dossier / "ABSENT.PRG").string(), "Fichier non trouvé."},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    // Each case needs its own bench and application, since the startup file is taken only at the
    // first activation. The fixture serves here just for its temporary folder.
    BancSimule banc2;
    Application app2{banc2.seams(), {NAVILO_SOURCE_DIR "/assets"}};
    Form1& f2 = app2.form1;
    f2.fichierAuDemarrage = c.chemin;
    f2.FormActivate();
    // Comparing the whole list also proves that no second box followed the refusal.
    ASSERT_EQ(banc2.dialogues.textes(), std::vector<std::string>{c.texte});
    EXPECT_EQ(f2.etat.Mode, kModeProgrammation);
    EXPECT_TRUE(f2.programmes.ListeProg.visible);
    for (const std::string& item : f2.programmes.ListeProg.items) EXPECT_EQ(item, "");
    EXPECT_TRUE(f2.fichiers.CheminFichier.empty());
    EXPECT_EQ(f2.fenetre.caption, "Navilo V1.4 - Mode Programmation - ");
  }
}

TEST_F(OuvertureTest, FichierDeposeSOuvreEnProgrammationSeulement) {
  const std::string chemin = fichierExemple("DEPOSE.PRG");
  // Manual mode, then pilot mode: refused with a box, nothing changes.
  struct Cas {
    const char* nom;
    std::function<void()> versLeMode;
    std::uint8_t mode;
  };
  // The cases share one form and their order matters: the first relies on the mode the form starts
  // in, and the second leaves it by ISwOffClick, then loads two programs before starting the
  // pilot.
  const std::vector<Cas> cas = {
      {"manuel", [] {}, kModeManuel},
      {"pilotage",
       [this] {
         f.ISwOffClick();
         exemple::charge(f.programmes, exemple::kProgGauche, exemple::kProgDroite);
         f.BtPiloteClick();
       },
       kModePilotage},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    dialogues.messages.clear();
    c.versLeMode();
    ASSERT_EQ(f.etat.Mode, c.mode);
    // This is a copy taken before the drop, so the later comparison would reveal a program that
    // had been replaced.
    const Programme gauche = f.programmes.ProgGauche;
    const std::string caption = f.fenetre.caption;
    f.FichierDepose(chemin);
    ASSERT_EQ(dialogues.messages.size(), 1u);
    EXPECT_EQ(dialogues.messages[0], messageSimple("navilo", kOuvrirEnProgrammation));
    EXPECT_EQ(f.etat.Mode, c.mode);
    EXPECT_EQ(f.programmes.ProgGauche, gauche);
    EXPECT_EQ(f.fenetre.caption, caption);
    EXPECT_TRUE(f.fichiers.CheminFichier.empty());
  }

  // Programming mode: opened as the open command opens it, tab 0 shown.
  f.BtStopClick();
  ASSERT_EQ(f.etat.Mode, kModeProgrammation);
  // The pilot case left these same example programs in memory. Without emptying them, the check on
  // ProgDroite would pass even if the file were never read.
  f.programmes.ViderProgrammes();
  // Starting from tab 1 makes the later check for tab 0 depend on the opening itself.
  f.programmes.setTabIndex(1);
  dialogues.messages.clear();
  f.FichierDepose(chemin);
  EXPECT_TRUE(dialogues.messages.empty());
  EXPECT_EQ(f.programmes.ProgDroite, exemple::programme(exemple::kProgDroite));
  EXPECT_EQ(f.programmes.TabSet1.tabIndex, 0);
  EXPECT_EQ(f.fenetre.caption, "Navilo V1.4 - Mode Programmation - DEPOSE.PRG");

  // A refused file dropped there: its box, and the current file stays.
  f.FichierDepose(fichierRefuse("AUTRE.PRG"));
  EXPECT_EQ(dialogues.textes(), std::vector<std::string>{"Format de fichier incorrect"});
  EXPECT_EQ(f.fichiers.CheminFichier, chemin);
}

TEST_F(OuvertureTest, DialoguesPartentDuDossierDuFichierCourant) {
  f.ISwOffClick();
  // No current file: the platform chooses (the folder last used, else the
  // pupil's documents).
  dialogues.fichiers = {std::nullopt};
  f.fichiers.LoadPrg();
  ASSERT_EQ(dialogues.dialoguesFichier.size(), 1u);
  EXPECT_EQ(dialogues.dialoguesFichier[0].dossierInitial, "");

  const std::string chemin = fichierExemple("classe/DUPONT.PRG");
  f.FichierDepose(chemin);
  ASSERT_EQ(f.fichiers.CheminFichier, chemin);
  // One answer is for the load dialog and one for the save dialog.
  dialogues.fichiers = {std::nullopt, std::nullopt};
  f.fichiers.LoadPrg();
  f.fichiers.SavePrg(false);
  // The records accumulate: one from the first load plus these two makes 3, so the new ones are at
  // indexes 1 and 2.
  ASSERT_EQ(dialogues.dialoguesFichier.size(), 3u);
  // The starting folder is expected with its trailing slash.
  const std::string attendu = (dossier / "classe").string() + "/";
  EXPECT_EQ(dialogues.dialoguesFichier[1].dossierInitial, attendu);
  EXPECT_EQ(dialogues.dialoguesFichier[2].dossierInitial, attendu);

  // A refused file does not move the dialogs: the current file stays.
  f.FichierDepose(fichierRefuse("ailleurs/X.PRG"));
  dialogues.fichiers = {std::nullopt};
  f.fichiers.LoadPrg();
  EXPECT_EQ(dialogues.dialoguesFichier.back().dossierInitial, attendu);
}

}  // namespace
}  // namespace navilo
