#include "modbus/qt/serveur_qt.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

#include "common/qt/description_qt.h"
#include "common/qt/widgets_qt.h"

namespace navilo::qt {
namespace {

void placeComme(QWidget* w, const Controle& c) {
  w->setGeometry(c.left, c.top, c.width, c.height);
}

// A notifier deleted later: it may be the one whose signal is being handled.
void abandonne(std::unique_ptr<QSocketNotifier>& n) {
  if (!n) return;
  n->setEnabled(false);
  n.release()->deleteLater();
}

}  // namespace

ServeurModbusQt::ServeurModbusQt(NaviloQt& navilo)
    : automate(navilo.coeur.form1, navilo.dialoguesObserves),
      serveur(automate),
      pupitre(navilo.coeur.form1, serveur, navilo.dialoguesObserves),
      navilo_(navilo) {
  // The controller's press is one more click: the windows follow it as they
  // follow the button's (MainWindow::traite), a millisecond later, which no eye
  // tells apart: the read a controller sends right after its write is answered
  // first, not held behind the repaint. A box that the press opens makes them
  // follow at once (DialoguesQt::avantDialogue).
  suivi_.setSingleShot(true);
  suivi_.setInterval(1);
  suivi_.setTimerType(Qt::PreciseTimer);
  connect(&suivi_, &QTimer::timeout, this, [this] { navilo_.form1.suit(); });
  automate.apresCommande = [this] {
    if (!suivi_.isActive()) suivi_.start();
  };
  // The print dialog is not one of the core's boxes; while it or any other
  // modal window is open, no button can be reached.
  automate.modaleOuverte = [] { return QApplication::activeModalWidget() != nullptr; };
  // The acknowledgement closes the alarm box as its OK button does: the box's
  // own loop ends once the controller's request has been handled.
  navilo_.dialoguesObserves.fermeMessage = [] {
    if (auto* boite = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      if (QAbstractButton* ok = boite->defaultButton()) ok->click();
    }
  };
  serveur.surNouveauClient = [this](int fd) {
    Notifications& n = clients_[fd];
    n.lecture = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
    n.ecriture = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Write);
    n.ecriture->setEnabled(false);
    connect(n.lecture.get(), &QSocketNotifier::activated, this,
            [this, fd] { serveur.lisible(fd); });
    connect(n.ecriture.get(), &QSocketNotifier::activated, this,
            [this, fd] { serveur.inscriptible(fd); });
  };
  serveur.surEcriture = [this](int fd, bool surveiller) {
    const auto i = clients_.find(fd);
    if (i != clients_.end()) i->second.ecriture->setEnabled(surveiller);
  };
  serveur.surClientFerme = [this](int fd) {
    const auto i = clients_.find(fd);
    if (i == clients_.end()) return;
    abandonne(i->second.lecture);
    abandonne(i->second.ecriture);
    clients_.erase(i);
  };
  serveur.surChangement = [this] {
    if (!serveur.actif()) {
      abandonne(ecoute_);
    } else if (!ecoute_) {
      ecoute_ = std::make_unique<QSocketNotifier>(serveur.socketEcoute(), QSocketNotifier::Read);
      connect(ecoute_.get(), &QSocketNotifier::activated, this, [this] { serveur.accepte(); });
    }
    pupitre.actualise();
    suit();
  };
  construit();
  apresSuiviAvant_ = navilo_.form1.apresSuivi;
  navilo_.form1.apresSuivi = [this] {
    pupitre.actualise();
    suit();
    if (apresSuiviAvant_) apresSuiviAvant_();
  };
  suit();
}

ServeurModbusQt::~ServeurModbusQt() {
  navilo_.form1.apresSuivi = apresSuiviAvant_;
  navilo_.dialoguesObserves.fermeMessage = nullptr;
  // No notifier's signal is being handled now: they go at once, with the
  // sockets they watch.
  serveur.surChangement = nullptr;
  serveur.surClientFerme = nullptr;
  serveur.arrete();
  clients_.clear();
  ecoute_.reset();
}

std::optional<std::string> ServeurModbusQt::demarre(const AdresseModbus& adresse) {
  pupitre.adresseFenetre = adresse;
  auto erreur = serveur.ecoute(adresse);
  pupitre.actualise();
  suit();
  return erreur;
}

void ServeurModbusQt::construit() {
  auto* panel2 = navilo_.form1.findChild<Panneau*>(QStringLiteral("Panel2"));
  QWidget* p2 = panel2 ? panel2->client() : &navilo_.form1;
  cadre_ = new Cadre(p2);
  cadre_->setObjectName(QStringLiteral("GbModbus"));
  placeComme(cadre_, pupitre.GbModbus);
  titre_ = new QLabel(texteEnLignes(pupitre.GbModbus.caption), p2);
  titre_->setObjectName(QStringLiteral("LabelModbus"));
  titre_->setFont(police(Famille::TimesNewRoman, 13));
  titre_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  titre_->setGeometry(pupitre.GbModbus.left + 2, pupitre.GbModbus.top + 6,
                      pupitre.GbModbus.width - 4, 15);
  bouton_ = new QPushButton(p2);
  bouton_->setObjectName(QStringLiteral("BtModbus"));
  bouton_->setFont(police(Famille::TimesNewRoman, 13));
  bouton_->setFocusPolicy(Qt::TabFocus);
  bouton_->setToolTip(
      QStringLiteral("Ouvre ou ferme le serveur Modbus TCP d'un automate programmable"));
  placeComme(bouton_, pupitre.BtModbus);
  connect(bouton_, &QPushButton::clicked, this, [this] {
    pupitre.BtModbusClick();
    navilo_.form1.suit();
  });
  etat_ = new QLabel(p2);
  etat_->setObjectName(QStringLiteral("LModbus"));
  etat_->setFont(police(Famille::MsSansSerif, 11));
  etat_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  placeComme(etat_, pupitre.LModbus);
}

void ServeurModbusQt::suit() {
  if (!bouton_) return;
  const bool visible = pupitre.GbModbus.visible;
  for (QWidget* w : std::initializer_list<QWidget*>{cadre_, titre_, bouton_, etat_}) {
    if (w->isVisibleTo(w->parentWidget()) != visible) w->setVisible(visible);
  }
  const QString b = texteEnLignes(pupitre.BtModbus.caption);
  if (bouton_->text() != b) {
    bouton_->setText(b);
    bouton_->setAccessibleName(b + QStringLiteral(" le serveur Modbus"));
  }
  const QString e = texteEnLignes(pupitre.LModbus.caption);
  if (etat_->text() != e) {
    etat_->setText(e);
    const QString description = serveur.actif()
                                    ? QStringLiteral("Serveur Modbus à l'écoute sur %1:%2, %3")
                                          .arg(QString::fromStdString(serveur.adresse().adresse))
                                          .arg(serveur.adresse().port)
                                          .arg(e.section(QChar('\n'), 1))
                                    : QStringLiteral("Serveur Modbus arrêté");
    etat_->setAccessibleName(description);
    etat_->setToolTip(description);
  }
}

}  // namespace navilo::qt
