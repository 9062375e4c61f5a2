// The views of the drawing: how a node of the model is projected into each,
// and how each view's panel places the model on the drawing's grid.
#pragma once

#include <cstdint>
#include <limits>

#include "drawing/path_data.h"

namespace korvat {

enum class ViewKind : std::uint8_t {
  Plane,        // plane model: X to the right, Y up
  Front,        // X to the right, Z up, seen from the side of -Y
  Side,         // Y to the right, Z up, seen from the side of +X
  Plan,         // X to the right, Y up, seen from above
  Axonometric,  // dimetric, from the front left and above: X and Y to the right, Z up
};

// A view's projection: u to the right and v upwards, each a combination of
// the coordinates X, Y, Z.
struct Projection {
  double u[3];
  double v[3];

  double uOf(const float* x, int dims) const {
    double s = 0.0;
    for (int d = 0; d < dims; ++d) s += u[d] * static_cast<double>(x[d]);
    return s;
  }
  double vOf(const float* x, int dims) const {
    double s = 0.0;
    for (int d = 0; d < dims; ++d) s += v[d] * static_cast<double>(x[d]);
    return s;
  }
};

Projection projectionOf(ViewKind kind);

// The projected extent of the drawn nodes.
struct Extent {
  double uMin = std::numeric_limits<double>::infinity();
  double uMax = -std::numeric_limits<double>::infinity();
  double vMin = std::numeric_limits<double>::infinity();
  double vMax = -std::numeric_limits<double>::infinity();

  void add(double u, double v) {
    if (u < uMin) uMin = u;
    if (u > uMax) uMax = u;
    if (v < vMin) vMin = v;
    if (v > vMax) vMax = v;
  }
  bool empty() const { return uMin > uMax; }
};

// Margins of a panel around the area in which the model is fitted: room for
// the caption above, the supports and labels all round, and below them a
// footer for the axes and a view's own scale.
inline constexpr std::int32_t kMarginLeft = 40, kMarginRight = 30, kMarginTop = 40, kMarginBottom = 64;
// The footer's height: the supports of the lowest nodes reach down to it.
inline constexpr std::int32_t kFooterHeight = 44;

// The largest scale (grid units per unit of length) at which the extent fits
// an area of width x height; infinity when the extent is a single point.
double fitScale(const Extent& extent, double width, double height);

// A view's panel on the sheet, and the placing of the model in it.
struct ViewFrame {
  ViewKind kind = ViewKind::Plane;
  Projection projection{};
  std::int32_t left = 0, top = 0, width = 0, height = 0;  // panel on the sheet
  double scale = 1.0;           // grid units per unit of length
  bool ownScale = false;        // an orthographic view not at the common scale
  double uCentre = 0.0, vCentre = 0.0;  // model point at the centre of the fitted area

  // Sets the scale and centres the extent in the fitted area. A point extent
  // (one node, or nodes that coincide in the view) lands in the middle.
  void fit(const Extent& extent, double scale);

  // The grid point of a projected model point, relative to the panel.
  GridPoint place(double u, double v) const;
};

}  // namespace korvat
