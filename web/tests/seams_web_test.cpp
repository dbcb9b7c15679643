// The browser's seams alone, under Node, on a page stand-in that records what
// it is asked: a timer enabled or stopped twice asks the page once; while a box
// waits, another box is shown without waiting, a modal window likewise, and a
// file dialog is not opened at all (one wait at a time).
#include "web/seams_web.h"

#include <emscripten.h>

#include <cstdio>
#include <cstdlib>
#include <string>

// clang-format off
EM_JS(void, installe_page, (), {
  const page = Module.lienPage = { appels: [] };
  const note = (nom) => (...args) => { page.appels.push(nom); };
  page.minuterie = note("minuterie");
  page.messageSansAttente = (m) => { page.appels.push("messageSansAttente"); return m.parDefaut; };
  page.modaleSansAttente = note("modaleSansAttente");
  page.impression = note("impression");
  page.fichier = async () => { page.appels.push("fichier"); return "/x.PRG"; };
  page.modale = async () => { page.appels.push("modale"); };
  // The first box waits; while it does, the core asks for more.
  page.message = async (m) => {
    page.appels.push("message");
    await Promise.resolve();
    Module._pendant_la_boite();
    return 1;
  };
});
EM_JS(int, nombre_appels, (), { return Module.lienPage.appels.length; });
// The box asked for from the page's event loop, as the page's clicks ask.
EM_JS(void, plus_tard, (), { setTimeout(() => Module._boite(), 0); });
EM_JS(char*, appels_json, (), {
  const t = JSON.stringify(Module.lienPage.appels);
  const n = lengthBytesUTF8(t) + 1;
  const p = _malloc(n);
  stringToUTF8(t, p, n);
  return p;
});
// clang-format on

namespace {

navilo::web::DialoguesWeb dialogues;
int echecs = 0;
std::string pendant;

void verifie(bool condition, const char* quoi) {
  if (!condition) {
    std::printf("ÉCHEC %s\n", quoi);
    ++echecs;
  }
}

std::string appels() {
  char* p = appels_json();
  std::string t(p);
  std::free(p);
  return t;
}

navilo::Message question() {
  return {navilo::TypeMessage::Confirmation,
          "Confirmation",
          "?",
          {navilo::Reponse::Oui, navilo::Reponse::Non},
          navilo::Reponse::Oui,
          navilo::Reponse::Non};
}

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void pendant_la_boite() {
  verifie(dialogues.enAttente(), "la boîte attend");
  verifie(dialogues.message(question()) == navilo::Reponse::Oui,
          "une seconde boîte rend son bouton par défaut");
  dialogues.montrerModal(navilo::FenetreModale::Apropos2);
  verifie(!dialogues.ouvrirFichier({}).has_value(), "pas de dialogue d'ouverture");
  verifie(!dialogues.enregistrerFichier({}).has_value(), "pas de dialogue d'enregistrement");
  pendant = appels();
}

int main() {
  installe_page();
  navilo::web::TimerWeb t(0);
  t.setInterval(100);
  t.setEnabled(true);
  t.setEnabled(true);
  verifie(nombre_appels() == 1, "une minuterie lancée deux fois : une demande");
  t.setEnabled(false);
  t.setEnabled(false);
  verifie(nombre_appels() == 2, "une minuterie arrêtée deux fois : une demande");

  plus_tard();
  emscripten_exit_with_live_runtime();
}

extern "C" EMSCRIPTEN_KEEPALIVE void boite() {
  verifie(dialogues.message(question()) == navilo::Reponse::Oui, "la première boîte répond");
  verifie(!dialogues.enAttente(), "plus rien n'attend");
  verifie(
      pendant == R"(["minuterie","minuterie","message","messageSansAttente","modaleSansAttente"])",
      "pendant la boîte, ni attente ni dialogue de fichier");
  if (echecs == 0) {
    std::printf("ok     coutures du navigateur\n");
  } else {
    std::printf("%s\n", pendant.c_str());
  }
  emscripten_force_exit(echecs == 0 ? EXIT_SUCCESS : EXIT_FAILURE);
}
