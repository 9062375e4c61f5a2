/*
 * Hashes the nodes into one open-addressing table per level and answers cell lookups from them.
 * The constructor sizes the tables, then threads each node into its cell's chain. The tables store
 * node numbers rather than cells, so a probe recomputes the cell from the node's level and
 * coordinates, which must stay as they were at construction. The lists of occupied slots and the
 * coarse sets are gathered from the finished tables on first use.
 */
#include "checks/spatial_grid.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "model/store.h"
#include "model/bit_mix.h"

namespace korvat {

bool hasCoordinates(const Model& m, std::int32_t node) {
  const std::int32_t ngl = std::min(m.NGL, m.x0Cols);
  if (ngl <= 0) return false;
  bool given = false;
  for (std::int32_t d = 1; d <= ngl; ++d) {
    const float x = m.x0(node, d);
    if (!std::isfinite(x)) return false;
    if (x != kNoCoordinate) given = true;
  }
  return given;
}

std::array<double, 3> pointOf(const Model& m, std::int32_t node) {
  std::array<double, 3> p{};
  const std::int32_t ngl = std::clamp(std::min(m.NGL, m.x0Cols), 0, 3);
  for (std::int32_t d = 1; d <= ngl; ++d) p[static_cast<std::size_t>(d - 1)] = static_cast<double>(m.x0(node, d));
  return p;
}

// Keeps a pointer to the model and a view of the caller's level array, so both must outlive the
// grid. The inverses are set before any node is placed, because cellOfNode reads them.
SpatialGrid::SpatialGrid(const Model& m, std::span<const std::int8_t> level, std::span<const double> cellSize)
    : model_(&m), dims_(std::clamp(std::min(m.NGL, m.x0Cols), 0, 3)), level_(level) {
  const auto nn = static_cast<std::int32_t>(level.size());
  const TableName name{"the cells of the model check", "celulele verificarii modelului"};
  std::vector<std::int64_t> count(cellSize.size(), 0);
  for (const std::int8_t l : level)
    if (l >= 0) ++count[static_cast<std::size_t>(l)];
  levels_.resize(cellSize.size());
  for (std::size_t l = 0; l < levels_.size(); ++l) {
    Level& v = levels_[l];
    v.inverse = 1.0 / cellSize[l];
    // A node takes at most one slot, so the table is at most half full and each probe meets a free
    // slot. 100 nodes ask for 200 slots and get 256, mask 255; 5 nodes get the minimum of 16.
    const std::uint64_t slots = std::bit_ceil(static_cast<std::uint64_t>(std::max<std::int64_t>(2 * count[l], 16)));
    v.mask = slots - 1;
    createTable(m.platform, v.head, name, static_cast<std::int64_t>(slots), 1, std::int32_t{0});
  }
  createTable(m.platform, nodes_, name, nn, 1, NodeCell{});

  // Downwards, each node put at the head of its cell's chain: the chains
  // come out in ascending order.
  for (std::int32_t k = nn; k >= 1; --k) {
    const std::int32_t l = level[static_cast<std::size_t>(k - 1)];
    if (l < 0) continue;
    Level& v = levels_[static_cast<std::size_t>(l)];
    const GridCell cell = cellOfNode(k);
    const std::uint64_t h = hashOf(cell);
    std::uint64_t s = h & v.mask;
    while (v.head[s] != 0 && !(cellOfNode(v.head[s]) == cell)) s = (s + 1) & v.mask;
    NodeCell& n = nodes_[static_cast<std::size_t>(k - 1)];
    // Marking the head is enough, since nodes further down the chain were marked when the second
    // one arrived. With 9, 5 and 2 in one cell, 9 enters alone, 5 marks both, and 2 marks itself,
    // leaving the chain 2, 5, 9.
    if (const std::int32_t other = v.head[s]; other != 0) {
      nodes_[static_cast<std::size_t>(other - 1)].crowded = true;
      n.crowded = true;
    } else {
      ++v.cells;
    }
    n.next = v.head[s];
    v.head[s] = k;
    n.slot = static_cast<std::int32_t>(s);
  }
}

std::span<const std::int32_t> SpatialGrid::occupied(std::int32_t level) const {
  const Level& v = levels_[static_cast<std::size_t>(level)];
  if (!v.listed) {
    createTable(model_->platform, v.occupied, {"the cells of the model check", "celulele verificarii modelului"},
                static_cast<std::int64_t>(v.cells), 1, std::int32_t{0});
    std::size_t i = 0;
    for (std::size_t s = 0; s < v.head.size(); ++s)
      if (v.head[s] != 0) v.occupied[i++] = static_cast<std::int32_t>(s);
    v.listed = true;
  }
  return v.occupied;
}

bool SpatialGrid::occupiedCoarse(std::int32_t level, std::int32_t shift, const GridCell& coarse) const {
  const Level& v = levels_[static_cast<std::size_t>(level)];
  if (v.coarse.empty()) v.coarse.resize(kCoarsest / kCoarseStep);
  // Shift 4 uses set 0 and shift 52 uses set 12; a shift of 0 has no set.
  Level::Coarse& set = v.coarse[static_cast<std::size_t>(shift / kCoarseStep - 1)];
  if (set.cell.empty()) {
    const TableName name{"the cells of the model check", "celulele verificarii modelului"};
    const std::uint64_t slots = std::bit_ceil(static_cast<std::uint64_t>(std::max<std::size_t>(2 * v.cells, 16)));
    set.mask = slots - 1;
    createTable(model_->platform, set.cell, name, static_cast<std::int64_t>(slots), 1, GridCell{});
    // Taken slots need their own flag because the default cell (0, 0, 0) is also a real cell.
    createTable(model_->platform, set.used, name, static_cast<std::int64_t>(slots), 1, std::uint8_t{0});
    for (const std::int32_t slot : occupied(level)) {
      const GridCell c = coarser(cellOfNode(v.head[static_cast<std::size_t>(slot)]), shift);
      std::uint64_t s = hashOf(c) & set.mask;
      while (set.used[s] != 0 && !(set.cell[s] == c)) s = (s + 1) & set.mask;
      set.cell[s] = c;
      set.used[s] = 1;
    }
  }
  for (std::uint64_t s = hashOf(coarse) & set.mask; set.used[s] != 0; s = (s + 1) & set.mask)
    if (set.cell[s] == coarse) return true;
  return false;
}

std::uint64_t SpatialGrid::hashOf(const GridCell& c) {
  // Eight neighbours along X share a run of slots (one line of the cache);
  // the runs are spread over the table by the bit mixer.
  const auto x = static_cast<std::uint64_t>(c.at[0]);
  // The low three bits of x survive the table's mask because a table has at least 16 slots: x = 17
  // is place 1 of the run for 16 to 23. A negative x wraps, so -1 is place 7 of the run for -8 to
  // -1.
  return (mixBits((x >> 3) * 0x9E3779B97F4A7C15ULL ^ static_cast<std::uint64_t>(c.at[1]) * 0xC2B2AE3D27D4EB4FULL ^
                  static_cast<std::uint64_t>(c.at[2]) * 0x165667B19E3779F9ULL) &
          ~std::uint64_t{7}) |
         (x & 7);
}

std::int32_t SpatialGrid::find(std::int32_t level, const GridCell& cell) const {
  const Level& v = levels_[static_cast<std::size_t>(level)];
  const std::uint64_t h = hashOf(cell);
  // Nodes are never removed, so the first free slot proves the cell absent.
  for (std::uint64_t s = h & v.mask; v.head[s] != 0; s = (s + 1) & v.mask)
    if (cellOfNode(v.head[s]) == cell) return static_cast<std::int32_t>(s);
  return -1;
}

}  // namespace korvat
