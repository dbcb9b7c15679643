// What navilo-check finds for one program file: the file's own refusal, and for
// each side the checker's verdict and the outcome of a barge sailed through
// under the program's control.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "files/fichier_prg.h"

namespace navilo::check {

enum class Cote { Gauche, Droite };

enum class Issue {
  Passe,            // the barge left on the far side and the run is back on line 0
  Alarme,           // an alarm stopped the run
  ErreurExecution,  // "Erreur à l'execution ! - transition non trouvée"
  Bloque,           // nothing moves any more, or the run loops, and the barge does not pass
  NonLance,         // refused by the checker, or the file was refused
};

// The stable English names of the machine-readable outputs.
const char* nomIssue(Issue issue);
const char* nomCote(Cote cote);

// A gate warning of the checker's second pass, answered "Oui".
struct Avertissement {
  std::string titre;  // UTF-8
  int ligne = 0;
  bool operator==(const Avertissement&) const = default;
};

// The lock at the end of a run.
struct EtatFinal {
  bool porte1Fermee = true;
  bool porte2Fermee = true;
  bool vanne1Fermee = true;
  bool vanne2Fermee = false;
  bool eauHaute = true;
  std::uint8_t positionPeniche = 5;
  bool operator==(const EtatFinal&) const = default;
};

// "none", "arriving-left", "waiting-left", "chamber", "waiting-right",
// "arriving-right", by PositionPeniche.
const char* nomPositionPeniche(std::uint8_t position);

struct ResultatCote {
  Issue issue = Issue::NonLance;
  std::optional<std::string> message;    // UTF-8, the system's own text where it has one
  std::optional<int> ligne;              // a program line, 0 to 24
  std::optional<std::string> condition;  // stalled on a condition: its code
  std::vector<Avertissement> avertissements;
  std::optional<std::int64_t> millisecondes;  // simulated, from the barge's arrival
  bool perteEau = false;
  int appuisAvance = 0;
  std::optional<EtatFinal> etatFinal;
  std::vector<std::string> trace;  // filled only when asked for
  // With --grafcet: the chart written, or why it could not be.
  std::optional<std::string> grafcet;
  std::optional<std::string> erreurGrafcet;

  bool passe() const { return issue == Issue::Passe; }
};

struct ResultatFichier {
  std::string fichier;                      // as named on the command line
  std::optional<std::string> erreurFormat;  // the file's refusal or input/output error
  ResultatCote gauche;
  ResultatCote droite;
  // The two programs as they were checked, kept only when asked for (the class
  // report shows them), never for a refused file.
  std::optional<ProgrammesPrg> programmes;

  const ResultatCote& cote(Cote c) const { return c == Cote::Gauche ? gauche : droite; }
  ResultatCote& cote(Cote c) { return c == Cote::Gauche ? gauche : droite; }
  // Both sides passed, and every chart asked for was written.
  bool reussi() const;
};

}  // namespace navilo::check
