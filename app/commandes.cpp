/*
 * Finds a window command by its name and runs it on a Form1. The main window's names are in a
 * constant table of captureless lambdas, while the editor's and the tools dialog's come from their
 * own lookups, which yield pointers to member functions. The check for a name and its execution
 * consult the same three sources.
 */
#include "app/commandes.h"

#include <utility>

namespace navilo {
namespace {

using Commande = void (*)(Form1&);

// The main window's own; the editor's and the tools dialog's are theirs
// (operationEditeur, commandeOutils).
constexpr std::pair<std::string_view, Commande> kCommandes[] = {
    {"Form1.BtFermeP1Click", [](Form1& f) { f.ecluse.BtFermeP1Click(); }},
    {"Form1.BtOuvreP1Click", [](Form1& f) { f.ecluse.BtOuvreP1Click(); }},
    {"Form1.BtFermeP2Click", [](Form1& f) { f.ecluse.BtFermeP2Click(); }},
    {"Form1.BtOuvreP2Click", [](Form1& f) { f.ecluse.BtOuvreP2Click(); }},
    {"Form1.BtFermeVanne1Click", [](Form1& f) { f.ecluse.BtFermeVanne1Click(); }},
    {"Form1.BtOuvreVanne1Click", [](Form1& f) { f.ecluse.BtOuvreVanne1Click(); }},
    {"Form1.BtFermeVanne2Click", [](Form1& f) { f.ecluse.BtFermeVanne2Click(); }},
    {"Form1.BtOuvreVanne2Click", [](Form1& f) { f.ecluse.BtOuvreVanne2Click(); }},
    {"Form1.BtBateauGClick", [](Form1& f) { f.ecluse.BtBateauGClick(); }},
    {"Form1.BtBateauDClick", [](Form1& f) { f.ecluse.BtBateauDClick(); }},
    {"Form1.BtBateauAvClick", [](Form1& f) { f.ecluse.BtBateauAvClick(); }},
    {"Form1.BtRazClick", [](Form1& f) { f.ecluse.BtRazClick(); }},
    {"Form1.ISwOffClick", [](Form1& f) { f.ISwOffClick(); }},
    {"Form1.ISwOnClick", [](Form1& f) { f.ISwOnClick(); }},
    {"Form1.BtPiloteClick", [](Form1& f) { f.BtPiloteClick(); }},
    {"Form1.BtStopClick", [](Form1& f) { f.BtStopClick(); }},
    {"Form1.BtOutilsClick", [](Form1& f) { f.BtOutilsClick(); }},
    {"Form1.Close", [](Form1& f) { f.Close(); }},
    {"Form1.FormActivate", [](Form1& f) { f.FormActivate(); }},
};

// Linear search for an exact, case-sensitive match.
Commande commandeForm1(std::string_view nom) {
  for (const auto& [n, c] : kCommandes) {
    if (n == nom) return c;
  }
  // A null pointer tests as false, which lets the callers go on to the next lookup.
  return nullptr;
}

}  // namespace

// Must consult the same lookups as lanceCommande, or a name could be accepted here and then not
// run.
bool commandeExiste(std::string_view nom) {
  return commandeForm1(nom) || operationEditeur(nom) || commandeOutils(nom);
}

// The first lookup that knows the name wins. "Form1.BtRazClick", for example, is found in the
// table and calls f.ecluse.BtRazClick().
bool lanceCommande(Form1& f, std::string_view nom) {
  if (const Commande c = commandeForm1(nom)) {
    c(f);
  } else if (const OperationEditeur o = operationEditeur(nom)) {
    (f.formProg.*o)();
  } else if (const CommandeOutils c = commandeOutils(nom)) {
    (f.fichiers.dlgOutils.*c)();
  } else {
    return false;
  }
  // Tells that the name was found and its handler called, not what the handler achieved.
  return true;
}

}  // namespace navilo
