#include "drawing/labels.h"

#include <algorithm>
#include <cmath>

namespace korvat {

namespace {
constexpr std::int32_t kCell = 2;     // grid units per cell of the occupancy grid
constexpr std::int32_t kGap = 4;      // between a node and its number
constexpr std::int32_t kFarGap = 12;  // the same, clear of a mark at the node
constexpr std::int32_t kEdge = 2;     // kept free along the panel's frame
constexpr std::int32_t kShortest = 8;  // a segment shorter than this carries no number
// Where along an element its number is tried, the middle first.
constexpr double kAlong[] = {0.5, 0.35, 0.65, 0.2, 0.8};
}  // namespace

std::int32_t digitsOf(std::int32_t n) {
  std::int32_t d = n < 0 ? 2 : 1;
  for (std::int64_t v = n < 0 ? -std::int64_t{n} : n; v >= 10; v /= 10) ++d;
  return d;
}

LabelPlacer::LabelPlacer(std::int32_t width, std::int32_t height)
    : width_(width),
      height_(height),
      cols_(std::max(width, 1) / kCell + 1),
      rows_(std::max(height, 1) / kCell + 1),
      taken_(static_cast<std::size_t>(cols_) * static_cast<std::size_t>(rows_), 0) {}

void LabelPlacer::blockBox(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1) {
  const std::int32_t c0 = std::clamp(x0 / kCell, 0, cols_ - 1), c1 = std::clamp(x1 / kCell, 0, cols_ - 1);
  const std::int32_t r0 = std::clamp(y0 / kCell, 0, rows_ - 1), r1 = std::clamp(y1 / kCell, 0, rows_ - 1);
  for (std::int32_t r = r0; r <= r1; ++r)
    for (std::int32_t c = c0; c <= c1; ++c) taken_[static_cast<std::size_t>(r) * static_cast<std::size_t>(cols_) + static_cast<std::size_t>(c)] = 1;
}

void LabelPlacer::block(GridPoint p, std::int32_t r) { blockBox(p.x - r, p.y - r, p.x + r, p.y + r); }

bool LabelPlacer::freeBox(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1) const {
  if (x0 < kEdge || y0 < kEdge || x1 > width_ - kEdge || y1 > height_ - kEdge) return false;
  for (std::int32_t r = y0 / kCell; r <= y1 / kCell; ++r)
    for (std::int32_t c = x0 / kCell; c <= x1 / kCell; ++c)
      if (taken_[static_cast<std::size_t>(r) * static_cast<std::size_t>(cols_) + static_cast<std::size_t>(c)]) return false;
  return true;
}

bool LabelPlacer::tryBox(std::int32_t x0, std::int32_t y0, std::int32_t w, std::int32_t h) {
  if (!freeBox(x0, y0, x0 + w, y0 + h)) return false;
  blockBox(x0, y0, x0 + w, y0 + h);
  return true;
}

bool LabelPlacer::atNode(GridPoint p, std::int32_t number, Label& out) {
  const std::int32_t w = digitsOf(number) * kLabelCharWidth + 2, h = kLabelAscent + kLabelDescent;
  // Close to the node first, then clear of a mark at it.
  for (const std::int32_t gap : {kGap, kFarGap}) {
    const std::int32_t spots[][2] = {
        {p.x + gap, p.y - gap - h},     {p.x - gap - w, p.y - gap - h}, {p.x + gap, p.y + gap},
        {p.x - gap - w, p.y + gap},     {p.x + gap + 1, p.y - h / 2},   {p.x - gap - 1 - w, p.y - h / 2},
        {p.x - w / 2, p.y - gap - 1 - h}, {p.x - w / 2, p.y + gap + 1},
    };
    for (const auto& s : spots)
      if (tryBox(s[0], s[1], w, h)) {
        out = Label{GridPoint{s[0] + 1, s[1] + kLabelAscent}, number};
        return true;
      }
  }
  return false;
}

bool LabelPlacer::along(GridPoint a, GridPoint b, std::int32_t number, Label& out) {
  const double dx = b.x - a.x, dy = b.y - a.y, length = std::hypot(dx, dy);
  if (length < kShortest) return false;
  const std::int32_t w = digitsOf(number) * kLabelCharWidth + 2, h = kLabelAscent + kLabelDescent;
  const double nx = -dy / length, ny = dx / length;
  // Far enough across the element that the box clears it.
  const double across = 2.0 + std::abs(nx) * w / 2.0 + std::abs(ny) * h / 2.0;
  for (double t : kAlong)
    for (int side : {1, -1}) {
      const double cx = a.x + t * dx + side * nx * across, cy = a.y + t * dy + side * ny * across;
      const auto x0 = static_cast<std::int32_t>(std::lround(cx - w / 2.0));
      const auto y0 = static_cast<std::int32_t>(std::lround(cy - h / 2.0));
      if (tryBox(x0, y0, w, h)) {
        out = Label{GridPoint{x0 + 1, y0 + kLabelAscent}, number};
        return true;
      }
    }
  return false;
}

}  // namespace korvat
