// The rows of a long table formatted in pieces on the run's threads, each
// piece into its own lines, and the pieces written to the listing in their
// order: the same lines as one pass over the rows gives.
#pragma once

#include <cstdint>
#include <functional>

#include "text/jobs.h"
#include "text/layout.h"

namespace korvat {

// Writes rows `first` to `last` (both included) of a table to a destination.
using TableRows = std::function<void(Destination& out, std::int32_t first, std::int32_t last)>;

// Rows 1 to `count` through `rows`: in one pass on this thread for a short
// table, else in pieces formatted while the pieces before them are written.
void writeTableRows(Destination& out, const Jobs& jobs, std::int32_t count, const TableRows& rows);

}  // namespace korvat
