// The head of the legend of a run that check 1 stopped: what it found, type
// by type, the nodes of type 17 (a spring along a blocked direction, drawn in
// red), and that the model is drawn as read.
#pragma once

#include <vector>

#include "drawing/legend.h"
#include "drawing/marks.h"
#include "model/model.h"
#include "platform/bilingual.h"

namespace korvat {

// None when check 1 did not stop the run.
std::vector<LegendLine> check1Lines(const Model& model, const ModelMarks& marks, Language lang);

}  // namespace korvat
