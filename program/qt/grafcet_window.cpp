/*
 * Builds the commands that open the chart and set the pilot's speed, and the tool window that
 * draws the chart as one list row per step. The commands object owns the follower that listens to
 * the pilot; the window and its row painter only keep references to it. A triggered speed or step
 * action changes the core first, then rechecks the speeds and lets the other windows catch up. The
 * window asks the follower to read the program again and refills its rows when the follower's
 * version has moved, but only while it is visible.
 */
#include "program/qt/grafcet_window.h"

#include <QAccessible>
#include <QActionGroup>
#include <QMenu>
#include <QPainter>
#include <QScreen>
#include <QStyledItemDelegate>
#include <QVBoxLayout>
#include <algorithm>

#include "common/qt/widgets_qt.h"
#include "program/editeur.h"

namespace navilo::qt {
namespace {

constexpr int kLargeur = 300;
constexpr int kHauteur = 620;
// The square covers offsets 10 to 41 of these 66 pixels; the 24 left below it hold the transition
// and its text.
constexpr int kHauteurEtape = 66;  // one step and the transition below it
constexpr int kCote = 32;          // the step's square
constexpr int kCentre = 74;        // the vertical link
constexpr int kRetour = 12;        // the return link, left of the steps
constexpr int kHaut = 10;          // top of the square in its row

QString texte(const std::string& utf8) {
  return QString::fromStdString(utf8);
}

// Draws row k of the chart: step k, its action, the listing line it comes from
// and the transition below it; the return link runs down the left.
class DessinEtape : public QStyledItemDelegate {
 public:
  // Keeps a reference to the follower, so each paint shows its state of that moment; the text
  // stored in the list items is not what gets drawn.
  explicit DessinEtape(const SuiviGrafcet& suivi, QObject* parent)
      : QStyledItemDelegate(parent), suivi_(suivi) {}

  QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override {
    return {kLargeur - 30, kHauteurEtape};
  }

  void paint(QPainter* p, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    const auto k = static_cast<std::size_t>(index.row());
    // A pilot event can shorten the follower's chart before redessine() has trimmed the rows, so a
    // row may briefly have no step behind it.
    if (k >= suivi_.etapes().size()) return;
    const EtapeGrafcet& e = suivi_.etapes()[k];
    const QRect r = option.rect;
    p->save();
    p->fillRect(r, Qt::white);
    p->setRenderHint(QPainter::Antialiasing, true);
    QPen trait(Qt::black, 1.5);
    p->setPen(trait);
    const int x0 = r.left();
    const int y0 = r.top();
    const QRect carre(x0 + kCentre - kCote / 2, y0 + kHaut, kCote, kCote);
    const bool derniere = k + 1 == suivi_.etapes().size();

    // The return link: into step 0 from above, down the left, from below the
    // last transition.
    if (k == 0) {
      p->drawLine(x0 + kRetour, y0 + 3, x0 + kCentre, y0 + 3);
      p->drawLine(x0 + kCentre, y0 + 3, x0 + kCentre, carre.top());
    }
    // QRect::bottom() is the last pixel inside the row, so the extra pixel joins this segment to
    // the next row's. The last row stops 3 pixels short, where the link turns towards the steps.
    p->drawLine(x0 + kRetour, k == 0 ? y0 + 3 : y0, x0 + kRetour,
                derniere ? r.bottom() - 3 : r.bottom() + 1);
    if (derniere) p->drawLine(x0 + kRetour, r.bottom() - 3, x0 + kCentre, r.bottom() - 3);
    if (k == 0) {
      // The arrow that a rising link carries.
      const int y = y0 + kHauteurEtape / 2;
      const QPoint fleche[3] = {
          {x0 + kRetour, y - 4}, {x0 + kRetour - 4, y + 4}, {x0 + kRetour + 4, y + 4}};
      p->setBrush(Qt::black);
      p->drawPolygon(fleche, 3);
      p->setBrush(Qt::NoBrush);
    }

    // The step, double for the initial one, its number and the dot when active.
    p->drawRect(carre);
    if (k == 0) p->drawRect(carre.adjusted(3, 3, -3, -3));
    const bool active =
        suivi_.etapeActive() && static_cast<std::size_t>(*suivi_.etapeActive()) == k;
    QFont f = option.font;
    f.setBold(true);
    p->setFont(f);
    // An active step gives up 12 pixels at the bottom of its square, which lifts the number clear
    // of the dot.
    p->drawText(carre.adjusted(0, 2, 0, active ? -12 : 0), Qt::AlignHCenter | Qt::AlignVCenter,
                QString::number(k));
    if (active) {
      p->setBrush(QColor(200, 0, 0));
      p->setPen(Qt::NoPen);
      // The square spans 58 to 89 from the row's left, and the integer centre comes out at 73;
      // adding 1 puts the dot on the vertical link at 74.
      p->drawEllipse(QPoint(carre.center().x() + 1, carre.bottom() - 8), 5, 5);
      p->setBrush(Qt::NoBrush);
      p->setPen(trait);
    }
    f.setBold(false);
    p->setFont(f);
    // The listing line of the step's action, left of the square.
    if (e.ligneAction >= 0) {
      // A font sized in points reports a pixel size of -1, and the reverse, so the reduction must
      // use the unit the font was set in.
      QFont petite = f;
      if (f.pixelSize() > 0) {
        petite.setPixelSize(std::max(8, f.pixelSize() * 85 / 100));
      } else {
        petite.setPointSizeF(f.pointSizeF() * 0.85);
      }
      p->setFont(petite);
      p->setPen(QColor(80, 80, 80));
      p->drawText(QRect(x0 + kRetour + 3, carre.top(), kCentre - kCote / 2 - kRetour - 4, kCote),
                  Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("l.%1").arg(e.ligneAction));
      p->setFont(f);
      p->setPen(trait);
    }
    // The action in its rectangle.
    if (!e.action.empty()) {
      const int gauche = carre.right() + 10;
      p->drawLine(carre.right(), carre.center().y(), gauche, carre.center().y());
      const QRect action(gauche, carre.top(), r.right() - gauche - 4, kCote);
      p->drawRect(action);
      // The 8 pixels taken off the width are the two text insets, 5 on the left and 3 on the
      // right, so the ellipsis falls inside the frame.
      p->drawText(action.adjusted(5, 0, -3, 0), Qt::AlignLeft | Qt::AlignVCenter,
                  p->fontMetrics().elidedText(texte(e.action), Qt::ElideRight, action.width() - 8));
    }
    // The link down and the transition across it, marked when waited on.
    p->drawLine(x0 + kCentre, carre.bottom(), x0 + kCentre, r.bottom() + 1);
    // Halfway between square and row bottom: with the square ending at 41 and the row at 65, the
    // bar lies at 53.
    const int barre = carre.bottom() + (r.bottom() - carre.bottom()) / 2;
    // Only the programming state hides the mark, so after a stop, an alarm or an error the chart
    // still shows which transition the run was waiting on.
    const bool attendue = suivi_.transitionAttendue() &&
                          static_cast<std::size_t>(*suivi_.transitionAttendue()) == k &&
                          suivi_.etat() != EtatSuiviGrafcet::Programmation;
    QColor couleur = Qt::black;
    if (attendue) couleur = suivi_.receptiviteVraie() ? QColor(0, 140, 0) : QColor(200, 0, 0);
    p->setPen(QPen(couleur, attendue ? 4 : 3));
    p->drawLine(x0 + kCentre - 9, barre, x0 + kCentre + 9, barre);
    p->setPen(couleur);
    QString receptivite = texte(e.receptivite);
    if (e.ligneCondition >= 0)
      receptivite = QStringLiteral("l.%1  ").arg(e.ligneCondition) + receptivite;
    if (attendue) {
      receptivite +=
          suivi_.receptiviteVraie() ? QStringLiteral("  (vraie)") : QStringLiteral("  (fausse)");
    }
    // The text starts 14 pixels right of the link, beyond the bar's 9, and ends 4 before the row's
    // edge.
    const QRect zone(x0 + kCentre + 14, barre - 9, r.right() - kCentre - 18 - x0, 18);
    p->drawText(zone, Qt::AlignLeft | Qt::AlignVCenter,
                p->fontMetrics().elidedText(receptivite, Qt::ElideRight, zone.width()));
    p->restore();
  }

 private:
  const SuiviGrafcet& suivi_;
};

}  // namespace

// The follower is built here, with the commands, and subscribes to the pilot at once; a run is
// therefore recorded even if no window exists yet.
CommandesGrafcet::CommandesGrafcet(QWidget* fenetrePrincipale, Programmes& programmes,
                                   Pilote& pilote, const EtatEcluse& etat, Cadence& cadence)
    : QObject(fenetrePrincipale),
      pilote_(pilote),
      cadence_(cadence),
      suivi_(programmes, pilote, etat, cadence) {
  // The commands, in the listing's context menu and on their shortcuts in every
  // window that adds them.
  ouvrir_ = new QAction(QStringLiteral("GRAFCET"), this);
  ouvrir_->setObjectName(QStringLiteral("ActionGrafcet"));
  ouvrir_->setShortcut(QKeySequence(QStringLiteral("Ctrl+G")));
  ouvrir_->setToolTip(QStringLiteral("Montre le GRAFCET du programme (Ctrl+G)"));
  // The callback is set from outside after construction, so it is tested at each trigger; until
  // then the command does nothing.
  connect(ouvrir_, &QAction::triggered, this, [this] {
    if (ouvre) ouvre();
  });
  // An action created with a group as its parent joins that group, which is exclusive by default:
  // checking one speed unchecks the others.
  auto* groupe = new QActionGroup(this);
  for (int i = 0; i < 4; ++i) {
    const VitessePilotage v = kVitessesPilotage[i];
    auto* a = new QAction(QString::fromStdString(commandeVitesse(v)), groupe);
    a->setCheckable(true);
    a->setChecked(v == cadence_.vitesse());
    a->setShortcut(QKeySequence(QString::fromLatin1(raccourciVitesse(v))));
    // Connected to triggered, which only a user's choice or trigger() emits. With toggled, the
    // setChecked() calls in suit() would set the speed again.
    connect(a, &QAction::triggered, this, [this, v] {
      cadence_.setVitesse(v);
      // The chart holds the button that lets each step begin.
      if (v == VitessePilotage::PasAPas && ouvre) ouvre();
      apres();
    });
    vitesses_[i] = a;
  }
  pas_ = new QAction(QStringLiteral("Étape suivante"), this);
  pas_->setShortcut(QKeySequence(QString::fromLatin1(kRaccourciEtapeSuivante)));
  connect(pas_, &QAction::triggered, this, [this] {
    pilote_.EtapeSuivante();
    apres();
  });
  actions_ << ouvrir_;
  for (QAction* a : vitesses_) actions_ << a;
  actions_ << pas_;
  // A window shortcut works only in windows the action was added to, which is why the chart window
  // adds these same actions for itself.
  for (QAction* a : actions_) a->setShortcutContext(Qt::WindowShortcut);
  fenetrePrincipale->addActions(actions_);

  // The listing is looked up by object name, so it must exist before this object is built;
  // otherwise the shortcuts work but there is no context menu.
  if (auto* listing = fenetrePrincipale->findChild<QListWidget*>(QStringLiteral("ListeProg"))) {
    listing->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(listing, &QWidget::customContextMenuRequested, this, [this, listing](const QPoint& p) {
      // The menu lives only for this click. It shows the actions without owning them, so they
      // survive it.
      QMenu menu(listing);
      menu.addAction(ouvrir_);
      menu.addSeparator();
      for (QAction* a : vitesses_) menu.addAction(a);
      // For a scroll area the requested position is in viewport coordinates, so the viewport has
      // to do the mapping.
      menu.exec(listing->viewport()->mapToGlobal(p));
    });
  }
}

// Takes the checks from the core, so a speed changed elsewhere shows here too.
void CommandesGrafcet::suit() {
  for (int i = 0; i < 4; ++i) {
    const bool choisie = cadence_.vitesse() == kVitessesPilotage[i];
    if (vitesses_[i]->isChecked() != choisie) vitesses_[i]->setChecked(choisie);
  }
}

// The checks are put right before the callback, so whatever it refreshes finds them matching the
// core.
void CommandesGrafcet::apres() {
  suit();
  if (apresEvenement) apresEvenement();
}

// The references taken from the commands point into that object, so it must stay alive for as long
// as the window is used.
GrafcetWindow::GrafcetWindow(QWidget* fenetrePrincipale, CommandesGrafcet& commandes)
    : QWidget(fenetrePrincipale, Qt::Tool),
      commandes_(commandes),
      pilote_(commandes.pilote()),
      cadence_(commandes.cadence()),
      suivi_(commandes.suivi()),
      principale_(fenetrePrincipale) {
  setObjectName(QStringLiteral("FenetreGrafcet"));
  resize(kLargeur, kHauteur);
  auto* disposition = new QVBoxLayout(this);
  disposition->setContentsMargins(4, 4, 4, 4);
  liste_ = new QListWidget(this);
  liste_->setObjectName(QStringLiteral("ChartGrafcet"));
  liste_->setItemDelegate(new DessinEtape(suivi_, liste_));
  // Nothing can be selected by clicking; redessine() uses the current row to follow the active
  // step instead.
  liste_->setSelectionMode(QAbstractItemView::NoSelection);
  liste_->setUniformItemSizes(true);
  liste_->setSpacing(0);
  liste_->setAccessibleName(QStringLiteral("Étapes du GRAFCET"));
  liste_->setToolTip(
      QStringLiteral("Le GRAFCET du programme affiché (Ctrl+G) ; vitesse du pilotage : "
                     "Ctrl+1, Ctrl+2, Ctrl+4, pas à pas Ctrl+Maj+E, étape suivante Ctrl+N"));
  disposition->addWidget(liste_, 1);
  ligneEtat_ = new QLabel(this);
  ligneEtat_->setObjectName(QStringLiteral("LigneEtatGrafcet"));
  ligneEtat_->setWordWrap(true);
  // Room for three lines is reserved, so a status that wraps up to that length does not resize the
  // chart above it.
  ligneEtat_->setMinimumHeight(3 * ligneEtat_->fontMetrics().height());
  disposition->addWidget(ligneEtat_);
  etapeSuivante_ = new QPushButton(QStringLiteral("Étape suivante"), this);
  etapeSuivante_->setObjectName(QStringLiteral("BtEtapeSuivante"));
  etapeSuivante_->setToolTip(
      QStringLiteral("Lance l'étape suivante du pilotage pas à pas (Ctrl+N)"));
  disposition->addWidget(etapeSuivante_);
  // The button goes through the action, so a click and Ctrl+N follow the same path, including the
  // refresh after it.
  connect(etapeSuivante_, &QPushButton::clicked, commandes_.pas(), &QAction::trigger);
  addActions(commandes_.actions());
  // The window is still hidden, so this only aligns the speed checks; the chart is first filled by
  // ouvre().
  suit();
  sansReduction(this);
}

void GrafcetWindow::ouvre() {
  // Outer size, the frame the window manager gives estimated from the main
  // window's.
  const QRect cadre = principale_->frameGeometry();
  // What the frame adds to the main window's content, for example 2 by 32 pixels for an outer 802
  // by 632 around 800 by 600. This window has no frame to measure before it is shown.
  const QSize bords = cadre.size() - principale_->geometry().size();
  const QSize exterieur = size() + bords;
  Bureau b;
  if (QScreen* ecran = principale_->screen()) {
    const QRect libre = ecran->availableGeometry();
    b.gaucheDisponible = libre.left();
    b.hautDisponible = libre.top();
    b.largeurDisponible = libre.width();
    b.hauteurDisponible = libre.height();
  }
  const Coin c = placeACoteDeForm1(b, cadre.left(), cadre.top(), cadre.width(), exterieur.width(),
                                   exterieur.height());
  // Beside the main window the first time; then where the pupil left it.
  if (!placee_) move(c.gauche, c.haut);
  placee_ = true;
  // Must come before suit(), which returns early for a hidden window and would leave the old chart
  // on screen.
  show();
  raise();
  suit();
}

void GrafcetWindow::suit() {
  commandes_.suit();
  // Closed, it has nothing to draw: opening it follows the core again.
  if (!isVisible()) return;
  // Read before the title, status and version below are used, since a changed program alters the
  // steps and raises the version.
  suivi_.actualise();
  const QString titre = texte(suivi_.titre());
  if (windowTitle() != titre) setWindowTitle(titre);
  // The button appears only in step-by-step mode, and can be pressed only while the pilot is
  // waiting for a step.
  etapeSuivante_->setVisible(cadence_.pasAPas());
  etapeSuivante_->setEnabled(pilote_.attendUnPas());
  const QString etat = texte(suivi_.ligneEtat());
  if (ligneEtat_->text() != etat) ligneEtat_->setText(etat);
  if (suivi_.version() != versionVue_) {
    versionVue_ = suivi_.version();
    redessine();
  }
}

void GrafcetWindow::redessine() {
  // Rows are added or removed at the end and the others reused. takeItem() hands the item to the
  // caller, hence the delete.
  const int n = static_cast<int>(suivi_.etapes().size());
  while (liste_->count() > n) delete liste_->takeItem(liste_->count() - 1);
  while (liste_->count() < n) liste_->addItem(QString());
  for (int k = 0; k < n; ++k) {
    const QString d = texte(suivi_.description(static_cast<std::size_t>(k)));
    // The item text is the spoken description; the delegate paints the row from the follower
    // instead.
    if (liste_->item(k)->text() != d) liste_->item(k)->setText(d);
  }
  // No active step becomes -1, while the last announced value starts at -2, so the first call goes
  // through the announcement either way.
  const int active = suivi_.etapeActive().value_or(-1);
  if (active != activeAnnoncee_) {
    activeAnnoncee_ = active;
    if (active >= 0 && active < n) {
      // NoUpdate moves the current row without touching the selection.
      liste_->setCurrentRow(active, QItemSelectionModel::NoUpdate);
      liste_->scrollToItem(liste_->item(active));
      liste_->setAccessibleDescription(liste_->item(active)->text());
    } else {
      liste_->setAccessibleDescription(QString());
    }
    // Told to a screen reader as it changes.
    QAccessibleEvent annonce(liste_, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&annonce);
  }
  // Colours and the dot can change while the item texts stay the same, so the whole view is
  // repainted explicitly.
  liste_->viewport()->update();
}

}  // namespace navilo::qt
