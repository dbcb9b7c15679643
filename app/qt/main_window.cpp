#include "app/qt/main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QScreen>
#include <map>

#include "app/commandes.h"
#include "common/cp1252.h"
#include "common/qt/description_qt.h"
#include "lock/description_scene.h"

namespace navilo::qt {
namespace {

// The one local file a drag carries; empty for anything else.
QString fichierPorte(const QMimeData* donnees) {
  if (!donnees || !donnees->hasUrls() || donnees->urls().size() != 1) return {};
  const QUrl url = donnees->urls().front();
  return url.isLocalFile() ? url.toLocalFile() : QString();
}

void couleurTexte(QWidget* w, Couleur c) {
  const QColor couleur = c == Couleur::Rouge ? QColor(0xFF, 0, 0) : QColor(Qt::black);
  if (w->palette().color(QPalette::WindowText) == couleur) return;
  QPalette pal = w->palette();
  pal.setColor(QPalette::WindowText, couleur);
  w->setPalette(pal);
}

}  // namespace

MainWindow::MainWindow(Form1& form1) : form1_(form1) {
  installeAccessibles();
  setObjectName(QStringLiteral("Form1"));
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowCloseButtonHint);
  setFixedSize(form1.fenetre.width, form1.fenetre.height);
  move(form1.fenetre.left, form1.fenetre.top);
  setWindowIcon(iconeSvg(QStringLiteral(":/assets/navilo.svg"), {32, 32}));
  setFont(policeDecrite(fenetreForm1().police));
  form1_.Close = [this] { close(); };
  setAcceptDrops(true);
  construit();
  suit();
}

void MainWindow::lie(const Controle& c, QWidget* w, bool geometrie) {
  liens_.push_back({&c, w, geometrie, std::nullopt});
}

namespace {

// Whether the core's text differs from the one last shown, which it then becomes.
bool change(std::string& montre, const std::string& coeur) {
  if (montre == coeur) return false;
  montre = coeur;
  return true;
}

}  // namespace

QWidget* MainWindow::cree(const ControleDecrit& d, QWidget* parent, QWidget*& interieur) {
  const QString caption = texteDecrit(d.caption);
  QWidget* w = nullptr;
  switch (d.genre) {
    case Genre::Groupe:
      w = interieur = cadreDeGroupe(new QGroupBox(caption, parent));
      break;
    case Genre::Panneau:
    case Genre::Fond:
    case Genre::PanneauPlat: {
      auto* p = new Panneau(parent, d.genre == Genre::Panneau ? Biseau::Creux : Biseau::Aucun);
      interieur = p->client();
      w = p;
      break;
    }
    case Genre::Biseau:
      w = new Cadre(parent);
      break;
    case Genre::Etiquette: {
      auto* l = new QLabel(caption, parent);
      if (d.centre) l->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
      w = l;
      break;
    }
    case Genre::Bouton:
      w = new QPushButton(caption, parent);
      break;
    case Genre::BoutonImage:
    case Genre::BoutonOutil:
      w = new BoutonImage(
          parent, caption, imageDecrite(d.image),
          d.cote == Cote::Gauche ? BoutonImage::Cote::Gauche : BoutonImage::Cote::Droite);
      break;
    case Genre::Interrupteur:
      // The automatic position is the one shown checked.
      w = new Interrupteur(parent, d.nom == "ISwOn", imageDecrite(d.image));
      break;
    case Genre::Liste:
      w = creeListe(parent);
      break;
    case Genre::Onglets:
      w = creeOnglets(parent);
      break;
    case Genre::Scene:
      w = scene_ = new SceneView(parent, form1_.ecluse.scene);
      break;
    case Genre::LigneEtat:
      w = pInfobasse_ = new LigneEtat(parent);
      pInfobasse_->client()->setFont(policeDecrite(d.police));
      break;
    case Genre::Image:
      w = new QLabel(parent);
      break;
  }
  placeDecrit(w, d);
  // The tabs are measured in the window's font (creeOnglets).
  if (d.genre != Genre::Onglets) w->setFont(policeDecrite(d.police));
  if (!d.hint.empty()) w->setToolTip(texteDecrit(d.hint));
  if (!d.nomAccessible.empty()) w->setAccessibleName(texteDecrit(d.nomAccessible));
  if (!d.description.empty()) w->setAccessibleDescription(texteDecrit(d.description));
  if (d.genre == Genre::Bouton || d.genre == Genre::BoutonImage) w->setFocusPolicy(Qt::TabFocus);
  if (!d.commande.empty()) {
    Q_ASSERT(commandeExiste(d.commande));
    connect(static_cast<QAbstractButton*>(w), &QAbstractButton::clicked, this,
            [this, nom = d.commande] { traite([this, nom] { lanceCommande(form1_, nom); }); });
  }
  return w;
}

ListeSimple* MainWindow::creeListe(QWidget* parent) {
  listeProg_ = new ListeSimple(parent);
  // The selection, not the current item: focus alone selects nothing.
  connect(listeProg_, &QListWidget::itemSelectionChanged, this, [this] {
    if (enSuivi_) return;
    const int ligne = listeProg_->ligneChoisie();
    traite([this, ligne] {
      form1_.programmes.ListeProg.itemIndex = ligne;
      form1_.programmes.ListeProgClick();
    });
  });
  return listeProg_;
}

QTabBar* MainWindow::creeOnglets(QWidget* parent) {
  tabSet1_ = new QTabBar(parent);
  // The tabs are measured as they are added: in the window's font, which the
  // first frame needs anyway, so that the bar's own font, hidden in manual mode,
  // is only loaded when the bar is first shown and laid out again.
  tabSet1_->setShape(QTabBar::RoundedSouth);
  tabSet1_->setDrawBase(false);
  tabSet1_->setExpanding(false);
  for (const auto& t : form1_.programmes.TabSet1.tabs) tabSet1_->addTab(texteDecrit(t));
  tabSet1_->setFont(policeDecrite(controleDecrit(fenetreForm1(), "TabSet1")->police));
  tabSet1_->setStyleSheet(QStringLiteral(
      "QTabBar::tab { height: 14px; padding: 0px 4px; margin: 0px; border: 1px solid black;"
      " border-top: none; background: #C0C0C0; }"
      "QTabBar::tab:selected { background: white; }"));
  connect(tabSet1_, &QTabBar::currentChanged, this, [this](int index) {
    if (enSuivi_) return;
    traite([this, index] { form1_.programmes.setTabIndex(index); });
  });
  return tabSet1_;
}

void MainWindow::construit() {
  const FenetreDecrite& fenetre = fenetreForm1();
  // Where each control's children sit: a panel's client area, a group box.
  std::map<std::string_view, QWidget*> interieurs{{fenetre.nom, this}};
  std::map<std::string_view, QWidget*> widgets;
  for (const ControleDecrit& d : fenetre.controles) {
    QWidget* interieur = nullptr;
    QWidget* w = cree(d, interieurs.at(d.parent), interieur);
    widgets[d.nom] = w;
    if (interieur) interieurs[d.nom] = interieur;
    if (d.couvert) couverts_.push_back(w);
  }
  lManuel_ = static_cast<QLabel*>(widgets.at("LManuel"));
  lAutom_ = static_cast<QLabel*>(widgets.at("LAutom"));
  label4_ = static_cast<QLabel*>(widgets.at("Label4"));
  label7_ = static_cast<QLabel*>(widgets.at("Label7"));
  iSwOff_ = static_cast<Interrupteur*>(widgets.at("ISwOff"));
  iSwOn_ = static_cast<Interrupteur*>(widgets.at("ISwOn"));
  echap_ = static_cast<QPushButton*>(widgets.at(fenetre.echap));

  // The seed's window has no word of the speed: it shows only when the pupil
  // chose another, in the sky's corner where no picture of the scene comes. Only
  // the desktop's chart window changes the speed, so the page has no such label.
  lVitesse_ = new QLabel(interieurs.at("Panel1"));
  lVitesse_->setObjectName(QStringLiteral("LVitesse"));
  lVitesse_->move(10, 8);
  lVitesse_->setFont(police(Famille::MsSansSerif, 11, true));
  lVitesse_->setStyleSheet(QStringLiteral(
      "QLabel { background: #FFFFE1; color: black; border: 1px solid black; padding: 1px 4px; }"));
  lVitesse_->hide();

  // The controls whose state the core changes; the core also moves the last three.
  const Ecluse& e = form1_.ecluse;
  const Programmes& p = form1_.programmes;
  const std::pair<const char*, const Controle*> suivis[] = {{"BtOutils", &form1_.BtOutils},
                                                            {"ISwOff", &form1_.ISwOff},
                                                            {"BtBateauG", &e.BtBateauG},
                                                            {"BtBateauD", &e.BtBateauD},
                                                            {"BtBateauAv", &e.BtBateauAv},
                                                            {"Label7", &p.Label7},
                                                            {"BtRaz", &e.BtRaz},
                                                            {"BtPilote", &form1_.BtPilote},
                                                            {"BtStop", &form1_.BtStop}};
  for (const auto& [nom, c] : suivis) lie(*c, widgets.at(nom));
  lie(form1_.ISwOn, iSwOn_, true);
  lie(p.ListeProg, listeProg_, true);
  lie(p.TabSet1, tabSet1_, true);
}

void MainWindow::traite(const std::function<void()>& handler) {
  handler();
  suit();
}

void MainWindow::suitListe() {
  const auto& liste = form1_.programmes.ListeProg;
  if (montre_.listing != liste.items) {
    while (listeProg_->count() > static_cast<int>(liste.items.size()))
      delete listeProg_->takeItem(listeProg_->count() - 1);
    while (listeProg_->count() < static_cast<int>(liste.items.size())) {
      auto* item = new QListWidgetItem(listeProg_);
      item->setSizeHint(QSize(0, 13));
    }
    for (int i = 0; i < listeProg_->count(); ++i) {
      const QString t = texteDecrit(liste.items[i]);
      if (listeProg_->item(i)->text() != t) listeProg_->item(i)->setText(t);
    }
    montre_.listing = liste.items;
  }
  // The pupil moves the selection: it is compared with the widget's own.
  listeProg_->choisit(liste.itemIndex);
}

void MainWindow::suit() {
  enSuivi_ = true;
  if (change(montre_.caption, form1_.fenetre.caption)) setWindowTitle(texteDecrit(montre_.caption));
  if (change(montre_.status, form1_.PInfobasse.caption)) {
    pInfobasse_->setTexte(texteDecrit(montre_.status));
  }
  // The switch keeps the focus when it turns: the picture shown takes it over.
  const bool focusSurInterrupteur = focusWidget() == iSwOff_ || focusWidget() == iSwOn_;
  for (Lien& l : liens_) {
    const Controle& c = *l.controle;
    const bool placeChangee = !l.montre || c.left != l.montre->left || c.top != l.montre->top ||
                              c.width != l.montre->width || c.height != l.montre->height;
    if (l.geometrie && placeChangee) l.widget->setGeometry(c.left, c.top, c.width, c.height);
    if (!l.montre || c.enabled != l.montre->enabled) l.widget->setEnabled(c.enabled);
    if (!l.montre || c.visible != l.montre->visible) l.widget->setVisible(c.visible);
    l.montre = c;
  }
  if (change(montre_.label4, form1_.Label4.caption)) label4_->setText(texteDecrit(montre_.label4));
  label4_->move(form1_.Label4.left, form1_.Label4.top);
  if (change(montre_.label7, form1_.programmes.Label7.caption)) {
    label7_->setText(texteDecrit(montre_.label7));
  }
  if (change(montre_.vitesse, indicationVitesse(form1_.cadence.vitesse()))) {
    lVitesse_->setText(texteDecrit(montre_.vitesse));
    lVitesse_->adjustSize();
    lVitesse_->setVisible(!montre_.vitesse.empty());
  }
  couleurTexte(lManuel_, form1_.LManuel.couleur);
  couleurTexte(lAutom_, form1_.LAutom.couleur);
  suitListe();
  if (tabSet1_->currentIndex() != form1_.programmes.TabSet1.tabIndex) {
    tabSet1_->setCurrentIndex(form1_.programmes.TabSet1.tabIndex);
  }
  // What the listing covers is hidden: it can take neither the focus nor a key.
  const bool couverts = form1_.commandesCouvertes();
  if (montre_.couverts != couverts) {
    for (QWidget* w : couverts_) w->setVisible(!couverts);
    montre_.couverts = couverts;
  }
  // Qt moves the focus off a control it hides or disables only while the window
  // is active; when it is not, the focus must still come back to a control the
  // pupil can see.
  if (QWidget* f = focusWidget(); f && (!f->isVisibleTo(this) || !f->isEnabled())) {
    focusNextChild();
  }
  if (focusSurInterrupteur) {
    QWidget* montre = iSwOn_->isVisibleTo(this) ? iSwOn_ : iSwOff_;
    if (focusWidget() != montre) montre->setFocus(Qt::OtherFocusReason);
  }
  if (change(montre_.nomListing, form1_.nomListing())) {
    listeProg_->setAccessibleName(texteDecrit(montre_.nomListing));
  }
  scene_->suit();
  if (montre_.etat != form1_.etat) {
    montre_.etat = form1_.etat;
    const QString description = texteDecrit(descriptionScene(form1_.etat));
    if (scene_->accessibleDescription() != description) {
      scene_->setAccessibleDescription(description);
    }
  }
  enSuivi_ = false;
  if (apresSuivi) apresSuivi();
}

void MainWindow::notePlace() {
  // Where the editor window is placed from when programming mode is entered.
  Bureau& b = form1_.formProg.bureau;
  const QPoint coin = mapToGlobal(QPoint(0, 0));
  b.gaucheForm1 = coin.x();
  b.hautForm1 = coin.y();
  if (QScreen* ecran = screen()) {
    const QRect libre = ecran->availableGeometry();
    b.gaucheDisponible = libre.left();
    b.hautDisponible = libre.top();
    b.largeurDisponible = libre.width();
    b.hauteurDisponible = libre.height();
  }
}

void MainWindow::moveEvent(QMoveEvent* e) {
  QWidget::moveEvent(e);
  notePlace();
}

bool MainWindow::event(QEvent* e) {
  if (e->type() == QEvent::Show && !centree_) {
    // Centred on the screen when first shown; until then it stands at its
    // designed place, which the editor window was placed from.
    centree_ = true;
    centreSurEcran(this);
  }
  const bool resultat = QWidget::event(e);
  if (e->type() == QEvent::Show || e->type() == QEvent::ScreenChangeInternal) notePlace();
  if (e->type() == QEvent::WindowActivate || e->type() == QEvent::Show) activation();
  return resultat;
}

void MainWindow::activation() {
  // At the first activation, the start-up about box, over the visible window:
  // held until the window's first frame is painted, then queued behind it.
  if (!peinte_) {
    activationEnAttente_ = true;
    return;
  }
  QMetaObject::invokeMethod(
      this, [this] { traite([this] { form1_.FormActivate(); }); }, Qt::QueuedConnection);
}

void MainWindow::paintEvent(QPaintEvent* e) {
  QWidget::paintEvent(e);
  if (peinte_) return;
  peinte_ = true;
  if (activationEnAttente_) {
    activationEnAttente_ = false;
    activation();
  }
}

void MainWindow::keyPressEvent(QKeyEvent* e) {
  // Escape performs the window's cancel button while it is visible and enabled.
  if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
    if (echap_->isVisible() && echap_->isEnabled()) echap_->click();
    e->accept();
    return;
  }
  QWidget::keyPressEvent(e);
}

void MainWindow::dragEnterEvent(QDragEnterEvent* e) {
  // Any one file is taken, whatever the mode: the core says why it refuses one.
  // Not while a box or a dialog waits for an answer: the window is not to be
  // used then.
  if (QApplication::activeModalWidget()) return;
  if (!fichierPorte(e->mimeData()).isEmpty()) e->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* e) {
  const QString fichier = fichierPorte(e->mimeData());
  if (fichier.isEmpty() || QApplication::activeModalWidget()) return;
  e->acceptProposedAction();
  // Once the drop is over: the file manager that dragged it waits for its end,
  // and the open may show a box.
  QMetaObject::invokeMethod(
      this,
      [this, chemin = fichier.toStdString()] {
        traite([this, &chemin] { form1_.FichierDepose(chemin); });
      },
      Qt::QueuedConnection);
}

void MainWindow::closeEvent(QCloseEvent* e) {
  bool fermer = false;
  traite([this, &fermer] { fermer = form1_.FormCloseQuery(); });
  if (fermer) {
    e->accept();
  } else {
    e->ignore();
  }
}

}  // namespace navilo::qt
