/*
 * Runs the core's timers on a QTimer or on a timer of a manual clock, and shows its messages,
 * modal windows and file choices as Qt dialogs. Ticks from both timer sources pass through one
 * function, which advances the core and then lets the views follow. A dialog call that goes ahead
 * runs avant(), blocks until the box closes, then runs apresDialogue before the caller gets
 * control back. The file dialogs share one stored setting, the last folder used: it helps choose
 * the starting folder and is rewritten after an accepted choice.
 */
#include "common/seams_qt.h"

#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTreeView>

#include "common/description_qt.h"
#include "common/francais_qt.h"

namespace navilo::qt {

// The clock given here settles the tick source for good: once simule_ is set, the other methods
// leave timer_ alone. Both callbacks capture this, so the object must stay at its address while
// ticks can arrive.
TimerQt::TimerQt(HorlogeManuelle* horloge) {
  if (horloge) {
    simule_ = &horloge->nouveauTimer();
    simule_->setOnTick([this] { top(); });
    return;
  }
  timer_.setTimerType(Qt::PreciseTimer);
  QObject::connect(&timer_, &QTimer::timeout, [this] { top(); });
}

void TimerQt::top() {
  tick();
  // The hook is optional, and calling an empty std::function would throw.
  if (apresTop) apresTop();
}

void TimerQt::setInterval(int ms) {
  if (simule_) {
    simule_->setInterval(ms);
  } else {
    timer_.setInterval(ms);
  }
}

int TimerQt::interval() const {
  return simule_ ? simule_->interval() : timer_.interval();
}

void TimerQt::setEnabled(bool actif) {
  if (simule_) {
    simule_->setEnabled(actif);
    return;
  }
  // Calling start() on a running QTimer restarts its interval, so enabling twice would delay the
  // next tick without the isActive() test.
  if (actif && !timer_.isActive()) timer_.start();
  if (!actif) timer_.stop();
}

bool TimerQt::enabled() const {
  return simule_ ? simule_->enabled() : timer_.isActive();
}

namespace {

QMessageBox::Icon icone(TypeMessage type) {
  switch (type) {
    case TypeMessage::Avertissement:
      return QMessageBox::Warning;
    case TypeMessage::Erreur:
    case TypeMessage::Arret:
      return QMessageBox::Critical;
    case TypeMessage::Information:
      return QMessageBox::Information;
    case TypeMessage::Confirmation:
      return QMessageBox::Question;
    case TypeMessage::Simple:
      break;
  }
  return QMessageBox::NoIcon;
}

QString libelle(Reponse r) {
  return texteDecrit(libelleReponse(r));
}

QMessageBox::ButtonRole role(Reponse r) {
  // The role guides how Qt places and treats the button; the answer itself is found by button, not
  // by role.
  return r == Reponse::Non || r == Reponse::Annuler ? QMessageBox::RejectRole
                                                    : QMessageBox::AcceptRole;
}

}  // namespace

Reponse DialoguesQt::message(const Message& m) {
  avant();
  QMessageBox boite(parent_);
  boite.setIcon(icone(m.type));
  boite.setWindowTitle(QString::fromStdString(m.titre));
  // A carriage return alone starts a new line.
  boite.setText(QString::fromStdString(m.texte).replace(QChar('\r'), QChar('\n')));
  std::map<QAbstractButton*, Reponse> reponses;
  for (Reponse r : m.boutons) {
    QPushButton* b = boite.addButton(libelle(r), role(r));
    reponses[b] = r;
    if (r == m.parDefaut) boite.setDefaultButton(b);
    if (r == m.echap) boite.setEscapeButton(b);
  }
  if (m.echap == Reponse::Aucune) boite.setEscapeButton(static_cast<QAbstractButton*>(nullptr));
  boite.exec();
  const auto trouve = reponses.find(boite.clickedButton());
  // A box closed without one of its listed buttons being clicked yields Aucune.
  const Reponse r = trouve == reponses.end() ? Reponse::Aucune : trouve->second;
  if (apresDialogue) apresDialogue();
  return r;
}

void DialoguesQt::montrerModal(FenetreModale f) {
  const auto trouve = modales_.find(f);
  // A window that was never registered, or has an empty function, is skipped without running
  // either hook.
  if (trouve == modales_.end() || !trouve->second) return;
  avant();
  if (auto* d = qobject_cast<QDialog*>(trouve->second())) d->exec();
  if (apresDialogue) apresDialogue();
}

namespace {

QString filtreQt(const std::string& filtre) {
  // "Description|*.EXT" becomes "Description (*.EXT)".
  const QString f = QString::fromStdString(filtre);
  const auto i = f.indexOf('|');
  // Only the first bar splits the text; a filter without one passes unchanged.
  return i < 0 ? f : f.left(i) + QStringLiteral(" (") + f.mid(i + 1) + QStringLiteral(")");
}

// The one setting the simulator keeps between runs: the folder last used in a
// file dialog.
constexpr const char* kCleDernierDossier = "dernierDossier";

QSettings reglages() {
  return QSettings(QStringLiteral("navilo"), QStringLiteral("navilo"));
}

bool estDossier(const QString& chemin) {
  return !chemin.isEmpty() && QFileInfo(chemin).isDir();
}

}  // namespace

// Tries the dialog's own folder, the stored one, then the documents folder, and takes the first
// that still exists. With an empty dossierInitial and a stored folder since deleted, the documents
// folder is used, or the home folder if that is missing too.
QString dossierDeDepart(const DialogueFichier& d) {
  const QString courant = QString::fromStdString(d.dossierInitial);
  if (estDossier(courant)) return QDir::cleanPath(courant);
  const QString dernier = reglages().value(QLatin1String(kCleDernierDossier)).toString();
  if (estDossier(dernier)) return QDir::cleanPath(dernier);
  const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  if (estDossier(documents)) return QDir::cleanPath(documents);
  return QDir::homePath();
}

namespace {

std::optional<std::string> choisit(QWidget* parent, const DialogueFichier& d, bool ouvrir) {
  const QString dossier = dossierDeDepart(d);
  QFileDialog dialogue(parent, QString::fromStdString(d.titre), dossier, filtreQt(d.filtre));
  dialogue.setAcceptMode(ouvrir ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
  // Saving needs AnyFile so that a name not yet on disk can be entered.
  dialogue.setFileMode(ouvrir ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
  dialogue.setDefaultSuffix(QString::fromStdString(d.extensionParDefaut));
  // "*.PRG" shows program files whatever the case of their extension.
  dialogue.setFilter(dialogue.filter() & ~QDir::CaseSensitive);
  dialogue.setOption(QFileDialog::ReadOnly, false);
  dialogue.setProxyModel(new ColonnesFrancaises(&dialogue));
  // The French texts are longer than the English ones the columns were sized
  // for: each column as wide as what it shows, the names taking the rest.
  if (auto* vue = dialogue.findChild<QTreeView*>(QStringLiteral("treeView"))) {
    vue->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // Must follow the call for all columns, which would otherwise overwrite the stretch of column
    // 0.
    vue->header()->setSectionResizeMode(0, QHeaderView::Stretch);
  }
  // The name last chosen in this dialog, when it lies in the folder shown.
  const QFileInfo dernier(QString::fromStdString(d.nomInitial));
  // With the folder "/a/prog" shown, "/a/prog/X.PRG" preselects "X.PRG"; "/b/X.PRG" preselects
  // nothing.
  if (!d.nomInitial.empty() && QDir(dernier.absolutePath()) == QDir(dossier)) {
    dialogue.selectFile(dernier.fileName());
  }
  // Cancelling returns here, before the stored folder is touched.
  if (dialogue.exec() != QDialog::Accepted || dialogue.selectedFiles().isEmpty()) {
    return std::nullopt;
  }
  const QString choisi = dialogue.selectedFiles().front();
  reglages().setValue(QLatin1String(kCleDernierDossier), QFileInfo(choisi).absolutePath());
  return choisi.toStdString();
}

}  // namespace

std::optional<std::string> DialoguesQt::ouvrirFichier(const DialogueFichier& d) {
  avant();
  auto r = choisit(parent_, d, true);
  if (apresDialogue) apresDialogue();
  return r;
}

std::optional<std::string> DialoguesQt::enregistrerFichier(const DialogueFichier& d) {
  avant();
  // Qt's save mode asks by default before an existing file is replaced.
  auto r = choisit(parent_, d, false);
  if (apresDialogue) apresDialogue();
  return r;
}

}  // namespace navilo::qt
