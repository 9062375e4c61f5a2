// The model check in its two halves, as a run with two threads does it: the
// geometric half on one thread while the topological half runs on another,
// then both told. It must find and tell exactly what checkModel finds and
// tells, item for item, line for line, whichever half is through first.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "checks/checks.h"
#include "stage_run.h"

namespace korvat {
namespace {

using testing::StageRun;
using K = ModelCheckKind;

// What a check leaves: its items (kind, line, node, element, other, size)
// and its text on standard error.
using HalvesItem = std::tuple<K, std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t>;
struct Told {
  std::vector<HalvesItem> items;
  std::string err;
};

enum class Way { Whole, GeometryFirst, TopologyFirst, TwoThreads };

Told check(const std::string& fromHeaderOn, const ModelCheckKinds& kinds, Way way) {
  StageRun f;
  Told t;
  if (!f.read(fromHeaderOn)) {
    ADD_FAILURE() << "check 1 stopped the run";
    return t;
  }
  completeModel(f.model, f.files, f.outputs());
  f.diag.flush();
  const std::size_t errBefore = f.fake.err.text.size();
  ModelCheckHalves found{kinds, {}, {}, {}};
  switch (way) {
    case Way::Whole:
      checkModel(f.model, kinds, f.diag);
      break;
    case Way::GeometryFirst:
      checkModelGeometry(f.model, found);
      checkModelTopology(f.model, found);
      tellModelCheck(f.model, found, f.diag);
      break;
    case Way::TopologyFirst:
      checkModelTopology(f.model, found);
      checkModelGeometry(f.model, found);
      tellModelCheck(f.model, found, f.diag);
      break;
    case Way::TwoThreads: {
      std::thread geometry([&] { checkModelGeometry(f.model, found); });
      checkModelTopology(f.model, found);
      geometry.join();
      tellModelCheck(f.model, found, f.diag);
      break;
    }
  }
  f.diag.flush();
  for (const ModelCheckItem& i : f.model.checkFindings) t.items.push_back({i.kind, i.line, i.node, i.element, i.other, i.size});
  t.err = f.fake.err.text.substr(errBefore);
  return t;
}

// A plane Warren truss of 16 panels of 1 m, 1 m high, in the end-node form
// (bottom nodes 1 to 17, top nodes 18 to 33), pinned at node 1 and on a
// roller at node 17, with the changes of a case.
struct Warren {
  std::vector<std::vector<double>> extraNodes;
  std::vector<std::pair<int, int>> extraElements;
  std::vector<std::tuple<int, int, int>> wrongElements;  // element, its end nodes
  std::vector<std::tuple<int, double, double>> moved;    // node, its coordinates
  std::vector<std::string> restraints;

  std::string text() const {
    std::vector<std::vector<double>> nodes;
    std::vector<std::pair<int, int>> el;
    for (int i = 0; i <= 16; ++i) nodes.push_back({double(i), 0.0});
    for (int i = 0; i < 16; ++i) nodes.push_back({i + 0.5, 1.0});
    for (int i = 0; i < 16; ++i) el.push_back({i + 1, i + 2});
    for (int i = 0; i + 1 < 16; ++i) el.push_back({18 + i, 19 + i});
    for (int i = 0; i < 16; ++i) {
      el.push_back({i + 1, 18 + i});
      el.push_back({18 + i, i + 2});
    }
    nodes.insert(nodes.end(), extraNodes.begin(), extraNodes.end());
    el.insert(el.end(), extraElements.begin(), extraElements.end());
    for (const auto& [e, a, b] : wrongElements) el[static_cast<std::size_t>(e - 1)] = {a, b};
    for (const auto& [k, x, y] : moved) nodes[static_cast<std::size_t>(k - 1)] = {x, y};
    std::ostringstream s;
    s << nodes.size() << " " << el.size() << " 2 1 0\n1 1 1 1\n17 17 0 1\n";
    for (const std::string& r : restraints) s << r << "\n";
    s << "END OF RESTRAINTS\nEND OF ELASTIC SUPPORTS\nm\nm2\nkN\nCOORDINATES\n";
    for (std::size_t k = 0; k < nodes.size(); ++k) s << k + 1 << " " << nodes[k][0] << " " << nodes[k][1] << "\n";
    s << "END OF COORDINATES\n";
    for (std::size_t e = 0; e < el.size(); ++e) s << e + 1 << " " << el[e].first << " " << el[e].second << "\n";
    s << "END OF TOPOLOGY\n1 " << el.size() << " 1.0 0.0\nEND OF GROUPS\n1 " << el.size()
      << " 0 2.1E5 240 240 0 0\nEND OF MATERIALS\n";
    return s.str();
  }
};

struct HalvesCase {
  const char* name;
  Warren model;
  std::vector<K> kinds;  // the kinds found, in order
};

std::vector<HalvesCase> halvesCases() {
  std::vector<HalvesCase> out;
  out.push_back({"a correct truss", {}, {}});
  // A bar given twice (top chord 19-20 again), a node no bar joins, a
  // separate triangle without support, a node 5 mm from node 5, a node on
  // the bottom chord 10-11, the first top chord with a mistyped end.
  Warren w;
  w.extraNodes = {{40, 40}, {30, 0}, {31, 0}, {30.5, 1}, {4.005, 0.0}, {9.5, 0.0}};
  w.extraElements = {{20, 19}, {35, 36}, {36, 37}, {35, 37}, {38, 19}, {38, 20}, {39, 25}, {39, 26}};
  w.wrongElements = {{17, 18, 14}};
  w.restraints = {"38 38 0 1", "39 39 0 1"};
  out.push_back({"one mistake of each kind but the far node",
                 w,
                 {K::BarTwice, K::UnjoinedNode, K::UnsupportedPart, K::NearNodes, K::NodeOnBar, K::LongBar}});
  Warren far;
  far.moved = {{25, 7.5, 10.0}};  // y typed 10 for 1.0
  out.push_back({"a top node with a mistyped coordinate", far, {K::FarNode}});
  return out;
}

TEST(ModelCheckHalves, TellWhatTheWholeCheckTellsWhicheverHalfIsThroughFirst) {
  ModelCheckKinds geometricOnly, topologicalOnly;
  for (const K k : {K::BarTwice, K::UnjoinedNode, K::UnsupportedPart, K::Mechanism})
    geometricOnly.on[static_cast<std::size_t>(k)] = false;
  for (const K k : {K::NearNodes, K::NodeOnBar, K::LongBar, K::FarNode})
    topologicalOnly.on[static_cast<std::size_t>(k)] = false;
  for (const HalvesCase& c : halvesCases()) {
    for (const ModelCheckKinds& kinds : {ModelCheckKinds{}, geometricOnly, topologicalOnly}) {
      SCOPED_TRACE(c.name);
      const Told whole = check(c.model.text(), kinds, Way::Whole);
      std::vector<K> expected;
      for (const K k : c.kinds)
        if (kinds[k]) expected.push_back(k);
      std::vector<K> found;
      for (const HalvesItem& i : whole.items) found.push_back(std::get<0>(i));
      EXPECT_EQ(found, expected) << whole.err;
      for (const Way way : {Way::GeometryFirst, Way::TopologyFirst, Way::TwoThreads}) {
        SCOPED_TRACE(static_cast<int>(way));
        const Told halves = check(c.model.text(), kinds, way);
        EXPECT_EQ(halves.items, whole.items);
        EXPECT_EQ(halves.err, whole.err);
      }
    }
  }
}

}  // namespace
}  // namespace korvat
