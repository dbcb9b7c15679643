// The current program file and the file commands of the tools dialog: a new
// program, opening, saving, saving under a new name, printing and quitting, each
// ending with the main window's caption. Form1 owns it; the main window reads
// the current file here.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "common/controle.h"
#include "common/dialogs.h"
#include "common/printer.h"
#include "common/texte_fixe.h"
#include "files/fichier_prg.h"
#include "files/outils.h"
#include "lock/etat_ecluse.h"
#include "program/programmes.h"

namespace navilo {

// The texts of the file dialogs and of a refused file.
inline constexpr const char* kTitreOuverture = "Chargement d'un Programme de l'écluse";
inline constexpr const char* kTitreEnregistrement = "Enregistrement du Programme des Feux";
inline constexpr const char* kFiltrePrg = "Pilotage (*.prg)|*.PRG";
inline constexpr const char* kNomExecutable = "navilo";
inline constexpr const char* kOuvrirEnProgrammation =
    "Un programme ne s'ouvre qu'en mode Programmation.";
inline constexpr const char* kQuestionNouveau =
    "Tu es sûr de vouloir Effacer toutes les Instructions ?";

class Fichiers {
 public:
  Fichiers(EtatEcluse& etat, Programmes& programmes, Controle& fenetre, Dialogs& dialogues,
           Printer& imprimante);

  // BtOutils: shows the tools dialog and runs the command chosen in it.
  void BtOutilsClick();
  void NouveauPrg();
  // With true the current file is written again; with false, or with no current
  // file, the save dialog asks for one first.
  void SavePrg(bool garderNom);
  void LoadPrg();
  // The open command once its dialog has named chemin: the same checks, boxes
  // and changes. The command line and a file dropped on the window open here.
  void ouvrePrg(const std::string& chemin);
  // Both programs taken back from the bytes of a ".PRG" file kept aside (the
  // browser's own storage), with the current file's path they went with: read by
  // the file's rules, a refused image changes nothing and returns false. The
  // caption is the programming mode's, alone when sansNom (after a new program).
  bool reprendPrg(std::string_view image, const std::string& chemin, bool sansNom);
  void PrintPrg();

  // The caption of programming mode naming the current file.
  std::string captionAvecFichier() const;

  // The current file: its name as the caption shows it (Windows-1252, at most 12
  // characters, a longer name shortened with an ellipsis) and its full path, as
  // long as the file system allows, in the file system's bytes.
  TexteFixe<12> NomFichier;
  std::string CheminFichier;

  DlgOutils dlgOutils;
  // "Quitter l'écluse": closes the main window through its close question.
  std::function<void()> surQuitter;

 private:
  void signaleErreur(const ErreurES& erreur);
  // The programs read from a file become the current ones, listed from line 0.
  void prendProgrammes(const ProgrammesPrg& lus, const std::string& chemin);
  // A file dialog opens in the current file's folder, when there is one; on the
  // name last chosen in it.
  DialogueFichier dialogue(const char* titre, const char* extension,
                           const std::string& dernier) const;

  EtatEcluse& etat_;
  Programmes& programmes_;
  Controle& fenetre_;
  Dialogs& dialogues_;
  Printer& imprimante_;
  // Each file dialog opens on the name last chosen in it.
  std::string dernierOuvert_;
  std::string dernierEnregistre_;
};

}  // namespace navilo
