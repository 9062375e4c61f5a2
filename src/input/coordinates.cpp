// The node coordinates: the heading line of the block, then one record per
// node, "N X Y [Z]".
#include <algorithm>
#include <vector>

#include "input/blocks.h"
#include "input/record_pieces.h"
#include "model/coded_findings.h"
#include "model/store.h"
#include "text/fields.h"

namespace korvat {
namespace {

// Skips the heading line, then reads coordinate records into one working row and copies an
// accepted row into X0. takeNode decides what is accepted: it turns away nodes outside 1..NN and
// keeps the source line of the others, which is how a repeat is noticed. X0 and the source tables
// must have their size beforehand, since rows are stored by node number as they arrive.
constexpr std::size_t kHeadingWidth = 80;

// Diagnostics of the records, at their lines.
constexpr NodeKeyedBlock kCoordinateRecords{coded::kCoordinatesBelow, coded::kCoordinatesAbove,
                                            coded::kCoordinatesAgain, coded::kCoordinatesFirst};

}  // namespace

bool takeNode(const NodeKeyedBlock& block, std::int32_t node, std::int32_t line, std::int32_t nn, Diagnostics& diag,
              std::int32_t& below, std::int32_t& above, std::int32_t& taken, std::vector<std::int32_t>& sourceLines,
              std::vector<std::pair<std::int32_t, std::int32_t>>& givenAgain) {
  if (node <= 0) {
    below = wrapAdd(below, 1);
    tellCoded(diag, block.below, line, {node}, {intWidth(node)}, DiagnosticItems{}.node(node));
    return false;
  }
  if (node > nn) {
    above = wrapAdd(above, 1);
    tellCoded(diag, block.above, line, {node, nn}, {intWidth(node), intWidth(nn)}, DiagnosticItems{}.node(node));
    return false;
  }
  taken = wrapAdd(taken, 1);
  std::int32_t& source = sourceLines[static_cast<std::size_t>(node - 1)];
  if (source != 0) {
    tellCoded(diag, block.again, line, {node}, {intWidth(node)}, DiagnosticItems{}.node(node));
    explainCoded(diag, block.first, source, {node}, {intWidth(node)});
    givenAgain.emplace_back(node, source);
  }
  source = line;
  return true;
}

void readCoordinates(StructureReader& reader, Model& m, const Report& report, ReaderCounts& c, const Jobs& jobs) {
  reader.readText(kHeadingWidth);  // the heading of the coordinate block, not used
  // The same width sizes the record and places the row in X0, so a copied row fits its node's
  // place.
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
  // Rejected and repeated records count here too: with NN = 10, ten records match even if one node
  // came twice and another never.
  m.source.coordinatesEnd = closeBlock(reader, m, diag, Block::Coordinates, records, m.NN);
}

}  // namespace korvat
