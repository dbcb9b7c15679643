// The programmable controller's requests on the simulated bench: the register
// map read and pressed through libmodbus's replies, a controller's passage
// step for step against the same presses of the buttons, the alarm read and
// acknowledged, presses that a button would not take, and requests that no
// controller should send.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/application.h"
#include "app/ligne_commande.h"
#include "common/banc/banc_simule.h"
#include "common/dialogues_observes.h"
#include "modbus/automate.h"
#include "modbus/carte.h"
#include "modbus/requetes.h"
#include "tests/support/banc_modbus.h"
#include "tests/support/trames_modbus.h"

namespace navilo {
namespace {

using namespace modbus;
using test::ecritBobine;
using test::lit;
using test::requete;

// Each row goes through the parser alone and its error text is compared whole, so a change of
// wording, spacing or quoted value in a message breaks this table.
TEST(LigneCommandeModbusTest, AdresseEtPortStricts) {
  struct Cas {
    const char* nom;
    std::vector<std::string> args;
    // Left without a value both when the option is absent and in the rows that expect an error; in
    // the latter it is not compared.
    std::optional<AdresseModbus> modbus;
    std::string erreur;
  };
  // The ending shared by the messages about a badly formed value. The rows for a missing value and
  // for a repeated option expect their message without it.
  const std::string exemple = " (par exemple 1502 ou 192.168.1.20:502)";
  // The address ends at the last colon: "::1:1502" is reported as the address "::1", while ":1502"
  // has nothing before its colon and gets the message for a missing address. The port rows take
  // both sides of each limit: 65535 passes and 65536 fails, 0 fails and 1 is the lowest the
  // message allows.
  const std::vector<Cas> cas = {
      {"sans l'option", {}, std::nullopt, ""},
      {"un port seul, sur cette machine",
       {"--modbus", "1502"},
       AdresseModbus{"127.0.0.1", 1502},
       ""},
      {"la forme avec =", {"--modbus=502"}, AdresseModbus{"127.0.0.1", 502}, ""},
      {"une adresse et un port", {"--modbus", "0.0.0.0:502"}, AdresseModbus{"0.0.0.0", 502}, ""},
      {"avec un fichier",
       {"A.PRG", "--modbus", "192.168.1.20:1502"},
       AdresseModbus{"192.168.1.20", 1502},
       ""},
      {"le port le plus haut", {"--modbus", "65535"}, AdresseModbus{"127.0.0.1", 65535}, ""},
      {"sans valeur", {"--modbus"}, std::nullopt, "--modbus demande [ADRESSE:]PORT"},
      {"deux fois",
       {"--modbus", "1", "--modbus", "2"},
       std::nullopt,
       "--modbus n'est donnée qu'une fois"},
      {"port nul",
       {"--modbus", "0"},
       std::nullopt,
       "port incorrect pour --modbus : « 0 », il va de 1 à 65535" + exemple},
      {"port trop grand",
       {"--modbus", "65536"},
       std::nullopt,
       "port incorrect pour --modbus : « 65536 », il va de 1 à 65535" + exemple},
      {"port négatif",
       {"--modbus", "-5"},
       std::nullopt,
       "port incorrect pour --modbus : « -5 », il va de 1 à 65535" + exemple},
      {"port avec un signe",
       {"--modbus=+80"},
       std::nullopt,
       "port incorrect pour --modbus : « +80 », il va de 1 à 65535" + exemple},
      {"port avec un blanc",
       {"--modbus", "15 02"},
       std::nullopt,
       "port incorrect pour --modbus : « 15 02 », il va de 1 à 65535" + exemple},
      {"port vide après l'adresse",
       {"--modbus", "10.0.0.1:"},
       std::nullopt,
       "port manquant pour --modbus" + exemple},
      {"un nom d'hôte",
       {"--modbus", "localhost:1502"},
       std::nullopt,
       "adresse IPv4 incorrecte pour --modbus : « localhost »" + exemple},
      {"trois nombres",
       {"--modbus", "10.0.1:1502"},
       std::nullopt,
       "adresse IPv4 incorrecte pour --modbus : « 10.0.1 »" + exemple},
      {"un nombre trop grand",
       {"--modbus", "10.0.0.256:1502"},
       std::nullopt,
       "adresse IPv4 incorrecte pour --modbus : « 10.0.0.256 »" + exemple},
      {"un zéro en tête",
       {"--modbus", "10.0.0.01:1502"},
       std::nullopt,
       "adresse IPv4 incorrecte pour --modbus : « 10.0.0.01 »" + exemple},
      {"une adresse vide",
       {"--modbus", ":1502"},
       std::nullopt,
       "adresse manquante avant « : » pour --modbus" + exemple},
      {"IPv6",
       {"--modbus", "::1:1502"},
       std::nullopt,
       "adresse IPv4 incorrecte pour --modbus : « ::1 »" + exemple},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    const LigneCommande lc = analyseLigneCommande(c.args);
    EXPECT_EQ(lc.erreur, c.erreur);
    // The expected request follows from the message: a row with an empty error text must lead to a
    // launch, any other to the error request.
    EXPECT_EQ(lc.demande,
              c.erreur.empty() ? LigneCommande::Demande::Lancer : LigneCommande::Demande::Erreur);
    // After an error the parsed address is left unchecked, since the command line as a whole is
    // refused.
    if (c.erreur.empty()) {
      EXPECT_EQ(lc.modbus, c.modbus);
    }
  }
  EXPECT_NE(texteAide().find("--modbus [ADRESSE:]PORT"), std::string::npos);
}

// The simulator on the simulated bench, its dialogs watched, with the
// controller's side on top.
struct BancModbus : test::SimulateurModbus {
  // The hook only counts the closings asked for. It holds a pointer to this bench, so a copy of
  // the bench would still count in the original.
  BancModbus() {
    observes.fermeMessage = [this] { ++fermetures; };
  }

  // A request handled as the server handles it: the reply, then the presses.
  std::vector<std::uint8_t> envoie(const std::vector<std::uint8_t>& trame) {
    // The reply is built before any press is played, so it cannot show the effect of its own
    // request; a test must read again to see it. The result is a local variable because this
    // method is re-entered: a press may open a box, whose hook sends further requests before the
    // outer call returns.
    Requetes::Resultat r = requetes.traite(trame);
    for (std::uint16_t b : r.pressions) automate.presse(b);
    return r.reponse;
  }
  // One press: the coil to 1, then back to 0.
  void appuie(std::uint16_t bobine) {
    // A coil write that is accepted is answered by an exact echo of the request. The second write
    // back to 0 matters as much as the first: without it the coil stays at 1 and the next press
    // has no rising edge.
    EXPECT_EQ(envoie(ecritBobine(bobine, true)), ecritBobine(bobine, true));
    EXPECT_EQ(envoie(ecritBobine(bobine, false)), ecritBobine(bobine, false));
  }
  // All the discrete inputs in one read, index i of the result being input address i.
  std::vector<bool> capteurs() {
    const std::vector<std::uint8_t> r = envoie(lit(2, 0, kNombreEntrees));
    std::vector<bool> bits;
    // Nine bytes come before the data: seven of header, the function and the byte count. The bits
    // are then rounded up to whole bytes.
    EXPECT_EQ(r.size(), 9u + (kNombreEntrees + 7) / 8);
    if (r.size() < 9) return bits;
    // The lowest bit of each byte is the lowest address: input 10 is bit 2 of r[10], as 9 + 10 / 8
    // = 10 and 10 % 8 = 2.
    for (int i = 0; i < kNombreEntrees; ++i) bits.push_back(r[9 + i / 8] >> (i % 8) & 1);
    return bits;
  }
  // One input register through function 4. The value is the two bytes after the nine leading ones,
  // high byte first: 0x01 then 0x02 gives 258. A short reply, such as an exception, fails the size
  // check and yields 0xFFFF instead of reading past the end.
  std::uint16_t registre(std::uint16_t adresse) {
    const std::vector<std::uint8_t> r = envoie(lit(4, adresse, 1));
    EXPECT_EQ(r.size(), 11u);
    return r.size() < 11 ? 0xFFFF : static_cast<std::uint16_t>(r[9] << 8 | r[10]);
  }
  // Runs the simulated clock, without real waiting, until the state says that no motion is left.
  void finDuMouvement() {
    banc.horloge.jusqua([this] { return form1.etat.Mouvement == 0; });
  }

  // Closings of a message box asked for since the bench was built.
  int fermetures = 0;
};

// What two benches, or two moments of one bench, are compared on: the lock's state, the status
// text and whether the three barge buttons can be pressed. The defaulted comparison takes in each
// field, so one added here tightens every test that uses it.
struct Instantane {
  EtatEcluse etat;
  std::string status;
  bool arriveeG, arriveeD, avance;
  bool operator==(const Instantane&) const = default;
};

// The values are given by position and must keep the order of the fields: three of them are of
// type bool, and a swap would compile unnoticed.
Instantane instantane(const Form1& f) {
  return {f.etat, f.PInfobasse.caption, f.ecluse.BtBateauG.enabled, f.ecluse.BtBateauD.enabled,
          f.ecluse.BtBateauAv.enabled};
}

// Two benches go through the same passage, one by calling the button handlers and one by coil
// writes. Each press gives two snapshots per bench, just after the press and once the motion has
// ended, so the 17 presses make 34 on each side.
TEST(ModbusTest, PassageDansChaqueSensPasAPasCommeAuxBoutons) {
  // The order follows the lock's own rules from its state at rest, with high water and valve 2
  // open: the chamber is emptied before gate 1 opens, then filled before gate 2 does. The barge
  // from the right can advance at once because the first half leaves gate 2 open.
  const std::vector<std::uint16_t> passage = {
      // From the left.
      kBobineArriveGauche, kBobineFermeV2, kBobineOuvreV1, kBobineOuvreP1, kBobineAvancePeniche,
      kBobineFermeP1, kBobineFermeV1, kBobineOuvreV2, kBobineOuvreP2, kBobineAvancePeniche,
      // Back from the right.
      kBobineArriveDroite, kBobineAvancePeniche, kBobineFermeP2, kBobineFermeV2, kBobineOuvreV1,
      kBobineOuvreP1, kBobineAvancePeniche};
  BancModbus boutons;
  // A whole bench here, not the member of the same name that a bench uses to play its presses.
  BancModbus automate;
  std::vector<Instantane> parBoutons, parAutomate;
  // The coil address also serves as the index into the button table and the name table, so both
  // must stay in address order.
  for (std::uint16_t b : passage) {
    (boutons.form1.ecluse.*kBoutons[b].handler)();
    parBoutons.push_back(instantane(boutons.form1));
    boutons.finDuMouvement();
    parBoutons.push_back(instantane(boutons.form1));

    automate.appuie(b);
    parAutomate.push_back(instantane(automate.form1));
    automate.finDuMouvement();
    parAutomate.push_back(instantane(automate.form1));
    SCOPED_TRACE(kNomsBobines[b].nom);
    // Stops at the first step that differs, named by the trace, since later steps would start from
    // two different states and tell nothing more.
    ASSERT_EQ(parAutomate, parBoutons);
  }
  // The barge went both ways, and no box was shown.
  EXPECT_EQ(automate.form1.etat.PositionPeniche, kPasDePeniche);
  EXPECT_EQ(automate.form1.etat.SensPeniche, 1);
  // The last gate command of the passage opened gate 1, and nothing closes it afterwards.
  EXPECT_EQ(automate.form1.etat.Porte1Fermee, 0);
  EXPECT_TRUE(automate.banc.dialogues.messages.empty());
}

// One bench is led from rest to an open gate, and the inputs are read at each stage, including
// halfway through the motions.
TEST(ModbusTest, CapteursDeChaqueSituation) {
  BancModbus b;
  // Lists the addresses of the inputs at 1. Comparing the full list also proves that the other
  // inputs are at 0. The expected lists must be in ascending address order.
  const auto vrais = [&] {
    std::vector<int> v;
    const std::vector<bool> c = b.capteurs();
    for (int i = 0; i < static_cast<int>(c.size()); ++i) {
      if (c[i]) v.push_back(i);
    }
    return v;
  };
  // At rest after the reset: both gates closed, valve 2 open, high water, no barge.
  EXPECT_EQ(vrais(),
            (std::vector<int>{kEntreePorte1Fermee, kEntreePorte2Fermee, kEntreeVanne2Ouverte,
                              kEntreeEauHaute, kEntreePasDePeniche}));
  // A barge that sails is at none of its places; a motion is running.
  b.appuie(kBobineArriveGauche);
  EXPECT_EQ(vrais(),
            (std::vector<int>{kEntreePorte1Fermee, kEntreePorte2Fermee, kEntreeVanne2Ouverte,
                              kEntreeEauHaute, kEntreeMouvementEnCours}));
  // The register tells which motion runs, where the input read just before only tells that one
  // does.
  EXPECT_EQ(b.registre(kRegistreCodeMouvement), kBateauVersDroite);
  b.finDuMouvement();
  // No wait is needed between these two presses: closing the valve starts no motion that would
  // make the next press be ignored.
  b.appuie(kBobineFermeV2);
  b.appuie(kBobineOuvreV1);
  // The water on its way down is neither high nor low.
  EXPECT_EQ(vrais(),
            (std::vector<int>{kEntreePorte1Fermee, kEntreePorte2Fermee, kEntreeVanne1Ouverte,
                              kEntreePenicheAttenteGauche, kEntreeMouvementEnCours}));
  b.finDuMouvement();
  b.appuie(kBobineOuvreP1);
  // A single tick, so that the gate has left its closed position without reaching the open one.
  b.banc.horloge.prochainTop();
  // A gate on its way is neither open nor closed.
  EXPECT_EQ(vrais(), (std::vector<int>{kEntreePorte2Fermee, kEntreeVanne1Ouverte, kEntreeEauBasse,
                                       kEntreePenicheAttenteGauche, kEntreeMouvementEnCours}));
  b.finDuMouvement();
  EXPECT_EQ(vrais(),
            (std::vector<int>{kEntreePorte1Ouverte, kEntreePorte2Fermee, kEntreeVanne1Ouverte,
                              kEntreeEauBasse, kEntreePenicheAttenteGauche}));
  EXPECT_EQ(b.registre(kRegistreCodeMode), kModeManuel);
  // Leaves manual mode through the form's own handler, as this test changes mode without a coil.
  b.form1.ISwOffClick();
  EXPECT_EQ(b.registre(kRegistreCodeMode), kModeProgrammation);
}

// The box opens inside the press of gate 1, so the hook runs, and sends its own requests, before
// that press returns. It only records what it sees; the checks come after.
TEST(ModbusTest, AlarmeLueParLAutomateEtAcquitteeCommeParOK) {
  BancModbus b;
  // What the controller saw while the box was open.
  std::vector<bool> pendant;
  std::uint16_t numero = 0;
  Instantane avantAutreAppui{}, apresAutreAppui{};
  b.banc.dialogues.pendantOuvert = [&] {
    pendant = b.capteurs();
    numero = b.registre(kRegistreDerniereAlarme);
    // No other button can be reached while the box is open.
    avantAutreAppui = instantane(b.form1);
    // Valve 2 is open at rest, so this press would change the state if it were taken; equal
    // snapshots therefore prove that it was ignored.
    b.appuie(kBobineFermeV2);
    apresAutreAppui = instantane(b.form1);
    b.appuie(kBobineAcquitteAlarme);
  };
  EXPECT_EQ(b.registre(kRegistreDerniereAlarme), 0);
  const Instantane avant = instantane(b.form1);
  // High water: gate 1 cannot open.
  b.appuie(kBobineOuvreP1);
  ASSERT_EQ(b.banc.dialogues.messages.size(), 1u);
  EXPECT_EQ(b.banc.dialogues.messages[0], messageErreur(Ecluse::messagesInterdiction()[0]));
  ASSERT_EQ(pendant.size(), static_cast<std::size_t>(kNombreEntrees));
  EXPECT_TRUE(pendant[kEntreeAlarmeOuverte]);
  // Numbers start at 1, so the first of the forbidding messages, index 0, is alarm 1. The 0 read
  // before the press stands for no alarm yet.
  EXPECT_EQ(numero, 1);
  EXPECT_EQ(texteAlarme(numero), Ecluse::messagesInterdiction()[0]);
  EXPECT_EQ(apresAutreAppui, avantAutreAppui);
  EXPECT_EQ(b.fermetures, 1);
  // Closed: the alarm is no longer open, its number stays; nothing else changed.
  EXPECT_FALSE(b.capteurs()[kEntreeAlarmeOuverte]);
  EXPECT_EQ(b.registre(kRegistreDerniereAlarme), 1);
  // Compared with the snapshot taken before the refused press: neither the refusal, the ignored
  // press nor the acknowledgement left a trace.
  EXPECT_EQ(instantane(b.form1), avant);
  // With no alarm open the acknowledgement closes nothing.
  b.banc.dialogues.pendantOuvert = nullptr;
  // The register still holds number 1 at this point, so it is the open box, and not the last
  // number, that lets an acknowledgement through.
  b.appuie(kBobineAcquitteAlarme);
  EXPECT_EQ(b.fermetures, 1);
}

// The alarms form one sequence: the forbidding messages first, then the refusals, numbered from 1.
// A text inserted in the first list shifts the number of each one after it, and with it what a
// controller's program reads.
TEST(ModbusTest, NumerosDesAlarmesEtLeursTextes) {
  std::vector<std::string> textes;
  for (const auto& t : Ecluse::messagesInterdiction()) textes.push_back(t);
  for (const auto& t : Ecluse::messagesRefus()) textes.push_back(t);
  for (std::size_t i = 0; i < textes.size(); ++i) {
    SCOPED_TRACE(textes[i]);
    EXPECT_EQ(numeroAlarme(textes[i]), i + 1);
    EXPECT_EQ(texteAlarme(static_cast<std::uint16_t>(i + 1)), textes[i]);
  }
  // A question put to the user is not an alarm and gets 0, the number that has no text.
  EXPECT_EQ(numeroAlarme("Désires tu quitter ?"), 0);
  EXPECT_EQ(texteAlarme(0), "");
  // Must lie past the last text, so an added alarm that takes number 13 means changing this line
  // too.
  EXPECT_EQ(texteAlarme(13), "");
}

// Read in binary so that the bytes are compared as stored. A file that cannot be opened gives an
// empty string, and the searches in it then fail.
std::string contenu(const char* chemin) {
  std::ifstream f(chemin, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

// The tables a teacher copies into the controller's project, in the README and
// in the manual page, say what the server does.
TEST(ModbusTest, TablesDuReadmeEtDeLaPageDeManuel) {
  const std::string readme = contenu(NAVILO_SOURCE_DIR "/README.md");
  const std::string man = contenu(NAVILO_SOURCE_DIR "/packaging/man/navilo.fr.1.in");
  // Looks for each name's row in both documents, spaces and separators included, so reformatting a
  // table breaks the test even if its values are right.
  const auto table = [&](const auto& noms, int modicon) {
    for (const Nom& n : noms) {
      SCOPED_TRACE(n.nom);
      char m[16];
      // The documented number is the address plus one, after the base of its table: input 3
      // becomes 10004, and coil 0 becomes 00001 thanks to the padding to five digits.
      std::snprintf(m, sizeof m, "%05d", modicon + n.adresse + 1);
      const std::string a = std::to_string(n.adresse);
      EXPECT_NE(readme.find("| " + a + " | " + m + " | " + n.nom + " |"), std::string::npos);
      EXPECT_NE(man.find(".IP \"" + a + " (" + m + ")\" 12\n" + n.nom), std::string::npos);
    }
  };
  table(kNomsEntrees, 10000);
  table(kNomsRegistres, 30000);
  table(kNomsBobines, 0);
  // Walks the alarm numbers until the first one without a text, so a gap in the numbering would
  // end the check early.
  for (std::uint16_t i = 1; !texteAlarme(i).empty(); ++i) {
    std::string texte = texteAlarme(i);
    // A line break inside a message is written as " / " in the tables, without doubling a space
    // already there: "ab\rcd" and "ab \rcd" both become "ab / cd". Only the first break is
    // replaced, and a text must not begin with one, since the character before it is read.
    if (const auto r = texte.find('\r'); r != std::string::npos) {
      texte = texte.substr(0, r) + (texte[r - 1] == ' ' ? "" : " ") + "/ " + texte.substr(r + 1);
    }
    SCOPED_TRACE(texte);
    EXPECT_NE(readme.find("| " + std::to_string(i) + " | " + texte + " |"), std::string::npos);
    EXPECT_NE(man.find(".IP \"" + std::to_string(i) + "\" 12\n" + texte + "\n"), std::string::npos);
  }
}

TEST(ModbusTest, BoiteQuiNEstPasUneAlarmeResteOuverte) {
  BancModbus b;
  // Starts at true so that the test also fails if the box never opens and the hook never runs.
  bool alarmeVue = true;
  b.banc.dialogues.pendantOuvert = [&] {
    alarmeVue = b.capteurs()[kEntreeAlarmeOuverte];
    b.appuie(kBobineAcquitteAlarme);
  };
  // The answer No for the question that the close request asks.
  b.banc.dialogues.reponses = {Reponse::Non};
  b.form1.FormCloseQuery();
  EXPECT_FALSE(alarmeVue);
  EXPECT_EQ(b.fermetures, 0);
}

// Each situation gets a bench of its own, then its coils are pressed one after the other on that
// same bench. This works because each press must leave nothing behind, and no press here moves the
// clock, so a motion under way stays under way.
TEST(ModbusTest, AppuiPendantUnMouvementOuSurUnBoutonInaccessibleNeFaitRien) {
  struct Cas {
    const char* nom;
    std::function<void(BancModbus&)> situation;
    std::vector<std::uint16_t> bobines;
  };
  std::vector<std::uint16_t> toutes;
  // Counts on the acknowledgement coming after all the button coils; a button placed beyond it
  // would not be tried.
  for (std::uint16_t i = 0; i < kBobineAcquitteAlarme; ++i) toutes.push_back(i);
  const std::vector<Cas> cas = {
      {"une péniche arrive", [](BancModbus& b) { b.appuie(kBobineArriveGauche); }, toutes},
      {"l'eau descend",
       [](BancModbus& b) {
         b.appuie(kBobineFermeV2);
         b.appuie(kBobineOuvreV1);
       },
       toutes},
      {"la porte 2 s'ouvre", [](BancModbus& b) { b.appuie(kBobineOuvreP2); }, toutes},
      {"mode programmation : la liste couvre les portes et les vannes",
       [](BancModbus& b) { b.form1.ISwOffClick(); }, toutes},
      {"péniche déjà là : ses boutons d'arrivée sont grisés",
       [](BancModbus& b) {
         // The motion has to end first; otherwise the presses would be ignored because of it, and
         // the greyed buttons would not be what is tested.
         b.appuie(kBobineArriveDroite);
         b.finDuMouvement();
       },
       {kBobineArriveGauche, kBobineArriveDroite}},
      {"pas de péniche : l'avance est grisée", [](BancModbus&) {}, {kBobineAvancePeniche}},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    BancModbus b;
    c.situation(b);
    const Instantane avant = instantane(b.form1);
    // A copy of the drawing, which the snapshot does not hold: a press could redraw something
    // while the state stays equal.
    const Scene scene = b.form1.ecluse.scene;
    for (std::uint16_t bobine : c.bobines) {
      SCOPED_TRACE(kNomsBobines[bobine].nom);
      b.appuie(bobine);
      EXPECT_EQ(instantane(b.form1), avant);
      EXPECT_TRUE(b.form1.ecluse.scene == scene);
    }
    // An ignored press is silent, unlike a refused one, which shows a message.
    EXPECT_TRUE(b.banc.dialogues.messages.empty());
  }
}

TEST(ModbusTest, UnFrontMontantParAppui) {
  BancModbus b;
  // Written at 1 twice: one press.
  b.envoie(ecritBobine(kBobineArriveGauche, true));
  b.finDuMouvement();
  b.envoie(ecritBobine(kBobineAvancePeniche, true));
  b.envoie(ecritBobine(kBobineAvancePeniche, true, 2));
  EXPECT_EQ(b.form1.etat.Mouvement, kAucunMouvement);
  EXPECT_EQ(b.banc.dialogues.messages.size(), 1u);  // gate 1 closed: refused once
  // Read back as written.
  EXPECT_EQ(b.envoie(lit(1, 0, kNombreBobines)),
            requete(1, 0xFF, {1, 2, 0x00, 0x05}));  // coils 8 and 10
  // Function 15: several coils, pressed in address order.
  b.envoie(requete(3, 0xFF, {15, 0, 0, 0, kNombreBobines, 2, 0, 0}));
  // Two coils from address 6, both at 1 in a single data byte. The preceding write put the coils
  // at 0, so both are rising edges.
  b.envoie(requete(4, 0xFF, {15, 0, 6, 0, 2, 1, 0b11}));  // Ferme V2, Ouvre V2
  // Shows the order of the presses: closed and then opened, valve 2 ends open and the water moves.
  // The other way round it would end closed.
  EXPECT_EQ(b.form1.etat.Vanne2Fermee, 0);
  EXPECT_EQ(b.form1.etat.Mouvement, kMonteeEau);  // valve 1 closed: the water rises
}

// Each request goes to a fresh bench; the whole reply is compared, and the simulator's state must
// not have moved.
TEST(ModbusTest, RequetesIncorrectesReponduesParUneException) {
  struct Cas {
    const char* nom;
    std::vector<std::uint8_t> trame;
    std::vector<std::uint8_t> reponse;
  };
  // An exception reply repeats the function with its top bit set, then gives the code: function 5
  // with code 2 is 0x85, 2.
  const auto exception = [](std::uint8_t fonction, std::uint8_t code) {
    return requete(1, 0xFF, {static_cast<std::uint8_t>(fonction | 0x80), code});
  };
  // Code 1 is for a function not served, 2 for an address outside the map and 3 for a bad
  // quantity, value or length. Quantity is judged before address: 2001 coils exceed both the
  // protocol's 2000 and the map, and get 3. Nine coils need two data bytes, so a count of one also
  // gets 3. A request whose function already has the top bit set gets an empty reply.
  const std::vector<Cas> cas = {
      {"fonction inconnue", requete(1, 0xFF, {0x2B, 0x0E, 1, 0}), exception(0x2B, 1)},
      {"état d'exception, non servi", requete(1, 0xFF, {7}), exception(7, 1)},
      {"diagnostic, non servi", requete(1, 0xFF, {8, 0, 0, 0, 0}), exception(8, 1)},
      {"entrées hors de la carte", lit(2, kNombreEntrees, 1), exception(2, 2)},
      {"lecture qui déborde de la carte", lit(2, 10, 5), exception(2, 2)},
      {"registres hors de la carte", lit(4, 1, 3), exception(4, 2)},
      {"aucun registre de maintien", lit(3, 0, 1), exception(3, 2)},
      {"écriture de registre", requete(1, 0xFF, {6, 0, 0, 0, 1}), exception(6, 2)},
      {"quantité nulle", lit(2, 0, 0), exception(2, 3)},
      {"quantité au-delà du protocole", lit(1, 0, 2001), exception(1, 3)},
      {"registres au-delà du protocole", lit(4, 0, 126), exception(4, 3)},
      {"lecture tronquée", requete(1, 0xFF, {2, 0, 0, 0}), exception(2, 3)},
      {"lecture trop longue", requete(1, 0xFF, {2, 0, 0, 0, 1, 0}), exception(2, 3)},
      {"bobine hors de la carte", ecritBobine(kNombreBobines, true), exception(5, 2)},
      {"bobine à une valeur ni 0 ni 1", requete(1, 0xFF, {5, 0, 0, 0x12, 0x34}), exception(5, 3)},
      {"bobines sans leurs octets", requete(1, 0xFF, {15, 0, 0, 0, 8, 1}), exception(15, 3)},
      {"bobines, compte d'octets faux", requete(1, 0xFF, {15, 0, 0, 0, 9, 1, 0xFF}),
       exception(15, 3)},
      {"bobines hors de la carte", requete(1, 0xFF, {15, 0, 10, 0, 4, 1, 0x0F}), exception(15, 2)},
      {"registres écrits sans leurs octets", requete(1, 0xFF, {16, 0, 0, 0, 1, 2, 0}),
       exception(16, 3)},
      {"lecture et écriture tronquées", requete(1, 0xFF, {23, 0, 0, 0, 1, 0, 0, 0, 1, 2}),
       exception(23, 3)},
      {"entrées lues", lit(2, 0, 1), requete(1, 0xFF, {2, 1, 0})},
      {"code d'une exception : pas de réponse, la connexion est fermée",
       requete(1, 0xFF, {0x82, 0, 0, 0, 1}),
       {}},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    BancModbus b;
    const Instantane avant = instantane(b.form1);
    EXPECT_EQ(b.envoie(c.trame), c.reponse);
    EXPECT_EQ(instantane(b.form1), avant);
  }
}

TEST(ModbusTest, TransactionEtUniteRenvoyees) {
  BancModbus b;
  // The unit is echoed but selects nothing: the values tried, from 0 to 255, read the same
  // register.
  for (std::uint8_t unite : {0, 1, 17, 0xFF}) {
    SCOPED_TRACE(static_cast<int>(unite));
    const std::vector<std::uint8_t> r =
        b.envoie(requete(0xBEEF, unite, {4, 0, kRegistreCodeMode, 0, 1}));
    EXPECT_EQ(r, requete(0xBEEF, unite, {4, 2, 0, kModeManuel}));
  }
  // Report server id: libmodbus's own answer, whatever it says.
  const std::vector<std::uint8_t> id = b.envoie(requete(9, 0xFF, {17}));
  // Stops here if the reply is too short for the byte read next, the function that follows the
  // seven header bytes. An exception would carry 17 with its top bit set and fail that check.
  ASSERT_GE(id.size(), 9u);
  EXPECT_EQ(id[7], 17);
}

TEST(ModbusTest, TramesRassembleesParLeurEnTete) {
  struct Cas {
    const char* nom;
    std::vector<std::vector<std::uint8_t>> morceaux;
    std::vector<Trames::Etat> etats;  // after each piece, the first state read
    int completes;
  };
  const std::vector<std::uint8_t> t = lit(2, 0, 14);
  std::vector<std::uint8_t> deux = t;
  deux.insert(deux.end(), t.begin(), t.end());
  // The request has 12 bytes, cut into 3, 5 and 4. The first piece ends before the length field in
  // bytes 4 and 5; after the second the length is known, but only 8 bytes are there.
  const std::vector<std::uint8_t> debut(t.begin(), t.begin() + 3);
  const std::vector<std::uint8_t> milieu(t.begin() + 3, t.begin() + 8);
  const std::vector<std::uint8_t> fin(t.begin() + 8, t.end());
  using E = Trames::Etat;
  // The faulty cases are judged on the header alone: the last has just six bytes, and its length
  // of 255 is refused without waiting for the rest.
  const std::vector<Cas> cas = {
      {"une requête entière", {t}, {E::Complete}, 1},
      {"deux requêtes d'un coup", {deux}, {E::Complete}, 2},
      {"en trois morceaux", {debut, milieu, fin}, {E::Incomplete, E::Incomplete, E::Complete}, 1},
      {"un autre protocole", {{0, 1, 0, 1, 0, 6, 0xFF, 2, 0, 0, 0, 1}}, {E::Faute}, 0},
      {"longueur trop courte", {{0, 1, 0, 0, 0, 1, 0xFF}}, {E::Faute}, 0},
      {"longueur au-delà d'une requête", {{0, 1, 0, 0, 0, 255}}, {E::Faute}, 0},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    Trames trames;
    int completes = 0;
    std::vector<std::uint8_t> trame;
    for (std::size_t i = 0; i < c.morceaux.size(); ++i) {
      // The same object receives all the pieces of a case and keeps the unfinished bytes from one
      // to the next.
      trames.ajoute(c.morceaux[i].data(), c.morceaux[i].size());
      Trames::Etat e = trames.suivante(trame);
      EXPECT_EQ(e, c.etats[i]);
      // One piece may hold several requests, so reading goes on until none is complete: the
      // doubled request gives two before the loop ends, without further bytes being added.
      while (e == E::Complete) {
        EXPECT_EQ(trame, t);
        ++completes;
        e = trames.suivante(trame);
      }
    }
    EXPECT_EQ(completes, c.completes);
    // Nothing may be left over once the requests are read. After a fault the remaining bytes are
    // not checked.
    if (c.completes) {
      EXPECT_EQ(trames.enAttente(), 0u);
    }
  }
}

}  // namespace
}  // namespace navilo
