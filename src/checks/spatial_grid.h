// A spatial hash of the nodes for the model check: the nodes in cubic cells of
// one size, each cell a chain of its nodes in ascending order, found through an
// open-addressing table keyed by the cell. Building it and finding a cell cost
// a constant per node, so the geometric kinds stay linear in the model size.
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
  // The nodes k with inGrid[k - 1] set, in cells of the given size (> 0).
  SpatialGrid(const Model& model, std::span<const std::uint8_t> inGrid, double cellSize);

  std::int32_t dimensions() const { return dims_; }

  // The cell of a point given by its NGL coordinates.
  GridCell cellOf(const double* x) const;
  GridCell cellOfNode(std::int32_t node) const;

  // The slot of a cell in the table, or -1 when the cell holds no node.
  std::int32_t find(const GridCell& cell) const;
  // The slot of the cell that holds a node of the grid.
  std::int32_t slotOfNode(std::int32_t node) const { return nodeSlot_[static_cast<std::size_t>(node - 1)]; }

  // The nodes of a slot's cell, in ascending order: first(slot), then
  // next(node) until 0.
  std::int32_t first(std::int32_t slot) const { return head_[static_cast<std::size_t>(slot)]; }
  std::int32_t next(std::int32_t node) const { return next_[static_cast<std::size_t>(node - 1)]; }

 private:
  std::int64_t index(double x) const;
  std::uint64_t hashOf(const GridCell& c) const;

  const Model* model_;
  std::int32_t dims_;
  double inverse_;  // 1 / cell size
  std::uint64_t mask_ = 0;
  std::vector<std::int32_t> head_;      // per slot: the lowest node of its cell, 0 when free
  std::vector<std::uint64_t> hash_;     // per slot: the hash of its cell
  std::vector<std::int32_t> next_;      // per node: the next node of its cell
  std::vector<std::int32_t> nodeSlot_;  // per node: its slot, -1 outside the grid
};

// A node with coordinates: none of its NGL coordinates is the mark of a
// missing coordinate record, and all are finite.
bool hasCoordinates(const Model& model, std::int32_t node);

// The coordinates of a node as doubles (0 beyond NGL).
std::array<double, 3> pointOf(const Model& model, std::int32_t node);

}  // namespace korvat
