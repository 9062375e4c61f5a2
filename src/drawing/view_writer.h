// The views of the drawing written one after another: each view's frame,
// caption and axes, the elements by material type, the supports, the red
// marks of the errors and the orange marks of the model check, the numbers
// placed for it.
#pragma once

#include <string_view>
#include <vector>

#include "drawing/detail.h"
#include "drawing/labels.h"
#include "drawing/legend.h"
#include "drawing/marks.h"
#include "drawing/path_data.h"
#include "drawing/sheet.h"
#include "drawing/svg.h"
#include "model/model.h"
#include "text/layout.h"

namespace korvat {

// The caption of a view.
const Bilingual<Layout<0>>& captionOf(ViewKind k);

void writeViews(const Model& m, const ModelMarks& marks, const Sheet& sheet, const std::vector<ViewLabels>& labels,
                const std::vector<ViewDetail>& details, std::string_view unit, Language lang, Svg& svg);

}  // namespace korvat
