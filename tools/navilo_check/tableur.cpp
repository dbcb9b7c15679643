#include "tools/navilo_check/tableur.h"

#include <stdlib.h>
#include <sys/stat.h>
#include <xlsxwriter.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <system_error>

#include "common/ecriture_sure.h"
#include "tools/navilo_check/bilan_html.h"
#include "tools/navilo_check/mots.h"
#include "tools/navilo_check/sortie.h"

namespace navilo::check {
namespace {

namespace fs = std::filesystem;

constexpr const char* kColonnesCote[] = {"issue",
                                         "ligne",
                                         "message",
                                         "secondes",
                                         "perte d'eau",
                                         "avertissements",
                                         "appuis sur « Avance Péniche »"};

// A folder of its own in the system's temporary folder, removed with its files.
class DossierPrive {
 public:
  DossierPrive() {
    std::error_code ec;
    std::string modele = (fs::temp_directory_path(ec) / "navilo-tableur-XXXXXX").string();
    if (!ec && ::mkdtemp(modele.data())) chemin_ = modele;
  }
  ~DossierPrive() {
    std::error_code ec;
    if (!chemin_.empty()) fs::remove_all(chemin_, ec);
  }
  DossierPrive(const DossierPrive&) = delete;
  DossierPrive& operator=(const DossierPrive&) = delete;
  const fs::path& chemin() const { return chemin_; }

 private:
  fs::path chemin_;
};

// The width of a text in characters: its UTF-8 lead bytes.
std::size_t largeur(const std::string& texte) {
  return static_cast<std::size_t>(std::count_if(texte.begin(), texte.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }));
}

class Feuille {
 public:
  Feuille(lxw_worksheet* f, std::size_t colonnes) : f_(f), largeurs_(colonnes, 0) {}

  void texte(lxw_row_t ligne, lxw_col_t col, const std::string& t, lxw_format* format = nullptr) {
    const std::string propre = utf8Propre(t);
    if (!propre.empty()) note(worksheet_write_string(f_, ligne, col, propre.c_str(), format));
    largeurs_[col] = std::max(largeurs_[col], largeur(propre));
  }
  void nombre(lxw_row_t ligne, lxw_col_t col, double n, std::size_t chiffres,
              lxw_format* format = nullptr) {
    note(worksheet_write_number(f_, ligne, col, n, format));
    largeurs_[col] = std::max(largeurs_[col], chiffres);
  }
  void dimensionne() {
    for (std::size_t c = 0; c < largeurs_.size(); ++c) {
      const double l = static_cast<double>(std::clamp<std::size_t>(largeurs_[c] + 2, 8, 70));
      const auto col = static_cast<lxw_col_t>(c);
      note(worksheet_set_column(f_, col, col, l, nullptr));
    }
  }
  bool ok() const { return ok_; }

 private:
  void note(lxw_error e) { ok_ = ok_ && e == LXW_NO_ERROR; }

  lxw_worksheet* f_;
  std::vector<std::size_t> largeurs_;
  bool ok_ = true;
};

std::optional<std::string> ecritClasseur(const std::vector<ResultatFichier>& resultats,
                                         const fs::path& fichier, const fs::path& dossier) {
  lxw_workbook_options options{};
  const std::string tmp = dossier.string();
  options.tmpdir = const_cast<char*>(tmp.c_str());
  options.use_zip64 = LXW_TRUE;
  lxw_workbook* classeur = workbook_new_opt(fichier.c_str(), &options);
  if (!classeur) return "le classeur n'a pas pu être préparé";
  // Dated by the newest of the pupils' files, not by the clock: the same files
  // give the same workbook, byte for byte.
  lxw_doc_properties proprietes{};
  proprietes.title = const_cast<char*>("Bilan de la classe");
  proprietes.created = 1;
  for (const ResultatFichier& r : resultats) {
    struct stat etat {};
    if (::stat(r.fichier.c_str(), &etat) == 0)
      proprietes.created = std::max(proprietes.created, etat.st_mtime);
  }
  workbook_set_properties(classeur, &proprietes);
  lxw_worksheet* ws = workbook_add_worksheet(classeur, "Bilan");
  lxw_format* entete = workbook_add_format(classeur);
  format_set_bold(entete);
  format_set_text_wrap(entete);
  format_set_bg_color(entete, 0xE8E8E8);
  format_set_border(entete, LXW_BORDER_THIN);
  lxw_format* secondes = workbook_add_format(classeur);
  format_set_num_format(secondes, "0.0##");

  const std::vector<std::string> colonnes = colonnesTableur();
  Feuille f(ws, colonnes.size());
  for (std::size_t c = 0; c < colonnes.size(); ++c) {
    f.texte(0, static_cast<lxw_col_t>(c), colonnes[c], entete);
  }
  lxw_row_t ligne = 1;
  for (const ResultatFichier& r : resultats) {
    lxw_col_t col = 0;
    f.texte(ligne, col++, r.fichier);
    f.texte(ligne, col++, r.erreurFormat.value_or(""));
    for (const Cote cote : {Cote::Gauche, Cote::Droite}) {
      const ResultatCote& c = r.cote(cote);
      f.texte(ligne, col++, issueCourte(r, cote));
      if (c.ligne) f.nombre(ligne, col, *c.ligne, 2);
      ++col;
      f.texte(ligne, col++, r.erreurFormat ? std::string() : surUneLigne(c.message.value_or("")));
      if (c.millisecondes) {
        f.nombre(ligne, col, static_cast<double>(*c.millisecondes) / 1000.0,
                 secondesFrancaises(*c.millisecondes).size(), secondes);
      }
      ++col;
      f.texte(ligne, col++, r.erreurFormat ? "" : c.perteEau ? "oui" : "non");
      f.nombre(ligne, col++, static_cast<double>(c.avertissements.size()), 2);
      f.nombre(ligne, col++, c.appuisAvance, 2);
    }
    f.texte(ligne, col++, r.gauche.passe() && r.droite.passe() ? "oui" : "non");
    ++ligne;
  }
  f.dimensionne();
  bool ok = f.ok();
  worksheet_freeze_panes(ws, 1, 1);
  if (!resultats.empty()) {
    ok = worksheet_autofilter(ws, 0, 0, static_cast<lxw_row_t>(resultats.size()),
                              static_cast<lxw_col_t>(colonnes.size() - 1)) == LXW_NO_ERROR &&
         ok;
  }
  const lxw_error fin = workbook_close(classeur);
  if (fin != LXW_NO_ERROR || !ok) return "le classeur n'a pas pu être écrit";
  return std::nullopt;
}

}  // namespace

std::vector<std::string> colonnesTableur() {
  std::vector<std::string> c = {"Fichier", "Fichier refusé"};
  for (const char* cote : {"Gauche", "Droite"}) {
    for (const char* nom : kColonnesCote) c.push_back(std::string(cote) + " : " + nom);
  }
  c.emplace_back("Passe des deux côtés");
  return c;
}

std::optional<std::string> ecritTableur(const std::vector<ResultatFichier>& resultats,
                                        const fs::path& cible) {
  const std::string echec = "impossible d'écrire " + cible.string() + " : ";
  // The library writes a file by its name alone: it is made apart, then put in
  // place whole.
  const DossierPrive prive;
  if (prive.chemin().empty()) return echec + "pas de dossier temporaire pour le préparer.";
  const fs::path fichier = prive.chemin() / "bilan.xlsx";
  if (auto erreur = ecritClasseur(resultats, fichier, prive.chemin())) {
    return echec + *erreur + ".";
  }
  std::ifstream in(fichier, std::ios::binary);
  const std::string octets((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (!in.good() && !in.eof()) return echec + "le classeur préparé n'a pas pu être relu.";
  if (auto erreur = ecritFichierSur(cible, octets)) return echec + erreur->texte() + ".";
  return std::nullopt;
}

}  // namespace navilo::check
