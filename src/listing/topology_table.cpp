// The topology table: the incidence list of every node, then the check that
// the topology was read for every node (or every element in the end-node form).
#include <algorithm>
#include <cstdint>
#include <vector>

#include "listing/listing_tables.h"
#include "listing/table_rows.h"

namespace korvat {

namespace {

constexpr Bilingual kHeading{
    R"(/ / "  TOPOLOGY" / "  --------" / " NODE" 6X "INCIDENT ELEMENTS" /)"_layout,
    R"(/ / "  TOPOLOGIA" / "  ---------" / " NOD" 6X "ELEMENTE INCIDENTE" /)"_layout};
constexpr auto kNodeOnly = R"(" " I[wNN])"_layout;
constexpr auto kNoData = R"(" " I[wNN] 3X [MAX](A[wNEL] 2X))"_layout;
constexpr auto kSlots = R"(" " I[wNN] 3X [MAX](I[wNEL] 2X))"_layout;
constexpr Bilingual kNodesRead{R"(/ / "** ERROR: Topology has been read for " I[wNN] " Nodes" /)"_layout,
                             R"(/ / "** EROARE: S-a citit topologia pentru " I[wNN] " noduri" /)"_layout};
constexpr Bilingual kElementsRead{
    R"(/ / "** ERROR: Topology has been read with no error for " I[wNEL] " Elements" /)"_layout,
    R"(/ / "** EROARE: S-a citit topologia fara erori pentru " I[wNEL] " elemente" /)"_layout};

}  // namespace

void writeTopologyTable(const Model& m, const Report& report, const ListingWidths& w, const Jobs& jobs) {
  const Language lang = report.lang;
  Destination& out = report.listing;
  write(out, kHeading(lang));

  // Only the slots the lists were created with are ever read.
  const std::int32_t slots = std::min(m.MAX, m.neiCols);
  const std::int32_t bound[] = {w.wNN, slots, w.wNEL};
  writeTableRows(out, jobs, m.NN, [&](Destination& lines, std::int32_t first, std::int32_t last) {
    std::vector<Value> row;
    for (std::int32_t n = first; n <= last; ++n) {
      if (slots <= 0) {
        // No element has a valid end: there is no slot to show.
        write(lines, kNodeOnly, {n}, {w.wNN});
        continue;
      }
      row.clear();
      row.emplace_back(n);
      // A node without incidence data (-1 in its first slot) shows one
      // asterisk per slot.
      const bool noData = m.nei(n, 1) == -1;
      for (std::int32_t j = 1; j <= slots; ++j) {
        if (noData)
          row.emplace_back("*");
        else
          row.emplace_back(m.nei(n, j));
      }
      writeValues(lines, noData ? kNoData : kSlots, row, bound);
    }
  });

  if (m.kodTopo == 0) {
    if (m.NNEI != m.NN) write(out, kNodesRead(lang), {m.NNEI}, {w.wNN});
  } else if (m.NDEF != m.NEL) {
    write(out, kElementsRead(lang), {m.NDEF}, {w.wNEL});
  }
}

}  // namespace korvat
