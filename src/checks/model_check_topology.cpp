// The topological kinds of the model check: bars given twice, nodes that no
// element joins, and the connected parts of the structure (union-find over the
// elements) that reach no support or are certainly mechanisms.
#include <algorithm>

#include "checks/element_lines.h"
#include "checks/model_check_parts.h"
#include "model/store.h"

namespace korvat::modelcheck {

namespace {

std::int32_t lineOf(const std::vector<std::int32_t>& lines, std::int32_t item) {
  const auto k = static_cast<std::size_t>(item - 1);
  return k < lines.size() ? lines[k] : 0;
}

// The root of a node's part; every root is the lowest node of its part, as
// unions hang the higher root under the lower one.
std::int32_t rootOf(std::vector<std::int32_t>& parent, std::int32_t k) {
  while (parent[static_cast<std::size_t>(k)] != k) {
    std::int32_t& up = parent[static_cast<std::size_t>(k)];
    up = parent[static_cast<std::size_t>(up)];
    k = up;
  }
  return k;
}

// Elements that join the same two nodes as a lower-numbered element: each is
// found at the lower of its two nodes, through that node's incidence list
// (which holds every element that ends there, in both topology forms). An
// entry that does not end at the node, or that the list holds twice (code
// 210), is passed over.
void findRepeatedBars(const Model& m, std::vector<std::int32_t>& firstTo, std::vector<std::uint8_t>& repeated,
                      std::vector<ModelCheckItem>& items, bool report) {
  const std::int32_t cols = m.neiCols;
  const std::int32_t slots = std::min(m.MAX, cols);
  if (slots <= 0) return;
  const std::int32_t nn = std::min<std::int32_t>(m.NN, static_cast<std::int32_t>(m.NEI.size() / static_cast<std::size_t>(cols)));
  // Per neighbour j of the node i in hand: the lowest element from i to j
  // (firstTo[j - 1], valid while seenFrom[j - 1] is i).
  std::vector<std::int32_t> seenFrom;
  createTable(seenFrom, {"the model check's node marks", "marcajele de noduri ale verificarii"}, m.NN, 1,
              std::int32_t{0});
  const std::size_t start = items.size();
  for (std::int32_t i = 1; i <= nn; ++i) {
    const std::int32_t* list = &m.NEI[Model::idx(i, 1, cols)];
    // First the lowest element to each higher neighbour, then every other.
    for (int pass = 0; pass < 2; ++pass) {
      for (std::int32_t s = 0; s < slots; ++s) {
        const std::int32_t e = list[s];
        if (e < 1 || e > m.NEL || !joinsTwoNodes(m, e)) continue;
        const std::int32_t ni = m.NI[static_cast<std::size_t>(e - 1)], nf = m.NF[static_cast<std::size_t>(e - 1)];
        if (ni != i && nf != i) continue;
        const std::int32_t j = ni == i ? nf : ni;
        if (j < i) continue;
        const auto jj = static_cast<std::size_t>(j - 1);
        if (pass == 0) {
          if (seenFrom[jj] != i) {
            seenFrom[jj] = i;
            firstTo[jj] = e;
          } else {
            firstTo[jj] = std::min(firstTo[jj], e);
          }
        } else if (e != firstTo[jj] && !repeated[static_cast<std::size_t>(e - 1)]) {
          repeated[static_cast<std::size_t>(e - 1)] = 1;
          if (report) items.push_back({ModelCheckKind::BarTwice, elementRecordLine(m, e), 0, e, firstTo[jj], 0});
        }
      }
    }
  }
  // In element order.
  std::sort(items.begin() + static_cast<std::ptrdiff_t>(start), items.end(),
            [](const ModelCheckItem& a, const ModelCheckItem& b) { return a.element < b.element; });
}

}  // namespace

std::int32_t elementRecordLine(const Model& m, std::int32_t e) { return elementLine(m, e); }

std::int32_t coordinateRecordLine(const Model& m, std::int32_t node) { return lineOf(m.source.coordinate, node); }

std::int32_t topologyRecordLine(const Model& m, std::int32_t node) {
  if (m.kodTopo == 0)
    if (const std::int32_t line = lineOf(m.source.incidence, node); line != 0) return line;
  return coordinateRecordLine(m, node);
}

void findTopologyItems(const Model& m, const ModelCheckKinds& kinds, std::vector<ModelCheckItem>& items,
                       std::vector<std::uint8_t>& repeated) {
  const std::int32_t nn = std::max(m.NN, 0);
  const std::int32_t nel = std::min<std::int32_t>(std::max(m.NEL, 0), static_cast<std::int32_t>(m.NI.size()));
  const std::int32_t ngl = std::max(std::min(m.NGL, m.supportCols), 0);
  createTable(repeated, {"the model check's element marks", "marcajele de elemente ale verificarii"}, nel, 1,
              std::uint8_t{0});

  // parent: the union-find forest over the nodes (0-based); bars: scratch of
  // the repeated bars, then the number of distinct bars per part.
  std::vector<std::int32_t> parent, bars;
  const TableName name{"the parts of the model check", "partile verificarii modelului"};
  createTable(parent, name, nn, 1, std::int32_t{0});
  createTable(bars, name, nn, 1, std::int32_t{0});
  findRepeatedBars(m, bars, repeated, items, kinds[ModelCheckKind::BarTwice]);

  const bool parts = kinds[ModelCheckKind::UnsupportedPart] || kinds[ModelCheckKind::Mechanism];
  if (!kinds[ModelCheckKind::UnjoinedNode] && !parts) return;

  // Named: some element has the node as an end (even one without its other
  // end, a coded error): such a node is not "joined by no element".
  std::vector<std::uint8_t> named, prestressed;
  createTable(named, name, nn, 1, std::uint8_t{0});
  createTable(prestressed, name, nn, 1, std::uint8_t{0});
  for (std::int32_t k = 0; k < nn; ++k) parent[static_cast<std::size_t>(k)] = k;
  std::fill(bars.begin(), bars.end(), 0);
  for (std::int32_t e = 1; e <= nel; ++e) {
    const std::int32_t ni = m.NI[static_cast<std::size_t>(e - 1)], nf = m.NF[static_cast<std::size_t>(e - 1)];
    if (ni >= 1 && ni <= nn) named[static_cast<std::size_t>(ni - 1)] = 1;
    if (nf >= 1 && nf <= nn) named[static_cast<std::size_t>(nf - 1)] = 1;
    if (!joinsTwoNodes(m, e)) continue;
    std::int32_t a = rootOf(parent, ni - 1), b = rootOf(parent, nf - 1);
    if (a > b) std::swap(a, b);
    parent[static_cast<std::size_t>(b)] = a;
  }

  if (kinds[ModelCheckKind::UnjoinedNode])
    for (std::int32_t k = 1; k <= nn; ++k)
      if (!named[static_cast<std::size_t>(k - 1)])
        items.push_back({ModelCheckKind::UnjoinedNode, topologyRecordLine(m, k), k, 0, 0, 0});
  if (!parts) return;

  // Per part, at its root: the distinct bars, whether an element carries an
  // initial axial force; then, from the nodes, the node count and the
  // blocked and elastic directions.
  for (std::int32_t e = 1; e <= nel; ++e) {
    if (!joinsTwoNodes(m, e)) continue;
    const auto root = static_cast<std::size_t>(rootOf(parent, m.NI[static_cast<std::size_t>(e - 1)] - 1));
    if (!repeated[static_cast<std::size_t>(e - 1)]) ++bars[root];
    if (static_cast<std::size_t>(e - 1) < m.T0.size() && m.T0[static_cast<std::size_t>(e - 1)] != 0.0f)
      prestressed[root] = 1;
  }
  // The node count and the blocked and elastic directions of each part.
  std::vector<std::int32_t> nodes, supports;
  createTable(nodes, name, nn, 1, std::int32_t{0});
  createTable(supports, name, nn, 1, std::int32_t{0});
  std::vector<std::uint8_t> supported;
  createTable(supported, name, nn, 1, std::uint8_t{0});
  for (std::int32_t k = 1; k <= nn; ++k) {
    const auto root = static_cast<std::size_t>(rootOf(parent, k - 1));
    ++nodes[root];
    for (std::int32_t d = 1; d <= ngl; ++d) {
      const bool blocked = m.restr(k, d) != 0;
      const bool elastic = m.elast(k, d) != 0.0f;
      if (blocked || elastic) supported[root] = 1;
      supports[root] += (blocked ? 1 : 0) + (elastic ? 1 : 0);
    }
  }

  // Each part once, at its root, its lowest node; a part of one node has no
  // bar (the node is either not joined, or joined by a coded error only).
  for (std::int32_t k = 1; k <= nn; ++k) {
    const auto root = static_cast<std::size_t>(k - 1);
    if (parent[root] != k - 1 || nodes[root] < 2) continue;
    const std::int32_t line = topologyRecordLine(m, k);
    if (!supported[root]) {
      if (kinds[ModelCheckKind::UnsupportedPart])
        items.push_back({ModelCheckKind::UnsupportedPart, line, k, 0, 0, nodes[root]});
      continue;
    }
    const std::int64_t constraints = std::int64_t{bars[root]} + supports[root];
    if (!prestressed[root] && constraints < std::int64_t{m.NGL} * nodes[root] && kinds[ModelCheckKind::Mechanism])
      items.push_back({ModelCheckKind::Mechanism, line, k, 0, static_cast<std::int32_t>(constraints), nodes[root]});
  }
}

}  // namespace korvat::modelcheck
