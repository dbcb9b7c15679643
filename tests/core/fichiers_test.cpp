// The file commands of the tools dialog on a Form1 built alone: new, open, save,
// save as, print and quit, with scripted dialogs and real files in a temporary
// folder.
#include "files/fichiers.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/application.h"
#include "common/banc/banc_simule.h"
#include "files/fichier_prg.h"
#include "tests/support/date_acces.h"
#include "tests/support/dossier_temporaire.h"
#include "tests/support/utilisateur_ordinaire.h"

namespace navilo {
namespace {

namespace fs = std::filesystem;
using test::contenu;
using test::nomsDans;

// The caption with no current file; once a file is saved or opened, " - " and its name follow.
const std::string kCaption = "Navilo V1.4 - Mode Programmation";

// Drives a whole Form1 through the tools dialog, as a user would. A test scripts the answers and
// file names in dialogues, presses a button through outils(), then looks at the form, the messages
// and the temporary folder.
class FichiersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    f.ISwOffClick();
    // The tools dialog: the pupil presses the button of the next command.
    dialogues.dansModale = [this](FenetreModale m) {
      // Other modal windows, such as the about box, also come through here and must not use up a
      // button.
      if (m != FenetreModale::DlgOutils || boutons.empty()) return;
      auto bouton = boutons.front();
      // Taken off the queue before the press, so that one entry serves one opening of the dialog.
      boutons.erase(boutons.begin());
      (dlg.*bouton)();
    };
  }

  // The button must be queued before the click, because the hook set in SetUp runs while
  // BtOutilsClick shows the dialog. On return the command has already run.
  void outils(void (DlgOutils::*bouton)()) {
    boutons.push_back(bouton);
    f.BtOutilsClick();
  }

  // Two programs that differ on every line, blanks and short lines among them.
  void ecritDesProgrammes() {
    for (int i = 0; i < kNombreLignes; ++i) {
      p.ProgGauche[i] = i % 2 ? kCodesCondition[i % 10] : kCodesAction[i % 10];
      p.ProgDroite[i] = i % 4 == 3 ? CodeLigne(LigneVide) : CodeLigne(kCodesAction[(i + 3) % 10]);
    }
    p.ProgDroite[24] = "r";
    // The loops above fill the arrays directly, so the listing is written afterwards, for the
    // program of the current tab alone.
    for (int i = 0; i < kNombreLignes; ++i) p.EcritTexte(p.ProgrammeCourant(), i);
  }

  // What a refused or failed command must leave as it was.
  struct Etat {
    Programme gauche, droite;
    std::vector<std::string> items;
    int itemIndex, tab, ligne;
    std::string nom, chemin, caption;
    // Defaulted, so a new field is compared without further work, but etat() must fill it too, and
    // its braces follow the declaration order.
    bool operator==(const Etat&) const = default;
  };
  // Every member is held by value, so the result is a snapshot that later commands cannot alter.
  Etat etat() const {
    return {p.ProgGauche,          p.ProgDroite,       p.ListeProg.items,
            p.ListeProg.itemIndex, p.TabSet1.tabIndex, p.LigneCourante,
            fi.NomFichier.str(),   fi.CheminFichier,   f.fenetre.caption};
  }

  // The order of these members matters: app is built from banc, and the references after it bind
  // to parts of app. Destruction runs backwards, so app goes before the bench it uses.
  BancSimule banc;
  DialoguesScriptes& dialogues = banc.dialogues;
  Application app{banc.seams(), {NAVILO_SOURCE_DIR "/assets"}};
  Form1& f = app.form1;
  Programmes& p = f.programmes;
  Fichiers& fi = f.fichiers;
  DlgOutils& dlg = f.fichiers.dlgOutils;
  // Buttons still to be pressed, first in, first out.
  std::vector<void (DlgOutils::*)()> boutons;
  test::DossierTemporaire dossier{"navilo-fichiers"};
};

TEST_F(FichiersTest, NouveauPuisEnregistrerDemandeUnNomEtEcritLeFichierPrg) {
  ecritDesProgrammes();
  dialogues.reponses = {Reponse::Oui};
  outils(&DlgOutils::BtNewClick);
  ASSERT_EQ(dialogues.messages.size(), 1u);
  EXPECT_EQ(dialogues.messages[0], messageConfirmation(kQuestionNouveau));
  EXPECT_EQ(dialogues.messages[0].texte, "Tu es sûr de vouloir Effacer toutes les Instructions ?");
  for (int i = 0; i < kNombreLignes; ++i) {
    // New stores seven blanks in each line, not length zero, while the listing shows an empty text
    // for it.
    EXPECT_EQ(p.ProgGauche[i], LigneVide);
    EXPECT_EQ(p.ProgDroite[i], LigneVide);
    EXPECT_EQ(p.ListeProg.items[i], "");
  }
  EXPECT_EQ(f.fenetre.caption, kCaption);

  // The chosen name ends in TXT, yet the file, the caption and the current name all end in PRG:
  // the extension is replaced before anything is written.
  dialogues.fichiers = {(dossier / "ESSAI.TXT").string()};
  outils(&DlgOutils::BtSaveClick);
  ASSERT_EQ(dialogues.dialoguesFichier.size(), 1u);
  const DialogueFichier& d = dialogues.dialoguesFichier[0];
  EXPECT_EQ(d.titre, "Enregistrement du Programme des Feux");
  EXPECT_EQ(d.filtre, "Pilotage (*.prg)|*.PRG");
  EXPECT_EQ(d.extensionParDefaut, "prg");
  EXPECT_EQ(nomsDans(dossier.chemin()), std::vector<std::string>{"ESSAI.PRG"});
  // The size of two blank programs: 43 bytes of header line and 50 lines of 9 bytes.
  EXPECT_EQ(fs::file_size(dossier / "ESSAI.PRG"), 493u);
  EXPECT_EQ(f.fenetre.caption, kCaption + " - ESSAI.PRG");
  EXPECT_EQ(fi.NomFichier, "ESSAI.PRG");
  EXPECT_EQ(fi.CheminFichier, (dossier / "ESSAI.PRG").string());
  // The one message is still the question asked by New.
  EXPECT_EQ(dialogues.messages.size(), 1u);  // no error, no question
}

TEST_F(FichiersTest, EnregistrerAvecFichierCourantSansDialogueEtSousToujoursAvec) {
  dialogues.fichiers = {(dossier / "a.PRG").string()};
  outils(&DlgOutils::BtSaveAsClick);
  ASSERT_EQ(fi.CheminFichier, (dossier / "a.PRG").string());

  ecritDesProgrammes();
  const Etat avant = etat();
  outils(&DlgOutils::BtSaveClick);
  // Still the one dialog of the first Save as: with a current file, Save writes straight to it.
  EXPECT_EQ(dialogues.dialoguesFichier.size(), 1u);
  EXPECT_EQ(contenu(dossier / "a.PRG"), octetsPrg(p.ProgGauche, p.ProgDroite));
  // Saving changes neither the programs, nor the listing, nor its selection.
  EXPECT_EQ(etat(), avant);

  // Save as shows the dialog even with a current file, opening on the name last
  // chosen; cancelled, it writes nothing and keeps the current file.
  outils(&DlgOutils::BtSaveAsClick);
  // No file name is scripted for this second dialog, which stands for a cancel.
  ASSERT_EQ(dialogues.dialoguesFichier.size(), 2u);
  EXPECT_EQ(dialogues.dialoguesFichier[1].nomInitial, (dossier / "a.PRG").string());
  EXPECT_EQ(etat(), avant);
  EXPECT_EQ(nomsDans(dossier.chemin()), std::vector<std::string>{"a.PRG"});
}

TEST_F(FichiersTest, NouveauRefuseOuHorsProgrammationNeChangeRien) {
  ecritDesProgrammes();
  dialogues.fichiers = {(dossier / "b.PRG").string()};
  outils(&DlgOutils::BtSaveClick);
  const Etat avant = etat();
  dialogues.reponses = {Reponse::Non};
  outils(&DlgOutils::BtNewClick);
  EXPECT_EQ(etat(), avant);

  // Yes keeps CheminFichier: the printout still names the last file.
  dialogues.reponses = {Reponse::Oui};
  outils(&DlgOutils::BtNewClick);
  // New forgets the name but not the path, so the two fields can disagree from here on.
  EXPECT_TRUE(fi.NomFichier.empty());
  EXPECT_EQ(fi.CheminFichier, (dossier / "b.PRG").string());

  f.ISwOnClick();
  ecritDesProgrammes();
  const auto questions = dialogues.messages.size();
  // Called directly rather than through the dialog, to show that the command itself refuses
  // outside programming mode, before asking its question.
  fi.NouveauPrg();
  EXPECT_EQ(dialogues.messages.size(), questions);
  EXPECT_EQ(p.ProgGauche[0], "eFPG");
}

TEST_F(FichiersTest, EnregistrerPuisOuvrirRendLesDeuxProgrammesEtMontreLOnglet0) {
  ecritDesProgrammes();
  // Copies taken before New blanks both programs; they are what the loaded file is compared with.
  const Programme gauche = p.ProgGauche, droite = p.ProgDroite;
  dialogues.fichiers = {(dossier / "paire.prg").string()};
  outils(&DlgOutils::BtSaveAsClick);
  EXPECT_EQ(fi.NomFichier, "paire.PRG");

  dialogues.reponses = {Reponse::Oui};
  outils(&DlgOutils::BtNewClick);
  // Tab, current line and selection are moved away from 0, so that the zeros checked after loading
  // prove a reset.
  p.setTabIndex(1);
  p.LigneCourante = 7;
  p.selectionne(7);

  dialogues.fichiers = {(dossier / "paire.PRG").string()};
  outils(&DlgOutils::BtLoadClick);
  const DialogueFichier& d = dialogues.dialoguesFichier.back();
  EXPECT_EQ(d.titre, "Chargement d'un Programme de l'écluse");
  EXPECT_EQ(d.filtre, "Pilotage (*.prg)|*.PRG");
  EXPECT_EQ(d.extensionParDefaut, "PRG");
  for (int i = 0; i < kNombreLignes; ++i) {
    EXPECT_EQ(p.ProgGauche[i], gauche[i]) << i;
    EXPECT_EQ(p.ProgDroite[i], droite[i]) << i;
    // The listing shows the left program because loading goes back to tab 0, although tab 1 was
    // shown before.
    EXPECT_EQ(p.ListeProg.items[i], Programmes::texteListing(gauche[i], i)) << i;
  }
  EXPECT_EQ(p.ListeProg.items[0], "0 Fermer Porte 1");
  EXPECT_EQ(p.TabSet1.tabIndex, 0);
  EXPECT_EQ(p.LigneCourante, 0);
  EXPECT_EQ(p.ListeProg.itemIndex, 0);
  EXPECT_EQ(fi.NomFichier, "paire.PRG");
  EXPECT_EQ(fi.CheminFichier, (dossier / "paire.PRG").string());
  EXPECT_EQ(f.fenetre.caption, kCaption + " - paire.PRG");
}

TEST_F(FichiersTest, FichierRefuseNeChangeRien) {
  ecritDesProgrammes();
  dialogues.fichiers = {(dossier / "courant.PRG").string()};
  outils(&DlgOutils::BtSaveClick);
  const std::string courant = contenu(dossier / "courant.PRG");
  const Etat avant = etat();
  const std::string entete(kEntetePrg);
  struct Cas {
    const char* nom;
    fs::path fichier;
  };
  // The first two rows give the same message, whether the TXT file holds a valid program or does
  // not exist, so the extension is judged before the file is opened. The others have an accepted
  // extension in varied case and fail on their content.
  const Cas cas[] = {
      {"extension TXT, lue nulle part", dossier.fichier("bon.TXT", entete + "\r\neOPG\r\n")},
      {"extension TXT absente", dossier / "absent.TXT"},
      {"entete suivi d'un blanc", dossier.fichier("blanc.PRG", entete + " \r\neOPG\r\n")},
      {"fin de ligne LF", dossier.fichier("lf.prg", entete + "\neOPG\n")},
      {"etranger", dossier.fichier("autre.Prg", "MZ\x90\0\3\0\0\0")},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    // Cleared in each round, so that exactly one message can be counted; the state is compared
    // with the same snapshot all along.
    dialogues.messages.clear();
    dialogues.fichiers = {c.fichier.string()};
    outils(&DlgOutils::BtLoadClick);
    ASSERT_EQ(dialogues.messages.size(), 1u);
    EXPECT_EQ(dialogues.messages[0], messageSimple("navilo", "Format de fichier incorrect"));
    EXPECT_EQ(dialogues.messages[0].type, TypeMessage::Simple);
    EXPECT_EQ(etat(), avant);
  }
  // A later save still writes the current file, never the refused one.
  p.ProgGauche[3] = "eN";
  outils(&DlgOutils::BtSaveClick);
  EXPECT_NE(contenu(dossier / "courant.PRG"), courant);
  EXPECT_EQ(contenu(dossier / "blanc.PRG"), entete + " \r\neOPG\r\n");
}

// The browser keeps the programs as a file image and gives them back at its
// next opening: the same programs, name and caption, read by the file's rules,
// and no box whatever the image holds.
TEST_F(FichiersTest, ReprendreUneImageDeFichier) {
  ecritDesProgrammes();
  const Programme gauche = p.ProgGauche, droite = p.ProgDroite;
  const std::string image = octetsPrg(gauche, droite);
  dialogues.reponses = {Reponse::Oui};
  outils(&DlgOutils::BtNewClick);
  dialogues.messages.clear();

  struct Cas {
    const char* nom;
    std::string chemin;
    bool sansNom;
    std::string caption;
  };
  const Cas cas[] = {
      {"jamais enregistres", "", false, kCaption + " - "},
      {"enregistres sous un nom", "/Programmes/DUPONT.PRG", false, kCaption + " - DUPONT.PRG"},
      {"apres un nouveau programme", "/Programmes/DUPONT.PRG", true, kCaption},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    p.ViderProgrammes();
    ASSERT_TRUE(fi.reprendPrg(image, c.chemin, c.sansNom));
    for (int i = 0; i < kNombreLignes; ++i) {
      EXPECT_EQ(p.ProgGauche[i], gauche[i]) << i;
      EXPECT_EQ(p.ProgDroite[i], droite[i]) << i;
      EXPECT_EQ(p.ListeProg.items[i], Programmes::texteListing(gauche[i], i)) << i;
    }
    EXPECT_EQ(fi.CheminFichier, c.chemin);
    EXPECT_EQ(f.fenetre.caption, c.caption);
  }

  // A damaged image changes nothing.
  const Etat avant = etat();
  for (const std::string& abimee : {std::string("MZ\x90"), std::string(), image.substr(1)}) {
    EXPECT_FALSE(fi.reprendPrg(abimee, "/Programmes/AUTRE.PRG", false));
    EXPECT_EQ(etat(), avant);
  }
  EXPECT_TRUE(dialogues.messages.empty());

  // In manual mode the caption stays the mode's own.
  f.ISwOnClick();
  ASSERT_TRUE(fi.reprendPrg(image, "/Programmes/DUPONT.PRG", false));
  EXPECT_EQ(f.fenetre.caption, "Navilo V1.4 - Mode Manuel");
  EXPECT_EQ(p.ProgDroite, droite);
}

TEST_F(FichiersTest, OuvrirUnFichierAbsentDitFichierNonTrouve) {
  ecritDesProgrammes();
  const Etat avant = etat();
  // A missing file and a missing folder must give the same message.
  for (const fs::path& chemin : {dossier / "absent.PRG", dossier / "rien" / "x.PRG"}) {
    dialogues.messages.clear();
    dialogues.fichiers = {chemin.string()};
    outils(&DlgOutils::BtLoadClick);
    ASSERT_EQ(dialogues.messages.size(), 1u);
    EXPECT_EQ(dialogues.messages[0], messageErreurES("Fichier non trouvé"));
    // The dialog text is the error text with a full stop added.
    EXPECT_EQ(dialogues.messages[0].texte, "Fichier non trouvé.");
    EXPECT_EQ(dialogues.messages[0].titre, "Navilo");
    EXPECT_EQ(dialogues.messages[0].type, TypeMessage::Arret);
    EXPECT_EQ(etat(), avant);
  }
}

// "Ouvrir un Programme" reads the pupil's file as any program reads it: the
// system notes the reading (navilo-check, which reads a whole class, does not).
TEST_F(FichiersTest, OuvrirNoteLaLectureDuFichier) {
  if (!test::noteLesLectures(dossier)) GTEST_SKIP() << "this disk notes no reading (noatime)";
  const fs::path prg = dossier.fichier("LU.PRG", octetsPrg(p.ProgDroite, p.ProgGauche));
  test::accesIlYaLongtemps(prg);
  dialogues.fichiers = {prg.string()};
  outils(&DlgOutils::BtLoadClick);
  ASSERT_EQ(fi.CheminFichier, prg.string());
  EXPECT_GT(test::dateAcces(prg), test::kIlYaLongtemps);
}

TEST_F(FichiersTest, EnregistrementEchoueSansDetruireNiMettreAJourLeTitre) {
  ecritDesProgrammes();
  const std::string ancien = "le programme d'hier\r\n";
  const fs::path existant = dossier.fichier("ESSAI.PRG", ancien);
  const std::string captionAvant = f.fenetre.caption;

  // A folder that is a regular file: the name is taken, the caption is not.
  dialogues.fichiers = {(existant / "X.PRG").string()};
  outils(&DlgOutils::BtSaveAsClick);
  ASSERT_EQ(dialogues.textes(), std::vector<std::string>{"Fichier non trouvé."});
  EXPECT_EQ(f.fenetre.caption, captionAvant);
  // Name and path are taken before the write is tried, whereas the caption changes after a
  // success. A failed Save as therefore leaves the new name current.
  EXPECT_EQ(fi.NomFichier, "X.PRG");
  EXPECT_EQ(fi.CheminFichier, (existant / "X.PRG").string());

  // A disk that is full, saved to again without a dialog.
  fi.CheminFichier = "/dev/full";
  dialogues.messages.clear();
  outils(&DlgOutils::BtSaveClick);
  EXPECT_EQ(dialogues.textes(), std::vector<std::string>{"Disque plein."});
  EXPECT_EQ(dialogues.dialoguesFichier.size(), 1u);

  // A write that stops part way over the pupil's file.
  dialogues.messages.clear();
  dialogues.fichiers = {existant.string()};
  {
    // The saved pair is longer than 200 bytes: 43 for the header line, 54 for six blank lines and
    // at least 3 for each of the other 44 come to 229 or more.
    const test::TailleFichierLimitee limite(200);
    outils(&DlgOutils::BtSaveAsClick);
  }
  // A single message also means that no replacement was asked about: the dialog returned the PRG
  // name itself.
  EXPECT_EQ(dialogues.textes(),
            std::vector<std::string>{"Erreur E/S " + std::to_string(EFBIG) + "."});
  EXPECT_EQ(contenu(existant), ancien);
  // The failed writes leave no other file in the folder.
  EXPECT_EQ(nomsDans(dossier.chemin()), std::vector<std::string>{"ESSAI.PRG"});
  EXPECT_EQ(f.fenetre.caption, captionAvant);
}

// A program file made read-only, or in a folder the pupil may not write to: both
// "Enregistrer le Programme" and "Enregistrer Sous..." onto it stop at once with
// the stop box, leave the file as it was and the caption as it was. Run as an
// ordinary user, since root may write there.
TEST_F(FichiersTest, FichierProtegeRefuseSansRienChangerNiLeTitre) {
  ecritDesProgrammes();
  for (const auto& c : test::kProtections) {
    for (const bool sous : {false, true}) {
      SCOPED_TRACE(std::string(c.nom) + (sous ? ", enregistrer sous" : ", enregistrer"));
      test::DossierTemporaire classe("navilo-classe");
      const fs::path prg = classe.fichier("DUPONT.PRG", "le programme d'hier\r\n");
      test::donneA(prg, c.fichier);
      test::donneA(classe.chemin(), c.dossier);
      const test::Empreinte avant = test::empreinte(prg);
      // The pupil's file is the current one; a save that went through would
      // name it in the caption.
      fi.NomFichier = "DUPONT.PRG";
      fi.CheminFichier = prg.string();
      f.fenetre.caption = kCaption;
      dialogues.messages.clear();
      // What the pupil sees, line by line: each box's kind, title and text,
      // then the caption.
      const std::string vu = test::enfantOrdinaire([&] {
        if (sous) dialogues.fichiers = {prg.string()};
        outils(sous ? &DlgOutils::BtSaveAsClick : &DlgOutils::BtSaveClick);
        std::string lignes;
        for (const Message& m : dialogues.messages) {
          lignes += std::to_string(static_cast<int>(m.type)) + " " + m.titre + " " + m.texte + "\n";
        }
        return lignes + f.fenetre.caption;
      });
      EXPECT_EQ(vu, std::to_string(static_cast<int>(TypeMessage::Arret)) +
                        " Navilo Accès au fichier refusé.\n" + kCaption);
      EXPECT_EQ(test::empreinte(prg), avant);
      EXPECT_EQ(nomsDans(classe.chemin()), std::vector<std::string>{"DUPONT.PRG"});
      ::chmod(classe.chemin().c_str(), 0755);
    }
  }
}

TEST_F(FichiersTest, AutreExtensionDemandeAvantDeRemplacerLeFichierPrg) {
  const std::string ancien = "a garder\r\n";
  const fs::path prg = dossier.fichier("ESSAI.PRG", ancien);
  ecritDesProgrammes();
  const Etat avant = etat();
  // The dialog can only ask about the name it was given, and ESSAI.TXT does not exist. The name
  // becomes ESSAI.PRG afterwards, which does exist, so the program has to ask for itself.
  dialogues.fichiers = {(dossier / "ESSAI.TXT").string()};
  dialogues.reponses = {Reponse::Non};
  outils(&DlgOutils::BtSaveAsClick);
  ASSERT_EQ(dialogues.messages.size(), 1u);
  EXPECT_EQ(dialogues.messages[0].type, TypeMessage::Confirmation);
  EXPECT_EQ(dialogues.messages[0].texte,
            "Le fichier ESSAI.PRG existe déjà.\rVeux-tu le remplacer ?");
  EXPECT_EQ(contenu(prg), ancien);
  // A refusal comes before the name is taken: name, path and caption are those of before.
  EXPECT_EQ(etat(), avant);

  dialogues.fichiers = {(dossier / "ESSAI.TXT").string()};
  dialogues.reponses = {Reponse::Oui};
  outils(&DlgOutils::BtSaveAsClick);
  EXPECT_EQ(contenu(prg), octetsPrg(p.ProgGauche, p.ProgDroite));
  EXPECT_EQ(fi.NomFichier, "ESSAI.PRG");

  // The file the dialog asked about is not asked about again.
  dialogues.messages.clear();
  dialogues.fichiers = {prg.string()};
  outils(&DlgOutils::BtSaveAsClick);
  EXPECT_TRUE(dialogues.messages.empty());
}

TEST_F(FichiersTest, DialogueOutils) {
  // "Retour" closes with nothing chosen and nothing done.
  const Etat avant = etat();
  outils(&DlgOutils::CancelBtnClick);
  EXPECT_EQ(dlg.ChoixOutils, kChoixAucun);
  EXPECT_TRUE(dlg.fermee);
  EXPECT_EQ(etat(), avant);
  EXPECT_TRUE(dialogues.messages.empty());
  EXPECT_EQ(dialogues.modales.back(), FenetreModale::DlgOutils);

  // The about box over the dialog, which stays open with the focus on "Retour".
  dlg.prepare();
  // Put on another button first, so that finding it on "CancelBtn" afterwards shows that it was
  // moved.
  dlg.focus = "BtPrint";
  dlg.BtnInfoClick();
  EXPECT_EQ(dialogues.modales.back(), FenetreModale::Apropos2);
  EXPECT_FALSE(dlg.fermee);
  EXPECT_EQ(dlg.focus, "CancelBtn");

  // Every file button closes the dialog with its code.
  const std::pair<void (DlgOutils::*)(), int> codes[] = {
      {&DlgOutils::BtNewClick, 0},   {&DlgOutils::BtLoadClick, 1},
      {&DlgOutils::BtSaveClick, 2},  {&DlgOutils::BtSaveAsClick, 3},
      {&DlgOutils::BtPrintClick, 4}, {&DlgOutils::BtQuitterClick, 5},
  };
  for (const auto& [bouton, code] : codes) {
    // Prepared anew for each button, so that the closed flag of the previous one cannot make the
    // check pass.
    dlg.prepare();
    (dlg.*bouton)();
    EXPECT_EQ(dlg.ChoixOutils, code);
    EXPECT_TRUE(dlg.fermee);
  }
}

TEST_F(FichiersTest, QuitterPasseParLaQuestion) {
  dialogues.reponses = {Reponse::Non};
  outils(&DlgOutils::BtQuitterClick);
  // The question is put before the window is hidden; after No the window stays, but the form is in
  // programming mode.
  ASSERT_EQ(dialogues.textes(), std::vector<std::string>{"Désires tu quitter ?"});
  EXPECT_TRUE(f.fenetre.visible);
  EXPECT_EQ(f.etat.Mode, kModeProgrammation);  // the Stop command

  dialogues.reponses = {Reponse::Oui};
  outils(&DlgOutils::BtQuitterClick);
  EXPECT_FALSE(f.fenetre.visible);
}

// The printout through the recording printer.
class ImpressionTest : public FichiersTest {
 protected:
  // Builds the expected page of 56 lines: title, blank, left heading, blank, left lines at 4 to
  // 28, right heading at 29, blank, right lines at 31 to 55. No blank line stands before the right
  // heading.
  std::vector<std::string> attendues(const std::string& chemin) const {
    std::vector<std::string> l = {"  Programmation de l'écluse - " + chemin, "",
                                  "    Si la péniche arrive par la gauche :", ""};
    for (int i = 0; i < kNombreLignes; ++i) {
      l.push_back("    " + Programmes::texteListing(p.ProgGauche[i], i));
    }
    l.push_back("    Si la péniche arrive par la droite :");
    l.push_back("");
    for (int i = 0; i < kNombreLignes; ++i) {
      l.push_back("    " + Programmes::texteListing(p.ProgDroite[i], i));
    }
    return l;
  }
  ImprimanteEnregistree& imprimante = banc.imprimante;
};

TEST_F(ImpressionTest, LesDeuxProgrammesCommeLeListingDepuisChaqueOnglet) {
  ecritDesProgrammes();
  dialogues.fichiers = {(dossier / "IMP.PRG").string()};
  outils(&DlgOutils::BtSaveClick);
  for (int onglet : {0, 1}) {
    SCOPED_TRACE(onglet);
    p.setTabIndex(onglet);
    p.LigneCourante = 5;
    p.selectionne(5);
    // The recording printer adds to its list from job to job, so it is emptied before each one.
    imprimante.lignes.clear();
    outils(&DlgOutils::BtPrintClick);
    const auto attendu = attendues((dossier / "IMP.PRG").string());
    ASSERT_EQ(attendu.size(), 56u);
    EXPECT_EQ(imprimante.lignes, attendu);
    EXPECT_EQ(imprimante.lignes[4], "    0 Fermer Porte 1");
    // Four blanks of print margin and two that the listing itself puts before a condition.
    EXPECT_EQ(imprimante.lignes[5], "      jusqu'à Péniche Centre");
    EXPECT_EQ(imprimante.policeChoisie, (PoliceImpression{"MS Sans Serif", 8, true}));
    EXPECT_EQ(p.TabSet1.tabIndex, 1);
    EXPECT_EQ(p.ListeProg.itemIndex, 0);
    EXPECT_EQ(p.LigneCourante, 0);
    EXPECT_EQ(imprimante.travauxTermines, imprimante.travauxCommences);
  }
  EXPECT_TRUE(dialogues.messages.empty());
}

TEST_F(ImpressionTest, AvantToutFichierLeTitreSeulEtDesLignesDeQuatreBlancs) {
  outils(&DlgOutils::BtPrintClick);
  ASSERT_EQ(imprimante.lignes.size(), 56u);
  EXPECT_EQ(imprimante.lignes[0], "  Programmation de l'écluse - ");
  // A blank line has an empty listing text, so just the margin of four blanks is printed and the
  // page keeps its 56 lines.
  for (int i = 4; i < 29; ++i) EXPECT_EQ(imprimante.lignes[i], "    ") << i;
  for (int i = 31; i < 56; ++i) EXPECT_EQ(imprimante.lignes[i], "    ") << i;
}

TEST_F(ImpressionTest, AnnuleOuEnErreur) {
  ecritDesProgrammes();
  const Etat avant = etat();
  imprimante.confirme = false;
  outils(&DlgOutils::BtPrintClick);
  EXPECT_EQ(etat(), avant);
  // Cancelling the print dialog means that no job is begun, not that an empty one is printed.
  EXPECT_EQ(imprimante.travauxCommences, 0);

  // A failing line ends the printout with its message; the tab shown then stays.
  imprimante.confirme = true;
  imprimante.ligneEnErreur = 40;
  imprimante.erreurDeLigne = ErreurES::depuisErrno(ENOSPC);
  outils(&DlgOutils::BtPrintClick);
  EXPECT_EQ(dialogues.textes(), std::vector<std::string>{"Disque plein."});
  EXPECT_EQ(p.TabSet1.tabIndex, 1);
  // The job is ended even though one of its lines failed.
  EXPECT_EQ(imprimante.travauxTermines, 1);

  // A job that cannot start prints nothing.
  dialogues.messages.clear();
  imprimante.ligneEnErreur.reset();
  imprimante.erreurAuDebut = ErreurES::depuisErrno(EACCES);
  // The failed printout left tab 1 shown; going back to 0 lets the last check prove that a job
  // refused at its start switches no tab.
  p.setTabIndex(0);
  imprimante.lignes.clear();
  outils(&DlgOutils::BtPrintClick);
  EXPECT_EQ(dialogues.textes(), std::vector<std::string>{"Accès au fichier refusé."});
  EXPECT_TRUE(imprimante.lignes.empty());
  EXPECT_EQ(p.TabSet1.tabIndex, 0);
}

// A job whose line fails and whose end fails after it: the pupil is told the
// first fault, the one that stopped the printout; the end's fault alone is told
// too.
TEST_F(ImpressionTest, UnTravailEnEchecDitSaPremiereErreur) {
  ecritDesProgrammes();
  imprimante.ligneEnErreur = 40;
  imprimante.erreurDeLigne = ErreurES::depuisErrno(ENOSPC);
  imprimante.erreurALaFin = ErreurES::depuisErrno(EIO);
  outils(&DlgOutils::BtPrintClick);
  EXPECT_EQ(dialogues.textes(), std::vector<std::string>{"Disque plein."});
  EXPECT_EQ(imprimante.lignes.size(), 40u);

  dialogues.messages.clear();
  // The error at the end stays set, so this second job prints all its lines and fails just on
  // closing.
  imprimante.ligneEnErreur.reset();
  imprimante.lignes.clear();
  outils(&DlgOutils::BtPrintClick);
  EXPECT_EQ(dialogues.textes(),
            std::vector<std::string>{"Erreur E/S " + std::to_string(EIO) + "."});
  EXPECT_EQ(imprimante.lignes.size(), 56u);
}

}  // namespace
}  // namespace navilo
