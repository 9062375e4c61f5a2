/*
 * Chooses where the numbers of nodes and elements go in each view, so that they cover neither one
 * another nor the dots and marks. For each view, placeLabels finds the items that share their
 * place, builds a fresh LabelPlacer, blocks the reserved areas, dots and marks in it, and then
 * places node numbers before element numbers. The placer tries a fixed list of spots and claims
 * the first free box in its grid, so earlier numbers limit later ones. What is already numbered is
 * remembered across views, and the remainder is counted for the legend.
 */
#include "drawing/labels.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "drawing/symbols.h"
#include "text/fields.h"

namespace korvat {

namespace {
constexpr std::int32_t kCell = 2;     // grid units per cell of the occupancy grid
constexpr std::int32_t kGap = 4;      // between a node and its number
constexpr std::int32_t kFarGap = 12;  // the same, clear of a mark at the node
constexpr std::int32_t kEdge = 2;     // kept free along the panel's frame
constexpr std::int32_t kShortest = 8;  // a segment shorter than this carries no number
// Where along an element its number is tried, the middle first.
constexpr double kAlong[] = {0.5, 0.35, 0.65, 0.2, 0.8};
constexpr std::int32_t kCaptionBox[4] = {0, 0, 240, 32};  // a view's caption, kept free of numbers
constexpr std::int32_t kAxisName = 9;                    // half the box kept free about an axis name
constexpr std::int32_t kNodeDot = 5;                     // width of the node dots
constexpr std::int32_t kMarkClear = 11;                  // half the square kept free about a mark

// Items that share their place in a view: nodes on one grid point, elements
// on one segment. Their numbers are left to another view.
template <class Key>
std::vector<std::uint8_t> alone(std::vector<std::pair<Key, std::int32_t>>& items, std::size_t count) {
  // Sorting brings equal keys side by side, so comparing the two neighbours finds every shared
  // place. The second member is a number counted from 1, at most `count`. Items missing from the
  // list keep 0, which also keeps undrawn nodes and elements from being numbered.
  std::vector<std::uint8_t> single(count, 0);
  std::sort(items.begin(), items.end());
  for (std::size_t k = 0; k < items.size(); ++k) {
    const bool same = (k > 0 && items[k - 1].first == items[k].first) ||
                      (k + 1 < items.size() && items[k + 1].first == items[k].first);
    if (!same) single[static_cast<std::size_t>(items[k].second - 1)] = 1;
  }
  return single;
}

}  // namespace

std::int32_t digitsOf(std::int32_t n) { return intWidth(n); }

// The extra column and row give a coordinate equal to the width or height its own cell: a width of
// 240 has 121 columns, 0 to 120. A size of zero or less still leaves one cell, so the clamps in
// blockBox have a valid range.
LabelPlacer::LabelPlacer(std::int32_t width, std::int32_t height)
    : width_(width),
      height_(height),
      cols_(std::max(width, 1) / kCell + 1),
      rows_(std::max(height, 1) / kCell + 1),
      taken_(static_cast<std::size_t>(cols_) * static_cast<std::size_t>(rows_), 0) {}

void LabelPlacer::blockBox(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1) {
  // Boxes may reach past the panel, as for a dot near the frame, so they are cut to the grid
  // before indexing.
  const std::int32_t c0 = std::clamp(x0 / kCell, 0, cols_ - 1), c1 = std::clamp(x1 / kCell, 0, cols_ - 1);
  const std::int32_t r0 = std::clamp(y0 / kCell, 0, rows_ - 1), r1 = std::clamp(y1 / kCell, 0, rows_ - 1);
  for (std::int32_t r = r0; r <= r1; ++r)
    for (std::int32_t c = c0; c <= c1; ++c) taken_[static_cast<std::size_t>(r) * static_cast<std::size_t>(cols_) + static_cast<std::size_t>(c)] = 1;
}

void LabelPlacer::block(GridPoint p, std::int32_t r) { blockBox(p.x - r, p.y - r, p.x + r, p.y + r); }

bool LabelPlacer::freeBox(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1) const {
  // This test must come first: the loop below indexes the grid without clamping. Both ends are
  // inclusive, so two boxes that share a cell collide.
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
  // Three characters take a box of 26 by 12. The extra 2 leaves one unit at each side, hence the
  // text starting at x + 1.
  const std::int32_t w = digitsOf(number) * kLabelCharWidth + 2, h = kLabelAscent + kLabelDescent;
  // Close to the node first, then clear of a mark at it.
  for (const std::int32_t gap : {kGap, kFarGap}) {
    // Diagonal spots come first, then right, left, above and below. For a node at (100, 100) and a
    // box of 26 by 12, the first box is (104, 84) to (130, 96), with its baseline at y = 93. A
    // mark there blocks up to 111, so the near spots fail and the far gap starts at 112, in the
    // next cell.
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
  // This also turns away a segment of length zero, by which the normal below would be divided.
  if (length < kShortest) return false;
  const std::int32_t w = digitsOf(number) * kLabelCharWidth + 2, h = kLabelAscent + kLabelDescent;
  // The unit normal. On a horizontal element it is (0, 1) or (0, -1), so a box 12 high has its
  // centre 8 units off and its near side 2 units from the line.
  const double nx = -dy / length, ny = dx / length;
  // Far enough across the element that the box clears it.
  const double across = 2.0 + std::abs(nx) * w / 2.0 + std::abs(ny) * h / 2.0;
  // Both sides are tried at one position before moving to the next.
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

std::vector<ViewLabels> placeLabels(const Model& m, const ModelMarks& marks, const Sheet& sheet, Unnumbered& numbers) {
  std::vector<ViewLabels> out(sheet.views.size());
  numbers.mostLabelled = kMostLabelled;
  // The sum is taken in 64 bits so that it cannot overflow. On this return `labelled` stays false
  // while mostLabelled is already set, which the legend needs for its line on too many items.
  if (std::int64_t{m.NN} + m.NEL > kMostLabelled || sheet.views.empty()) return out;
  numbers.labelled = true;
  const auto nn = static_cast<std::size_t>(std::max<std::int32_t>(m.NN, 0));
  const auto nel = static_cast<std::size_t>(std::max<std::int32_t>(m.NEL, 0));
  // Relies on the order of ElementMark: values up to NoCharacteristics count as drawn, and their
  // end nodes are used below as indexes.
  auto drawnElement = [&](std::int32_t e) {
    return marks.element[static_cast<std::size_t>(e - 1)] <= ElementMark::NoCharacteristics;
  };
  std::vector<std::uint8_t> nodeDone(nn, 0), elementDone(nel, 0);
  std::vector<GridPoint> at;
  for (std::size_t v = 0; v < sheet.views.size(); ++v) {
    const ViewFrame& f = sheet.views[v];
    placeNodes(m, marks, f, at);
    auto pt = [&](std::int32_t n) { return at[static_cast<std::size_t>(n - 1)]; };
    std::vector<std::pair<std::pair<std::int32_t, std::int32_t>, std::int32_t>> nodes;
    for (std::int32_t i = 1; i <= m.NN; ++i)
      if (drawnNode(m, marks, i)) nodes.push_back({{pt(i).x, pt(i).y}, i});
    using Seg = std::array<std::int32_t, 4>;
    std::vector<std::pair<Seg, std::int32_t>> segs;
    for (std::int32_t e = 1; e <= m.NEL; ++e) {
      if (!drawnElement(e)) continue;
      GridPoint a = pt(m.NI[static_cast<std::size_t>(e - 1)]), b = pt(m.NF[static_cast<std::size_t>(e - 1)]);
      // The ends are put in a fixed order so that elements drawn in opposite directions get the
      // same key: (40, 5) to (10, 5) becomes 10, 5, 40, 5. Elements that overlap in part still
      // have different keys.
      if (b.x < a.x || (b.x == a.x && b.y < a.y)) std::swap(a, b);
      segs.push_back({Seg{a.x, a.y, b.x, b.y}, e});
    }
    const std::vector<std::uint8_t> nodeAlone = alone(nodes, nn), elementAlone = alone(segs, nel);

    // All blocking must be done before the first number is placed, since a claimed box is never
    // moved.
    LabelPlacer placer(f.width, f.height);
    placer.blockBox(kCaptionBox[0], kCaptionBox[1], kCaptionBox[2], kCaptionBox[3]);
    const Axes axes = axesOf(f, marks.dimensions);
    for (std::size_t k = 0; k < axes.count; ++k) placer.block(axes.nameAt(k), kAxisName);
    // The footer with the axes and a view's own scale stays clear of numbers.
    placer.blockBox(0, f.height - kFooterHeight, f.width, f.height);
    for (std::int32_t i = 1; i <= m.NN; ++i) {
      if (!drawnNode(m, marks, i)) continue;
      const auto k = static_cast<std::size_t>(i - 1);
      placer.block(pt(i), marks.nodeErrors[k] || marks.nodeWarnings[k] ? kMarkClear : kNodeDot / 2 + 1);
    }
    // The marks at nodes and at the middles of elements stay clear of numbers.
    for (std::int32_t e = 1; e <= m.NEL; ++e) {
      const auto k = static_cast<std::size_t>(e - 1);
      const ElementMark mark = marks.element[k];
      // These marks sit at the end nodes, and an end may not be drawn, so each is checked before
      // its position is used.
      if (mark == ElementMark::TooShort || mark == ElementMark::OneEnd || mark == ElementMark::EndWithoutCoordinates) {
        for (const std::int32_t n : {m.NI[k], m.NF[k]})
          if (drawnNode(m, marks, n)) placer.block(pt(n), kMarkClear);
      } else if (mark <= ElementMark::NoCharacteristics &&
                 ((marks.elementErrors[k] & (kElementErrorInTwoGroups | kElementErrorAgain)) || marks.elementWarnings[k])) {
        const GridPoint a = pt(m.NI[k]), b = pt(m.NF[k]);
        // A blocked middle pushes the element's number along. On a horizontal element 100 long, a
        // box 26 wide collides at 0.5, 0.35 and 0.65 and first clears the mark at 0.2.
        placer.block(GridPoint{(a.x + b.x) / 2, (a.y + b.y) / 2}, kMarkClear);
      }
    }
    Label l{};
    // An item that finds no room here stays open for the next view.
    for (std::int32_t i = 1; i <= m.NN; ++i) {
      const auto k = static_cast<std::size_t>(i - 1);
      if (nodeDone[k] || !nodeAlone[k]) continue;
      if (placer.atNode(pt(i), i, l)) {
        out[v].nodes.push_back(l);
        nodeDone[k] = 1;
      }
    }
    for (std::int32_t e = 1; e <= m.NEL; ++e) {
      const auto k = static_cast<std::size_t>(e - 1);
      if (elementDone[k] || !elementAlone[k]) continue;
      if (placer.along(pt(m.NI[k]), pt(m.NF[k]), e, l)) {
        out[v].elements.push_back(l);
        elementDone[k] = 1;
      }
    }
  }
  // Counts items that found no room as well as those that stand apart in no view. The counts are
  // added to, so `numbers` must arrive with them at zero.
  for (std::int32_t i = 1; i <= m.NN; ++i)
    if (drawnNode(m, marks, i) && !nodeDone[static_cast<std::size_t>(i - 1)]) ++numbers.nodes;
  for (std::int32_t e = 1; e <= m.NEL; ++e)
    if (drawnElement(e) && !elementDone[static_cast<std::size_t>(e - 1)]) ++numbers.elements;
  return out;
}

}  // namespace korvat
