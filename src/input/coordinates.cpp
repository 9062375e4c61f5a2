// The node coordinates: the heading line of the block, then one record per
// node, "N X Y [Z]".
#include <algorithm>
#include <vector>

#include "input/blocks.h"
#include "input/record_pieces.h"
#include "model/store.h"
#include "text/fields.h"

namespace korvat {
namespace {

constexpr std::size_t kHeadingWidth = 80;

// Diagnostics of the records, at their lines.
constexpr Bilingual kCoordinatesBelow{
    R"L("coordinates for node " I[n] ", which is below 1; the record is ignored")L"_layout,
    R"L("coordonate pentru nodul " I[n] ", mai mic decat 1; inregistrarea nu s-a citit")L"_layout};
constexpr Bilingual kCoordinatesAbove{
    R"L("coordinates for node " I[n] ", which is above NN = " I[NN] "; the record is ignored")L"_layout,
    R"L("coordonate pentru nodul " I[n] ", peste NN = " I[NN] "; inregistrarea nu s-a citit")L"_layout};
constexpr Bilingual kCoordinatesAgain{
    R"L("node " I[n] " is given coordinates again; the last record holds")L"_layout,
    R"L("nodul " I[n] " primeste din nou coordonate; ultima inregistrare ramane")L"_layout};
constexpr Bilingual kCoordinatesFirst{R"L("node " I[n] " is first given coordinates here")L"_layout,
                                      R"L("nodul " I[n] " primeste prima data coordonate aici")L"_layout};
constexpr NodeKeyedBlock kCoordinateRecords{ErrorSlot::CoordinateNodeLow, ErrorSlot::CoordinateNodeHigh,
                                            ErrorSlot::CoordinateCount, kCoordinatesBelow, kCoordinatesAbove,
                                            kCoordinatesAgain, kCoordinatesFirst};

}  // namespace

bool takeNode(const NodeKeyedBlock& block, std::int32_t node, std::int32_t line, std::int32_t nn, Diagnostics& diag,
              std::int32_t& below, std::int32_t& above, std::int32_t& taken, std::vector<std::int32_t>& sourceLines,
              std::vector<std::pair<std::int32_t, std::int32_t>>& givenAgain) {
  if (node <= 0) {
    below = wrapAdd(below, 1);
    diag.error(line, codeOf(block.below), block.belowText, {node}, {intWidth(node)}, DiagnosticItems{}.node(node));
    return false;
  }
  if (node > nn) {
    above = wrapAdd(above, 1);
    diag.error(line, codeOf(block.above), block.aboveText, {node, nn}, {intWidth(node), intWidth(nn)},
               DiagnosticItems{}.node(node));
    return false;
  }
  taken = wrapAdd(taken, 1);
  std::int32_t& source = sourceLines[static_cast<std::size_t>(node - 1)];
  if (source != 0) {
    diag.error(line, codeOf(block.again), block.againText, {node}, {intWidth(node)}, DiagnosticItems{}.node(node));
    diag.explain(source, block.firstText, {node}, {intWidth(node)});
    givenAgain.emplace_back(node, source);
  }
  source = line;
  return true;
}

void readCoordinates(StructureReader& reader, Model& m, const Report& report, ReaderCounts& c, const Jobs& jobs) {
  reader.readText(kHeadingWidth);  // the heading of the coordinate block, not used
  const std::int32_t ngl = m.x0Cols;
  std::int32_t node = 0;
  std::vector<float> x;
  createTable(m.platform, x, {"the coordinate record", "inregistrarea de coordonate"}, 1, ngl, 0.0f);
  const ReadItem nodeItem[] = {ReadItem::integer(node)};
  const RecordItems items(nodeItem, std::span<float>(x));

  Diagnostics& diag = report.diag;
  std::int64_t records = 0;
  readRecords(reader, items, jobs, [&] {
    ++records;
    checkRecordEnd(reader, m, diag, Block::Coordinates);
    if (takeNode(kCoordinateRecords, node, recordLineNumber(reader), m.NN, diag, c.nCoordNodeLow, c.nCoordNodeHigh,
                 m.NCOORD, m.source.coordinate, m.source.coordinateAgain))
      std::copy(x.begin(), x.end(), m.X0.begin() + static_cast<std::ptrdiff_t>(Model::idx(node, 1, ngl)));
  });
  m.source.coordinatesEnd = closeBlock(reader, m, diag, Block::Coordinates, records, m.NN);
}

}  // namespace korvat
