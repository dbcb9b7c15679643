#include "program/qt/editor_window.h"

#include <QCloseEvent>
#include <QLabel>

#include "common/cp1252.h"
#include "common/qt/description_qt.h"
#include "common/qt/widgets_qt.h"

namespace navilo::qt {
namespace {

QString phrase(const std::string& cp1252) {
  return QString::fromStdString(cp1252VersUtf8(cp1252));
}

}  // namespace

EditorWindow::EditorWindow(QWidget* parent, EditeurProgramme& editeur)
    : QWidget(parent), editeur_(editeur) {
  installeAccessibles();
  setObjectName(QStringLiteral("Form_Prog"));
  // No system menu, no close or minimise box, even where the window manager
  // ignores the hints. A tool window of the main
  // window: the window manager keeps it above the main window, and the boxes
  // the main window opens come above it (a window kept above all others would
  // hide them).
  setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  setWindowTitle(QString::fromStdString(editeur.fenetre.caption));
  setFixedSize(editeur.fenetre.width, editeur.fenetre.height);
  move(editeur.fenetre.left, editeur.fenetre.top);
  setFont(policeDecrite(fenetreEditeur().police));

  // Built in the description's order, which is the keyboard order.
  for (const ControleDecrit& d : fenetreEditeur().controles) {
    QWidget* w = nullptr;
    if (d.genre == Genre::Liste) {
      auto* l = new ListeSimple(this);
      (d.nom == "LbAction" ? lbAction_ : lbCond_) = l;
      w = l;
    } else if (d.genre == Genre::BoutonImage) {
      auto* b = new BoutonImage(this, texteDecrit(d.caption), imageDecrite(d.image),
                                BoutonImage::Cote::Gauche);
      const OperationEditeur operation = operationEditeur(d.commande);
      Q_ASSERT(operation);
      connect(b, &QPushButton::clicked, this,
              [this, operation] { traite([this, operation] { (editeur_.*operation)(); }); });
      if (!premier_) premier_ = b;
      w = b;
    } else {
      w = new QLabel(texteDecrit(d.caption), this);
    }
    placeDecrit(w, d);
    w->setFont(policeDecrite(d.police));
    if (!d.hint.empty()) w->setToolTip(texteDecrit(d.hint));
    // The lists are named by the labels over them.
    if (!d.nomAccessible.empty()) w->setAccessibleName(texteDecrit(d.nomAccessible));
  }
  // The selection, not the current item: focus alone selects nothing.
  connect(lbAction_, &QListWidget::itemSelectionChanged, this, [this] {
    if (enSuivi_) return;
    traite([this] {
      editeur_.LbAction.itemIndex = lbAction_->ligneChoisie();
      editeur_.LbActionClick();
    });
  });
  connect(lbCond_, &QListWidget::itemSelectionChanged, this, [this] {
    if (enSuivi_) return;
    traite([this] {
      editeur_.LbCond.itemIndex = lbCond_->ligneChoisie();
      editeur_.LbCondClick();
    });
  });
  suit();
  sansReduction(this);
}

void EditorWindow::closeEvent(QCloseEvent* e) {
  // The window offers no way to close it; the window manager's close request
  // (Alt+F4) is refused as well while the main window stands: leaving
  // programming mode hides it. Once the main window has closed, the application
  // is ending and closes every window: refusing then would cancel the quit.
  if (parentWidget() && parentWidget()->isVisible()) {
    e->ignore();
  } else {
    e->accept();
  }
}

void EditorWindow::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  // Each time it appears, the focus starts on the first of its keyboard order.
  premier_->setFocus(Qt::OtherFocusReason);
  noteCadre();
}

void EditorWindow::moveEvent(QMoveEvent* e) {
  QWidget::moveEvent(e);
  // Where the pupil dragged it is where it stands now.
  if (isVisible()) editeur_.fenetre.place(x(), y());
  noteCadre();
}

void EditorWindow::noteCadre() {
  const QRect cadre = frameGeometry();
  editeur_.bureau.largeurCadre = cadre.width();
  editeur_.bureau.hauteurCadre = cadre.height();
}

void EditorWindow::traite(const std::function<void()>& handler) {
  handler();
  if (apresEvenement) {
    apresEvenement();
  } else {
    suit();
  }
}

void EditorWindow::suitListe(ListeSimple* w, const ListePhrases& l) {
  if (w->count() != static_cast<int>(l.items.size())) {
    w->clear();
    for (const auto& p : l.items) {
      auto* item = new QListWidgetItem(phrase(p), w);
      item->setSizeHint(QSize(0, 13));
    }
  }
  w->choisit(l.itemIndex);
}

void EditorWindow::suit() {
  enSuivi_ = true;
  suitListe(lbAction_, editeur_.LbAction);
  suitListe(lbCond_, editeur_.LbCond);
  if (pos() != QPoint(editeur_.fenetre.left, editeur_.fenetre.top)) {
    move(editeur_.fenetre.left, editeur_.fenetre.top);
  }
  setVisible(editeur_.fenetre.visible);
  enSuivi_ = false;
}

}  // namespace navilo::qt
