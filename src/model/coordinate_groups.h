// Nodes with identical coordinates, found by grouping the nodes on their
// coordinates in a hash table, so that the work grows with the number of
// nodes and the number of identical pairs, not with the square of NN.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "model/model.h"

namespace korvat {

// For every node i (index i - 1), the next node above i, in ascending order,
// whose NGL coordinates equal those of i exactly in single precision (+0.0
// equals -0.0; a NaN equals nothing), or 0 when there is none. Only nodes with
// takesPart[i - 1] set are grouped; the others, and every node when NGL <= 0,
// get 0. Following the links from i visits every later node identical to i.
std::vector<std::int32_t> nextIdenticalNode(const Model& model, std::span<const std::uint8_t> takesPart);

// The nodes that take part in the search: those whose incidence list holds
// an element (an entry above 0).
std::vector<std::uint8_t> nodesTakingPart(const Model& model);

}  // namespace korvat
