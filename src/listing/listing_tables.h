// The sections of the listing stage, in the order in which writeListing calls
// them. Each writes to the run's listing in the language of the run.
#pragma once

#include <cstdint>
#include <string>

#include "run/context.h"

namespace korvat {

// Integer widths of NN, NEL and MAX, computed once at the start of the stage:
// numbers written with these fields have no leading blanks.
struct ListingWidths {
  std::int32_t wNN = 1;
  std::int32_t wNEL = 1;
  std::int32_t wMAX = 1;
};

ListingWidths listingWidths(const Model& model);

// Complete listing: list type "C" or "c" (a run with errors is switched to it).
bool completeListing(const RunSettings& settings);

// The text of a blank-padded unit text without its trailing blanks.
std::string unitText(const std::string& unit);

void writeStructureSummary(Run& run, const ListingWidths& w);
void writeRestrainedNodes(Run& run, const ListingWidths& w);
void writeElasticSupports(Run& run, const ListingWidths& w);
void writeStructureDataHeading(Run& run);
void writeTopologyTable(Run& run, const ListingWidths& w);
void writeCoordinatesTable(Run& run, const ListingWidths& w);
void writeElementTable(Run& run, const ListingWidths& w);
void writeCosinesTable(Run& run, const ListingWidths& w);
void writeMaterialsTable(Run& run, const ListingWidths& w);

// Third file name, COMKOR.DAT, the kor32.pst line, and the error count with
// its message box when the run found errors.
void writeClosing(Run& run);

// Path of a hand-over file of the run: in the working folder when the run
// knows it by its absolute name, otherwise in the current folder (which the
// run has made the working folder).
std::string workFilePath(const Run& run, const std::string& name);

}  // namespace korvat
