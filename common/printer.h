// The printer as a text device: a font, then lines one below the other, then the
// end of the job.
#pragma once

#include <string>

namespace navilo {

struct PoliceImpression {
  std::string famille;
  int taillePoints = 8;
  bool gras = false;
};

class Printer {
 public:
  virtual ~Printer() = default;
  // Starts the print job on the printer chosen in the print dialog.
  virtual bool commencer() = 0;
  virtual void police(const PoliceImpression& p) = 0;
  virtual void ligne(const std::string& texteUtf8) = 0;
  virtual void terminer() = 0;
};

}  // namespace navilo
