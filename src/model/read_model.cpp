#include "model/read_model.h"

namespace korvat {

// Placeholder until the input reader is built: it opens the record files and
// writes the reader's records of the (empty) model, so that the steps after it
// find the files in their expected state.
void readModel(Run& run, StructureReader&) {
  Model& m = run.model;
  run.x0.create("x0.UNF");
  run.nei.create("nei.UNF");
  run.x0.writeRecord(std::span<const float>(m.X0));
  run.nei.writeRecord(std::span<const std::int32_t>(m.NEI));
  run.x0.writeRecord(std::span<const float>(m.A0));
  run.x0.writeRecord(std::span<const float>(m.T0));
  run.x0.writeRecord(std::span<const float>(m.LEN));
}
void checkHeaderAndSupports(Run&) {}
bool hasElasticSupport(const Model&, std::int32_t) { return false; }
std::int32_t materialTypeOf(const Model&, std::int32_t) { return 0; }
void deriveIncidenceLists(Model&) {}
void createSupportTables(Model&) {}
void createNodesAndElements(Model&) {}
void createIncidenceLists(Model&) {}

}  // namespace korvat
