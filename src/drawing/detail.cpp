#include "drawing/detail.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

#include "drawing/path_data.h"

namespace korvat {

namespace {

constexpr double kWidest = 2.0, kThinnest = 1.0;
constexpr std::size_t kAhead = 16;  // segments hashed ahead of their lookup
// Bars this many pixels apart on average (the outline's area over their
// length) are drawn at the widest; closer, thinner, down to kThinnest.
constexpr double kSpacingPerWidth = 5.0;
// Closer than this on average, a bar is drawn only where it stands apart.
constexpr double kCrowded = 2.5;
// The outline is taken this much larger all round, so that a sliver (a flat
// grid seen from the front) is not taken for a fill.
constexpr double kOutlinePad = 4.0;
// Pixels at each end of a bar that meet the bars of its nodes anyway (of a
// long bar; a short one leaves out a quarter at each end).
constexpr std::int32_t kEndPixels = 3;
// The pixels kept free beside a bar of about the same direction.
constexpr std::int32_t kClearance = 2;
// Directions of bars told apart, over half a turn.
constexpr int kDirections = 8;
// The squares of the view whose cover is counted, and the share of a
// square the bars may cover.
constexpr std::int32_t kSquare = 8;
constexpr int kMostCovered = kSquare * kSquare * 45 / 100;

bool drawnAsBar(ElementMark mark) { return mark <= ElementMark::NoCharacteristics; }

// A raster of the pixels the bars kept so far cover, and of the
// directions of the kept bars within kClearance of each pixel (a bit a
// direction), and how much of each square of the view they cover.
class Cover {
 public:
  Cover(std::int32_t width, std::int32_t height)
      : width_(std::max(width, 1) + 2 * kClearance), height_(std::max(height, 1) + 2 * kClearance),
        squaresAcross_(width_ / kSquare + 1),
        set_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), 0),
        beside_(set_.size(), 0),
        covered_(static_cast<std::size_t>(squaresAcross_) * static_cast<std::size_t>(height_ / kSquare + 1), 0) {}

  // Whether the bar a-b stands apart: at most a third of its pixels (its
  // ends aside) lie close beside a bar of about its direction or in a square
  // already covered as much as it may be. It is then kept.
  bool keep(GridPoint a, GridPoint b) {
    const std::int32_t dx = b.x - a.x, dy = b.y - a.y;
    const std::int32_t steps = std::max(std::abs(dx), std::abs(dy));
    const int direction = directionOf(dx, dy);
    // The bits of its direction and the two next to it.
    const auto alike = static_cast<std::uint8_t>((1u << direction) | (1u << (direction + 1) % kDirections) |
                                                 (1u << (direction + kDirections - 1) % kDirections));
    // A short bar is judged on its middle half.
    const std::int32_t end = std::min(kEndPixels, steps / 4);
    std::int32_t walked = 0, crowded = 0;
    for (std::int32_t k = end; k <= steps - end; ++k) {
      ++walked;
      const GridPoint p = at(a, dx, dy, k, steps);
      if (full(p) || (beside_[index(p.x, p.y)] & alike)) ++crowded;
      if (3 * crowded > steps) return false;  // already beyond a third of the whole
    }
    if (3 * crowded > walked) return false;
    const auto bit = static_cast<std::uint8_t>(1u << direction);
    for (std::int32_t k = 0; k <= steps; ++k) {
      const GridPoint p = at(a, dx, dy, k, steps);
      std::uint8_t& pixel = set_[index(p.x, p.y)];
      if (pixel & bit) continue;
      if (pixel == 0) ++covered_[square(p)];
      pixel |= bit;
      for (std::int32_t y = p.y - kClearance; y <= p.y + kClearance; ++y)
        for (std::int32_t x = p.x - kClearance; x <= p.x + kClearance; ++x) beside_[index(x, y)] |= bit;
    }
    return true;
  }

 private:
  static int directionOf(std::int32_t dx, std::int32_t dy) {
    double angle = std::atan2(static_cast<double>(dy), static_cast<double>(dx));
    if (angle < 0) angle += 3.14159265358979323846;
    return static_cast<int>(std::lround(angle / 3.14159265358979323846 * kDirections)) % kDirections;
  }
  static GridPoint at(GridPoint a, std::int32_t dx, std::int32_t dy, std::int32_t k, std::int32_t steps) {
    if (steps == 0) return a;
    const double t = static_cast<double>(k) / steps;
    return GridPoint{a.x + static_cast<std::int32_t>(std::lround(t * dx)),
                     a.y + static_cast<std::int32_t>(std::lround(t * dy))};
  }
  std::size_t index(std::int32_t x, std::int32_t y) const {
    const std::int32_t cx = std::clamp(x + kClearance, 0, width_ - 1), cy = std::clamp(y + kClearance, 0, height_ - 1);
    return static_cast<std::size_t>(cy) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(cx);
  }
  std::size_t square(GridPoint p) const {
    const std::int32_t cx = std::clamp(p.x + kClearance, 0, width_ - 1), cy = std::clamp(p.y + kClearance, 0, height_ - 1);
    return static_cast<std::size_t>(cy / kSquare) * static_cast<std::size_t>(squaresAcross_) +
           static_cast<std::size_t>(cx / kSquare);
  }
  bool full(GridPoint p) const { return covered_[square(p)] >= kMostCovered; }
  std::int32_t width_, height_, squaresAcross_;
  std::vector<std::uint8_t> set_, beside_;  // directions at a pixel, and within kClearance of it
  std::vector<std::uint16_t> covered_;
};

}  // namespace

std::vector<ViewDetail> detailOf(const Model& m, const ModelMarks& marks, const Sheet& sheet) {
  std::vector<ViewDetail> out(sheet.views.size());
  std::vector<GridPoint> at;
  // A set for each kind of bar drawn as a path of its own.
  std::array<SegmentSet, static_cast<std::size_t>(ElementMark::NoCharacteristics) + 1> seen;
  const auto nel = static_cast<std::size_t>(std::max<std::int32_t>(m.NEL, 0));
  for (std::size_t v = 0; v < sheet.views.size(); ++v) {
    const ViewFrame& f = sheet.views[v];
    ViewDetail& d = out[v];
    placeNodes(m, marks, f, at);
    auto pointOf = [&](std::int32_t n) { return at[static_cast<std::size_t>(n - 1)]; };
    // The drawn length of the bars, each segment of the view once, and the
    // outline of the drawn nodes.
    std::int32_t x0 = f.width, y0 = f.height, x1 = 0, y1 = 0;
    for (std::int32_t i = 1; i <= m.NN; ++i) {
      if (!drawnNode(m, marks, i)) continue;
      const GridPoint p = pointOf(i);
      x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
    if (x1 < x0) {
      d.kept.assign(nel, 0);
      continue;
    }
    // Each segment of a material type's bars once in the view (its first
    // element), hashed a few elements ahead of its lookup so that the set's
    // memory is on its way.
    for (SegmentSet& set : seen) set.reset();
    d.kept.assign(nel, 0);
    double length = 0;
    struct Due {
      GridPoint a, b;
      std::uint64_t hash;
      std::int32_t element;
    };
    std::array<Due, kAhead> due;
    std::size_t oldest = 0, pending = 0;
    auto lookUpOldest = [&]() {
      const Due& u = due[oldest];
      const auto k = static_cast<std::size_t>(u.element - 1);
      if (seen[static_cast<std::size_t>(marks.element[k])].insert(u.a, u.b, u.hash)) {
        d.kept[k] = 1;
        length += std::hypot(u.b.x - u.a.x, u.b.y - u.a.y);
      }
      oldest = (oldest + 1) % kAhead;
      --pending;
    };
    for (std::int32_t e = 1; e <= m.NEL; ++e) {
      const auto k = static_cast<std::size_t>(e - 1);
      if (!drawnAsBar(marks.element[k])) continue;
      const GridPoint a = pointOf(m.NI[k]), b = pointOf(m.NF[k]);
      if (a == b) continue;
      const std::uint64_t hash = SegmentSet::hashOf(a, b);
      seen[static_cast<std::size_t>(marks.element[k])].prefetch(hash);
      if (pending == kAhead) lookUpOldest();
      due[(oldest + pending) % kAhead] = Due{a, b, hash, e};
      ++pending;
    }
    while (pending > 0) lookUpOldest();
    if (length <= 0) continue;
    const double area = (x1 - x0 + 2 * kOutlinePad) * (y1 - y0 + 2 * kOutlinePad);
    const double spacing = area / length;
    d.barWidth = std::clamp(spacing / kSpacingPerWidth, kThinnest, kWidest);
    if (spacing >= kCrowded) continue;
    // Too close for every bar: the bars that stand apart, in the order of
    // the elements.
    d.thinned = true;
    Cover cover(f.width, f.height);
    for (std::size_t k = 0; k < nel; ++k) {
      if (!d.kept[k]) continue;
      if (!cover.keep(pointOf(m.NI[k]), pointOf(m.NF[k]))) {
        d.kept[k] = 0;
        ++d.leftOut;
      }
    }
  }
  return out;
}

}  // namespace korvat
