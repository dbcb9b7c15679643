/*
 * Turns the results into an .xlsx workbook with libxlsxwriter, by way of a private temporary
 * folder. The cells and column widths come ready from feuilleTableur; ecritClasseur only lays them
 * out and formats them. ecritTableur then reads the finished file back as bytes and hands them to
 * ecritFichierSur, so the target is not touched until the workbook is complete. The folder goes
 * away with its DossierPrive object, on success and on failure alike.
 */
#include "tools/navilo_check/tableur.h"

#include <stdlib.h>
#include <xlsxwriter.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <system_error>

#include "common/ecriture_sure.h"
#include "tools/navilo_check/cellules_tableur.h"

namespace navilo::check {
namespace {

namespace fs = std::filesystem;

// A folder of its own in the system's temporary folder, removed with its files.
class DossierPrive {
 public:
  DossierPrive() {
    // mkdtemp replaces the X's in modele itself, so chemin_ receives the real name. On failure
    // chemin_ stays empty, which is what the caller tests.
    std::error_code ec;
    std::string modele = (fs::temp_directory_path(ec) / "navilo-tableur-XXXXXX").string();
    if (!ec && ::mkdtemp(modele.data())) chemin_ = modele;
  }
  ~DossierPrive() {
    // The error_code form keeps remove_all from throwing out of a destructor.
    std::error_code ec;
    if (!chemin_.empty()) fs::remove_all(chemin_, ec);
  }
  // A copy would remove the folder while the other object still uses it.
  DossierPrive(const DossierPrive&) = delete;
  DossierPrive& operator=(const DossierPrive&) = delete;
  const fs::path& chemin() const { return chemin_; }

 private:
  fs::path chemin_;
};

// Returns only the reason of a failure; ecritTableur puts the target's name before it and the full
// stop after.
std::optional<std::string> ecritClasseur(const std::vector<ResultatFichier>& resultats,
                                         const fs::path& fichier, const fs::path& dossier) {
  lxw_workbook_options options{};
  // A named string, so that the pointer stored in options stays valid when the library reads it.
  const std::string tmp = dossier.string();
  options.tmpdir = const_cast<char*>(tmp.c_str());
  options.use_zip64 = LXW_TRUE;
  lxw_workbook* classeur = workbook_new_opt(fichier.c_str(), &options);
  if (!classeur) return "le classeur n'a pas pu être préparé";
  lxw_doc_properties proprietes{};
  proprietes.title = const_cast<char*>("Bilan de la classe");
  // Left at zero, the library would put the current time instead.
  proprietes.created = static_cast<time_t>(dateDesFichiers(resultats));
  workbook_set_properties(classeur, &proprietes);
  lxw_worksheet* ws = workbook_add_worksheet(classeur, "Bilan");
  lxw_format* entete = workbook_add_format(classeur);
  format_set_bold(entete);
  format_set_text_wrap(entete);
  format_set_bg_color(entete, 0xE8E8E8);
  format_set_border(entete, LXW_BORDER_THIN);
  lxw_format* secondes = workbook_add_format(classeur);
  // At least one decimal and at most three, down to the millisecond: 42 shows as 42.0 and 45.28 as
  // 45.28, with the reader's own decimal sign.
  format_set_num_format(secondes, "0.0##");

  const FeuilleTableur feuille = feuilleTableur(resultats);
  bool ok = true;
  // An error is remembered, not returned at once, so that the code still reaches workbook_close.
  const auto note = [&](lxw_error e) { ok = ok && e == LXW_NO_ERROR; };
  for (std::size_t l = 0; l < feuille.lignes.size(); ++l) {
    const auto ligne = static_cast<lxw_row_t>(l);
    for (std::size_t c = 0; c < feuille.lignes[l].size(); ++c) {
      const CelluleTableur& cellule = feuille.lignes[l][c];
      const auto col = static_cast<lxw_col_t>(c);
      // The first row takes the header format whatever its cells say; nullptr means the default
      // format.
      lxw_format* format = l == 0 ? entete : cellule.secondes ? secondes : nullptr;
      if (cellule.genre == CelluleTableur::Genre::Texte) {
        note(worksheet_write_string(ws, ligne, col, cellule.texte.c_str(), format));
      } else if (cellule.genre == CelluleTableur::Genre::Nombre) {
        note(worksheet_write_number(ws, ligne, col, cellule.nombre, format));
      }
    }
  }
  for (std::size_t c = 0; c < feuille.largeurs.size(); ++c) {
    const auto col = static_cast<lxw_col_t>(c);
    note(worksheet_set_column(ws, col, col, feuille.largeurs[c], nullptr));
  }
  // Keeps the header row and the first column in view while the rest scrolls.
  worksheet_freeze_panes(ws, 1, 1);
  // The header is row 0, so the last file's row equals the number of files: 30 files give rows 0
  // to 30. The call stands before "&& ok" so that it runs even after an earlier error.
  if (!resultats.empty()) {
    ok =
        worksheet_autofilter(ws, 0, 0, static_cast<lxw_row_t>(resultats.size()),
                             static_cast<lxw_col_t>(feuille.largeurs.size() - 1)) == LXW_NO_ERROR &&
        ok;
  }
  // Closing writes the file and frees the workbook with its sheet and formats, so it comes before
  // ok is tested and nothing may use them afterwards.
  const lxw_error fin = workbook_close(classeur);
  if (fin != LXW_NO_ERROR || !ok) return "le classeur n'a pas pu être écrit";
  return std::nullopt;
}

}  // namespace

std::optional<std::string> ecritTableur(const std::vector<ResultatFichier>& resultats,
                                        const fs::path& cible) {
  const std::string echec = "impossible d'écrire " + cible.string() + " : ";
  // The library writes a file by its name alone: it is made apart, then put in
  // place whole.
  const DossierPrive prive;
  // prive is declared before the stream that reads the workbook, so the stream is closed before
  // the folder is removed.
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
