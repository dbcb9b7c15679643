// The print dialog and the printer as a text device: choose a printer, start the
// job, set the font, print lines one below the other, end the job. Every step
// that reaches the device can fail with an input/output error, which ends the
// printout.
#pragma once

#include <optional>
#include <string>

#include "common/erreur_es.h"

namespace navilo {

struct PoliceImpression {
  std::string famille;
  int taillePoints = 8;
  bool gras = false;

  bool operator==(const PoliceImpression&) const = default;
};

class Printer {
 public:
  virtual ~Printer() = default;
  // Runs the print dialog (it warns by itself when no printer is installed);
  // true when the pupil confirmed a printer.
  virtual bool choisir() = 0;
  // Starts the print job on the chosen printer.
  virtual std::optional<ErreurES> commencer() = 0;
  virtual void police(const PoliceImpression& p) = 0;
  // One line below the previous one; a line too wide for the page goes on on the
  // next line, and a full page starts a new one.
  virtual std::optional<ErreurES> ligne(const std::string& texteUtf8) = 0;
  // Ends the print job.
  virtual std::optional<ErreurES> terminer() = 0;
};

}  // namespace navilo
