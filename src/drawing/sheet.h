// The sheet of the drawing: a landscape page of 16 by 10 with the title and
// the counts across its top, the legend in a column at its left (so that a
// screen shows it first) and the views to its right (a long plane model
// below it), each view's panel as large as its content needs at the views'
// common scale, arranged from the model's proportions.
#pragma once

#include <cstdint>
#include <vector>

#include "drawing/marks.h"
#include "drawing/views.h"
#include "model/model.h"

namespace korvat {

inline constexpr std::int32_t kSheetWidth = 1400;
inline constexpr std::int32_t kSheetHeight = 875;  // 16:10
inline constexpr std::int32_t kHeaderHeight = 64;
inline constexpr std::int32_t kLegendWidth = 480;

struct Sheet {
  std::int32_t width = kSheetWidth, height = kSheetHeight;
  std::vector<ViewFrame> views;
  // The common scale of the plane or orthographic views; 0 when they have
  // no extent.
  double scale = 0.0;
  // The area of the views (the whole of it when there is nothing to draw).
  std::int32_t viewsLeft = kLegendWidth, viewsTop = kHeaderHeight, viewsWidth = 0, viewsHeight = 0;
};

const float* coordinatesOf(const Model& m, std::int32_t node);

// Whether a node is drawn: a node of the model with coordinates.
inline bool drawnNode(const Model& m, const ModelMarks& marks, std::int32_t node) {
  return node >= 1 && node <= m.NN && marks.drawable[static_cast<std::size_t>(node - 1)];
}

// The grid point of every drawn node in a view (undrawn nodes at 0, 0).
void placeNodes(const Model& m, const ModelMarks& marks, const ViewFrame& f, std::vector<GridPoint>& at);

// The sheet for a legend of `legendHeight` grid units: 16:10, at least
// kSheetWidth wide, taller (and as much wider) when the legend needs it. A
// plane model that comes larger across the whole sheet is drawn below the
// legend rather than beside it.
Sheet planSheet(const Model& m, const ModelMarks& marks, std::int32_t legendHeight);

}  // namespace korvat
