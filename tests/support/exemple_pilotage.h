// Two programs that pass a barge through the lock under pilot control, from the
// lock's initial situation back to it: one for a barge from the left, its
// mirror for a barge from the right. Shared by the core tests, the view tests
// and the benchmark.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "app/form1.h"
#include "program/programmes.h"

namespace navilo::exemple {

inline const std::vector<std::string> kProgGauche = {
    "eFVD", "tN",   "eOVG", "tEB",  "eOPG", "tP1O", "eN",  "tBC",  "eFPG", "tP1F", "eFVG",
    "tN",   "eOVD", "tEH",  "eOPD", "tP2O", "eN",   "tBD", "eFPD", "tP2F", "r"};

inline const std::vector<std::string> kProgDroite = {
    "eOPD", "tP2O", "eN",  "tBC",  "eFPD", "tP2F", "eFVD", "tN",   "eOVG", "tEB", "eOPG",
    "tP1O", "eN",   "tBG", "eFPG", "tP1F", "eFVG", "tN",   "eOVD", "tEH",  "r"};

// A program holding these lines from line 0 on, blank lines after them.
inline Programme programme(const std::vector<std::string>& lignes) {
  Programme p;
  p.fill(LigneVide);
  for (std::size_t i = 0; i < lignes.size() && i < p.size(); ++i) p[i] = lignes[i];
  return p;
}

// Puts both programs in the store and lists the one of the current tab.
inline void charge(Programmes& programmes, const std::vector<std::string>& gauche,
                   const std::vector<std::string>& droite) {
  programmes.ProgGauche = programme(gauche);
  programmes.ProgDroite = programme(droite);
  for (int i = 0; i < kNombreLignes; ++i) programmes.EcritTexte(programmes.ProgrammeCourant(), i);
}

// Whether the run waits on the barge's place with the barge standing still
// elsewhere and "Avance Péniche" ready: the moment the pupil presses it. (A
// condition on the barge only reads the lock.)
inline bool attendLaPeniche(Form1& f) {
  return f.etat.Mode == kModePilotage && !f.pilote.EtapeAFaire &&
         f.pilote.ConditionCourante.at(1) == 't' && f.pilote.ConditionCourante.at(2) == 'B' &&
         f.etat.Mouvement == kAucunMouvement && f.ecluse.BtBateauAv.enabled &&
         !f.pilote.TransitionVraie(f.pilote.ConditionCourante);
}

// Whether the run has passed its return line and waits for the next barge.
inline bool attendLaSuivante(const Form1& f) {
  return f.etat.Mode == kModePilotage && f.pilote.ActionCourante == "r" &&
         f.programmes.LigneCourante == 0 && f.etat.PositionPeniche == kPasDePeniche;
}

}  // namespace navilo::exemple
