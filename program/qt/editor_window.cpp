#include "program/qt/editor_window.h"

#include <QCloseEvent>
#include <QLabel>

#include "common/cp1252.h"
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
  setFont(police(Famille::System, 13, true));

  auto etiquette = [this](const char* nom, int x, int y, int w, int h, const char* texte) {
    auto* l = new QLabel(QString::fromUtf8(texte), this);
    l->setObjectName(QString::fromLatin1(nom));
    l->setGeometry(x, y, w, h);
  };
  etiquette("Label1", 24, 4, 111, 16, "Liste des Actions");
  etiquette("Label2", 176, 4, 133, 16, "Liste des Conditions");

  auto liste = [this](const char* nom, int x, const char* hint) {
    auto* l = new ListeSimple(this);
    l->setObjectName(QString::fromLatin1(nom));
    l->setGeometry(x, 22, 155, 147);
    l->setFont(police(Famille::MsSansSerif, 11, true));
    l->setToolTip(QString::fromUtf8(hint));
    return l;
  };
  lbAction_ = liste("LbAction", 8, "Sélectionne une action puis clique sur \"Ajoute\"");
  lbCond_ = liste("LbCond", 168, "Sélectionne une condition puis clique sur \"Ajoute\"");
  // Named by the labels over them.
  lbAction_->setAccessibleName(QStringLiteral("Liste des Actions"));
  lbCond_->setAccessibleName(QStringLiteral("Liste des Conditions"));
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

  auto bouton = [this](const char* nom, int x, int w, const char* texte, const char* image,
                       const char* hint, void (EditeurProgramme::*operation)()) {
    auto* b = new BoutonImage(this, QString::fromUtf8(texte),
                              QStringLiteral(":/assets/buttons/%1.svg").arg(image),
                              BoutonImage::Cote::Gauche);
    b->setObjectName(QString::fromLatin1(nom));
    b->setGeometry(x, 176, w, 31);
    b->setToolTip(QString::fromUtf8(hint));
    connect(b, &QPushButton::clicked, this,
            [this, operation] { traite([this, operation] { (editeur_.*operation)(); }); });
    return b;
  };
  auto* ajoute = bouton("BtAjoute", 13, 84, "Ajoute", "ajoute",
                        "Remplir la ligne bleue du programme avec la sélection",
                        &EditeurProgramme::BtAjouteClick);
  auto* insere = bouton("BtInsere", 101, 70, "Insère", "ajoute",
                        "Insèrer dans le programme une ligne vide avant la sélection bleue",
                        &EditeurProgramme::BtInsereClick);
  auto* retire = bouton("BtRetire", 173, 70, "Retire", "retire",
                        "Retire la Ligne bleue du programme", &EditeurProgramme::BtRetireClick);
  auto* efface = bouton("BtEfface", 245, 70, "Efface", "efface",
                        "Efface la Ligne bleue du programme", &EditeurProgramme::BtEffaceClick);
  setTabOrder(insere, retire);
  setTabOrder(retire, efface);
  setTabOrder(efface, lbAction_);
  setTabOrder(lbAction_, lbCond_);
  setTabOrder(lbCond_, ajoute);
  premier_ = insere;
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
