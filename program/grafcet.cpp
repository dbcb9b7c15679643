#include "program/grafcet.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "common/cp1252.h"
#include "common/ecriture_sure.h"
#include "program/grafcet_polices.h"

namespace navilo {
namespace {

// The page and the drawing, in millimetres.
constexpr double kLargeurPage = 210;
constexpr double kHauteurPage = 297;
constexpr double kMarge = 10;
constexpr double kTailleTitre = 5.5;
constexpr double kTailleNumero = 4.5;
constexpr double kTailleTexte = 3.5;
constexpr double kTailleMinimale = 2;  // below this a text would not be read
constexpr double kTrait = 0.35;
constexpr double kTraitBarre = 0.8;

constexpr double kCoteEtape = 10;
constexpr double kRetraitDouble = 1;     // the inner square of the initial step
constexpr double kPas = 19;              // from one step to the next
constexpr double kCentre = 40;           // the vertical link, before centring
constexpr double kRetour = 22;           // the rising return link, left of the steps
constexpr double kHautEtape0 = 30;       // top of step 0
constexpr double kAmorceRetour = 5;      // the return link joins this far above step 0
constexpr double kDemiBarre = 4;         // half the transition bar
constexpr double kEcartReceptivite = 6;  // from the link to the receptivity
constexpr double kLienAction = 5;        // from a step to its action's rectangle
constexpr double kMargeAction = 2.5;     // inside the rectangle, left and right
constexpr double kFleche = 1.5;          // half the height of the arrow

// What the run waits for on step 0: any barge in the scene starts the program.
constexpr const char* kReceptiviteInitiale = "Péniche présente";

// A coordinate to the hundredth of a millimetre, without trailing zeros.
std::string nombre(double v) {
  const long long centiemes = std::llround(v * 100);
  const unsigned long long a = static_cast<unsigned long long>(std::llabs(centiemes));
  std::string s = centiemes < 0 ? "-" : "";
  s += std::to_string(a / 100);
  if (const unsigned long long f = a % 100; f != 0) {
    s += '.';
    s += static_cast<char>('0' + f / 10);
    if (f % 10 != 0) s += static_cast<char>('0' + f % 10);
  }
  return s;
}

std::string echappe(std::string_view texte) {
  std::string sortie;
  for (const char c : texte) {
    switch (c) {
      case '&':
        sortie += "&amp;";
        break;
      case '<':
        sortie += "&lt;";
        break;
      case '>':
        sortie += "&gt;";
        break;
      case '"':
        sortie += "&quot;";
        break;
      default:
        sortie += c;
    }
  }
  return sortie;
}

// The listing's text of a line without what only the listing needs: the step
// number of an action, the "jusqu'à" of a condition.
std::string motsDuListing(const CodeLigne& ligne, int i) {
  std::string texte = Programmes::texteListing(ligne, i);
  std::size_t debut = 0;
  if (ligne.at(1) == 'e') {
    while (debut < texte.size() && texte[debut] >= '0' && texte[debut] <= '9') ++debut;
  } else if (ligne.at(1) == 't') {
    constexpr std::string_view kJusqua = "  jusqu'à";
    if (std::string_view(texte).starts_with(kJusqua)) debut = kJusqua.size();
  }
  while (debut < texte.size() && texte[debut] == ' ') ++debut;
  return texte.substr(debut);
}

std::string action(const CodeLigne& ligne, int i) {
  std::string mots = motsDuListing(ligne, i);
  // "Aucune Action" and an action with no known letter both do nothing.
  return mots == "Aucune Action" ? std::string() : mots;
}

std::string receptivite(const CodeLigne& ligne, int i) {
  if (ligne.at(2) == 'N') return "1";  // "..aucune attente" never waits
  std::string mots = motsDuListing(ligne, i);
  // A condition that the listing gives no words for is shown as the file holds
  // it, so that the transition still says what stands on its line.
  return mots.empty() ? cp1252VersUtf8(ligne.vue()) : mots;
}

}  // namespace

std::vector<EtapeGrafcet> etapesGrafcet(const Programme& programme) {
  std::vector<EtapeGrafcet> liste{{std::string(), kReceptiviteInitiale, -1, -1}};
  for (std::size_t i = 0; i + 1 < programme.size(); i += 2) {
    const CodeLigne& a = programme[i];
    const CodeLigne& c = programme[i + 1];
    if (a.at(1) != 'e' || c.at(1) != 't') break;
    const int n = static_cast<int>(i);
    liste.push_back({action(a, n), receptivite(c, n + 1), n, n + 1});
  }
  return liste;
}

namespace {

// The SVG document, built element by element.
class Dessin {
 public:
  void ligne(const char* classe, double x1, double y1, double x2, double y2,
             double epaisseur = kTrait) {
    svg_ += "<line class=\"" + std::string(classe) + "\" x1=\"" + nombre(x1) + "\" y1=\"" +
            nombre(y1) + "\" x2=\"" + nombre(x2) + "\" y2=\"" + nombre(y2) +
            "\" stroke=\"#000\" stroke-width=\"" + nombre(epaisseur) + "\"/>\n";
  }
  void rectangle(double x, double y, double l, double h) {
    svg_ += "<rect x=\"" + nombre(x) + "\" y=\"" + nombre(y) + "\" width=\"" + nombre(l) +
            "\" height=\"" + nombre(h) + "\" fill=\"none\" stroke=\"#000\" stroke-width=\"" +
            nombre(kTrait) + "\"/>\n";
  }
  void points(const char* element, const char* classe, const std::vector<double>& xy,
              const char* style) {
    std::string p;
    for (std::size_t i = 0; i < xy.size(); i += 2) {
      if (!p.empty()) p += ' ';
      p += nombre(xy[i]) + "," + nombre(xy[i + 1]);
    }
    // Appended piece by piece: gcc 12 at -O3 takes a chain of + for an overlap.
    svg_ += '<';
    svg_ += element;
    svg_ += " class=\"";
    svg_ += classe;
    svg_ += "\" points=\"";
    svg_ += p;
    svg_ += "\" ";
    svg_ += style;
    svg_ += "/>\n";
  }
  // A text on one line whose box is centred on y, its anchor at x: the size
  // shrinks, from taille, until the text fits in largeurMax.
  void texte(const char* classe, std::string_view contenu, Famille famille, double taille, double x,
             double y, const char* ancre, double largeurMax) {
    std::string propre = texteAffichable(contenu);
    const double largeur = largeurTexte(propre, famille, taille);
    if (largeur > largeurMax) taille = std::max(kTailleMinimale, taille * largeurMax / largeur);
    // Past the smallest size that can still be read, the end of the text gives
    // way to an ellipsis: nothing is drawn off the page.
    if (largeurTexte(propre, famille, taille) > largeurMax) {
      while (!propre.empty() && largeurTexte(propre + "…", famille, taille) > largeurMax) {
        while (!propre.empty() && (static_cast<unsigned char>(propre.back()) & 0xC0) == 0x80) {
          propre.pop_back();
        }
        if (!propre.empty()) propre.pop_back();
      }
      propre += "…";
    }
    const double base = y + (kEncreHaut - kEncreBas) / 2 * taille;
    svg_ += "<text class=\"" + std::string(classe) + "\" x=\"" + nombre(x) + "\" y=\"" +
            nombre(base) + "\" font-family=\"" + listeFamille(famille) + "\" font-size=\"" +
            nombre(taille) + "\" text-anchor=\"" + ancre + "\">" + echappe(propre) + "</text>\n";
  }
  void ouvre(const std::string& classe, const std::string& id) {
    svg_ += "<g class=\"" + classe + "\" id=\"" + id + "\">\n";
  }
  void ferme() { svg_ += "</g>\n"; }
  std::string& svg() { return svg_; }

 private:
  std::string svg_;
};

}  // namespace

std::string grafcetSvg(const Programme& programme, std::string_view titre) {
  const std::vector<EtapeGrafcet> liste = etapesGrafcet(programme);
  Dessin d;
  std::string& svg = d.svg();
  svg += "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>\n";
  svg += "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" +
         nombre(kLargeurPage) + "mm\" height=\"" + nombre(kHauteurPage) + "mm\" viewBox=\"0 0 " +
         nombre(kLargeurPage) + " " + nombre(kHauteurPage) + "\">\n";
  svg += "<title>" + echappe(texteAffichable(titre)) + "</title>\n";
  svg += "<desc>Grafcet du programme : " + std::to_string(liste.size()) + " étapes</desc>\n";
  svg += "<rect class=\"page\" x=\"0\" y=\"0\" width=\"" + nombre(kLargeurPage) + "\" height=\"" +
         nombre(kHauteurPage) + "\" fill=\"#fff\"/>\n";

  const double largeurUtile = kLargeurPage - 2 * kMarge;
  d.texte("titre", titre, Famille::Serif, kTailleTitre, kLargeurPage / 2,
          kMarge + (kEncreHaut + kEncreBas) / 2 * kTailleTitre, "middle", largeurUtile);

  // The chart is centred on the page: its width is known once every text is
  // measured.
  const double droite = kLargeurPage - kMarge;
  const double gaucheDessin = kRetour - kFleche;
  double droiteDessin = kCentre + kCoteEtape / 2;
  for (const EtapeGrafcet& e : liste) {
    const double action = kCentre + kCoteEtape / 2 + kLienAction + 2 * kMargeAction +
                          largeurTexte(texteAffichable(e.action), Famille::Sans, kTailleTexte);
    const double recept = kCentre + kEcartReceptivite +
                          largeurTexte(texteAffichable(e.receptivite), Famille::Sans, kTailleTexte);
    droiteDessin = std::max({droiteDessin, e.action.empty() ? 0 : action, recept});
  }
  droiteDessin = std::min(droiteDessin, droite);
  const double decalage =
      std::max(0.0, std::min((kLargeurPage - (droiteDessin - gaucheDessin)) / 2 - gaucheDessin,
                             droite - droiteDessin));
  const double centre = kCentre + decalage;
  const double retour = kRetour + decalage;
  for (std::size_t k = 0; k < liste.size(); ++k) {
    const double haut = kHautEtape0 + static_cast<double>(k) * kPas;
    const double bas = haut + kCoteEtape;
    const double milieu = haut + kCoteEtape / 2;
    const std::string n = std::to_string(k);

    d.ouvre(k == 0 ? "etape initiale" : "etape", "etape-" + n);
    d.rectangle(centre - kCoteEtape / 2, haut, kCoteEtape, kCoteEtape);
    if (k == 0) {
      d.rectangle(centre - kCoteEtape / 2 + kRetraitDouble, haut + kRetraitDouble,
                  kCoteEtape - 2 * kRetraitDouble, kCoteEtape - 2 * kRetraitDouble);
    }
    d.texte("numero", n, Famille::Serif, kTailleNumero, centre, milieu, "middle",
            kCoteEtape - 2 * kRetraitDouble - 2 * kTrait);
    d.ferme();

    if (!liste[k].action.empty()) {
      const double gauche = centre + kCoteEtape / 2 + kLienAction;
      const double place = droite - gauche - 2 * kMargeAction;
      const double largeur = std::min(
          place, largeurTexte(texteAffichable(liste[k].action), Famille::Sans, kTailleTexte));
      d.ouvre("action", "action-" + n);
      d.ligne("liaison-action", centre + kCoteEtape / 2, milieu, gauche, milieu);
      d.rectangle(gauche, haut, largeur + 2 * kMargeAction, kCoteEtape);
      d.texte("texte-action", liste[k].action, Famille::Sans, kTailleTexte, gauche + kMargeAction,
              milieu, "start", place);
      d.ferme();
    }

    // The link down to the next step, or to the return link, crossed by the
    // transition halfway.
    const double barre = bas + (kPas - kCoteEtape) / 2;
    d.ligne("liaison", centre, bas, centre, haut + kPas);
    d.ouvre("transition", "transition-" + n);
    d.ligne("barre", centre - kDemiBarre, barre, centre + kDemiBarre, barre, kTraitBarre);
    const double x = centre + kEcartReceptivite;
    d.texte("receptivite", liste[k].receptivite, Famille::Sans, kTailleTexte, x, barre, "start",
            droite - x);
    d.ferme();
  }

  // From below the last transition, left, up and back into step 0 from above,
  // with the arrow that a rising link carries halfway up.
  const double fin = kHautEtape0 + static_cast<double>(liste.size() - 1) * kPas + kPas;
  const double amorce = kHautEtape0 - kAmorceRetour;
  d.points("polyline", "retour",
           {centre, fin, retour, fin, retour, amorce, centre, amorce, centre, kHautEtape0},
           "fill=\"none\" stroke=\"#000\" stroke-width=\"0.35\"");
  const double pointe = (fin + amorce) / 2 - kFleche;
  d.points("polygon", "fleche",
           {retour, pointe, retour - kFleche * 0.8, pointe + 2 * kFleche, retour + kFleche * 0.8,
            pointe + 2 * kFleche},
           "fill=\"#000\"");
  svg += "</svg>\n";
  return svg;
}

std::optional<std::string> ecritGrafcet(const Programme& programme, std::string_view titre,
                                        const std::filesystem::path& cible) {
  const auto erreur = ecritFichierSur(cible, grafcetSvg(programme, titre));
  if (!erreur) return std::nullopt;
  return erreur->texte() + ".";
}

}  // namespace navilo
