/*
 * Runs the file commands and keeps the current file's name and path, from which the window's
 * caption is built. BtOutilsClick shows the tools dialog, then dispatches on the choice left in
 * dlgOutils. Opening from the dialog, from a path or from a kept image ends in prendProgrammes,
 * which replaces both programs and the current file together. An empty NomFichier means that no
 * file is named, and a plain save then asks for one.
 */
#include "files/fichiers.h"

#include <filesystem>
#include <system_error>

#include "common/cp1252.h"
#include "common/titres.h"
#include "files/fichier_prg.h"
#include "files/impression.h"
#include "files/noms_prg.h"

namespace navilo {

// dlgOutils takes the parameter and not dialogues_, because it is declared before that member and
// so is built first. The objects passed are held by reference and must outlive this one.
Fichiers::Fichiers(EtatEcluse& etat, Programmes& programmes, Controle& fenetre, Dialogs& dialogues,
                   Printer& imprimante)
    : dlgOutils(dialogues),
      etat_(etat),
      programmes_(programmes),
      fenetre_(fenetre),
      dialogues_(dialogues),
      imprimante_(imprimante) {}

std::string Fichiers::captionAvecFichier() const {
  return std::string(kCaptionProgrammation) + " - " + cp1252VersUtf8(NomFichier.vue());
}

void Fichiers::signaleErreur(const ErreurES& erreur) {
  dialogues_.message(messageErreurES(erreur.texte()));
}

DialogueFichier Fichiers::dialogue(const char* titre, const char* extension,
                                   const std::string& dernier) const {
  DialogueFichier d{titre, kFiltrePrg, extension, dernier, {}};
  if (!CheminFichier.empty()) {
    // The path less its last part, the "/" included: "/home/a/X.PRG" has 13 characters, its name
    // 5, and the first 8 give "/home/a/".
    d.dossierInitial =
        CheminFichier.substr(0, CheminFichier.size() - nomDansChemin(CheminFichier).size());
  }
  return d;
}

void Fichiers::BtOutilsClick() {
  // Must come before the showing: it resets the choice, so a dialog closed with "Retour" falls to
  // the default case instead of running the previous command again.
  dlgOutils.prepare();
  dialogues_.montrerModal(FenetreModale::DlgOutils);
  switch (dlgOutils.ChoixOutils) {
    case kChoixNouveau:
      NouveauPrg();
      break;
    case kChoixOuvrir:
      LoadPrg();
      break;
    case kChoixEnregistrer:
      SavePrg(true);
      break;
    case kChoixEnregistrerSous:
      SavePrg(false);
      break;
    case kChoixImprimer:
      PrintPrg();
      break;
    case kChoixQuitter:
      if (surQuitter) surQuitter();
      break;
    default:
      break;
  }
}

void Fichiers::NouveauPrg() {
  if (etat_.Mode != kModeProgrammation) return;
  if (dialogues_.message(messageConfirmation(kQuestionNouveau)) != Reponse::Oui) return;
  programmes_.ViderProgrammes();
  // Emptying the name is what makes the next SavePrg(true) ask for a file. CheminFichier stays, so
  // the file dialogs still open in the last folder.
  NomFichier = "";
  fenetre_.caption = kCaptionProgrammation;
}

void Fichiers::SavePrg(bool garderNom) {
  if (!garderNom || NomFichier.empty()) {
    const auto choisi =
        dialogues_.enregistrerFichier(dialogue(kTitreEnregistrement, "prg", dernierEnregistre_));
    if (!choisi) return;
    dernierEnregistre_ = *choisi;
    const CibleEnregistrement cible = cibleEnregistrement(*choisi);
    // The save dialog asked about the file chosen; the file written has the
    // extension ".PRG" and may be another one that already exists.
    std::error_code ec;
    // Choosing "/a/feux.txt" gives "/a/feux.PRG", a file the dialog has not asked about. The
    // comparison is case-sensitive, so "/a/feux.prg" also counts as another path. The error code
    // form keeps a failed test from throwing.
    if (cible.chemin != *choisi && std::filesystem::exists(cible.chemin, ec)) {
      const std::string question = "Le fichier " + std::string(nomDansChemin(cible.chemin)) +
                                   " existe déjà.\rVeux-tu le remplacer ?";
      if (dialogues_.message(messageConfirmation(question)) != Reponse::Oui) return;
    }
    NomFichier = cible.nom;
    CheminFichier = cible.chemin;
  }
  if (const auto erreur =
          ecritFichierPrg(CheminFichier, programmes_.ProgGauche, programmes_.ProgDroite)) {
    signaleErreur(*erreur);
    return;
  }
  fenetre_.caption = captionAvecFichier();
}

void Fichiers::LoadPrg() {
  const auto choisi = dialogues_.ouvrirFichier(dialogue(kTitreOuverture, "PRG", dernierOuvert_));
  if (!choisi) return;
  dernierOuvert_ = *choisi;
  ouvrePrg(*choisi);
}

void Fichiers::ouvrePrg(const std::string& chemin) {
  const Message refus = messageSimple(kNomExecutable, kFormatIncorrect);
  if (!aExtensionPrg(chemin)) {
    dialogues_.message(refus);
    return;
  }
  // Read whole into a copy first: a refused or failing file changes nothing.
  const LecturePrg lecture = lisFichierPrg(chemin);
  switch (lecture.issue) {
    case IssueLecturePrg::FormatIncorrect:
      dialogues_.message(refus);
      return;
    case IssueLecturePrg::ErreurES:
      signaleErreur(lecture.erreur);
      return;
    case IssueLecturePrg::Lu:
      break;
  }
  // The caption is built from NomFichier, which this call sets, so the order of the two lines
  // matters.
  prendProgrammes(lecture.programmes, chemin);
  fenetre_.caption = captionAvecFichier();
}

void Fichiers::prendProgrammes(const ProgrammesPrg& lus, const std::string& chemin) {
  programmes_.ProgGauche = lus.gauche;
  programmes_.ProgDroite = lus.droite;
  CheminFichier = chemin;
  NomFichier = nomAffiche(nomDansChemin(chemin));
  // Only the left program's lines are written out, since tab 0 is the one selected just after.
  for (int i = 0; i < kNombreLignes; ++i) programmes_.EcritTexte(programmes_.ProgGauche, i);
  programmes_.setTabIndex(0);
  programmes_.LigneCourante = 0;
  programmes_.selectionne(0);
}

bool Fichiers::reprendPrg(std::string_view image, const std::string& chemin, bool sansNom) {
  const LecturePrg lecture = lisOctetsPrg(image);
  if (!lecture.lu()) return false;
  prendProgrammes(lecture.programmes, chemin);
  // After prendProgrammes, which has just set the name from the path. The path is kept, which
  // gives the same state as NouveauPrg leaves: a folder but no named file.
  if (sansNom) NomFichier = "";
  // In another mode the programs are taken back all the same, but the caption is left as it is.
  if (etat_.Mode == kModeProgrammation) {
    fenetre_.caption = sansNom ? std::string(kCaptionProgrammation) : captionAvecFichier();
  }
  return true;
}

void Fichiers::PrintPrg() {
  // A print dialog that is cancelled returns no error, so no box appears.
  if (const auto erreur = imprimeProgrammes(programmes_, CheminFichier, imprimante_)) {
    signaleErreur(*erreur);
  }
}

}  // namespace navilo
