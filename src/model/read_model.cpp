// The input reader: opens x0.UNF and nei.UNF, reads the structure file block
// by block after the title, runs check 1 and, once the file is read, the
// incidence and coordinate checks, writing the reader's records as it goes.
#include "model/read_model.h"

#include "checks/checks.h"
#include "model/blocks.h"

namespace korvat {

void readModel(Run& run, StructureReader& reader) {
  Model& m = run.model;
  ReaderState state;

  run.x0.create("x0.UNF");
  run.nei.create("nei.UNF");

  readHeaderAndSupports(run, reader, state);
  checkHeaderAndSupports(run);

  createNodesAndElements(m);
  reader.readText(80);  // the heading of the coordinate block, not used
  readCoordinates(run, reader, state);
  run.x0.writeRecord(std::span<const float>(m.X0));

  readTopology(run, reader, state);
  run.nei.writeRecord(std::span<const std::int32_t>(m.NEI));

  readElementGroups(run, reader, state);
  run.x0.writeRecord(std::span<const float>(m.A0));
  run.x0.writeRecord(std::span<const float>(m.T0));
  run.x0.writeRecord(std::span<const float>(m.LEN));

  readMaterials(run, reader, state);
  // The structure file is read to the material block's closing line; nothing
  // after it is looked at.

  checkIncidenceAndCoordinates(run, state.counts);
  if (m.kodTopo != 0) closeTopology(m, state);
}

}  // namespace korvat
