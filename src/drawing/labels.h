// The numbers of nodes and elements, placed rather than just drawn: each
// tries several spots around its node or along its element, and takes the
// first that no number or node dot of its view covers yet (an occupancy
// grid of the view's panel). A number that names several items at one place
// of a view (nodes or elements that lie on one another there) is left to a
// view where its item stands apart.
#pragma once

#include <cstdint>
#include <vector>

#include "drawing/legend.h"
#include "drawing/marks.h"
#include "drawing/path_data.h"
#include "drawing/sheet.h"
#include "model/model.h"

namespace korvat {

// The largest model (nodes and elements together) whose numbers are placed.
inline constexpr std::int32_t kMostLabelled = 4000;

// The numbers' font and the box a number takes: kLabelCharWidth per digit
// (a little wider than the digits of the font), from kLabelAscent above its
// baseline to kLabelDescent below.
inline constexpr std::int32_t kLabelFont = 11, kLabelCharWidth = 8, kLabelAscent = 9, kLabelDescent = 3;

struct Label {
  GridPoint at;  // the start of the text's baseline
  std::int32_t number;
};

struct ViewLabels {
  std::vector<Label> nodes, elements;
};

// Where the numbers of one view may go.
class LabelPlacer {
 public:
  LabelPlacer(std::int32_t width, std::int32_t height);
  // Marks a square of half side r about p as taken (a node dot).
  void block(GridPoint p, std::int32_t r);
  // Marks a rectangle as taken (the caption, the axes).
  void blockBox(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1);
  // The first free spot around a node for `number`; false when there is none.
  bool atNode(GridPoint p, std::int32_t number, Label& out);
  // The first free spot along the segment a-b.
  bool along(GridPoint a, GridPoint b, std::int32_t number, Label& out);

 private:
  bool tryBox(std::int32_t x0, std::int32_t y0, std::int32_t w, std::int32_t h);
  bool freeBox(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1) const;
  std::int32_t width_, height_, cols_, rows_;
  std::vector<std::uint8_t> taken_;
};

std::int32_t digitsOf(std::int32_t n);

// The numbers of every view, each item numbered in the first view where it
// stands apart and finds room; `numbers` counts the drawn items numbered in
// no view. Nothing is placed above kMostLabelled items.
std::vector<ViewLabels> placeLabels(const Model& m, const ModelMarks& marks, const Sheet& sheet,
                                    Unnumbered& numbers);

}  // namespace korvat
