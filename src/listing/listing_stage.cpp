// The listing stage: echoes the model into the listing in tables, in a fixed
// order, then closes the run's bookkeeping.
#include "listing/listing_stage.h"

#include "listing/listing_tables.h"

namespace korvat {

ListingWidths listingWidths(const Model& model) {
  return {intWidth(model.NN), intWidth(model.NEL), intWidth(model.MAX)};
}

bool completeListing(const RunSettings& settings) {
  return settings.ListKind == 'C' || settings.ListKind == 'c';
}

std::string unitText(const std::string& unit) { return std::string(trimRight(unit)); }

std::string workFilePath(const Run& run, const std::string& name) {
  // A relative folder name was resolved when the run entered it: the bare
  // name then lands in the same folder.
  const std::string& dir = run.settings.WorkDir;
  if (dir.empty() || dir.front() != '/') return name;
  return dir.back() == '/' ? dir + name : dir + "/" + name;
}

void writeListing(Run& run) {
  writeFree(run.console, {" * echo *"});
  const ListingWidths w = listingWidths(run.model);

  writeStructureSummary(run, w);
  // A run with errors always gets the complete listing.
  if (run.model.NERR != 0) run.settings.ListKind = 'C';
  writeRestrainedNodes(run, w);
  if (run.model.NRE != 0) writeElasticSupports(run, w);
  writeStructureDataHeading(run);

  const bool complete = completeListing(run.settings);
  if (complete) writeTopologyTable(run, w);
  writeCoordinatesTable(run, w);
  writeElementTable(run, w);
  if (complete) writeCosinesTable(run, w);
  writeMaterialsTable(run, w);

  writeClosing(run);
}

}  // namespace korvat
