// The file commands on the real windows, offscreen: the tools dialog and its
// layout, a save, a new program and an open through the real file dialogs, the
// about box's scroll, and the printout into a PDF read back with pdftotext.
#include <QDir>
#include <QFileDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrinterInfo>
#include <QProcess>
#include <QPushButton>
#include <QStyle>
#include <QTabBar>
#include <QTemporaryDir>
#include <functional>
#include <vector>

#include "app/apropos.h"
#include "common/cp1252.h"
#include "files/outils.h"
#include "tests/view/aide_vue.h"

namespace navilo {
namespace {

using test::Action;
using test::enchaine;

// The action keeps only the pointer nom, so it needs a string that outlives it, such as a literal.
// A failed QVERIFY2 inside an action marks the test as failed but leaves only the lambda: the code
// that opened the window carries on.
Action clique(const char* nom) {
  return [nom](QWidget* m) {
    auto* b = m->findChild<QPushButton*>(QString::fromUtf8(nom));
    QVERIFY2(b, nom);
    b->click();
  };
}

// Answers a message box by the text of a button, mnemonic ampersand included: "&Oui" matches,
// "Oui" does not. After the click the action returns at once, so reaching QFAIL means that no
// button carries that text.
Action repond(const char* libelle) {
  return [libelle](QWidget* m) {
    auto* boite = qobject_cast<QMessageBox*>(m);
    QVERIFY2(boite, "a message box");
    for (QAbstractButton* b : boite->buttons()) {
      if (b->text() == QString::fromUtf8(libelle)) {
        b->click();
        return;
      }
    }
    QFAIL(libelle);
  };
}

// Whether the dialog lists the folder as it is on disk: its subfolders and its
// program files, whatever the case of their extension.
bool listeLeDossier(QFileDialog* d, const QString& dossier) {
  // "listView" is the name of a child of Qt's own file dialog; where it is not found, the answer
  // is false and the caller's wait goes on.
  auto* vue = d->findChild<QAbstractItemView*>(QStringLiteral("listView"));
  if (!vue || QDir(d->directory()) != QDir(dossier)) return false;
  QStringList vus;
  // The model is a tree of the file system, so only the rows under the view's root index belong to
  // the folder shown.
  for (int i = 0; i < vue->model()->rowCount(vue->rootIndex()); ++i) {
    vus << vue->model()->index(i, 0, vue->rootIndex()).data().toString();
  }
  // QDir matches name filters without regard to case unless told otherwise, so "*.prg" also finds
  // classe.PRG. AllDirs lets subfolders through whatever their name, as the dialog does.
  const QDir disque(dossier, QStringLiteral("*.prg"), QDir::Name,
                    QDir::AllDirs | QDir::Files | QDir::NoDotAndDotDot);
  QStringList surDisque = disque.entryList();
  // Both lists get the same plain sort, so that only their contents count and not the order the
  // view or the disk gives them.
  vus.sort();
  surDisque.sort();
  return vus == surDisque;
}

// As a pupil does it: once the dialog shows, goes to the folder and waits until
// the dialog lists it, then types the name in the name field and presses Enter.
Action choisitFichier(QString chemin, QString* titre = nullptr) {
  // The path is copied into the action, but titre is a pointer: the caller's string must still
  // exist when the dialog opens.
  return [chemin, titre](QWidget* m) {
    auto* d = qobject_cast<QFileDialog*>(m);
    QVERIFY2(d, "a file dialog");
    if (titre) *titre = d->windowTitle();
    QVERIFY(QTest::qWaitForWindowExposed(d));
    auto* nom = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    QVERIFY(nom);
    const QFileInfo cible(chemin);
    d->setDirectory(cible.absolutePath());
    // Qt's file model fills a folder in the background, so the rows arrive some time after
    // setDirectory(); typing waits for them, at most 10 seconds.
    QTRY_VERIFY_WITH_TIMEOUT(listeLeDossier(d, cible.absolutePath()), 10000);
    nom->setFocus();
    // Selects whatever name the field already holds, so that the typed one replaces it instead of
    // being added to it.
    QTest::keyClick(nom, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(nom, cible.fileName());
    QCOMPARE(nom->text(), cible.fileName());
    QTest::keyClick(nom, Qt::Key_Return);
    // A dialog that refuses the name stays open; the wait then fails and shows the text that was
    // in the field.
    QTRY_VERIFY2(!d->isVisible(), qPrintable(nom->text()));
  };
}

// Empty rows are kept as empty strings, so the size of the result is the number of rows: a new
// program gives 25 empty strings.
QStringList lignesListing(QWidget& fenetre) {
  QStringList l;
  auto* liste = fenetre.findChild<QListWidget*>(QStringLiteral("ListeProg"));
  for (int i = 0; i < liste->count(); ++i) l << liste->item(i)->text();
  return l;
}

}  // namespace

// Each test drives a fresh simulator, already in programming mode, through its tools dialog.
// outils() queues one action per expected window and clicks "BtOutils"; the actions then answer
// the windows in the order they open, often one nested in another. What they record in the test's
// local variables is checked afterwards, against the widgets and the core behind them.
class FichiersVueTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<qt::NaviloQt> n;
  Form1& coeur() { return n->coeur.form1; }

  void modeProgrammation() {
    auto* sw = n->form1.findChild<QWidget*>(QStringLiteral("ISwOff"));
    QTest::mouseClick(sw, Qt::LeftButton);
    QCOMPARE(coeur().etat.Mode, kModeProgrammation);
  }

  // "Fichiers", then the actions on the windows that open one after the other.
  void outils(std::vector<Action> actions) {
    enchaine(std::move(actions));
    // Whatever goes wrong, no window stays open for ever.
    QTimer garde;
    // The guard is a local timer, so it is cancelled when outils() returns. If it fires, it closes
    // the modal windows from the innermost outwards, which lets the nested event loops end.
    garde.setSingleShot(true);
    connect(&garde, &QTimer::timeout, [] {
      while (QWidget* m = QApplication::activeModalWidget()) {
        qWarning("closing %s left open", qPrintable(m->objectName()));
        if (auto* d = qobject_cast<QDialog*>(m))
          d->reject();
        else
          m->close();
      }
    });
    garde.start(15000);
    // The tests read what their actions recorded straight after outils(), so they count on this
    // click returning only when the whole chain of windows is over.
    n->form1.findChild<QPushButton*>(QStringLiteral("BtOutils"))->click();
    // A single-shot timer is no longer active once it has fired, so this fails the test when the
    // guard had to close the windows.
    QVERIFY(garde.isActive());
  }

  // Two programs that differ on every line.
  void ecritDesProgrammes() {
    Programmes& p = coeur().programmes;
    for (int i = 0; i < kNombreLignes; ++i) {
      p.ProgGauche[i] = i % 2 ? kCodesCondition[i % 10] : kCodesAction[i % 10];
      p.ProgDroite[i] = i % 2 ? kCodesCondition[(i + 4) % 10] : kCodesAction[(i + 1) % 10];
    }
    // The arrays were filled directly, so the text of each line of the current program is written
    // again before suit() brings the widgets up to date.
    for (int i = 0; i < kNombreLignes; ++i) p.EcritTexte(p.ProgrammeCourant(), i);
    n->form1.suit();
  }

 private slots:
  // Qt Test calls this before each test and each data row, and skips the test itself if a check
  // fails here.
  void init() {
    n = test::demarre();
    modeProgrammation();
  }
  void cleanup() { n.reset(); }

  void dialogueOutils() {
    struct Attendu {
      const char* nom;
      const char* parent;
      QRect place;
      const char* caption;
    };
    // Places are relative to the parent named beside them. BtNew at 8,21 in a group at 16,8 lies
    // at 24,29 in the dialog, in line with BtPrint at 24; the right column lines up the same way,
    // 192 + 16 = 208. The empty captions of the two bevels are not compared with anything.
    const Attendu attendus[] = {
        {"GbFichier", "DlgOutils", {16, 8, 377, 105}, " Fichiers "},
        {"BtNew", "GbFichier", {8, 21, 177, 36}, "Nouveau  Programme"},
        {"BtLoad", "GbFichier", {8, 61, 177, 36}, "Ouvrir  un  Programme"},
        {"BtSave", "GbFichier", {192, 21, 177, 36}, "Enregistrer le Programme"},
        {"BtSaveAs", "GbFichier", {192, 61, 177, 36}, "Enregistrer Sous..."},
        {"Bevel1", "DlgOutils", {16, 128, 377, 73}, ""},
        {"BtPrint", "DlgOutils", {24, 146, 177, 36}, "Imprimer le Programme"},
        {"BtnInfo", "DlgOutils", {208, 146, 177, 36}, "à Propos.."},
        {"Bevel2", "DlgOutils", {16, 216, 377, 57}, ""},
        {"BtQuitter", "DlgOutils", {24, 229, 177, 36}, "Quitter l'écluse"},
        {"CancelBtn", "DlgOutils", {208, 229, 177, 36}, "Retour"},
    };
    QString focusAvant, focusApres, titreApropos, titreApres200, okTexte;
    bool okCoche = false, apropos2Modal = false;
    // Set by the first action and used after the dialog has closed, which requires that closing
    // hides the dialog without deleting it.
    QWidget* dialogue = nullptr;
    outils({
        [&](QWidget* m) {
          dialogue = m;
          QCOMPARE(m->objectName(), QStringLiteral("DlgOutils"));
          QCOMPARE(m->windowTitle(),
                   QStringLiteral("   Outils de Sauvegarde, d'Impression  et autres.."));
          QCOMPARE(m->size(), QSize(409, 286));
          QVERIFY(!(m->windowFlags() & Qt::WindowCloseButtonHint));
          QVERIFY(!(m->windowFlags() & Qt::WindowSystemMenuHint));
          for (const Attendu& a : attendus) {
            auto* w = m->findChild<QWidget*>(QString::fromLatin1(a.nom));
            QVERIFY2(w, a.nom);
            QCOMPARE(w->parentWidget()->objectName(), QString::fromLatin1(a.parent));
            QCOMPARE(w->geometry(), a.place);
            // For the width check below, each button is 177 pixels wide: less 16 for the picture
            // and two margins of 10, 141 remain for the caption.
            if (auto* b = qobject_cast<QPushButton*>(w)) {
              QCOMPARE(b->text(), QString::fromUtf8(a.caption));
              QVERIFY2(!b->icon().isNull(), a.nom);
              QVERIFY2(!b->icon().pixmap(16, 16, QIcon::Disabled).isNull(), a.nom);
              QCOMPARE(b->font(), m->font());
              // The caption fits beside the picture.
              QVERIFY2(b->fontMetrics().horizontalAdvance(b->text()) + 16 + 2 * 10 <= b->width(),
                       a.nom);
            }
            if (auto* g = qobject_cast<QGroupBox*>(w)) {
              QCOMPARE(g->title(), QString::fromUtf8(a.caption));
            }
          }
          auto* retour = m->findChild<QPushButton*>(QStringLiteral("CancelBtn"));
          QVERIFY(retour->isDefault());
          QTRY_COMPARE(m->focusWidget(), retour);
          focusAvant = m->focusWidget()->objectName();
          // The focus is moved away from "Retour" first; otherwise finding it there after the
          // about box would prove nothing.
          m->findChild<QPushButton*>(QStringLiteral("BtSave"))->setFocus();
          // This click opens the about box, so the second action runs inside it and has finished
          // when the next line is reached.
          clique("BtnInfo")(m);
          // Back from the about box, still open, the focus on "Retour".
          QVERIFY(m->isVisible());
          QTRY_COMPARE(m->focusWidget(), retour);
          focusApres = m->focusWidget()->objectName();
          clique("CancelBtn")(m);
        },
        [&](QWidget* m) {
          apropos2Modal = m->objectName() == QLatin1String("Apropos2");
          auto* ok = m->findChild<QPushButton*>(QStringLiteral("OKBtn"));
          QVERIFY(ok);
          okTexte = ok->text();
          okCoche = !ok->icon().isNull();
          // Read before the wait below, since scrolling replaces this first caption.
          titreApropos = m->windowTitle();
          // The caption starts to scroll once the box is open.
          const QString merci = QString::fromStdString(cp1252VersUtf8(kTexteMerci.substr(0, 40)));
          QTRY_COMPARE(m->windowTitle(), merci);
          titreApres200 = m->windowTitle();
          ok->click();
        },
    });
    // These checks also catch an action that never ran: the flags would still be false, the
    // strings empty and the dialog pointer null.
    QVERIFY(apropos2Modal);
    QCOMPARE(focusAvant, QStringLiteral("CancelBtn"));
    QCOMPARE(focusApres, QStringLiteral("CancelBtn"));
    QCOMPARE(okTexte, QStringLiteral("OK"));
    QVERIFY(okCoche);
    QCOMPARE(titreApropos, QStringLiteral("A propos.."));
    QCOMPARE(titreApres200, QString::fromStdString(cp1252VersUtf8(kTexteMerci.substr(0, 40))));
    // Closing the about box has to stop the timer that scrolls its caption.
    QVERIFY(!n->timerApropos.enabled());
    QVERIFY(dialogue && !dialogue->isVisible());
    QCOMPARE(coeur().fichiers.dlgOutils.ChoixOutils, std::int16_t{kChoixAucun});
    QVERIFY(QApplication::activeModalWidget() == nullptr);
  }

  // Both about boxes close with the platform's standard OK button.
  void boutonsOkStandard() {
    const QIcon coche = n->form1.style()->standardIcon(QStyle::SP_DialogOkButton);
    // Without this, a style with no such icon would give two empty images, and the comparison
    // below would pass for nothing.
    QVERIFY(!coche.isNull());
    for (QWidget* boite :
         {static_cast<QWidget*>(n->apropos1), static_cast<QWidget*>(n->apropos2)}) {
      auto* ok = boite->findChild<QPushButton*>(QStringLiteral("OKBtn"));
      QVERIFY(ok);
      QCOMPARE(ok->text(), QStringLiteral("OK"));
      QVERIFY(ok->isDefault());
      QCOMPARE(ok->geometry(), QRect(104, 196, 77, 27));
      // QIcon has no equality operator, so the two icons are compared by their pixels at 16 by 16.
      QCOMPARE(ok->icon().pixmap(16, 16).toImage(), coche.pixmap(16, 16).toImage());
    }
  }

  // "Quitter l'écluse" closes the main window through its close question.
  void quitter() {
    QString question;
    // The question is read before repond() clicks, because the answer closes the box. "Non" must
    // leave the main window open, so the same path can be taken again with "Oui".
    outils({clique("BtQuitter"), [&](QWidget* m) {
              question = qobject_cast<QMessageBox*>(m)->text();
              repond("&Non")(m);
            }});
    QCOMPARE(question, QStringLiteral("Désires tu quitter ?"));
    QVERIFY(n->form1.isVisible());
    outils({clique("BtQuitter"), repond("&Oui")});
    QVERIFY(!n->form1.isVisible());
  }

  void enregistrerNouveauOuvrir() {
    QTemporaryDir dossier;
    QVERIFY(dossier.isValid());
    ecritDesProgrammes();
    const QStringList avant = lignesListing(n->form1);
    const Programmes& p = coeur().programmes;
    // Copies, not references: p follows the live programs, which "BtNew" empties before the file
    // is read back.
    const Programme gauche = p.ProgGauche, droite = p.ProgDroite;
    QString titreSauvegarde, titreOuverture;

    // The name is typed without an extension; the file expected on disk is classe.PRG.
    outils({clique("BtSaveAs"), choisitFichier(dossier.filePath("classe"), &titreSauvegarde)});
    QCOMPARE(titreSauvegarde, QStringLiteral("Enregistrement du Programme des Feux"));
    QVERIFY(QFile::exists(dossier.filePath("classe.PRG")));
    QCOMPARE(n->form1.windowTitle(),
             QStringLiteral("Navilo V1.4 - Mode Programmation - classe.PRG"));

    outils({clique("BtNew"), repond("&Oui")});
    QCOMPARE(n->form1.windowTitle(), QStringLiteral("Navilo V1.4 - Mode Programmation"));
    QCOMPARE(lignesListing(n->form1), QStringList(25, QString()));

    // Leaves the first tab, so that finding index 0 after the opening shows that loading a file
    // goes back to it.
    n->form1.findChild<QTabBar*>()->setCurrentIndex(1);
    outils({clique("BtLoad"), choisitFichier(dossier.filePath("classe.PRG"), &titreOuverture)});
    QCOMPARE(titreOuverture, QStringLiteral("Chargement d'un Programme de l'écluse"));
    QCOMPARE(lignesListing(n->form1), avant);
    QCOMPARE(n->form1.findChild<QTabBar*>()->currentIndex(), 0);
    QCOMPARE(n->form1.findChild<QListWidget*>(QStringLiteral("ListeProg"))->currentRow(), 0);
    QVERIFY(p.ProgGauche == gauche);
    QVERIFY(p.ProgDroite == droite);
    QCOMPARE(n->form1.windowTitle(),
             QStringLiteral("Navilo V1.4 - Mode Programmation - classe.PRG"));
  }

  void filtreSansEgardALaCasse() {
    QTemporaryDir dossier;
    for (const char* nom : {"a.PRG", "b.prg", "c.Prg", "d.txt"}) {
      QFile f(dossier.filePath(QString::fromLatin1(nom)));
      QVERIFY(f.open(QIODevice::WriteOnly));
    }
    QStringList vus;
    outils({clique("BtLoad"), [&](QWidget* m) {
              auto* d = qobject_cast<QFileDialog*>(m);
              QVERIFY(d);
              QCOMPARE(d->nameFilters(), QStringList{QStringLiteral("Pilotage (*.prg) (*.PRG)")});
              d->setDirectory(dossier.path());
              auto* vue = d->findChild<QAbstractItemView*>(QStringLiteral("listView"));
              QVERIFY(vue);
              // The rows arrive in the background, hence the wait. Three are expected out of four
              // files, d.txt being filtered out. If this fails, reject() below is not reached and
              // the guard in outils() closes the dialog.
              QTRY_COMPARE(vue->model()->rowCount(vue->rootIndex()), 3);
              for (int i = 0; i < 3; ++i) {
                vus << vue->model()->index(i, 0, vue->rootIndex()).data().toString();
              }
              d->reject();
            }});
    vus.sort();
    QCOMPARE(vus, (QStringList{"a.PRG", "b.prg", "c.Prg"}));
  }

  void impressionPdf_data() {
    QTest::addColumn<int>("onglet");
    QTest::addColumn<QSizeF>("papierMm");
    QTest::addColumn<int>("pages");
    QTest::newRow("onglet 0, A4") << 0 << QSizeF(210, 297) << 1;
    QTest::newRow("onglet 1, A4") << 1 << QSizeF(210, 297) << 1;
    // With margins of 10 mm, 120 mm of height leave 100 mm for text against 277 mm on A4, so the
    // same programs need a second page.
    QTest::newRow("petit papier") << 0 << QSizeF(190, 120) << 2;
  }

  // Prints on paper of this size and gives the text pdftotext reads back, and
  // the lines expected (without their blanks).
  QString imprimeSur(QSizeF papierMm, const QString& pdf) {
    // Answers in place of the print dialog: it turns the printer to a PDF file of the wanted size,
    // and a single action, the click on "BtPrint", is enough.
    n->imprimante.choixAutomatique = [&](QPrinter& p) {
      p.setOutputFormat(QPrinter::PdfFormat);
      p.setOutputFileName(pdf);
      p.setPageSize(QPageSize(papierMm, QPageSize::Millimeter));
      p.setPageMargins(QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
      return true;
    };
    outils({clique("BtPrint")});
    QProcess texte;
    // The final "-" sends the text to standard output, and -raw keeps it in the order in which it
    // was drawn.
    texte.start(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), pdf, QStringLiteral("-")});
    // Also false when pdftotext cannot be started; the empty text returned then fails the caller's
    // comparisons.
    if (!texte.waitForFinished(20000)) return {};
    return QString::fromUtf8(texte.readAllStandardOutput());
  }

  QStringList attendues(const QString& chemin) {
    const Programmes& p = coeur().programmes;
    QStringList l = {"Programmation de l'écluse - " + chemin,
                     "Si la péniche arrive par la gauche :"};
    for (int i = 0; i < kNombreLignes; ++i) {
      // The expected text comes from texteListing(), so the comparison is about what reaches the
      // paper, not about how a line is worded.
      l << QString::fromStdString(Programmes::texteListing(p.ProgGauche[i], i));
    }
    l << QStringLiteral("Si la péniche arrive par la droite :");
    for (int i = 0; i < kNombreLignes; ++i) {
      l << QString::fromStdString(Programmes::texteListing(p.ProgDroite[i], i));
    }
    // Runs of blanks become one space, as nonVides() does for the text read back, because column
    // spacing does not survive the PDF exactly.
    for (QString& t : l) t = t.simplified();
    return l;
  }

  static QStringList nonVides(const QString& sortie) {
    QStringList lues;
    // pdftotext ends each page with a form feed, so the text is split there as well as at line
    // ends.
    for (const QString& l : sortie.split(QRegularExpression(QStringLiteral("[\n\f]")))) {
      const QString propre = l.simplified();
      if (!propre.isEmpty()) lues << propre;
    }
    return lues;
  }

  void impressionPdf() {
    QFETCH(int, onglet);
    QFETCH(QSizeF, papierMm);
    QFETCH(int, pages);
    QTemporaryDir dossier;
    ecritDesProgrammes();
    outils({clique("BtSaveAs"), choisitFichier(dossier.filePath("IMP.PRG"))});
    n->form1.findChild<QTabBar*>()->setCurrentIndex(onglet);
    const QString sortie = imprimeSur(papierMm, dossier.filePath("sortie.pdf"));
    // Index 1 is expected whichever tab was selected before: printing goes through both programs
    // and leaves the listing on the second.
    QCOMPARE(n->form1.findChild<QTabBar*>()->currentIndex(), 1);
    // One form feed per page makes their count the number of pages.
    QCOMPARE(sortie.count(QChar('\f')), pages);
    QCOMPARE(nonVides(sortie), attendues(dossier.filePath("IMP.PRG")));
  }

  // With no printer installed, the real print dialog proposes a PDF file in the
  // pupil's folder, and printing writes it.
  void sansImprimanteUnPdf() {
    if (!QPrinterInfo::availablePrinters().isEmpty()) QSKIP("a printer is installed here");
    QTemporaryDir maison;
    const QByteArray ancienneMaison = qgetenv("HOME");
    // HOME has to change before the dialog opens, since the proposed path is built from it; the
    // file then lands in the temporary folder.
    qputenv("HOME", maison.path().toLocal8Bit());
    QString propose;
    outils({clique("BtPrint"), [&](QWidget* m) {
              auto* d = qobject_cast<QPrintDialog*>(m);
              QVERIFY2(d, "the print dialog");
              QVERIFY(QTest::qWaitForWindowExposed(d));
              propose = d->printer()->outputFileName();
              d->accept();
            }});
    // Put back before the checks: a failed QCOMPARE leaves the function at once, and later tests
    // would keep a home folder that is gone.
    qputenv("HOME", ancienneMaison);
    QCOMPARE(propose, QDir(maison.path()).filePath(QStringLiteral("ecluse.pdf")));
    // The file may be finished after the dialog closes, so its size is polled; each try builds a
    // new QFileInfo and therefore reads the disk again.
    QTRY_VERIFY(QFileInfo(propose).size() > 0);
  }

  // A line wider than the page goes on on the next line: nothing is lost.
  void impressionLigneTropLarge() {
    QTemporaryDir dossier;
    ecritDesProgrammes();
    const QString chemin = dossier.filePath(QStringLiteral("un nom bien long pour la page.PRG"));
    outils({clique("BtSaveAs"), choisitFichier(chemin)});
    // 60 mm less two margins of 10 leave 40 mm for the text, too little for the title with its
    // long path.
    const QString sortie = imprimeSur({60, 297}, dossier.filePath("etroit.pdf"));
    const QStringList lues = nonVides(sortie);
    const QStringList voulues = attendues(chemin);
    // More lines than expected proves that some were really broken; otherwise the comparison below
    // would not test wrapping.
    QVERIFY(lues.size() > voulues.size());
    const auto sansBlancs = [](QStringList l) {
      return l.join(QString()).remove(QRegularExpression(QStringLiteral("\\s")));
    };
    // A break may fall on a blank or inside a word, so all white space is removed and only the
    // sequence of characters is compared.
    QCOMPARE(sansBlancs(lues), sansBlancs(voulues));
  }
};

}  // namespace navilo

QTEST_MAIN(navilo::FichiersVueTest)
#include "fichiers_view_test.moc"
