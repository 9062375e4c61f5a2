// The two ways of the topology into each other: incidence lists per node
// from the end nodes of the elements, and end nodes from incidence lists.
#include "model/incidence.h"

#include <algorithm>
#include <vector>

#include "model/store.h"

namespace korvat {

// Each element stands in the odd slots of its final node and, when its
// initial node is another node, in the even slots of its initial node, in
// ascending element order: the same lists as a scan of every element for
// every node, in one pass over the elements.
void deriveIncidenceLists(Model& m) {
  const std::int32_t nn = std::max(m.NN, 0);
  const std::int32_t nel = std::min<std::int32_t>(std::max(m.NEL, 0), static_cast<std::int32_t>(m.NI.size()));
  auto inRange = [nn](std::int32_t k) { return k >= 1 && k <= nn; };

  std::vector<std::int32_t> starting, ending;  // b(k) and f(k), then next free slot per side
  createTable(m.platform, starting, {"the incidence counts", "contoarele de incidenta"}, nn, 1, std::int32_t{0});
  createTable(m.platform, ending, {"the incidence counts", "contoarele de incidenta"}, nn, 1, std::int32_t{0});
  for (std::int32_t e = 0; e < nel; ++e) {
    const std::int32_t ni = m.NI[static_cast<std::size_t>(e)], nf = m.NF[static_cast<std::size_t>(e)];
    if (inRange(ni)) ++starting[static_cast<std::size_t>(ni - 1)];
    if (inRange(nf)) ++ending[static_cast<std::size_t>(nf - 1)];
  }
  std::int32_t most = 0;
  for (std::int32_t k = 0; k < nn; ++k)
    most = std::max({most, starting[static_cast<std::size_t>(k)], ending[static_cast<std::size_t>(k)]});
  m.MAX = 2 * most;
  createIncidenceLists(m);

  std::fill(starting.begin(), starting.end(), 2);  // next even slot
  std::fill(ending.begin(), ending.end(), 1);      // next odd slot
  for (std::int32_t e = 0; e < nel; ++e) {
    const std::int32_t ni = m.NI[static_cast<std::size_t>(e)], nf = m.NF[static_cast<std::size_t>(e)];
    if (inRange(nf)) {
      std::int32_t& slot = ending[static_cast<std::size_t>(nf - 1)];
      m.nei(nf, slot) = e + 1;
      slot += 2;
    }
    if (inRange(ni) && ni != nf) {
      std::int32_t& slot = starting[static_cast<std::size_t>(ni - 1)];
      m.nei(ni, slot) = e + 1;
      slot += 2;
    }
  }
}

// NEI form: an element in an even slot of node k begins at k (NI), one in an
// odd slot ends there (NF). Nodes are taken in ascending order, so a later
// node overwrites an earlier one. Entries of 0 or less are empty slots.
void deriveEndNodes(Model& m) {
  if (m.kodTopo != 0) return;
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

}  // namespace korvat
