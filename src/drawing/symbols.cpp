/*
 * Builds the outlines of supports, springs, axis arrows, motion arrows and node marks as path
 * steps on the drawing's integer grid, where y runs downwards. For a symbol with a direction,
 * screenDirection() first turns an axis of the model into a unit vector on the screen, and
 * offset() then places every corner relative to the node along and across that vector. The marks
 * need only a centre point, and modelCheckMark() picks one or two of them for a kind of warning.
 * No state is kept here: the path functions add to the caller's PathData and never clear it, so
 * several symbols can share one path.
 */
#include "drawing/symbols.h"

#include <algorithm>
#include <cmath>

namespace korvat {

namespace {
// A direction shorter than this in a view is seen end-on there.
constexpr double kEndOn = 0.3;
// Half the size of the marks at nodes.
constexpr std::int32_t kMark = 6, kCross = 7, kDiamond = 8, kRing = 9, kInnerRing = 5, kBar = 8, kBarGap = 3;
constexpr double kAxisArrow = 20.0;       // length of an axis arrow at full length in the view
constexpr double kAxisNameGap = 8;        // from an axis arrow's tip to its name
constexpr std::int32_t kAxisNameHalf = 7;  // half the box of an axis name
constexpr std::int32_t kAxesLeft = 12;     // the axes' origin from the panel's left side
constexpr std::int32_t kAxesBottom = 14;   // the axes' origin from the panel's bottom
}  // namespace

// offset() counts `along` against the direction, so the negative distance moves forward, past the
// tip. An arrow of length 20 has the centre of its name 28 units from the origin.
GridPoint Axes::nameAt(std::size_t k) const {
  const Arrow& a = arrows[k];
  return offset(origin, a.ex, a.ey, -a.length - kAxisNameGap, 0);
}

// Needs `dimensions` of at most 3, the room in Axes::arrows. The origin depends only on the
// panel's size, not on its place on the sheet.
Axes axesOf(const ViewFrame& f, std::int32_t dimensions) {
  Axes axes;
  double reachLeft = 0.0;  // how far an arrow and its name go to the left
  for (int d = 1; d <= dimensions; ++d) {
    Arrow a{0, 0, kAxisArrow * std::hypot(f.projection.u[d - 1], f.projection.v[d - 1]), d};
    // An axis seen end-on takes no slot, so the index of an arrow is not its axis; read
    // Arrow::direction for that.
    if (!screenDirection(f.projection, d, a.ex, a.ey)) continue;
    axes.arrows[axes.count++] = a;
    // The 2 on top of the name's distance leaves room at the left edge. With ex = -0.8 and length
    // 15 the reach is 0.8 * 25 = 20, the origin lies at x = 32 and the name at 14, its box
    // starting at 7.
    reachLeft = std::max(reachLeft, -a.ex * (a.length + kAxisNameGap + 2));
  }
  axes.origin = GridPoint{kAxesLeft + static_cast<std::int32_t>(std::ceil(reachLeft)), f.height - kAxesBottom};
  return axes;
}

// Starts from the origin, so without arrows the box is that single point. The tips need no step of
// their own: each lies between the origin and the centre of its name, and both are inside.
std::array<std::int32_t, 4> Axes::box() const {
  std::array<std::int32_t, 4> b{origin.x, origin.y, origin.x, origin.y};
  for (std::size_t k = 0; k < count; ++k) {
    const GridPoint n = nameAt(k);
    b[0] = std::min(b[0], n.x - kAxisNameHalf), b[1] = std::min(b[1], n.y - kAxisNameHalf);
    b[2] = std::max(b[2], n.x + kAxisNameHalf), b[3] = std::max(b[3], n.y + kAxisNameHalf);
  }
  return b;
}

void motionArrow(PathData& path, GridPoint p, double sx, double sy) {
  constexpr double kLength = 36.0, kHead = 7.0;
  const double length = std::hypot(sx, sy);
  // Also keeps the divisions by `length` below away from zero. At 0.1 the shaft would be 3.6
  // units, shorter than its head of 7.
  if (length < 0.1) return;
  const GridPoint tip{p.x + static_cast<std::int32_t>(std::lround(sx * kLength)),
                      p.y + static_cast<std::int32_t>(std::lround(sy * kLength))};
  path.segment(p, tip);
  const double ex = sx / length, ey = sy / length;
  // Each side of the head runs 7 back from the tip and 3.5 outwards. For p = (100, 100) and motion
  // (0.5, 0) the tip is (118, 100) and the head ends at (111, 96) and (111, 104).
  for (const double side : {-1.0, 1.0})
    path.segment(tip, GridPoint{tip.x + static_cast<std::int32_t>(std::lround(kHead * (-ex + side * 0.5 * -ey))),
                                tip.y + static_cast<std::int32_t>(std::lround(kHead * (-ey + side * 0.5 * ex)))});
}

// `direction` counts from 1. On false, ex and ey are left as they were, so callers must test the
// result before using them.
bool screenDirection(const Projection& p, int direction, double& ex, double& ey) {
  const double u = p.u[direction - 1], v = p.v[direction - 1];
  const double length = std::hypot(u, v);
  if (length < kEndOn) return false;
  ex = u / length;
  // The view's v runs up and the screen's y runs down, hence the minus: u = 0.6, v = 0.8 gives
  // (0.6, -0.8).
  ey = -v / length;
  return true;
}

// Expects (ex, ey) of length 1, otherwise the distances scale with it. For the direction (1, 0),
// along 14 and across 7 lead to (p.x - 14, p.y + 7).
GridPoint offset(GridPoint p, double ex, double ey, double along, double across) {
  // `along` runs against the direction (supports stand on the side the
  // direction comes from), `across` at right angles to it.
  return GridPoint{p.x + static_cast<std::int32_t>(std::lround(-ex * along - ey * across)),
                   p.y + static_cast<std::int32_t>(std::lround(-ey * along + ex * across))};
}

void supportSymbol(PathData& path, GridPoint p, double ex, double ey, double size) {
  path.moveTo(p);
  path.lineTo(offset(p, ex, ey, 14 * size, 7 * size));
  path.lineTo(offset(p, ex, ey, 14 * size, -7 * size));
  path.close();
  path.segment(offset(p, ex, ey, 18 * size, -10 * size), offset(p, ex, ey, 18 * size, 10 * size));
}

void springSymbol(PathData& path, GridPoint p, double ex, double ey, double size) {
  path.moveTo(p);
  path.lineTo(offset(p, ex, ey, 4 * size, 0));
  // The five corners lie at 6.5, 9, 11.5, 14 and 16.5 along, swinging to 5, -5, 5, -5, 5 across;
  // the straight end starts at 19.
  for (int k = 1; k <= 5; ++k) path.lineTo(offset(p, ex, ey, (4 + 2.5 * k) * size, (k % 2 ? 5 : -5) * size));
  path.lineTo(offset(p, ex, ey, 19 * size, 0));
  path.lineTo(offset(p, ex, ey, 22 * size, 0));
  path.segment(offset(p, ex, ey, 22 * size, -9 * size), offset(p, ex, ey, 22 * size, 9 * size));
}

void squareMark(PathData& path, GridPoint p) {
  path.moveTo(GridPoint{p.x - kMark, p.y - kMark});
  path.lineTo(GridPoint{p.x + kMark, p.y - kMark});
  path.lineTo(GridPoint{p.x + kMark, p.y + kMark});
  path.lineTo(GridPoint{p.x - kMark, p.y + kMark});
  path.close();
}

void crossMark(PathData& path, GridPoint p) {
  path.segment(GridPoint{p.x - kCross, p.y - kCross}, GridPoint{p.x + kCross, p.y + kCross});
  path.segment(GridPoint{p.x - kCross, p.y + kCross}, GridPoint{p.x + kCross, p.y - kCross});
}

void diamondMark(PathData& path, GridPoint p) {
  path.moveTo(GridPoint{p.x - kDiamond, p.y});
  path.lineTo(GridPoint{p.x, p.y - kDiamond});
  path.lineTo(GridPoint{p.x + kDiamond, p.y});
  path.lineTo(GridPoint{p.x, p.y + kDiamond});
  path.close();
}

void doubleRingMark(PathData& path, GridPoint p) {
  path.circle(p, kInnerRing);
  path.circle(p, kRing);
}

void ringMark(PathData& path, GridPoint p) { path.circle(p, kRing); }

// Half the bar is about 8.9 long, so it stays inside the ring of radius 9 when modelCheckMark()
// lays one over the other.
void barMark(PathData& path, GridPoint p) {
  path.segment(GridPoint{p.x - kBar / 2, p.y + kBar}, GridPoint{p.x + kBar / 2, p.y - kBar});
}

// Two copies of the slant of barMark(), moved 3 to each side, so they run parallel and 6 apart.
void doubleBarMark(PathData& path, GridPoint p) {
  path.segment(GridPoint{p.x - kBar / 2 - kBarGap, p.y + kBar}, GridPoint{p.x + kBar / 2 - kBarGap, p.y - kBar});
  path.segment(GridPoint{p.x - kBar / 2 + kBarGap, p.y + kBar}, GridPoint{p.x + kBar / 2 + kBarGap, p.y - kBar});
}

void triangleMark(PathData& path, GridPoint p, bool down) {
  // The sign flips the figure about p.y: the tip lies 8 above the point and the base 6 below it,
  // or the reverse for `down`.
  const std::int32_t s = down ? -1 : 1;
  path.moveTo(GridPoint{p.x, p.y - s * kDiamond});
  path.lineTo(GridPoint{p.x + kDiamond, p.y + s * kMark});
  path.lineTo(GridPoint{p.x - kDiamond, p.y + s * kMark});
  path.close();
}

void plusMark(PathData& path, GridPoint p) {
  path.segment(GridPoint{p.x - kDiamond, p.y}, GridPoint{p.x + kDiamond, p.y});
  path.segment(GridPoint{p.x, p.y - kDiamond}, GridPoint{p.x, p.y + kDiamond});
}

// The legend texts in texts.h name these shapes, so a change of shape here needs the same change
// of wording there. Material adds nothing to the path.
void modelCheckMark(PathData& path, ModelCheckKind kind, GridPoint p) {
  switch (kind) {
    case ModelCheckKind::BarTwice: doubleBarMark(path, p); break;
    case ModelCheckKind::UnjoinedNode: ringMark(path, p); break;
    case ModelCheckKind::UnsupportedPart: triangleMark(path, p, false); break;
    case ModelCheckKind::Mechanism: triangleMark(path, p, true); break;
    case ModelCheckKind::NearNodes: plusMark(path, p); break;
    case ModelCheckKind::NodeOnBar: diamondMark(path, p); break;
    case ModelCheckKind::LongBar: squareMark(path, p); break;
    case ModelCheckKind::FarNode: crossMark(path, p); break;
    case ModelCheckKind::LooseNode: ringMark(path, p); barMark(path, p); break;
    case ModelCheckKind::LooseSupports: triangleMark(path, p, false); barMark(path, p); break;
    case ModelCheckKind::Material: break;  // told at the material record, not at a place
  }
}

}  // namespace korvat
