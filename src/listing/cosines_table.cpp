// The direction cosines table of the complete listing.
#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "listing/listing_tables.h"

namespace korvat {

namespace {

constexpr Bilingual kHeading3{
    R"L(/ / "ELEMENT" T10 "TETAX" T26 "TETAY" T42 "TETAZ" / " " T17 "( direction cosines )" /)L"_layout,
    R"L(/ / "ELEMENT" T10 "TETAX" T26 "TETAY" T42 "TETAZ" / " " T17 "( cosinusi directori )" /)L"_layout};
constexpr Bilingual kHeading2{
    R"L(/ / "ELEMENT" T10 "TETAX" T26 "TETAY" / " " T10 "( direction cosines )" /)L"_layout,
    R"L(/ / "ELEMENT" T10 "TETAX" T26 "TETAY" / " " T10 "( cosinusi directori )" /)L"_layout};
constexpr auto kRow = R"(I[wNEL] T10 A T26 A T42 A)"_layout;

}  // namespace

void writeCosinesTable(const Model& m, const Report& report, const ListingWidths& w) {
  const bool ro = report.ro;
  Destination& out = report.listing;
  write(out, m.NGL == 3 ? kHeading3(ro) : kHeading2(ro));

  // A first cosine above 1.0 (2.0 is left where none was computed) shows the
  // unavailable marker in every direction.
  const std::int32_t dirs = m.NEL > 0 ? std::clamp(std::min(m.NGL, m.tetaCols), 0, 3) : 0;
  const std::int32_t bound[] = {w.wNEL};
  std::array<std::string, 3> cells;
  std::vector<Value> row;
  for (std::int32_t e = 1; e <= m.NEL; ++e) {
    const bool computed = dirs > 0 && !(m.teta(e, 1) > 1.0);
    row.clear();
    row.emplace_back(e);
    for (std::int32_t j = 1; j <= dirs; ++j) {
      auto& cell = cells[static_cast<std::size_t>(j - 1)];
      cell = computed ? valueCell(m.teta(e, j)) : unavailableCell();
      row.emplace_back(trimRight(cell));
    }
    writeValues(out, kRow, row, bound);
  }
}

}  // namespace korvat
