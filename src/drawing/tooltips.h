// The tooltips of the drawing: what a browser shows when the pointer rests
// on a node or an element (its number, coordinates or end nodes, material
// type, area, length, its record lines, the errors and warnings at it), up
// to a size beyond which the drawing points to the ParaView file.
//
// They are kept once for all the views, as one table at the end of the
// drawing: the texts of the lines once, a short row per node and per
// element, and the place of every node in each view; a small script finds
// the node or element under the pointer and shows its tooltip. So the
// tooltips cost a few tens of bytes an element, not a shape and a text per
// element in every view.
#pragma once

#include <cstdint>

#include "drawing/marks.h"
#include "drawing/sheet.h"
#include "drawing/svg.h"
#include "model/model.h"
#include "platform/bilingual.h"

namespace korvat {

// The largest model (nodes and elements each) that gets tooltips: the first
// tooltip waits for the script to read the table and index the view, under
// half a second up to here in a browser, and the drawing stays about 20 MB.
inline constexpr std::int32_t kMostTooltips = 400000;

class Tooltips {
 public:
  // Off when the model is larger than kMostTooltips.
  Tooltips(const Model& m, const ModelMarks& marks, Language lang);
  bool on() const { return on_; }
  // The table and the script that shows it, when on.
  void write(Svg& svg, const Sheet& sheet) const;

 private:
  const Model& m_;
  const ModelMarks& marks_;
  Language lang_;
  bool on_ = false;
};

}  // namespace korvat
