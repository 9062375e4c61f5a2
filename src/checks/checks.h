// Checks after reading, and the element geometry.
#pragma once

#include <cstdint>

#include "model/read_model.h"
#include "run/context.h"

namespace korvat {

// Resets the error register, sets slots 1..15 and NERR, writes lines A, B, R.
void checkIncidenceAndCoordinates(Run& run, const ReaderCounts& counts);

// Lengths and direction cosines, teta.UNF, x0.UNF record 4 rewritten, then
// the topology consistency check.
void computeElementGeometry(Run& run);

// Slots 16..18; adds to NERR.
void checkTopologyConsistency(Run& run, std::int32_t rejectedLengths);

}  // namespace korvat
