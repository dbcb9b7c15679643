#include "program/grafcet.h"

#include <gtest/gtest.h>
#include <png.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <pugixml.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "program/grafcet_polices.h"
#include "tests/support/dossier_temporaire.h"

namespace navilo {
namespace {

namespace fs = std::filesystem;
using test::contenu;

constexpr double kLargeurA4 = 210;
constexpr double kHauteurA4 = 297;
// What a printer may leave blank around the page: nothing is drawn there.
constexpr double kBordImprimante = 10;

Programme programme(const std::vector<const char*>& codes) {
  Programme p;
  p.fill(LigneVide);
  for (std::size_t i = 0; i < codes.size(); ++i) p[i] = codes[i];
  return p;
}

// A program and what its chart must show: the action of each step ("" for none,
// step 0 first) and the receptivity of each transition, in order.
struct Cas {
  const char* nom;
  std::vector<const char*> codes;
  std::string titre;
  std::vector<std::string> actions;
  std::vector<std::string> receptivites;
};

// A failing case names its program.
void PrintTo(const Cas& cas, std::ostream* os) {
  *os << cas.nom;
}

// The pilot run's worked example, a barge from the left raised to the high reach.
const Cas kExemple{
    "exemple_du_pilotage",
    {"eFVD", "tN",   "eOVG", "tEB",  "eOPG", "tP1O", "eN",  "tBC",  "eFPG", "tP1F", "eFVG",
     "tN",   "eOVD", "tEH",  "eOPD", "tP2O", "eN",   "tBD", "eFPD", "tP2F", "r"},
    "ECLUSE.PRG - programme de gauche",
    {"", "Fermer Vanne 2", "Ouvrir Vanne 1", "Ouvrir Porte 1", "", "Fermer Porte 1",
     "Fermer Vanne 1", "Ouvrir Vanne 2", "Ouvrir Porte 2", "", "Fermer Porte 2"},
    {"Péniche présente", "1", "Eau en Bas", "Porte 1 Ouverte", "Péniche Centre", "Porte 1 Fermée",
     "1", "Eau en Haut", "Porte 2 Ouverte", "Péniche Droite", "Porte 2 Fermée"}};

// The longest program the checker accepts: twelve steps, the return on line 24,
// with the widest words of the vocabulary.
Cas lePlusLong() {
  Cas c{"douze_etapes", {}, "LONG.PRG - programme de droite", {""}, {"Péniche présente"}};
  for (int i = 0; i < 12; ++i) {
    c.codes.push_back(i % 2 ? "eOVD" : "eOVG");
    c.codes.push_back(i % 2 ? "tP2O" : "tP1O");
    c.actions.push_back(i % 2 ? "Ouvrir Vanne 2" : "Ouvrir Vanne 1");
    c.receptivites.push_back(i % 2 ? "Porte 2 Ouverte" : "Porte 1 Ouverte");
  }
  c.codes.push_back("r");
  return c;
}

const std::vector<Cas>& lesCas() {
  static const std::vector<Cas> cas = {
      kExemple,
      {"deux_etapes",
       {"eOVG", "tEB", "r"},
       "COURT.PRG - programme de gauche",
       {"", "Ouvrir Vanne 1"},
       {"Péniche présente", "Eau en Bas"}},
      {"sans_action_ni_attente",
       {"eN", "tN", "eOPG", "tN", "eN", "tBC", "eN", "tN", "r"},
       "VIDE.PRG - programme de gauche",
       {"", "", "Ouvrir Porte 1", "", ""},
       {"Péniche présente", "1", "1", "Péniche Centre", "1"}},
      lePlusLong(),
      // Lines that only a file brings: an action and a condition with no known
      // letter; a title with markup, a stray byte, a control and far too long.
      {"codes_inconnus_et_titre_hostile",
       {"eX", "tX", "eFPG", "tP1F", "r"},
       std::string("<a&b>\x01\xFF") + std::string(300, 'W') + ".PRG",
       {"", "", "Fermer Porte 1"},
       {"Péniche présente", "tX", "Porte 1 Fermée"}},
  };
  return cas;
}

// --- Reading the chart back ---------------------------------------------------

double attribut(const pugi::xml_node& n, const char* nom) {
  return n.attribute(nom).as_double(std::nan(""));
}

std::vector<pugi::xml_node> groupes(const pugi::xml_node& svg, const char* classe) {
  std::vector<pugi::xml_node> g;
  for (pugi::xml_node n : svg.children("g")) {
    if (std::string(n.attribute("class").value()) == classe) g.push_back(n);
  }
  return g;
}

struct Boite {
  double x0, y0, x1, y1;
  bool croise(const Boite& b) const { return x0 < b.x1 && b.x0 < x1 && y0 < b.y1 && b.y0 < y1; }
  bool dans(const Boite& b) const { return x0 >= b.x0 && x1 <= b.x1 && y0 >= b.y0 && y1 <= b.y1; }
};

std::ostream& operator<<(std::ostream& os, const Boite& b) {
  return os << "[" << b.x0 << "," << b.y0 << " - " << b.x1 << "," << b.y1 << "]";
}

// The room a text of the chart takes: its measured width from its anchor, the
// ink's reach above and below its baseline.
Boite boiteTexte(const pugi::xml_node& t) {
  const Famille famille =
      std::string(t.attribute("font-family").value()).find("Serif") != std::string::npos
          ? Famille::Serif
          : Famille::Sans;
  const double taille = attribut(t, "font-size");
  const double largeur = largeurTexte(t.text().get(), famille, taille);
  const std::string ancre = t.attribute("text-anchor").value();
  double x = attribut(t, "x");
  if (ancre == "middle") x -= largeur / 2;
  if (ancre == "end") x -= largeur;
  const double y = attribut(t, "y");
  return {x, y - kEncreHaut * taille, x + largeur, y + kEncreBas * taille};
}

// The strokes of the chart, each as the box its ink covers.
std::vector<Boite> traits(const pugi::xml_node& racine) {
  std::vector<Boite> t;
  const auto segment = [&](double x1, double y1, double x2, double y2, double e) {
    t.push_back({std::min(x1, x2) - e / 2, std::min(y1, y2) - e / 2, std::max(x1, x2) + e / 2,
                 std::max(y1, y2) + e / 2});
  };
  for (const pugi::xpath_node& x : racine.select_nodes("//*")) {
    const pugi::xml_node n = x.node();
    const std::string nom = n.name();
    const double e = n.attribute("stroke-width").as_double(0);
    if (nom == "line") {
      segment(attribut(n, "x1"), attribut(n, "y1"), attribut(n, "x2"), attribut(n, "y2"), e);
    } else if (nom == "rect" && std::string(n.attribute("class").value()) != "page") {
      const double x = attribut(n, "x"), y = attribut(n, "y");
      const double l = attribut(n, "width"), h = attribut(n, "height");
      segment(x, y, x + l, y, e);
      segment(x, y + h, x + l, y + h, e);
      segment(x, y, x, y + h, e);
      segment(x + l, y, x + l, y + h, e);
    } else if (nom == "polyline" || nom == "polygon") {
      std::istringstream points(n.attribute("points").value());
      std::vector<double> v;
      for (std::string p; points >> p;) {
        v.push_back(std::stod(p.substr(0, p.find(','))));
        v.push_back(std::stod(p.substr(p.find(',') + 1)));
      }
      if (nom == "polygon") {
        v.push_back(v[0]);
        v.push_back(v[1]);
      }
      for (std::size_t i = 0; i + 3 < v.size(); i += 2) {
        segment(v[i], v[i + 1], v[i + 2], v[i + 3], nom == "polygon" ? 0 : e);
      }
    }
  }
  return t;
}

std::vector<std::pair<double, double>> points(const pugi::xml_node& n) {
  std::istringstream flux(n.attribute("points").value());
  std::vector<std::pair<double, double>> p;
  for (std::string s; flux >> s;) {
    p.emplace_back(std::stod(s.substr(0, s.find(','))), std::stod(s.substr(s.find(',') + 1)));
  }
  return p;
}

class GrafcetTest : public ::testing::TestWithParam<Cas> {
 protected:
  void SetUp() override {
    svg = grafcetSvg(programme(GetParam().codes), GetParam().titre);
    const pugi::xml_parse_result lu = doc.load_string(svg.c_str());
    ASSERT_TRUE(lu) << lu.description() << " at " << lu.offset;
    racine = doc.child("svg");
    ASSERT_TRUE(racine);
  }

  std::string svg;
  pugi::xml_document doc;
  pugi::xml_node racine;
};

// The drawing rules: the initial step doubled, the steps numbered and evenly
// stacked on one link, a transition below each with its receptivity, the
// actions beside their steps, the return link rising to step 0 with its arrow.
TEST_P(GrafcetTest, StructureDuGrafcet) {
  const Cas& cas = GetParam();
  const std::size_t n = cas.actions.size();
  EXPECT_STREQ(racine.attribute("xmlns").value(), "http://www.w3.org/2000/svg");
  EXPECT_STREQ(racine.attribute("version").value(), "1.1");
  EXPECT_STREQ(racine.attribute("width").value(), "210mm");
  EXPECT_STREQ(racine.attribute("height").value(), "297mm");
  EXPECT_STREQ(racine.attribute("viewBox").value(), "0 0 210 297");

  const auto initiale = groupes(racine, "etape initiale");
  const auto autres = groupes(racine, "etape");
  ASSERT_EQ(initiale.size(), 1u);
  ASSERT_EQ(autres.size(), n - 1);
  std::vector<pugi::xml_node> etapes = initiale;
  etapes.insert(etapes.end(), autres.begin(), autres.end());

  // Step 0: two squares, one inside the other.
  const auto carres = initiale[0].select_nodes("rect");
  ASSERT_EQ(carres.size(), 2u);
  const pugi::xml_node ext = carres[0].node(), inte = carres[1].node();
  EXPECT_GT(attribut(inte, "x"), attribut(ext, "x"));
  EXPECT_GT(attribut(inte, "y"), attribut(ext, "y"));
  EXPECT_LT(attribut(inte, "x") + attribut(inte, "width"),
            attribut(ext, "x") + attribut(ext, "width"));
  EXPECT_LT(attribut(inte, "y") + attribut(inte, "height"),
            attribut(ext, "y") + attribut(ext, "height"));

  const double x = attribut(ext, "x"), cote = attribut(ext, "width");
  const double centre = x + cote / 2;
  ASSERT_GE(n, 2u);
  const double pas = attribut(etapes[1].child("rect"), "y") - attribut(ext, "y");
  EXPECT_GT(pas, cote);
  for (std::size_t k = 0; k < n; ++k) {
    SCOPED_TRACE("étape " + std::to_string(k));
    const pugi::xml_node carre = etapes[k].child("rect");
    EXPECT_EQ(etapes[k].select_nodes("rect").size(), k == 0 ? 2u : 1u);
    EXPECT_EQ(std::string(etapes[k].child("text").text().get()), std::to_string(k));
    EXPECT_DOUBLE_EQ(attribut(carre, "x"), x);
    EXPECT_DOUBLE_EQ(attribut(carre, "width"), attribut(carre, "height"));
    EXPECT_NEAR(attribut(carre, "y") - attribut(ext, "y"), static_cast<double>(k) * pas, 1e-6);
  }

  // One transition below each step, its bar across the link halfway to the
  // next step, its receptivity to the right of the bar.
  const auto transitions = groupes(racine, "transition");
  ASSERT_EQ(transitions.size(), n);
  std::vector<std::string> receptivites;
  for (std::size_t k = 0; k < n; ++k) {
    SCOPED_TRACE("transition " + std::to_string(k));
    const pugi::xml_node barre = transitions[k].child("line");
    const double y = attribut(barre, "y1");
    EXPECT_DOUBLE_EQ(attribut(barre, "y2"), y);
    EXPECT_LT(attribut(barre, "x1"), centre);
    EXPECT_GT(attribut(barre, "x2"), centre);
    const double basEtape = attribut(etapes[k].child("rect"), "y") + cote;
    EXPECT_NEAR(y, basEtape + (pas - cote) / 2, 1e-6);
    const pugi::xml_node t = transitions[k].child("text");
    EXPECT_GT(attribut(t, "x"), attribut(barre, "x2"));
    receptivites.push_back(t.text().get());
  }
  EXPECT_EQ(receptivites, cas.receptivites);

  // Actions: a rectangle to the right of its step, at its height, joined to it.
  std::vector<std::string> actions(n);
  for (const pugi::xml_node a : groupes(racine, "action")) {
    const std::string id = a.attribute("id").value();
    ASSERT_EQ(id.rfind("action-", 0), 0u) << id;
    const std::size_t k = std::stoul(id.substr(7));
    ASSERT_LT(k, n);
    SCOPED_TRACE("action " + id);
    const pugi::xml_node carre = etapes[k].child("rect");
    const pugi::xml_node cadre = a.child("rect");
    const pugi::xml_node lien = a.child("line");
    EXPECT_DOUBLE_EQ(attribut(cadre, "y"), attribut(carre, "y"));
    EXPECT_DOUBLE_EQ(attribut(lien, "x1"), x + cote);
    EXPECT_DOUBLE_EQ(attribut(lien, "x2"), attribut(cadre, "x"));
    EXPECT_TRUE(boiteTexte(a.child("text"))
                    .dans({attribut(cadre, "x"), attribut(cadre, "y"),
                           attribut(cadre, "x") + attribut(cadre, "width"),
                           attribut(cadre, "y") + attribut(cadre, "height")}));
    actions[k] = a.child("text").text().get();
  }
  EXPECT_EQ(actions, cas.actions);

  // The return link: from the link under the last transition, left of the
  // steps, up above step 0 and down into it; the arrow on its rising part
  // points up.
  const pugi::xml_node retour = racine.find_child_by_attribute("polyline", "class", "retour");
  ASSERT_TRUE(retour);
  const auto p = points(retour);
  ASSERT_EQ(p.size(), 5u);
  const double haut0 = attribut(ext, "y");
  EXPECT_DOUBLE_EQ(p[0].first, centre);
  EXPECT_GT(p[0].second, attribut(transitions[n - 1].child("line"), "y1"));
  EXPECT_LT(p[1].first, x);
  EXPECT_DOUBLE_EQ(p[1].second, p[0].second);
  EXPECT_DOUBLE_EQ(p[2].first, p[1].first);
  EXPECT_LT(p[2].second, haut0);
  EXPECT_DOUBLE_EQ(p[3].first, centre);
  EXPECT_DOUBLE_EQ(p[3].second, p[2].second);
  EXPECT_EQ(p[4], std::make_pair(centre, haut0));
  const pugi::xml_node fleche = racine.find_child_by_attribute("polygon", "class", "fleche");
  ASSERT_TRUE(fleche);
  const auto f = points(fleche);
  ASSERT_EQ(f.size(), 3u);
  EXPECT_DOUBLE_EQ(f[0].first, p[1].first);
  EXPECT_LT(f[0].second, f[1].second);
  EXPECT_DOUBLE_EQ(f[1].second, f[2].second);
  EXPECT_LT(f[1].first, p[1].first);
  EXPECT_GT(f[2].first, p[1].first);
  EXPECT_GT(f[0].second, p[2].second);
  EXPECT_LT(f[1].second, p[1].second);
}

// No two texts share room, no text crosses a stroke, and everything stays on
// the page, clear of the edge a printer cannot print.
TEST_P(GrafcetTest, RienNeSeChevauche) {
  std::vector<Boite> textes;
  for (const pugi::xpath_node& t : racine.select_nodes("//text")) {
    textes.push_back(boiteTexte(t.node()));
  }
  const std::vector<Boite> lignes = traits(racine);
  const Boite page{kBordImprimante, kBordImprimante, kLargeurA4 - kBordImprimante,
                   kHauteurA4 - kBordImprimante};
  for (std::size_t i = 0; i < textes.size(); ++i) {
    EXPECT_TRUE(textes[i].dans(page)) << "texte " << i << " " << textes[i];
    for (std::size_t j = i + 1; j < textes.size(); ++j) {
      EXPECT_FALSE(textes[i].croise(textes[j]))
          << i << " " << textes[i] << " et " << j << " " << textes[j];
    }
    for (const Boite& l : lignes) {
      EXPECT_FALSE(textes[i].croise(l)) << "texte " << i << " " << textes[i] << " et trait " << l;
    }
  }
  for (const Boite& l : lignes) EXPECT_TRUE(l.dans(page)) << "trait " << l;
}

// --- The real renderer ---------------------------------------------------------

struct Image {
  unsigned largeur = 0, hauteur = 0;
  std::vector<unsigned char> gris;  // one byte a pixel, 255 for white
  bool encre(unsigned x, unsigned y) const { return gris[y * largeur + x] < 250; }
};

// Renders the SVG text on white at pixelsParMm and reads the picture back.
Image rendu(const std::string& svg, double pixelsParMm, const fs::path& dossier) {
  const fs::path entree = dossier / "rendu.svg", sortie = dossier / "rendu.png";
  std::ofstream(entree, std::ios::binary) << svg;
  const double dpi = pixelsParMm * 25.4;
  const std::string commande = std::string(NAVILO_RSVG_CONVERT) + " --background-color=white -d " +
                               std::to_string(dpi) + " -p " + std::to_string(dpi) + " -o '" +
                               sortie.string() + "' '" + entree.string() + "'";
  Image image;
  if (std::system(commande.c_str()) != 0) {
    ADD_FAILURE() << commande;
    return image;
  }
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&png, sortie.c_str())) {
    ADD_FAILURE() << png.message;
    return image;
  }
  png.format = PNG_FORMAT_GRAY;
  image.largeur = png.width;
  image.hauteur = png.height;
  image.gris.resize(PNG_IMAGE_SIZE(png));
  if (!png_image_finish_read(&png, nullptr, image.gris.data(), 0, nullptr)) {
    ADD_FAILURE() << png.message;
    image = {};
  }
  return image;
}

// The whole chart as a renderer draws it: one A4 page to scale, ink on it, and
// none in the edge that a printer leaves blank.
TEST_P(GrafcetTest, RenduSurUnePageA4) {
  test::DossierTemporaire dossier("grafcet");
  constexpr double kPx = 4;
  const Image image = rendu(svg, kPx, dossier.chemin());
  ASSERT_EQ(image.largeur, static_cast<unsigned>(kLargeurA4 * kPx));
  ASSERT_EQ(image.hauteur, static_cast<unsigned>(kHauteurA4 * kPx));
  const auto bord = static_cast<unsigned>(kBordImprimante * kPx);
  unsigned dedans = 0, dehors = 0;
  for (unsigned y = 0; y < image.hauteur; ++y) {
    for (unsigned x = 0; x < image.largeur; ++x) {
      if (!image.encre(x, y)) continue;
      const bool bordure =
          x < bord || y < bord || x >= image.largeur - bord || y >= image.hauteur - bord;
      ++(bordure ? dehors : dedans);
    }
  }
  EXPECT_EQ(dehors, 0u);
  EXPECT_GT(dedans, 1000u);
}

// Each text drawn alone by the renderer, with the fonts installed here, inks
// nothing outside the room the layout measured for it: the table of widths is
// never short, so the checks above hold for the chart as printed.
TEST_P(GrafcetTest, ChaqueTexteResteDansSaBoite) {
  test::DossierTemporaire dossier("grafcet");
  constexpr double kPx = 8;
  constexpr double kTolerance = 1.0 / kPx;  // a pixel of anti-aliasing
  const auto textes = racine.select_nodes("//text");
  ASSERT_FALSE(textes.empty());
  for (const pugi::xpath_node& t : textes) {
    const std::string contenu = t.node().text().get();
    SCOPED_TRACE(contenu);
    // Only the room around the text is rendered, at its place on the page.
    const Boite b = boiteTexte(t.node());
    const Boite vue{b.x0 - 5, b.y0 - 5, b.x1 + 5, b.y1 + 5};
    const double l = vue.x1 - vue.x0, h = vue.y1 - vue.y0;
    pugi::xml_document seul;
    pugi::xml_node svgSeul = seul.append_child("svg");
    svgSeul.append_attribute("xmlns") = "http://www.w3.org/2000/svg";
    svgSeul.append_attribute("width") = (std::to_string(l) + "mm").c_str();
    svgSeul.append_attribute("height") = (std::to_string(h) + "mm").c_str();
    svgSeul.append_attribute("viewBox") = (std::to_string(vue.x0) + " " + std::to_string(vue.y0) +
                                           " " + std::to_string(l) + " " + std::to_string(h))
                                              .c_str();
    svgSeul.append_copy(t.node());
    std::ostringstream flux;
    seul.save(flux);
    const Image image = rendu(flux.str(), kPx, dossier.chemin());
    ASSERT_FALSE(image.gris.empty());
    Boite encre{1e9, 1e9, -1e9, -1e9};
    for (unsigned y = 0; y < image.hauteur; ++y) {
      for (unsigned x = 0; x < image.largeur; ++x) {
        if (!image.encre(x, y)) continue;
        encre.x0 = std::min(encre.x0, vue.x0 + x / kPx);
        encre.y0 = std::min(encre.y0, vue.y0 + y / kPx);
        encre.x1 = std::max(encre.x1, vue.x0 + (x + 1) / kPx);
        encre.y1 = std::max(encre.y1, vue.y0 + (y + 1) / kPx);
      }
    }
    ASSERT_LT(encre.x0, encre.x1) << "rien n'est dessiné";
    const Boite large{b.x0 - kTolerance, b.y0 - kTolerance, b.x1 + kTolerance, b.y1 + kTolerance};
    EXPECT_TRUE(encre.dans(large)) << "encre " << encre << " boîte " << b;
  }
}

INSTANTIATE_TEST_SUITE_P(Programmes, GrafcetTest, ::testing::ValuesIn(lesCas()),
                         [](const ::testing::TestParamInfo<Cas>& i) { return i.param.nom; });

// The title keeps what it can of a hostile name: markup as text, a stray byte
// and a control character replaced, the end cut with an ellipsis to fit.
TEST(GrafcetTitre, TitreHostileLisible) {
  pugi::xml_document doc;
  const std::string titre = std::string("<a&b>\x01\xFF") + std::string(300, 'W');
  ASSERT_TRUE(doc.load_string(grafcetSvg(programme(kExemple.codes), titre).c_str()));
  const std::string texte =
      doc.child("svg").find_child_by_attribute("text", "class", "titre").text().get();
  EXPECT_EQ(texte.rfind("<a&b>?\xEF\xBF\xBDWWW", 0), 0u) << texte;
  EXPECT_EQ(texte.substr(texte.size() - 3), "…");
  EXPECT_LT(texte.size(), titre.size());
  EXPECT_EQ(std::string(doc.child("svg").child("title").text().get()).rfind("<a&b>?", 0), 0u);
}

// Out of what the checker accepts, an empty program still gives a well-formed
// chart: step 0 and its return link, nothing more.
TEST(GrafcetTitre, ProgrammeVideDonneLEtapeInitiale) {
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_string(grafcetSvg(programme({}), "VIDE.PRG").c_str()));
  const pugi::xml_node svg = doc.child("svg");
  EXPECT_EQ(groupes(svg, "etape initiale").size(), 1u);
  EXPECT_TRUE(groupes(svg, "etape").empty());
  EXPECT_EQ(groupes(svg, "transition").size(), 1u);
  EXPECT_TRUE(svg.find_child_by_attribute("polyline", "class", "retour"));
}

// --- Writing the chart ------------------------------------------------------------

TEST(EcritGrafcet, EcritLeGrafcetEtRienDAutre) {
  test::DossierTemporaire dossier("grafcet");
  const Programme p = programme(kExemple.codes);
  const fs::path cible = dossier.dossier("sortie") / "ECLUSE-gauche.svg";
  std::ofstream(cible) << "ancien";
  EXPECT_EQ(ecritGrafcet(p, kExemple.titre, cible), std::nullopt);
  EXPECT_EQ(contenu(cible), grafcetSvg(p, kExemple.titre));
  EXPECT_EQ(test::nomsDans(cible.parent_path()), std::vector<std::string>{"ECLUSE-gauche.svg"});
}

// A folder that cannot take the chart: its French message, and nothing written
// there or beside it.
TEST(EcritGrafcet, DossierImpossibleDonneSonMessage) {
  struct Echec {
    const char* nom;
    fs::path (*prepare)(const test::DossierTemporaire&);
    const char* message;
  };
  const std::vector<Echec> echecs = {
      {"dossier absent",
       [](const test::DossierTemporaire& d) { return d / "absent" / "ECLUSE-gauche.svg"; },
       "Fichier non trouvé."},
      {"un fichier à la place du dossier",
       [](const test::DossierTemporaire& d) {
         return d.fichier("ECLUSE.PRG", "fichier") / "ECLUSE-gauche.svg";
       },
       "Fichier non trouvé."},
      {"le nom est un dossier",
       [](const test::DossierTemporaire& d) { return d.dossier("ECLUSE-gauche.svg"); },
       "Nom de fichier incorrect."},
  };
  for (const Echec& e : echecs) {
    SCOPED_TRACE(e.nom);
    test::DossierTemporaire dossier("grafcet");
    const fs::path cible = e.prepare(dossier);
    const std::vector<std::string> avant = test::nomsDans(dossier.chemin());
    EXPECT_EQ(ecritGrafcet(programme(kExemple.codes), kExemple.titre, cible), e.message);
    EXPECT_EQ(test::nomsDans(dossier.chemin()), avant);
    if (fs::is_directory(cible)) {
      EXPECT_TRUE(fs::is_empty(cible));
    }
  }
}

// The message that ecritGrafcet gives when it runs as a user who may not write
// in the folder. Root may write anywhere, so under root it runs in a child
// process that has given up root for the user "nobody".
std::optional<std::string> ecritSansDroits(const fs::path& cible) {
  if (::geteuid() != 0) return ecritGrafcet(programme(kExemple.codes), kExemple.titre, cible);
  int tube[2];
  if (::pipe(tube) != 0) throw std::system_error(errno, std::generic_category(), "pipe");
  const pid_t enfant = ::fork();
  if (enfant == 0) {
    ::close(tube[0]);
    constexpr uid_t kNobody = 65534;
    if (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) ::_exit(2);
    const auto message = ecritGrafcet(programme(kExemple.codes), kExemple.titre, cible);
    const std::string octets = message ? "E" + *message : "0";
    const bool ecrit =
        ::write(tube[1], octets.data(), octets.size()) == static_cast<ssize_t>(octets.size());
    ::_exit(ecrit ? 0 : 3);
  }
  ::close(tube[1]);
  std::string lu;
  char tampon[256];
  for (ssize_t n; (n = ::read(tube[0], tampon, sizeof tampon)) > 0;) {
    lu.append(tampon, static_cast<std::size_t>(n));
  }
  ::close(tube[0]);
  int etat = 0;
  ::waitpid(enfant, &etat, 0);
  if (!WIFEXITED(etat) || WEXITSTATUS(etat) != 0 || lu.empty()) {
    ADD_FAILURE() << "the child process failed: " << etat;
    return "?";
  }
  if (lu[0] == '0') return std::nullopt;
  return lu.substr(1);
}

TEST(EcritGrafcet, DossierEnLectureSeuleGardeLAncienFichier) {
  test::DossierTemporaire dossier("grafcet");
  ::chmod(dossier.chemin().c_str(), 0755);
  const fs::path classe = dossier.dossier("classe");
  const fs::path cible = classe / "ECLUSE-gauche.svg";
  std::ofstream(cible) << "ancien";
  ::chmod(cible.c_str(), 0666);
  ::chmod(classe.c_str(), 0555);
  EXPECT_EQ(ecritSansDroits(cible), "Accès au fichier refusé.");
  ::chmod(classe.c_str(), 0755);
  EXPECT_EQ(contenu(cible), "ancien");
  EXPECT_EQ(test::nomsDans(classe), std::vector<std::string>{"ECLUSE-gauche.svg"});
}

}  // namespace
}  // namespace navilo
