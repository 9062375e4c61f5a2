// The model in numbers at the end of the drawing's legend: per material type
// and in all, the bars, their length, volume and R0 x volume, and the extent
// of the nodes (model/totals.h).
#pragma once

#include <string>
#include <vector>

#include "model/model.h"
#include "platform/bilingual.h"

namespace korvat {

struct TotalsLine {
  bool heading = false;
  std::string text;  // XML text
};

std::vector<TotalsLine> totalsLines(const Model& model, Language lang);

}  // namespace korvat
