/*
 * Builds the tools dialog from its window description and links it to DlgOutils. Each button's
 * command name is resolved once to a member function; a click runs it through traite, which then
 * either closes the dialog or moves the focus where the core says. Activation and Escape are
 * passed to the core too, so choice, closing and focus are decided there.
 */
#include "files/qt/tools_dialog.h"

#include <QEvent>
#include <QGroupBox>
#include <QPainter>
#include <QStyleOptionButton>
#include <QStylePainter>

#include "common/qt/description_qt.h"
#include "common/qt/widgets_qt.h"

namespace navilo::qt {
namespace {

constexpr QSize kTailleImage{16, 16};
constexpr int kMargeImage = 10;

}  // namespace

BoutonOutil::BoutonOutil(QWidget* parent, const QString& texte, const QString& chemin)
    : QPushButton(texte, parent) {
  setIcon(iconeSvg(chemin, kTailleImage));
  setIconSize(kTailleImage);
}

void BoutonOutil::paintEvent(QPaintEvent*) {
  // The style draws the button's frame alone, from an option with neither text nor icon; both are
  // then painted by hand, as the style would place them side by side.
  QStylePainter p(this);
  QStyleOptionButton option;
  initStyleOption(&option);
  const QString texte = option.text;
  option.text.clear();
  option.icon = QIcon();
  p.drawControl(QStyle::CE_PushButton, option);
  // On a button 100 pixels wide the picture starts at 100 - 10 - 16 = 74, and the caption is
  // centred in the 74 pixels before it.
  const QRect image(width() - kMargeImage - kTailleImage.width(),
                    (height() - kTailleImage.height()) / 2, kTailleImage.width(),
                    kTailleImage.height());
  icon().paint(&p, image, Qt::AlignCenter, isEnabled() ? QIcon::Normal : QIcon::Disabled);
  const QRect reste(0, 0, image.left(), height());
  p.drawItemText(reste, Qt::AlignCenter, palette(), isEnabled(), texte, QPalette::ButtonText);
}

ToolsDialog::ToolsDialog(QWidget* parent, DlgOutils& dlg) : BoiteCentree(parent), dlg_(dlg) {
  const FenetreDecrite& fenetre = fenetreOutils();
  setObjectName(texteDecrit(fenetre.nom));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  setWindowTitle(texteDecrit(fenetre.titre));
  setFixedSize(fenetre.width, fenetre.height);
  setModal(true);
  setFont(policeDecrite(fenetre.police));

  QWidget* groupe = nullptr;
  for (const ControleDecrit& d : fenetre.controles) {
    // A control whose parent is not the window goes into the last group built, so the description
    // must list a group before its contents.
    QWidget* parent = d.parent == fenetre.nom ? static_cast<QWidget*>(this) : groupe;
    const QString caption = texteDecrit(d.caption);
    QWidget* w = nullptr;
    switch (d.genre) {
      case Genre::Groupe:
        w = groupe = cadreDeGroupe(new QGroupBox(caption, this));
        break;
      case Genre::Biseau:
        w = new Cadre(this);
        break;
      default: {
        // Caption and picture centred together, or the caption centred with
        // the picture at the right.
        QPushButton* bouton =
            d.centre ? static_cast<QPushButton*>(new BoutonImage(
                           parent, caption, imageDecrite(d.image), BoutonImage::Cote::Droite))
                     : new BoutonOutil(parent, caption, imageDecrite(d.image));
        // Buttons in a QDialog are auto-default: the one with the focus would take over Enter.
        // Turned off, Enter stays with the default button named by the description.
        bouton->setAutoDefault(false);
        if (d.nom == fenetre.defaut) bouton->setDefault(true);
        // Named by its caption; what the picture stands for is said as well.
        bouton->setAccessibleDescription(texteDecrit(d.description));
        const CommandeOutils handler = commandeOutils(d.commande);
        // Checked in debug builds only, so a command name added to the description needs its entry
        // in commandeOutils.
        Q_ASSERT(handler);
        connect(bouton, &QPushButton::clicked, this, [this, handler] { traite(handler); });
        w = bouton;
        break;
      }
    }
    placeDecrit(w, d);
    // The group box is styled by a style sheet, which hands its children the
    // application's font instead of the dialog's.
    w->setFont(policeDecrite(d.police));
  }
}

void ToolsDialog::traite(void (DlgOutils::*handler)()) {
  (dlg_.*handler)();
  // Every button that ends the dialog goes through accept, "Retour" included: the result code does
  // not tell what was chosen, ChoixOutils does.
  if (dlg_.fermee) {
    accept();
    return;
  }
  suitFocus();
}

void ToolsDialog::suitFocus() {
  // Looks the button up by object name; when none matches, the focus stays where it is.
  if (auto* w = findChild<QWidget*>(QString::fromStdString(dlg_.focus))) w->setFocus();
}

bool ToolsDialog::event(QEvent* e) {
  // The base class handles the event first, so that the focus set below comes after its own
  // handling and is not overridden by it.
  const bool resultat = BoiteCentree::event(e);
  if (e->type() == QEvent::WindowActivate || e->type() == QEvent::Show) {
    dlg_.FormActivate();
    suitFocus();
  }
  return resultat;
}

void ToolsDialog::reject() {
  // Escape is "Retour".
  dlg_.CancelBtnClick();
  BoiteCentree::reject();
}

}  // namespace navilo::qt
