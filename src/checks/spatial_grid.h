// A spatial hash of the nodes for the model check, in levels: each node is in
// one level, by the size of what is searched around it, and each level holds
// its nodes in cubic cells of its own size, each cell a chain of its nodes in
// ascending order, found through an open-addressing table keyed by the cell.
// Building it and finding a cell cost a constant per node, and a search of a
// radius up to a level's cell size looks at a few cells of that level, so the
// geometric kinds stay linear in the model size whatever the spread of sizes.
#pragma once

#include <array>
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
  GridCell cellOf(std::int32_t level, const double* x) const;
  GridCell cellOfNode(std::int32_t node) const;

  // The slot of a cell of a level, or -1 when the cell holds no node.
  std::int32_t find(std::int32_t level, const GridCell& cell) const;
  // The level of a node, -1 outside the grid, and the slot of its cell.
  std::int32_t levelOf(std::int32_t node) const { return level_[static_cast<std::size_t>(node - 1)]; }
  std::int32_t slotOfNode(std::int32_t node) const { return nodeSlot_[static_cast<std::size_t>(node - 1)]; }

  // The nodes of a slot's cell, in ascending order: first(level, slot), then
  // next(node) until 0.
  std::int32_t first(std::int32_t level, std::int32_t slot) const {
    return levels_[static_cast<std::size_t>(level)].head[static_cast<std::size_t>(slot)];
  }
  std::int32_t next(std::int32_t node) const { return next_[static_cast<std::size_t>(node - 1)]; }

 private:
  struct Level {
    double inverse = 1.0;  // 1 / cell size
    std::uint64_t mask = 0;
    std::vector<std::int32_t> head;   // per slot: the lowest node of its cell, 0 when free
    std::vector<std::uint64_t> hash;  // per slot: the hash of its cell
  };
  static std::int64_t index(double x, double inverse);
  static std::uint64_t hashOf(const GridCell& c);

  const Model* model_;
  std::int32_t dims_;
  std::vector<Level> levels_;
  std::span<const std::int8_t> level_;
  std::vector<std::int32_t> next_;      // per node: the next node of its cell
  std::vector<std::int32_t> nodeSlot_;  // per node: its slot, -1 outside the grid
};

// A node with coordinates: not every one of its NGL coordinates is the mark
// of a missing coordinate record, and all are finite.
bool hasCoordinates(const Model& model, std::int32_t node);

// The coordinates of a node as doubles (0 beyond NGL).
std::array<double, 3> pointOf(const Model& model, std::int32_t node);

}  // namespace korvat
