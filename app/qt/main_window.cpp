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

#include "common/cp1252.h"
#include "lock/description_scene.h"

namespace navilo::qt {
namespace {

QString texte(const std::string& utf8) {
  return QString::fromStdString(utf8);
}

template <typename W>
W* place(W* w, const char* nom, int x, int y, int largeur, int hauteur) {
  w->setObjectName(QString::fromLatin1(nom));
  w->setGeometry(x, y, largeur, hauteur);
  return w;
}

// The one local file a drag carries; empty for anything else.
QString fichierPorte(const QMimeData* donnees) {
  if (!donnees || !donnees->hasUrls() || donnees->urls().size() != 1) return {};
  const QUrl url = donnees->urls().front();
  return url.isLocalFile() ? url.toLocalFile() : QString();
}

QLabel* etiquette(QWidget* parent, const char* nom, int x, int y, int w, int h, const char* caption,
                  const QFont& f) {
  auto* l = place(new QLabel(QString::fromUtf8(caption), parent), nom, x, y, w, h);
  l->setFont(f);
  return l;
}

void couleurTexte(QWidget* w, Couleur c) {
  const QColor couleur = c == Couleur::Rouge ? QColor(0xFF, 0, 0) : QColor(Qt::black);
  if (w->palette().color(QPalette::WindowText) == couleur) return;
  QPalette pal = w->palette();
  pal.setColor(QPalette::WindowText, couleur);
  w->setPalette(pal);
}

const QFont& tnr13() {
  static const QFont f = police(Famille::TimesNewRoman, 13);
  return f;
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
  setFont(police(Famille::System, 13));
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

QPushButton* MainWindow::bouton(QWidget* parent, const char* nom, int x, int y, int w, int h,
                                const char* caption, const char* hint, void (Ecluse::*commande)()) {
  auto* b = place(new QPushButton(QString::fromUtf8(caption), parent), nom, x, y, w, h);
  b->setFont(tnr13());
  b->setToolTip(QString::fromUtf8(hint));
  b->setFocusPolicy(Qt::TabFocus);
  connect(b, &QPushButton::clicked, this,
          [this, commande] { traite([this, commande] { (form1_.ecluse.*commande)(); }); });
  return b;
}

void MainWindow::construit() {
  Ecluse& e = form1_.ecluse;

  // Top row.
  auto* gbMenu = place(cadreDeGroupe(new QGroupBox(QStringLiteral("  Menu  "), this)), "GbMenu", 8,
                       0, 153, 105);
  auto* btOutils = place(
      new BoutonImage(gbMenu, QStringLiteral("Fichiers"),
                      QStringLiteral(":/assets/buttons/floppy.svg"), BoutonImage::Cote::Droite),
      "BtOutils", 8, 32, 137, 49);
  btOutils->setToolTip(QStringLiteral("Fichiers, Imprimantes & autres.."));
  lie(form1_.BtOutils, btOutils);
  connect(btOutils, &QPushButton::clicked, this,
          [this] { traite([this] { form1_.BtOutilsClick(); }); });

  auto* gbMode = place(cadreDeGroupe(new QGroupBox(QStringLiteral("  Mode  "), this)), "GBMode",
                       168, 0, 91, 105);
  const QFont tnr13i = police(Famille::TimesNewRoman, 13, false, true);
  lManuel_ = etiquette(gbMode, "LManuel", 24, 22, 42, 15, "Manuel", tnr13i);
  // The switch: two pictures at one place, one shown at a time; each a toggle
  // for the keyboard and the screen reader, checked in the automatic position.
  auto interrupteur = [&](const char* nom, int x, bool enMarche, const char* image,
                          void (Form1::*handler)(), const Controle& c) {
    auto* sw =
        place(new Interrupteur(gbMode, enMarche, QString::fromLatin1(image)), nom, x, 40, 26, 39);
    sw->setAccessibleName(QStringLiteral("Mode automatique"));
    sw->setAccessibleDescription(QStringLiteral("Interrupteur du mode : manuel ou automatique"));
    connect(sw, &QAbstractButton::clicked, this,
            [this, handler] { traite([this, handler] { (form1_.*handler)(); }); });
    lie(c, sw, enMarche);
    return sw;
  };
  iSwOff_ = interrupteur("ISwOff", 32, false, ":/assets/buttons/switch_off.svg",
                         &Form1::ISwOffClick, form1_.ISwOff);
  iSwOn_ = interrupteur("ISwOn", 40, true, ":/assets/buttons/switch_on.svg", &Form1::ISwOnClick,
                        form1_.ISwOn);
  lAutom_ = etiquette(gbMode, "LAutom", 14, 80, 70, 15, "Automatique", tnr13i);

  auto* panel4 = place(new Panneau(this, Biseau::Creux), "Panel4", 264, 5, 190, 100);
  QWidget* p4 = panel4->client();
  etiquette(p4, "Label5", 32, 8, 110, 15, "Commandes Péniche", tnr13());
  lie(e.BtBateauG, bouton(p4, "BtBateauG", 8, 30, 81, 25, "arrive gauche",
                          "Une péniche arrive par la gauche", &Ecluse::BtBateauGClick));
  lie(e.BtBateauD, bouton(p4, "BtBateauD", 94, 30, 83, 25, "arrive droite",
                          "Une péniche arrive par la droite", &Ecluse::BtBateauDClick));
  lie(e.BtBateauAv, bouton(p4, "BtBateauAv", 34, 62, 115, 25, "Avance Péniche",
                           "La péniche avance (si c'est possible !)", &Ecluse::BtBateauAvClick));

  // Right column.
  auto* panel2 = place(new Panneau(this, Biseau::Creux), "Panel2", 461, 5, 171, 414);
  QWidget* p2 = panel2->client();
  label4_ = etiquette(p2, "Label4", 8, 16, 153, 16, "Mode Manuel",
                      police(Famille::System, 13, true, false, true));
  label4_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  label7_ = etiquette(p2, "Label7", 18, 32, 136, 13, "Bateau arrive à Gauche",
                      police(Famille::MsSansSerif, 11, true));
  lie(form1_.programmes.Label7, label7_);
  // The gate and valve buttons, each in its frame.
  struct Commande {
    const char* nom;
    int x, y;
    const char* caption;
    const char* hint;
    void (Ecluse::*handler)();
  };
  static constexpr Commande kCommandes[] = {
      {"BtFermeP1", 14, 104, "Ferme P1", "Ferme la porte de Gauche", &Ecluse::BtFermeP1Click},
      {"BtFermeP2", 88, 104, "Ferme P2", "Ferme la porte de Droite", &Ecluse::BtFermeP2Click},
      {"BtOuvreP1", 14, 136, "Ouvre P1", "Ouvre la porte de Gauche", &Ecluse::BtOuvreP1Click},
      {"BtOuvreP2", 88, 136, "Ouvre P2", "Ouvre la porte de Droite", &Ecluse::BtOuvreP2Click},
      {"BtFermeVanne1", 14, 256, "Ferme V1", "Ferme la vanne de Gauche",
       &Ecluse::BtFermeVanne1Click},
      {"BtFermeVanne2", 88, 256, "Ferme V2", "Ferme la vanne de Droite",
       &Ecluse::BtFermeVanne2Click},
      {"BtOuvreVanne1", 14, 288, "Ouvre V1", "Ouvre la vanne de Gauche",
       &Ecluse::BtOuvreVanne1Click},
      {"BtOuvreVanne2", 88, 288, "Ouvre V2", "Ouvre la vanne de Droite",
       &Ecluse::BtOuvreVanne2Click},
  };
  couverts_ = {place(new Cadre(p2), "Bevel1", 8, 64, 153, 113),
               etiquette(p2, "Label2", 24, 80, 124, 15, "Commandes des Portes", tnr13()),
               place(new Cadre(p2), "Bevel2", 8, 216, 153, 113),
               etiquette(p2, "Label3", 24, 232, 130, 15, "Commandes des Vannes", tnr13())};
  for (const Commande& c : kCommandes)
    couverts_.push_back(bouton(p2, c.nom, c.x, c.y, 65, 25, c.caption, c.hint, c.handler));

  listeProg_ = place(new ListeSimple(p2), "ListeProg", 8, 336, 153, 41);
  listeProg_->setFont(police(Famille::MsSansSerif, 11, true));
  // The selection, not the current item: focus alone selects nothing.
  connect(listeProg_, &QListWidget::itemSelectionChanged, this, [this] {
    if (enSuivi_) return;
    const int ligne = listeProg_->ligneChoisie();
    traite([this, ligne] {
      form1_.programmes.ListeProg.itemIndex = ligne;
      form1_.programmes.ListeProgClick();
    });
  });
  lie(form1_.programmes.ListeProg, listeProg_, true);

  tabSet1_ = place(new QTabBar(p2), "TabSet1", 7, 381, 155, 17);
  // The tabs are measured as they are added: in the window's font, which the
  // first frame needs anyway, so that the bar's own font, hidden in manual mode,
  // is only loaded when the bar is first shown and laid out again.
  tabSet1_->setShape(QTabBar::RoundedSouth);
  tabSet1_->setDrawBase(false);
  tabSet1_->setExpanding(false);
  for (const auto& t : form1_.programmes.TabSet1.tabs) tabSet1_->addTab(texte(t));
  tabSet1_->setFont(police(Famille::MsSansSerif, 11));
  tabSet1_->setStyleSheet(QStringLiteral(
      "QTabBar::tab { height: 14px; padding: 0px 4px; margin: 0px; border: 1px solid black;"
      " border-top: none; background: #C0C0C0; }"
      "QTabBar::tab:selected { background: white; }"));
  connect(tabSet1_, &QTabBar::currentChanged, this, [this](int index) {
    if (enSuivi_) return;
    traite([this, index] { form1_.programmes.setTabIndex(index); });
  });
  lie(form1_.programmes.TabSet1, tabSet1_, true);

  // Middle and bottom.
  auto* panel1 = place(new Panneau(this, Biseau::Aucun), "Panel1", 6, 111, 448, 308);
  scene_ = new SceneView(panel1->client(), form1_.ecluse.scene);
  scene_->setObjectName(QStringLiteral("Scene"));
  // The seed's window has no word of the speed: it shows only when the pupil
  // chose another, in the sky's corner where no picture of the scene comes.
  lVitesse_ = place(new QLabel(panel1->client()), "LVitesse", 10, 8, 0, 0);
  lVitesse_->setFont(police(Famille::MsSansSerif, 11, true));
  lVitesse_->setStyleSheet(QStringLiteral(
      "QLabel { background: #FFFFE1; color: black; border: 1px solid black; padding: 1px 4px; }"));
  lVitesse_->hide();

  pInfobasse_ = place(new LigneEtat(this), "PInfobasse", 6, 427, 448, 25);
  pInfobasse_->client()->setFont(police(Famille::System, 13));

  btRaz_ = place(
      new BoutonImage(this, QStringLiteral("Remise à Zéro"),
                      QStringLiteral(":/assets/buttons/annuler.svg"), BoutonImage::Cote::Gauche),
      "BtRaz", 461, 427, 171, 25);
  btRaz_->setToolTip(QStringLiteral("Arrêt du système et remise en place des éléments"));
  connect(btRaz_, &QPushButton::clicked, this,
          [this] { traite([this] { form1_.ecluse.BtRazClick(); }); });
  lie(e.BtRaz, btRaz_);

  auto* btPilote = place(
      new BoutonImage(this, QStringLiteral("Pilote"), QStringLiteral(":/assets/buttons/pilote.svg"),
                      BoutonImage::Cote::Droite),
      "BtPilote", 472, 427, 73, 25);
  btPilote->setToolTip(QStringLiteral("Lance le Pilotage de l'écluse"));
  connect(btPilote, &QPushButton::clicked, this,
          [this] { traite([this] { form1_.BtPiloteClick(); }); });
  lie(form1_.BtPilote, btPilote);
  auto* btStop =
      place(new BoutonImage(this, QStringLiteral("Stop"),
                            QStringLiteral(":/assets/buttons/stop.svg"), BoutonImage::Cote::Gauche),
            "BtStop", 552, 427, 73, 25);
  btStop->setToolTip(QStringLiteral("Arrête le pilotage de l'écluse"));
  connect(btStop, &QPushButton::clicked, this,
          [this] { traite([this] { form1_.BtStopClick(); }); });
  lie(form1_.BtStop, btStop);

  // These four keep the window's font, the system font.
  for (QWidget* w : std::initializer_list<QWidget*>{btOutils, btRaz_, btPilote, btStop}) {
    w->setFocusPolicy(Qt::TabFocus);
  }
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
      const QString t = texte(liste.items[i]);
      if (listeProg_->item(i)->text() != t) listeProg_->item(i)->setText(t);
    }
    montre_.listing = liste.items;
  }
  // The pupil moves the selection: it is compared with the widget's own.
  listeProg_->choisit(liste.itemIndex);
}

void MainWindow::suit() {
  enSuivi_ = true;
  if (change(montre_.caption, form1_.fenetre.caption)) setWindowTitle(texte(montre_.caption));
  if (change(montre_.status, form1_.PInfobasse.caption)) {
    pInfobasse_->setTexte(texte(montre_.status));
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
  if (change(montre_.label4, form1_.Label4.caption)) label4_->setText(texte(montre_.label4));
  label4_->move(form1_.Label4.left, form1_.Label4.top);
  if (change(montre_.label7, form1_.programmes.Label7.caption)) {
    label7_->setText(texte(montre_.label7));
  }
  if (change(montre_.vitesse, indicationVitesse(form1_.cadence.vitesse()))) {
    lVitesse_->setText(texte(montre_.vitesse));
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
    listeProg_->setAccessibleName(texte(montre_.nomListing));
  }
  scene_->suit();
  if (montre_.etat != form1_.etat) {
    montre_.etat = form1_.etat;
    const QString description = texte(descriptionScene(form1_.etat));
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
  // BtRaz is the window's cancel button: Escape performs it while it is visible
  // and enabled.
  if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
    if (btRaz_->isVisible() && btRaz_->isEnabled()) btRaz_->click();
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
