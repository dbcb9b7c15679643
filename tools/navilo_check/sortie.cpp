/*
 * Puts the result of one file into words in three forms: French sentences, a JSON object and
 * semicolon-separated rows. Each form takes the left side first, then the right, and they share
 * small helpers for gate states, seconds and messages on one line. Nothing is kept between calls:
 * each function works from its arguments alone. The header and the rows of the table must be made
 * with the same Contenu, because its grafcet flag adds two columns to both.
 */
#include "tools/navilo_check/sortie.h"

#include <algorithm>
#include <cstdio>

namespace navilo::check {
namespace {

using json = nlohmann::ordered_json;

const char* ouvertFerme(bool ferme) {
  return ferme ? "closed" : "open";
}

// A braced list whose elements are all pairs starting with a string becomes a JSON object;
// ordered_json keeps the keys in the order written here.
json etatJson(const EtatFinal& e) {
  return {
      {"gate_1", ouvertFerme(e.porte1Fermee)},  {"gate_2", ouvertFerme(e.porte2Fermee)},
      {"valve_1", ouvertFerme(e.vanne1Fermee)}, {"valve_2", ouvertFerme(e.vanne2Fermee)},
      {"water", e.eauHaute ? "high" : "low"},   {"barge", nomPositionPeniche(e.positionPeniche)}};
}

// An absent value is written as null rather than left out, so that a reader finds the same keys
// whatever the outcome.
template <typename T>
json ouNull(const std::optional<T>& v) {
  return v ? json(*v) : json(nullptr);
}

json coteJson(const ResultatCote& c, const Contenu& contenu) {
  // Made an array from the start: a default json is null, and a side without warnings would then
  // show null instead of [].
  json avertissements = json::array();
  for (const Avertissement& a : c.avertissements) {
    avertissements.push_back({{"title", a.titre}, {"line", a.ligne}});
  }
  // The time is divided as a double, so 45280 ms gives the number 45.28, with a point, unlike the
  // French text of the other two outputs.
  json j = {
      {"outcome", nomIssue(c.issue)},
      {"message", ouNull(c.message)},
      {"line", ouNull(c.ligne)},
      {"condition", ouNull(c.condition)},
      {"warnings", std::move(avertissements)},
      {"seconds",
       c.millisecondes ? json(static_cast<double>(*c.millisecondes) / 1000.0) : json(nullptr)},
      {"water_loss", c.perteEau},
      {"advance_presses", c.appuisAvance},
      {"final_state", c.etatFinal ? etatJson(*c.etatFinal) : json(nullptr)},
  };
  // Both keys are null when no chart was tried, as for a program that the checker refused.
  if (contenu.grafcet) {
    j["grafcet"] = ouNull(c.grafcet);
    j["grafcet_error"] = ouNull(c.erreurGrafcet);
  }
  if (contenu.trace) j["trace"] = c.trace;
  return j;
}

const char* nomCoteFrancais(Cote cote) {
  return cote == Cote::Gauche ? "gauche" : "droite";
}

// The blank comes with the text, so that callers can append it directly and get no double blank
// when there is no line.
std::string ligneDe(const std::optional<int>& ligne) {
  return ligne ? " ligne " + std::to_string(*ligne) : std::string();
}

// Chooses the sentence by outcome. The message is first brought onto one line, because an alarm's
// text can hold line ends and each side must stay on one output line.
std::string verdictLisible(const ResultatCote& c) {
  const std::string message = c.message ? surUneLigne(*c.message) : std::string();
  switch (c.issue) {
    case Issue::Passe: {
      // French keeps the singular for 0 and 1: "0 appui", "1 appui", "2 appuis".
      std::string t = "la péniche passe en " + secondesFrancaises(c.millisecondes.value_or(0)) +
                      " s, " + std::to_string(c.appuisAvance) + " appui" +
                      (c.appuisAvance > 1 ? "s" : "") + " sur « Avance Péniche »";
      return t;
    }
    case Issue::Alarme:
      return "alarme" + ligneDe(c.ligne) + " : " + message;
    case Issue::ErreurExecution:
      return "erreur d'exécution" + ligneDe(c.ligne) + " : " + message;
    case Issue::Bloque:
      // When a condition is set, the message is the listing's text of that condition, so it reads
      // as what the program waits for; otherwise it is a sentence of its own.
      if (c.condition) return "bloqué" + ligneDe(c.ligne) + ", attend « " + message + " »";
      return "bloqué" + ligneDe(c.ligne) + " : " + message;
    case Issue::NonLance:
      return "programme refusé" + ligneDe(c.ligne) + " : " + message;
  }
  return message;
}

}  // namespace

// Copies the text and replaces each line end, dropping the blanks just before it: "a", blank, CR,
// LF, "b" gives "a / b".
std::string surUneLigne(std::string_view texte) {
  std::string s;
  for (std::size_t i = 0; i < texte.size(); ++i) {
    const char ch = texte[i];
    if (ch != '\r' && ch != '\n') {
      s += ch;
      continue;
    }
    // The LF of a CR LF pair is skipped, since its CR has already written the separator.
    if (ch == '\n' && i > 0 && texte[i - 1] == '\r') continue;
    while (!s.empty() && s.back() == ' ') s.pop_back();
    s += " / ";
  }
  return s;
}

std::string secondesFrancaises(std::int64_t millisecondes) {
  // The sign is set apart because the whole part can be zero: -500 / 1000 is 0 and would lose its
  // minus, while this way gives "-0,5".
  const bool negatif = millisecondes < 0;
  const std::int64_t ms = negatif ? -millisecondes : millisecondes;
  // Appended piece by piece: gcc 12 at -O3 warns falsely on "literal" + string&&.
  std::string t = negatif ? "-" : "";
  t += std::to_string(ms / 1000);
  std::int64_t reste = ms % 1000;
  if (reste != 0) {
    char decimales[8];
    // Padded to three digits so that the leading zeros count: a rest of 50 gives "050", then "05"
    // once its last zero is dropped, and 1050 ms reads "1,05".
    std::snprintf(decimales, sizeof decimales, "%03d", static_cast<int>(reste));
    // The rest is not zero here, so a digit other than 0 stops the loop before the text is empty.
    std::string d = decimales;
    while (d.back() == '0') d.pop_back();
    t += "," + d;
  }
  return t;
}

// Rounds to whole tenths before splitting, so that a carry reaches the seconds: 9960 gives 100
// tenths, hence "10,0".
std::string secondesTrace(std::int64_t millisecondes) {
  // A step's time counts from the barge's arrival: it is never negative.
  const std::int64_t dixiemes = (std::max<std::int64_t>(millisecondes, 0) + 50) / 100;
  std::string t = std::to_string(dixiemes / 10);
  t += ',';
  t += static_cast<char>('0' + dixiemes % 10);
  return t;
}

std::string lignesLisibles(const ResultatFichier& r, const Contenu& contenu) {
  std::string sortie;
  for (const Cote cote : {Cote::Gauche, Cote::Droite}) {
    const ResultatCote& c = r.cote(cote);
    // A refusal of the file takes the place of the verdict on both lines, since neither side was
    // run.
    std::string ligne =
        r.fichier + ", " + nomCoteFrancais(cote) + " : " +
        (r.erreurFormat ? "fichier refusé : " + *r.erreurFormat : verdictLisible(c));
    // A water loss is added to whatever verdict stands: a side where the barge passed can have one
    // too.
    if (c.perteEau) ligne += " ; grosse perte d'eau";
    for (const Avertissement& a : c.avertissements) {
      ligne +=
          " ; avertissement ligne " + std::to_string(a.ligne) + " : " + a.titre + " (répondu Oui)";
    }
    if (contenu.grafcet) {
      if (c.grafcet) {
        ligne += " ; GRAFCET : " + *c.grafcet;
      } else if (c.erreurGrafcet) {
        ligne += " ; GRAFCET non écrit : " + surUneLigne(*c.erreurGrafcet);
      } else {
        // Neither a chart nor an error means that no chart was tried; the text tells whether the
        // file or only this program was refused.
        ligne += r.erreurFormat ? " ; pas de GRAFCET (fichier refusé)"
                                : " ; pas de GRAFCET (programme refusé)";
      }
    }
    sortie += ligne + "\n";
    if (contenu.trace) {
      for (const std::string& pas : c.trace) sortie += "    " + pas + "\n";
    }
  }
  return sortie;
}

json enJson(const ResultatFichier& r, const Contenu& contenu) {
  // A refused file still has both sides, each with the outcome "not-run" and the refusal as its
  // message.
  return {{"file", r.fichier},
          {"format_error", ouNull(r.erreurFormat)},
          {"left", coteJson(r.gauche, contenu)},
          {"right", coteJson(r.droite, contenu)}};
}

std::string ligneJson(const ResultatFichier& r, const Contenu& contenu) {
  // An indent of -1 keeps the object on one line, and line ends inside strings are escaped. The
  // default error handler would throw on a file name that is not UTF-8.
  return enJson(r, contenu).dump(-1, ' ', false, json::error_handler_t::replace) + "\n";
}

std::string champCsv(std::string_view texte) {
  // Blanks at either end are quoted too, because some table readers trim them from a bare field.
  const bool aQuoter = texte.find_first_of(";\"\r\n") != std::string_view::npos ||
                       (!texte.empty() && (texte.front() == ' ' || texte.back() == ' '));
  if (!aQuoter) return std::string(texte);
  // The field a;"b" becomes "a;""b""".
  std::string s = "\"";
  for (const char ch : texte) {
    if (ch == '"') s += '"';
    s += ch;
  }
  return s + "\"";
}

// The order here is the order in which lignesCsv fills its fields; a column added to one must be
// added at the same place in the other.
std::string enteteCsv(const Contenu& contenu) {
  std::string t =
      "file;side;format_error;outcome;message;line;condition;warnings;seconds;water_loss;"
      "advance_presses;gate_1;gate_2;valve_1;valve_2;water;barge";
  if (contenu.grafcet) t += ";grafcet;grafcet_error";
  return t + "\n";
}

std::string lignesCsv(const ResultatFichier& r, const Contenu& contenu) {
  std::string sortie;
  for (const Cote cote : {Cote::Gauche, Cote::Droite}) {
    const ResultatCote& c = r.cote(cote);
    std::string avertissements;
    for (const Avertissement& a : c.avertissements) {
      // Several warnings share one field, separated by a bar, since a semicolon would force quotes
      // around it.
      if (!avertissements.empty()) avertissements += " | ";
      avertissements += "ligne " + std::to_string(a.ligne) + " : " + a.titre;
    }
    // The eleven fields that every row has, filled or empty; the six of the lock's state follow.
    std::vector<std::string> champs = {
        r.fichier,
        nomCote(cote),
        r.erreurFormat.value_or(""),
        nomIssue(c.issue),
        surUneLigne(c.message.value_or("")),
        c.ligne ? std::to_string(*c.ligne) : "",
        c.condition.value_or(""),
        avertissements,
        c.millisecondes ? secondesFrancaises(*c.millisecondes) : "",
        c.perteEau ? "true" : "false",
        std::to_string(c.appuisAvance),
    };
    if (c.etatFinal) {
      const EtatFinal& e = *c.etatFinal;
      for (const char* v : {ouvertFerme(e.porte1Fermee), ouvertFerme(e.porte2Fermee),
                            ouvertFerme(e.vanne1Fermee), ouvertFerme(e.vanne2Fermee),
                            e.eauHaute ? "high" : "low", nomPositionPeniche(e.positionPeniche)}) {
        champs.emplace_back(v);
      }
    } else {
      // Six empty fields stand for the missing lock state; without them the chart columns would
      // slide under gate_1 and gate_2.
      champs.insert(champs.end(), 6, std::string());
    }
    if (contenu.grafcet) {
      champs.push_back(c.grafcet.value_or(""));
      champs.push_back(surUneLigne(c.erreurGrafcet.value_or("")));
    }
    std::string ligne;
    for (std::size_t i = 0; i < champs.size(); ++i) {
      if (i > 0) ligne += ';';
      // Quoting is done field by field, before joining, so that the separators themselves stay
      // outside the quotes.
      ligne += champCsv(champs[i]);
    }
    sortie += ligne + "\n";
  }
  return sortie;
}

}  // namespace navilo::check
