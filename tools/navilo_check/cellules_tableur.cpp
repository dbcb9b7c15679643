/*
 * Turns the checker's results into a grid of typed cells: a header row, then one row per file,
 * with the left side's columns, the right side's, and a verdict on both. feuilleTableur drives
 * everything through Remplissage, which fills the last row opened and records each column's widest
 * content as it goes. Widths are computed once, after the last row. The column names and the cells
 * are written by separate code, so their orders must agree.
 */
#include "tools/navilo_check/cellules_tableur.h"

#include <sys/stat.h>

#include <algorithm>

#include "tools/navilo_check/bilan_html.h"
#include "tools/navilo_check/mots.h"
#include "tools/navilo_check/sortie.h"

namespace navilo::check {
namespace {

// These seven names appear once per side, in the order in which feuilleTableur writes its cells;
// change both together.
constexpr const char* kColonnesCote[] = {"issue",
                                         "ligne",
                                         "message",
                                         "secondes",
                                         "perte d'eau",
                                         "avertissements",
                                         "appuis sur « Avance Péniche »"};

// The width of a text in characters: its UTF-8 lead bytes.
std::size_t largeur(const std::string& texte) {
  // Bytes of the form 10xxxxxx continue a character and are not counted, so "é", two bytes, has
  // width 1.
  return static_cast<std::size_t>(std::count_if(texte.begin(), texte.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }));
}

// Keeps a reference to the sheet, which must outlive it. Call nouvelleLigne before texte or
// nombre, since both write into the last row.
class Remplissage {
 public:
  Remplissage(FeuilleTableur& f, std::size_t colonnes) : f_(f), largeurs_(colonnes, 0) {}

  void nouvelleLigne() { f_.lignes.emplace_back(largeurs_.size()); }
  void texte(std::size_t col, const std::string& t) {
    CelluleTableur& c = f_.lignes.back()[col];
    c.texte = utf8Propre(t);
    // An empty text leaves the cell Vide, so the workbook writer skips it.
    if (!c.texte.empty()) c.genre = CelluleTableur::Genre::Texte;
    largeurs_[col] = std::max(largeurs_[col], largeur(c.texte));
  }
  void nombre(std::size_t col, double n, std::size_t chiffres, bool secondes = false) {
    CelluleTableur& c = f_.lignes.back()[col];
    c.genre = CelluleTableur::Genre::Nombre;
    c.nombre = n;
    c.secondes = secondes;
    largeurs_[col] = std::max(largeurs_[col], chiffres);
  }
  void dimensionne() {
    for (const std::size_t l : largeurs_) {
      // Two characters of margin, then bounds of 8 and 70: "Fichier" alone gives 7 + 2 = 9.
      f_.largeurs.push_back(static_cast<double>(std::clamp<std::size_t>(l + 2, 8, 70)));
    }
  }

 private:
  FeuilleTableur& f_;
  std::vector<std::size_t> largeurs_;
};

}  // namespace

std::vector<std::string> colonnesTableur() {
  std::vector<std::string> c = {"Fichier", "Fichier refusé"};
  for (const char* cote : {"Gauche", "Droite"}) {
    for (const char* nom : kColonnesCote) c.push_back(std::string(cote) + " : " + nom);
  }
  c.emplace_back("Passe des deux côtés");
  return c;
}

FeuilleTableur feuilleTableur(const std::vector<ResultatFichier>& resultats) {
  const std::vector<std::string> colonnes = colonnesTableur();
  FeuilleTableur feuille;
  Remplissage f(feuille, colonnes.size());
  f.nouvelleLigne();
  for (std::size_t c = 0; c < colonnes.size(); ++c) f.texte(c, colonnes[c]);
  for (const ResultatFichier& r : resultats) {
    f.nouvelleLigne();
    std::size_t col = 0;
    f.texte(col++, r.fichier);
    f.texte(col++, r.erreurFormat.value_or(""));
    for (const Cote cote : {Cote::Gauche, Cote::Droite}) {
      const ResultatCote& c = r.cote(cote);
      f.texte(col++, issueCourte(r, cote));
      if (c.ligne) f.nombre(col, *c.ligne, 2);
      // The column advances even without a line number, which leaves a blank cell and keeps the
      // next ones aligned.
      ++col;
      f.texte(col++, r.erreurFormat ? std::string() : surUneLigne(c.message.value_or("")));
      if (c.millisecondes) {
        f.nombre(col, static_cast<double>(*c.millisecondes) / 1000.0,
                 secondesFrancaises(*c.millisecondes).size(), true);
      }
      ++col;
      f.texte(col++, r.erreurFormat ? "" : c.perteEau ? "oui" : "non");
      f.nombre(col++, static_cast<double>(c.avertissements.size()), 2);
      f.nombre(col++, c.appuisAvance, 2);
    }
    f.texte(col++, r.gauche.passe() && r.droite.passe() ? "oui" : "non");
  }
  // Must come last and only once: it appends one width per column.
  f.dimensionne();
  return feuille;
}

std::int64_t dateDesFichiers(const std::vector<ResultatFichier>& resultats) {
  std::int64_t date = 1;
  for (const ResultatFichier& r : resultats) {
    struct stat etat {};
    if (::stat(r.fichier.c_str(), &etat) == 0)
      date = std::max(date, static_cast<std::int64_t>(etat.st_mtime));
  }
  return date;
}

}  // namespace navilo::check
