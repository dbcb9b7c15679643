// The lock simulation: the scene and its buttons, the animation engine driven by
// Timer1, and the eleven manual commands with their interlocks and alarms.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "common/controle.h"
#include "common/dialogs.h"
#include "common/refresh_sync.h"
#include "common/timer.h"
#include "lock/etat_ecluse.h"
#include "lock/scene.h"

namespace navilo {

class Ecluse {
 public:
  Ecluse(EtatEcluse& etat, Controle& pInfobasse, Timer& timer1, RefreshSync& balayage,
         Dialogs& dialogues);

  // Reaching upwards: the Stop command (performed by an alarm in pilot mode) and
  // the whole reset of the main window (performed by BtRaz).
  std::function<void()> surStop;
  std::function<void()> surRemiseAZero;
  // Told of an alarm before its box shows, and of the barge sailing out of the
  // scene on the far side (never of a reset hiding it): the pilot run passes
  // them on to its listeners.
  std::function<void(const std::string&)> surAlarme;
  std::function<void()> surSortiePeniche;
  // Seed of the refusal messages' generator, read afresh at each refusal; by
  // default the time of day in hundredths of a second.
  std::function<unsigned()> graineHorloge;

  // --- Reset, in two halves that the main window's reset runs around its own
  // steps: stop the motion first, then put the scene back.
  void arreterMouvement();
  void remettreScene();
  void BtRazClick();

  // --- Animation engine.
  void Timer1Timer();
  void FermePorte1();
  void OuvrePorte1();
  void FermePorte2();
  void OuvrePorte2();
  void MonterEau();
  void DescendreEau();
  void AvanceBateauDroite();
  void AvanceBateauGauche();
  void StopTout();
  void AttenteBalayage() { balayage_.attendre(); }

  // --- Manual commands.
  void BtFermeP1Click();
  void BtOuvreP1Click();
  void BtFermeP2Click();
  void BtOuvreP2Click();
  void BtFermeVanne1Click();
  void BtOuvreVanne1Click();
  void BtFermeVanne2Click();
  void BtOuvreVanne2Click();
  void BtBateauGClick();
  void BtBateauDClick();
  void BtBateauAvClick();
  void Alarme(const std::string& message);

  // The barge refusal messages, indexed 0 to 7.
  static const std::array<std::string, 8>& messagesRefus();
  // The alarms of the gate and valve commands: opening a gate on high water, on
  // low water, with its valve closed; opening valve 1 with gate 2 open.
  static const std::array<std::string, 4>& messagesInterdiction();

  EtatEcluse& etat;
  Scene scene;
  // Only their visibility and enabled state change; the view lays them out.
  Controle BtBateauG;
  Controle BtBateauD;
  Controle BtBateauAv;
  Controle BtRaz;

 private:
  void demarre(std::uint8_t mouvement, int intervalle);
  // The texts are all literals: assigned, they reuse the status line's storage.
  void status(const char* texte);
  void bateauSort();
  // A barge arrives from one side, by that side's button.
  void arrivee(const Controle& bouton, Image& bateau, int left, int top, std::uint8_t mouvement,
               std::uint8_t position, std::uint8_t sens);
  // One tick of a gate, on its frames 1..8.
  void fermePorte(const CadresPorte& cadres, std::uint8_t& porteFermee, std::uint8_t& vanneFermee);
  void ouvrePorte(const CadresPorte& cadres, std::uint8_t& porteFermee);
  // One tick of the water: pas is -1 upwards, +1 downwards; niveau is the Top to reach.
  void deplaceEau(int pas, int niveau, std::uint8_t eauHauteALaFin);
  // One tick of a barge: pas is +2 to the right, -2 to the left; mouvement is
  // the running motion.
  void avanceBateau(Image& bateau, int pas, std::uint8_t mouvement);

  Controle& pInfobasse_;
  Timer& timer1_;
  RefreshSync& balayage_;
  Dialogs& dialogues_;
};

}  // namespace navilo
