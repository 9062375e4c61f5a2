// The sections of the listing stage, in the order in which writeListing calls
// them. Each writes to the listing in the language of the run.
#pragma once

#include <cstdint>
#include <string>

#include "model/model.h"
#include "text/jobs.h"
#include "text/report.h"

namespace korvat {

// Integer widths of NN, NEL and MAX, computed once at the start of the stage:
// numbers written with these fields have no leading blanks.
struct ListingWidths {
  std::int32_t wNN = 1;
  std::int32_t wNEL = 1;
  std::int32_t wMAX = 1;
};

ListingWidths listingWidths(const Model& model);

// The text of a blank-padded unit text without its trailing blanks.
std::string unitText(const std::string& unit);

void writeStructureSummary(const Model& m, const Report& report, const ListingWidths& w);
void writeRestrainedNodes(const Model& m, const Report& report, const ListingWidths& w);
void writeElasticSupports(const Model& m, const Report& report, const ListingWidths& w);
void writeStructureDataHeading(const Report& report);
// The long tables take the run's jobs: their rows are formatted in pieces.
void writeTopologyTable(const Model& m, const Report& report, const ListingWidths& w, const Jobs& jobs = Jobs());
void writeCoordinatesTable(const Model& m, const Report& report, const ListingWidths& w, const Jobs& jobs = Jobs());
void writeElementTable(const Model& m, const Report& report, const ListingWidths& w, const Jobs& jobs = Jobs());
void writeCosinesTable(const Model& m, const Report& report, const ListingWidths& w, const Jobs& jobs = Jobs());
void writeMaterialsTable(const Model& m, const Report& report, const ListingWidths& w);

}  // namespace korvat
