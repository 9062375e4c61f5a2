// The symbols the views and the legend share: supports, springs, and the
// marks of the errors (red) and of the model check (orange), with the
// drawing's colours.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "drawing/path_data.h"
#include "drawing/views.h"
#include "model/model_check.h"

namespace korvat {

inline constexpr const char* kTypeColour[6] = {"#808080", "#1f4e9c", "#2e8b57", "#b8860b", "#7b3fa0", "#008b8b"};
inline constexpr const char* kRed = "#d00000";
inline constexpr const char* kOrange = "#f07800";
inline constexpr const char* kSupportColour = "#303030";

// The screen direction of a direction of the model in a view (y downwards),
// of length 1; false when the direction is seen end-on there.
bool screenDirection(const Projection& p, int direction, double& ex, double& ey);

// The arrow of a node's motion: from p along the motion's screen vector
// (sx, sy) (y down; its length at most 1, that of the largest displacement
// seen side on), with a head; nothing for a motion seen end on.
void motionArrow(PathData& path, GridPoint p, double sx, double sy);

// p moved `along` against the direction (ex, ey) and `across` at right
// angles to it.
GridPoint offset(GridPoint p, double ex, double ey, double along, double across);

// A support for one blocked direction: a triangle with its tip at the node
// and a ground line behind it, on the side the direction comes from; `size`
// 1 is the full symbol.
void supportSymbol(PathData& path, GridPoint p, double ex, double ey, double size = 1.0);
// An elastic support: a spring along the direction and a ground line.
void springSymbol(PathData& path, GridPoint p, double ex, double ey, double size = 1.0);

// The marks, centred on a point: at nodes (or an element's middle) in the
// views, and as the swatches of the legend.
void squareMark(PathData& path, GridPoint p);
void crossMark(PathData& path, GridPoint p);
void diamondMark(PathData& path, GridPoint p);
void doubleRingMark(PathData& path, GridPoint p);
void barMark(PathData& path, GridPoint p);        // a bar across
void doubleBarMark(PathData& path, GridPoint p);  // two bars across
void triangleMark(PathData& path, GridPoint p, bool down);
void plusMark(PathData& path, GridPoint p);
void ringMark(PathData& path, GridPoint p);

// The arrows of a view's axes from their origin at the lower left corner of
// its panel, below the model, each as long as the axis shows in the view,
// and their names.
struct Arrow {
  double ex = 0, ey = 0, length = 0;
  int direction = 0;
};
struct Axes {
  std::array<Arrow, 3> arrows{};
  std::size_t count = 0;
  GridPoint origin;
  GridPoint nameAt(std::size_t k) const;
  // The box of the arrows and their names: left, top, right, bottom.
  std::array<std::int32_t, 4> box() const;
};
Axes axesOf(const ViewFrame& f, std::int32_t dimensions);

// The orange mark of a kind of the model check.
void modelCheckMark(PathData& path, ModelCheckKind kind, GridPoint p);

}  // namespace korvat
