/*
 * Writes a one-sheet workbook as XML parts packed into an uncompressed zip archive, all in memory.
 * classeurXlsx first goes through the cells, building the rows and the table of shared strings
 * together, since a text cell holds only an index into that table. It then composes the sheet, the
 * strings, the styles, the properties and the relations that link them, and hands them to archive.
 * The parts refer to one another by position, id or path, so a change in one often requires a
 * change in another.
 */
#include "tools/navilo_check/classeur_xlsx.h"

#include <cstdio>
#include <ctime>
#include <map>
#include <string_view>
#include <utility>
#include <vector>

#include "tools/navilo_check/bilan_html.h"

namespace navilo::check {
namespace {

// Computes the checksum that zip requires for each member, bit by bit without a table. The usual
// test text "123456789" gives 0xCBF43926.
std::uint32_t crc32(std::string_view octets) {
  std::uint32_t crc = 0xFFFFFFFFu;
  for (const char o : octets) {
    crc ^= static_cast<unsigned char>(o);
    // 0u - (crc & 1u) is all ones when the low bit is set and zero otherwise, so the polynomial is
    // applied only when a 1 is shifted out.
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

// Low byte first, as zip wants, whatever the machine's own byte order: 0x0800 becomes 00 08. Bits
// above the sixteenth are dropped.
void mot16(std::string& s, std::uint32_t v) {
  s += static_cast<char>(v & 0xFF);
  s += static_cast<char>((v >> 8) & 0xFF);
}
// Low half first too, so 0x04034B50 comes out as 50 4B 03 04, the "PK" mark of a member.
void mot32(std::string& s, std::uint32_t v) {
  mot16(s, v & 0xFFFF);
  mot16(s, v >> 16);
}

// A zip archive of members stored as they are, dated 1 January 1980 (the
// format's first day), so that the same cells give the same bytes.
std::string archive(const std::vector<std::pair<std::string, std::string>>& membres) {
  std::string zip;
  std::string repertoire;
  for (const auto& membre : membres) {
    const std::string& nom = membre.first;
    const std::string& contenu = membre.second;
    // Taken before anything of this member is appended: the directory entry must point at the
    // start of the local header, not at the content.
    const auto position = static_cast<std::uint32_t>(zip.size());
    const std::uint32_t crc = crc32(contenu);
    const auto taille = static_cast<std::uint32_t>(contenu.size());
    // A member is described twice, before its content and again in the central directory. One
    // lambda writes both, so that their common fields cannot differ; the central form adds its own
    // fields at the start and before the name.
    const auto entete = [&](std::string& s, bool central) {
      mot32(s, central ? 0x02014B50u : 0x04034B50u);
      if (central) mot16(s, 20);  // made by
      mot16(s, 20);               // needed to extract
      mot16(s, 0x0800);           // names in UTF-8
      mot16(s, 0);                // stored
      mot16(s, 0);                // time
      // Years since 1980 from bit 9, the month from bit 5, then the day: 0, 1 and 1 give 33.
      mot16(s, (0 << 9) | (1 << 5) | 1);
      mot32(s, crc);
      // Compressed size, then real size: equal because the content is stored as it is.
      mot32(s, taille);
      mot32(s, taille);
      mot16(s, static_cast<std::uint32_t>(nom.size()));
      mot16(s, 0);  // extra field
      if (central) {
        mot16(s, 0);  // comment
        mot16(s, 0);  // disk
        mot16(s, 0);  // internal attributes
        mot32(s, 0);  // external attributes
        mot32(s, position);
      }
      s += nom;
    };
    entete(zip, false);
    zip += contenu;
    // Directory entries gather in their own string, because the directory has to follow the last
    // member.
    entete(repertoire, true);
  }
  const auto debut = static_cast<std::uint32_t>(zip.size());
  zip += repertoire;
  // The end record, from which readers start: two disk numbers, the entry count for this disk and
  // in total, the directory's size and offset, and an empty comment.
  mot32(zip, 0x06054B50u);
  mot16(zip, 0);
  mot16(zip, 0);
  mot16(zip, static_cast<std::uint32_t>(membres.size()));
  mot16(zip, static_cast<std::uint32_t>(membres.size()));
  mot32(zip, static_cast<std::uint32_t>(repertoire.size()));
  mot32(zip, debut);
  mot16(zip, 0);
  return zip;
}

// Column letters from an index counted from 0. There is no zero digit, hence the i - 1 at each
// step: 0 gives A, 25 gives Z, and 27 becomes 28, which yields B, then 27 / 26 = 1 yields A, so
// AB.
std::string colonne(std::size_t i) {
  std::string s;
  for (++i; i > 0; i = (i - 1) / 26) s.insert(s.begin(), static_cast<char>('A' + (i - 1) % 26));
  return s;
}

// Sixteen significant digits hide the noise of binary fractions: 0.1 + 0.2 is written 0.3. The XML
// needs a decimal point, so the C numeric locale must use one.
std::string nombre(double n) {
  char tampon[32];
  std::snprintf(tampon, sizeof tampon, "%.16G", n);
  return tampon;
}

// In UTC, so that the text does not depend on the machine's time zone: 1 gives
// 1970-01-01T00:00:01Z.
std::string dateW3c(std::int64_t date) {
  const auto t = static_cast<std::time_t>(date);
  std::tm tm{};
  gmtime_r(&t, &tm);
  char tampon[32];
  std::strftime(tampon, sizeof tampon, "%Y-%m-%dT%H:%M:%SZ", &tm);
  return tampon;
}

constexpr const char* kEnteteXml =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";

}  // namespace

std::string classeurXlsx(const FeuilleTableur& feuille, std::int64_t date) {
  // Maps each distinct text to its place in chaines. The pointers in chaines aim at the map's
  // keys, which stay where they are when a std::map grows.
  std::map<std::string, std::size_t> indices;
  std::vector<const std::string*> chaines;
  std::size_t references = 0;
  std::string lignes;
  for (std::size_t l = 0; l < feuille.lignes.size(); ++l) {
    lignes += "<row r=\"" + std::to_string(l + 1) + "\">";
    for (std::size_t c = 0; c < feuille.lignes[l].size(); ++c) {
      const CelluleTableur& cellule = feuille.lignes[l][c];
      // An empty cell can be left out because each written cell carries its own reference, such as
      // C2.
      if (cellule.genre == CelluleTableur::Genre::Vide) continue;
      const std::string ref = colonne(c) + std::to_string(l + 1);
      // These numbers are positions in the cellXfs list of the styles below: 1 for the header row,
      // 2 for seconds, and no attribute for the default, 0.
      const char* style = l == 0 ? " s=\"1\"" : cellule.secondes ? " s=\"2\"" : "";
      if (cellule.genre == CelluleTableur::Genre::Texte) {
        // The proposed index counts only if the text is new; a repeated "oui" gets back the index
        // of the first one.
        const auto [it, nouvelle] = indices.emplace(cellule.texte, chaines.size());
        if (nouvelle) chaines.push_back(&it->first);
        ++references;
        lignes += "<c r=\"" + ref + "\"" + style + " t=\"s\"><v>" + std::to_string(it->second) +
                  "</v></c>";
      } else {
        lignes += "<c r=\"" + ref + "\"" + style + "><v>" + nombre(cellule.nombre) + "</v></c>";
      }
    }
    lignes += "</row>";
  }
  const std::size_t colonnes = feuille.largeurs.size();
  // The last column comes from the number of widths, so largeurs must have one entry per column.
  // Without any, A stands in.
  const std::string derniere = colonne(colonnes ? colonnes - 1 : 0);

  // The format fixes the order of the elements in a sheet: views, then columns, rows, filter and
  // margins. The pane keeps the first row and the first column in view while scrolling.
  std::string feuilleXml = std::string(kEnteteXml) +
                           "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/"
                           "2006/main\" xmlns:r=\"http://schemas.openxmlformats.org/"
                           "officeDocument/2006/relationships\">"
                           "<dimension ref=\"A1:" +
                           derniere + std::to_string(feuille.lignes.size()) +
                           "\"/><sheetViews><sheetView tabSelected=\"1\" workbookViewId=\"0\">"
                           "<pane xSplit=\"1\" ySplit=\"1\" topLeftCell=\"B2\" "
                           "activePane=\"bottomRight\" state=\"frozen\"/>"
                           "<selection pane=\"topRight\"/><selection pane=\"bottomLeft\"/>"
                           "<selection pane=\"bottomRight\"/></sheetView></sheetViews>"
                           "<sheetFormatPr defaultRowHeight=\"15\"/><cols>";
  for (std::size_t c = 0; c < colonnes; ++c) {
    const std::string n = std::to_string(c + 1);
    feuilleXml += "<col min=\"" + n + "\" max=\"" + n + "\" width=\"" +
                  nombre(feuille.largeurs[c] + 0.7109375) + "\" customWidth=\"1\"/>";
  }
  feuilleXml += "</cols><sheetData>" + lignes + "</sheetData>";
  // A filter needs at least one row under the header. With 17 columns and 3 rows, the zone is
  // A1:Q3.
  const bool filtre = feuille.lignes.size() > 1;
  const std::string zoneFiltre = "A1:" + derniere + std::to_string(feuille.lignes.size());
  if (filtre) feuilleXml += "<autoFilter ref=\"" + zoneFiltre + "\"/>";
  feuilleXml +=
      "<pageMargins left=\"0.7\" right=\"0.7\" top=\"0.75\" bottom=\"0.75\" "
      "header=\"0.3\" footer=\"0.3\"/></worksheet>";

  // count is the number of cells that use a string, uniqueCount the number of distinct strings;
  // they differ once a text repeats.
  std::string partagees = std::string(kEnteteXml) +
                          "<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/"
                          "main\" count=\"" +
                          std::to_string(references) + "\" uniqueCount=\"" +
                          std::to_string(chaines.size()) + "\">";
  for (const std::string* s : chaines) {
    const auto blanc = [](char c) { return c == ' ' || c == '\t' || c == '\n'; };
    // Without xml:space, a reader may drop spaces at either end of a text.
    const bool blancs = !s->empty() && (blanc(s->front()) || blanc(s->back()));
    partagees += std::string("<si><t") + (blancs ? " xml:space=\"preserve\"" : "") + ">" +
                 texteHtml(*s) + "</t></si>";
  }
  partagees += "</sst>";

  std::string classeur = std::string(kEnteteXml) +
                         "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/"
                         "main\" xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/"
                         "relationships\"><bookViews><workbookView/></bookViews><sheets>"
                         "<sheet name=\"Bilan\" sheetId=\"1\" r:id=\"rId1\"/></sheets>";
  // The filter's zone is declared a second time, as a hidden name with absolute references. It
  // must cover the same cells as autoFilter; localSheetId counts sheets from 0, unlike sheetId.
  if (filtre) {
    classeur +=
        "<definedNames><definedName name=\"_xlnm._FilterDatabase\" localSheetId=\"0\" "
        "hidden=\"1\">Bilan!$A$1:$" +
        derniere + "$" + std::to_string(feuille.lignes.size()) + "</definedName></definedNames>";
  }
  classeur += "</workbook>";

  // Fonts, fills and borders are referred to by position, so a new entry goes at the end of its
  // list. The first two fills are reserved by spreadsheet programs, which is why the header's grey
  // is number 2. Custom number formats start at 164, after the built-in ones.
  const std::string styles =
      std::string(kEnteteXml) +
      "<styleSheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
      "<numFmts count=\"1\"><numFmt numFmtId=\"164\" formatCode=\"0.0##\"/></numFmts>"
      "<fonts count=\"2\"><font><sz val=\"11\"/><name val=\"Calibri\"/></font>"
      "<font><b/><sz val=\"11\"/><name val=\"Calibri\"/></font></fonts>"
      "<fills count=\"3\"><fill><patternFill patternType=\"none\"/></fill>"
      "<fill><patternFill patternType=\"gray125\"/></fill>"
      "<fill><patternFill patternType=\"solid\"><fgColor rgb=\"FFE8E8E8\"/>"
      "<bgColor indexed=\"64\"/></patternFill></fill></fills>"
      "<borders count=\"2\"><border><left/><right/><top/><bottom/><diagonal/></border>"
      "<border><left style=\"thin\"><color auto=\"1\"/></left><right style=\"thin\">"
      "<color auto=\"1\"/></right><top style=\"thin\"><color auto=\"1\"/></top>"
      "<bottom style=\"thin\"><color auto=\"1\"/></bottom><diagonal/></border></borders>"
      "<cellStyleXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\"/>"
      "</cellStyleXfs><cellXfs count=\"3\">"
      "<xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\"/>"
      "<xf numFmtId=\"0\" fontId=\"1\" fillId=\"2\" borderId=\"1\" xfId=\"0\" applyFont=\"1\" "
      "applyFill=\"1\" applyBorder=\"1\" applyAlignment=\"1\"><alignment wrapText=\"1\"/></xf>"
      "<xf numFmtId=\"164\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\" "
      "applyNumberFormat=\"1\"/></cellXfs>"
      "<cellStyles count=\"1\"><cellStyle name=\"Normal\" xfId=\"0\" builtinId=\"0\"/>"
      "</cellStyles></styleSheet>";

  // Both dates come from the caller rather than the clock, so the same input gives the same bytes.
  const std::string proprietes =
      std::string(kEnteteXml) +
      "<cp:coreProperties xmlns:cp=\"http://schemas.openxmlformats.org/package/2006/metadata/"
      "core-properties\" xmlns:dc=\"http://purl.org/dc/elements/1.1/\" "
      "xmlns:dcterms=\"http://purl.org/dc/terms/\" "
      "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"><dc:title>Bilan de la classe"
      "</dc:title><dcterms:created xsi:type=\"dcterms:W3CDTF\">" +
      dateW3c(date) + "</dcterms:created><dcterms:modified xsi:type=\"dcterms:W3CDTF\">" +
      dateW3c(date) + "</dcterms:modified></cp:coreProperties>";

  // Part names here start with a slash, the archive's member names do not; apart from that they
  // must match.
  const std::string types =
      std::string(kEnteteXml) +
      "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
      "<Default Extension=\"rels\" "
      "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
      "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
      "<Override PartName=\"/xl/workbook.xml\" ContentType=\"application/"
      "vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>"
      "<Override PartName=\"/xl/worksheets/sheet1.xml\" ContentType=\"application/"
      "vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/>"
      "<Override PartName=\"/xl/styles.xml\" ContentType=\"application/"
      "vnd.openxmlformats-officedocument.spreadsheetml.styles+xml\"/>"
      "<Override PartName=\"/xl/sharedStrings.xml\" ContentType=\"application/"
      "vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml\"/>"
      "<Override PartName=\"/docProps/core.xml\" ContentType=\"application/"
      "vnd.openxmlformats-package.core-properties+xml\"/></Types>";
  const std::string relations =
      std::string(kEnteteXml) +
      "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
      "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
      "relationships/officeDocument\" Target=\"xl/workbook.xml\"/>"
      "<Relationship Id=\"rId2\" Type=\"http://schemas.openxmlformats.org/package/2006/"
      "relationships/metadata/core-properties\" Target=\"docProps/core.xml\"/></Relationships>";
  // Targets are relative to the xl folder, where the workbook lies. rId1 is the id that the sheet
  // element in the workbook uses to find its content.
  const std::string relationsClasseur =
      std::string(kEnteteXml) +
      "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
      "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
      "relationships/worksheet\" Target=\"worksheets/sheet1.xml\"/>"
      "<Relationship Id=\"rId2\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
      "relationships/styles\" Target=\"styles.xml\"/>"
      "<Relationship Id=\"rId3\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
      "relationships/sharedStrings\" Target=\"sharedStrings.xml\"/></Relationships>";

  // Member names must agree with the content types and relation targets above, or the workbook
  // will not open properly.
  return archive({{"[Content_Types].xml", types},
                  {"_rels/.rels", relations},
                  {"docProps/core.xml", proprietes},
                  {"xl/workbook.xml", classeur},
                  {"xl/_rels/workbook.xml.rels", relationsClasseur},
                  {"xl/styles.xml", styles},
                  {"xl/sharedStrings.xml", partagees},
                  {"xl/worksheets/sheet1.xml", feuilleXml}});
}

}  // namespace navilo::check
