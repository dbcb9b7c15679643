// The names a pupil reads in the real file dialogs, with the program files'
// type installed as the package installs it: its long French comment fills the
// Type column, which must not leave the Name column too narrow to read. Runs
// with a home, settings and data folders of its own, so the dialogs start with
// no state kept from an earlier run.
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QMimeDatabase>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QTreeView>
#include <memory>
#include <vector>

#include "common/qt/francais_qt.h"
#include "files/fichier_prg.h"
#include "tests/support/exemple_pilotage.h"
#include "tests/view/aide_vue.h"

namespace navilo {
namespace {

QString gClasse;

// What a painting writes, text by text, where it writes it: the texts exactly
// as they are shown, cut with their ellipsis where they were cut.
class TextesPeints : public QPaintDevice {
 public:
  struct Texte {
    QPointF ou;
    QString texte;
  };

  explicit TextesPeints(QSize taille) : taille_(taille) {}
  QPaintEngine* paintEngine() const override { return &moteur_; }
  const std::vector<Texte>& textes() const { return moteur_.textes; }

 protected:
  int metric(PaintDeviceMetric m) const override {
    const int ppp = qRound(QGuiApplication::primaryScreen()->logicalDotsPerInch());
    switch (m) {
      case PdmWidth:
        return taille_.width();
      case PdmHeight:
        return taille_.height();
      case PdmDpiX:
      case PdmDpiY:
      case PdmPhysicalDpiX:
      case PdmPhysicalDpiY:
        return ppp;
      case PdmWidthMM:
        return taille_.width() * 254 / (10 * ppp);
      case PdmHeightMM:
        return taille_.height() * 254 / (10 * ppp);
      case PdmNumColors:
        return 1 << 24;
      case PdmDepth:
        return 32;
      case PdmDevicePixelRatio:
        return 1;
      case PdmDevicePixelRatioScaled:
        return int(devicePixelRatioFScale());
    }
    return 0;
  }

 private:
  class Moteur : public QPaintEngine {
   public:
    std::vector<Texte> textes;
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    using QPaintEngine::drawPolygon;
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    void drawTextItem(const QPointF& p, const QTextItem& t) override {
      textes.push_back({painter()->transform().map(p), t.text()});
    }
    Type type() const override { return User; }
  };

  QSize taille_;
  mutable Moteur moteur_;
};

// The text the dialog's list shows in the Name column on the row of this file;
// empty while the file is not listed.
QString nomMontre(QTreeView* vue, const QString& nom) {
  const QAbstractItemModel* modele = vue->model();
  QModelIndex ligne;
  for (int r = 0; r < modele->rowCount(vue->rootIndex()); ++r) {
    const QModelIndex i = modele->index(r, 0, vue->rootIndex());
    if (i.data().toString() == nom) ligne = i;
  }
  if (!ligne.isValid()) return {};
  vue->scrollTo(ligne);
  const QRect cellule = vue->visualRect(ligne);
  TextesPeints peints(vue->viewport()->size());
  vue->viewport()->render(&peints);
  QString montre;
  for (const auto& t : peints.textes()) {
    if (cellule.contains(t.ou.toPoint())) montre += t.texte;
  }
  return montre;
}

}  // namespace

class ColonnesVueTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    // The type as the package installs it.
    const QMimeType type = QMimeDatabase().mimeTypeForFile(gClasse + "/DUPONT-A.PRG");
    QCOMPARE(type.name(), QStringLiteral("application/x-navilo-prg"));
    QCOMPARE(type.comment(), QStringLiteral("Programme de pilotage de l'écluse"));
  }

  // Both dialogs, first with no state kept by the toolkit, then once each has
  // kept its own on closing.
  void nomsEntiers_data() {
    QTest::addColumn<bool>("ouvrir");
    QTest::newRow("ouvrir, premier") << true;
    QTest::newRow("enregistrer sous, premier") << false;
    QTest::newRow("ouvrir, ensuite") << true;
    QTest::newRow("enregistrer sous, ensuite") << false;
  }
  void nomsEntiers() {
    QFETCH(bool, ouvrir);
    const std::unique_ptr<qt::NaviloQt> n = test::demarre();
    QTest::mouseClick(n->form1.findChild<QWidget*>("ISwOff"), Qt::LeftButton);
    // The current file's folder is the one the dialogs show.
    n->coeur.form1.fichiers.ouvrePrg((gClasse + "/DUPONT-A.PRG").toStdString());
    QCOMPARE(n->coeur.form1.fichiers.CheminFichier, (gClasse + "/DUPONT-A.PRG").toStdString());

    const QStringList noms = {QStringLiteral("DUPONT-A.PRG"),
                              QStringLiteral("martin-louise-5b-ecluse-v2.PRG")};
    QCOMPARE(noms[0].size(), 12);
    QCOMPARE(noms[1].size(), 30);
    QStringList montres;
    int largeurType = 0, largeurDate = 0, debordement = 0;
    bool vu = false;
    test::surProchaineModale([&](QWidget* m) {
      auto* d = qobject_cast<QFileDialog*>(m);
      QVERIFY(d);
      const std::unique_ptr<QFileDialog, void (*)(QFileDialog*)> ferme(
          d, [](QFileDialog* f) { f->reject(); });
      vu = true;
      QVERIFY(QTest::qWaitForWindowExposed(d));
      // The view a pupil gets, not one the test asks for.
      QCOMPARE(d->viewMode(), QFileDialog::Detail);
      auto* vue = d->findChild<QTreeView*>(QStringLiteral("treeView"));
      QVERIFY(vue && vue->isVisible());
      QTRY_VERIFY_WITH_TIMEOUT(
          !nomMontre(vue, noms[0]).isEmpty() && !nomMontre(vue, noms[1]).isEmpty(), 10000);
      // Once the folder is listed, the columns settle; what they show then.
      (void)QTest::qWaitFor([&] { return nomMontre(vue, noms[1]) == noms[1]; }, 2000);
      for (const QString& nom : noms) montres << nomMontre(vue, nom);
      // Narrowed by the pupil to the toolkit's own width: the names stay whole.
      d->resize(631, d->height());
      (void)QTest::qWaitFor([&] { return vue->header()->length() <= vue->viewport()->width(); },
                            2000);
      for (const QString& nom : noms) montres << nomMontre(vue, nom);
      largeurType = vue->header()->sectionSize(2);
      largeurDate = vue->header()->sectionSize(3);
      debordement = vue->header()->length() - vue->viewport()->width();
    });
    if (ouvrir) {
      n->coeur.form1.fichiers.LoadPrg();
    } else {
      n->coeur.form1.fichiers.SavePrg(false);
    }
    QVERIFY(vu);
    QCOMPARE(montres, noms + noms);
    // The type and the date share what is left, within the list's width.
    const int colonne = QFontMetrics(n->form1.font()).averageCharWidth() * 4;
    QVERIFY2(largeurType >= colonne && largeurDate >= colonne,
             qPrintable(QStringLiteral("%1 %2").arg(largeurType).arg(largeurDate)));
    QVERIFY2(debordement <= 0, qPrintable(QString::number(debordement)));
  }
};

}  // namespace navilo

int main(int argc, char** argv) {
  QTemporaryDir racine;
  const QDir r(racine.path());
  const QString maison = r.absoluteFilePath(QStringLiteral("maison"));
  const QString reglages = r.absoluteFilePath(QStringLiteral("reglages"));
  const QString donnees = r.absoluteFilePath(QStringLiteral("donnees"));
  navilo::gClasse = maison + QStringLiteral("/classe");
  for (const QString& d : {maison, reglages, donnees + "/mime/packages", navilo::gClasse}) {
    QDir().mkpath(d);
  }
  // The program files' type, installed in a data folder of the test's own as
  // the package installs it in the system's.
  if (!QFile::copy(QStringLiteral(NAVILO_SOURCE_DIR "/assets/navilo-prg.xml"),
                   donnees + "/mime/packages/navilo-prg.xml") ||
      QProcess::execute(QStringLiteral("update-mime-database"), {donnees + "/mime"}) != 0) {
    qFatal("the program files' type could not be installed");
  }
  qputenv("HOME", maison.toUtf8());
  qputenv("XDG_CONFIG_HOME", reglages.toUtf8());
  qputenv("XDG_DATA_HOME", donnees.toUtf8());
  qunsetenv("XDG_DOCUMENTS_DIR");
  for (const char* nom : {"DUPONT-A.PRG", "martin-louise-5b-ecluse-v2.PRG"}) {
    QFile f(navilo::gClasse + "/" + QString::fromLatin1(nom));
    const std::string octets =
        navilo::octetsPrg(navilo::exemple::programme(navilo::exemple::kProgGauche),
                          navilo::exemple::programme(navilo::exemple::kProgDroite));
    if (!f.open(QIODevice::WriteOnly) ||
        f.write(octets.data(), static_cast<qint64>(octets.size())) != qint64(octets.size())) {
      qFatal("cannot write %s", nom);
    }
  }
  QApplication app(argc, argv);
  navilo::qt::installeFrancais();
  navilo::ColonnesVueTest t;
  return QTest::qExec(&t, argc, argv);
}

#include "colonnes_view_test.moc"
