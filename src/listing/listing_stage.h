// The listing stage: the model echoed into the listing in tables, and the
// closing summary of the errors on the console.
#pragma once

#include <cstdint>

#include "model/model.h"
#include "text/jobs.h"
#include "text/report.h"

namespace korvat {

// The complete listing is written for the list type "C" or "c", and always
// for a run with errors; the short one otherwise.
bool completeListing(char listKind, std::int32_t nerr);

// Summary, supports, the structure data tables and the materials, in their
// fixed order; " * echo *" on the console first. The long tables' rows are
// formatted in pieces on the jobs' threads.
void writeListing(const Model& model, const Report& report, char listKind, const Jobs& jobs = Jobs());

// The closing summary of a run with errors (NERR not 0): the error count on
// the console, then the message box kErrorBox.
void writeErrorCount(const Report& report, std::int32_t nerr);
extern const Bilingual<BoxText> kErrorBox;

}  // namespace korvat
