// The Modbus server on the real windows and real sockets of the loopback
// address, its controller a libmodbus client on a thread of its own as a
// programmable controller beside the simulator: a passage each way read and
// pressed as a controller's program does, step for step as by the buttons; the
// alarm box on the screen, read and acknowledged by the controller; faulty
// requests, too many clients and a silent one while the window still answers;
// nothing opened while the server is off; the window's own button.
#include <modbus.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <array>
#include <atomic>
#include <cerrno>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "modbus/carte.h"
#include "modbus/qt/serveur_qt.h"
#include "tests/view/aide_vue.h"

namespace navilo {

using namespace navilo::modbus;
using test::dans;

namespace {

// The sockets this process holds.
int prises() {
  int n = 0;
  for (const auto& e : std::filesystem::directory_iterator("/proc/self/fd")) {
    std::error_code erreur;
    const auto cible = std::filesystem::read_symlink(e.path(), erreur);
    if (!erreur && cible.string().rfind("socket:", 0) == 0) ++n;
  }
  return n;
}

// A programmable controller's side: libmodbus's client on the loopback address.
class Controleur {
 public:
  explicit Controleur(int port) : ctx_(modbus_new_tcp("127.0.0.1", port)) {
    modbus_set_response_timeout(ctx_, 10, 0);
    connecte = modbus_connect(ctx_) == 0;
  }
  ~Controleur() {
    modbus_close(ctx_);
    modbus_free(ctx_);
  }
  Controleur(const Controleur&) = delete;
  Controleur& operator=(const Controleur&) = delete;

  std::array<std::uint8_t, kNombreEntrees> capteurs() {
    std::array<std::uint8_t, kNombreEntrees> c{};
    if (modbus_read_input_bits(ctx_, 0, kNombreEntrees, c.data()) != kNombreEntrees) ++erreurs;
    return c;
  }
  std::uint16_t registre(int adresse) {
    std::uint16_t r = 0xFFFF;
    if (modbus_read_input_registers(ctx_, adresse, 1, &r) != 1) ++erreurs;
    return r;
  }
  void appuie(int bobine) {
    if (modbus_write_bit(ctx_, bobine, 1) != 1 || modbus_write_bit(ctx_, bobine, 0) != 1) {
      ++erreurs;
    }
  }
  // Polls until the input has the value and nothing moves, as a controller's
  // program waits for its transition; false after many polls.
  bool attend(int entree, bool valeur) {
    for (int i = 0; i < 200000; ++i) {
      const auto c = capteurs();
      if (erreurs) return false;
      if (static_cast<bool>(c[entree]) == valeur && !c[kEntreeMouvementEnCours]) return true;
    }
    return false;
  }
  modbus_t* ctx() { return ctx_; }

  bool connecte = false;
  int erreurs = 0;

 private:
  modbus_t* ctx_;
};

struct Etape {
  std::uint16_t bobine;
  std::uint16_t entree;  // what the controller waits for after the press
  bool valeur;
};

const std::vector<Etape> kPassage = {
    // From the left.
    {kBobineArriveGauche, kEntreePenicheAttenteGauche, true},
    {kBobineFermeV2, kEntreeVanne2Ouverte, false},
    {kBobineOuvreV1, kEntreeEauBasse, true},
    {kBobineOuvreP1, kEntreePorte1Ouverte, true},
    {kBobineAvancePeniche, kEntreePenicheDansSas, true},
    {kBobineFermeP1, kEntreePorte1Fermee, true},
    {kBobineFermeV1, kEntreeVanne1Ouverte, false},
    {kBobineOuvreV2, kEntreeEauHaute, true},
    {kBobineOuvreP2, kEntreePorte2Ouverte, true},
    {kBobineAvancePeniche, kEntreePasDePeniche, true},
    // Back from the right.
    {kBobineArriveDroite, kEntreePenicheAttenteDroite, true},
    {kBobineAvancePeniche, kEntreePenicheDansSas, true},
    {kBobineFermeP2, kEntreePorte2Fermee, true},
    {kBobineFermeV2, kEntreeVanne2Ouverte, false},
    {kBobineOuvreV1, kEntreeEauBasse, true},
    {kBobineOuvreP1, kEntreePorte1Ouverte, true},
    {kBobineAvancePeniche, kEntreePasDePeniche, true},
};

// The names of the buttons in the main window, by coil.
const std::array<const char*, kBobineAcquitteAlarme> kNomsBoutons = {
    "BtFermeP1",     "BtOuvreP1",     "BtFermeP2", "BtOuvreP2", "BtFermeVanne1", "BtOuvreVanne1",
    "BtFermeVanne2", "BtOuvreVanne2", "BtBateauG", "BtBateauD", "BtBateauAv"};

struct Instantane {
  EtatEcluse etat;
  std::string status;
  bool operator==(const Instantane&) const = default;
};

}  // namespace

class ModbusViewTest : public QObject, test::SimulateurSurHorloge {
  Q_OBJECT

 private:
  Form1& coeur() { return n->coeur.form1; }
  Instantane instantane() { return {coeur().etat, coeur().PInfobasse.caption}; }

  void lance() {
    serveur = std::make_unique<qt::ServeurModbusQt>(*n);
    const auto erreur = serveur->demarre({"127.0.0.1", 0});
    QVERIFY2(!erreur, erreur ? erreur->c_str() : "");
    port = serveur->serveur.adresse().port;
  }
  // Runs the controller on its own thread while this one runs the event loop,
  // the simulated clock ticking whenever a motion runs.
  void pendantQue(const std::function<void()>& controleur) {
    std::atomic<bool> fini = false;
    QTimer horlogeVive;
    horlogeVive.setInterval(0);
    connect(&horlogeVive, &QTimer::timeout, this, [this] {
      if (coeur().etat.Mouvement) horloge->prochainTop();
    });
    horlogeVive.start();
    std::thread t([&] {
      controleur();
      fini = true;
    });
    const bool fin = QTest::qWaitFor([&] { return fini.load(); }, 120000);
    if (!fin) qFatal("the controller did not finish");
    t.join();
  }
  // Runs f on this thread, the controller's thread waiting for it.
  void ici(const std::function<void()>& f) {
    QMetaObject::invokeMethod(this, f, Qt::BlockingQueuedConnection);
  }

  std::unique_ptr<qt::ServeurModbusQt> serveur;
  int port = 0;

 private slots:
  void init() { demarreSurHorloge(); }
  void cleanup() {
    serveur.reset();
    arreteSurHorloge();
  }

  void passageDansChaqueSensPasAPasCommeAuxBoutons() {
    // By the buttons first, on the same simulator.
    std::vector<Instantane> parBoutons;
    for (const Etape& e : kPassage) {
      QTest::mouseClick(dans(&n->form1, kNomsBoutons[e.bobine]), Qt::LeftButton);
      horloge->jusqua([this] { return coeur().etat.Mouvement == 0; });
      parBoutons.push_back(instantane());
    }
    QCOMPARE(coeur().etat.PositionPeniche, kPasDePeniche);
    QCOMPARE(coeur().etat.SensPeniche, 1);
    arreteSurHorloge();
    demarreSurHorloge();
    lance();
    std::vector<Instantane> parAutomate;
    std::vector<int> etapesManquees;
    int erreurs = -1;
    pendantQue([&] {
      Controleur automate(port);
      for (std::size_t i = 0; i < kPassage.size() && automate.connecte; ++i) {
        automate.appuie(kPassage[i].bobine);
        if (!automate.attend(kPassage[i].entree, kPassage[i].valeur)) {
          etapesManquees.push_back(static_cast<int>(i));
          break;
        }
        ici([&] { parAutomate.push_back(instantane()); });
      }
      erreurs = automate.connecte ? automate.erreurs : 1000;
    });
    QCOMPARE(erreurs, 0);
    QVERIFY(etapesManquees.empty());
    QCOMPARE(parAutomate.size(), parBoutons.size());
    for (std::size_t i = 0; i < parBoutons.size(); ++i) {
      QVERIFY2(parAutomate[i] == parBoutons[i], kNomsBobines[kPassage[i].bobine].nom);
    }
    // The window followed the controller's presses as it follows the buttons'.
    QCOMPARE(dans<qt::LigneEtat>(&n->form1, "PInfobasse")->texte(),
             QString::fromStdString(coeur().PInfobasse.caption));
    QVERIFY(dans(&n->form1, "BtBateauG")->isEnabled());
    QVERIFY(!dans(&n->form1, "BtBateauAv")->isEnabled());
    QVERIFY(!QApplication::activeModalWidget());
  }

  void alarmeSurLEcranLueEtAcquitteeParLAutomate() {
    lance();
    // What the screen showed while the controller waited.
    QStringList boites;
    QTimer regarde;
    regarde.setInterval(1);
    connect(&regarde, &QTimer::timeout, this, [&] {
      auto* b = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (b && (boites.isEmpty() || boites.back() != b->text())) boites.push_back(b->text());
    });
    regarde.start();
    const Instantane avant = instantane();
    std::array<std::uint8_t, kNombreEntrees> pendant{}, apres{};
    std::uint16_t numero = 0;
    bool ouverte = false, fermee = false;
    int erreurs = -1;
    pendantQue([&] {
      Controleur automate(port);
      // High water: gate 1 cannot open.
      automate.appuie(kBobineOuvreP1);
      ouverte = automate.attend(kEntreeAlarmeOuverte, true);
      pendant = automate.capteurs();
      numero = automate.registre(kRegistreDerniereAlarme);
      // A press while the box is open does nothing, as a click cannot reach the button.
      automate.appuie(kBobineOuvreP2);
      automate.appuie(kBobineAcquitteAlarme);
      fermee = automate.attend(kEntreeAlarmeOuverte, false);
      apres = automate.capteurs();
      erreurs = automate.erreurs;
    });
    QCOMPARE(erreurs, 0);
    QVERIFY(ouverte);
    QVERIFY(fermee);
    QVERIFY(pendant[kEntreeAlarmeOuverte]);
    QCOMPARE(numero, 1);
    QVERIFY(!apres[kEntreeAlarmeOuverte]);
    QCOMPARE(boites, QStringList{QString::fromStdString(Ecluse::messagesInterdiction()[0])
                                     .replace(QChar('\r'), QChar('\n'))});
    QVERIFY(!QApplication::activeModalWidget());
    QVERIFY(instantane() == avant);
  }

  void mauvaisesRequetesTropDeClientsEtClientMuet() {
    lance();
    int eofs = -1, ouverts = -1, erreurs = -1;
    int exceptionsVues = 0, fermeParLeServeur = 0;
    bool serviAvecLeMuet = false, fonctionRefusee = false, adresseRefusee = false;
    pendantQue([&] {
      sockaddr_in sa{};
      sa.sin_family = AF_INET;
      sa.sin_port = htons(static_cast<std::uint16_t>(port));
      sa.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
      const auto connecte = [&] {
        const int fd = socket(AF_INET, SOCK_STREAM, 0);
        ::connect(fd, reinterpret_cast<const sockaddr*>(&sa), sizeof sa);
        timeval dix{10, 0};
        setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &dix, sizeof dix);
        return fd;
      };
      // 64 connections at once: four are kept, the others closed at once.
      std::vector<int> fds;
      for (int i = 0; i < 64; ++i) fds.push_back(connecte());
      // Each asked for the mode: the kept ones answer, the others were closed.
      eofs = 0;
      ouverts = 0;
      const std::uint8_t mode[] = {0, 1, 0, 0, 0, 6, 0xFF, 4, 0, kRegistreCodeMode, 0, 1};
      for (int fd : fds) {
        send(fd, mode, sizeof mode, MSG_NOSIGNAL);
        std::uint8_t r[32];
        const ssize_t lu = recv(fd, r, sizeof r, 0);
        if (lu == 0 || (lu < 0 && errno == ECONNRESET)) ++eofs;
        if (lu == 11) ++ouverts;
      }
      for (int fd : fds) close(fd);
      // Until the server has seen them go.
      for (int clients = -1; clients != 0;) ici([&] { clients = serveur->serveur.clients(); });
      // A silent client, with half a request, holds its place and nothing else.
      const int muet = connecte();
      const std::uint8_t moitie[] = {0, 1, 0};
      send(muet, moitie, sizeof moitie, 0);
      for (int clients = 0; clients != 1;) ici([&] { clients = serveur->serveur.clients(); });
      {
        Controleur automate(port);
        serviAvecLeMuet =
            automate.connecte && automate.registre(kRegistreCodeMode) == 0 && automate.erreurs == 0;
        // Wrong function codes and addresses, in libmodbus's own words.
        std::uint8_t bit;
        std::uint16_t mot;
        adresseRefusee = modbus_read_input_bits(automate.ctx(), kNombreEntrees, 1, &bit) == -1 &&
                         errno == EMBXILADD &&
                         modbus_read_registers(automate.ctx(), 0, 1, &mot) == -1 &&
                         errno == EMBXILADD;
        const std::uint8_t inconnue[] = {0xFF, 0x2B, 0x0E, 0x01, 0x00};
        std::uint8_t reponse[MODBUS_TCP_MAX_ADU_LENGTH];
        fonctionRefusee = modbus_send_raw_request(automate.ctx(), inconnue, sizeof inconnue) > 0 &&
                          modbus_receive_confirmation(automate.ctx(), reponse) == 9 &&
                          reponse[7] == (0x2B | 0x80) &&
                          reponse[8] == MODBUS_EXCEPTION_ILLEGAL_FUNCTION;
      }
      // Random requests, each with a header of the right length: answered,
      // mostly by exceptions; then bytes without a header: closed.
      std::mt19937 alea(29);
      const int fd = connecte();
      for (int i = 0; i < 300; ++i) {
        std::vector<std::uint8_t> t(7 + 1 + alea() % 12);
        for (auto& o : t) o = static_cast<std::uint8_t>(alea());
        t[2] = t[3] = 0;
        t[4] = 0;
        t[5] = static_cast<std::uint8_t>(t.size() - 6);
        t[7] &= 0x7F;                           // a function code, not an exception's
        if (i % 2 == 0 && t[7] == 5) t[8] = 0;  // no press of a real coil: the lock stays
        send(fd, t.data(), t.size(), MSG_NOSIGNAL);
        std::uint8_t r[300];
        const ssize_t lu = recv(fd, r, sizeof r, 0);
        if (lu >= 9 && (r[7] & 0x80)) ++exceptionsVues;
      }
      std::vector<std::uint8_t> bruit(64);
      for (auto& o : bruit) o = static_cast<std::uint8_t>(alea() | 1);
      send(fd, bruit.data(), bruit.size(), MSG_NOSIGNAL);
      char c;
      if (recv(fd, &c, 1, 0) == 0) ++fermeParLeServeur;
      close(fd);
      // A truncated request, then gone.
      const int tronque = connecte();
      const std::uint8_t debut[] = {0, 7, 0, 0, 0, 6, 0xFF, 2};
      send(tronque, debut, sizeof debut, MSG_NOSIGNAL);
      close(tronque);
      Controleur apres(port);
      apres.capteurs();
      erreurs = apres.connecte ? apres.erreurs : 1000;
      close(muet);
    });
    QCOMPARE(ouverts, modbus::ServeurModbus::kClientsMax);
    QCOMPARE(eofs, 64 - modbus::ServeurModbus::kClientsMax);
    QVERIFY(serviAvecLeMuet);
    QVERIFY(fonctionRefusee);
    QVERIFY(adresseRefusee);
    QVERIFY(exceptionsVues > 100);
    QCOMPARE(fermeParLeServeur, 1);
    QCOMPARE(erreurs, 0);
    // The window still answers its buttons, and the server forgot every client.
    QTest::mouseClick(dans(&n->form1, "BtBateauG"), Qt::LeftButton);
    QCOMPARE(coeur().etat.Mouvement, kBateauVersDroite);
    QTRY_COMPARE(serveur->serveur.clients(), 0);
  }

  void serveurArreteAucunePriseOuverte() {
    arreteSurHorloge();
    const int avant = prises();
    demarreSurHorloge();
    auto s = std::make_unique<qt::ServeurModbusQt>(*n);
    QTest::mouseClick(dans(&n->form1, "BtBateauG"), Qt::LeftButton);
    horloge->jusqua([this] { return coeur().etat.Mouvement == 0; });
    QCoreApplication::processEvents();
    QCOMPARE(prises(), avant);
    QCOMPARE(dans<QLabel>(&n->form1, "LModbus")->text(), QStringLiteral("arrêté"));
    // Started, it holds its listening socket (and the pair libmodbus writes
    // into); stopped, none.
    QVERIFY(!s->demarre({"127.0.0.1", 0}));
    QCOMPARE(prises(), avant + 3);
    s->serveur.arrete();
    QCOMPARE(prises(), avant);
  }

  void boutonDeLaFenetre() {
    serveur = std::make_unique<qt::ServeurModbusQt>(*n);
    auto* bouton = dans<QPushButton>(&n->form1, "BtModbus");
    auto* etat = dans<QLabel>(&n->form1, "LModbus");
    QCOMPARE(bouton->text(), QStringLiteral("Démarrer"));
    QVERIFY(bouton->isVisible());
    serveur->pupitre.adresseFenetre = {"127.0.0.1", 0};
    QTest::mouseClick(bouton, Qt::LeftButton);
    QVERIFY(serveur->serveur.actif());
    QCOMPARE(bouton->text(), QStringLiteral("Arrêter"));
    const QString port = QString::number(serveur->serveur.adresse().port);
    QCOMPARE(etat->text(), QStringLiteral("port ") + port + QStringLiteral("\nen attente"));
    {
      Controleur automate(serveur->serveur.adresse().port);
      QTRY_COMPARE(etat->text(), QStringLiteral("port ") + port + QStringLiteral("\n1 client"));
    }
    QTRY_COMPARE(etat->text(), QStringLiteral("port ") + port + QStringLiteral("\nen attente"));
    QTest::mouseClick(bouton, Qt::LeftButton);
    QVERIFY(!serveur->serveur.actif());
    QCOMPARE(etat->text(), QStringLiteral("arrêté"));
    // A port another program holds: said in a box, the server stays off.
    const int autre = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in sa{};
    sa.sin_family = AF_INET;
    sa.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    QCOMPARE(bind(autre, reinterpret_cast<const sockaddr*>(&sa), sizeof sa), 0);
    QCOMPARE(listen(autre, 1), 0);
    socklen_t taille = sizeof sa;
    getsockname(autre, reinterpret_cast<sockaddr*>(&sa), &taille);
    serveur->pupitre.adresseFenetre = {"127.0.0.1", ntohs(sa.sin_port)};
    QString texte;
    test::surProchaineModale([&texte](QWidget* m) {
      auto* b = qobject_cast<QMessageBox*>(m);
      if (!b) return;
      texte = b->text();
      b->defaultButton()->click();
    });
    QTest::mouseClick(bouton, Qt::LeftButton);
    close(autre);
    QCOMPARE(texte, QStringLiteral("Le serveur Modbus ne peut pas écouter sur 127.0.0.1:%1 :\n"
                                   "le port %1 est déjà pris par un autre programme.")
                        .arg(ntohs(sa.sin_port)));
    QVERIFY(!serveur->serveur.actif());
    // In programming mode the listing covers that place, as it covers the valves.
    QTest::mouseClick(dans(&n->form1, "ISwOff"), Qt::LeftButton);
    QVERIFY(!bouton->isVisible());
    QVERIFY(!etat->isVisible());
  }
};

}  // namespace navilo

QTEST_MAIN(navilo::ModbusViewTest)
#include "modbus_view_test.moc"
