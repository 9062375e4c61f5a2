#include "drawing/views.h"

#include <algorithm>
#include <cmath>

namespace korvat {

namespace {
constexpr double kDegree = 3.14159265358979323846 / 180.0;
constexpr double kDimetricXAngle = 7.0;   // degrees below the horizontal
constexpr double kDimetricYAngle = 42.0;  // degrees above the horizontal
constexpr double kDimetricDepth = 0.5;    // the depth axis foreshortened by half
}  // namespace

Projection projectionOf(ViewKind kind) {
  switch (kind) {
    case ViewKind::Plane:
    case ViewKind::Plan: return {{1, 0, 0}, {0, 1, 0}};
    case ViewKind::Front: return {{1, 0, 0}, {0, 0, 1}};
    case ViewKind::Side: return {{0, 1, 0}, {0, 0, 1}};
    case ViewKind::Axonometric: break;
  }
  // A standard dimetric view with Z up: X to the right and down at 7
  // degrees at full length, Y (the depth) to the right and up at 42 degrees
  // at half length, Z upright at full length, so that verticals stay
  // vertical and a tower's base stays at its foot.
  const double cx = std::cos(kDimetricXAngle * kDegree), sx = std::sin(kDimetricXAngle * kDegree);
  const double cy = std::cos(kDimetricYAngle * kDegree), sy = std::sin(kDimetricYAngle * kDegree);
  return {{cx, kDimetricDepth * cy, 0}, {-sx, kDimetricDepth * sy, 1}};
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
