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
// The margins of the legend column and of the views area.
constexpr std::int32_t kAreaMargin = 4;

constexpr double kMarginsU = kMarginLeft + kMarginRight, kMarginsV = kMarginTop + kMarginBottom;

double spanU(const Extent& e) { return e.empty() ? 0.0 : e.uMax - e.uMin; }
double spanV(const Extent& e) { return e.empty() ? 0.0 : e.vMax - e.vMin; }

// An arrangement of the four views of a spatial model: rows of views side
// by side, or columns of views one above the other.
struct Arrangement {
  bool columns;
  std::vector<std::vector<std::size_t>> groups;
};

// The common scale at which the arrangement fits the area: every row's (or
// column's) views along it, the rows (columns) across.
double arrangementScale(const Arrangement& a, const std::array<Extent, 4>& ext, double width, double height) {
  // Along a group and across the groups, as spans and margins.
  const double along = a.columns ? height : width, across = a.columns ? width : height;
  const double marginAlong = a.columns ? kMarginsV : kMarginsU, marginAcross = a.columns ? kMarginsU : kMarginsV;
  auto spanAlong = [&](std::size_t v) { return a.columns ? spanV(ext[v]) : spanU(ext[v]); };
  auto spanAcross = [&](std::size_t v) { return a.columns ? spanU(ext[v]) : spanV(ext[v]); };
  double scale = std::numeric_limits<double>::infinity();
  double widest = 0;
  for (const auto& group : a.groups) {
    double sum = 0, most = 0;
    for (std::size_t v : group) {
      sum += spanAlong(v);
      most = std::max(most, spanAcross(v));
    }
    if (sum > 0) scale = std::min(scale, (along - static_cast<double>(group.size()) * marginAlong) / sum);
    widest += most;
  }
  if (widest > 0) scale = std::min(scale, (across - static_cast<double>(a.groups.size()) * marginAcross) / widest);
  return scale;
}

// Sizes that follow what each part needs, stretched to fill `total`.
std::vector<double> fill(std::vector<double> need, double least, double total) {
  double sum = 0;
  for (double& n : need) {
    n = std::max(n, least);
    sum += n;
  }
  for (double& n : need) n = n * total / sum;
  return need;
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
  // In a row (a tower), the front view over the plan beside the side and
  // the axonometric view, two by two, or in a column (a bridge): the one at
  // which the views come largest.
  const Arrangement arrangements[] = {{false, {{0, 1, 2, 3}}},
                                      {true, {{0, 2}, {1}, {3}}},
                                      {false, {{0, 1}, {2, 3}}},
                                      {false, {{0}, {1}, {2}, {3}}}};
  const Arrangement* best = &arrangements[2];
  double scale = 0;
  for (const Arrangement& a : arrangements) {
    const double s = arrangementScale(a, ext, width, height);
    if (std::isfinite(s) && s > scale) {
      scale = s;
      best = &a;
    }
  }
  const bool extent = scale > 0;
  const bool columns = best->columns;
  auto spanAlong = [&](std::size_t v) { return columns ? spanV(ext[v]) : spanU(ext[v]); };
  auto spanAcross = [&](std::size_t v) { return columns ? spanU(ext[v]) : spanV(ext[v]); };
  const double marginAlong = columns ? kMarginsV : kMarginsU, marginAcross = columns ? kMarginsU : kMarginsV;
  const double leastAlong = columns ? kLeastPanelHeight : kLeastPanelWidth;
  const double leastAcross = columns ? kLeastPanelWidth : kLeastPanelHeight;
  std::vector<double> groupNeeds;
  for (const auto& group : best->groups) {
    double most = 0;
    for (std::size_t v : group) most = std::max(most, spanAcross(v));
    groupNeeds.push_back(most * scale + marginAcross);
  }
  const std::vector<double> groupSizes = fill(groupNeeds, leastAcross, columns ? width : height);
  double across = columns ? sheet.viewsLeft : sheet.viewsTop;
  double common = std::numeric_limits<double>::infinity();
  std::array<ViewFrame, 4> frames;
  for (std::size_t g = 0; g < best->groups.size(); ++g) {
    const auto& group = best->groups[g];
    std::vector<double> needs;
    for (std::size_t v : group) needs.push_back(spanAlong(v) * scale + marginAlong);
    const std::vector<double> sizes = fill(needs, leastAlong, columns ? height : width);
    double along = columns ? sheet.viewsTop : sheet.viewsLeft;
    const auto acrossStart = static_cast<std::int32_t>(std::lround(across));
    const auto acrossSize = static_cast<std::int32_t>(std::lround(across + groupSizes[g])) - acrossStart;
    for (std::size_t k = 0; k < group.size(); ++k) {
      ViewFrame& f = frames[group[k]];
      f.kind = kinds[group[k]];
      f.projection = proj[group[k]];
      const auto alongStart = static_cast<std::int32_t>(std::lround(along));
      along += sizes[k];
      const auto alongSize = static_cast<std::int32_t>(std::lround(along)) - alongStart;
      f.left = columns ? acrossStart : alongStart;
      f.top = columns ? alongStart : acrossStart;
      f.width = columns ? acrossSize : alongSize;
      f.height = columns ? alongSize : acrossSize;
      if (group[k] < 3)
        common = std::min(common, fitScale(ext[group[k]], f.width - kMarginsU, f.height - kMarginsV));
    }
    across += groupSizes[g];
  }
  // The orthographic views at one scale; one that would be a small blob at
  // it (a tower's plan) takes its own, and the axonometric view fills its
  // panel.
  for (std::size_t v = 0; v < 4; ++v) {
    ViewFrame& f = frames[v];
    const double own = fitScale(ext[v], f.width - kMarginsU, f.height - kMarginsV);
    f.ownScale = v < 3 && std::isfinite(own) && std::isfinite(common) && own > kOwnScaleFactor * common;
    f.fit(ext[v], v == 3 || f.ownScale || !std::isfinite(common) ? own : common);
    sheet.views.push_back(f);
  }
  sheet.scale = extent && std::isfinite(common) ? common : 0.0;
}

void planPlane(Sheet& sheet, const Model& m, const ModelMarks& marks) {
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
  const double scale = fitScale(ext, f.width - kMarginsU, f.height - kMarginsV);
  // The panel as high as the model needs at that scale.
  if (std::isfinite(scale))
    f.height = static_cast<std::int32_t>(
        std::clamp(std::ceil(spanV(ext) * scale + kMarginsV), kLeastPanelHeight, static_cast<double>(sheet.viewsHeight)));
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
    planPlane(sheet, m, marks);
  return sheet;
}

}  // namespace korvat
