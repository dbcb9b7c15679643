// The desktop's half of the cross-view test: plays a pupil's sequence
// (web/tests/croise/sequence.json) on the real windows, offscreen, on the
// simulated clock, and writes after each step what the pupil sees, read as
// the page's half reads the page (web/tests/croise.test.js), as one JSON array.
//   joueur_bureau SEQUENCE.json FIXTURES_DIR > SNAPSHOTS.json
// A file the sequence names is taken from the sequence's own folder when it
// lies there, else from FIXTURES_DIR; the files it saves go to a scratch folder.
#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QMimeData>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <cmath>
#include <cstdio>

#include "app/qt/navilo_qt.h"
#include "common/banc/horloge_manuelle.h"
#include "common/description_fenetres.h"
#include "common/qt/francais_qt.h"
#include "common/qt/widgets_qt.h"
#include "files/impression.h"

namespace navilo {
namespace {

QString q(std::string_view t) {
  return QString::fromUtf8(t.data(), static_cast<qsizetype>(t.size()));
}

QWidget* fenetre(const QString& nom) {
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (w->objectName() == nom) return w;
  }
  return nullptr;
}

bool montree(const QWidget* w) {
  return w && w->isVisible();
}

QJsonObject rect(int l, int t, int w, int h) {
  return {{"l", l}, {"t", t}, {"w", w}, {"h", h}};
}

QString libelle(QWidget* w) {
  if (auto* b = qobject_cast<QAbstractButton*>(w)) return b->text();
  if (auto* l = qobject_cast<QLabel*>(w)) return l->text();
  if (auto* g = qobject_cast<QGroupBox*>(w)) return g->title();
  return {};
}

// The printout's lines as the paper shows them, read back from the PDF file
// that the print dialog wrote: each word where pdftotext finds it, its line
// from its height on the page, and the blanks before it from the gap to the
// word before (or to the margin) in widths of a blank of the printer's font.
// Empty lines show as such; those after the last word do not show on paper.
QJsonArray lignesImprimees(const QString& pdf, const QPrinter& imprimante) {
  QProcess texte;
  texte.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
  QJsonArray l;
  if (!texte.waitForFinished(20000)) return l;
  const QString html = QString::fromUtf8(texte.readAllStandardOutput());
  // The font of the listing's printout, as the printer seam sets it.
  QFont police = qt::police(Famille::MsSansSerif, 11, kPoliceListing.gras);
  police.setPointSizeF(kPoliceListing.taillePoints);
  const QFontMetricsF m(police, &imprimante);
  const qreal enPoints = 72.0 / imprimante.resolution();
  const qreal blanc = m.horizontalAdvance(QLatin1Char(' ')) * enPoints;
  const qreal pas = m.lineSpacing() * enPoints;
  const QRectF zone = imprimante.pageLayout().paintRect(QPageLayout::Point);
  const int parPage = static_cast<int>((zone.height() - m.height() * enPoints) / pas + 1e-6) + 1;
  QStringList lignes;
  std::vector<qreal> fins;
  int page = -1;
  static const QRegularExpression mot(QStringLiteral(
      R"re(<page |<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="[\d.]+">([^<]*)</word>)re"));
  for (auto it = mot.globalMatch(html); it.hasNext();) {
    const QRegularExpressionMatch w = it.next();
    if (w.captured(0).startsWith(QLatin1String("<page"))) {
      ++page;
      continue;
    }
    const qreal x = w.captured(1).toDouble() - zone.left();
    const qreal haut = w.captured(2).toDouble() - zone.top();
    const int i = page * parPage + static_cast<int>(std::floor(haut / pas + 0.25));
    while (lignes.size() <= i) {
      lignes << QString();
      fins.push_back(0);
    }
    const auto k = static_cast<std::size_t>(i);
    const int blancs = static_cast<int>(std::lround((x - fins[k]) / blanc));
    QString t = w.captured(4);
    t.replace(QLatin1String("&apos;"), QLatin1String("'"))
        .replace(QLatin1String("&quot;"), QLatin1String("\""))
        .replace(QLatin1String("&lt;"), QLatin1String("<"))
        .replace(QLatin1String("&gt;"), QLatin1String(">"))
        .replace(QLatin1String("&amp;"), QLatin1String("&"));
    lignes[i] += QString(std::max(blancs, 0), QLatin1Char(' ')) + t;
    fins[k] = w.captured(3).toDouble() - zone.left();
  }
  for (const QString& t : lignes) l.push_back(t);
  return l;
}

class Joueur {
 public:
  Joueur(qt::NaviloQt& n, HorlogeManuelle& h, QJsonArray etapes, QString dossierSequence,
         QString fixtures)
      : n_(n),
        h_(h),
        etapes_(std::move(etapes)),
        dossierSequence_(std::move(dossierSequence)),
        fixtures_(std::move(fixtures)) {}

  void commence() {
    // The start-up about box opens at the first activation, outside any step:
    // the first snapshot is taken once it shows.
    externe_ = true;
    n_.form1.show();
    suivant();
  }
  bool fini() const { return fini_; }
  const QJsonArray& images() const { return images_; }

 private:
  // The modal windows on screen, the newest last.
  static QList<QWidget*> modales() {
    QList<QWidget*> m;
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (w->isVisible() && w->isModal()) m.push_back(w);
    }
    return m;
  }

  void suivant() {
    QTimer::singleShot(0, [this] { tour(); });
  }

  // One turn of whichever event loop runs: a step is taken once the previous
  // one has settled, that is once it opened a modal window or once every
  // handler it ran has returned but those that wait for a window on screen.
  void tour() {
    if (fini_) return;
    if (attente_) {
      if (repondImpression()) {
        suivant();
        return;
      }
      QWidget* m = QApplication::activeModalWidget();
      const bool nouvelle = m && !avant_.contains(m);
      if (externe_ && !m) {
        suivant();
        return;
      }
      const int bloquees = static_cast<int>(modales().size()) - (externeOuverte() ? 1 : 0);
      if (!nouvelle && !(externe_ && m) && profondeur_ != bloquees) {
        suivant();
        return;
      }
      externe_ = false;
      attente_ = false;
      // A window manager gives the keyboard back to the window under a box
      // that closed; the offscreen platform leaves no window active.
      if (!QApplication::activeWindow() || !QApplication::activeWindow()->isVisible()) {
        QWidget* haut = QApplication::activeModalWidget();
        (haut ? haut : &n_.form1)->activateWindow();
        if (!QTest::qWaitForWindowActive(haut ? haut : &n_.form1, 1000))
          qWarning("no window active");
      }
      // Whatever the handlers left in the queue reaches the widgets first.
      QCoreApplication::processEvents();
      images_.push_back(lit());
      if (qEnvironmentVariableIsSet("NAVILO_JOUEUR_TRACE")) {
        std::fprintf(
            stderr, "étape %d : %s\n", static_cast<int>(etape_),
            qPrintable(QJsonDocument(QJsonObject{{"s", images_.last().toObject()["status"]},
                                                 {"b", images_.last().toObject()["boite"]},
                                                 {"f", images_.last().toObject()["focus"]}})
                           .toJson(QJsonDocument::Compact)));
      }
      ++etape_;
    }
    if (etape_ > etapes_.size()) {
      fini_ = true;
      QCoreApplication::exit(0);
      return;
    }
    if (etape_ == 0) {
      attente_ = true;
      suivant();
      return;
    }
    const QJsonObject e = etapes_[etape_ - 1].toObject();
    avant_ = modales();
    attente_ = true;
    suivant();
    ++profondeur_;
    joue(e);
    --profondeur_;
  }

  // The start-up about box, which the window's activation opened, not a step.
  static bool externeOuverte() { return montree(fenetre(QStringLiteral("Apropos1"))); }

  QString fichier(const QString& nom) const {
    const QString ici = QDir(dossierSequence_).filePath(nom);
    return QFileInfo::exists(ici) ? ici : QDir(fixtures_).filePath(nom);
  }

  QWidget* controle(const QString& nom) {
    // The newest modal window first, then the editor, then the main window.
    QList<QWidget*> ou = modales();
    std::reverse(ou.begin(), ou.end());
    if (QWidget* ed = fenetre(QStringLiteral("Form_Prog")); montree(ed)) ou.push_back(ed);
    ou.push_back(&n_.form1);
    for (QWidget* f : ou) {
      if (f->objectName() == nom) return f;
      if (auto* w = f->findChild<QWidget*>(nom)) return w;
    }
    return nullptr;
  }

  void joue(const QJsonObject& e) {
    if (e.contains("clic")) {
      QWidget* w = controle(e["clic"].toString());
      // Only what the pupil can click: shown and enabled.
      if (!w || !w->isVisible() || !w->isEnabled()) {
        std::fprintf(stderr, "étape %d : %s ne se clique pas\n", static_cast<int>(etape_),
                     qPrintable(e["clic"].toString()));
        std::exit(1);
      }
      static_cast<QAbstractButton*>(w)->click();
    } else if (e.contains("boite")) {
      auto* b = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!b) {
        std::fprintf(stderr, "étape %d : pas de boîte pour %s\n", static_cast<int>(etape_),
                     qPrintable(e["boite"].toString()));
        std::exit(1);
      }
      for (QAbstractButton* bouton : b->buttons()) {
        if (bouton->text().remove(QLatin1Char('&')) == e["boite"].toString()) {
          bouton->click();
          return;
        }
      }
      qFatal("no button %s", qPrintable(e["boite"].toString()));
    } else if (e.contains("focus")) {
      // The pupil brings the keyboard to that control.
      QWidget* w = controle(e["focus"].toString());
      w->window()->activateWindow();
      if (!QTest::qWaitForWindowActive(w->window(), 1000)) qWarning("no window active");
      w->setFocus(Qt::TabFocusReason);
    } else if (e.contains("touche")) {
      QWidget* cible = QApplication::focusWidget();
      if (!cible) cible = QApplication::activeWindow();
      if (!cible) cible = &n_.form1;
      const QString t = e["touche"].toString();
      const Qt::Key k = t == QLatin1String("Tab")      ? Qt::Key_Tab
                        : t == QLatin1String("Escape") ? Qt::Key_Escape
                        : t == QLatin1String("Enter")  ? Qt::Key_Return
                                                       : Qt::Key_Space;
      QTest::keyClick(cible, k);
    } else if (e.contains("liste")) {
      // A click on the line, as the pupil chooses it.
      auto* liste = qobject_cast<QListWidget*>(controle(e["liste"].toString()));
      QListWidgetItem* ligne = liste->item(e["ligne"].toInt());
      liste->scrollToItem(ligne);
      QTest::mouseClick(liste->viewport(), Qt::LeftButton, Qt::NoModifier,
                        liste->visualItemRect(ligne).center());
    } else if (e.contains("onglet")) {
      qobject_cast<QTabBar*>(controle(QStringLiteral("TabSet1")))
          ->setCurrentIndex(e["onglet"].toInt());
    } else if (e.contains("depose")) {
      // A drag over the window, then its drop, as a file manager makes them.
      QMimeData donnees;
      donnees.setUrls({QUrl::fromLocalFile(fichier(e["depose"].toString()))});
      const QPoint ici = n_.form1.rect().center();
      QDragEnterEvent entre(ici, Qt::CopyAction, &donnees, Qt::LeftButton, Qt::NoModifier);
      QApplication::sendEvent(&n_.form1, &entre);
      QDropEvent lache(QPointF(ici), Qt::CopyAction, &donnees, Qt::LeftButton, Qt::NoModifier);
      QApplication::sendEvent(&n_.form1, &lache);
      // The drop is taken once the drag is over: at the next turn of the loop.
      QCoreApplication::processEvents();
    } else if (e.contains("attend")) {
      attend(e["attend"]);
    } else if (e.contains("ouvre") || e.contains("enregistreSous")) {
      auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      if (!d) {
        std::fprintf(stderr, "étape %d : pas de boîte de fichier\n", static_cast<int>(etape_));
        std::exit(1);
      }
      const bool ouvre = e.contains("ouvre");
      const QString chemin = ouvre ? fichier(e["ouvre"].toString())
                                   : QDir(sauves_.path()).filePath(e["enregistreSous"].toString());
      if (!ouvre) fichierSauve_ = chemin;
      // The whole name typed in the name field, then Enter: a folder that the
      // dialog has not listed yet cannot be chosen by selecting the file.
      auto* nom = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
      nom->setFocus();
      QTest::keyClick(nom, Qt::Key_A, Qt::ControlModifier);
      QTest::keyClicks(nom, chemin);
      QTest::keyClick(nom, Qt::Key_Return);
    } else if (e.contains("imprime")) {
      // The print dialog that this click opens is answered at the next turn
      // of its loop (tour), as the pupil prints to a PDF file.
      pdf_ = QDir(sauves_.path()).filePath(QStringLiteral("impression.pdf"));
      QFile::remove(pdf_);
      static_cast<QAbstractButton*>(controle(QStringLiteral("BtPrint")))->click();
    }
  }

  // Accepts the print dialog, its printer writing a PDF file; true when one
  // was open.
  bool repondImpression() {
    auto* d = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
    if (!d || pdf_.isEmpty() || !d->isVisible()) return false;
    // The dialog gives the printer the file named in its own field.
    auto* nom = d->findChild<QLineEdit*>(QStringLiteral("filename"));
    if (!nom) {
      std::fprintf(stderr, "étape %d : pas de nom de fichier à imprimer\n",
                   static_cast<int>(etape_));
      std::exit(1);
    }
    nom->setText(pdf_);
    imprimante_ = d->printer();
    d->accept();
    return true;
  }

  void attend(const QJsonValue& quoi) {
    const QList<QWidget*> avant = modales();
    auto boite = [&avant] {
      QWidget* m = QApplication::activeModalWidget();
      return m && !avant.contains(m);
    };
    const EtatEcluse& s = n_.coeur.form1.etat;
    std::function<bool()> cond;
    if (quoi.toString() == QLatin1String("repos")) {
      cond = [&s] { return s.Mouvement == 0; };
    } else if (quoi.toString() == QLatin1String("boite")) {
      cond = [] { return false; };
    } else {
      // Each of these state bytes at its value.
      const QJsonObject octets = quoi["octets"].toObject();
      cond = [&s, octets] {
        const std::uint8_t v[] = {s.Mouvement,       s.EauHaute,     s.Porte1Fermee,
                                  s.Porte2Fermee,    s.Vanne1Fermee, s.Vanne2Fermee,
                                  s.PositionPeniche, s.SensPeniche,  s.Mode};
        for (auto it = octets.begin(); it != octets.end(); ++it) {
          if (v[it.key().toInt()] != it.value().toInt()) return false;
        }
        return true;
      };
    }
    // A box that opens on the way ends the wait: the sequence answers it.
    bool vue = false;
    h_.jusqua([&] { return vue || (vue = boite()) || cond(); }, 400000);
  }

  // What the pupil sees, in the page's reading's form.
  QJsonObject lit() {
    QJsonObject o;
    Form1& f = n_.coeur.form1;
    o["caption"] = n_.form1.windowTitle();
    auto* ligne = n_.form1.findChild<qt::LigneEtat*>(QStringLiteral("PInfobasse"));
    // The status line draws its text centred on its width (Panneau's client).
    o["status"] = QJsonObject{{"texte", ligne->texte()},
                              {"alignement", QStringLiteral("centre")},
                              {"gras", ligne->client()->font().bold()}};
    QJsonArray lignes;
    auto* liste = n_.form1.findChild<qt::ListeSimple*>(QStringLiteral("ListeProg"));
    for (int i = 0; i < liste->count(); ++i) lignes.push_back(liste->item(i)->text());
    auto* onglets = n_.form1.findChild<QTabBar*>(QStringLiteral("TabSet1"));
    o["listing"] = QJsonObject{{"lignes", lignes},
                               {"selection", liste->ligneChoisie()},
                               {"onglet", onglets->currentIndex()}};
    QJsonObject controles;
    for (const FenetreDecrite* d : fenetresDecrites()) {
      QWidget* fen = d->nom == "Form1" ? &n_.form1 : fenetre(q(d->nom));
      if (!montree(fen)) continue;
      for (const ControleDecrit& c : d->controles) {
        QWidget* w = fen->findChild<QWidget*>(q(c.nom));
        if (!w) continue;
        const QRect r = w->geometry();
        controles[q(d->nom) + QLatin1Char('.') + q(c.nom)] =
            QJsonObject{{"libelle", libelle(w)},
                        {"montre", w->isVisible()},
                        {"actif", w->isEnabled()},
                        {"rect", rect(r.x(), r.y(), r.width(), r.height())}};
      }
    }
    o["controles"] = controles;
    QJsonObject boite;
    if (QWidget* m = QApplication::activeModalWidget()) {
      boite["titre"] = m->windowTitle();
      if (auto* b = qobject_cast<QMessageBox*>(m)) {
        boite["texte"] = b->text();
        QJsonArray boutons;
        for (QAbstractButton* x : b->buttons()) boutons.push_back(x->text().remove('&'));
        boite["boutons"] = boutons;
        boite["defaut"] = b->defaultButton() ? b->defaultButton()->text().remove('&') : QString();
      } else if (qobject_cast<QFileDialog*>(m)) {
        // The page's own file box stands for it, read as the page's is: its
        // buttons that show.
        boite["fenetre"] = QStringLiteral("DlgFichier");
        QJsonArray boutons;
        for (QAbstractButton* x : m->findChild<QDialogButtonBox*>()->buttons()) {
          if (x->isVisible()) boutons.push_back(x->text().remove('&'));
        }
        boite["boutons"] = boutons;
      } else {
        boite["fenetre"] = m->objectName();
      }
    }
    o["boite"] = boite;
    QWidget* ed = fenetre(QStringLiteral("Form_Prog"));
    if (montree(ed)) {
      // Its frame's corner from the main window's client area, where both views
      // place it from, and its client area's size.
      const QPoint p = ed->frameGeometry().topLeft() - n_.form1.mapToGlobal(QPoint(0, 0));
      o["editeur"] = rect(p.x(), p.y(), ed->width(), ed->height());
    } else {
      o["editeur"] = QJsonValue();
    }
    QWidget* focus = QApplication::focusWidget();
    o["focus"] = focus ? focus->objectName() : QString();
    // The file dialog's name field, under the page's name for its own.
    if (focus && qobject_cast<QFileDialog*>(focus->window()) &&
        focus->objectName() == QLatin1String("fileNameEdit"))
      o["focus"] = QStringLiteral("nomFichier");
    // What a screen reader says of the scene.
    o["scene"] = n_.form1.scene()->accessibleDescription();
    if (!fichierSauve_.isEmpty()) {
      QFile sauve(fichierSauve_);
      o["fichier"] = sauve.open(QIODevice::ReadOnly) ? QString::fromLatin1(sauve.readAll().toHex())
                                                     : QString();
      fichierSauve_.clear();
    }
    if (!pdf_.isEmpty()) {
      o["impression"] = lignesImprimees(pdf_, *imprimante_);
      pdf_.clear();
    }
    (void)f;
    return o;
  }

  qt::NaviloQt& n_;
  HorlogeManuelle& h_;
  QJsonArray etapes_;
  QString dossierSequence_;
  QString fixtures_;
  QTemporaryDir sauves_;
  // Read into the snapshot of the step that made them: the file saved, the
  // printout.
  QString fichierSauve_;
  QString pdf_;
  QPrinter* imprimante_ = nullptr;  // the printing module's, kept to the end
  QJsonArray images_;
  qsizetype etape_ = 0;
  int profondeur_ = 0;
  bool attente_ = false;
  bool externe_ = false;
  bool fini_ = false;
  QList<QWidget*> avant_;
};

}  // namespace
}  // namespace navilo

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc != 3) {
    std::fprintf(stderr, "usage : joueur_bureau SEQUENCE.json DOSSIER_DES_FICHIERS\n");
    return 2;
  }
  QFile f(QString::fromLocal8Bit(argv[1]));
  if (!f.open(QIODevice::ReadOnly)) return 2;
  const QJsonArray etapes = QJsonDocument::fromJson(f.readAll()).array();
  navilo::qt::installeApparence();
  // The toolkit's own dialogs in French, as the simulator sets them up.
  navilo::qt::installeFrancais();
  navilo::HorlogeManuelle horloge;
  navilo::qt::NaviloQt n(QStringLiteral(NAVILO_SOURCE_DIR "/assets"), &horloge);
  navilo::Joueur joueur(n, horloge, etapes,
                        QFileInfo(QString::fromLocal8Bit(argv[1])).absolutePath(),
                        QString::fromLocal8Bit(argv[2]));
  joueur.commence();
  QApplication::exec();
  if (!joueur.fini()) return 1;
  std::fputs(QJsonDocument(joueur.images()).toJson(QJsonDocument::Indented).constData(), stdout);
  return 0;
}
