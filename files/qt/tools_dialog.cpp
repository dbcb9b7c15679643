#include "files/qt/tools_dialog.h"

#include <QEvent>
#include <QGroupBox>
#include <QPainter>
#include <QStyleOptionButton>
#include <QStylePainter>

#include "common/qt/widgets_qt.h"

namespace navilo::qt {
namespace {

constexpr QSize kTailleBouton{177, 36};
constexpr QSize kTailleImage{16, 16};
constexpr int kMargeImage = 10;

struct Bouton {
  const char* nom;
  QPoint place;
  const char* caption;
  const char* image;
  bool dansLeGroupe;
  bool centre;  // caption and picture centred together
  void (DlgOutils::*handler)();
  const char* description;  // what it does, for the screen reader
};

const Bouton kBoutons[] = {
    {"BtNew",
     {8, 21},
     "Nouveau  Programme",
     "nouveau",
     true,
     false,
     &DlgOutils::BtNewClick,
     "Efface les deux programmes pour en écrire de nouveaux"},
    {"BtLoad",
     {8, 61},
     "Ouvrir  un  Programme",
     "floppy",
     true,
     false,
     &DlgOutils::BtLoadClick,
     "Charge un programme enregistré dans un fichier"},
    {"BtSave",
     {192, 21},
     "Enregistrer le Programme",
     "enregistre",
     true,
     false,
     &DlgOutils::BtSaveClick,
     "Enregistre le programme dans son fichier"},
    {"BtSaveAs",
     {192, 61},
     "Enregistrer Sous...",
     "enregistre",
     true,
     false,
     &DlgOutils::BtSaveAsClick,
     "Enregistre le programme dans un fichier à nommer"},
    {"BtPrint",
     {24, 146},
     "Imprimer le Programme",
     "imprimante",
     false,
     false,
     &DlgOutils::BtPrintClick,
     "Imprime les programmes des deux côtés"},
    {"BtnInfo",
     {208, 146},
     "à Propos..",
     "info",
     false,
     false,
     &DlgOutils::BtnInfoClick,
     "Montre les auteurs et la version du simulateur"},
    {"BtQuitter",
     {24, 229},
     "Quitter l'écluse",
     "porte",
     false,
     true,
     &DlgOutils::BtQuitterClick,
     "Ferme le simulateur"},
    {"CancelBtn",
     {208, 229},
     "Retour",
     "retour",
     false,
     true,
     &DlgOutils::CancelBtnClick,
     "Ferme cette fenêtre et revient à l'écluse"},
};

QString image(const char* nom) {
  return QStringLiteral(":/assets/buttons/%1.svg").arg(QLatin1String(nom));
}

}  // namespace

BoutonOutil::BoutonOutil(QWidget* parent, const QString& texte, const QString& chemin)
    : QPushButton(texte, parent) {
  setIcon(iconeSvg(chemin, kTailleImage));
  setIconSize(kTailleImage);
}

void BoutonOutil::paintEvent(QPaintEvent*) {
  QStylePainter p(this);
  QStyleOptionButton option;
  initStyleOption(&option);
  const QString texte = option.text;
  option.text.clear();
  option.icon = QIcon();
  p.drawControl(QStyle::CE_PushButton, option);
  const QRect image(width() - kMargeImage - kTailleImage.width(),
                    (height() - kTailleImage.height()) / 2, kTailleImage.width(),
                    kTailleImage.height());
  icon().paint(&p, image, Qt::AlignCenter, isEnabled() ? QIcon::Normal : QIcon::Disabled);
  const QRect reste(0, 0, image.left(), height());
  p.drawItemText(reste, Qt::AlignCenter, palette(), isEnabled(), texte, QPalette::ButtonText);
}

ToolsDialog::ToolsDialog(QWidget* parent, DlgOutils& dlg) : BoiteCentree(parent), dlg_(dlg) {
  setObjectName(QStringLiteral("DlgOutils"));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  setWindowTitle(QStringLiteral("   Outils de Sauvegarde, d'Impression  et autres.."));
  setFixedSize(409, 286);
  setModal(true);
  setFont(police(Famille::MsSansSerif, 11, true));

  auto* groupe = cadreDeGroupe(new QGroupBox(QStringLiteral(" Fichiers "), this));
  groupe->setObjectName(QStringLiteral("GbFichier"));
  groupe->setGeometry(16, 8, 377, 105);
  groupe->setFont(font());
  struct Biseau {
    const char* nom;
    QRect place;
  };
  for (const Biseau& b :
       {Biseau{"Bevel1", {16, 128, 377, 73}}, Biseau{"Bevel2", {16, 216, 377, 57}}}) {
    auto* cadre = new Cadre(this);
    cadre->setObjectName(QString::fromLatin1(b.nom));
    cadre->setGeometry(b.place);
  }
  for (const Bouton& b : kBoutons) {
    QWidget* parent = b.dansLeGroupe ? static_cast<QWidget*>(groupe) : this;
    const QString caption = QString::fromUtf8(b.caption);
    QPushButton* bouton = b.centre
                              ? static_cast<QPushButton*>(new BoutonImage(
                                    parent, caption, image(b.image), BoutonImage::Cote::Droite))
                              : new BoutonOutil(parent, caption, image(b.image));
    bouton->setObjectName(QString::fromLatin1(b.nom));
    // The group box is styled by a style sheet, which hands its children the
    // application's font instead of the dialog's.
    bouton->setFont(font());
    bouton->setGeometry(QRect(b.place, kTailleBouton));
    bouton->setAutoDefault(false);
    // Named by its caption; what the picture stands for is said as well.
    bouton->setAccessibleDescription(QString::fromUtf8(b.description));
    const auto handler = b.handler;
    connect(bouton, &QPushButton::clicked, this, [this, handler] { traite(handler); });
  }
  auto* retour = findChild<QPushButton*>(QStringLiteral("CancelBtn"));
  retour->setDefault(true);
}

void ToolsDialog::traite(void (DlgOutils::*handler)()) {
  (dlg_.*handler)();
  if (dlg_.fermee) {
    accept();
    return;
  }
  suitFocus();
}

void ToolsDialog::suitFocus() {
  if (auto* w = findChild<QWidget*>(QString::fromStdString(dlg_.focus))) w->setFocus();
}

bool ToolsDialog::event(QEvent* e) {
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
