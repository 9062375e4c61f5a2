// The node coordinates table and its count check.
#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <span>

#include "listing/listing_tables.h"
#include "listing/table_rows.h"

namespace korvat {

namespace {

// Writes the node coordinates as a table: title with the length unit, underline, heading, one row
// per node, then a message if the number of nodes read differs from NN. The heading follows NGL,
// while the rows show no more directions than the coordinate table has columns. Rows are produced
// in ranges through writeTableRows, each range with its own buffers.
constexpr auto kTitle = R"(/ / A)"_layout;
constexpr Bilingual<std::string_view> kTitleText{"   NODE COORDINATES  (", "   COORDONATE  DE  NOD  ("};
constexpr Bilingual<std::string_view> kNodeWord{"NODE", "NOD"};
constexpr Bilingual kUnderline{R"("   ----------------")"_layout, R"("   -------------------")"_layout};
constexpr auto kHeading3 = R"(T1 A T[wNN+5] A T[wNN+21] A T[wNN+37] A /)"_layout;
constexpr auto kHeading2 = R"(T1 A T[wNN+5] A T[wNN+21] A /)"_layout;
constexpr auto kRow = R"(I[wNN] T[wNN+5] A T[wNN+21] A T[wNN+37] A)"_layout;
constexpr Bilingual kCountError{R"(/ "** ERROR: Coordinates have been read for " I[wNN] " Nodes" /)"_layout,
                              R"(/ "** EROARE: S-au citit coordonatele pentru " I[wNN] " noduri" /)"_layout};

}  // namespace

void writeCoordinatesTable(const Model& m, const Report& report, const ListingWidths& w, const Jobs& jobs) {
  const Language lang = report.lang;
  Destination& out = report.listing;

  write(out, kTitle, {std::string(kTitleText(lang)) + unitText(m.ULEN) + "):"});
  write(out, kUnderline(lang));

  const std::string_view word = kNodeWord(lang);
  if (m.NGL == 3)
    write(out, kHeading3, {word, "X", "Y", "Z"}, {w.wNN + 5, w.wNN + 21, w.wNN + 37});
  else
    write(out, kHeading2, {word, "X", "Y"}, {w.wNN + 5, w.wNN + 21});

  // Rows: a node without coordinates (first coordinate still 1.0E12) shows
  // the unavailable marker in every direction.
  const std::int32_t dirs = m.NN > 0 ? std::clamp(std::min(m.NGL, m.x0Cols), 0, 3) : 0;
  // The values for the bracketed widths and tab stops of kRow, in the order they appear there.
  // With wNN = 3 the cells start at columns 8, 24 and 40, as in the heading.
  const std::int32_t bound[] = {w.wNN, w.wNN + 5, w.wNN + 21, w.wNN + 37};
  writeTableRows(out, jobs, m.NN, [&](Destination& lines, std::int32_t first, std::int32_t last) {
    std::array<Cell, 3> cells;
    Value row[4] = {0, "", "", ""};
    for (std::int32_t n = first; n <= last; ++n) {
      // Only the first coordinate decides for the whole row. Testing dirs first avoids reading
      // column 1 when there is none.
      const bool given = dirs > 0 && m.x0(n, 1) != kNoCoordinate;
      row[0] = n;
      for (std::int32_t j = 1; j <= dirs; ++j) {
        Cell& cell = cells[static_cast<std::size_t>(j - 1)];
        if (given)
          setValueCell(cell, m.x0(n, j));
        else
          setUnavailableCell(cell);
        row[j] = cell.trimmed();
      }
      // Passes the node number and the cells in use: three values when dirs is 2.
      writeValues(lines, kRow, std::span<const Value>(row, static_cast<std::size_t>(1 + dirs)), bound);
    }
  });

  if (m.NCOORD != m.NN) write(out, kCountError(lang), {m.NCOORD}, {w.wNN});
}

}  // namespace korvat
