// Questions the stages ask of the model.
#pragma once

#include <cstdint>

#include "model/model.h"

namespace korvat {

// A node with an elastic constant other than 0.0 in some direction (a NaN
// counts as a constant); false for a number outside 1..NN.
bool hasElasticSupport(const Model& model, std::int32_t node);

// A restrained node: its restraint codes add up (as wrapping 32-bit integers)
// to a value other than 0.
bool isRestrainedNode(const Model& model, std::int32_t node);

// The first material type 1..min(NMAT, 5) whose ELMAX is at least the
// element's number; 0 when there is none.
std::int32_t materialTypeOf(const Model& model, std::int32_t element);

// The counter that runs through the material types when the listing writes
// them: one past NMAT when a material record was accepted, 0 otherwise. The
// suite settings file carries it on.
std::int32_t materialTypeCounter(const Model& model);

}  // namespace korvat
