// The geometric kinds of the model check. Only elements with a length (both
// end nodes with coordinates, accepted by the element geometry) and the nodes
// they join take part. Tolerances follow the bars at the nodes concerned, so
// that neither a large model hides its typos nor a small detail is flagged.
#include <algorithm>
#include <cmath>
#include <limits>
#include <span>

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
constexpr double kInfinity = std::numeric_limits<double>::infinity();

double squaredDistance(const Point& a, const Point& b) {
  double s = 0.0;
  for (std::size_t d = 0; d < 3; ++d) s += (a[d] - b[d]) * (a[d] - b[d]);
  return s;
}

// What the geometric kinds know of a node, in one record so that a pass over
// the elements finds all of it in one line of the cache: its bars with a
// length, the shortest and the two longest (to tell the longest bar other
// than a given one), the bars far longer than the others at their other end,
// and what was found.
struct NodeGeometry {
  std::int32_t count = 0, longestElement = 0, secondElement = 0, farBars = 0;
  std::int32_t hit = 0;  // near: the node it almost meets; on a bar: the element
  float shortest = std::numeric_limits<float>::infinity(), longest = 0.0f, second = 0.0f, third = 0.0f;
  std::uint8_t flags = 0;
};
constexpr std::uint8_t kLocated = 1, kOutOfLine = 2, kNear = 4, kOnBar = 8;
// In the grid, alone in its cell: the cell of an end of a bar that holds
// nothing else is passed over, known from the record the pass already reads.
constexpr std::uint8_t kAlone = 16;

struct Geometry {
  const Model& m;
  std::int32_t nel;
  std::vector<NodeGeometry> nodes;

  const NodeGeometry& node(std::int32_t k) const { return nodes[static_cast<std::size_t>(k - 1)]; }
  NodeGeometry& node(std::int32_t k) { return nodes[static_cast<std::size_t>(k - 1)]; }
  float length(std::int32_t e) const { return m.LEN[static_cast<std::size_t>(e - 1)]; }
  std::int32_t ni(std::int32_t e) const { return m.NI[static_cast<std::size_t>(e - 1)]; }
  std::int32_t nf(std::int32_t e) const { return m.NF[static_cast<std::size_t>(e - 1)]; }
  double tolerance(std::int32_t k) const { return kNearFraction * node(k).shortest; }
  // An element with a length: two distinct end nodes with coordinates,
  // accepted by the element geometry.
  bool measured(std::int32_t e) const {
    if (!joinsTwoNodes(m, e)) return false;
    const float len = length(e);
    return len > 0.0f && len < std::numeric_limits<float>::infinity() && (node(ni(e)).flags & kLocated) &&
           (node(nf(e)).flags & kLocated);
  }
  double otherLongest(std::int32_t k, std::int32_t e) const {
    const NodeGeometry& n = node(k);
    return n.longestElement == e ? n.second : n.longest;
  }
  // The longest of the other bars at node k but one, when it has two or
  // more besides e (else its only other bar): what a bar is weighed against
  // for being long, so that one long neighbour (a column under a grid's
  // node) does not hide it.
  double otherLongestButOne(std::int32_t k, std::int32_t e) const {
    const NodeGeometry& n = node(k);
    if (n.count < 3) return otherLongest(k, e);
    return n.longestElement == e || n.secondElement == e ? n.third : n.second;
  }
};

void gatherBars(Geometry& g) {
  const Model& m = g.m;
  const std::int32_t nn = std::max(m.NN, 0);
  createTable(m.platform, g.nodes, {"the bars at the nodes", "barele din noduri"}, nn, 1, NodeGeometry{});
  for (std::int32_t k = 1; k <= nn; ++k)
    if (hasCoordinates(m, k)) g.node(k).flags = kLocated;
  for (std::int32_t e = 1; e <= g.nel; ++e) {
    if (!g.measured(e)) continue;
    const float len = g.length(e);
    for (const std::int32_t k : {g.ni(e), g.nf(e)}) {
      NodeGeometry& n = g.node(k);
      ++n.count;
      n.shortest = std::min(n.shortest, len);
      if (len > n.longest) {
        n.third = n.second;
        n.second = n.longest;
        n.secondElement = n.longestElement;
        n.longest = len;
        n.longestElement = e;
      } else if (len > n.second) {
        n.third = n.second;
        n.second = len;
        n.secondElement = e;
      } else if (len > n.third) {
        n.third = len;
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
    if (g.measured(e)) sample.push_back(g.length(e));
  for (std::int32_t e = 1; e <= g.nel && sample.empty(); ++e)
    if (g.measured(e)) sample.push_back(g.length(e));
  if (sample.empty()) return 0.0;
  auto mid = sample.begin() + static_cast<std::ptrdiff_t>(sample.size() / 2);
  std::nth_element(sample.begin(), mid, sample.end());
  return static_cast<double>(*mid);
}

// The three greatest values over the nodes of the grid, with their nodes, so
// that the greatest over every node but one or two is at hand.
struct Greatest {
  std::array<double, 3> value{-kInfinity, -kInfinity, -kInfinity};
  std::array<std::int32_t, 3> node{};

  void add(double v, std::int32_t k) {
    if (!(v > value[2])) return;
    std::size_t i = 2;
    for (; i > 0 && v > value[i - 1]; --i) {
      value[i] = value[i - 1];
      node[i] = node[i - 1];
    }
    value[i] = v;
    node[i] = k;
  }
  double except(std::int32_t a, std::int32_t b) const {
    for (std::size_t i = 0; i < 3; ++i)
      if (node[i] != a && node[i] != b) return value[i];
    return -kInfinity;
  }
};

// Where the nodes of a level are: per direction the greatest coordinates and
// the greatest negated ones, and the greatest tolerances. A node far out (a
// mistyped coordinate) is left out of the box of the others, so that their
// searches never cross the space between.
struct Extent {
  std::array<Greatest, 3> high, low;
  Greatest tolerance;

  void add(const Point& p, double tol, std::int32_t k) {
    for (std::size_t d = 0; d < 3; ++d) {
      high[d].add(p[d], k);
      low[d].add(-p[d], k);
    }
    tolerance.add(tol, k);
  }
  // The box of the nodes other than a and b, grown by r; false when there
  // are none.
  bool box(std::int32_t a, std::int32_t b, double r, Point& lo, Point& hi) const {
    for (std::size_t d = 0; d < 3; ++d) {
      lo[d] = -low[d].except(a, b) - r;
      hi[d] = high[d].except(a, b) + r;
      if (!(lo[d] <= hi[d])) return false;
    }
    return true;
  }
};

// The cells of the box from `from` to `to`, as a double: a box far out
// holds more than any integer counts.
double cellsOf(const SpatialGrid& grid, const GridCell& from, const GridCell& to) {
  double cells = 1.0;
  for (std::size_t d = 0; d < static_cast<std::size_t>(grid.dimensions()); ++d)
    cells *= static_cast<double>(to.at[d] - from.at[d]) + 1.0;
  return cells;
}

bool inside(const GridCell& c, const GridCell& from, const GridCell& to) {
  for (std::size_t d = 0; d < 3; ++d)
    if (c.at[d] < from.at[d] || c.at[d] > to.at[d]) return false;
  return true;
}

// Calls visit(slot) for every occupied cell of a level from `from` to `to`:
// each cell of the box looked up, or, when the box holds more cells than the
// level has occupied ones, the occupied ones gone through and those in the
// box kept. Either way the cells looked at, added to `cells`, are at most
// the smaller of the two counts.
template <class Visit>
void forCells(const SpatialGrid& grid, std::int32_t level, const GridCell& from, const GridCell& to,
              std::int64_t& cells, Visit&& visit) {
  if (cellsOf(grid, from, to) > static_cast<double>(grid.occupiedCells(level))) {
    const std::span<const std::int32_t> occupied = grid.occupied(level);
    cells += static_cast<std::int64_t>(occupied.size());
    for (const std::int32_t slot : occupied)
      if (inside(grid.cellOfNode(grid.first(level, slot)), from, to)) visit(slot);
    return;
  }
  GridCell c = from;
  for (c.at[2] = from.at[2]; c.at[2] <= to.at[2]; ++c.at[2])
    for (c.at[1] = from.at[1]; c.at[1] <= to.at[1]; ++c.at[1])
      for (c.at[0] = from.at[0]; c.at[0] <= to.at[0]; ++c.at[0]) {
        ++cells;
        if (const std::int32_t slot = grid.find(level, c); slot >= 0) visit(slot);
      }
}

// A bar's stretch t0..t1 in a level, by its occupied cells: the slots of
// those within the stretch's box, grown by r and a cell for the rounding of
// the walk's pieces, added to `slots`. Returns the cells gone through. Kept
// out of the walk, which nearly every bar takes.
[[gnu::noinline]] std::int64_t throughOccupiedCells(const SpatialGrid& grid, std::int32_t level, const Point& pa,
                                                    const Point& dir, double t0, double t1, double r,
                                                    std::vector<std::int32_t>& slots) {
  const double margin = r + grid.cellSize(level);
  Point lo{}, hi{};
  for (std::size_t d = 0; d < 3; ++d) {
    const double x0 = pa[d] + t0 * dir[d], x1 = pa[d] + t1 * dir[d];
    lo[d] = std::min(x0, x1) - margin;
    hi[d] = std::max(x0, x1) + margin;
  }
  const GridCell from = grid.cellOf(level, lo.data()), to = grid.cellOf(level, hi.data());
  const std::span<const std::int32_t> occupied = grid.occupied(level);
  for (const std::int32_t slot : occupied)
    if (inside(grid.cellOfNode(grid.first(level, slot)), from, to)) slots.push_back(slot);
  return static_cast<std::int64_t>(occupied.size());
}

// A stretch of a bar, t0..t1, to walk in `pieces` pieces of at most a cell.
struct Stretch {
  double t0, t1, pieces;
};
// A stretch of more pieces than this is first walked in coarser cells.
constexpr double kFinePieces = 16.0;

// The parts of a bar's stretch u0..u1 in a level whose corridor of
// half-width r may meet a node: the stretch walked in pieces of one coarse
// cell of `shift`, a piece whose box meets no occupied coarse cell passed
// over, the others walked again in finer cells until they are a few cells
// long, then added to `out`. Returns the coarse cells looked up.
std::int64_t coarseStretches(const SpatialGrid& grid, std::int32_t level, const Point& pa, const Point& dir,
                             double length, double r, std::int32_t shift, double u0, double u1,
                             std::vector<Stretch>& out) {
  const double cell = grid.cellSize(level);
  const double pieces = std::max(1.0, std::ceil((u1 - u0) * length / std::ldexp(cell, shift)));
  std::int64_t cells = 0;
  for (double p = 0.0; p < pieces; p += 1.0) {
    const double s0 = u0 + (u1 - u0) * p / pieces, s1 = u0 + (u1 - u0) * (p + 1.0) / pieces;
    Point lo{}, hi{};
    for (std::size_t d = 0; d < 3; ++d) {
      const double x0 = pa[d] + s0 * dir[d], x1 = pa[d] + s1 * dir[d];
      lo[d] = std::min(x0, x1) - r;
      hi[d] = std::max(x0, x1) + r;
    }
    // The coarse cells over the fine cells the walk of this piece would
    // look up.
    const GridCell from = SpatialGrid::coarser(grid.cellOf(level, lo.data()), shift);
    const GridCell to = SpatialGrid::coarser(grid.cellOf(level, hi.data()), shift);
    bool met = false;
    GridCell c = from;
    for (c.at[2] = from.at[2]; c.at[2] <= to.at[2] && !met; ++c.at[2])
      for (c.at[1] = from.at[1]; c.at[1] <= to.at[1] && !met; ++c.at[1])
        for (c.at[0] = from.at[0]; c.at[0] <= to.at[0] && !met; ++c.at[0]) {
          ++cells;
          met = grid.occupiedCoarse(level, shift, c);
        }
    if (!met) continue;
    const double finer = (s1 - s0) * length / cell;
    if (shift > SpatialGrid::kCoarseStep && finer > kFinePieces)
      cells += coarseStretches(grid, level, pa, dir, length, r, shift - SpatialGrid::kCoarseStep, s0, s1, out);
    else
      out.push_back({s0, s1, std::max(1.0, std::ceil(finer))});
  }
  return cells;
}

// A bar's stretch of many pieces in a level, from the coarseness that takes
// it in at most kFinePieces pieces: the parts that may meet a node walked
// cell by cell, the slots of the cells with nodes added to `slots`. Returns
// the cells looked up. Kept out of the walk of the other bars, nearly all.
[[gnu::noinline]] std::int64_t walkCoarseFirst(const SpatialGrid& grid, std::int32_t level, const Point& pa,
                                               const Point& dir, double length, double r, const Stretch& whole,
                                               std::vector<Stretch>& stretches, std::vector<std::int32_t>& slots) {
  std::int32_t shift = SpatialGrid::kCoarseStep;
  while (shift < SpatialGrid::kCoarsest && whole.pieces > kFinePieces * std::ldexp(1.0, shift))
    shift += SpatialGrid::kCoarseStep;
  stretches.clear();
  std::int64_t cells = coarseStretches(grid, level, pa, dir, length, r, shift, whole.t0, whole.t1, stretches);
  for (const Stretch& st : stretches)
    for (double p = 0.0; p < st.pieces; p += 1.0) {
      const double s0 = st.t0 + (st.t1 - st.t0) * p / st.pieces, s1 = st.t0 + (st.t1 - st.t0) * (p + 1.0) / st.pieces;
      Point lo{}, hi{};
      for (std::size_t d = 0; d < 3; ++d) {
        const double x0 = pa[d] + s0 * dir[d], x1 = pa[d] + s1 * dir[d];
        lo[d] = std::min(x0, x1) - r;
        hi[d] = std::max(x0, x1) + r;
      }
      const GridCell from = grid.cellOf(level, lo.data()), to = grid.cellOf(level, hi.data());
      GridCell c = from;
      for (c.at[2] = from.at[2]; c.at[2] <= to.at[2]; ++c.at[2])
        for (c.at[1] = from.at[1]; c.at[1] <= to.at[1]; ++c.at[1])
          for (c.at[0] = from.at[0]; c.at[0] <= to.at[0]; ++c.at[0]) {
            ++cells;
            if (const std::int32_t slot = grid.find(level, c); slot >= 0) slots.push_back(slot);
          }
    }
  return cells;
}

// The grid and the extent of each of its levels.
struct Levels {
  const SpatialGrid& grid;
  std::vector<Extent> extent;
  std::vector<std::int64_t> count;
  GeometrySearchCounts& looked;
};

// Per node j: the lowest node i < j that it almost coincides with, 0 when
// none. Each level is searched within the tolerance of j and the greatest of
// the level's nodes, which is at most the level's cell.
void findNearNodes(Geometry& g, const Levels& lv) {
  const Model& m = g.m;
  const SpatialGrid& grid = lv.grid;
  GeometrySearchCounts looked;  // kept here, where it stays in a register
  for (std::int32_t j = 1; j <= m.NN; ++j) {
    if (grid.levelOf(j) < 0) continue;
    const Point pj = pointOf(m, j);
    std::int32_t found = 0;
    for (std::int32_t l = 0; l < grid.levels(); ++l) {
      if (lv.count[static_cast<std::size_t>(l)] == 0) continue;
      const Extent& ext = lv.extent[static_cast<std::size_t>(l)];
      const double r = std::min(g.tolerance(j), ext.tolerance.except(j, j));
      if (!(r > 0.0)) continue;
      Point lo{}, hi{};
      for (std::size_t d = 0; d < 3; ++d) {
        lo[d] = pj[d] - r;
        hi[d] = pj[d] + r;
      }
      // Alone in its cell, and the search within the cell: nothing to see.
      const bool ownLevel = grid.levelOf(j) == l;
      if (ownLevel && !grid.crowded(j)) {
        const GridCell own = grid.cellOfNode(j);
        if (grid.cellOf(l, lo.data()) == own && grid.cellOf(l, hi.data()) == own) continue;
      }
      Point olo{}, ohi{};
      if (!ext.box(j, j, 0.0, olo, ohi)) continue;
      bool empty = false;
      for (std::size_t d = 0; d < 3; ++d) {
        lo[d] = std::max(lo[d], olo[d]);
        hi[d] = std::min(hi[d], ohi[d]);
        empty = empty || lo[d] > hi[d];
      }
      if (empty) continue;
      auto scan = [&](std::int32_t slot) {
        int seen = 0;
        for (std::int32_t i = grid.first(l, slot); i != 0 && i < j && seen < kCrowd; i = grid.next(i), ++seen) {
          if (found != 0 && i >= found) break;
          const double d2 = squaredDistance(pointOf(m, i), pj);
          const double tol = std::min(r, g.tolerance(i));
          if (d2 > 0.0 && d2 < tol * tol) found = i;
        }
      };
      const GridCell from = grid.cellOf(l, lo.data()), to = grid.cellOf(l, hi.data());
      if (ownLevel && from == to && from == grid.cellOfNode(j)) {
        ++looked.cells;
        scan(grid.slotOfNode(j));
      } else {
        forCells(grid, l, from, to, looked.cells, scan);
      }
    }
    if (found != 0) {
      g.node(j).hit = found;
      g.node(j).flags |= kNear;
    }
  }
  lv.looked.cells += looked.cells;
}

// Per node: the lowest element whose inside it lies on without being one of
// its ends, 0 when none. In each level, the element's corridor, of half-width
// the greatest tolerance a node of the level might have for it (at most the
// level's cell), is walked in pieces of at most one cell, over the stretch
// that lies within the box of the level's other nodes.
void findNodesOnBars(Geometry& g, const Levels& lv) {
  const Model& m = g.m;
  const SpatialGrid& grid = lv.grid;
  GeometrySearchCounts looked;
  // Reused by the bars walked in coarser cells first or by the occupied cells.
  std::vector<Stretch> stretches;
  std::vector<std::int32_t> slots;
  for (std::int32_t e = 1; e <= g.nel; ++e) {
    if (!g.measured(e)) continue;
    const std::int32_t a = g.ni(e), b = g.nf(e);
    if ((g.node(a).flags | g.node(b).flags) & kOutOfLine) continue;
    const double len = static_cast<double>(g.length(e));
    const Point pa = pointOf(m, a), pb = pointOf(m, b);
    Point dir{};
    for (std::size_t d = 0; d < 3; ++d) dir[d] = pb[d] - pa[d];
    const double len2 = squaredDistance(pa, pb);
    if (!(len2 > 0.0)) continue;

    auto test = [&](std::int32_t k) {
      NodeGeometry& n = g.node(k);
      if (k == a || k == b || (n.flags & (kNear | kOnBar))) return;
      const Point pk = pointOf(m, k);
      double along = 0.0;
      for (std::size_t d = 0; d < 3; ++d) along += (pk[d] - pa[d]) * dir[d];
      if (!(along > 0.0 && along < len2)) return;
      const double t = along / len2;
      Point foot{};
      for (std::size_t d = 0; d < 3; ++d) foot[d] = pa[d] + t * dir[d];
      const double tol = std::min(g.tolerance(k), kNearFraction * len);
      const double tol2 = tol * tol;
      if (squaredDistance(pk, foot) < tol2 && squaredDistance(pk, pa) >= tol2 && squaredDistance(pk, pb) >= tol2)
      {
        n.hit = e;
        n.flags |= kOnBar;
      }
    };

    for (std::int32_t l = 0; l < grid.levels(); ++l) {
      if (lv.count[static_cast<std::size_t>(l)] == 0) continue;
      const Extent& ext = lv.extent[static_cast<std::size_t>(l)];
      const double r = std::min(kNearFraction * len, ext.tolerance.except(a, b));
      Point lo{}, hi{};
      if (!(r > 0.0)) continue;
      double t0 = 0.0, t1 = 1.0;
      // The stretch t0..t1 of the element within the box of the others; a
      // bar of at most a cell is taken whole.
      const bool longer = len2 > grid.cellSize(l) * grid.cellSize(l);
      if (longer && !ext.box(a, b, r, lo, hi)) continue;
      for (std::size_t d = 0; d < 3 && t0 <= t1 && longer; ++d) {
        if (dir[d] == 0.0) {
          if (pa[d] < lo[d] || pa[d] > hi[d]) t0 = 2.0;
          continue;
        }
        double ta = (lo[d] - pa[d]) / dir[d], tb = (hi[d] - pa[d]) / dir[d];
        if (ta > tb) std::swap(ta, tb);
        t0 = std::max(t0, ta);
        t1 = std::min(t1, tb);
      }
      if (t0 > t1) continue;
      const double pieces = longer ? std::max(1.0, std::ceil((t1 - t0) * std::sqrt(len2) / grid.cellSize(l))) : 1.0;
      // The cells the walk would look up: per piece, its box (at most one
      // cell along the bar, grown by r) in each direction. When that is more
      // than the level's occupied cells (a bar to a node typed far out, a
      // stretch far longer than the nodes' spacing), those are gone through
      // instead: the same cells with nodes, so the same findings. A bar of at
      // most a cell looks up at most 3 cells each way, 27 in all, so the
      // walk is the cheaper whenever the level has 64 occupied cells or more.
      const std::size_t occupiedCells = grid.occupiedCells(l);
      const auto walked = [&] {
        const double across = 2.0 * r / grid.cellSize(l) + 2.0;
        double cells = pieces;
        for (std::size_t d = 0; d < static_cast<std::size_t>(grid.dimensions()); ++d)
          cells *= std::abs(dir[d]) * (t1 - t0) / pieces / grid.cellSize(l) + across;
        return cells;
      };
      // A stretch of many cells is first walked in coarser cells (unless it
      // is beyond the coarsest, out where the cells merge).
      const bool coarseFirst = pieces > kFinePieces &&
                               pieces <= kFinePieces * std::ldexp(1.0, SpatialGrid::kCoarsest) &&
                               static_cast<double>(occupiedCells) > 27.0 * kFinePieces;
      const bool byOccupied = !coarseFirst && (longer || occupiedCells < 64) &&
                              walked() > static_cast<double>(occupiedCells);
      if (coarseFirst || byOccupied) {
        slots.clear();
        looked.cells += coarseFirst
                            ? walkCoarseFirst(grid, l, pa, dir, std::sqrt(len2), r, {t0, t1, pieces}, stretches, slots)
                            : throughOccupiedCells(grid, l, pa, dir, t0, t1, r, slots);
        for (const std::int32_t slot : slots) {
          int seen = 0;
          for (std::int32_t k = grid.first(l, slot); k != 0 && seen < kCrowd; k = grid.next(k), ++seen) test(k);
        }
        continue;
      }
      const bool ownLevelA = grid.levelOf(a) == l, ownLevelB = grid.levelOf(b) == l;
      const GridCell ca = ownLevelA ? grid.cellOfNode(a) : GridCell{}, cb = ownLevelB ? grid.cellOfNode(b) : GridCell{};
      for (double p = 0.0; p < pieces; p += 1.0) {
        const double s0 = t0 + (t1 - t0) * p / pieces, s1 = t0 + (t1 - t0) * (p + 1.0) / pieces;
        Point plo{}, phi{};
        for (std::size_t d = 0; d < 3; ++d) {
          const double x0 = pa[d] + s0 * dir[d], x1 = pa[d] + s1 * dir[d];
          plo[d] = std::min(x0, x1) - r;
          phi[d] = std::max(x0, x1) + r;
        }
        const GridCell from = grid.cellOf(l, plo.data()), to = grid.cellOf(l, phi.data());
        looked.cells += (to.at[0] - from.at[0] + 1) * (to.at[1] - from.at[1] + 1) * (to.at[2] - from.at[2] + 1);
        GridCell c = from;
        for (c.at[2] = from.at[2]; c.at[2] <= to.at[2]; ++c.at[2])
          for (c.at[1] = from.at[1]; c.at[1] <= to.at[1]; ++c.at[1])
            for (c.at[0] = from.at[0]; c.at[0] <= to.at[0]; ++c.at[0]) {
              // The cell of an end that holds nothing else is passed over.
              if ((ownLevelA && c == ca && (g.node(a).flags & kAlone)) ||
                  (ownLevelB && c == cb && (g.node(b).flags & kAlone)))
                continue;
              const std::int32_t slot = ownLevelA && c == ca   ? grid.slotOfNode(a)
                                        : ownLevelB && c == cb ? grid.slotOfNode(b)
                                                               : grid.find(l, c);
              int seen = 0;
              if (slot >= 0)
                for (std::int32_t k = grid.first(l, slot); k != 0 && seen < kCrowd; k = grid.next(k), ++seen) test(k);
            }
      }
    }
  }
  lv.looked.cells += looked.cells;
}

}  // namespace

void findGeometryItems(const Model& m, const ModelCheckKinds& kinds, std::vector<ModelCheckItem>& items,
                       GeometrySearchCounts* counts) {
  GeometrySearchCounts uncounted;
  GeometrySearchCounts& looked = counts ? *counts : uncounted;
  const auto stored = static_cast<std::int32_t>(std::min({m.NI.size(), m.NF.size(), m.LEN.size()}));
  Geometry g{m, std::min(std::max(m.NEL, 0), stored), {}};
  const std::int32_t nn = std::max(m.NN, 0);
  if (m.NGL < 1 || m.NGL > 3) return;
  gatherBars(g);
  const double cell = cellSize(g);
  if (!(cell > 0.0)) return;

  // Out of line: every bar of the node (two or more) far longer than the
  // other bars at its other end. The bars of such a node are wrong with it:
  // they give no node on a bar and no long bar.
  for (std::int32_t e = 1; e <= g.nel; ++e) {
    if (!g.measured(e)) continue;
    const double len = static_cast<double>(g.length(e));
    const std::int32_t a = g.ni(e), z = g.nf(e);
    if (g.node(z).count >= 2 && len > kFarNodeFactor * g.otherLongest(z, e)) ++g.node(a).farBars;
    if (g.node(a).count >= 2 && len > kFarNodeFactor * g.otherLongest(a, e)) ++g.node(z).farBars;
  }
  for (NodeGeometry& n : g.nodes)
    if (n.count >= 2 && n.farBars == n.count) n.flags |= kOutOfLine;

  // Near, then on a bar: a node is told under one kind, the first found.
  if (kinds[ModelCheckKind::NearNodes] || kinds[ModelCheckKind::NodeOnBar]) {
    // The level of each node with bars: 0 when its tolerance is at most the
    // cell size, else the least l with a tolerance at most cell x 2^l.
    constexpr std::int32_t kTopLevel = 120;
    std::vector<std::int8_t> level;
    createTable(m.platform, level, {"the model check's node marks", "marcajele de noduri ale verificarii"}, nn, 1,
                std::int8_t{-1});
    std::int32_t levels = 1;
    for (std::int32_t k = 1; k <= nn; ++k) {
      if (g.node(k).count == 0) continue;
      const double ratio = g.tolerance(k) / cell;
      const auto l =
          ratio <= 1.0 ? 0 : static_cast<std::int32_t>(std::min<double>(std::ceil(std::log2(ratio)), kTopLevel));
      level[static_cast<std::size_t>(k - 1)] = static_cast<std::int8_t>(l);
      levels = std::max(levels, l + 1);
    }
    std::vector<double> sizes(static_cast<std::size_t>(levels));
    for (std::int32_t l = 0; l < levels; ++l) sizes[static_cast<std::size_t>(l)] = std::ldexp(cell, l);
    const SpatialGrid grid(m, level, sizes);
    for (std::int32_t k = 1; k <= nn; ++k)
      if (grid.levelOf(k) >= 0 && !grid.crowded(k)) g.node(k).flags |= kAlone;
    Levels lv{grid, std::vector<Extent>(static_cast<std::size_t>(levels)),
              std::vector<std::int64_t>(static_cast<std::size_t>(levels), 0), looked};
    for (std::int32_t k = 1; k <= nn; ++k) {
      const std::int32_t l = level[static_cast<std::size_t>(k - 1)];
      if (l < 0) continue;
      lv.extent[static_cast<std::size_t>(l)].add(pointOf(m, k), g.tolerance(k), k);
      ++lv.count[static_cast<std::size_t>(l)];
    }
    findNearNodes(g, lv);
    if (kinds[ModelCheckKind::NodeOnBar]) findNodesOnBars(g, lv);
  }

  if (kinds[ModelCheckKind::NearNodes])
    for (std::int32_t k = 1; k <= nn; ++k)
      if (const NodeGeometry& n = g.node(k); n.flags & kNear)
        items.push_back({ModelCheckKind::NearNodes, coordinateRecordLine(m, k), k, 0, n.hit, 0});
  if (kinds[ModelCheckKind::NodeOnBar])
    for (std::int32_t k = 1; k <= nn; ++k)
      if (const NodeGeometry& n = g.node(k); n.flags & kOnBar)
        items.push_back({ModelCheckKind::NodeOnBar, coordinateRecordLine(m, k), k, 0, n.hit, 0});
  if (kinds[ModelCheckKind::LongBar]) {
    for (std::int32_t e = 1; e <= g.nel; ++e) {
      if (!g.measured(e)) continue;
      const NodeGeometry &a = g.node(g.ni(e)), &z = g.node(g.nf(e));
      if (a.count < 2 || z.count < 2 || ((a.flags | z.flags) & kOutOfLine)) continue;
      const double len = static_cast<double>(g.length(e));
      if (len > kLongBarFactor * g.otherLongestButOne(g.ni(e), e) &&
          len > kLongBarFactor * g.otherLongestButOne(g.nf(e), e))
        items.push_back({ModelCheckKind::LongBar, elementRecordLine(m, e), 0, e, 0, 0});
    }
  }
  if (kinds[ModelCheckKind::FarNode])
    for (std::int32_t k = 1; k <= nn; ++k)
      if ((g.node(k).flags & (kOutOfLine | kNear | kOnBar)) == kOutOfLine)
        items.push_back({ModelCheckKind::FarNode, coordinateRecordLine(m, k), k, 0, 0, 0});
}

}  // namespace korvat::modelcheck
