// The topological kinds of the model check: bars given twice, nodes that no
// element joins, and the connected parts of the structure (union-find over the
// elements) that reach no support.
#include <algorithm>
#include <utility>

#include "checks/element_lines.h"
#include "checks/model_check_parts.h"
#include "model/store.h"

namespace korvat::modelcheck {

namespace {

std::int32_t lineOf(const std::vector<std::int32_t>& lines, std::int32_t item) {
  const auto k = static_cast<std::size_t>(item - 1);
  return k < lines.size() ? lines[k] : 0;
}

// What the topological kinds know of a node, in one record: the neighbour
// marks of the bars given twice, then its place in the union-find forest of
// the parts and, at a part's root, its node count and whether it is supported.
struct TopologyNode {
  std::int32_t seenFrom = 0;  // the node whose list marked this one last
  std::int32_t firstTo = 0;   // the lowest element from that node to this one so far
  std::int32_t parent = 0, nodes = 0;
  std::uint8_t flags = 0;
};
constexpr std::uint8_t kNamed = 1, kSupported = 4;

// The root of a node's part (0-based); every root is the lowest node of its
// part, as unions hang the higher root under the lower one.
std::int32_t rootOf(std::vector<TopologyNode>& t, std::int32_t k) {
  while (t[static_cast<std::size_t>(k)].parent != k) {
    std::int32_t& up = t[static_cast<std::size_t>(k)].parent;
    up = t[static_cast<std::size_t>(up)].parent;
    k = up;
  }
  return k;
}

// Elements that join the same two nodes as a lower-numbered element: each is
// found at the lower of its two nodes, in one pass through that node's
// incidence list (which holds every element that ends there, in both
// topology forms). An entry that does not end at the node, or that the list
// holds twice (code 210), is passed over.
void findRepeatedBars(const Model& m, std::vector<TopologyNode>& t, std::vector<std::uint8_t>& repeated,
                      std::vector<ModelCheckItem>& items, bool report) {
  const std::int32_t cols = m.neiCols;
  const std::int32_t slots = std::min(m.MAX, cols);
  if (slots <= 0) return;
  const std::int32_t nn = std::min<std::int32_t>(m.NN, static_cast<std::int32_t>(m.NEI.size() / static_cast<std::size_t>(cols)));
  const std::size_t start = items.size();
  std::vector<std::pair<std::int32_t, std::int32_t>> pending;  // a repeating element and its neighbour
  for (std::int32_t i = 1; i <= nn; ++i) {
    const std::int32_t* list = &m.NEI[Model::idx(i, 1, cols)];
    pending.clear();
    for (std::int32_t s = 0; s < slots; ++s) {
      const std::int32_t e = list[s];
      if (e < 1 || e > m.NEL || !joinsTwoNodes(m, e)) continue;
      const std::int32_t ni = m.NI[static_cast<std::size_t>(e - 1)], nf = m.NF[static_cast<std::size_t>(e - 1)];
      if (ni != i && nf != i) continue;
      const std::int32_t j = ni == i ? nf : ni;
      if (j < i) continue;
      TopologyNode& n = t[static_cast<std::size_t>(j - 1)];
      if (n.seenFrom != i) {
        n.seenFrom = i;
        n.firstTo = e;
      } else if (e != n.firstTo) {
        // The higher of the two repeats; the lowest is named once the list
        // is through.
        pending.emplace_back(std::max(e, n.firstTo), j);
        n.firstTo = std::min(e, n.firstTo);
      }
    }
    for (const auto& [e, j] : pending) {
      std::uint8_t& mark = repeated[static_cast<std::size_t>(e - 1)];
      if (mark) continue;  // listed twice in the node's list (code 210)
      mark = 1;
      if (report)
        items.push_back({ModelCheckKind::BarTwice, elementRecordLine(m, e), 0, e,
                         t[static_cast<std::size_t>(j - 1)].firstTo, 0});
    }
  }
  // In element order.
  std::sort(items.begin() + static_cast<std::ptrdiff_t>(start), items.end(),
            [](const ModelCheckItem& a, const ModelCheckItem& b) { return a.element < b.element; });
}

}  // namespace

std::int32_t elementRecordLine(const Model& m, std::int32_t e) { return elementLine(m, e); }

std::int32_t coordinateRecordLine(const Model& m, std::int32_t node) {
  const std::int32_t line = lineOf(m.source.coordinate, node);
  return line != 0 ? line : m.source.coordinatesEnd;
}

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
  const TableName name{"the parts of the model check", "partile verificarii modelului"};
  createTable(m.platform, repeated, name, nel, 1, std::uint8_t{0});
  std::vector<TopologyNode> t;
  createTable(m.platform, t, name, nn, 1, TopologyNode{});
  findRepeatedBars(m, t, repeated, items, kinds[ModelCheckKind::BarTwice]);

  // (The mechanisms are the rigidity check's: checks/rigidity.cpp.)
  const bool parts = kinds[ModelCheckKind::UnsupportedPart];
  if (!kinds[ModelCheckKind::UnjoinedNode] && !parts) return;

  // Named: some element has the node as an end (even one without its other
  // end, a coded error): such a node is not "joined by no element".
  for (std::int32_t k = 0; k < nn; ++k) t[static_cast<std::size_t>(k)].parent = k;
  for (std::int32_t e = 1; e <= nel; ++e) {
    const std::int32_t ni = m.NI[static_cast<std::size_t>(e - 1)], nf = m.NF[static_cast<std::size_t>(e - 1)];
    if (ni >= 1 && ni <= nn) t[static_cast<std::size_t>(ni - 1)].flags |= kNamed;
    if (nf >= 1 && nf <= nn) t[static_cast<std::size_t>(nf - 1)].flags |= kNamed;
    if (!joinsTwoNodes(m, e)) continue;
    std::int32_t a = rootOf(t, ni - 1), b = rootOf(t, nf - 1);
    if (a > b) std::swap(a, b);
    t[static_cast<std::size_t>(b)].parent = a;
  }

  if (kinds[ModelCheckKind::UnjoinedNode])
    for (std::int32_t k = 1; k <= nn; ++k)
      if (!(t[static_cast<std::size_t>(k - 1)].flags & kNamed))
        items.push_back({ModelCheckKind::UnjoinedNode, topologyRecordLine(m, k), k, 0, 0, 0});
  if (!parts) return;

  // Per part, at its root: the node count and whether a node is blocked or
  // elastically supported in some direction.
  for (std::int32_t k = 1; k <= nn; ++k) {
    TopologyNode& root = t[static_cast<std::size_t>(rootOf(t, k - 1))];
    ++root.nodes;
    for (std::int32_t d = 1; d <= ngl; ++d)
      if (m.restr(k, d) != 0 || m.elast(k, d) != 0.0f) root.flags |= kSupported;
  }

  // Each part once, at its root, its lowest node; a part of one node has no
  // bar (the node is either not joined, or joined by a coded error only).
  for (std::int32_t k = 1; k <= nn; ++k) {
    const TopologyNode& root = t[static_cast<std::size_t>(k - 1)];
    if (root.parent != k - 1 || root.nodes < 2) continue;
    const std::int32_t line = topologyRecordLine(m, k);
    if (!(root.flags & kSupported))
      items.push_back({ModelCheckKind::UnsupportedPart, line, k, 0, 0, root.nodes});
  }
}

}  // namespace korvat::modelcheck
