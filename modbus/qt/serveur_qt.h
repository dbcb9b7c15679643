// The Modbus server bound to the window's event loop: a socket notifier on the
// listening socket and on each client's, no thread; the controller's place in
// the main window; and the alarm box closed by the controller as its OK button
// closes it. Nothing is opened until the server is started.
#pragma once

#include <QObject>
#include <QSocketNotifier>
#include <QTimer>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "app/qt/navilo_qt.h"
#include "modbus/automate.h"
#include "modbus/pupitre.h"
#include "modbus/serveur.h"

class QLabel;
class QPushButton;

namespace navilo::qt {

class ServeurModbusQt : public QObject {
 public:
  explicit ServeurModbusQt(NaviloQt& navilo);
  ~ServeurModbusQt() override;

  // Starts the server, as --modbus does: nothing, or why it cannot listen. The
  // window's button then opens it on the same address.
  std::optional<std::string> demarre(const AdresseModbus& adresse);

  modbus::Automate automate;
  modbus::ServeurModbus serveur;
  modbus::Pupitre pupitre;

 private:
  void construit();
  void suit();

  NaviloQt& navilo_;
  std::function<void()> apresSuiviAvant_;
  QTimer suivi_;
  std::unique_ptr<QSocketNotifier> ecoute_;
  struct Notifications {
    std::unique_ptr<QSocketNotifier> lecture;
    std::unique_ptr<QSocketNotifier> ecriture;
  };
  std::map<int, Notifications> clients_;
  QWidget* cadre_ = nullptr;
  QLabel* titre_ = nullptr;
  QPushButton* bouton_ = nullptr;
  QLabel* etat_ = nullptr;
};

}  // namespace navilo::qt
