#include "app/qt/navilo_qt.h"

#include <QFileInfo>

namespace navilo::qt {

NaviloQt::NaviloQt(const QString& dossierSecours, HorlogeManuelle* horloge)
    : timer1(horloge),
      timer2(horloge),
      timerApropos(horloge),
      coeur({timer1, timer2, timerApropos, balayage, dialoguesObserves, imprimante},
            {dossierSecours.toStdString()}),
      form1(coeur.form1),
      formProg([this] {
        auto* w = new EditorWindow(&form1, coeur.form1.formProg);
        // The chart's shortcuts also work while the pupil types in the editor.
        w->addActions(commandesGrafcet->actions());
        w->apresEvenement = [this] { form1.suit(); };
        return w;
      }),
      apropos1([this] { return new Apropos1(&form1); }),
      apropos2([this] { return new Apropos2(&form1, coeur.apropos2); }),
      dlgOutils([this] { return new ToolsDialog(&form1, coeur.form1.fichiers.dlgOutils); }),
      commandesGrafcet(new CommandesGrafcet(&form1, coeur.form1.programmes, coeur.form1.pilote,
                                            coeur.form1.etat, coeur.form1.cadence)),
      grafcet([this] { return new GrafcetWindow(&form1, *commandesGrafcet); }) {
  dialogues.setParent(&form1);
  imprimante.setParent(&form1);
  dialogues.setModale(FenetreModale::Apropos1, [this] { return apropos1.get(); });
  dialogues.setModale(FenetreModale::Apropos2, [this] { return apropos2.get(); });
  dialogues.setModale(FenetreModale::DlgOutils, [this] { return dlgOutils.get(); });
  // Whatever happens, in a window, in a tick or behind a modal box, every window
  // follows the core's state afterwards; the editor window is built when the
  // core first shows it.
  form1.apresSuivi = [this] {
    if (formProg.existe() || coeur.form1.formProg.fenetre.visible) formProg->suit();
    commandesGrafcet->suit();
    if (grafcet.existe()) grafcet->suit();
  };
  commandesGrafcet->ouvre = [this] { grafcet->ouvre(); };
  commandesGrafcet->apresEvenement = [this] { form1.suit(); };
  timer1.apresTop = [this] { form1.suit(); };
  timer2.apresTop = [this] { form1.suit(); };
  timerApropos.apresTop = [this] {
    if (apropos2.existe()) apropos2->suit();
  };
  // Before a box opens, the windows behind it show the state of that moment.
  dialogues.avantDialogue = [this] { form1.suit(); };
  imprimante.avantDialogue = [this] { form1.suit(); };
  dialogues.apresDialogue = [this] { form1.suit(); };
  imprimante.apresDialogue = [this] { form1.suit(); };
  form1.suit();
}

void NaviloQt::ouvreAuDemarrage(const QString& fichier) {
  coeur.form1.fichierAuDemarrage = QFileInfo(fichier).absoluteFilePath().toStdString();
}

NaviloQt::~NaviloQt() {
  for (TimerQt* t : {&timer1, &timer2, &timerApropos}) {
    t->setEnabled(false);
    t->apresTop = nullptr;
  }
}

}  // namespace navilo::qt
