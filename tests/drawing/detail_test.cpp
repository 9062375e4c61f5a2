#include "drawing/detail.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "drawing/sheet.h"
#include "support/model_builder.h"

namespace korvat {
namespace {

using testing::ModelBuilder;

// Plane models: `bars` horizontal bars of length 100, one above the other
// `gap` apart, and (in `twice`) the first bar given again.
struct Rows {
  std::int32_t bars;
  double gap;
  bool twice;
};

ModelBuilder rows(const Rows& r) {
  const std::int32_t extra = r.twice ? 1 : 0;
  ModelBuilder b(2 * r.bars, r.bars + extra, 2);
  for (std::int32_t i = 0; i < r.bars; ++i) {
    b.node(2 * i + 1, {0, static_cast<float>(i * r.gap)}).node(2 * i + 2, {100, static_cast<float>(i * r.gap)});
    b.element(i + 1, 2 * i + 1, 2 * i + 2);
  }
  if (r.twice) b.element(r.bars + 1, 2, 1);
  return b;
}

struct DetailCase {
  const char* what;
  Rows model;
  bool thinned;
  double widthAtLeast, widthAtMost;
};

// A view draws every bar at its full width while the bars stand apart, and
// each segment once; where they crowd, thinner, and only the bars that stand
// apart, no two kept bars closer than the room kept free beside a bar.
TEST(ViewDetail, BarsAsWideAsTheirSpacingAllowsAndKeptApartWhereTheyCrowd) {
  const DetailCase cases[] = {
      {"a few rows far apart", {5, 20.0, false}, false, 2.0, 2.0},
      {"the first bar given again", {5, 20.0, true}, false, 2.0, 2.0},
      {"rows about 7 units apart on the sheet", {100, 1.0, false}, false, 1.0, 1.6},
      {"rows under 2 units apart on the sheet", {400, 0.25, false}, true, 1.0, 1.0},
  };
  for (const DetailCase& c : cases) {
    SCOPED_TRACE(c.what);
    ModelBuilder b = rows(c.model);
    const Model& m = b.done();
    const ModelMarks marks = markModel(m);
    const Sheet sheet = planSheet(m, marks, 0);
    ASSERT_EQ(sheet.views.size(), 1u);
    const std::vector<ViewDetail> details = detailOf(m, marks, sheet);
    const ViewDetail& d = details[0];
    EXPECT_EQ(d.thinned, c.thinned);
    EXPECT_GE(d.barWidth, c.widthAtLeast);
    EXPECT_LE(d.barWidth, c.widthAtMost);
    // The bar given again lies on the first: drawn once.
    if (c.model.twice) {
      EXPECT_FALSE(d.drawsElement(c.model.bars + 1));
    }
    std::vector<std::int32_t> kept;
    std::vector<GridPoint> at;
    placeNodes(m, marks, sheet.views[0], at);
    for (std::int32_t e = 1; e <= c.model.bars; ++e)
      if (d.drawsElement(e)) kept.push_back(at[static_cast<std::size_t>(2 * e - 2)].y);
    EXPECT_EQ(static_cast<std::int64_t>(kept.size()) + d.leftOut, c.model.bars);
    if (!c.thinned) {
      EXPECT_EQ(d.leftOut, 0);
      continue;
    }
    EXPECT_GT(d.leftOut, 0);
    EXPECT_GT(kept.size(), 50u);  // still a mesh, not a handful of bars
    std::sort(kept.begin(), kept.end());
    for (std::size_t k = 1; k < kept.size(); ++k) EXPECT_GT(kept[k] - kept[k - 1], 2) << kept[k];
  }
}

}  // namespace
}  // namespace korvat
