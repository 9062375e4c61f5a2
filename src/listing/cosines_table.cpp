// The direction cosines table of the complete listing.
#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <span>

#include "listing/listing_tables.h"
#include "listing/table_rows.h"

namespace korvat {

namespace {

// Writes the direction cosines of the elements, one row each, under a heading for two or three
// directions. Heading and rows use the same fixed tab stops 10, 26 and 42, so they must be changed
// together. Rows are produced in ranges through writeTableRows, each range with its own buffers.
constexpr Bilingual kHeading3{
    R"L(/ / "ELEMENT" T10 "TETAX" T26 "TETAY" T42 "TETAZ" / " " T17 "( direction cosines )" /)L"_layout,
    R"L(/ / "ELEMENT" T10 "TETAX" T26 "TETAY" T42 "TETAZ" / " " T17 "( cosinusi directori )" /)L"_layout};
constexpr Bilingual kHeading2{
    R"L(/ / "ELEMENT" T10 "TETAX" T26 "TETAY" / " " T10 "( direction cosines )" /)L"_layout,
    R"L(/ / "ELEMENT" T10 "TETAX" T26 "TETAY" / " " T10 "( cosinusi directori )" /)L"_layout};
constexpr auto kRow = R"(I[wNEL] T10 A T26 A T42 A)"_layout;

}  // namespace

void writeCosinesTable(const Model& m, const Report& report, const ListingWidths& w, const Jobs& jobs) {
  const Language lang = report.lang;
  Destination& out = report.listing;
  write(out, m.NGL == 3 ? kHeading3(lang) : kHeading2(lang));

  // A first cosine above 1.0 (2.0 is left where none was computed) shows the
  // unavailable marker in every direction.
  const std::int32_t dirs = m.NEL > 0 ? std::clamp(std::min(m.NGL, m.tetaCols), 0, 3) : 0;
  // Only the element number has a variable width, as the tab stops of kRow are constants.
  const std::int32_t bound[] = {w.wNEL};
  writeTableRows(out, jobs, m.NEL, [&](Destination& lines, std::int32_t first, std::int32_t last) {
    std::array<Cell, 3> cells;
    Value row[4] = {0, "", "", ""};
    for (std::int32_t e = first; e <= last; ++e) {
      // Exactly 1.0 is a valid cosine, for an element along the first axis, so only larger values
      // count as not computed. The test on dirs comes first so that column 1 is not read when
      // there is none.
      const bool computed = dirs > 0 && !(m.teta(e, 1) > 1.0);
      row[0] = e;
      for (std::int32_t j = 1; j <= dirs; ++j) {
        Cell& cell = cells[static_cast<std::size_t>(j - 1)];
        if (computed)
          setValueCell(cell, m.teta(e, j));
        else
          setUnavailableCell(cell);
        row[j] = cell.trimmed();
      }
      // Only the element number and the first dirs cells are passed on.
      writeValues(lines, kRow, std::span<const Value>(row, static_cast<std::size_t>(1 + dirs)), bound);
    }
  });
}

}  // namespace korvat
