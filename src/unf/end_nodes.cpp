#include "unf/end_nodes.h"

#include <algorithm>
#include <span>

namespace korvat {

namespace {

// NEI form: an element in an even slot of node k begins at k (NI), one in an
// odd slot ends there (NF). Nodes are taken in ascending order, so a later
// node overwrites an earlier one. Entries of 0 or less are empty slots.
void endNodesFromLists(Model& m) {
  const std::int32_t cols = m.neiCols;
  if (cols <= 0) return;
  const std::int32_t slots = std::min(m.MAX, cols);
  const std::int32_t nodes = static_cast<std::int32_t>(
      std::min<std::size_t>(static_cast<std::size_t>(std::max(m.NN, 0)), m.NEI.size() / static_cast<std::size_t>(cols)));
  const std::size_t elements = std::min(m.NI.size(), m.NF.size());
  auto valid = [&](std::int32_t u) { return u >= 1 && static_cast<std::size_t>(u) <= elements; };
  for (std::int32_t k = 1; k <= nodes; ++k) {
    for (std::int32_t j = 2; j <= slots; j += 2) {
      std::int32_t u = m.nei(k, j);
      if (valid(u)) m.NI[static_cast<std::size_t>(u - 1)] = k;
    }
    for (std::int32_t j = 1; j <= slots - 1; j += 2) {
      std::int32_t u = m.nei(k, j);
      if (valid(u)) m.NF[static_cast<std::size_t>(u - 1)] = k;
    }
  }
}

}  // namespace

void deriveEndNodes(Run& run) {
  Model& m = run.model;
  if (m.kodTopo == 0) endNodesFromLists(m);
  run.nei.writeRecord(std::span<const std::int32_t>(m.NI));
  run.nei.writeRecord(std::span<const std::int32_t>(m.NF));
  run.nei.close();
}

}  // namespace korvat
