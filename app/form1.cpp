/*
 * Builds the subsystems, wires their callbacks to one another, and switches between manual and
 * programming mode by writing control state such as captions, visibility and colours. Both switch
 * handlers first call RemiseAZero, which sets manual mode, and then apply what their own mode
 * needs. Stop and a refused close come back to programming mode by the same path. FormCreate has
 * to run before FormActivate, as it arms the first-activation flag.
 */
#include "app/form1.h"

#include <utility>

#include "common/cp1252.h"

namespace navilo {
namespace {

Controle controle(int left, int top, int width, int height, std::string caption = {}) {
  Controle c;
  c.bornes(left, top, width, height);
  c.caption = std::move(caption);
  return c;
}

}  // namespace

// Members are initialised in the order the class declares them, whatever the order here: etat
// comes before cadence, and cadence before the two timers that refer to it. The callbacks below
// capture this, so the object must stay at its address.
Form1::Form1(const Seams& seams)
    : cadence(etat),
      timer1Cadence(seams.timer1, cadence),
      timer2Cadence(seams.timer2, cadence),
      ecluse(etat, PInfobasse, timer1Cadence, seams.balayage, seams.dialogues),
      programmes(etat),
      formProg(programmes, seams.dialogues),
      fichiers(etat, programmes, fenetre, seams.dialogues, seams.imprimante),
      verificateur(programmes, seams.dialogues),
      pilote(ecluse, programmes, verificateur, timer2Cadence, seams.dialogues, cadence,
             {fenetre, Label4, PInfobasse, BtPilote, BtStop, BtOutils, formProg.fenetre}),
      timer2_(timer2Cadence),
      dialogues_(seams.dialogues) {
  // An alarm in pilot mode performs the Stop command; BtRaz the whole reset.
  ecluse.surStop = [this] { BtStopClick(); };
  ecluse.surRemiseAZero = [this] { RemiseAZero(); };
  // What reaches the run from the lock, and a change of its speed.
  ecluse.surAlarme = [this](const std::string& message) { pilote.alarme(message); };
  ecluse.surSortiePeniche = [this] { pilote.penicheSortie(); };
  cadence.surChangement = [this] {
    timer1Cadence.reapplique();
    timer2Cadence.reapplique();
  };
  Close = [this] {
    if (FormCloseQuery()) fenetre.visible = false;
  };
  // Close is looked up at the time of the call, so a function assigned to it later is the one that
  // runs.
  fichiers.surQuitter = [this] { Close(); };
  // The run performs the Stop command itself (its run-time error) and names the
  // current file in the caption.
  pilote.surStop = [this] { BtStopClick(); };
  pilote.nomFichier = [this] { return cp1252VersUtf8(fichiers.NomFichier.vue()); };

  // As designed. The core holds what the behaviour changes; the view lays out the
  // rest. The creation handler's reset moves what the modes need.
  fenetre = controle(192, 99, 646, 467);
  ISwOn = controle(40, 40, 26, 39);
  LManuel.couleur = Couleur::Rouge;
  Label4 = controle(8, 16, 153, 16, "Mode Manuel");
  programmes.ListeProg.bornes(8, 336, 153, 41);
  programmes.TabSet1.bornes(7, 381, 155, 17);

  timer1Cadence.setInterval(200);
  timer2_.setInterval(100);
  timer2_.setEnabled(false);
}

// The reset does not write the window caption, so it is set here.
void Form1::FormCreate() {
  RemiseAZero();
  fenetre.caption = kCaptionManuel;
  PremiereActivation = 1;
  programmes.ViderProgrammes();
}

void Form1::FormActivate() {
  if (!PremiereActivation) return;
  // Cleared before the modal box opens, because closing that box can activate the window again and
  // would otherwise show it a second time.
  PremiereActivation = 0;
  dialogues_.montrerModal(FenetreModale::Apropos1);
  if (fichierAuDemarrage.empty()) return;
  // The file is opened in programming mode, so the switch comes first; its reset would otherwise
  // follow the load.
  ISwOffClick();
  // The exchange empties the stored name before the file is opened, so the request is used once.
  fichiers.ouvrePrg(std::exchange(fichierAuDemarrage, {}));
}

void Form1::FichierDepose(const std::string& chemin) {
  if (etat.Mode != kModeProgrammation) {
    dialogues_.message(messageSimple(kNomExecutable, kOuvrirEnProgrammation));
    return;
  }
  fichiers.ouvrePrg(chemin);
}

// Movement is stopped before anything is put back, and the scene is restored last. Callers set the
// window caption and the two lamp colours themselves.
void Form1::RemiseAZero() {
  ecluse.arreterMouvement();
  ISwOn.place(32, 40);
  ISwOn.visible = false;
  etat.Mode = kModeManuel;
  programmes.Label7.visible = false;
  programmes.ListeProg.visible = false;
  // The listing runs from y 48 to 382, one pixel past the top of the tabs at 381, so the two meet
  // without a gap.
  programmes.ListeProg.bornes(7, 48, 155, 334);
  programmes.TabSet1.visible = false;
  programmes.TabSet1.bornes(7, 381, 155, 17);
  BtPilote.visible = false;
  BtStop.visible = false;
  BtOutils.enabled = false;
  ecluse.remettreScene();
}

std::string Form1::captionProgrammation() const {
  return fichiers.captionAvecFichier();
}

// Tab 0 is the left side; any other index is named as the right.
std::string Form1::nomListing() const {
  return programmes.TabSet1.tabIndex == 0 ? "Programme pour une péniche qui arrive à gauche"
                                          : "Programme pour une péniche qui arrive à droite";
}

void Form1::montreEditeur(bool visible) {
  // Placed from where the main window stands now, not from where it was
  // designed to stand when the editor was created.
  if (visible && !formProg.fenetre.visible) formProg.placeSurForm1();
  formProg.fenetre.visible = visible;
}

// The reset must come first: it sets manual mode and hides the listing, the tabs and the run
// buttons, all of which the lines below turn round.
void Form1::ISwOffClick() {
  RemiseAZero();
  ISwOff.visible = false;
  ISwOn.visible = true;
  etat.Mode = kModeProgrammation;
  fenetre.caption = captionProgrammation();
  Label4.caption = "Mode Programmation";
  Label4.top = 8;
  programmes.Label7.visible = true;
  PInfobasse.caption = " Mode Programmation";
  LManuel.couleur = Couleur::Noir;
  LAutom.couleur = Couleur::Rouge;
  ecluse.BtBateauD.enabled = false;
  ecluse.BtBateauG.enabled = false;
  ecluse.BtBateauAv.enabled = false;
  ecluse.BtRaz.enabled = false;
  ecluse.BtRaz.visible = false;
  BtPilote.visible = true;
  BtStop.visible = true;
  BtPilote.enabled = true;
  BtStop.enabled = false;
  BtOutils.enabled = true;
  programmes.ListeProg.visible = true;
  programmes.TabSet1.visible = true;
  montreEditeur(true);
}

void Form1::ISwOnClick() {
  // Outside programming mode the click changes nothing.
  if (etat.Mode != kModeProgrammation) return;
  montreEditeur(false);
  RemiseAZero();
  ISwOn.visible = false;
  ISwOff.visible = true;
  etat.Mode = kModeManuel;
  fenetre.caption = kCaptionManuel;
  Label4.caption = "Mode Manuel";
  Label4.top = 16;
  LManuel.couleur = Couleur::Rouge;
  LAutom.couleur = Couleur::Noir;
  ecluse.BtRaz.visible = true;
}

// The run's timer is stopped first, so that no tick advances the run during the reset. The current
// line is selected again after ISwOffClick has shown the listing, and the run itself is told last.
void Form1::BtStopClick() {
  timer2_.setEnabled(false);
  programmes.TabSet1.enabled = true;
  ISwOffClick();
  fenetre.caption = captionProgrammation();
  Label4.caption = "Mode Programmation";
  programmes.selectionne(programmes.LigneCourante);
  montreEditeur(true);
  pilote.arrete();
}

// Any answer but Oui performs the Stop command before refusing, so the window ends in programming
// mode whatever mode it was in.
bool Form1::FormCloseQuery() {
  const Message question{TypeMessage::Avertissement,   "Avertissement", "Désires tu quitter ?",
                         {Reponse::Oui, Reponse::Non}, Reponse::Oui,    Reponse::Non};
  if (dialogues_.message(question) == Reponse::Oui) return true;
  BtStopClick();
  return false;
}

}  // namespace navilo
