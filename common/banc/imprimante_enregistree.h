// A printer that keeps what it is given, for the tests and the command-line
// checker: the font and the lines of each job, and a fault to report at a chosen
// step, as a real device reports a full spool or a lost printer.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "common/printer.h"

namespace navilo {

class ImprimanteEnregistree : public Printer {
 public:
  bool choisir() override;
  std::optional<ErreurES> commencer() override;
  void police(const PoliceImpression& p) override;
  std::optional<ErreurES> ligne(const std::string& texteUtf8) override;
  std::optional<ErreurES> terminer() override;

  // What the print dialog answers.
  bool confirme = true;
  // Fails the job's start, the line of this index (from 0), or its end.
  std::optional<ErreurES> erreurAuDebut;
  std::optional<int> ligneEnErreur;
  std::optional<ErreurES> erreurDeLigne;
  std::optional<ErreurES> erreurALaFin;

  int dialoguesMontres = 0;
  int travauxCommences = 0;
  int travauxTermines = 0;
  std::optional<PoliceImpression> policeChoisie;
  std::vector<std::string> lignes;  // UTF-8, of every job, in order
};

}  // namespace navilo
