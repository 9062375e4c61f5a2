// A spatial hash of the nodes for the model check, in levels: each node is in
// one level, by the size of what is searched around it, and each level holds
// its nodes in cubic cells of its own size, each cell a chain of its nodes in
// ascending order, found through an open-addressing table keyed by the cell.
// Building it and finding a cell cost a constant per node, and a search of a
// radius up to a level's cell size looks at a few cells of that level, so the
// geometric kinds stay linear in the model size whatever the spread of sizes.
// Each level also lists its occupied cells, so that a search whose box holds
// more cells than that (a bar to a node typed far out) goes through those
// instead: a search never costs more than the nodes it can meet.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <span>
#include <vector>

#include "model/model.h"

namespace korvat {

// The cell of a point: its index along each direction (0 beyond NGL).
struct GridCell {
  std::array<std::int64_t, 3> at{};
  bool operator==(const GridCell&) const = default;
};

class SpatialGrid {
 public:
  // The nodes k with a level level[k - 1] >= 0, the cells of level l of size
  // cellSize[l] (> 0).
  SpatialGrid(const Model& model, std::span<const std::int8_t> level, std::span<const double> cellSize);

  std::int32_t dimensions() const { return dims_; }
  std::int32_t levels() const { return static_cast<std::int32_t>(levels_.size()); }
  double cellSize(std::int32_t level) const { return 1.0 / levels_[static_cast<std::size_t>(level)].inverse; }

  // The cell of a point given by its NGL coordinates, in a level.
  GridCell cellOf(std::int32_t level, const double* x) const {
    const double inverse = levels_[static_cast<std::size_t>(level)].inverse;
    GridCell c;
    for (std::int32_t d = 0; d < dims_; ++d) c.at[static_cast<std::size_t>(d)] = index(x[d], inverse);
    return c;
  }
  GridCell cellOfNode(std::int32_t node) const {
    const double inverse = levels_[static_cast<std::size_t>(level_[static_cast<std::size_t>(node - 1)])].inverse;
    const float* x = &model_->X0[Model::idx(node, 1, model_->x0Cols)];
    GridCell c;
    for (std::int32_t d = 0; d < dims_; ++d) c.at[static_cast<std::size_t>(d)] = index(static_cast<double>(x[d]), inverse);
    return c;
  }

  // The slot of a cell of a level, or -1 when the cell holds no node.
  std::int32_t find(std::int32_t level, const GridCell& cell) const;
  // The level of a node, -1 outside the grid, and the slot of its cell.
  std::int32_t levelOf(std::int32_t node) const { return level_[static_cast<std::size_t>(node - 1)]; }
  std::int32_t slotOfNode(std::int32_t node) const { return nodes_[static_cast<std::size_t>(node - 1)].slot; }
  // A node that shares its cell with another: a search of its cell alone
  // need not look at the cell when the node is alone in it.
  bool crowded(std::int32_t node) const { return nodes_[static_cast<std::size_t>(node - 1)].crowded; }

  // The nodes of a slot's cell, in ascending order: first(level, slot), then
  // next(node) until 0.
  std::int32_t first(std::int32_t level, std::int32_t slot) const {
    return levels_[static_cast<std::size_t>(level)].head[static_cast<std::size_t>(slot)];
  }
  std::int32_t next(std::int32_t node) const { return nodes_[static_cast<std::size_t>(node - 1)].next; }

  // How many cells of a level hold nodes, and their slots, in no particular
  // order (listed when first asked for).
  std::size_t occupiedCells(std::int32_t level) const { return levels_[static_cast<std::size_t>(level)].cells; }
  std::span<const std::int32_t> occupied(std::int32_t level) const;

  // Coarser cells over a level's cells: a cell of a coarseness `shift` (a
  // multiple of kCoarseStep, at most kCoarsest) gathers the cells whose
  // indices are the same once divided by 2^shift. Whether one holds a node;
  // a level's coarse cells of a shift are gathered when first asked for.
  static constexpr std::int32_t kCoarseStep = 4, kCoarsest = 52;
  static GridCell coarser(const GridCell& c, std::int32_t shift) {
    GridCell out;
    for (std::size_t d = 0; d < 3; ++d) out.at[d] = c.at[d] >> shift;
    return out;
  }
  bool occupiedCoarse(std::int32_t level, std::int32_t shift, const GridCell& coarse) const;

 private:
  struct Level {
    double inverse = 1.0;  // 1 / cell size
    std::uint64_t mask = 0;
    std::vector<std::int32_t> head;  // per slot: the lowest node of its cell, 0 when free
    std::size_t cells = 0;  // slots whose head is a node
    // Those slots, listed by the first search that goes through them.
    mutable std::vector<std::int32_t> occupied;
    mutable bool listed = false;
    // Per coarseness (shift / kCoarseStep - 1): an open-addressing set of
    // the coarse cells that hold nodes, empty until first asked for.
    struct Coarse {
      std::uint64_t mask = 0;
      std::vector<GridCell> cell;
      std::vector<std::uint8_t> used;
    };
    mutable std::vector<Coarse> coarse;
  };
  // Cell indices are kept within a bound, so that a node far out (a typo of
  // many orders of magnitude) still has a cell; beyond it cells merge, which
  // only gives a search more nodes to look at.
  static std::int64_t index(double x, double inverse) {
    constexpr double kBound = 1.0e15;
    double t = x * inverse;
    t = t < -kBound ? -kBound : t > kBound ? kBound : t == t ? t : 0.0;
    const auto i = static_cast<std::int64_t>(t);
    return static_cast<double>(i) > t ? i - 1 : i;  // the floor, without a call
  }
  static std::uint64_t hashOf(const GridCell& c);

  const Model* model_;
  std::int32_t dims_;
  std::vector<Level> levels_;
  std::span<const std::int8_t> level_;
  // Per node: the next node of its cell, its slot (-1 outside the grid), and
  // whether its cell holds another node.
  struct NodeCell {
    std::int32_t next = 0, slot = -1;
    bool crowded = false;
  };
  std::vector<NodeCell> nodes_;
};

// A node with coordinates: not every one of its NGL coordinates is the mark
// of a missing coordinate record, and all are finite.
bool hasCoordinates(const Model& model, std::int32_t node);

// The coordinates of a node as doubles (0 beyond NGL).
std::array<double, 3> pointOf(const Model& model, std::int32_t node);

}  // namespace korvat
