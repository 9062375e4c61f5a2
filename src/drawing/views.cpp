#include "drawing/views.h"

#include <algorithm>
#include <cmath>

namespace korvat {

Projection projectionOf(ViewKind kind) {
  switch (kind) {
    case ViewKind::Plane:
    case ViewKind::Plan: return {{1, 0, 0}, {0, 1, 0}};
    case ViewKind::Front: return {{1, 0, 0}, {0, 0, 1}};
    case ViewKind::Side: return {{0, 1, 0}, {0, 0, 1}};
    case ViewKind::Axonometric: break;
  }
  // Seen from the front left and above: the plan turned by 30 degrees and
  // seen from an elevation of 40 degrees. X goes to the right and 20 degrees
  // up at 92 percent of its length, Y to the left and 48 degrees up at 75
  // percent, Z upright at 77 percent. The direction of sight,
  // (1, 1.73, -1.68), is no direction of a regular grid, so the layers of a
  // space grid do not hide one another.
  constexpr double kDegree = 3.14159265358979323846 / 180.0;
  const double ca = std::cos(30 * kDegree), sa = std::sin(30 * kDegree);
  const double sb = std::sin(40 * kDegree), cb = std::cos(40 * kDegree);
  return {{ca, -sa, 0}, {sa * sb, ca * sb, cb}};
}

double fitScale(const Extent& extent, double width, double height) {
  double scale = std::numeric_limits<double>::infinity();
  if (extent.empty()) return scale;
  const double du = extent.uMax - extent.uMin, dv = extent.vMax - extent.vMin;
  if (du > 0) scale = std::min(scale, width / du);
  if (dv > 0) scale = std::min(scale, height / dv);
  return scale;
}

void ViewFrame::fit(const Extent& extent, double s) {
  scale = std::isfinite(s) && s > 0 ? s : 1.0;
  if (extent.empty()) return;
  // Halves first: the sum of two large coordinates must not overflow.
  uCentre = extent.uMin / 2 + extent.uMax / 2;
  vCentre = extent.vMin / 2 + extent.vMax / 2;
}

GridPoint ViewFrame::place(double u, double v) const {
  const double cx = (kMarginLeft + (width - kMarginRight)) / 2.0;
  const double cy = (kMarginTop + (height - kMarginBottom)) / 2.0;
  // The fitted model lies inside the panel; the clamp only keeps rounding
  // from stepping outside it. Both are then at least 0, so adding a half
  // and cutting rounds them.
  const double x = std::clamp(cx + scale * (u - uCentre), 0.0, static_cast<double>(width));
  const double y = std::clamp(cy - scale * (v - vCentre), 0.0, static_cast<double>(height));
  return GridPoint{static_cast<std::int32_t>(x + 0.5), static_cast<std::int32_t>(y + 0.5)};
}

}  // namespace korvat
