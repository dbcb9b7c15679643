// Small widgets for the simulator's classic look: panels with a
// single-line border and bevels, frames, clickable pictures, buttons with a
// picture, and the fonts of the layout.
#pragma once

#include <QAbstractButton>
#include <QDialog>
#include <QFont>
#include <QFrame>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QString>
#include <QWidget>
#include <functional>

#include "common/description_fenetres.h"

namespace navilo::qt {

// A font of the classic look, in the families the windows' description names.
QFont police(Famille famille, int pixels, bool gras = false, bool italique = false,
             bool souligne = false);

// Sets the application's look: the fonts installed with the simulator and a
// light grey palette.
void installeApparence();
// Gives a group box the classic look; returns it.
QGroupBox* cadreDeGroupe(QGroupBox* groupe);

// A picture of the assets, rendered at the device pixel ratio of the screen;
// without an alpha channel when it has no transparent pixel. The pictures the
// windows show on a screen of ratio 1 were drawn when the simulator was built
// (common/qt/images_rendues.h); any other size is drawn when first asked for, by
// the drawing module (common/qt/modules_qt.h).
QPixmap pixmapSvg(const QString& chemin, QSize taille, qreal dpr);
// How many pictures were drawn while the simulator ran, for a size not drawn
// at build time.
int dessinsDessinesAuVol();
// An icon with the normal picture and a greyed copy for the disabled look, each
// drawn when first shown, at the pixel ratio it is shown at.
QIcon iconeSvg(const QString& chemin, QSize taille = {16, 16});
// An icon made by fabrique when it is first drawn.
QIcon iconeDifferee(std::function<QIcon()> fabrique);

enum class Biseau { Aucun, Creux, Relief };

// A panel: a single-line black border around a client area whose edge carries a
// 3-pixel bevel. Children are placed in client coordinates, inside the border.
class Panneau : public QFrame {
 public:
  Panneau(QWidget* parent, Biseau exterieur, Biseau interieur = Biseau::Aucun, int largeur = 3);
  QWidget* client() const;
  void setTexte(const QString& texte);
  QString texte() const { return texte_; }

 protected:
  void resizeEvent(QResizeEvent* e) override;

 private:
  class Client;
  Client* client_;
  QString texte_;
};

// The status line: a panel whose one line of text a screen reader reads as a
// status bar's, and is told of at each change.
class LigneEtat : public Panneau {
  Q_OBJECT
 public:
  explicit LigneEtat(QWidget* parent);
  void setTexte(const QString& texte);
};

// A two-state switch drawn as a picture: reached with Tab, worked with Space as
// with a click, and read by a screen reader as a toggle in the state it shows.
// The click does not turn it: the behaviour decides what it shows next. Its
// picture is drawn from the drawing when first painted, at its size and the
// pixel ratio it is painted at: the position not shown costs nothing.
class Interrupteur : public QAbstractButton {
 public:
  Interrupteur(QWidget* parent, bool enMarche, const QString& image);

 protected:
  void paintEvent(QPaintEvent* e) override;
  void nextCheckState() override {}

 private:
  QString image_;
  QPixmap pixmap_;
};

// A sunken frame drawn behind other controls.
class Cadre : public QWidget {
 public:
  explicit Cadre(QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* e) override;
};

// A list box with single selection. Taking the focus marks no item: an item that
// looks picked must be the one the pupil picked.
class ListeSimple : public QListWidget {
 public:
  explicit ListeSimple(QWidget* parent);
  // The selected row, -1 for none.
  int ligneChoisie() const;
  void choisit(int ligne);

 protected:
  void focusInEvent(QFocusEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
};

// A push button with a picture beside its caption.
class BoutonImage : public QPushButton {
 public:
  enum class Cote { Gauche, Droite };
  BoutonImage(QWidget* parent, const QString& texte, const QString& image, Cote cote);
};

// Makes the screen reader meet our own widgets as what they are: the status
// line as a status bar, a plain window as a window with its caption. Called by
// the windows before their first widget; once is enough.
void installeAccessibles();

// Makes a tool window of the main window one that cannot be minimised: with the
// X11 window type of a tool bar, which window managers that draw every button
// whatever the hints (openbox) honour. Minimising a tool window there minimises
// the main window with it. Builds the native window: call it at the end of the
// window's constructor, its flags, size and place set (a window built earlier
// lands elsewhere under openbox), before it is first shown.
void sansReduction(QWidget* fenetreOutil);

// Places a window, frame included, in the middle of its screen.
void centreSurEcran(QWidget* fenetre);

// A modal box that opens in the middle of the screen.
class BoiteCentree : public QDialog {
 public:
  using QDialog::QDialog;

 protected:
  void showEvent(QShowEvent* e) override;
};

// Draws a bevel of the given width inside r.
void dessineBiseau(QPainter& p, QRect r, Biseau biseau, int largeur);

}  // namespace navilo::qt
