#include "common/qt/seams_qt.h"

#include <QDialog>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QStandardPaths>
#include <QStyle>
#include <QTimer>
#include <QTreeView>
#include <algorithm>
#include <array>

#include "common/qt/description_qt.h"
#include "common/qt/francais_qt.h"

namespace navilo::qt {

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
  boite.setText(texteEnLignes(m.texte));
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
  const Reponse r = trouve == reponses.end() ? Reponse::Aucune : trouve->second;
  if (apresDialogue) apresDialogue();
  return r;
}

void DialoguesQt::montrerModal(FenetreModale f) {
  const auto trouve = modales_.find(f);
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

// The columns of a file dialog's detailed list, laid out so that the pupil can
// read the names. Left to the toolkit, a long type text (the program files'
// "Programme de pilotage de l'écluse") and the French date header take the
// whole list and leave the names a few pixels: every name reads "…". The names
// come first, as wide as the widest shown and at least 30 characters; the size
// and the date as wide as what they show; the type takes what is left. Where
// the list is too narrow for that, the dialog grows within the screen, and the
// type, then the names beyond 30 characters, then the date give way. Once the
// pupil moves a column by hand, the columns stay as the pupil left them.
class ColonnesLisibles : public QObject {
 public:
  ColonnesLisibles(QFileDialog* dialogue, QTreeView* vue)
      : QObject(dialogue), dialogue_(dialogue), vue_(vue) {
    QHeaderView* entete = vue->header();
    entete->setSectionResizeMode(QHeaderView::Interactive);
    entete->setStretchLastSection(false);
    vue->viewport()->installEventFilter(this);
    QAbstractItemModel* modele = vue->model();
    for (auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved}) {
      connect(modele, signal, this, &ColonnesLisibles::prevoit);
    }
    connect(modele, &QAbstractItemModel::dataChanged, this, &ColonnesLisibles::prevoit);
    connect(modele, &QAbstractItemModel::layoutChanged, this, &ColonnesLisibles::prevoit);
    connect(modele, &QAbstractItemModel::modelReset, this, &ColonnesLisibles::prevoit);
    connect(entete, &QHeaderView::sectionResized, this, [this] {
      if (!dispose_) parLEleve_ = true;
    });
  }

  bool eventFilter(QObject* objet, QEvent* e) override {
    if (e->type() == QEvent::Resize || e->type() == QEvent::Show) prevoit();
    return QObject::eventFilter(objet, e);
  }

 private:
  enum { kNom, kTaille, kType, kDate, kColonnes };

  // Once per turn of the event loop, however many rows came in.
  void prevoit() {
    if (prevu_ || parLEleve_) return;
    prevu_ = true;
    QTimer::singleShot(0, this, [this] {
      prevu_ = false;
      dispose();
    });
  }

  void dispose() {
    if (parLEleve_ || !vue_->isVisible() ||
        vue_->model()->columnCount(vue_->rootIndex()) < kColonnes) {
      return;
    }
    QHeaderView* entete = vue_->header();
    const QFontMetrics fm(vue_->font());
    const QStyle* style = vue_->style();
    const int marge = 2 * (style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, vue_) + 1);
    const int icone = vue_->iconSize().isValid()
                          ? vue_->iconSize().width()
                          : style->pixelMetric(QStyle::PM_SmallIconSize, nullptr, vue_);
    const int nomMin = 30 * fm.averageCharWidth() + icone + 2 * marge;
    const int colonneMin = 4 * fm.averageCharWidth() + marge;
    auto* liste = static_cast<QAbstractItemView*>(vue_);
    std::array<int, kColonnes> voulu{};
    for (int c = 0; c < kColonnes; ++c) {
      voulu[c] = std::max(liste->sizeHintForColumn(c), entete->sectionSizeHint(c));
    }
    voulu[kNom] = std::max(voulu[kNom], nomMin);

    // Wider, within the screen, while the pupil has not sized the dialog.
    const int total = voulu[kNom] + voulu[kTaille] + voulu[kType] + voulu[kDate];
    const int place = vue_->viewport()->width();
    if (largeurPosee_ < 0) largeurPosee_ = dialogue_->width();
    if (total > place && dialogue_->width() == largeurPosee_) {
      const QScreen* ecran = dialogue_->screen();
      const QRect zone = ecran ? ecran->availableGeometry() : QRect();
      const int largeur = std::min(dialogue_->width() + total - place,
                                   zone.isValid() ? zone.width() : dialogue_->width());
      if (largeur > dialogue_->width()) {
        const QRect cadre = dialogue_->frameGeometry();
        int gauche = cadre.left() - (largeur - dialogue_->width()) / 2;
        if (zone.isValid()) {
          gauche = std::clamp(gauche, zone.left(),
                              std::max(zone.left(), zone.right() + 1 - largeur -
                                                        (cadre.width() - dialogue_->width())));
        }
        largeurPosee_ = largeur;
        dialogue_->move(gauche, cadre.top());
        dialogue_->resize(largeur, dialogue_->height());
        return;  // laid out again once the list has its new width
      }
    }

    // What does not fit is taken from the type, then from the names beyond their
    // minimum, then from the date, then from the size.
    std::array<int, kColonnes> largeurs = voulu;
    int trop = total - place;
    const auto cede = [&trop, &largeurs](int colonne, int jusqua) {
      const int pris = std::clamp(largeurs[colonne] - jusqua, 0, std::max(trop, 0));
      largeurs[colonne] -= pris;
      trop -= pris;
    };
    cede(kType, colonneMin);
    cede(kNom, nomMin);
    cede(kDate, colonneMin);
    cede(kTaille, colonneMin);
    cede(kNom, colonneMin);
    // What is left over goes to the type.
    if (trop < 0) largeurs[kType] -= trop;
    dispose_ = true;
    for (int c = 0; c < kColonnes; ++c) {
      if (entete->sectionSize(c) != largeurs[c]) entete->resizeSection(c, largeurs[c]);
    }
    dispose_ = false;
  }

  QFileDialog* dialogue_;
  QTreeView* vue_;
  int largeurPosee_ = -1;
  bool prevu_ = false;
  bool dispose_ = false;
  bool parLEleve_ = false;
};

std::optional<std::string> choisit(QWidget* parent, const DialogueFichier& d, bool ouvrir) {
  const QString dossier = dossierDeDepart(d);
  QFileDialog dialogue(parent, QString::fromStdString(d.titre), dossier, filtreQt(d.filtre));
  dialogue.setAcceptMode(ouvrir ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
  dialogue.setFileMode(ouvrir ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
  dialogue.setDefaultSuffix(QString::fromStdString(d.extensionParDefaut));
  // "*.PRG" shows program files whatever the case of their extension.
  dialogue.setFilter(dialogue.filter() & ~QDir::CaseSensitive);
  dialogue.setOption(QFileDialog::ReadOnly, false);
  dialogue.setProxyModel(new ColonnesFrancaises(&dialogue));
  if (auto* vue = dialogue.findChild<QTreeView*>(QStringLiteral("treeView"))) {
    new ColonnesLisibles(&dialogue, vue);
  }
  // The name last chosen in this dialog, when it lies in the folder shown.
  const QFileInfo dernier(QString::fromStdString(d.nomInitial));
  if (!d.nomInitial.empty() && QDir(dernier.absolutePath()) == QDir(dossier)) {
    dialogue.selectFile(dernier.fileName());
  }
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
  auto r = choisit(parent_, d, false);
  if (apresDialogue) apresDialogue();
  return r;
}

}  // namespace navilo::qt
