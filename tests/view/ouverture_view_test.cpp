// A program file reaching the real windows from outside the open dialog: named
// on the command line at start-up, dropped on the main window; the folder the
// real file dialogs open in, and their French. Runs with a home, a settings
// folder and a working folder of its own.
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QMimeData>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeView>
#include <QUrl>

#include "common/qt/francais_qt.h"
#include "files/fichier_prg.h"
#include "tests/support/exemple_pilotage.h"
#include "tests/view/aide_vue.h"

namespace navilo {
namespace {

// Set by main before the application object: the test's own home, settings and
// working folders.
QString gMaison, gReglages, gTravail;

QString ecrit(const QString& chemin, const std::string& octets) {
  QDir().mkpath(QFileInfo(chemin).absolutePath());
  QFile f(chemin);
  if (!f.open(QIODevice::WriteOnly)) qFatal("cannot write %s", qPrintable(chemin));
  f.write(octets.data(), static_cast<qint64>(octets.size()));
  return QFileInfo(chemin).absoluteFilePath();
}

QString fichierExemple(const QString& chemin) {
  return ecrit(chemin, octetsPrg(exemple::programme(exemple::kProgGauche),
                                 exemple::programme(exemple::kProgDroite)));
}

// The header followed by a blank: refused.
QString fichierRefuse(const QString& chemin) {
  return ecrit(chemin,
               "Programme de pilotage de l'\xE9"
               "cluse @Zorm99 \r\n");
}

QStringList lignesListing(QWidget& fenetre) {
  QStringList l;
  auto* liste = fenetre.findChild<QListWidget*>(QStringLiteral("ListeProg"));
  for (int i = 0; i < liste->count(); ++i) l << liste->item(i)->text();
  return l;
}

bool listingVide(QWidget& fenetre) {
  const QStringList l = lignesListing(fenetre);
  return l.size() == kNombreLignes && l.join(QString()).trimmed().isEmpty();
}

// What the next message box says; it is then closed with its OK button. Other
// modal windows are left to their own tests.
void lisEtFermeBoite(QString* texte) {
  auto* sonde = new QTimer;
  sonde->setInterval(5);
  QObject::connect(sonde, &QTimer::timeout, [sonde, texte] {
    auto* boite = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!boite) return;
    sonde->stop();
    sonde->deleteLater();
    *texte = boite->text();
    boite->buttons().front()->click();
  });
  sonde->start();
}

// A drag of these files over the window, then their drop where it was taken.
bool depose(QWidget* fenetre, const QList<QUrl>& urls) {
  QMimeData donnees;
  donnees.setUrls(urls);
  const QPoint ici = fenetre->rect().center();
  QDragEnterEvent entre(ici, Qt::CopyAction, &donnees, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(fenetre, &entre);
  if (!entre.isAccepted()) return false;
  QDropEvent lache(QPointF(ici), Qt::CopyAction, &donnees, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(fenetre, &lache);
  return lache.isAccepted();
}

}  // namespace

class OuvertureVueTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<qt::NaviloQt> n;
  Form1& coeur() { return n->coeur.form1; }

  // The simulator started with this file on its command line; the start-up
  // about box closed with OK, then the box the file gives, if any, read and
  // closed.
  void demarreAvec(const QString& fichier, bool boiteAttendue, QString* boite) {
    qt::installeApparence();
    n = std::make_unique<qt::NaviloQt>(QStringLiteral(NAVILO_SOURCE_DIR "/assets"));
    n->ouvreAuDemarrage(fichier);
    bool aproposVu = false;
    test::surProchaineModale([&](QWidget* m) {
      aproposVu = m->objectName() == QLatin1String("Apropos1");
      if (boiteAttendue) lisEtFermeBoite(boite);
      m->findChild<QPushButton*>(QStringLiteral("OKBtn"))->click();
    });
    n->form1.show();
    QTRY_VERIFY_WITH_TIMEOUT(aproposVu, 10000);
  }

  // The folder the next open dialog shows; the dialog is then cancelled.
  QString dossierOuverture() {
    QString dossier;
    test::surProchaineModale([&dossier](QWidget* m) {
      auto* d = qobject_cast<QFileDialog*>(m);
      if (!d) return;
      dossier = d->directory().absolutePath();
      d->reject();
    });
    coeur().fichiers.LoadPrg();
    return dossier;
  }

 private slots:
  void cleanup() { n.reset(); }

  void ligneDeCommande_data() {
    QTest::addColumn<QString>("fichier");
    QTest::addColumn<QString>("boite");
    QTest::addColumn<QString>("caption");
    QTest::newRow("accepté") << fichierExemple(gTravail + "/classe/DUPONT.PRG") << QString()
                             << QStringLiteral("Navilo V1.4 - Mode Programmation - DUPONT.PRG");
    QTest::newRow("en-tête refusé") << fichierRefuse(gTravail + "/classe/ENTETE.PRG")
                                    << QStringLiteral("Format de fichier incorrect")
                                    << QStringLiteral("Navilo V1.4 - Mode Programmation - ");
    QTest::newRow("nom relatif, autre extension")
        << QStringLiteral("classe/DUPONT.TXT") << QStringLiteral("Format de fichier incorrect")
        << QStringLiteral("Navilo V1.4 - Mode Programmation - ");
  }
  void ligneDeCommande() {
    QFETCH(QString, fichier);
    QFETCH(QString, boite);
    QFETCH(QString, caption);
    fichierExemple(gTravail + "/classe/DUPONT.TXT");
    QString vue;
    demarreAvec(fichier, !boite.isEmpty(), &vue);
    QTRY_COMPARE(n->form1.windowTitle(), caption);
    QTRY_VERIFY(!QApplication::activeModalWidget());
    QCOMPARE(vue, boite);
    // Programming mode, the editor window shown, whatever the file gave.
    QCOMPARE(coeur().etat.Mode, kModeProgrammation);
    QVERIFY(n->form1.findChild<QWidget*>(QStringLiteral("ListeProg"))->isVisible());
    QVERIFY(n->formProg->isVisible());
    if (boite.isEmpty()) {
      QCOMPARE(lignesListing(n->form1).front(),
               QString::fromStdString(coeur().programmes.ListeProg.items.front()));
      QVERIFY(!lignesListing(n->form1).front().isEmpty());
      QCOMPARE(coeur().fichiers.CheminFichier, fichier.toStdString());
    } else {
      QVERIFY(listingVide(n->form1));
      QVERIFY(coeur().fichiers.CheminFichier.empty());
    }
  }

  void depot_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("fichier");
    QTest::addColumn<QString>("boite");
    const QString bon = fichierExemple(gTravail + "/depot/BON.PRG");
    const QString refuse = fichierRefuse(gTravail + "/depot/REFUS.PRG");
    const QString horsMode = QStringLiteral("Un programme ne s'ouvre qu'en mode Programmation.");
    QTest::newRow("programmation, accepté") << int(kModeProgrammation) << bon << QString();
    QTest::newRow("programmation, refusé")
        << int(kModeProgrammation) << refuse << QStringLiteral("Format de fichier incorrect");
    QTest::newRow("manuel") << int(kModeManuel) << bon << horsMode;
    QTest::newRow("pilotage") << int(kModePilotage) << bon << horsMode;
  }
  void depot() {
    QFETCH(int, mode);
    QFETCH(QString, fichier);
    QFETCH(QString, boite);
    n = test::demarre();
    if (mode != kModeManuel)
      QTest::mouseClick(n->form1.findChild<QWidget*>("ISwOff"), Qt::LeftButton);
    if (mode == kModePilotage) {
      exemple::charge(coeur().programmes, exemple::kProgGauche, exemple::kProgDroite);
      n->form1.findChild<QPushButton*>(QStringLiteral("BtPilote"))->click();
    }
    QCOMPARE(int(coeur().etat.Mode), mode);
    const QString captionAvant = n->form1.windowTitle();
    const QStringList listingAvant = lignesListing(n->form1);

    // Two files at once are not taken.
    QVERIFY(!depose(&n->form1, {QUrl::fromLocalFile(fichier), QUrl::fromLocalFile(fichier)}));
    QString vue;
    if (!boite.isEmpty()) lisEtFermeBoite(&vue);
    QVERIFY(depose(&n->form1, {QUrl::fromLocalFile(fichier)}));
    if (boite.isEmpty()) {
      QTRY_COMPARE(n->form1.windowTitle(),
                   QStringLiteral("Navilo V1.4 - Mode Programmation - BON.PRG"));
      QVERIFY(lignesListing(n->form1) != listingAvant);
      QCOMPARE(coeur().fichiers.CheminFichier, fichier.toStdString());
    } else {
      QTRY_COMPARE(vue, boite);
      QTRY_VERIFY(!QApplication::activeModalWidget());
      QCOMPARE(n->form1.windowTitle(), captionAvant);
      QCOMPARE(lignesListing(n->form1), listingAvant);
      QVERIFY(coeur().fichiers.CheminFichier.empty());
    }
    QCOMPARE(int(coeur().etat.Mode), mode);
  }

  // A long or accented name reads the same in the caption whichever way the
  // file came: chosen in the open dialog, named on the command line, dropped on
  // the window. In Windows-1252, cut to 12 characters with an ellipsis before
  // the extension.
  void nomLongOuAccentue_data() {
    QTest::addColumn<QString>("nom");
    QTest::addColumn<QString>("affiche");
    QTest::newRow("accentué") << QStringLiteral("Œuvre-é.PRG") << QStringLiteral("Œuvre-é.PRG");
    QTest::newRow("long") << QStringLiteral("MARTIN-LOUISE-5B.PRG")
                          << QStringLiteral("MARTIN-….PRG");
    QTest::newRow("long et accentué")
        << QStringLiteral("Élève très appliquée.prg") << QStringLiteral("Élève t….prg");
  }
  void nomLongOuAccentue() {
    QFETCH(QString, nom);
    QFETCH(QString, affiche);
    const QString fichier = fichierExemple(gMaison + "/accents/" + nom);
    const QString attendue = QStringLiteral("Navilo V1.4 - Mode Programmation - ") + affiche;
    QStringList captions;
    // A box the file gives (one not found, for one) is read and closed.
    QStringList boites;
    const test::SurChaqueModale fermeLesBoites([&boites](QWidget* m) {
      if (auto* boite = qobject_cast<QMessageBox*>(m)) {
        boites << boite->text();
        boite->buttons().front()->click();
      }
    });

    // Typed whole in the open dialog's name field, as a pupil may.
    n = test::demarre();
    QTest::mouseClick(n->form1.findChild<QWidget*>("ISwOff"), Qt::LeftButton);
    test::enchaine(
        {[](QWidget* m) { m->findChild<QPushButton*>(QStringLiteral("BtLoad"))->click(); },
         [&](QWidget* m) {
           auto* d = qobject_cast<QFileDialog*>(m);
           QVERIFY(d);
           auto* champ = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
           QVERIFY(champ);
           champ->setText(fichier);
           QTest::keyClick(champ, Qt::Key_Return);
         }});
    n->form1.findChild<QPushButton*>(QStringLiteral("BtOutils"))->click();
    QTRY_VERIFY(coeur().fichiers.CheminFichier == fichier.toStdString() || !boites.isEmpty());
    captions << n->form1.windowTitle();
    // Dropped on the window.
    n = test::demarre();
    QTest::mouseClick(n->form1.findChild<QWidget*>("ISwOff"), Qt::LeftButton);
    QVERIFY(depose(&n->form1, {QUrl::fromLocalFile(fichier)}));
    QTRY_VERIFY(coeur().fichiers.CheminFichier == fichier.toStdString() || !boites.isEmpty());
    captions << n->form1.windowTitle();
    // Named on the command line.
    demarreAvec(fichier, false, nullptr);
    QTRY_VERIFY(coeur().fichiers.CheminFichier == fichier.toStdString() || !boites.isEmpty());
    captions << n->form1.windowTitle();

    QCOMPARE(boites, QStringList());
    QCOMPARE(captions, QStringList(3, attendue));
  }

  // While the tools dialog waits for a choice, the window under it takes no file.
  void depotSousUneBoite() {
    n = test::demarre();
    QTest::mouseClick(n->form1.findChild<QWidget*>("ISwOff"), Qt::LeftButton);
    const QString bon = fichierExemple(gTravail + "/depot/BON.PRG");
    bool vu = false, pris = true;
    test::surProchaineModale([&](QWidget* m) {
      vu = m->objectName() == QLatin1String("DlgOutils");
      pris = depose(&n->form1, {QUrl::fromLocalFile(bon)});
      m->findChild<QPushButton*>(QStringLiteral("CancelBtn"))->click();
    });
    n->form1.findChild<QPushButton*>(QStringLiteral("BtOutils"))->click();
    QVERIFY(vu);
    QVERIFY(!pris);
    QCoreApplication::processEvents();
    QVERIFY(coeur().fichiers.CheminFichier.empty());
    // Once it has closed, the same drop opens the file.
    QVERIFY(depose(&n->form1, {QUrl::fromLocalFile(bon)}));
    QTRY_COMPARE(coeur().fichiers.CheminFichier, bon.toStdString());
  }

  // The current file's folder, else the folder last used (kept across runs),
  // else the pupil's documents, else home; never the working folder.
  void dossierDesDialogues() {
    QDir(gReglages).removeRecursively();
    n = test::demarre();
    QTest::mouseClick(n->form1.findChild<QWidget*>("ISwOff"), Qt::LeftButton);
    QVERIFY(QDir::currentPath() == gTravail);
    QDir().mkpath(gMaison + "/Documents");
    QCOMPARE(dossierOuverture(), gMaison + "/Documents");
    QDir(gMaison + "/Documents").removeRecursively();
    QCOMPARE(dossierOuverture(), gMaison);

    // A file chosen in another folder: refused, so no current file, but the
    // folder is the last used from now on, in this run and the next.
    const QString refuse = fichierRefuse(gMaison + "/classe1/REFUS.PRG");
    QString vue;
    test::surProchaineModale([&](QWidget* m) {
      auto* d = qobject_cast<QFileDialog*>(m);
      QVERIFY(d);
      lisEtFermeBoite(&vue);
      d->selectFile(refuse);
      static_cast<QDialog*>(d)->accept();
    });
    coeur().fichiers.LoadPrg();
    QTRY_COMPARE(vue, QStringLiteral("Format de fichier incorrect"));
    QVERIFY(coeur().fichiers.CheminFichier.empty());
    QCOMPARE(dossierOuverture(), gMaison + "/classe1");
    QFile reglages(gReglages + "/navilo/navilo.conf");
    QVERIFY(reglages.open(QIODevice::ReadOnly));
    QVERIFY(reglages.readAll().contains("dernierDossier=" + (gMaison + "/classe1").toUtf8()));

    // A current file elsewhere wins over the folder last used.
    const QString bon = fichierExemple(gMaison + "/classe2/BON.PRG");
    QVERIFY(depose(&n->form1, {QUrl::fromLocalFile(bon)}));
    QTRY_COMPARE(coeur().fichiers.CheminFichier, bon.toStdString());
    QCOMPARE(dossierOuverture(), gMaison + "/classe2");
    // The save dialog too.
    QString dossierEnregistrement;
    test::surProchaineModale([&](QWidget* m) {
      auto* d = qobject_cast<QFileDialog*>(m);
      QVERIFY(d);
      dossierEnregistrement = d->directory().absolutePath();
      d->reject();
    });
    coeur().fichiers.SavePrg(false);
    QCOMPARE(dossierEnregistrement, gMaison + "/classe2");
  }

  // The columns of the dialog's detailed view, the type of a folder, a size and
  // a date: French, on a system set to the C locale.
  void dialogueEnFrancais() {
    n = test::demarre();
    QTest::mouseClick(n->form1.findChild<QWidget*>("ISwOff"), Qt::LeftButton);
    const QString dossier = gMaison + "/francais";
    QDir().mkpath(dossier + "/sous-dossier");
    ecrit(dossier + "/GRAND.PRG", std::string(3000, 'x'));
    fichierExemple(dossier + "/LU.PRG");
    coeur().fichiers.ouvrePrg((dossier + "/LU.PRG").toStdString());
    QStringList entetes, dossierVu, fichierVu;
    test::surProchaineModale([&](QWidget* m) {
      auto* d = qobject_cast<QFileDialog*>(m);
      QVERIFY(d);
      // Closed however the checks end, so that a failure does not leave it open.
      const std::unique_ptr<QFileDialog, void (*)(QFileDialog*)> ferme(
          d, [](QFileDialog* f) { f->reject(); });
      d->setViewMode(QFileDialog::Detail);
      auto* vue = d->findChild<QTreeView*>(QStringLiteral("treeView"));
      QVERIFY(vue);
      QAbstractItemModel* modele = vue->model();
      auto ligne = [&](const QString& nom) {
        QStringList l;
        for (int r = 0; r < modele->rowCount(vue->rootIndex()); ++r) {
          if (modele->index(r, 0, vue->rootIndex()).data().toString() != nom) continue;
          for (int c = 0; c < 4; ++c) l << modele->index(r, c, vue->rootIndex()).data().toString();
        }
        return l;
      };
      QTRY_VERIFY(!ligne(QStringLiteral("sous-dossier")).isEmpty() &&
                  !ligne(QStringLiteral("GRAND.PRG")).isEmpty());
      for (int c = 0; c < 4; ++c) entetes << modele->headerData(c, Qt::Horizontal).toString();
      dossierVu = ligne(QStringLiteral("sous-dossier"));
      fichierVu = ligne(QStringLiteral("GRAND.PRG"));
      // Longer than the English texts, still shown whole.
      const QFontMetrics fm(vue->font());
      QTRY_VERIFY(vue->header()->sectionSize(1) > fm.horizontalAdvance(fichierVu.value(1)) &&
                  vue->header()->sectionSize(3) > fm.horizontalAdvance(fichierVu.value(3)) &&
                  vue->header()->sectionSize(3) > fm.horizontalAdvance(entetes.value(3)));
    });
    coeur().fichiers.LoadPrg();
    QCOMPARE(entetes, (QStringList{"Nom", "Taille", "Type", "Dernière modification"}));
    QCOMPARE(dossierVu.value(2), QStringLiteral("Dossier"));
    QCOMPARE(fichierVu.value(1), QStringLiteral("2,93 Kio"));
    const QRegularExpression dateFrancaise(QStringLiteral("^\\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d$"));
    QVERIFY2(dateFrancaise.match(fichierVu.value(3)).hasMatch(), qPrintable(fichierVu.value(3)));
    QVERIFY2(dateFrancaise.match(dossierVu.value(3)).hasMatch(), qPrintable(dossierVu.value(3)));
  }
};

}  // namespace navilo

int main(int argc, char** argv) {
  // A home of its own (with no Documents folder yet), settings of its own, and
  // a working folder that no dialog may open in.
  QTemporaryDir racine;
  navilo::gMaison = QDir(racine.path()).absoluteFilePath(QStringLiteral("maison"));
  navilo::gReglages = QDir(racine.path()).absoluteFilePath(QStringLiteral("reglages"));
  navilo::gTravail = QDir(racine.path()).absoluteFilePath(QStringLiteral("travail"));
  for (const QString& d : {navilo::gMaison, navilo::gReglages, navilo::gTravail}) QDir().mkpath(d);
  qputenv("HOME", navilo::gMaison.toUtf8());
  qputenv("XDG_CONFIG_HOME", navilo::gReglages.toUtf8());
  qunsetenv("XDG_DOCUMENTS_DIR");
  QDir::setCurrent(navilo::gTravail);
  QApplication app(argc, argv);
  navilo::qt::installeFrancais();
  navilo::OuvertureVueTest t;
  return QTest::qExec(&t, argc, argv);
}

#include "ouverture_view_test.moc"
