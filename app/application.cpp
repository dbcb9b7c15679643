#include "app/application.h"

namespace navilo {

Application::Application(Timer& timer1, Timer& timer2, RefreshSync& balayage, Dialogs& dialogues,
                         std::vector<std::string> dossiersSecours)
    : form1(timer1, timer2, balayage, dialogues), formProg(form1.programmes, dialogues) {
  form1.FormCreate();
  form1.lieEditeur(formProg);
  formProg.FormCreate(form1.fenetre.left, form1.fenetre.top, dossiersSecours);
  // The alarm of a command stops a pilot run; BtRaz performs the whole reset.
  form1.ecluse.surStop = [this] { form1.BtStopClick(); };
  form1.ecluse.surRemiseAZero = [this] { form1.RemiseAZero(); };
}

}  // namespace navilo
