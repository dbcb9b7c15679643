#include "common/qt/widgets_qt.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QHash>
#include <QIconEngine>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <QPointer>
#include <QScreen>
#include <QStyleFactory>
#include <QStyleOptionFocusRect>
#include <QWindow>
#include <functional>
#include <map>
#include <tuple>
#include <utility>

#include "common/qt/images_rendues.h"
#include "common/qt/modules_qt.h"

namespace navilo::qt {

QFont police(Famille famille, int pixels, bool gras, bool italique, bool souligne) {
  // Metric-compatible stand-ins from the fonts installed with the simulator; the
  // system font of the classic look is a bold sans-serif.
  QFont f(famille == Famille::TimesNewRoman ? QStringLiteral("Liberation Serif")
                                            : QStringLiteral("Liberation Sans"));
  f.setPixelSize(pixels);
  f.setBold(gras || famille == Famille::Systeme);
  f.setItalic(italique);
  f.setUnderline(souligne);
  f.setStyleStrategy(QFont::PreferAntialias);
  return f;
}

void installeApparence() {
  QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
  QPalette pal;
  const QColor gris(0xC0, 0xC0, 0xC0);
  pal.setColor(QPalette::Window, gris);
  pal.setColor(QPalette::Button, gris);
  pal.setColor(QPalette::WindowText, Qt::black);
  pal.setColor(QPalette::ButtonText, Qt::black);
  pal.setColor(QPalette::Base, Qt::white);
  pal.setColor(QPalette::Text, Qt::black);
  pal.setColor(QPalette::Highlight, QColor(0x00, 0x00, 0x80));
  pal.setColor(QPalette::HighlightedText, Qt::white);
  pal.setColor(QPalette::ToolTipBase, QColor(0xFF, 0xFF, 0xE1));
  pal.setColor(QPalette::ToolTipText, Qt::black);
  pal.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(0x80, 0x80, 0x80));
  pal.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0x80, 0x80, 0x80));
  pal.setColor(QPalette::Disabled, QPalette::Text, QColor(0x80, 0x80, 0x80));
  QApplication::setPalette(pal);
  QApplication::setFont(police(Famille::Systeme, 13));
}

QGroupBox* cadreDeGroupe(QGroupBox* groupe) {
  // Its title on the frame line, in the classic look. The style sheet is the
  // group's own: one for the whole application would make every widget go
  // through the style-sheet machinery, its polish and its memory.
  groupe->setStyleSheet(
      QStringLiteral("QGroupBox { border: 1px solid #808080; border-radius: 0px; margin-top: 7px; }"
                     "QGroupBox::title { subcontrol-origin: margin; subcontrol-position: top left;"
                     " left: 6px; padding: 0px; }"));
  return groupe;
}

namespace {

int dessinsAuVol = 0;

// The picture at pixels device pixels: drawn when the simulator was built when
// it is one of those, else drawn now by the drawing module. opaque: whether no
// pixel is even partly transparent.
QImage imageSvg(const QString& chemin, QSize pixels, bool* opaque = nullptr) {
  for (int i = 0; i < kNombreImagesRendues; ++i) {
    const ImageRendue& r = kImagesRendues[i];
    if (r.largeur == pixels.width() && r.hauteur == pixels.height() &&
        chemin == QLatin1String(r.chemin)) {
      if (opaque) *opaque = r.opaque;
      // The table's own memory, read only: nothing is copied.
      return QImage(reinterpret_cast<const uchar*>(r.pixels), r.largeur, r.hauteur, 4 * r.largeur,
                    QImage::Format_ARGB32_Premultiplied);
    }
  }
  ++dessinsAuVol;
  using Dessine = void (*)(const QString*, int, int, QImage*, bool*);
  static const auto dessine =
      reinterpret_cast<Dessine>(fonctionDuModule("dessin", "navilo_dessine_svg"));
  QImage image;
  bool sansTransparence = false;
  if (dessine) dessine(&chemin, pixels.width(), pixels.height(), &image, &sansTransparence);
  if (opaque) *opaque = sansTransparence;
  return image;
}

// The greyed copy: the picture's shape in two greys, as disabled pictures were.
void grise(QImage& image) {
  image = image.convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < image.height(); ++y) {
    auto* ligne = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      const QRgb c = ligne[x];
      const int gris = qGray(c) < 160 ? 0x80 : 0xC0;
      ligne[x] = qRgba(gris, gris, gris, qAlpha(c));
    }
  }
}

// An icon drawn from its drawing only when the toolkit asks for it, at the
// size and pixel ratio it asks for: a hidden window's icons cost nothing, and a
// screen of ratio 1 never gets a picture of ratio 2.
class IconeSvg : public QIconEngine {
 public:
  IconeSvg(QString chemin, QSize taille) : chemin_(std::move(chemin)), taille_(taille) {}

  QIconEngine* clone() const override { return new IconeSvg(*this); }
  QSize actualSize(const QSize& taille, QIcon::Mode, QIcon::State) override { return taille; }
  QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override { return {taille_}; }
  QPixmap pixmap(const QSize& taille, QIcon::Mode mode, QIcon::State) override {
    return rendu(taille, mode, 1.0);
  }
  // Here the size is in device pixels already.
  QPixmap scaledPixmap(const QSize& pixels, QIcon::Mode mode, QIcon::State, qreal dpr) override {
    return rendu(pixels, mode, dpr);
  }
  void paint(QPainter* p, const QRect& r, QIcon::Mode mode, QIcon::State) override {
    const qreal dpr = p->device() ? p->device()->devicePixelRatioF() : 1.0;
    p->drawPixmap(r, rendu(r.size() * dpr, mode, dpr));
  }

 private:
  QPixmap rendu(QSize pixels, QIcon::Mode mode, qreal dpr) {
    const bool grisee = mode == QIcon::Disabled;
    const auto cle = std::make_tuple(pixels.width(), pixels.height(), dpr, grisee);
    QPixmap& p = rendus_[cle];
    if (p.isNull() && !pixels.isEmpty()) {
      QImage image = imageSvg(chemin_, pixels);
      if (grisee) grise(image);
      p = QPixmap::fromImage(std::move(image));
      p.setDevicePixelRatio(dpr);
    }
    return p;
  }

  QString chemin_;
  QSize taille_;
  std::map<std::tuple<int, int, qreal, bool>, QPixmap> rendus_;
};

// An icon that is only made when first drawn: the style's standard pictures
// come from files whose reading loads every image format of the toolkit.
class IconeDifferee : public QIconEngine {
 public:
  explicit IconeDifferee(std::function<QIcon()> fabrique) : fabrique_(std::move(fabrique)) {}

  QIconEngine* clone() const override { return new IconeDifferee(*this); }
  QSize actualSize(const QSize& taille, QIcon::Mode mode, QIcon::State etat) override {
    return icone().actualSize(taille, mode, etat);
  }
  QPixmap pixmap(const QSize& taille, QIcon::Mode mode, QIcon::State etat) override {
    return icone().pixmap(taille, 1.0, mode, etat);
  }
  QPixmap scaledPixmap(const QSize& pixels, QIcon::Mode mode, QIcon::State etat,
                       qreal dpr) override {
    return icone().pixmap(pixels / dpr, dpr, mode, etat);
  }
  void paint(QPainter* p, const QRect& r, QIcon::Mode mode, QIcon::State etat) override {
    icone().paint(p, r, Qt::AlignCenter, mode, etat);
  }

 private:
  const QIcon& icone() {
    if (!fait_) {
      icone_ = fabrique_();
      fait_ = true;
    }
    return icone_;
  }

  std::function<QIcon()> fabrique_;
  QIcon icone_;
  bool fait_ = false;
};

}  // namespace

QIcon iconeDifferee(std::function<QIcon()> fabrique) {
  return QIcon(new IconeDifferee(std::move(fabrique)));
}

QPixmap pixmapSvg(const QString& chemin, QSize taille, qreal dpr) {
  bool opaque = false;
  QImage image = imageSvg(chemin, taille * dpr, &opaque);
  // A picture with no transparent pixel is kept without its alpha channel: the
  // same pixels, copied rather than blended each time they are drawn. Its words
  // are already those of an opaque picture: the format only names them so.
  if (opaque) image.reinterpretAsFormat(QImage::Format_RGB32);
  QPixmap pixmap = QPixmap::fromImage(std::move(image));
  pixmap.setDevicePixelRatio(dpr);
  return pixmap;
}

int dessinsDessinesAuVol() {
  return dessinsAuVol;
}

QIcon iconeSvg(const QString& chemin, QSize taille) {
  return QIcon(new IconeSvg(chemin, taille));
}

void centreSurEcran(QWidget* fenetre) {
  QScreen* ecran = fenetre->screen();
  if (!ecran) return;
  QRect cadre = fenetre->frameGeometry();
  cadre.moveCenter(ecran->availableGeometry().center());
  fenetre->move(cadre.topLeft());
}

void BoiteCentree::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  centreSurEcran(this);
}

void dessineBiseau(QPainter& p, QRect r, Biseau biseau, int largeur) {
  if (biseau == Biseau::Aucun) return;
  const QColor clair = Qt::white;
  const QColor sombre(0x80, 0x80, 0x80);
  const QColor& hautGauche = biseau == Biseau::Creux ? sombre : clair;
  const QColor& basDroite = biseau == Biseau::Creux ? clair : sombre;
  for (int i = 0; i < largeur; ++i) {
    const QRect c = r.adjusted(i, i, -i, -i);
    p.fillRect(c.left(), c.top(), c.width(), 1, hautGauche);
    p.fillRect(c.left(), c.top(), 1, c.height(), hautGauche);
    p.fillRect(c.left(), c.bottom(), c.width(), 1, basDroite);
    p.fillRect(c.right(), c.top() + 1, 1, c.height() - 1, basDroite);
  }
}

class Panneau::Client : public QWidget {
 public:
  Client(Panneau* panneau, Biseau exterieur, Biseau interieur, int largeur)
      : QWidget(panneau),
        panneau_(panneau),
        exterieur_(exterieur),
        interieur_(interieur),
        largeur_(largeur) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    dessineBiseau(p, rect(), exterieur_, largeur_);
    // The inner bevel lies inside the outer one.
    const int retrait = exterieur_ == Biseau::Aucun ? 0 : largeur_;
    dessineBiseau(p, rect().adjusted(retrait, retrait, -retrait, -retrait), interieur_, largeur_);
    if (!panneau_->texte().isEmpty()) {
      p.setFont(font());
      p.setPen(palette().color(QPalette::WindowText));
      p.drawText(rect(), Qt::AlignCenter, panneau_->texte());
    }
  }

 private:
  Panneau* panneau_;
  Biseau exterieur_;
  Biseau interieur_;
  int largeur_;
};

Panneau::Panneau(QWidget* parent, Biseau exterieur, Biseau interieur, int largeur)
    : QFrame(parent), client_(new Client(this, exterieur, interieur, largeur)) {
  setFrameStyle(QFrame::Box | QFrame::Plain);
  setLineWidth(1);
  QPalette pal = palette();
  pal.setColor(QPalette::WindowText, Qt::black);
  setPalette(pal);
}

QWidget* Panneau::client() const {
  return client_;
}

void Panneau::setTexte(const QString& texte) {
  if (texte == texte_) return;
  texte_ = texte;
  client_->update();
}

void Panneau::resizeEvent(QResizeEvent* e) {
  QFrame::resizeEvent(e);
  client_->setGeometry(1, 1, width() - 2, height() - 2);
}

namespace {

// The status line as a screen reader sees it: a status bar whose name and text
// are the line's text.
class AccessibleLigneEtat : public QAccessibleWidget, public QAccessibleTextInterface {
 public:
  explicit AccessibleLigneEtat(QWidget* w) : QAccessibleWidget(w, QAccessible::StatusBar) {}

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name || t == QAccessible::Value) return texte();
    return QAccessibleWidget::text(t);
  }
  void* interface_cast(QAccessible::InterfaceType t) override {
    if (t == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(t);
  }

  // Read-only text, without caret or selection.
  QString text(int debut, int fin) const override { return texte().mid(debut, fin - debut); }
  int characterCount() const override { return static_cast<int>(texte().size()); }
  void selection(int, int* debut, int* fin) const override { *debut = *fin = 0; }
  int selectionCount() const override { return 0; }
  void addSelection(int, int) override {}
  void removeSelection(int) override {}
  void setSelection(int, int, int) override {}
  int cursorPosition() const override { return 0; }
  void setCursorPosition(int) override {}
  QRect characterRect(int) const override { return {}; }
  int offsetAtPoint(const QPoint&) const override { return -1; }
  void scrollToSubstring(int, int) override {}
  QString attributes(int, int* debut, int* fin) const override {
    *debut = *fin = 0;
    return {};
  }

 private:
  QString texte() const { return static_cast<const LigneEtat*>(widget())->texte(); }
};

QAccessibleInterface* fabriqueAccessible(const QString& classe, QObject* objet) {
  if (!objet->isWidgetType()) return nullptr;
  auto* w = static_cast<QWidget*>(objet);
  if (classe == QLatin1String("navilo::qt::LigneEtat")) return new AccessibleLigneEtat(w);
  // A plain widget that is a window (the main window, the editor) is met as a
  // window named by its caption, not as a filler inside nothing.
  if (classe == QLatin1String("QWidget") && w->isWindow()) {
    return new QAccessibleWidget(w, QAccessible::Window);
  }
  return nullptr;
}

}  // namespace

void installeAccessibles() {
  static const bool installee = [] {
    QAccessible::installFactory(fabriqueAccessible);
    return true;
  }();
  (void)installee;
}

LigneEtat::LigneEtat(QWidget* parent) : Panneau(parent, Biseau::Aucun, Biseau::Creux) {
  installeAccessibles();
}

void LigneEtat::setTexte(const QString& texte) {
  const QString ancien = this->texte();
  if (texte == ancien) return;
  Panneau::setTexte(texte);
  // Told as a status bar's change: its name, and its text replaced whole; to a
  // screen reader only, which one that starts later reads as it is then. Told
  // to nobody, the events would still build the accessible interfaces.
  if (!QAccessible::isActive()) return;
  QAccessibleEvent nom(this, QAccessible::NameChanged);
  QAccessible::updateAccessibility(&nom);
  QAccessibleTextUpdateEvent maj(this, 0, ancien, texte);
  QAccessible::updateAccessibility(&maj);
}

Interrupteur::Interrupteur(QWidget* parent, bool enMarche, const QString& image)
    : QAbstractButton(parent), image_(image) {
  setCheckable(true);
  setChecked(enMarche);
  setFocusPolicy(Qt::TabFocus);
}

void Interrupteur::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const qreal dpr = devicePixelRatioF();
  if (pixmap_.isNull() || pixmap_.devicePixelRatio() != dpr ||
      pixmap_.deviceIndependentSize() != size()) {
    pixmap_ = pixmapSvg(image_, size(), dpr);
  }
  p.drawPixmap(0, 0, pixmap_);
  if (hasFocus()) {
    QStyleOptionFocusRect o;
    o.initFrom(this);
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &o, &p, this);
  }
}

Cadre::Cadre(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

void Cadre::paintEvent(QPaintEvent*) {
  QPainter p(this);
  // A sunken frame: a dark line inside a light one, as etched into the panel.
  const QRect r = rect().adjusted(0, 0, -1, -1);
  p.setPen(QColor(0x80, 0x80, 0x80));
  p.drawRect(r.adjusted(0, 0, -1, -1));
  p.setPen(Qt::white);
  p.drawRect(r.adjusted(1, 1, 0, 0));
}

void sansReduction(QWidget* fenetreOutil) {
  fenetreOutil->winId();
  QWindow* fenetre = fenetreOutil->windowHandle();
  if (!fenetre) return;
  // The types the X11 platform adds before the one the flags give (the tool bar
  // of its window types, 0x8); read again only when the flags change.
  fenetre->setProperty("_q_xcb_wm_window_type", 0x8);
  const Qt::WindowFlags drapeaux = fenetre->flags();
  fenetre->setFlags(drapeaux ^ Qt::WindowDoesNotAcceptFocus);
  fenetre->setFlags(drapeaux);
}

ListeSimple::ListeSimple(QWidget* parent) : QListWidget(parent) {
  setSelectionMode(QAbstractItemView::SingleSelection);
  setUniformItemSizes(true);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // A one-pixel black border, drawn by the frame itself.
  setFrameStyle(QFrame::Box | QFrame::Plain);
  setLineWidth(1);
  QPalette pal = palette();
  pal.setColor(QPalette::WindowText, Qt::black);
  setPalette(pal);
}

int ListeSimple::ligneChoisie() const {
  const auto choisis = selectionModel()->selectedIndexes();
  return choisis.isEmpty() ? -1 : choisis.front().row();
}

void ListeSimple::choisit(int ligne) {
  if (ligneChoisie() == ligne && currentRow() == ligne) return;
  if (ligne < 0) {
    clearSelection();
    selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
  } else {
    setCurrentRow(ligne);
  }
}

void ListeSimple::mousePressEvent(QMouseEvent* e) {
  // The right button opens the context menu only: the line chosen stays.
  if (e->button() == Qt::RightButton) {
    e->accept();
    return;
  }
  QListWidget::mousePressEvent(e);
}

void ListeSimple::mouseReleaseEvent(QMouseEvent* e) {
  if (e->button() == Qt::RightButton) {
    e->accept();
    return;
  }
  QListWidget::mouseReleaseEvent(e);
}

void ListeSimple::focusInEvent(QFocusEvent* e) {
  const bool sansCourant = !currentIndex().isValid();
  QListWidget::focusInEvent(e);
  if (sansCourant) selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
}

BoutonImage::BoutonImage(QWidget* parent, const QString& texte, const QString& image, Cote cote)
    : QPushButton(texte, parent) {
  setIcon(iconeSvg(image));
  setIconSize({16, 16});
  // A button draws its picture before its caption; right to left puts it after.
  if (cote == Cote::Droite) setLayoutDirection(Qt::RightToLeft);
}

}  // namespace navilo::qt
