// How much of the model each view can show: the width of its bars, chosen
// from how closely the bars lie in the view (their drawn length per pixel
// of the model's outline there), and, where even thin bars would cover the
// outline, the bars that stand apart at this size, so that the mesh shows
// rather than a fill. The supports, marks and numbers are drawn on top as
// always.
#pragma once

#include <cstdint>
#include <vector>

#include "drawing/marks.h"
#include "drawing/sheet.h"
#include "model/model.h"

namespace korvat {

struct ViewDetail {
  double barWidth = 2.0;  // the stroke width of the bars, in pixels of the sheet
  bool thinned = false;   // some bars are left out where they crowd
  std::int64_t leftOut = 0;  // bars of the view left out where they crowd
  // Of each element, whether it is drawn in the view: a bar with a length
  // there, the first of its material type on its segment, not left out.
  std::vector<std::uint8_t> kept;
  bool drawsElement(std::int32_t e) const { return kept[static_cast<std::size_t>(e - 1)] != 0; }
};

// The detail of every view of the sheet.
std::vector<ViewDetail> detailOf(const Model& m, const ModelMarks& marks, const Sheet& sheet);

}  // namespace korvat
