// The listing stage: echoes the model into the listing in tables, in a fixed
// order.
#include "listing/listing_stage.h"

#include "listing/listing_tables.h"
#include "text/fields.h"
#include "text/strings.h"

namespace korvat {

namespace {

constexpr Bilingual<std::string_view> kErrorCount{" * Number of ERRORS in data:", " * Numar de ERORI in date:"};

}  // namespace

const Bilingual<BoxText> kErrorBox{
    {"INPUT Message", {"ERRORS in input data (Geometry File).", " Check with Output File."}},
    {"INPUT Message", {"ERORI in datele de intrare (Geometry File).", "Vezi fisierul de iesire."}}};

// The widths go in by position as wNN, wNEL, wMAX; all three have the same type, so a swap would
// compile and give the tables wrong widths.
ListingWidths listingWidths(const Model& model) {
  return {intWidth(model.NN), intWidth(model.NEL), intWidth(model.MAX)};
}

// Copies the trimmed view into a string of its own, so the result does not depend on the
// argument's lifetime.
std::string unitText(const std::string& unit) { return std::string(trimRight(unit)); }

bool completeListing(char listKind, std::int32_t nerr) {
  return listKind == 'C' || listKind == 'c' || nerr != 0;
}

void writeListing(const Model& m, const Report& report, char listKind, const Jobs& jobs) {
  writeFree(report.console, {" * echo *"});
  const ListingWidths w = listingWidths(m);

  writeStructureSummary(m, report, w);
  writeRestrainedNodes(m, report, w);
  if (m.NRE != 0) writeElasticSupports(m, report, w);
  writeStructureDataHeading(report);

  const bool complete = completeListing(listKind, m.NERR);
  if (complete) writeTopologyTable(m, report, w, jobs);
  writeCoordinatesTable(m, report, w, jobs);
  writeElementTable(m, report, w, jobs);
  if (complete) writeCosinesTable(m, report, w, jobs);
  writeMaterialsTable(m, report, w);
}

void writeErrorCount(const Report& report, std::int32_t nerr) {
  writeFree(report.console, {kErrorCount(report.lang), nerr});
}

}  // namespace korvat
