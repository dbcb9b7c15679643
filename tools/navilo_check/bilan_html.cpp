/*
 * Builds the class report as a single HTML page with its style sheet and charts inside it. Data
 * goes one way: pourBilan pairs a check result with its programs, then the Bilan methods append
 * markup to one shared string. The page needs its pieces in order: enteteBilan opens the document
 * and leaves its main element open, sectionBilan adds a file's section, and finBilan closes what
 * is open; bilanHtml chains the three. A file's index must be the same in the header and in its
 * section, since the links are made from it. Texts from files and messages go through texteHtml on
 * their way in.
 */
#include "tools/navilo_check/bilan_html.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "common/cp1252.h"
#include "files/noms_prg.h"
#include "program/grafcet.h"
#include "program/programmes.h"
#include "tools/navilo_check/mots.h"
#include "tools/navilo_check/sortie.h"

namespace navilo::check {
namespace {

constexpr const char* kRemplacement = "\xEF\xBF\xBD";  // U+FFFD

// A message as its box shows it: the carriage return that splits its two lines
// becomes a line break.
std::string messageHtml(std::string_view texte) {
  // Splits before escaping, because texteHtml would turn a carriage return into the replacement
  // character. The loop runs one step past the last character so that the end of the text closes
  // the last piece. Empty pieces inside the text are dropped: a carriage return followed by a line
  // feed gives one break, not two.
  std::string s;
  std::size_t debut = 0;
  for (std::size_t i = 0; i <= texte.size(); ++i) {
    if (i < texte.size() && texte[i] != '\r' && texte[i] != '\n') continue;
    if (i > debut || i == texte.size()) {
      if (!s.empty()) s += "<br/>";
      std::string_view morceau = texte.substr(debut, i - debut);
      while (!morceau.empty() && morceau.back() == ' ') morceau.remove_suffix(1);
      s += texteHtml(morceau);
    }
    debut = i + 1;
  }
  return s;
}

const char* nomDuCote(Cote cote) {
  return cote == Cote::Gauche ? "gauche" : "droite";
}

// French keeps the singular for zero: 0 gives "0 fichier", 1 gives "1 fichier", 2 gives "2
// fichiers". Only fits words whose plural just adds an s.
std::string pluriel(std::size_t n, const char* mot) {
  return std::to_string(n) + " " + mot + (n > 1 ? "s" : "");
}

// The class names here are the ones the methods below write, so a renaming has to be done on both
// sides. The print rules hide the folded details.ecran and show the .imprime copy in its place,
// and start each file on a new page.
constexpr const char* kStyle = R"(
:root { --passe: #1b7f3b; --alarme: #b3261e; --bloque: #b35c00; --refuse: #5b4a9e;
  --illisible: #555; --fond-faute: #fde2e0; --fond-avertie: #fff1c2; }
* { box-sizing: border-box; }
body { font-family: "DejaVu Sans", "Liberation Sans", Arial, sans-serif; font-size: 15px;
  line-height: 1.4; color: #111; background: #fff; margin: 0 auto; padding: 1em 1.5em;
  max-width: 1280px; }
h1 { font-size: 1.6em; margin: 0 0 .3em; }
h2 { font-size: 1.3em; margin: 0 0 .4em; border-bottom: 2px solid #333; padding-bottom: .2em;
  overflow-wrap: anywhere; }
h3 { font-size: 1.05em; margin: .2em 0 .4em; }
table { border-collapse: collapse; }
caption { text-align: left; font-weight: bold; padding: .3em 0; }
th, td { border: 1px solid #999; padding: .2em .5em; text-align: left; vertical-align: top; }
thead th { background: #e8e8e8; }
.classe th[scope=row] { font-weight: normal; overflow-wrap: anywhere; }
.classe td.nombre, .comptes td { text-align: right; }
td.passe, td.alarme, td.bloque, td.refuse, td.illisible { font-weight: bold; }
.passe { color: var(--passe); } .alarme { color: var(--alarme); }
.bloque { color: var(--bloque); } .refuse { color: var(--refuse); }
.illisible { color: var(--illisible); }
.pastille { display: inline-block; width: .9em; height: .9em; border-radius: 50%;
  margin-right: .4em; vertical-align: -.1em; border: 1px solid #000;
  -webkit-print-color-adjust: exact; print-color-adjust: exact; }
.pastille.passe { background: var(--passe); } .pastille.alarme { background: var(--alarme); }
.pastille.bloque { background: var(--bloque); } .pastille.refuse { background: var(--refuse); }
.pastille.illisible { background: var(--illisible); }
.legende { list-style: none; padding: 0; margin: .6em 0; }
.legende li { margin: .15em 0; }
.resume { display: flex; flex-wrap: wrap; gap: 2em; align-items: flex-start; }
section.fichier { margin-top: 2em; }
.cotes { display: grid; grid-template-columns: 1fr 1fr; gap: 1.5em; }
.cote { min-width: 0; }
.verdict { font-weight: bold; margin: .2em 0; }
.message { margin: .2em 0 .5em; }
.avertissements { margin: .2em 0 .5em; padding-left: 1.2em; }
table.listing { font-family: "DejaVu Sans Mono", "Liberation Mono", monospace; font-size: .85em;
  width: 100%; }
table.listing td, table.listing th { padding: 0 .4em; border-color: #ccc; }
table.listing td.numero { text-align: right; width: 3.5em; color: #555; white-space: nowrap; }
tr.vides td { color: #666; font-style: italic; }
table.listing td.texte { white-space: pre-wrap; overflow-wrap: anywhere; }
tr.faute td { background: var(--fond-faute); font-weight: bold; }
tr.avertie td { background: var(--fond-avertie); }
.marque { font-family: "DejaVu Sans", sans-serif; font-weight: bold; white-space: nowrap; }
figure.grafcet { margin: .8em 0; }
figure.grafcet svg { display: block; width: 100%; height: auto; max-height: 60vh; border: 1px solid #ccc; }
figcaption { font-size: .9em; color: #333; }
ol.trace { font-size: .85em; margin: .3em 0; padding-left: 2.2em; }
.imprime { display: none; }
summary { cursor: pointer; }
@media (max-width: 800px) { .cotes { grid-template-columns: 1fr; } }
@page { size: A4; margin: 12mm; }
@media print {
  body { font-size: 9.5pt; max-width: none; padding: 0; }
  section.fichier { break-before: page; page-break-before: always; margin-top: 0; }
  .cotes { grid-template-columns: 1fr 1fr; gap: 6mm; }
  figure.grafcet svg { width: 100%; height: auto; max-height: 10cm; }
  details.ecran { display: none; }
  .imprime { display: block; }
  ol.trace { font-size: 8pt; }
  tr, li { break-inside: avoid; }
  a { color: inherit; text-decoration: none; }
}
)";

// The chart is drawn on a whole A4 page; in the report it keeps only the height
// its drawing takes (the lowest point of a line, a box or the return link, plus
// a margin), so that a short program does not leave a blank page.
std::string recadre(std::string svg) {
  // Lowest point found so far, in the units of the viewBox, where y grows downwards. The attribute
  // names are searched with their leading space, so that a longer name ending in y does not match.
  double bas = 0;
  // strtod stops at the first character that is not part of a number, here the closing quote or
  // the space between two points, so the value need not be cut out first.
  const auto nombreApres = [&](std::size_t p) { return std::strtod(svg.c_str() + p, nullptr); };
  for (const char* attribut : {" y=\"", " y1=\"", " y2=\""}) {
    for (auto p = svg.find(attribut); p != std::string::npos; p = svg.find(attribut, p + 1)) {
      bas = std::max(bas, nombreApres(p + std::strlen(attribut)));
    }
  }
  // In a list of points the number after each comma is a y: "10,20 30,45" gives 20 and 45. The
  // offset 9 is the length of the searched text, so fin is the quote that closes this list, and
  // commas beyond it are left alone.
  for (auto p = svg.find(" points=\""); p != std::string::npos; p = svg.find(" points=\"", p + 1)) {
    const auto fin = svg.find('"', p + 9);
    for (auto v = svg.find(',', p); v != std::string::npos && v < fin; v = svg.find(',', v + 1)) {
      bas = std::max(bas, nombreApres(v + 1));
    }
  }
  const std::string viewBox = "viewBox=\"0 0 210 297\"";
  const auto vb = svg.find(viewBox);
  const std::string hauteurPage = "height=\"297mm\"";
  const auto hauteur = svg.find(hauteurPage);
  // The page is returned whole when no point was found, when the drawing and its margin of 12
  // would fill it anyway (from 285 on), or when either text to replace is absent. Both must be
  // present, because changing the viewBox without the height would change the scale.
  if (bas <= 0 || bas + 12 >= 297 || vb == std::string::npos || hauteur == std::string::npos) {
    return svg;
  }
  // One rounded number serves both the viewBox and the height in millimetres, so a unit stays a
  // millimetre: a lowest point of 100 gives 112 in both.
  char h[16];
  std::snprintf(h, sizeof h, "%.0f", bas + 12);
  svg.replace(vb, viewBox.size(), std::string("viewBox=\"0 0 210 ") + h + "\"");
  svg.replace(hauteur, hauteurPage.size(), std::string("height=\"") + h + "mm\"");
  return svg;
}

// Writes the report's parts onto the end of h: the class's beginning (title,
// class table, summary) from every file's result, or one file's section.
class Bilan {
 public:
  // Keeps a reference and only ever appends: the string belongs to the caller and must outlive
  // this object, which holds nothing else.
  explicit Bilan(std::string& h) : h_(h) {}

  void entete(const std::vector<FichierBilan>& fichiers, const ConditionsBilan& conditions);
  void section(const FichierBilan& f, std::size_t i);

 private:
  void tableauClasse(const std::vector<FichierBilan>& fichiers);
  void comptes(const std::vector<FichierBilan>& fichiers);
  void legende();
  void cote(const FichierBilan& f, Cote cote, std::size_t i);
  void listing(const Programme& p, const ResultatCote& c, Cote cote);

  std::string& h_;
};

// Turns an index from 0 into an anchor from 1: index 0 gives "fichier-1". The class table links to
// it, section uses it as its id, and cote builds the chart ids on it, so all three have to be
// given the same index.
std::string ancre(std::size_t i) {
  return "fichier-" + std::to_string(i + 1);
}

// Closes the three elements that entete leaves open; a change to one calls for a change to the
// other.
constexpr const char* kFin = "</main>\n</body>\n</html>\n";

// Needs the results of all files at once, because the class table and the counts come before the
// first section. It closes its own section but not the main element, which the file sections go
// into.
void Bilan::entete(const std::vector<FichierBilan>& fichiers, const ConditionsBilan& conditions) {
  h_ += "<!DOCTYPE html>\n<html lang=\"fr\">\n<head>\n<meta charset=\"utf-8\"/>\n";
  h_ += "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\"/>\n";
  h_ += "<title>Bilan de la classe</title>\n<style>";
  h_ += kStyle;
  h_ += "</style>\n</head>\n<body>\n<header>\n<h1>Bilan de la classe</h1>\n<p>";
  h_ += pluriel(fichiers.size(), "fichier") + (fichiers.size() > 1 ? " vérifiés" : " vérifié");
  h_ +=
      " : chaque programme passe au vérificateur du simulateur, puis une péniche arrive de "
      "son côté sous son contrôle, sur l'horloge simulée (graine des messages " +
      std::to_string(conditions.graine) + ", temps limite " +
      secondesFrancaises(conditions.limiteMs) +
      " s). Les lignes des programmes sont numérotées à partir de 0.</p>\n</header>\n";
  h_ +=
      "<main>\n<section class=\"classe\" aria-labelledby=\"titre-classe\">\n"
      "<h2 id=\"titre-classe\">La classe</h2>\n";
  tableauClasse(fichiers);
  h_ += "<div class=\"resume\">\n";
  legende();
  comptes(fichiers);
  h_ += "</div>\n</section>\n";
}

void Bilan::tableauClasse(const std::vector<FichierBilan>& fichiers) {
  h_ +=
      "<table class=\"classe\">\n<caption>Un fichier par ligne, dans l'ordre des noms : "
      "l'issue du passage de chaque côté</caption>\n<thead><tr><th scope=\"col\">Fichier</th>"
      "<th scope=\"col\">Côté gauche</th><th scope=\"col\">Côté droit</th>"
      "<th scope=\"col\">Avertissements</th></tr></thead>\n<tbody>\n";
  for (std::size_t i = 0; i < fichiers.size(); ++i) {
    const ResultatFichier& r = fichiers[i].resultat;
    h_ +=
        "<tr><th scope=\"row\"><a href=\"#" + ancre(i) + "\">" + texteHtml(r.fichier) + "</a></th>";
    // The coloured dot is hidden from screen readers; the outcome is also written in words beside
    // it, so colour is never the only sign.
    for (const Cote c : {Cote::Gauche, Cote::Droite}) {
      const Genre g = genreDe(r, c);
      h_ += std::string("<td class=\"") + classeDuGenre(g) + "\"><span class=\"pastille " +
            classeDuGenre(g) + "\" aria-hidden=\"true\"></span>" + texteHtml(issueEnMots(r, c)) +
            "</td>";
    }
    // Both sides are added up: 2 warnings on the left and 1 on the right show as 3.
    const std::size_t n = r.gauche.avertissements.size() + r.droite.avertissements.size();
    h_ += "<td class=\"nombre\">" + std::to_string(n) + "</td></tr>\n";
  }
  h_ += "</tbody>\n</table>\n";
}

void Bilan::legende() {
  h_ +=
      "<div>\n<h3 id=\"titre-legende\">Légende</h3>\n"
      "<ul class=\"legende\" aria-labelledby=\"titre-legende\">\n";
  // Goes through the same kGenres as the count table, so the two list the outcomes in the same
  // order. The words and explanations are put in unescaped and must therefore already be valid
  // HTML.
  for (const Genre g : kGenres) {
    h_ += std::string("<li><span class=\"pastille ") + classeDuGenre(g) +
          "\" aria-hidden=\"true\"></span><strong class=\"" + classeDuGenre(g) + "\">" +
          motDuGenre(g) + "</strong> : " + explicationDuGenre(g) + "</li>\n";
  }
  h_ += "</ul>\n</div>\n";
}

void Bilan::comptes(const std::vector<FichierBilan>& fichiers) {
  // Indexed by outcome, then by side (0 left, 1 right), and zeroed by the braces. The outcome's
  // enum value is the index, so the values must stay below the number of entries in kGenres.
  std::array<std::array<std::size_t, 2>, std::size(kGenres)> n{};
  std::size_t reussis = 0;
  for (const FichierBilan& f : fichiers) {
    for (const Cote c : {Cote::Gauche, Cote::Droite}) {
      ++n[static_cast<std::size_t>(genreDe(f.resultat, c))][c == Cote::Gauche ? 0 : 1];
    }
    // Counts files, not sides: a file that passes only on the left adds to the left column but not
    // here.
    if (f.resultat.gauche.passe() && f.resultat.droite.passe()) ++reussis;
  }
  // Noun and verb both follow the number of successes, not the size of the class: "1 fichier sur 3
  // passe", "2 fichiers sur 3 passent".
  h_ += "<table class=\"comptes\">\n<caption>La classe en nombres : " + std::to_string(reussis) +
        " fichier" + (reussis > 1 ? "s" : "") + " sur " + std::to_string(fichiers.size()) +
        " passe" + (reussis > 1 ? "nt" : "") +
        " des deux côtés</caption>\n<thead><tr><th scope=\"col\">Issue</th>"
        "<th scope=\"col\">Côté gauche</th><th scope=\"col\">Côté droit</th>"
        "<th scope=\"col\">Total</th></tr></thead>\n<tbody>\n";
  for (const Genre g : kGenres) {
    const auto& c = n[static_cast<std::size_t>(g)];
    h_ += std::string("<tr><th scope=\"row\" class=\"") + classeDuGenre(g) + "\">" + motDuGenre(g) +
          "</th><td>" + std::to_string(c[0]) + "</td><td>" + std::to_string(c[1]) + "</td><td>" +
          std::to_string(c[0] + c[1]) + "</td></tr>\n";
  }
  h_ += "</tbody>\n</table>\n";
}

void Bilan::section(const FichierBilan& f, std::size_t i) {
  const ResultatFichier& r = f.resultat;
  const std::string id = ancre(i);
  h_ += "<section class=\"fichier\" id=\"" + id + "\" aria-labelledby=\"titre-" + id + "\">\n";
  h_ += "<h2 id=\"titre-" + id + "\">" + texteHtml(r.fichier) + "</h2>\n";
  // A file whose format was refused has no sides to show: the reason stands alone, and the section
  // has to be closed here before leaving.
  if (r.erreurFormat) {
    h_ += "<p class=\"verdict illisible\">Fichier refusé : " + messageHtml(*r.erreurFormat) +
          "</p>\n</section>\n";
    return;
  }
  h_ += "<div class=\"cotes\">\n";
  for (const Cote c : {Cote::Gauche, Cote::Droite}) cote(f, c, i);
  h_ += "</div>\n</section>\n";
}

void Bilan::cote(const FichierBilan& f, Cote cote, std::size_t i) {
  const ResultatFichier& r = f.resultat;
  const ResultatCote& c = r.cote(cote);
  const Genre g = genreDe(r, cote);
  const std::string nom = nomDuCote(cote);
  h_ += "<div class=\"cote\">\n<h3>Programme de " + nom + " : <span class=\"" + classeDuGenre(g) +
        "\">" + texteHtml(issueEnMots(r, cote)) + "</span></h3>\n";

  // Carries its own leading space, so that the sentences below read well with or without a line
  // number.
  const std::string ligne = c.ligne ? " ligne " + std::to_string(*c.ligne) : std::string();
  // Already escaped here, and verdict is appended as it stands: passing it through texteHtml again
  // would show the entities as text.
  const std::string message = c.message ? messageHtml(*c.message) : std::string();
  std::string verdict;
  switch (c.issue) {
    case Issue::Passe:
      verdict = "La péniche passe en " + secondesFrancaises(c.millisecondes.value_or(0)) + " s, " +
                pluriel(static_cast<std::size_t>(c.appuisAvance), "appui") +
                " sur « Avance Péniche ».";
      break;
    case Issue::Alarme:
      verdict = "Alarme" + ligne + " : « " + message + " »";
      break;
    case Issue::ErreurExecution:
      verdict = "Erreur d'exécution" + ligne + " : « " + message + " »";
      break;
    case Issue::Bloque:
      // With a condition, the message is what the program is waiting for and is quoted as such;
      // without one, it is itself the explanation.
      verdict = c.condition ? "Bloqué" + ligne + " : le programme attend « " + message + " »"
                            : "Bloqué" + ligne + " : " + message;
      break;
    case Issue::NonLance:
      verdict = "Refusé par le vérificateur" + ligne + " : « " + message + " »";
      break;
  }
  h_ += "<p class=\"message\">" + verdict + "</p>\n";
  // Kept outside the switch because the loss of water is separate from the outcome: it can be
  // shown beside a successful passage too.
  if (c.perteEau) h_ += "<p class=\"message alarme\">Attention : grosse perte d'eau.</p>\n";
  if (!c.avertissements.empty()) {
    h_ += "<p class=\"message\">" + pluriel(c.avertissements.size(), "avertissement") +
          " du vérificateur (répondu Oui) :</p>\n<ul class=\"avertissements\">\n";
    for (const Avertissement& a : c.avertissements) {
      h_ += "<li>ligne " + std::to_string(a.ligne) + " : " + texteHtml(a.titre) + "</li>\n";
    }
    h_ += "</ul>\n";
  }
  // Programs can be absent when pourBilan could not read the file; the verdict and the trace are
  // still written, and only the listing and the chart are left out.
  if (f.programmes) {
    const Programme& p = cote == Cote::Gauche ? f.programmes->gauche : f.programmes->droite;
    listing(p, c, cote);
    // The chart is drawn only for a program that programmeAccepte lets through; the listing above
    // appears in either case, so a refused program can still be read with its faulty line.
    if (programmeAccepte(r, cote)) {
      const std::string titre =
          std::filesystem::path(r.fichier).filename().string() + " - programme de " + nom;
      std::string svg = recadre(grafcetSvg(p, titre));
      // Inline, the chart needs neither the XML declaration nor its namespace.
      if (svg.rfind("<?xml", 0) == 0) svg.erase(0, svg.find('\n') + 1);
      const std::string ns = " xmlns=\"http://www.w3.org/2000/svg\"";
      if (const auto n = svg.find(ns); n != std::string::npos) svg.erase(n, ns.size());
      // The index tells the files apart and the side's name tells apart the two charts of one
      // file.
      const std::string idFigure = ancre(i) + "-grafcet-" + nom;
      // The chart's ids (etape-0…) made unique in the page, which holds many charts.
      for (auto p = svg.find(" id=\""); p != std::string::npos; p = svg.find(" id=\"", p + 1)) {
        // The offset 5 is the length of the searched text, so the prefix goes in front of the id's
        // first character: etape-0 becomes fichier-1-grafcet-gauche-etape-0. Only the ids
        // themselves change; a chart that came to refer to its own ids would need those references
        // changed as well.
        svg.insert(p + 5, idFigure + "-");
      }
      h_ += "<figure class=\"grafcet\" aria-labelledby=\"" + idFigure + "\">\n" + svg +
            "<figcaption id=\"" + idFigure + "\">GRAFCET du programme de " + nom +
            "</figcaption>\n</figure>\n";
    }
  }
  if (!c.trace.empty()) {
    // Built once and written twice: folded for the screen, then in full for paper. The second copy
    // is hidden from screen readers so that the steps are not read out twice.
    std::string pas;
    for (const std::string& t : c.trace) pas += "<li>" + texteHtml(t) + "</li>\n";
    const std::string titre =
        "Déroulement du passage côté " + nom + " (" + pluriel(c.trace.size(), "étape") + ")";
    h_ += "<details class=\"ecran\"><summary>" + titre + "</summary>\n<ol class=\"trace\">\n" +
          pas + "</ol>\n</details>\n";
    // Printed in full: a closed details element prints closed.
    h_ += "<div class=\"imprime\" aria-hidden=\"true\"><h3>" + titre +
          "</h3>\n<ol class=\"trace\">\n" + pas + "</ol>\n</div>\n";
  }
  h_ += "</div>\n";
}

void Bilan::listing(const Programme& p, const ResultatCote& c, Cote cote) {
  // A line number on a side that passed is not a fault, so it is neither marked nor used to
  // lengthen the table.
  const bool faute = c.ligne && c.issue != Issue::Passe;
  h_ += std::string("<table class=\"listing\">\n<caption>Programme de ") + nomDuCote(cote) +
        " tel que la liste le montre</caption>\n<thead><tr><th scope=\"col\">Ligne</th>"
        "<th scope=\"col\">Texte</th></tr></thead>\n<tbody>\n";
  // Up to the last line that holds something or is pointed at; the empty
  // lines after it in one row.
  int derniere = faute ? *c.ligne : 0;
  for (int i = 0; i < kNombreLignes; ++i) {
    if (!Programmes::texteListing(p[static_cast<std::size_t>(i)], i).empty()) {
      derniere = std::max(derniere, i);
    }
  }
  // A warning may point at an empty line below the last text, and that row must exist to carry its
  // mark: text up to 5 and a warning on 7 shows rows 0 to 7.
  for (const Avertissement& a : c.avertissements) derniere = std::max(derniere, a.ligne);
  // Keeps the loop below inside the program's array, whatever line number a result carries.
  derniere = std::min(derniere, kNombreLignes - 1);
  for (int i = 0; i <= derniere; ++i) {
    // A line can be both at fault and warned about: the row then takes the fault's colour, but
    // both marks are written after its text.
    const bool ici = faute && *c.ligne == i;
    bool avertie = false;
    for (const Avertissement& a : c.avertissements) avertie = avertie || a.ligne == i;
    h_ += ici ? "<tr class=\"faute\">" : avertie ? "<tr class=\"avertie\">" : "<tr>";
    h_ += "<td class=\"numero\">" + std::to_string(i) + "</td><td class=\"texte\">" +
          texteHtml(Programmes::texteListing(p[static_cast<std::size_t>(i)], i));
    if (ici) h_ += " <span class=\"marque alarme\">◀ ligne en faute</span>";
    if (avertie) h_ += " <span class=\"marque bloque\">◀ avertissement</span>";
    h_ += "</td></tr>\n";
  }
  // Left out when the last line is already shown. Otherwise the range starts right after it: with
  // 7 as the last row shown, it begins at 8.
  if (derniere + 1 < kNombreLignes) {
    h_ += "<tr class=\"vides\"><td class=\"numero\">" + std::to_string(derniere + 1) + "–" +
          std::to_string(kNombreLignes - 1) + "</td><td class=\"texte\">(lignes vides)</td></tr>\n";
  }
  h_ += "</tbody>\n</table>\n";
}

}  // namespace

namespace {

// Null means that the character needs no entity. Both kinds of quotes are covered, so the escaped
// text can also stand inside an attribute.
const char* entiteHtml(char32_t c) {
  switch (c) {
    case '&':
      return "&amp;";
    case '<':
      return "&lt;";
    case '>':
      return "&gt;";
    case '"':
      return "&quot;";
    case '\'':
      return "&#39;";
    default:
      return nullptr;
  }
}

// Walks the text one UTF-8 sequence at a time and copies, escapes or replaces each one. The result
// is valid UTF-8 even when the input is not, as can happen with a file name.
std::string nettoie(std::string_view texte, bool html) {
  std::string s;
  s.reserve(texte.size() + 16);
  while (!texte.empty()) {
    char32_t c = 0;
    const std::size_t n = sequenceUtf8(texte, c);
    // No valid sequence starts here: one byte is replaced and decoding resumes at the next, so two
    // stray bytes give two replacement characters and the good text after them is kept.
    if (n == 0) {
      s += kRemplacement;
      texte.remove_prefix(1);
      continue;
    }
    const char* entite = html ? entiteHtml(c) : nullptr;
    if (entite) {
      // Control characters other than line feed and tab are replaced, carriage return included,
      // and so are 0x7F to 0x9F and the two noncharacters: they are valid UTF-8 but have no place
      // in a page's text.
      s += entite;
    } else if ((c < 0x20 && c != '\n' && c != '\t') || (c >= 0x7F && c < 0xA0) || c == 0xFFFE ||
               c == 0xFFFF) {
      s += kRemplacement;
    } else {
      s.append(texte.substr(0, n));
    }
    texte.remove_prefix(n);
  }
  return s;
}

}  // namespace

std::string texteHtml(std::string_view texte) {
  return nettoie(texte, true);
}

// Same cleaning as texteHtml but without the entities, for output that is not HTML, where an
// ampersand must stay as it is.
std::string utf8Propre(std::string_view texte) {
  return nettoie(texte, false);
}

// Takes the result by value so that the programs can be moved rather than copied. When the result
// carries none and the format was not refused, the file is read again from the path in the result;
// if that reading fails, programmes stays empty and cote does without it.
FichierBilan pourBilan(ResultatFichier resultat) {
  FichierBilan f{std::move(resultat), std::nullopt};
  if (f.resultat.programmes) {
    f.programmes = std::move(f.resultat.programmes);
    // An optional that has been moved from still counts as holding a value; the reset makes the
    // result say plainly that it has no programs left.
    f.resultat.programmes.reset();
  } else if (!f.resultat.erreurFormat) {
    LecturePrg lecture = lisFichierPrg(f.resultat.fichier);
    if (lecture.issue == IssueLecturePrg::Lu) f.programmes = std::move(lecture.programmes);
  }
  return f;
}

// This function, sectionBilan and finBilan let a caller write the report piece by piece, without
// keeping every section in memory. Each call makes a short-lived Bilan, as nothing but the string
// has to last between calls.
void enteteBilan(std::string& h, const std::vector<FichierBilan>& fichiers,
                 const ConditionsBilan& conditions) {
  Bilan(h).entete(fichiers, conditions);
}

// The index i is the file's place in the list given to enteteBilan; any other value would break
// the link from the class table.
void sectionBilan(std::string& h, const FichierBilan& f, std::size_t i) {
  Bilan(h).section(f, i);
}

const char* finBilan() {
  return kFin;
}

std::string bilanHtml(const std::vector<FichierBilan>& fichiers,
                      const ConditionsBilan& conditions) {
  std::string h;
  // A rough 16 KiB a file, so 3 files reserve 49152 bytes. It only saves reallocations: the string
  // still grows if the sections are longer.
  h.reserve(fichiers.size() * 16384);
  enteteBilan(h, fichiers, conditions);
  for (std::size_t i = 0; i < fichiers.size(); ++i) sectionBilan(h, fichiers[i], i);
  h += kFin;
  return h;
}

}  // namespace navilo::check
