// The input reader: reads the structure file from the line after the title to
// the line that closes the material block, fills the model and writes the
// reader's records of x0.UNF and nei.UNF.
#pragma once

#include <cstdint>

#include "model/model.h"
#include "model/reader.h"
#include "run/context.h"

namespace korvat {

// Counts of rejected records that the reader hands to the incidence and
// coordinate checks, in this order.
struct ReaderCounts {
  std::int32_t nNeiNodeLow = 0, nNeiNodeHigh = 0;
  std::int32_t nCoordNodeLow = 0, nCoordNodeHigh = 0;
  std::int32_t nGroupBound = 0, nGroupHigh = 0, nBadType = 0;
  std::int32_t nNeiElemHigh = 0;
};

// Whole reader sequence, check 1 (which may throw Check1Stop) and the
// incidence and coordinate checks included.
void readModel(Run& run, StructureReader& reader);

// Check 1 on the header and the supports; throws Check1Stop after its report.
void checkHeaderAndSupports(Run& run);

bool hasElasticSupport(const Model& model, std::int32_t node);
// A restrained node: its restraint codes add up (as wrapping 32-bit integers)
// to a value other than 0.
bool isRestrainedNode(const Model& model, std::int32_t node);
std::int32_t materialTypeOf(const Model& model, std::int32_t element);

// NI-NF form: MAX and every incidence list from the end nodes.
void deriveIncidenceLists(Model& model);

// Creation steps of the store; FatalError "memory exhausted" when a table does
// not fit a 32-bit byte count or cannot be had.
void createSupportTables(Model& model);
void createNodesAndElements(Model& model);
void createIncidenceLists(Model& model);

}  // namespace korvat
