#include "drawing/sheet.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace korvat {

namespace {

// The least panel of a view: room for its caption and its axes.
constexpr double kLeastPanelWidth = 160, kLeastPanelHeight = 120;
// An orthographic view whose own fit in its panel is this many times the
// common scale takes its own scale (and scale bar).
constexpr double kOwnScaleFactor = 2.5;
// A plane model goes below the legend when it comes this much larger there.
constexpr double kBelowGain = 1.15;
// The margins of the legend column and of the views area.
constexpr std::int32_t kAreaMargin = 4;

constexpr double kMarginsU = kMarginLeft + kMarginRight, kMarginsV = kMarginTop + kMarginBottom;

double spanU(const Extent& e) { return e.empty() ? 0.0 : e.uMax - e.uMin; }
double spanV(const Extent& e) { return e.empty() ? 0.0 : e.vMax - e.vMin; }

// A nested arrangement of the four views of a spatial model: a view, or
// views side by side (a row) or one above the other (a column).
struct Layout {
  int view = -1;  // a view's index, or -1 for a row or a column
  bool column = false;
  std::vector<Layout> parts;
};

Layout leaf(int v) { return Layout{v, false, {}}; }
Layout row(std::vector<Layout> parts) { return Layout{-1, false, std::move(parts)}; }
Layout column(std::vector<Layout> parts) { return Layout{-1, true, std::move(parts)}; }

// The axonometric view is an overview: the arrangement reserves it a
// panel at this share of the common scale, and it then fills its panel.
constexpr double kAxonometricShare = 0.4;

struct Size {
  double width, height;
};

// The panel sizes an arrangement needs at a common scale.
Size needed(const Layout& l, const std::array<Extent, 4>& ext, double scale) {
  if (l.view >= 0) {
    const auto v = static_cast<std::size_t>(l.view);
    const double s = v == 3 ? scale * kAxonometricShare : scale;
    return {std::max(spanU(ext[v]) * s + kMarginsU, kLeastPanelWidth),
            std::max(spanV(ext[v]) * s + kMarginsV, kLeastPanelHeight)};
  }
  Size total{0, 0};
  for (const Layout& p : l.parts) {
    const Size s = needed(p, ext, scale);
    if (l.column) {
      total.width = std::max(total.width, s.width);
      total.height += s.height;
    } else {
      total.width += s.width;
      total.height = std::max(total.height, s.height);
    }
  }
  return total;
}

// The largest common scale at which the arrangement fits the area; 0 when
// even the least panels do not fit.
double arrangementScale(const Layout& l, const std::array<Extent, 4>& ext, double width, double height) {
  auto fits = [&](double s) {
    const Size n = needed(l, ext, s);
    return n.width <= width && n.height <= height;
  };
  if (!fits(0)) return 0;
  double lo = 0, hi = 1;
  while (fits(hi) && hi < 1e300) {
    lo = hi;
    hi *= 4;
  }
  for (int k = 0; k < 60; ++k) {
    const double mid = lo / 2 + hi / 2;
    (fits(mid) ? lo : hi) = mid;
  }
  return lo;
}

bool holds(const Layout& l, int view) {
  if (l.view >= 0) return l.view == view;
  return std::any_of(l.parts.begin(), l.parts.end(), [&](const Layout& p) { return holds(p, view); });
}

// Places the panels of an arrangement in a box: the parts along a row (a
// column) share its length as their needs do, and each takes the whole
// width across.
void place(const Layout& l, const std::array<Extent, 4>& ext, double scale, double left, double top, double width,
           double height, std::array<ViewFrame, 4>& frames) {
  if (l.view >= 0) {
    ViewFrame& f = frames[static_cast<std::size_t>(l.view)];
    f.left = static_cast<std::int32_t>(std::lround(left));
    f.top = static_cast<std::int32_t>(std::lround(top));
    f.width = static_cast<std::int32_t>(std::lround(left + width)) - f.left;
    f.height = static_cast<std::int32_t>(std::lround(top + height)) - f.top;
    return;
  }
  double sum = 0;
  std::vector<double> needs;
  for (const Layout& p : l.parts) {
    const Size s = needed(p, ext, scale);
    needs.push_back(l.column ? s.height : s.width);
    sum += needs.back();
  }
  const double length = l.column ? height : width;
  // Room to spare goes to the part with the dimetric view, which fills its
  // panel; without it, to all parts as they need.
  std::size_t overview = l.parts.size();
  for (std::size_t k = 0; k < l.parts.size(); ++k)
    if (holds(l.parts[k], 3)) overview = k;
  double at = l.column ? top : left;
  for (std::size_t k = 0; k < l.parts.size(); ++k) {
    double share = sum > 0 ? needs[k] * length / sum : length / static_cast<double>(l.parts.size());
    if (overview < l.parts.size() && sum > 0 && sum <= length)
      share = needs[k] + (k == overview ? length - sum : 0.0);
    if (l.column)
      place(l.parts[k], ext, scale, left, at, width, share, frames);
    else
      place(l.parts[k], ext, scale, at, top, share, height, frames);
    at += share;
  }
}

// An arrangement placed on the sheet: its frames fitted, and the area its
// views' models take at their scales.
struct Placed {
  std::array<ViewFrame, 4> frames{};
  double scale = 0, common = 0, shown = 0;
};

Placed placed(const Layout& a, const std::array<Extent, 4>& ext, const std::array<Projection, 4>& proj,
              const std::array<ViewKind, 4>& kinds, const Sheet& sheet, double scale) {
  Placed p;
  p.scale = scale;
  place(a, ext, scale, sheet.viewsLeft, sheet.viewsTop, sheet.viewsWidth, sheet.viewsHeight, p.frames);
  double common = std::numeric_limits<double>::infinity();
  for (std::size_t v = 0; v < 4; ++v) {
    p.frames[v].kind = kinds[v];
    p.frames[v].projection = proj[v];
    if (v < 3)
      common = std::min(common, fitScale(ext[v], p.frames[v].width - kMarginsU, p.frames[v].height - kMarginsV));
  }
  p.common = common;
  // The orthographic views at one scale; one that would be a small blob at
  // it (a tower's plan) takes its own, and the axonometric view fills its
  // panel.
  for (std::size_t v = 0; v < 4; ++v) {
    ViewFrame& f = p.frames[v];
    const double own = fitScale(ext[v], f.width - kMarginsU, f.height - kMarginsV);
    f.ownScale = v < 3 && std::isfinite(own) && std::isfinite(common) && own > kOwnScaleFactor * common;
    f.fit(ext[v], v == 3 || f.ownScale || !std::isfinite(common) ? own : common);
    if (!ext[v].empty()) p.shown += (spanU(ext[v]) * f.scale + 1) * (spanV(ext[v]) * f.scale + 1);
  }
  return p;
}

void planSpatial(Sheet& sheet, const Model& m, const ModelMarks& marks) {
  constexpr std::array<ViewKind, 4> kinds = {ViewKind::Front, ViewKind::Side, ViewKind::Plan, ViewKind::Axonometric};
  std::array<Extent, 4> ext;
  std::array<Projection, 4> proj;
  for (std::size_t v = 0; v < 4; ++v) proj[v] = projectionOf(kinds[v]);
  for (std::int32_t i = 1; i <= m.NN; ++i) {
    if (!marks.drawable[static_cast<std::size_t>(i - 1)]) continue;
    const float* x = coordinatesOf(m, i);
    for (std::size_t v = 0; v < 4; ++v) ext[v].add(proj[v].uOf(x, 3), proj[v].vOf(x, 3));
  }
  const double width = sheet.viewsWidth, height = sheet.viewsHeight;
  // The front view over the plan and the side view beside the front, as
  // drawings are read: in a row (a tower), two by two, in columns (a
  // bridge), a column beside the dimetric view (a flat roof grid), or rows
  // of long views over the short ones; the one at which the views come
  // largest.
  enum { F, S, P, A };
  const Layout arrangements[] = {
      row({leaf(F), leaf(S), leaf(P), leaf(A)}),
      row({column({leaf(F), leaf(P)}), leaf(S), leaf(A)}),
      column({row({leaf(F), leaf(S)}), row({leaf(P), leaf(A)})}),
      column({leaf(F), leaf(S), leaf(P), leaf(A)}),
      row({column({leaf(F), leaf(P), leaf(S)}), leaf(A)}),
      row({column({leaf(F), leaf(P)}), column({leaf(S), leaf(A)})}),
      column({leaf(F), leaf(P), row({leaf(S), leaf(A)})}),
      row({leaf(F), leaf(S), column({leaf(P), leaf(A)})}),
  };
  // Each arrangement placed, and judged by the room its views' models take.
  Placed best;
  bool any = false;
  for (const Layout& a : arrangements) {
    const Placed p = placed(a, ext, proj, kinds, sheet, arrangementScale(a, ext, width, height));
    if (!any || p.shown > best.shown * 1.0001) best = p;
    any = true;
  }
  for (const ViewFrame& f : best.frames) sheet.views.push_back(f);
  sheet.scale = best.scale > 0 && std::isfinite(best.common) ? best.common : 0.0;
}

void planPlane(Sheet& sheet, const Model& m, const ModelMarks& marks, std::int32_t legendBottom) {
  Extent ext;
  const Projection proj = projectionOf(ViewKind::Plane);
  for (std::int32_t i = 1; i <= m.NN; ++i) {
    if (!marks.drawable[static_cast<std::size_t>(i - 1)]) continue;
    const float* x = coordinatesOf(m, i);
    ext.add(proj.uOf(x, 2), proj.vOf(x, 2));
  }
  ViewFrame f;
  f.kind = ViewKind::Plane;
  f.projection = proj;
  f.left = sheet.viewsLeft;
  f.top = sheet.viewsTop;
  f.width = sheet.viewsWidth;
  f.height = sheet.viewsHeight;
  double scale = fitScale(ext, f.width - kMarginsU, f.height - kMarginsV);
  // A long, low model comes larger across the whole sheet below the legend.
  const std::int32_t below = legendBottom + kAreaMargin;
  const std::int32_t belowHeight = sheet.height - below - kAreaMargin, belowWidth = sheet.width - 2 * kAreaMargin;
  if (belowHeight >= kLeastPanelHeight) {
    const double across = fitScale(ext, belowWidth - kMarginsU, belowHeight - kMarginsV);
    if (std::isfinite(across) && (!std::isfinite(scale) || across > kBelowGain * scale)) {
      scale = across;
      f.left = sheet.viewsLeft = kAreaMargin;
      f.top = sheet.viewsTop = below;
      f.width = sheet.viewsWidth = belowWidth;
      f.height = sheet.viewsHeight = belowHeight;
    }
  }
  // The panel as high as the model needs at that scale; below the legend,
  // in the middle of the room there.
  if (std::isfinite(scale))
    f.height = static_cast<std::int32_t>(
        std::clamp(std::ceil(spanV(ext) * scale + kMarginsV), kLeastPanelHeight, static_cast<double>(sheet.viewsHeight)));
  if (f.left == kAreaMargin) f.top += (sheet.viewsHeight - f.height) / 2;
  f.fit(ext, scale);
  sheet.views.push_back(f);
  sheet.scale = std::isfinite(scale) ? scale : 0.0;
}

}  // namespace

const float* coordinatesOf(const Model& m, std::int32_t node) {
  return m.X0.data() + static_cast<std::size_t>(node - 1) * static_cast<std::size_t>(m.x0Cols);
}

void placeNodes(const Model& m, const ModelMarks& marks, const ViewFrame& f, std::vector<GridPoint>& at) {
  at.assign(static_cast<std::size_t>(std::max<std::int32_t>(m.NN, 0)), GridPoint{});
  for (std::int32_t i = 1; i <= m.NN; ++i) {
    if (!drawnNode(m, marks, i)) continue;
    const float* x = coordinatesOf(m, i);
    at[static_cast<std::size_t>(i - 1)] =
        f.place(f.projection.uOf(x, marks.dimensions), f.projection.vOf(x, marks.dimensions));
  }
}

Sheet planSheet(const Model& m, const ModelMarks& marks, std::int32_t legendHeight) {
  Sheet sheet;
  // 16:10 always: a legend taller than the page makes the page taller and
  // as much wider.
  sheet.height = std::max(kSheetHeight, kHeaderHeight + legendHeight + 2 * kAreaMargin);
  sheet.width = std::max(kSheetWidth, (sheet.height * 16 + 9) / 10);
  sheet.height = sheet.width * 10 / 16;
  sheet.viewsLeft = kLegendWidth;
  sheet.viewsTop = kHeaderHeight;
  sheet.viewsWidth = sheet.width - kLegendWidth - kAreaMargin;
  sheet.viewsHeight = sheet.height - kHeaderHeight - kAreaMargin;
  if (marks.drawableNodes == 0) return sheet;
  if (marks.dimensions == 3)
    planSpatial(sheet, m, marks);
  else
    planPlane(sheet, m, marks, kHeaderHeight + legendHeight);
  return sheet;
}

}  // namespace korvat
