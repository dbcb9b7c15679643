// navilo-check --html: the class report read back as XML (the class table, one
// section per file, one chart per accepted program, every text of the files
// shown as text), then printed to PDF by a real browser: one section a page.
#include <gtest/gtest.h>

#include <filesystem>
#include <pugixml.hpp>
#include <set>
#include <string>
#include <vector>

#include "tests/check/classe.h"
#include "tests/check/lance.h"
#include "tools/navilo_check/bilan_html.h"
#include "tools/navilo_check/verification.h"

namespace navilo::test {
namespace {

namespace fs = std::filesystem;

// The text of a node and everything in it.
std::string texte(const pugi::xml_node& n) {
  std::string t;
  for (const pugi::xpath_node& e : n.select_nodes(".//text()")) t += e.node().value();
  if (n.type() == pugi::node_pcdata) t = n.value();
  return t;
}

struct Bilan {
  DossierTemporaire d{"navilo-bilan"};
  fs::path html = d / "BILAN.html";
  Execution execution;
  std::string octets;
  pugi::xml_document doc;
  pugi::xml_parse_result lu;

  Bilan() {
    remplisClasse(d.dossier("CLASSE"));
    execution = lance({"--html", html.string(), (d / "CLASSE").string()});
    octets = contenu(html);
    lu = doc.load_string(octets.c_str());
  }
};

TEST(BilanHtml, TableauDeLaClasseUneLigneParFichierDansLOrdre) {
  const Bilan b;
  EXPECT_EQ(b.execution.code, 1);  // not every file passes
  ASSERT_TRUE(b.lu) << b.lu.description() << " à l'octet " << b.lu.offset;
  const pugi::xml_node table = b.doc.select_node("//table[@class='classe']").node();
  ASSERT_TRUE(table);
  EXPECT_FALSE(texte(table.child("caption")).empty());
  const auto entetes = table.select_nodes("thead/tr/th[@scope='col']");
  ASSERT_EQ(entetes.size(), 4u);
  EXPECT_EQ(texte(entetes[1].node()), "Côté gauche");
  const auto lignes = table.select_nodes("tbody/tr");
  const auto& attendu = lignesClasse();
  ASSERT_EQ(lignes.size(), attendu.size());
  for (std::size_t i = 0; i < attendu.size(); ++i) {
    const pugi::xml_node tr = lignes[i].node();
    const std::string nom =
        attendu[i].fichier == kNomHostile ? kNomHostileAffiche : attendu[i].fichier;
    SCOPED_TRACE(nom);
    const pugi::xml_node th = tr.child("th");
    EXPECT_STREQ(th.attribute("scope").value(), "row");
    EXPECT_EQ(texte(th), (fs::path(b.d / "CLASSE") / nom).string());
    const auto cases = tr.select_nodes("td");
    ASSERT_EQ(cases.size(), 3u);
    EXPECT_EQ(texte(cases[0].node()), attendu[i].gauche);
    EXPECT_EQ(texte(cases[1].node()), attendu[i].droite);
    EXPECT_EQ(texte(cases[2].node()), std::to_string(attendu[i].avertissements));
    // The colour goes with the words, and the legend names each colour.
    for (int c = 0; c < 2; ++c) {
      const std::string classe = cases[c].node().attribute("class").value();
      EXPECT_TRUE(
          b.doc.select_node(("//ul[@class='legende']/li/strong[@class='" + classe + "']").c_str()))
          << classe;
    }
  }
  // The counts of the class: 20 sides in all, 3 files passing on both sides.
  const pugi::xml_node comptes = b.doc.select_node("//table[@class='comptes']").node();
  ASSERT_TRUE(comptes);
  EXPECT_NE(texte(comptes.child("caption")).find("3 fichiers sur 10"), std::string::npos)
      << texte(comptes.child("caption"));
  int total = 0;
  for (const auto& td : comptes.select_nodes("tbody/tr/td[3]"))
    total += std::stoi(texte(td.node()));
  EXPECT_EQ(total, 20);
}

TEST(BilanHtml, UneSectionParFichierAvecSesProgrammesEtSesGraphes) {
  const Bilan b;
  ASSERT_TRUE(b.lu) << b.lu.description();
  const auto sections = b.doc.select_nodes("//section[@class='fichier']");
  const auto& attendu = lignesClasse();
  ASSERT_EQ(sections.size(), attendu.size());
  for (std::size_t i = 0; i < attendu.size(); ++i) {
    const pugi::xml_node s = sections[i].node();
    SCOPED_TRACE(attendu[i].fichier);
    // The class table links to it.
    EXPECT_TRUE(b.doc.select_node(
        ("//table[@class='classe']//a[@href='#" + std::string(s.attribute("id").value()) + "']")
            .c_str()));
    const bool illisible = attendu[i].gauche == "fichier refusé";
    const std::size_t graphes =
        (accepte(attendu[i].gauche) ? 1 : 0) + (accepte(attendu[i].droite) ? 1 : 0);
    EXPECT_EQ(s.select_nodes(".//figure[@class='grafcet']/svg").size(), graphes);
    EXPECT_EQ(s.select_nodes(".//table[@class='listing']").size(), illisible ? 0u : 2u);
    for (const auto& t : s.select_nodes(".//table[@class='listing']")) {
      EXPECT_TRUE(t.node().child("caption"));
      EXPECT_EQ(t.node().select_nodes("thead/tr/th[@scope='col']").size(), 2u);
    }
    // A side that did not pass has its line marked in its own listing.
    const auto cotes = s.select_nodes(".//div[@class='cote']");
    ASSERT_EQ(cotes.size(), illisible ? 0u : 2u);
    for (std::size_t c = 0; c < cotes.size(); ++c) {
      const std::string& mots = c == 0 ? attendu[i].gauche : attendu[i].droite;
      const auto pos = mots.find("ligne ");
      const auto fautes = cotes[c].node().select_nodes(".//tr[@class='faute']");
      if (pos == std::string::npos) {
        EXPECT_EQ(fautes.size(), 0u);
        continue;
      }
      ASSERT_EQ(fautes.size(), 1u) << mots;
      EXPECT_EQ(texte(fautes[0].node().child("td")), mots.substr(pos + 6));
    }
    // Each run that was made has its steps, folded on screen and printed in full.
    const std::size_t lances = (attendu[i].gauche.rfind("refusé", 0) == 0 || illisible ? 0 : 1) +
                               (attendu[i].droite.rfind("refusé", 0) == 0 || illisible ? 0 : 1);
    EXPECT_EQ(s.select_nodes(".//details[@class='ecran']/summary").size(), lances);
    EXPECT_EQ(s.select_nodes(".//div[@class='imprime']/ol[@class='trace']").size(), lances);
  }
  // Warnings are listed with their line, and the line is marked.
  const pugi::xml_node inconnue = sections[7].node();
  EXPECT_EQ(inconnue.select_nodes(".//ul[@class='avertissements']/li").size(), 1u);
  EXPECT_EQ(texte(inconnue.select_node(".//tr[@class='avertie']/td").node()), "14");
}

TEST(BilanHtml, AutonomeEtImprimableSurA4) {
  const Bilan b;
  ASSERT_TRUE(b.lu) << b.lu.description();
  EXPECT_STREQ(b.doc.child("html").attribute("lang").value(), "fr");
  // Nothing from outside: no script, no link, no picture or font fetched, no
  // address but the report's own anchors.
  for (const char* chemin : {"//script", "//link", "//img", "//iframe", "//object", "//embed",
                             "//@src", "//@srcset", "//*[starts-with(name(@*), 'on')]"}) {
    EXPECT_TRUE(b.doc.select_nodes(chemin).empty()) << chemin;
  }
  for (const auto& a : b.doc.select_nodes("//@href")) EXPECT_EQ(a.attribute().value()[0], '#');
  for (const char* motif : {"http:", "https:", "url(", "@import", "file:"}) {
    EXPECT_EQ(b.octets.find(motif), std::string::npos) << motif;
  }
  // Every id once in the page, the charts' own included.
  std::set<std::string> ids;
  for (const auto& id : b.doc.select_nodes("//@id")) {
    EXPECT_TRUE(ids.insert(id.attribute().value()).second) << id.attribute().value();
  }
  EXPECT_GT(ids.size(), 100u);
  // Well-formed UTF-8 throughout, charts included, with no control character.
  EXPECT_TRUE(check::utf8Propre(b.octets) == b.octets);
  const std::string style = texte(b.doc.select_node("//head/style").node());
  EXPECT_NE(style.find("@media print"), std::string::npos);
  EXPECT_NE(style.find("section.fichier { break-before: page"), std::string::npos);
  EXPECT_NE(style.find("size: A4"), std::string::npos);
}

TEST(BilanHtml, LesTextesDesFichiersRestentDuTexte) {
  const Bilan b;
  ASSERT_TRUE(b.lu) << b.lu.description();
  // The hostile name is a heading's text, never markup.
  const auto sections = b.doc.select_nodes("//section[@class='fichier']/h2");
  ASSERT_FALSE(sections.empty());
  EXPECT_EQ(texte(sections[0].node()), (b.d / "CLASSE" / kNomHostileAffiche).string());
  EXPECT_TRUE(b.doc.select_nodes("//b").empty());
  EXPECT_TRUE(b.doc.select_nodes("//i").empty());
  // The hostile codes are the listing's text, the odd bytes shown as U+FFFD.
  const pugi::xml_node hostile = b.doc.select_nodes("//section[@class='fichier']")[6].node();
  const auto lignes = hostile.select_nodes(".//table[@class='listing'][1]/tbody/tr/td[2]");
  ASSERT_GE(lignes.size(), 2u);
  EXPECT_EQ(texte(lignes[0].node()).substr(0, kCodeHostile.size()), kCodeHostile);
  EXPECT_EQ(texte(lignes[1].node()), "?\xE2\x82\xAC\xC3\xBF<i>");
}

struct CasTexte {
  const char* nom;
  std::string entree;
  std::string html;
};

TEST(BilanHtml, TexteHtmlEchappeEtRemplaceCeQuiNEstPasDuTexte) {
  const std::string fffd = "\xEF\xBF\xBD";
  const std::vector<CasTexte> cas = {
      {"balises", "<script>x</script>", "&lt;script&gt;x&lt;/script&gt;"},
      {"guillemets et esperluette", "a\"b'c&d", "a&quot;b&#39;c&amp;d"},
      {"accents gardes", "Péniche « été »", "Péniche « été »"},
      {"octet isole",
       "a\xff"
       "b",
       "a" + fffd + "b"},
      {"sequence tronquee", "a\xC3", "a" + fffd},
      {"forme trop longue", "\xC0\xBC", fffd + fffd},
      {"surrogate", "\xED\xA0\x80", fffd + fffd + fffd},
      {"controles", std::string("a\x01\x1b\x7f", 4) + "\xC2\x85", "a" + fffd + fffd + fffd + fffd},
      {"fin de ligne et tabulation", "a\nb\tc", "a\nb\tc"},
      {"nul", std::string("a\0b", 3), "a" + fffd + "b"},
  };
  for (const CasTexte& c : cas) {
    SCOPED_TRACE(c.nom);
    EXPECT_EQ(check::texteHtml(c.entree), c.html);
  }
  EXPECT_EQ(check::utf8Propre("<a>\xff"), "<a>" + fffd);
}

// Printed by a real browser, each file's section begins a page of its own.
TEST(BilanHtml, ImpressionUneSectionParPage) {
  const Bilan b;
  ASSERT_EQ(b.execution.erreurs, "");
  const fs::path pdf = b.d / "BILAN.pdf";
  const std::string commande =
      std::string(NAVILO_CHROMIUM) +
      " --headless --no-sandbox --disable-gpu --no-first-run --no-pdf-header-footer"
      " --user-data-dir=" +
      guillemets((b.d / "profil").string()) + " --print-to-pdf=" + guillemets(pdf.string()) + " " +
      guillemets("file://" + b.html.string()) + " >/dev/null 2>&1";
  ASSERT_EQ(std::system(commande.c_str()), 0);
  const fs::path txt = b.d / "BILAN.txt";
  ASSERT_EQ(std::system((std::string(NAVILO_PDFTOTEXT) + " -enc UTF-8 " + guillemets(pdf.string()) +
                         " " + guillemets(txt.string()))
                            .c_str()),
            0);
  // pdftotext ends each page with a form feed.
  std::vector<std::string> pages;
  std::string page;
  for (const char c : contenu(txt)) {
    if (c == '\f') {
      pages.push_back(page);
      page.clear();
    } else {
      page += c;
    }
  }
  ASSERT_GT(pages.size(), lignesClasse().size());
  EXPECT_EQ(pages[0].rfind("Bilan de la classe", 0), 0u) << pages[0].substr(0, 80);
  // Every section title opens a page, in order, and no page holds two.
  std::size_t suivante = 0;
  for (std::size_t p = 1; p < pages.size(); ++p) {
    const std::string& t = pages[p];
    for (std::size_t i = 0; i < lignesClasse().size(); ++i) {
      const std::string nom =
          lignesClasse()[i].fichier == kNomHostile ? kNomHostileAffiche : lignesClasse()[i].fichier;
      const std::string titre = (b.d / "CLASSE" / nom).string() + "\n";
      const auto pos = t.find(titre);
      if (pos == std::string::npos) continue;
      EXPECT_EQ(pos, 0u) << "page " << p + 1 << " : " << nom;
      EXPECT_EQ(i, suivante) << "page " << p + 1 << " : " << nom;
      suivante = i + 1;
    }
  }
  EXPECT_EQ(suivante, lignesClasse().size());
  // Each run's steps are printed, though folded on screen: its first step once.
  std::size_t lancesAGauche = 0, arrivees = 0;
  for (const LigneClasse& l : lignesClasse()) lancesAGauche += accepte(l.gauche) ? 1 : 0;
  for (const std::string& p : pages) {
    for (auto n = p.find("« arrive gauche »"); n != std::string::npos;
         n = p.find("« arrive gauche »", n + 1)) {
      ++arrivees;
    }
  }
  EXPECT_EQ(arrivees, lancesAGauche);
  // The class table and its legend come first, on a page of their own.
  EXPECT_NE(pages[0].find("Légende"), std::string::npos);
}

// A report named like one of the files to check would replace a pupil's work.
TEST(BilanHtml, NeRemplaceJamaisUnFichierAVerifier) {
  DossierTemporaire d("navilo-bilan");
  remplisClasse(d.dossier("CLASSE"));
  const std::string avant = contenu(d / "CLASSE" / "EXEMPLE.PRG");
  fs::create_directory_symlink(d / "CLASSE", d / "LIEN");
  for (const char* option : {"--html", "--tableur"}) {
    for (const fs::path& cible : {d / "CLASSE" / "EXEMPLE.PRG", d / "LIEN" / "EXEMPLE.PRG"}) {
      SCOPED_TRACE(std::string(option) + " " + cible.string());
      const Execution e = lance({option, cible.string(), (d / "CLASSE").string()});
      EXPECT_EQ(e.code, 2);
      EXPECT_EQ(e.erreurs, "navilo-check : " + cible.string() +
                               " est un des fichiers à vérifier : le bilan ne le remplace pas\n");
      EXPECT_EQ(e.sortie, "");
      EXPECT_EQ(contenu(d / "CLASSE" / "EXEMPLE.PRG"), avant);
    }
  }
}

TEST(BilanHtml, DossierQuOnNePeutEcrireRienDAMoitie) {
  DossierTemporaire d("navilo-bilan");
  const fs::path cible = d / "absent" / "BILAN.html";
  const Execution e = lance({"--html", cible.string(), fixture("EXEMPLE.PRG")});
  EXPECT_EQ(e.code, 1);
  EXPECT_NE(e.erreurs.find("navilo-check : impossible d'écrire " + cible.string() + " : "),
            std::string::npos)
      << e.erreurs;
  EXPECT_FALSE(fs::exists(d / "absent"));
  // A report already there is replaced whole, or left as it was.
  const fs::path bilan = d / "BILAN.html";
  std::ofstream(bilan) << "ancien";
  {
    const TailleFichierLimitee limite(4096);
    const Execution trop = lance({"--html", bilan.string(), fixture("EXEMPLE.PRG")});
    EXPECT_EQ(trop.code, 1);
  }
  EXPECT_EQ(contenu(bilan), "ancien");
  EXPECT_EQ(nomsDans(d.chemin()), (std::vector<std::string>{"BILAN.html"}));
}

// The report shows the programs that were checked, also when a file changes
// between its check and the writing of the report (a pupil still saving into
// the class folder); a result that kept none has its file read again.
TEST(BilanHtml, LesProgrammesSontCeuxQuiOntEteVerifies) {
  DossierTemporaire d("navilo-bilan");
  const fs::path fichier = d / "ELEVE.PRG";
  fs::copy_file(fixture("EXEMPLE.PRG"), fichier);
  const LecturePrg avant = lisFichierPrg(fichier);
  ASSERT_EQ(avant.issue, IssueLecturePrg::Lu);
  const LecturePrg apres = lisFichierPrg(fixture("ALARME.PRG"));
  ASSERT_NE(apres.programmes, avant.programmes);

  for (const bool garde : {true, false}) {
    SCOPED_TRACE(garde ? "programmes gardés" : "programmes relus");
    fs::copy_file(fixture("EXEMPLE.PRG"), fichier, fs::copy_options::overwrite_existing);
    check::Reglages reglages;
    reglages.gardeProgrammes = garde;
    check::ResultatFichier r = check::verifieFichier(fichier.string(), reglages);
    EXPECT_EQ(r.programmes.has_value(), garde);
    EXPECT_TRUE(r.gauche.passe());
    fs::copy_file(fixture("ALARME.PRG"), fichier, fs::copy_options::overwrite_existing);
    const check::FichierBilan f = check::pourBilan(std::move(r));
    ASSERT_TRUE(f.programmes.has_value());
    EXPECT_EQ(*f.programmes, garde ? avant.programmes : apres.programmes);
    EXPECT_FALSE(f.resultat.programmes.has_value());
  }
  // A refused file keeps none.
  check::Reglages reglages;
  reglages.gardeProgrammes = true;
  EXPECT_FALSE(check::verifieFichier(fixture("ENTETE.PRG"), reglages).programmes.has_value());
}

}  // namespace
}  // namespace navilo::test
