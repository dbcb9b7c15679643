#include "app/application.h"

namespace navilo {

Application::Application(const Seams& seams, const std::vector<std::string>& dossiersSecours)
    : form1(seams), apropos2(seams.timerApropos) {
  form1.FormCreate();
  // The editor window is placed from the main window as it stands now, created
  // and not yet shown.
  form1.formProg.FormCreate(form1.fenetre.left, form1.fenetre.top, dossiersSecours);
}

}  // namespace navilo
