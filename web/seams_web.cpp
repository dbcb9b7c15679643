/*
 * Forwards the core's timer, dialog and printing calls to handlers on Module.lienPage, passing
 * structured arguments as JSON text. Message boxes, modal windows and file dialogs suspend the C++
 * stack through Asyncify until the page's promise settles, while timer and print calls return at
 * once. The three kinds of dialog share one flag, enAttente_, which decides whether a call may
 * suspend or must take a path without waiting. Module.lienPage has to be in place before the first
 * call.
 */
#include "web/seams_web.h"

#include <emscripten.h>

#include <cstdlib>

#include "web/etat_json.h"

// The page's side of each seam, in Module.lienPage (web/page/page.js).
// clang-format off
EM_JS(void, js_minuterie, (int numero, int ms, int actif), {
  Module.lienPage.minuterie(numero, ms, actif !== 0);
});
EM_ASYNC_JS(int, js_message, (const char* json), {
  return await Module.lienPage.message(JSON.parse(UTF8ToString(json)));
});
EM_JS(int, js_message_sans_attente, (const char* json), {
  return Module.lienPage.messageSansAttente(JSON.parse(UTF8ToString(json)));
});
EM_ASYNC_JS(void, js_modale, (const char* fenetre), {
  await Module.lienPage.modale(UTF8ToString(fenetre));
});
EM_JS(void, js_modale_sans_attente, (const char* fenetre), {
  Module.lienPage.modaleSansAttente(UTF8ToString(fenetre));
});
// Returns a _malloc'd UTF-8 copy that the caller must free, or a null pointer when the page gives
// null. The extra byte holds the terminator: "/x.PRG" takes 7 bytes.
EM_ASYNC_JS(char*, js_fichier, (int ouvrir, const char* json), {
  const chemin = await Module.lienPage.fichier(ouvrir !== 0, JSON.parse(UTF8ToString(json)));
  if (chemin === null) return 0;
  const n = lengthBytesUTF8(chemin) + 1;
  const p = _malloc(n);
  stringToUTF8(chemin, p, n);
  return p;
});
EM_JS(void, js_impression, (int etape, const char* texte), {
  Module.lienPage.impression(etape, UTF8ToString(texte));
});
// clang-format on

namespace navilo::web {

void TimerWeb::setInterval(int ms) {
  // While the timer is stopped the value is only stored; setEnabled(true) sends it later.
  intervalle_ = ms;
  // A new interval starts a new period.
  if (actif_) js_minuterie(numero_, intervalle_, 1);
}

void TimerWeb::setEnabled(bool actif) {
  if (actif == actif_) return;
  actif_ = actif;
  js_minuterie(numero_, intervalle_, actif ? 1 : 0);
}

namespace {

// Holds the flag for the time of one wait.
class Attente {
 public:
  // The destructor clears the flag rather than restoring it, so build this only when the flag is
  // false; a nested one would end the outer wait early.
  explicit Attente(bool& drapeau) : drapeau_(drapeau) { drapeau_ = true; }
  ~Attente() { drapeau_ = false; }
  Attente(const Attente&) = delete;
  Attente& operator=(const Attente&) = delete;

 private:
  bool& drapeau_;
};

}  // namespace

Reponse DialoguesWeb::message(const Message& m) {
  const std::string json = messageJson(m);
  // Page events can call back in while a first box is suspended, and Asyncify cannot start a
  // second suspension then, so this path must use the synchronous import.
  if (enAttente_) return static_cast<Reponse>(js_message_sans_attente(json.c_str()));
  Attente a(enAttente_);
  return static_cast<Reponse>(js_message(json.c_str()));
}

void DialoguesWeb::montrerModal(FenetreModale f) {
  if (enAttente_) {
    js_modale_sans_attente(nomFenetreModale(f));
    return;
  }
  Attente a(enAttente_);
  js_modale(nomFenetreModale(f));
}

namespace {

std::optional<std::string> fichier(bool ouvrir, const DialogueFichier& d) {
  char* chemin = js_fichier(ouvrir ? 1 : 0, dialogueFichierJson(d).c_str());
  if (chemin == nullptr) return std::nullopt;
  std::string resultat(chemin);
  std::free(chemin);
  return resultat;
}

}  // namespace

std::optional<std::string> DialoguesWeb::ouvrirFichier(const DialogueFichier& d) {
  // A dialog refused because a box is waiting looks to the caller just like one where the page
  // gave no path.
  if (enAttente_) return std::nullopt;
  Attente a(enAttente_);
  return fichier(true, d);
}

std::optional<std::string> DialoguesWeb::enregistrerFichier(const DialogueFichier& d) {
  if (enAttente_) return std::nullopt;
  Attente a(enAttente_);
  return fichier(false, d);
}

// Steps of the printout, as the page numbers them.
enum { kCommence = 0, kPolice = 1, kLigne = 2, kTermine = 3 };

bool ImprimanteWeb::choisir() {
  // The browser's own print dialog comes once the print page is written.
  return true;
}

std::optional<ErreurES> ImprimanteWeb::commencer() {
  js_impression(kCommence, "");
  return std::nullopt;
}

void ImprimanteWeb::police(const PoliceImpression& p) {
  js_impression(kPolice, policeJson(p).c_str());
}

std::optional<ErreurES> ImprimanteWeb::ligne(const std::string& texteUtf8) {
  // UTF8ToString stops at the first zero byte, so text after an embedded one would not reach the
  // page.
  js_impression(kLigne, texteUtf8.c_str());
  return std::nullopt;
}

std::optional<ErreurES> ImprimanteWeb::terminer() {
  js_impression(kTermine, "");
  return std::nullopt;
}

}  // namespace navilo::web
