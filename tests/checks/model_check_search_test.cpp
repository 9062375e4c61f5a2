// The searches of the model check's geometric half against a search of every
// pair: nodes that almost coincide and nodes on bars found exactly as by
// comparing each node with each node and each bar, on lattices with nodes
// planted near nodes and bars, with and without nodes typed far out; and the
// work of the searches, counted in the cells they look at (each gives at
// most 64 nodes to compare), linear in the model's size however far out its
// nodes lie.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <utility>
#include <vector>

#include "checks/model_check_parts.h"
#include "model/model.h"
#include "support/model_builder.h"

namespace korvat {
namespace {

using testing::ModelBuilder;
using modelcheck::GeometrySearchCounts;

// Nodes and bars as the builder takes them, before the model is shaped.
struct LatticeSketch {
  std::int32_t dims = 2;
  std::vector<std::array<double, 3>> nodes;
  std::vector<std::pair<std::int32_t, std::int32_t>> bars;
  std::int32_t onLongBar = 0;  // the node planted on the middle of the long bar

  std::int32_t add(std::array<double, 3> p) {
    nodes.push_back(p);
    return static_cast<std::int32_t>(nodes.size());
  }
  void bar(std::int32_t a, std::int32_t b) { bars.emplace_back(a, b); }

  Model build() const {
    ModelBuilder b(static_cast<std::int32_t>(nodes.size()), static_cast<std::int32_t>(bars.size()), dims);
    for (std::size_t k = 0; k < nodes.size(); ++k) {
      std::vector<float> x;
      for (std::int32_t d = 0; d < dims; ++d) x.push_back(static_cast<float>(nodes[k][static_cast<std::size_t>(d)]));
      b.node(static_cast<std::int32_t>(k + 1), x);
    }
    for (std::size_t e = 0; e < bars.size(); ++e) b.element(static_cast<std::int32_t>(e + 1), bars[e].first, bars[e].second);
    return b.done();
  }
};

// What a search on a model looks like, drawn at random: a jittered lattice
// of bars of 1.4 to 2.6 (times `scale`), so that no bar is far longer than
// its neighbours; nodes planted near lattice nodes and near lattice bars,
// each with a bar of its own, some within the tolerance and some outside it;
// and, when `far` is not 0, two nodes typed far out along X, joined by a short
// bar and each by a long one to the lattice, with a node planted on the
// middle of the long bar. `huge` adds two bars of 3E38 side by side, each
// joining two nodes that have no other bar, their ends almost coinciding:
// their tolerance is beyond any level of the grid when the lattice's bars
// are short.
struct GridSearchCase {
  const char* what;
  std::uint32_t seed;
  std::int32_t dims, side, planted;
  double scale, far;
  bool huge = false;
  // A ladder instead of a lattice: two rails of `side` nodes 2 apart and a
  // rung of `side` between each pair of their nodes, far longer than the cells.
  bool ladder = false;
};

LatticeSketch sketchOf(const GridSearchCase& c) {
  std::mt19937 random(c.seed);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  LatticeSketch s;
  s.dims = c.dims;
  const std::int32_t sy = c.ladder ? 2 : c.dims >= 2 ? c.side : 1, sz = c.dims >= 3 ? c.side : 1;
  auto at = [&](std::int32_t i, std::int32_t j, std::int32_t k) { return 1 + i + c.side * (j + sy * k); };
  for (std::int32_t k = 0; k < sz; ++k)
    for (std::int32_t j = 0; j < sy; ++j)
      for (std::int32_t i = 0; i < c.side; ++i) {
        std::array<double, 3> p{2.0 * i, (c.ladder ? c.side : 2.0) * j, 2.0 * k};
        // Node 1 stays at the origin: the long bar from it runs along X.
        for (std::int32_t d = 0; d < c.dims && s.nodes.size() > 0; ++d)
          p[static_cast<std::size_t>(d)] += 0.6 * unit(random) - 0.3;
        for (double& x : p) x *= c.scale;
        s.add(p);
      }
  for (std::int32_t k = 0; k < sz; ++k)
    for (std::int32_t j = 0; j < sy; ++j)
      for (std::int32_t i = 0; i < c.side; ++i) {
        if (i + 1 < c.side) s.bar(at(i, j, k), at(i + 1, j, k));
        if (j + 1 < sy) s.bar(at(i, j, k), at(i, j + 1, k));
        if (k + 1 < sz) s.bar(at(i, j, k), at(i, j, k + 1));
      }
  const std::size_t latticeNodes = s.nodes.size(), latticeBars = s.bars.size();
  const double factors[] = {0.3, 0.6, 1.6, 3.0};  // of the tolerance: in, in, out, out
  auto point = [&](std::int32_t n) { return s.nodes[static_cast<std::size_t>(n - 1)]; };
  auto length = [&](std::int32_t a, std::int32_t b) {
    double sum = 0.0;
    for (std::size_t d = 0; d < 3; ++d) sum += (point(a)[d] - point(b)[d]) * (point(a)[d] - point(b)[d]);
    return std::sqrt(sum);
  };
  // A planted node at p with a bar of `own` to a partner beside it, along
  // the last direction.
  auto plant = [&](std::array<double, 3> p, double own) {
    const std::int32_t n = s.add(p);
    p[static_cast<std::size_t>(c.dims - 1)] += own;
    s.bar(n, s.add(p));
  };
  for (std::int32_t q = 0; q < c.planted; ++q) {
    const double own = (1.5 + unit(random)) * c.scale;
    const double f = factors[static_cast<std::size_t>(q) % 4];
    std::array<double, 3> off{};
    if (q % 2 == 0) {
      // Near a lattice node, whose shortest bar is at least 1.4.
      const auto k = static_cast<std::int32_t>(unit(random) * static_cast<double>(latticeNodes)) + 1;
      for (std::int32_t d = 0; d < c.dims; ++d) off[static_cast<std::size_t>(d)] = unit(random) - 0.5;
      double norm = 0.0;
      for (const double x : off) norm += x * x;
      const double reach = f * 0.01 * std::min(1.4 * c.scale, own) / std::sqrt(norm);
      std::array<double, 3> p = point(k);
      for (std::size_t d = 0; d < 3; ++d) p[d] += reach * off[d];
      plant(p, own);
    } else {
      // Beside a lattice bar, across it.
      const auto& [a, b] = s.bars[static_cast<std::size_t>(unit(random) * static_cast<double>(latticeBars))];
      const double t = 0.15 + 0.7 * unit(random);
      const double len = length(a, b);
      std::array<double, 3> p{}, across{};
      for (std::size_t d = 0; d < 3; ++d) p[d] = point(a)[d] + t * (point(b)[d] - point(a)[d]);
      if (c.dims >= 2) {
        // Perpendicular to the bar within the plane of its first two
        // directions.
        across[0] = -(point(b)[1] - point(a)[1]) / len;
        across[1] = (point(b)[0] - point(a)[0]) / len;
      }
      const double reach = f * 0.01 * std::min(len, own);
      for (std::size_t d = 0; d < 3; ++d) p[d] += reach * across[d];
      plant(p, own);
    }
  }
  if (c.far != 0.0) {
    const std::int32_t a = s.add({c.far, 0.0, 0.0});
    const std::int32_t b = s.add({c.far, c.dims >= 2 ? 1.5 * c.scale : 0.0, c.dims >= 3 ? 1.5 * c.scale : 0.0});
    if (c.dims == 1) s.nodes[static_cast<std::size_t>(b - 1)][0] = c.far * 1.0000002;
    s.bar(a, b);
    s.bar(1, a);
    s.bar(2, b);
    if (c.dims >= 2) {
      // On the long bar from node 1, which runs along X: the offset across it
      // is exact in single precision however far out the node lies.
      const double own = c.far * 1.0e-6;
      s.onLongBar = static_cast<std::int32_t>(s.nodes.size()) + 1;
      plant({c.far / 2, 0.3 * 0.01 * own, 0.0}, own);
    }
  }
  if (c.huge) {
    const std::int32_t p = s.add({-1.5e38, 7.0 * c.scale, 0.0});
    s.bar(p, s.add({1.5e38, 7.0 * c.scale, 0.0}));
    const std::int32_t q = s.add({-1.5e38 + 1.0e35, 7.0 * c.scale, 0.0});
    s.bar(q, s.add({1.5e38 - 1.0e35, 7.0 * c.scale, 0.0}));
  }
  return s;
}

double squaredGap(const std::array<double, 3>& a, const std::array<double, 3>& b) {
  double sum = 0.0;
  for (std::size_t d = 0; d < 3; ++d) sum += (a[d] - b[d]) * (a[d] - b[d]);
  return sum;
}

// The rule of the two kinds applied to every pair of nodes and every node
// with every bar, in the order the check tells them: the near nodes first
// (each node with the lowest node it almost meets), then each node not near
// another on the lowest bar it lies on. Per node: the node or bar, 0 for none.
struct EveryPairFindings {
  std::vector<std::int32_t> near, onBar;
};

EveryPairFindings searchEveryPair(const Model& m) {
  const auto nn = static_cast<std::size_t>(m.NN);
  auto pt = [&](std::int32_t k) {
    std::array<double, 3> p{};
    for (std::int32_t d = 1; d <= m.NGL; ++d) p[static_cast<std::size_t>(d - 1)] = static_cast<double>(m.x0(k, d));
    return p;
  };
  auto measured = [&](std::int32_t e) {
    const float len = m.LEN[static_cast<std::size_t>(e - 1)];
    return len > 0.0f && std::isfinite(len);
  };
  std::vector<float> shortest(nn, std::numeric_limits<float>::infinity());
  std::vector<std::int32_t> bars(nn, 0);
  for (std::int32_t e = 1; e <= m.NEL; ++e) {
    if (!measured(e)) continue;
    for (const std::int32_t k : {m.NI[static_cast<std::size_t>(e - 1)], m.NF[static_cast<std::size_t>(e - 1)]}) {
      const auto s = static_cast<std::size_t>(k - 1);
      ++bars[s];
      shortest[s] = std::min(shortest[s], m.LEN[static_cast<std::size_t>(e - 1)]);
    }
  }
  auto tolerance = [&](std::int32_t k) {
    return kNearFraction * static_cast<double>(shortest[static_cast<std::size_t>(k - 1)]);
  };
  EveryPairFindings x{std::vector<std::int32_t>(nn, 0), std::vector<std::int32_t>(nn, 0)};
  for (std::int32_t j = 1; j <= m.NN; ++j) {
    if (bars[static_cast<std::size_t>(j - 1)] == 0) continue;
    for (std::int32_t i = 1; i < j; ++i) {
      if (bars[static_cast<std::size_t>(i - 1)] == 0) continue;
      const double d2 = squaredGap(pt(i), pt(j)), tol = std::min(tolerance(i), tolerance(j));
      if (d2 > 0.0 && d2 < tol * tol) {
        x.near[static_cast<std::size_t>(j - 1)] = i;
        break;
      }
    }
  }
  for (std::int32_t e = 1; e <= m.NEL; ++e) {
    if (!measured(e)) continue;
    const std::int32_t a = m.NI[static_cast<std::size_t>(e - 1)], b = m.NF[static_cast<std::size_t>(e - 1)];
    const std::array<double, 3> pa = pt(a), pb = pt(b);
    std::array<double, 3> dir{};
    for (std::size_t d = 0; d < 3; ++d) dir[d] = pb[d] - pa[d];
    const double len2 = squaredGap(pa, pb), len = static_cast<double>(m.LEN[static_cast<std::size_t>(e - 1)]);
    for (std::int32_t k = 1; k <= m.NN; ++k) {
      const auto s = static_cast<std::size_t>(k - 1);
      if (k == a || k == b || bars[s] == 0 || x.near[s] != 0 || x.onBar[s] != 0) continue;
      const std::array<double, 3> pk = pt(k);
      double along = 0.0;
      for (std::size_t d = 0; d < 3; ++d) along += (pk[d] - pa[d]) * dir[d];
      if (!(along > 0.0 && along < len2)) continue;
      std::array<double, 3> foot{};
      for (std::size_t d = 0; d < 3; ++d) foot[d] = pa[d] + along / len2 * dir[d];
      const double tol = std::min(tolerance(k), kNearFraction * len);
      if (squaredGap(pk, foot) < tol * tol && squaredGap(pk, pa) >= tol * tol && squaredGap(pk, pb) >= tol * tol) x.onBar[s] = e;
    }
  }
  return x;
}

// The far nodes of these models are joined to each other by a short bar, so
// that no node is out of line, whose bars the search of nodes on bars passes over.
TEST(ModelCheckSearch, NearNodesAndNodesOnBarsAsBySearchingEveryPair) {
  const GridSearchCase cases[] = {
      {"a line of bars", 11, 1, 60, 30, 1.0, 0.0},
      {"a plane lattice", 12, 2, 14, 60, 1.0, 0.0},
      {"a space lattice", 13, 3, 6, 60, 1.0, 0.0},
      {"a plane lattice of bars of 2 mm in metres", 14, 2, 14, 60, 1.0e-3, 0.0},
      {"a line with two nodes far out at 1.0E10", 15, 1, 60, 30, 1.0, 1.0e10},
      {"a plane lattice with two nodes far out at 1.0E7", 16, 2, 14, 60, 1.0, 1.0e7},
      {"a plane lattice with two nodes far out at 1.0E10", 17, 2, 14, 60, 1.0, 1.0e10},
      {"a space lattice with two nodes far out at 3.4028235E38", 18, 3, 6, 60, 1.0, 3.4028235e38},
      {"a plane lattice with two nodes far out at 3.4028235E38", 19, 2, 14, 60, 1.0, 3.4028235e38},
      {"a lattice of 2 mm, two nodes far out and a bar beyond every level", 20, 2, 10, 40, 1.0e-3, 1.0e10, true},
      {"a space lattice of 2 mm and a bar beyond every level", 21, 3, 5, 40, 1.0e-3, 0.0, true},
      {"a ladder of long rungs", 22, 2, 300, 80, 1.0, 0.0, false, true},
      {"a ladder of long rungs with two nodes far out at 1.0E10", 23, 2, 300, 80, 1.0, 1.0e10, false, true},
  };
  for (const GridSearchCase& c : cases) {
    SCOPED_TRACE(c.what);
    const Model m = sketchOf(c).build();
    std::vector<ModelCheckItem> items;
    modelcheck::findGeometryItems(m, ModelCheckKinds{}, items);
    const EveryPairFindings want = searchEveryPair(m);
    std::vector<std::int32_t> near(want.near.size(), 0), onBar(want.onBar.size(), 0);
    for (const ModelCheckItem& i : items) {
      ASSERT_NE(i.kind, ModelCheckKind::FarNode) << "node " << i.node << " is out of line; the model needs another shape";
      if (i.kind == ModelCheckKind::NearNodes) near[static_cast<std::size_t>(i.node - 1)] = i.other;
      if (i.kind == ModelCheckKind::NodeOnBar) onBar[static_cast<std::size_t>(i.node - 1)] = i.other;
    }
    EXPECT_EQ(near, want.near);
    EXPECT_EQ(onBar, want.onBar);
    // The planted nodes were found: the comparison is not of two empty lists.
    EXPECT_GT(std::count_if(want.near.begin(), want.near.end(), [](std::int32_t k) { return k != 0; }), 0);
    EXPECT_GT(std::count_if(want.onBar.begin(), want.onBar.end(), [](std::int32_t e) { return e != 0; }), 0);
    if (const std::int32_t k = sketchOf(c).onLongBar; k != 0) {
      EXPECT_NE(onBar[static_cast<std::size_t>(k - 1)], 0) << "the node on the long bar";
    }
  }
}

// Per node and per bar the searches look at a bounded number of cells,
// whatever lies between the nodes; before, a bar to a node far out was
// walked cell by cell over the whole distance.
TEST(ModelCheckSearch, CellsLookedAtGrowWithTheModelNotWithTheDistance) {
  for (const double far : {0.0, 1.0e7, 1.0e10, 3.4028235e38}) {
    for (const std::int32_t dims : {2, 3}) {
      for (const std::int32_t side : {4, 8, 16, 32}) {
        if (dims == 3 && side > 16) continue;
        SCOPED_TRACE(::testing::Message() << "far " << far << ", NGL " << dims << ", side " << side);
        const Model m = sketchOf({"", 31, dims, side, 0, far != 0.0 ? 1.0e-3 : 1.0, far, far != 0.0}).build();
        std::vector<ModelCheckItem> items;
        GeometrySearchCounts counts;
        modelcheck::findGeometryItems(m, ModelCheckKinds{}, items, &counts);
        const std::int64_t size = m.NN + m.NEL;
        EXPECT_LE(counts.cells, 16 * size);
        EXPECT_GT(counts.cells, 0);
      }
    }
  }
}

// A ladder's rungs are each half as many cells long as the rails have nodes:
// a search bounded only by the smaller of a rung's cells and the occupied
// ones looks at a number of cells that grows with the square of the model
// (99, 390 and 1,510 per node and element here); walked in coarser cells
// first, each rung looks at a few cells per coarseness (22, 34 and 41).
TEST(ModelCheckSearch, CellsLookedAtOnALadderOfLongRungs) {
  for (const std::int32_t side : {256, 1024, 4096}) {
    SCOPED_TRACE(::testing::Message() << "rails of " << side << " nodes");
    const Model m = sketchOf({"", 32, 2, side, 0, 1.0, 0.0, false, true}).build();
    std::vector<ModelCheckItem> items;
    GeometrySearchCounts counts;
    modelcheck::findGeometryItems(m, ModelCheckKinds{}, items, &counts);
    const auto size = static_cast<double>(m.NN + m.NEL);
    EXPECT_LE(static_cast<double>(counts.cells), 4.0 * size * std::log2(size));
  }
}

}  // namespace
}  // namespace korvat
