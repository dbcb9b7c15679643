// The pilot run on the real windows, offscreen: the worked passage typed in the
// editor as a pupil types it, then driven by the buttons; a click in the listing
// and "Stop" during a run; what the window shows behind the checker's refusal
// and behind an alarm. The timers tick on the simulated clock, but for one check
// that the real timers drive the run.
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTabBar>
#include <algorithm>
#include <string>
#include <vector>

#include "tests/support/exemple_pilotage.h"
#include "tests/view/aide_vue.h"

namespace navilo {

using test::dans;

class PilotageViewTest : public QObject, test::SimulateurSurHorloge {
  Q_OBJECT

 private:
  QWidget* principal(const char* nom) { return dans(&n->form1, nom); }
  qt::ListeSimple* listing() { return dans<qt::ListeSimple>(&n->form1, "ListeProg"); }
  Form1& coeur() { return n->coeur.form1; }

  void clicSurItem(QListWidget* liste, int ligne) {
    const QRect r = liste->visualItemRect(liste->item(ligne));
    QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, r.center());
  }
  void clic(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton); }

  // Types the program on the current tab, phrase by phrase, with "Ajoute".
  void tape(const std::vector<std::string>& codes) {
    auto* actions = dans<QListWidget>(n->formProg, "LbAction");
    auto* conditions = dans<QListWidget>(n->formProg, "LbCond");
    for (const std::string& code : codes) {
      const auto a = std::find(kCodesAction.begin(), kCodesAction.end(), code);
      if (a != kCodesAction.end()) {
        clicSurItem(actions, static_cast<int>(a - kCodesAction.begin()));
      } else {
        const auto c = std::find(kCodesCondition.begin(), kCodesCondition.end(), code);
        QVERIFY2(c != kCodesCondition.end(), code.c_str());
        clicSurItem(conditions, static_cast<int>(c - kCodesCondition.begin()));
      }
      clic(dans(n->formProg, "BtAjoute"));
    }
  }

  // Runs the simulated clock until pred holds.
  void attends(const std::function<bool()>& pred, const char* quoi) {
    horloge->jusqua(pred);
    if (!pred()) QFAIL(quoi);
  }
  QTabBar* onglets() { return dans<QTabBar>(&n->form1, "TabSet1"); }

  // What the window showed while a message box was open.
  struct Derriere {
    QString texte;
    int onglet = -2;
    int ligne = -2;
    QString ligneVue;
    QString etat;
  };
  // Answers the next message box with its first button, noting what the main
  // window shows behind it.
  void noteDerriere(Derriere& d) {
    test::surProchaineModale([this, &d](QWidget* m) {
      auto* boite = qobject_cast<QMessageBox*>(m);
      QVERIFY(boite);
      d.texte = boite->text();
      d.onglet = onglets()->currentIndex();
      d.ligne = listing()->ligneChoisie();
      if (d.ligne >= 0) d.ligneVue = listing()->item(d.ligne)->text();
      d.etat = dans<qt::Panneau>(&n->form1, "PInfobasse")->texte();
      boite->buttons().front()->click();
    });
  }

 private slots:
  void init() { demarreSurHorloge(); }
  void cleanup() { arreteSurHorloge(); }

  // The real timers are wired: once a barge arrives in a run, both tick and the
  // window follows them.
  void lesVraisTimersTournent() {
    n.reset();
    n = test::demarre();
    clic(principal("ISwOff"));
    exemple::charge(coeur().programmes, exemple::kProgGauche, exemple::kProgDroite);
    n->form1.suit();
    clic(principal("BtPilote"));
    int tops1 = 0, tops2 = 0;
    const auto suivi1 = n->timer1.apresTop, suivi2 = n->timer2.apresTop;
    n->timer1.apresTop = [&, suivi1] {
      suivi1();
      ++tops1;
    };
    n->timer2.apresTop = [&, suivi2] {
      suivi2();
      ++tops2;
    };
    clic(principal("BtBateauG"));
    const QString arrivee = dans<qt::Panneau>(&n->form1, "PInfobasse")->texte();
    const int depart = coeur().ecluse.scene.Ibateau1.left;
    QTRY_VERIFY_WITH_TIMEOUT(tops1 >= 2 && tops2 >= 2, 10000);
    n->timer1.apresTop = suivi1;
    n->timer2.apresTop = suivi2;
    QVERIFY(coeur().ecluse.scene.Ibateau1.left > depart);
    QCOMPARE(arrivee, QStringLiteral(" La péniche arrive"));
  }

  // The checker selects the line at fault on its program's tab before it says
  // why: the window shows both while its box is open.
  void leRefusSeVoitDerriereSaBoite() {
    clic(principal("ISwOff"));
    const std::vector<std::string> deuxActions = {"eFVD", "tN", "eOVG", "eOPG", "tP1O", "r"};
    exemple::charge(coeur().programmes, exemple::kProgGauche, deuxActions);
    n->form1.suit();
    clicSurItem(listing(), 0);
    QCOMPARE(onglets()->currentIndex(), 0);
    Derriere d;
    noteDerriere(d);
    clic(principal("BtPilote"));
    QCOMPARE(d.texte, QStringLiteral("Deux Actions doivent être séparées par une Condition"));
    QCOMPARE(d.onglet, 1);
    QCOMPARE(d.ligne, 3);
    QCOMPARE(d.ligneVue, QString::fromStdString(coeur().programmes.ListeProg.items[3]));
    QCOMPARE(coeur().etat.Mode, kModeProgrammation);
    QCOMPARE(listing()->ligneChoisie(), 3);
  }

  // An alarm of the left program while the right one was listed: behind the
  // box, the left program's listing with the step that raised it.
  void lAlarmeSeVoitSurLeProgrammeQuiLaLevee() {
    clic(principal("ISwOff"));
    exemple::charge(coeur().programmes, {"eOPG", "tP1O", "r"}, {"eFVD", "tN", "r"});
    n->form1.suit();
    clic(principal("BtPilote"));
    QCOMPARE(onglets()->currentIndex(), 1);
    clic(principal("BtBateauG"));
    Derriere d;
    noteDerriere(d);
    attends([&] { return !d.texte.isEmpty(); }, "the alarm");
    QCOMPARE(d.texte,
             QStringLiteral("Ouverture de la porte impossible \nle niveau d'eau n'est pas bas !"));
    QCOMPARE(d.onglet, 0);
    QCOMPARE(d.ligne, 1);
    QCOMPARE(d.ligneVue, QStringLiteral("  jusqu'à Porte 1 Ouverte"));
  }

  void lExempleTapeConduitUnePenicheDeGaucheADroite() {
    clic(principal("ISwOff"));
    tape(exemple::kProgGauche);
    const QStringList attendu = {"0 Fermer Vanne 2",         "  jusqu'à ..aucune attente",
                                 "1 Ouvrir Vanne 1",         "  jusqu'à Eau en Bas",
                                 "2 Ouvrir Porte 1",         "  jusqu'à Porte 1 Ouverte",
                                 "3 Aucune Action",          "  jusqu'à Péniche Centre",
                                 "4 Fermer Porte 1",         "  jusqu'à Porte 1 Fermée",
                                 "5 Fermer Vanne 1",         "  jusqu'à ..aucune attente",
                                 "6 Ouvrir Vanne 2",         "  jusqu'à Eau en Haut",
                                 "7 Ouvrir Porte 2",         "  jusqu'à Porte 2 Ouverte",
                                 "8 Aucune Action",          "  jusqu'à Péniche Droite",
                                 "9 Fermer Porte 2",         "  jusqu'à Porte 2 Fermée",
                                 "^ Retour Debut de Cycle ^"};
    for (int i = 0; i < attendu.size(); ++i) QCOMPARE(listing()->item(i)->text(), attendu[i]);
    auto* onglets = dans<QTabBar>(&n->form1, "TabSet1");
    QTest::mouseClick(onglets, Qt::LeftButton, {}, onglets->tabRect(1).center());
    tape(exemple::kProgDroite);
    QCOMPARE(coeur().programmes.ProgGauche, exemple::programme(exemple::kProgGauche));
    QCOMPARE(coeur().programmes.ProgDroite, exemple::programme(exemple::kProgDroite));

    // The highlighted line after every tick of the run, each change once.
    std::vector<int> surlignes;
    const auto suivi = n->timer2.apresTop;
    n->timer2.apresTop = [&, suivi] {
      suivi();
      const int l = listing()->ligneChoisie();
      if (surlignes.empty() || surlignes.back() != l) surlignes.push_back(l);
    };

    clic(principal("BtPilote"));
    QVERIFY(!n->formProg->isVisible());
    QCOMPARE(n->form1.windowTitle(), QStringLiteral("Navilo V1.4 - Mode Pilotage - "));
    QCOMPARE(dans<QLabel>(&n->form1, "Label4")->text(), QStringLiteral("Mode Pilotage"));
    QCOMPARE(dans<qt::Panneau>(&n->form1, "PInfobasse")->texte(),
             QStringLiteral(" Attente de la péniche.."));
    QCOMPARE(onglets->currentIndex(), 1);
    QVERIFY(!onglets->isEnabled());
    QCOMPARE(listing()->ligneChoisie(), -1);
    QVERIFY(!principal("BtPilote")->isEnabled());
    QVERIFY(principal("BtStop")->isEnabled());

    clic(principal("BtBateauG"));
    attends([&] { return listing()->ligneChoisie() == 1; }, "the first step");
    QCOMPARE(onglets->currentIndex(), 0);
    QCOMPARE(dans<QLabel>(&n->form1, "Label7")->text(), QStringLiteral("Péniche arrive à Gauche"));
    QCOMPARE(listing()->item(0)->text(), QStringLiteral("0 Fermer Vanne 2"));

    attends([&] { return exemple::attendLaPeniche(coeur()); }, "the wait for the chamber");
    QCOMPARE(listing()->ligneChoisie(), 7);
    clic(principal("BtBateauAv"));
    attends([&] { return exemple::attendLaPeniche(coeur()); }, "the wait for the right");
    QCOMPARE(listing()->ligneChoisie(), 17);
    clic(principal("BtBateauAv"));
    attends([&] { return exemple::attendLaSuivante(coeur()); }, "the return line");
    QCOMPARE(coeur().etat.PositionPeniche, kPasDePeniche);
    QVERIFY(!coeur().ecluse.scene.Ibateau1.visible);
    QCOMPARE(listing()->ligneChoisie(), -1);
    QCOMPARE(dans<qt::Panneau>(&n->form1, "PInfobasse")->texte(),
             QStringLiteral(" Attente de la péniche.."));
    QCOMPARE(surlignes, (std::vector<int>{-1, 1, 3, 5, 7, 9, 11, 13, 15, 17, 19, -1}));
    QVERIFY(n->timer2.enabled());
    QVERIFY(principal("BtBateauG")->isEnabled());
    QVERIFY(principal("BtBateauD")->isEnabled());
    n->timer2.apresTop = suivi;
  }

  void unClicDansLeListingPuisStop() {
    clic(principal("ISwOff"));
    exemple::charge(coeur().programmes, exemple::kProgGauche, exemple::kProgDroite);
    n->form1.suit();
    clic(principal("BtPilote"));
    clic(principal("BtBateauG"));
    attends([&] { return exemple::attendLaPeniche(coeur()); }, "the wait for the chamber");
    QCOMPARE(listing()->ligneChoisie(), 7);
    clicSurItem(listing(), 12);
    QCOMPARE(listing()->ligneChoisie(), 8);
    QCOMPARE(coeur().programmes.LigneCourante, 8);

    // Stop while the barge moves in.
    clic(principal("BtBateauAv"));
    QVERIFY(coeur().etat.Mouvement != kAucunMouvement);
    clic(principal("BtStop"));
    QVERIFY(!n->timer2.enabled());
    QVERIFY(n->formProg->isVisible());
    QCOMPARE(n->form1.windowTitle(), QStringLiteral("Navilo V1.4 - Mode Programmation - "));
    QVERIFY(principal("BtPilote")->isEnabled());
    QVERIFY(!principal("BtStop")->isEnabled());
    QVERIFY(dans<QTabBar>(&n->form1, "TabSet1")->isEnabled());
    QCOMPARE(listing()->ligneChoisie(), 8);
    horloge->avance(500);
    QCOMPARE(coeur().etat.Mode, kModeProgrammation);
    QCOMPARE(coeur().programmes.LigneCourante, 8);
  }
};

}  // namespace navilo

QTEST_MAIN(navilo::PilotageViewTest)
#include "pilotage_view_test.moc"
