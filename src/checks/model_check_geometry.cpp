// The geometric kinds of the model check. Only elements with a length (both
// end nodes with coordinates, accepted by the element geometry) and the nodes
// they join take part. Tolerances follow the bars at the nodes concerned, so
// that neither a large model hides its typos nor a small detail is flagged.
#include <algorithm>
#include <cmath>
#include <limits>

#include "checks/model_check_parts.h"
#include "checks/spatial_grid.h"
#include "model/store.h"

namespace korvat::modelcheck {

namespace {

// A cell crowded with more nodes than this (many nodes on one spot, which the
// coded check of identical coordinates and the near nodes already report) has
// only its first ones compared, so that the work stays bounded.
constexpr int kCrowd = 64;
// The lengths sampled for the size of the grid's cells.
constexpr std::int32_t kSample = 1024;

using Point = std::array<double, 3>;

double squaredDistance(const Point& a, const Point& b) {
  double s = 0.0;
  for (std::size_t d = 0; d < 3; ++d) s += (a[d] - b[d]) * (a[d] - b[d]);
  return s;
}

// What the geometric kinds know of a node: its bars with a length, the
// shortest, and the two longest (to tell the longest bar other than a given
// one).
struct NodeBars {
  std::vector<std::int32_t> count, longestElement;
  std::vector<float> shortest, longest, second;

  double otherLongest(std::int32_t k, std::int32_t e) const {
    const auto i = static_cast<std::size_t>(k - 1);
    return longestElement[i] == e ? second[i] : longest[i];
  }
};

struct Geometry {
  const Model& m;
  std::int32_t nel;
  std::vector<std::uint8_t> measured;  // per element: it has a length
  NodeBars bars;

  float length(std::int32_t e) const { return m.LEN[static_cast<std::size_t>(e - 1)]; }
  std::int32_t ni(std::int32_t e) const { return m.NI[static_cast<std::size_t>(e - 1)]; }
  std::int32_t nf(std::int32_t e) const { return m.NF[static_cast<std::size_t>(e - 1)]; }
  double tolerance(std::int32_t k) const { return kNearFraction * bars.shortest[static_cast<std::size_t>(k - 1)]; }
};

void gatherBars(Geometry& g) {
  const Model& m = g.m;
  const std::int32_t nn = std::max(m.NN, 0);
  const TableName name{"the bars at the nodes", "barele din noduri"};
  std::vector<std::uint8_t> located;
  createTable(located, name, nn, 1, std::uint8_t{0});
  for (std::int32_t k = 1; k <= nn; ++k) located[static_cast<std::size_t>(k - 1)] = hasCoordinates(m, k) ? 1 : 0;
  createTable(g.measured, name, g.nel, 1, std::uint8_t{0});
  NodeBars& b = g.bars;
  createTable(b.count, name, nn, 1, std::int32_t{0});
  createTable(b.longestElement, name, nn, 1, std::int32_t{0});
  createTable(b.shortest, name, nn, 1, std::numeric_limits<float>::infinity());
  createTable(b.longest, name, nn, 1, 0.0f);
  createTable(b.second, name, nn, 1, 0.0f);
  for (std::int32_t e = 1; e <= g.nel; ++e) {
    if (!joinsTwoNodes(m, e)) continue;
    const float len = g.length(e);
    if (!(len > 0.0f) || !std::isfinite(len)) continue;
    if (!located[static_cast<std::size_t>(g.ni(e) - 1)] || !located[static_cast<std::size_t>(g.nf(e) - 1)]) continue;
    g.measured[static_cast<std::size_t>(e - 1)] = 1;
    for (const std::int32_t k : {g.ni(e), g.nf(e)}) {
      const auto i = static_cast<std::size_t>(k - 1);
      ++b.count[i];
      b.shortest[i] = std::min(b.shortest[i], len);
      if (len > b.longest[i]) {
        b.second[i] = b.longest[i];
        b.longest[i] = len;
        b.longestElement[i] = e;
      } else if (len > b.second[i]) {
        b.second[i] = len;
      }
    }
  }
}

// The size of the grid's cells: the median of an even sample of the lengths,
// about the spacing of the nodes.
double cellSize(const Geometry& g) {
  std::vector<float> sample;
  const std::int32_t step = std::max<std::int32_t>(1, g.nel / kSample);
  for (std::int32_t e = 1; e <= g.nel; e += step)
    if (g.measured[static_cast<std::size_t>(e - 1)]) sample.push_back(g.length(e));
  if (sample.empty()) {
    for (std::int32_t e = 1; e <= g.nel && sample.empty(); ++e)
      if (g.measured[static_cast<std::size_t>(e - 1)]) sample.push_back(g.length(e));
  }
  if (sample.empty()) return 0.0;
  auto mid = sample.begin() + static_cast<std::ptrdiff_t>(sample.size() / 2);
  std::nth_element(sample.begin(), mid, sample.end());
  return static_cast<double>(*mid);
}

// Calls visit(slot) for every occupied cell that meets the box lo..hi.
template <class Visit>
void forCellsInBox(const SpatialGrid& grid, const Point& lo, const Point& hi, Visit&& visit) {
  const GridCell a = grid.cellOf(lo.data()), b = grid.cellOf(hi.data());
  GridCell c = a;
  for (c.at[2] = a.at[2]; c.at[2] <= b.at[2]; ++c.at[2])
    for (c.at[1] = a.at[1]; c.at[1] <= b.at[1]; ++c.at[1])
      for (c.at[0] = a.at[0]; c.at[0] <= b.at[0]; ++c.at[0])
        if (const std::int32_t slot = grid.find(c); slot >= 0) visit(slot);
}

// Per node j: the lowest node i < j that it almost coincides with, 0 when none.
void findNearNodes(const Geometry& g, const SpatialGrid& grid, std::vector<std::int32_t>& near) {
  const Model& m = g.m;
  for (std::int32_t j = 1; j <= m.NN; ++j) {
    if (grid.slotOfNode(j) < 0) continue;
    const Point pj = pointOf(m, j);
    const double r = g.tolerance(j);
    Point lo = pj, hi = pj;
    for (std::int32_t d = 0; d < grid.dimensions(); ++d) {
      lo[static_cast<std::size_t>(d)] -= r;
      hi[static_cast<std::size_t>(d)] += r;
    }
    std::int32_t found = 0;
    auto scan = [&](std::int32_t slot) {
      int seen = 0;
      for (std::int32_t i = grid.first(slot); i != 0 && i < j && seen < kCrowd; i = grid.next(i), ++seen) {
        if (found != 0 && i >= found) break;
        const double d2 = squaredDistance(pointOf(m, i), pj);
        const double tol = std::min(r, g.tolerance(i));
        if (d2 > 0.0 && d2 < tol * tol) found = i;
      }
    };
    const GridCell own = grid.cellOfNode(j);
    if (grid.cellOf(lo.data()) == own && grid.cellOf(hi.data()) == own)
      scan(grid.slotOfNode(j));
    else
      forCellsInBox(grid, lo, hi, scan);
    near[static_cast<std::size_t>(j - 1)] = found;
  }
}

// Per node: the lowest element whose inside it lies on without being one of
// its ends, 0 when none. Each element's corridor of half-width
// kNearFraction x (the shorter of its length and the longest shortest bar of
// any node) is walked in pieces of at most one cell.
void findNodesOnBars(const Geometry& g, const SpatialGrid& grid, double cell, std::vector<std::int32_t>& onBar) {
  const Model& m = g.m;
  double widest = 0.0;
  for (std::int32_t k = 1; k <= m.NN; ++k)
    if (grid.slotOfNode(k) >= 0) widest = std::max(widest, g.tolerance(k));
  std::vector<std::int32_t> slots;
  for (std::int32_t e = 1; e <= g.nel; ++e) {
    if (!g.measured[static_cast<std::size_t>(e - 1)]) continue;
    const std::int32_t a = g.ni(e), b = g.nf(e);
    const Point pa = pointOf(m, a), pb = pointOf(m, b);
    Point dir{};
    for (std::size_t d = 0; d < 3; ++d) dir[d] = pb[d] - pa[d];
    const double len2 = squaredDistance(pa, pb);
    const double len = static_cast<double>(g.length(e));
    const double r = std::min(kNearFraction * len, widest);
    const auto pieces = static_cast<std::int64_t>(std::min(std::ceil(std::sqrt(len2) / cell), 1.0e7));

    slots.clear();
    const GridCell ca = grid.cellOfNode(a), cb = grid.cellOfNode(b);
    for (std::int64_t p = 0; p < std::max<std::int64_t>(pieces, 1); ++p) {
      const double t0 = static_cast<double>(p) / static_cast<double>(std::max<std::int64_t>(pieces, 1));
      const double t1 = static_cast<double>(p + 1) / static_cast<double>(std::max<std::int64_t>(pieces, 1));
      Point lo{}, hi{};
      for (std::int32_t d = 0; d < grid.dimensions(); ++d) {
        const auto i = static_cast<std::size_t>(d);
        const double x0 = pa[i] + t0 * dir[i], x1 = pa[i] + t1 * dir[i];
        lo[i] = std::min(x0, x1) - r;
        hi[i] = std::max(x0, x1) + r;
      }
      const GridCell from = grid.cellOf(lo.data()), to = grid.cellOf(hi.data());
      GridCell c = from;
      for (c.at[2] = from.at[2]; c.at[2] <= to.at[2]; ++c.at[2])
        for (c.at[1] = from.at[1]; c.at[1] <= to.at[1]; ++c.at[1])
          for (c.at[0] = from.at[0]; c.at[0] <= to.at[0]; ++c.at[0]) {
            const std::int32_t slot = c == ca ? grid.slotOfNode(a) : c == cb ? grid.slotOfNode(b) : grid.find(c);
            if (slot >= 0) slots.push_back(slot);
          }
    }
    if (pieces > 1) {
      std::sort(slots.begin(), slots.end());
      slots.erase(std::unique(slots.begin(), slots.end()), slots.end());
    }
    for (const std::int32_t slot : slots) {
      int seen = 0;
      for (std::int32_t k = grid.first(slot); k != 0 && seen < kCrowd; k = grid.next(k), ++seen) {
        if (k == a || k == b || onBar[static_cast<std::size_t>(k - 1)] != 0) continue;
        const Point pk = pointOf(m, k);
        double along = 0.0;
        for (std::size_t d = 0; d < 3; ++d) along += (pk[d] - pa[d]) * dir[d];
        if (!(along > 0.0 && along < len2)) continue;
        const double t = along / len2;
        Point foot{};
        for (std::size_t d = 0; d < 3; ++d) foot[d] = pa[d] + t * dir[d];
        const double tol = std::min(g.tolerance(k), kNearFraction * len);
        const double tol2 = tol * tol;
        if (squaredDistance(pk, foot) < tol2 && squaredDistance(pk, pa) >= tol2 && squaredDistance(pk, pb) >= tol2)
          onBar[static_cast<std::size_t>(k - 1)] = e;
      }
    }
  }
}

}  // namespace

void findGeometryItems(const Model& m, const ModelCheckKinds& kinds, const std::vector<std::uint8_t>& repeated,
                       std::vector<ModelCheckItem>& items) {
  const auto stored = static_cast<std::int32_t>(std::min({m.NI.size(), m.NF.size(), m.LEN.size()}));
  Geometry g{m, std::min(std::max(m.NEL, 0), stored), {}, {}};
  const std::int32_t nn = std::max(m.NN, 0);
  if (m.NGL < 1 || m.NGL > 3) return;
  gatherBars(g);
  const NodeBars& b = g.bars;
  const double cell = cellSize(g);
  if (!(cell > 0.0)) return;

  std::vector<std::uint8_t> inGrid;
  const TableName name{"the model check's node marks", "marcajele de noduri ale verificarii"};
  createTable(inGrid, name, nn, 1, std::uint8_t{0});
  for (std::int32_t k = 0; k < nn; ++k) inGrid[static_cast<std::size_t>(k)] = b.count[static_cast<std::size_t>(k)] > 0;

  // Per node, the one kind it is reported under: near, then on a bar, then
  // far out.
  std::vector<std::int32_t> near, onBar;
  createTable(near, name, nn, 1, std::int32_t{0});
  createTable(onBar, name, nn, 1, std::int32_t{0});
  if (kinds[ModelCheckKind::NearNodes] || kinds[ModelCheckKind::NodeOnBar]) {
    const SpatialGrid grid(m, inGrid, cell);
    findNearNodes(g, grid, near);
    if (kinds[ModelCheckKind::NodeOnBar]) findNodesOnBars(g, grid, cell, onBar);
  }

  // Far nodes: every bar (two or more) far longer than the other bars at its
  // other end; farBars counts such bars per node.
  std::vector<std::int32_t> farBars;
  createTable(farBars, name, nn, 1, std::int32_t{0});
  for (std::int32_t e = 1; e <= g.nel; ++e) {
    if (!g.measured[static_cast<std::size_t>(e - 1)]) continue;
    const double len = static_cast<double>(g.length(e));
    const std::int32_t ends[2] = {g.ni(e), g.nf(e)};
    for (int s = 0; s < 2; ++s) {
      const std::int32_t here = ends[s], there = ends[1 - s];
      if (b.count[static_cast<std::size_t>(there - 1)] >= 2 && len > kFarNodeFactor * b.otherLongest(there, e))
        ++farBars[static_cast<std::size_t>(here - 1)];
    }
  }
  auto isFar = [&](std::int32_t k) {
    const auto i = static_cast<std::size_t>(k - 1);
    return b.count[i] >= 2 && farBars[i] == b.count[i] && near[i] == 0 && onBar[i] == 0;
  };

  if (kinds[ModelCheckKind::NearNodes])
    for (std::int32_t k = 1; k <= nn; ++k)
      if (const std::int32_t i = near[static_cast<std::size_t>(k - 1)]; i != 0)
        items.push_back({ModelCheckKind::NearNodes, coordinateRecordLine(m, k), k, 0, i, 0});
  if (kinds[ModelCheckKind::NodeOnBar])
    for (std::int32_t k = 1; k <= nn; ++k)
      if (const std::int32_t e = onBar[static_cast<std::size_t>(k - 1)]; e != 0 && near[static_cast<std::size_t>(k - 1)] == 0)
        items.push_back({ModelCheckKind::NodeOnBar, coordinateRecordLine(m, k), k, 0, e, 0});
  if (kinds[ModelCheckKind::LongBar]) {
    for (std::int32_t e = 1; e <= g.nel; ++e) {
      if (!g.measured[static_cast<std::size_t>(e - 1)]) continue;
      if (static_cast<std::size_t>(e - 1) < repeated.size() && repeated[static_cast<std::size_t>(e - 1)]) continue;
      const std::int32_t a = g.ni(e), z = g.nf(e);
      if (b.count[static_cast<std::size_t>(a - 1)] < 2 || b.count[static_cast<std::size_t>(z - 1)] < 2) continue;
      if (isFar(a) || isFar(z)) continue;
      const double len = static_cast<double>(g.length(e));
      if (len > kLongBarFactor * b.otherLongest(a, e) && len > kLongBarFactor * b.otherLongest(z, e))
        items.push_back({ModelCheckKind::LongBar, elementRecordLine(m, e), 0, e, 0, 0});
    }
  }
  if (kinds[ModelCheckKind::FarNode])
    for (std::int32_t k = 1; k <= nn; ++k)
      if (isFar(k)) items.push_back({ModelCheckKind::FarNode, coordinateRecordLine(m, k), k, 0, 0, 0});
}

}  // namespace korvat::modelcheck
