// navilo-check --tableur: the workbook unzipped and its XML read back: one row
// per file under French column names, numbers stored as numbers, texts as the
// files hold them, the header row frozen and the columns sized.
#include "tools/navilo_check/tableur.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "tests/check/classe.h"
#include "tests/check/lance.h"

namespace navilo::test {
namespace {

namespace fs = std::filesystem;

// One member of the archive, as unzip gives it.
std::string membre(const fs::path& xlsx, const std::string& nom, const DossierTemporaire& d) {
  const fs::path sortie = d / "membre.xml";
  // unzip -p writes the member's bytes alone to standard output, with no heading, so the shell's
  // redirection gives the member exactly as it is in the archive.
  const std::string commande = std::string(NAVILO_UNZIP) + " -p " + guillemets(xlsx.string()) +
                               " " + guillemets(nom) + " >" + guillemets(sortie.string());
  // A failed extraction gives an empty text; pugixml finds no root element in it, so the
  // ASSERT_TRUE around load_string stops the test there.
  if (std::system(commande.c_str()) != 0) return {};
  return contenu(sortie);
}

// A cell: its text (shared strings resolved) and whether it is a number.
struct Cellule {
  std::string valeur;
  bool nombre = false;
};

// The sheet's rows, cells by their column letters.
std::vector<std::map<std::string, Cellule>> rangees(const pugi::xml_document& feuille,
                                                    const std::vector<std::string>& partagees) {
  std::vector<std::map<std::string, Cellule>> l;
  for (const auto& row : feuille.select_nodes("//sheetData/row")) {
    std::map<std::string, Cellule> cellules;
    for (const pugi::xml_node c : row.node().children("c")) {
      // The reference "AB12" loses its digits from the back and leaves the key "AB". The row
      // number is not used: rows are taken in document order.
      std::string ref = c.attribute("r").value();
      while (!ref.empty() && std::isdigit(static_cast<unsigned char>(ref.back()))) ref.pop_back();
      const std::string type = c.attribute("t").value();
      const std::string v = c.child_value("v");
      // For type "s", v is an index into the shared strings. at() throws on an index beyond the
      // table, so a wrong reference fails the test.
      if (type == "s") {
        cellules[ref] = {partagees.at(std::stoul(v)), false};
      } else {
        // In SpreadsheetML a cell without the t attribute is a number, so a missing type and an
        // explicit "n" both count as numbers.
        cellules[ref] = {v, type.empty() || type == "n"};
      }
    }
    l.push_back(cellules);
  }
  return l;
}

std::string colonne(std::size_t i) {
  std::string s;
  // Letters count in base 26 without a zero, hence the i - 1 at each turn. Index 0 becomes 1 and
  // gives "A"; 25 becomes 26 and gives "Z"; 26 becomes 27, gives "A", goes on with 26 / 26 = 1 and
  // gives "AA".
  for (++i; i > 0; i = (i - 1) / 26) s.insert(s.begin(), static_cast<char>('A' + (i - 1) % 26));
  return s;
}

TEST(Tableur, UneLigneParFichierSousDesEntetesFrancais) {
  DossierTemporaire d("navilo-tableur");
  remplisClasse(d.dossier("CLASSE"));
  const fs::path xlsx = d / "BILAN.xlsx";
  const Execution e = lance({"--tableur", xlsx.string(), (d / "CLASSE").string()});
  // The code is 1 although the workbook is written and the error output is empty, so the code
  // alone does not mean a failed write.
  EXPECT_EQ(e.code, 1);
  EXPECT_EQ(e.erreurs, "");
  ASSERT_EQ(contenu(xlsx).substr(0, 2), "PK");

  pugi::xml_document chaines;
  ASSERT_TRUE(chaines.load_string(membre(xlsx, "xl/sharedStrings.xml", d).c_str()));
  std::vector<std::string> partagees;
  for (const auto& si : chaines.select_nodes("//si"))
    partagees.push_back(si.node().child_value("t"));
  pugi::xml_document feuille;
  ASSERT_TRUE(feuille.load_string(membre(xlsx, "xl/worksheets/sheet1.xml", d).c_str()));
  const auto l = rangees(feuille, partagees);

  const std::vector<std::string> colonnes = check::colonnesTableur();
  // The one extra row is the header. The assertion also guards the indexes l[0] and l[i + 1] used
  // below.
  ASSERT_EQ(l.size(), lignesClasse().size() + 1);
  std::map<std::string, std::string> lettre;  // column name -> letter
  for (std::size_t c = 0; c < colonnes.size(); ++c) {
    lettre[colonnes[c]] = colonne(c);
    EXPECT_EQ(l[0].at(colonne(c)).valeur, colonnes[c]);
    EXPECT_FALSE(l[0].at(colonne(c)).nombre);
  }
  // A missing name must fail here, because lettre[...] on an unknown name would just add an empty
  // letter.
  for (const char* nom :
       {"Fichier", "Gauche : issue", "Gauche : ligne", "Gauche : message", "Gauche : secondes",
        "Gauche : perte d'eau", "Gauche : avertissements", "Droite : issue", "Droite : secondes"}) {
    EXPECT_TRUE(lettre.count(nom)) << nom;
  }
  for (std::size_t i = 0; i < lignesClasse().size(); ++i) {
    const LigneClasse& attendu = lignesClasse()[i];
    SCOPED_TRACE(attendu.fichier);
    const auto& ligne = l[i + 1];
    const std::string nom = attendu.fichier == kNomHostile ? kNomHostileAffiche : attendu.fichier;
    EXPECT_EQ(ligne.at(lettre["Fichier"]).valeur, (d / "CLASSE" / nom).string());
    for (const auto& [cote, mots] : {std::pair{std::string("Gauche"), attendu.gauche},
                                     {std::string("Droite"), attendu.droite}}) {
      const std::string issue = ligne.at(lettre[cote + " : issue"]).valeur;
      // rfind from position 0 is a prefix test: the expected words start with the outcome the cell
      // holds and may go on with details.
      EXPECT_EQ(mots.rfind(issue, 0), 0u) << issue << " / " << mots;
      const auto secondes = ligne.find(lettre[cote + " : secondes"]);
      if (mots.rfind("passe en ", 0) == 0) {
        // "passe en 42,8 s" is the number 42.8.
        ASSERT_NE(secondes, ligne.end());
        EXPECT_TRUE(secondes->second.nombre);
        // "passe en " is 9 characters and " s" is 2, so 11 are dropped: "passe en 42,8 s" has 15
        // and leaves the 4 of "42,8".
        std::string n = mots.substr(9, mots.size() - 11);
        std::replace(n.begin(), n.end(), ',', '.');
        EXPECT_DOUBLE_EQ(std::stod(secondes->second.valeur), std::stod(n));
      }
      if (const auto p = mots.find("ligne "); p != std::string::npos) {
        const Cellule& c = ligne.at(lettre[cote + " : ligne"]);
        EXPECT_TRUE(c.nombre);
        EXPECT_EQ(c.valeur, mots.substr(p + 6));
      } else {
        // With no line to give, the cell is absent from the row, not merely empty.
        EXPECT_EQ(ligne.count(lettre[cote + " : ligne"]), 0u);
      }
    }
    const Cellule& avertissements = ligne.at(lettre["Gauche : avertissements"]);
    EXPECT_TRUE(avertissements.nombre);
    // The expected count covers both sides together, while the sheet keeps one count per side.
    const int total = std::stoi(avertissements.valeur) +
                      std::stoi(ligne.at(lettre["Droite : avertissements"]).valeur);
    EXPECT_EQ(total, attendu.avertissements);
  }
  // PERTE.PRG loses water on both sides.
  EXPECT_EQ(l[9].at(lettre["Gauche : perte d'eau"]).valeur, "oui");
  EXPECT_EQ(l[6].at(lettre["Gauche : perte d'eau"]).valeur, "non");
  // An alarm's message on one line.
  EXPECT_EQ(l[2].at(lettre["Gauche : message"]).valeur,
            "Ouverture de la porte impossible / le niveau d'eau n'est pas bas !");

  // The header row stays in view, and every column has its width.
  const pugi::xml_node pane = feuille.select_node("//sheetView/pane").node();
  EXPECT_STREQ(pane.attribute("state").value(), "frozen");
  EXPECT_STREQ(pane.attribute("ySplit").value(), "1");
  EXPECT_EQ(feuille.select_nodes("//cols/col[@customWidth='1']").size(), colonnes.size());
}

TEST(Tableur, DossierQuOnNePeutEcrire) {
  DossierTemporaire d("navilo-tableur");
  // The parent folder does not exist, so the file cannot be created; the check on "absent" below
  // shows that the tool does not make the folder itself.
  const fs::path cible = d / "absent" / "BILAN.xlsx";
  const Execution e = lance({"--tableur", cible.string(), fixture("EXEMPLE.PRG")});
  EXPECT_EQ(e.code, 1);
  EXPECT_NE(e.erreurs.find("navilo-check : impossible d'écrire " + cible.string() + " : "),
            std::string::npos)
      << e.erreurs;
  EXPECT_FALSE(fs::exists(d / "absent"));
  // The files checked are still written out on standard output.
  EXPECT_EQ(lignes(e.sortie).size(), 2u);
}

}  // namespace
}  // namespace navilo::test
