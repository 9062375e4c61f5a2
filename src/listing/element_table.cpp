// The element table: end nodes, area, axial force, length and material type
// of every element, then the two count checks of the characteristics.
#include <cstdint>
#include <string>

#include "listing/listing_tables.h"
#include "listing/table_rows.h"
#include "model/queries.h"

namespace korvat {

namespace {

constexpr Bilingual kTitle{R"(/ / "   ELEMENTS:")"_layout, R"(/ / "   ELEMENTE:")"_layout};
constexpr Bilingual kUnderline{R"("   --------")"_layout, R"("   ---------")"_layout};
constexpr Bilingual kHeading{
    R"(/ "ELEMENT" T9 "IN-FN" T19 "AREA" T33 "AXIAL FORCE" T47 "LENGTH" T61 "ITM")"_layout,
    R"(/ "ELEMENT" T9 "NI-NF" T19 "ARIE" T33 "FORTA AXIALA" T47 "LUNGIME" T61 "ITM")"_layout};
constexpr auto kUnits = R"(T19 A T33 A T47 A /)"_layout;
constexpr auto kRow = R"(I[wNEL] T9 I[wNEL] 1X I[wNEL] T19 A T33 A T47 A T61 A1)"_layout;

constexpr Bilingual kCountError{
    R"(/ "** ERROR: Characteristic Data have been read for" I5 " Elements " A1 " No. of Elements =" I5 " !")"_layout,
    R"(/ "** EROARE: S-au citit caracteristicile pentru" I5 " elemente " A1 " Nr. de elemente =" I5 " !")"_layout};
constexpr Bilingual kUndefinedError{
    R"(/ "** ERROR: Characteristic Data have been defined only for" I5 " Elements !" / "    - Check M1, M2, A0, and T0 data, in the input file !")"_layout,
    R"(/ "** EROARE: S-au definit caracteristicile numai pentru" I5 " elemente !" / "    - Verifica datele M1, M2, A0, T0 din fisierul de intrare !")"_layout};

// The ITM character: the element's material type, "?" when it has none.
std::string_view materialTypeText(const Model& m, std::int32_t e) {
  static constexpr std::string_view kTypes = "?12345";
  return kTypes.substr(static_cast<std::size_t>(materialTypeOf(m, e)), 1);
}

}  // namespace

void writeElementTable(const Model& m, const Report& report, const ListingWidths& w, const Jobs& jobs) {
  const Language lang = report.lang;
  Destination& out = report.listing;

  write(out, kTitle(lang));
  write(out, kUnderline(lang));
  write(out, kHeading(lang));
  write(out, kUnits, {"(" + unitText(m.UAREA) + ")", "(" + unitText(m.UFORCE) + ")", "(" + unitText(m.ULEN) + ")"});

  // Rows. Each cell is written whole (24 characters), so the next cell placed
  // with T overwrites its trailing blanks and every row is 70 columns long.
  const std::int32_t bound[] = {w.wNEL, w.wNEL, w.wNEL};
  writeTableRows(out, jobs, m.NEL, [&](Destination& lines, std::int32_t first, std::int32_t last) {
    Cell area, force, length;
    for (std::int32_t e = first; e <= last; ++e) {
      const auto i = static_cast<std::size_t>(e - 1);
      if (m.A0[i] < 0.0f) {
        // No element group covered the element.
        setUnavailableCell(area);
      } else {
        setValueCell(area, m.A0[i]);
      }
      setValueCell(force, m.T0[i]);
      if (m.LEN[i] >= 0.0f)
        setValueCell(length, m.LEN[i]);
      else
        setUnavailableCell(length);
      const Value row[] = {e, m.NI[i], m.NF[i], area.whole(), force.whole(), length.whole(), materialTypeText(m, e)};
      writeValues(lines, kRow, row, bound);
    }
  });
  std::int32_t undefined = 0;
  for (std::int32_t e = 1; e <= m.NEL; ++e) undefined += m.A0[static_cast<std::size_t>(e - 1)] < 0.0f ? 1 : 0;

  if (m.NCHAR != m.NEL)
    write(out, kCountError(lang), {m.NCHAR, m.NCHAR < m.NEL ? "<" : ">", m.NEL});
  if (undefined != 0) write(out, kUndefinedError(lang), {m.NEL - undefined});
}

}  // namespace korvat
