#include "model/read_model.h"

namespace korvat {

// Placeholder until the input reader is built.
void readModel(Run&, StructureReader&) {}
void checkHeaderAndSupports(Run&) {}
bool hasElasticSupport(const Model&, std::int32_t) { return false; }
std::int32_t materialTypeOf(const Model&, std::int32_t) { return 0; }
void deriveIncidenceLists(Model&) {}
void createSupportTables(Model&) {}
void createNodesAndElements(Model&) {}
void createIncidenceLists(Model&) {}

}  // namespace korvat
