// --summary: the model in numbers on standard error, just before the summary
// line: per material type and in all, the bars, their length, volume and
// R0 x volume, and the extent of the nodes; in the JSON form one object of
// severity "totals".
#pragma once

#include "model/model.h"
#include "text/diagnostics.h"

namespace korvat {

// Hands the totals of `model` to `diag`, which writes them before its summary.
void giveTotals(const Model& model, Diagnostics& diag);

}  // namespace korvat
