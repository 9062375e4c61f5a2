// The model check on whole structure files read as a run reads them: every
// kind on a small model that has it (both topology forms where the topology
// matters) and on the closest correct model, which must stay silent; correct
// structures of the kinds engineers build; a large grid with one planted
// mistake of each kind, found exactly.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "checks/checks.h"
#include "stage_run.h"

namespace korvat {
namespace {

using testing::StageRun;
using K = ModelCheckKind;

// An item as the tests compare it: kind, node, element, other, size.
using Item = std::tuple<K, std::int32_t, std::int32_t, std::int32_t, std::int32_t>;

Item brief(const ModelCheckItem& i) { return {i.kind, i.node, i.element, i.other, i.size}; }

struct Checked {
  std::vector<ModelCheckItem> items;
  std::string err;      // standard error
  std::int32_t nerr = 0;
  bool listingTouched = false;

  std::vector<Item> briefs() const {
    std::vector<Item> out;
    for (const ModelCheckItem& i : items) out.push_back(brief(i));
    return out;
  }
};

// A structure file from its header line on (the comment lines and the title
// left out, as the run has read them before).
std::string fromHeader(const std::string& file) {
  std::istringstream in(file);
  std::string line, out;
  bool title = false;
  while (std::getline(in, line)) {
    if (!title) {
      if (line.rfind("//", 0) == 0) continue;
      title = true;
      continue;
    }
    out += line + "\n";
  }
  return out;
}

Checked check(const std::string& fromHeaderOn, const ModelCheckKinds& kinds = {}) {
  StageRun f;
  Checked c;
  if (!f.read(fromHeaderOn)) {
    ADD_FAILURE() << "check 1 stopped the run";
    return c;
  }
  completeModel(f.model, f.files, f.outputs());
  const std::string before = f.text();
  const std::int32_t nerr = f.model.NERR;
  f.diag.flush();
  const std::size_t errBefore = f.fake.err.text.size();
  checkModel(f.model, kinds, f.diag);
  f.diag.flush();
  c.items = f.model.checkFindings;
  c.err = f.fake.err.text.substr(errBefore);
  c.nerr = f.model.NERR;
  c.listingTouched = f.text() != before || nerr != f.model.NERR;
  return c;
}

std::string readText(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// A small structure written in either topology form.
struct Small {
  int ngl = 2;
  std::vector<std::vector<double>> nodes;
  std::vector<std::pair<int, int>> elements;
  std::vector<std::string> restraints = {"1 1 1 1", "3 3 0 1"};
  std::vector<std::string> elastic;
  std::vector<std::string> groups;     // default: one group, no axial force
  std::vector<std::string> materials;  // default: one type for all

  std::string text(bool incidenceForm) const {
    const auto nn = nodes.size(), nel = elements.size();
    std::vector<std::vector<int>> ending(nn), starting(nn);
    for (std::size_t e = 0; e < nel; ++e) {
      ending[static_cast<std::size_t>(elements[e].second - 1)].push_back(static_cast<int>(e + 1));
      starting[static_cast<std::size_t>(elements[e].first - 1)].push_back(static_cast<int>(e + 1));
    }
    std::size_t most = 1;
    for (std::size_t k = 0; k < nn; ++k) most = std::max({most, ending[k].size(), starting[k].size()});
    std::ostringstream s;
    s << nn << " " << nel << " " << ngl << (incidenceForm ? " 0 " + std::to_string(2 * most) : std::string(" 1 0"))
      << "\n";
    for (const auto& r : restraints) s << r << "\n";
    s << "END OF RESTRAINTS\n";
    for (const auto& r : elastic) s << r << "\n";
    s << "END OF ELASTIC SUPPORTS\nm\nm2\nkN\nCOORDINATES\n";
    for (std::size_t k = 0; k < nn; ++k) {
      s << k + 1;
      for (double x : nodes[k]) s << " " << x;
      s << "\n";
    }
    s << "END OF COORDINATES\n";
    if (incidenceForm) {
      for (std::size_t k = 0; k < nn; ++k) {
        s << k + 1;
        for (std::size_t slot = 0; slot < most; ++slot)
          s << " " << (slot < ending[k].size() ? ending[k][slot] : 0) << " "
            << (slot < starting[k].size() ? starting[k][slot] : 0);
        s << "\n";
      }
    } else {
      for (std::size_t e = 0; e < nel; ++e) s << e + 1 << " " << elements[e].first << " " << elements[e].second << "\n";
    }
    s << "END OF TOPOLOGY\n";
    if (groups.empty()) s << "1 " << nel << " 1.0 0.0\n";
    for (const auto& g : groups) s << g << "\n";
    s << "END OF GROUPS\n";
    if (materials.empty()) s << "1 " << nel << " 0 2.1E5 240 240 0 0\n";
    for (const auto& m : materials) s << m << "\n";
    s << "END OF MATERIALS\n";
    return s.str();
  }
};

// The three-bar truss of the guide: nodes (0,0), (1,1), (2,0); node 1 pinned,
// node 3 on a roller.
Small smallTruss() {
  Small s;
  s.nodes = {{0, 0}, {1, 1}, {2, 0}};
  s.elements = {{1, 2}, {2, 3}, {1, 3}};
  return s;
}

// A plane Warren truss of `panels` panels of 1 m, 1 m high: bottom nodes
// 1..panels+1, top nodes after them at the panel middles; pinned at node 1,
// roller at the other end. Statically determinate.
Small warren(int panels) {
  Small s;
  for (int i = 0; i <= panels; ++i) s.nodes.push_back({double(i), 0.0});
  for (int i = 0; i < panels; ++i) s.nodes.push_back({i + 0.5, 1.0});
  const int top = panels + 2;
  for (int i = 0; i < panels; ++i) s.elements.push_back({i + 1, i + 2});
  for (int i = 0; i + 1 < panels; ++i) s.elements.push_back({top + i, top + i + 1});
  for (int i = 0; i < panels; ++i) {
    s.elements.push_back({i + 1, top + i});
    s.elements.push_back({top + i, i + 2});
  }
  s.restraints = {"1 1 1 1", std::to_string(panels + 1) + " " + std::to_string(panels + 1) + " 0 1"};
  return s;
}

struct KindCase {
  const char* name;
  Small model;
  bool bothForms;
  std::vector<Item> expected;
};

std::vector<KindCase> kindCases() {
  std::vector<KindCase> cases;
  {
    Small s = smallTruss();
    cases.push_back({"correct small truss", s, true, {}});
    s.elements.push_back({3, 1});
    cases.push_back({"bar twice, ends in the other order", s, true, {{K::BarTwice, 0, 4, 3, 0}}});
    s.elements.push_back({1, 3});
    cases.push_back({"bar three times", s, true, {{K::BarTwice, 0, 4, 3, 0}, {K::BarTwice, 0, 5, 3, 0}}});
  }
  {
    Small s = smallTruss();
    s.nodes.push_back({5, 5});
    cases.push_back({"node joined by no element", s, true, {{K::UnjoinedNode, 4, 0, 0, 0}}});
    s.elements.push_back({2, 4});
    s.elements.push_back({3, 4});
    cases.push_back({"the same node joined by two bars", s, true, {}});
  }
  {
    Small s = smallTruss();
    s.nodes.insert(s.nodes.end(), {{5, 0}, {6, 1}, {7, 0}});
    s.elements.insert(s.elements.end(), {{4, 5}, {5, 6}, {4, 6}});
    cases.push_back({"a part without support", s, true, {{K::UnsupportedPart, 4, 0, 0, 3}}});
    s.elastic = {"4 100.0 100.0", "6 0.0 100.0"};
    cases.push_back({"the part on elastic supports", s, true, {}});
  }
  {
    Small s;
    s.nodes = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    s.elements = {{1, 2}, {2, 3}, {3, 4}, {4, 1}};
    s.restraints = {"1 1 1 1", "2 2 0 1"};
    // One motion, the panel's shear: nodes 3 and 4 move most, along X; the
    // lower of them is told.
    cases.push_back({"a square without diagonal", s, true, {{K::Mechanism, 3, 0, 1, 4}}});
    Small pre = s;
    pre.groups = {"1 4 1.0 10.0"};
    cases.push_back({"the square prestressed", pre, true, {}});
    s.elements.push_back({1, 3});
    cases.push_back({"the square with its diagonal", s, true, {}});
  }
  {
    // Two triangles, each on its supports, meant to share node 3.
    Small s = smallTruss();
    s.nodes.insert(s.nodes.end(), {{2.005, 0}, {3, 1}, {4, 0}});
    s.elements.insert(s.elements.end(), {{4, 5}, {5, 6}, {4, 6}});
    s.restraints = {"1 1 1 1", "3 3 0 1", "4 4 0 1", "6 6 1 1"};
    cases.push_back({"two nodes 0.005 apart", s, true, {{K::NearNodes, 4, 0, 3, 0}}});
    s.nodes[3] = {2.02, 0};
    cases.push_back({"two nodes a little farther apart than the tolerance", s, true, {}});
  }
  {
    Small s = smallTruss();
    s.nodes.push_back({1, 0});
    s.elements.push_back({2, 4});
    s.restraints.push_back("4 4 0 1");
    cases.push_back({"a node on a bar it is not joined to", s, true, {{K::NodeOnBar, 4, 0, 3, 0}}});
    s.elements[2] = {1, 4};
    s.elements.push_back({4, 3});
    s.restraints.pop_back();
    cases.push_back({"the bar split at the node", s, true, {}});
  }
  {
    Small s = warren(16);
    cases.push_back({"a correct Warren truss", s, false, {}});
    s.elements[16] = {18, 14};  // the first top chord with a mistyped end
    cases.push_back({"a top chord with a mistyped end node", s, true, {{K::LongBar, 0, 17, 0, 0}}});
  }
  {
    // A trussed arch of 8 panels on a span of 16 m with one straight tie
    // between its springings: a long member among short diagonals.
    Small s;
    for (int i = 0; i <= 8; ++i) {
      const double x = 2.0 * i, y = 4.0 * (1.0 - (x - 8) * (x - 8) / 64.0);
      s.nodes.push_back({x, y});
      s.nodes.push_back({x, y + 1.0});
    }
    for (int i = 0; i < 8; ++i) {
      s.elements.push_back({2 * i + 1, 2 * i + 3});
      s.elements.push_back({2 * i + 2, 2 * i + 4});
      s.elements.push_back({2 * i + 1, 2 * i + 4});
    }
    for (int i = 0; i <= 8; ++i) s.elements.push_back({2 * i + 1, 2 * i + 2});
    s.elements.push_back({1, 17});
    s.restraints = {"1 1 1 1", "17 17 0 1"};
    cases.push_back({"a trussed arch with its tie", s, false, {}});
  }
  {
    Small s = warren(16);
    s.nodes[24] = {7.5, 10.0};  // y typed 10 for 1.0
    cases.push_back({"a node with a mistyped coordinate", s, false, {{K::FarNode, 25, 0, 0, 0}}});
    s.nodes[24] = {7.5, 1.0e6};  // a typo of six orders: still one item, and no search of the space between
    cases.push_back({"a node typed a million out", s, true, {{K::FarNode, 25, 0, 0, 0}}});
    // A second one along the chords: the other nodes on its bars are not
    // told (the bars are wrong with the node).
    Small two = s;
    two.nodes[19] = {-1.0e6, 1.0};
    cases.push_back({"two nodes typed a million out", two, false, {{K::FarNode, 20, 0, 0, 0}, {K::FarNode, 25, 0, 0, 0}}});
    s.nodes[24] = {7.5, 2.0};
    cases.push_back({"a node a little out of line", s, false, {}});
  }
  return cases;
}

TEST(ModelCheck, EachKindOnItsModelAndSilentOnTheClosestCorrectOne) {
  for (const KindCase& c : kindCases()) {
    for (const bool incidence : {false, true}) {
      if (incidence && !c.bothForms) continue;
      SCOPED_TRACE(std::string(c.name) + (incidence ? ", incidence lists" : ", end nodes"));
      const Checked got = check(c.model.text(incidence));
      EXPECT_EQ(got.briefs(), c.expected) << got.err;
      EXPECT_EQ(got.nerr, 0) << "the models have no coded error";
      EXPECT_FALSE(got.listingTouched);
    }
  }
}

// A grid roof of 15 x 15 nodes at 1 m on pin-ended columns 2.5 m high under
// its edge nodes, one bar typed from a corner across the roof: the column at
// each of its ends is longer than every other bar there, and does not hide
// it. (The flat grid on pin-ended columns sways: the rigidity kinds are
// left out here.)
TEST(ModelCheck, ALongBarBesideOneLongNeighbour) {
  const int n = 15;
  auto top = [&](int i, int j) { return 1 + i + n * j; };
  Small s;
  s.ngl = 3;
  for (int j = 0; j < n; ++j)
    for (int i = 0; i < n; ++i) s.nodes.push_back({double(i), double(j), 2.5});
  for (int j = 0; j < n; ++j)
    for (int i = 0; i < n; ++i) {
      if (i + 1 < n) s.elements.push_back({top(i, j), top(i + 1, j)});
      if (j + 1 < n) s.elements.push_back({top(i, j), top(i, j + 1)});
    }
  s.restraints.clear();
  for (int j = 0; j < n; ++j)
    for (int i = 0; i < n; ++i)
      if (i == 0 || j == 0 || i == n - 1 || j == n - 1) {
        s.nodes.push_back({double(i), double(j), 0.0});
        const int foot = static_cast<int>(s.nodes.size());
        s.elements.push_back({foot, top(i, j)});
        s.restraints.push_back(std::to_string(foot) + " " + std::to_string(foot) + " 1 1 1");
      }
  ModelCheckKinds kinds;
  for (const K k : {K::LooseNode, K::LooseSupports, K::Mechanism}) kinds.on[static_cast<std::size_t>(k)] = false;
  Checked got = check(s.text(false), kinds);
  EXPECT_TRUE(got.items.empty()) << got.err;
  s.elements[0].second = top(n - 1, 5);  // the corner's first bar typed to the far edge: 14.9 m
  got = check(s.text(false), kinds);
  EXPECT_EQ(got.briefs(), std::vector<Item>({{K::LongBar, 0, 1, 0, 0}})) << got.err;
}

TEST(ModelCheck, WarningsNameTheRecordAndTheKind) {
  Small s = smallTruss();
  s.elements.push_back({3, 1});
  s.materials = {"1 3 0 2.1E5 240 240 0 0", "2 4 0 1.6E5 1180 1570 0 0"};
  // End-node form: the element's own record, line 17 (the header on line 1).
  Checked got = check(s.text(false));
  EXPECT_EQ(got.err,
            "roof.dat:17: warning: element 4 joins nodes 3 and 1 again, as element 3 does [model-check: twice]\n"
            "roof.dat:17: note: elements 4 and 3 have different material types (2 and 1): a cable beside a strut "
            "may be meant\n");

  Small u = smallTruss();
  u.nodes.push_back({5, 5});
  // Incidence-list form: the node's incidence record.
  got = check(u.text(true));
  ASSERT_EQ(got.items.size(), 1u);
  EXPECT_EQ(got.items[0].line, 18);
  EXPECT_EQ(got.err, "roof.dat:18: warning: node 4 is joined by no element [model-check: unjoined]\n");
  // End-node form: its coordinate record.
  got = check(u.text(false));
  EXPECT_EQ(got.err, "roof.dat:13: warning: node 4 is joined by no element [model-check: unjoined]\n");
}

TEST(ModelCheck, KindsThatAreOffAreNeitherLookedForNorTold) {
  Small s = smallTruss();
  s.nodes.push_back({5, 5});
  s.elements.push_back({3, 1});
  const std::vector<Item> both = {{K::BarTwice, 0, 4, 3, 0}, {K::UnjoinedNode, 4, 0, 0, 0}};
  EXPECT_EQ(check(s.text(false)).briefs(), both);
  ModelCheckKinds noTwice;
  noTwice.on[static_cast<std::size_t>(K::BarTwice)] = false;
  const Checked got = check(s.text(false), noTwice);
  EXPECT_EQ(got.briefs(), std::vector<Item>({{K::UnjoinedNode, 4, 0, 0, 0}}));
  EXPECT_EQ(got.err.find("twice"), std::string::npos);
  const Checked none = check(s.text(false), ModelCheckKinds{{false, false, false, false, false, false, false, false}});
  EXPECT_TRUE(none.items.empty());
  EXPECT_EQ(none.err, "");
}

// Correct structures: the bundled examples and the test structures of
// tests/models (written by tests/models/generate.py).
TEST(ModelCheck, SilentOnCorrectStructures) {
  const std::filesystem::path root(KORVAT_SOURCE_DIR);
  for (const char* file : {"examples/bridge.dat", "examples/roof.dat", "examples/cablenet.dat", "tests/models/tower.dat",
                           "tests/models/dome.dat", "tests/models/grid40.dat", "tests/models/cablenet_hypar.dat",
                           "tests/models/xtruss.dat"}) {
    SCOPED_TRACE(file);
    const Checked got = check(fromHeader(readText(root / file)));
    EXPECT_EQ(got.nerr, 0);
    EXPECT_TRUE(got.items.empty()) << got.err;
  }
}

// examples/errors.dat is wrong on purpose: its element 11 (the vertical from
// node 3 to node 7) is missing, which leaves the truss one bar short of a
// stable one.
TEST(ModelCheck, TheExampleWithErrorsIsAMechanism) {
  const Checked got =
      check(fromHeader(readText(std::filesystem::path(KORVAT_SOURCE_DIR) / "examples/errors.dat")));
  EXPECT_EQ(got.briefs(), std::vector<Item>({{K::Mechanism, 1, 0, 1, 8}}));
  EXPECT_NE(got.err.find("at least 1 motions (by count): 15 bars and supported directions for 16 degrees of freedom"),
            std::string::npos)
      << got.err;
}

// A double-layer grid of n x n top nodes with one planted mistake of each
// kind: a bar given twice, a node no bar joins, a separate triangle without
// support, a separate square pinned at one corner, a node 5 mm from a top node, a
// node on a top chord, a top chord with a mistyped end, a top node typed 20
// for 2.0 high.
TEST(ModelCheck, LargeGridWithOnePlantedMistakeOfEachKind) {
  const int n = 80;
  const double a = 3.0, depth = 2.0;
  auto top = [&](int i, int j) { return 1 + i + n * j; };
  auto bottom = [&](int i, int j) { return 1 + n * n + i + (n - 1) * j; };
  std::vector<std::vector<double>> nodes;
  for (int j = 0; j < n; ++j)
    for (int i = 0; i < n; ++i) nodes.push_back({i * a, j * a, depth});
  for (int j = 0; j + 1 < n; ++j)
    for (int i = 0; i + 1 < n; ++i) nodes.push_back({(i + 0.5) * a, (j + 0.5) * a, 0.0});
  std::vector<std::pair<int, int>> el;
  for (int j = 0; j < n; ++j)
    for (int i = 0; i + 1 < n; ++i) el.push_back({top(i, j), top(i + 1, j)});
  for (int i = 0; i < n; ++i)
    for (int j = 0; j + 1 < n; ++j) el.push_back({top(i, j), top(i, j + 1)});
  for (int j = 0; j + 1 < n; ++j)
    for (int i = 0; i + 2 < n; ++i) el.push_back({bottom(i, j), bottom(i + 1, j)});
  for (int i = 0; i + 1 < n; ++i)
    for (int j = 0; j + 2 < n; ++j) el.push_back({bottom(i, j), bottom(i, j + 1)});
  for (int j = 0; j + 1 < n; ++j)
    for (int i = 0; i + 1 < n; ++i)
      for (int t : {top(i, j), top(i + 1, j), top(i, j + 1), top(i + 1, j + 1)}) el.push_back({bottom(i, j), t});

  // The planted mistakes.
  const int far = top(40, 40);
  nodes[static_cast<std::size_t>(far - 1)][2] = 20.0;
  const int longBar = 1 + 10 * (n - 1) + 3;  // the top chord from top(3, 10) to top(4, 10)
  el[static_cast<std::size_t>(longBar - 1)].second = top(35, 11);
  el.push_back({top(21, 20), top(20, 20)});
  const int twice = static_cast<int>(el.size());
  const int twiceOf = 1 + 20 * (n - 1) + 20;
  const int base = static_cast<int>(nodes.size());
  nodes.push_back({-50.0, -50.0, 7.0});  // unjoined
  nodes.insert(nodes.end(), {{-30.0, 0.0, 0.0}, {-27.0, 0.0, 0.0}, {-28.5, 2.0, 0.0}});  // triangle
  el.insert(el.end(), {{base + 2, base + 3}, {base + 3, base + 4}, {base + 2, base + 4}});
  nodes.insert(nodes.end(), {{-30.0, 20.0, 0.0}, {-27.0, 20.0, 0.0}, {-27.0, 23.0, 0.0}, {-30.0, 23.0, 0.0}});  // square
  el.insert(el.end(), {{base + 5, base + 6}, {base + 6, base + 7}, {base + 7, base + 8}, {base + 8, base + 5}});
  nodes.push_back({30.0 * a + 0.005, 30.0 * a, depth});  // 5 mm from top(30, 30)
  el.insert(el.end(), {{base + 9, bottom(30, 30)}, {base + 9, bottom(29, 29)}});
  nodes.push_back({(60 + 0.5) * a, 60.0 * a, depth});  // on the chord top(60, 60)-top(61, 60)
  el.insert(el.end(), {{base + 10, bottom(60, 60)}, {base + 10, bottom(60, 59)}});
  const int onChord = 1 + 60 * (n - 1) + 60;

  Small s;
  s.ngl = 3;
  s.nodes = nodes;
  s.elements = el;
  s.restraints = {"1 1 1 1 1", std::to_string(n) + " " + std::to_string(n) + " 0 1 1",
                  std::to_string(n * n) + " " + std::to_string(n * n) + " 1 0 1",
                  std::to_string(base + 5) + " " + std::to_string(base + 5) + " 1 1 1"};
  for (int i = 2; i < n; ++i) s.restraints.push_back(std::to_string(i) + " " + std::to_string(i) + " 0 0 1");
  const Checked got = check(s.text(false));
  EXPECT_EQ(got.briefs(), std::vector<Item>({{K::BarTwice, 0, twice, twiceOf, 0},
                                             {K::UnjoinedNode, base + 1, 0, 0, 0},
                                             {K::UnsupportedPart, base + 2, 0, 0, 3},
                                             {K::NearNodes, base + 9, 0, top(30, 30), 0},
                                             {K::NodeOnBar, base + 10, 0, onChord, 0},
                                             {K::LongBar, 0, longBar, 0, 0},
                                             {K::FarNode, far, 0, 0, 0},
                                             // The square in the plane, pinned at one corner: its
                                             // other corners move out of its plane, and it turns
                                             // about its pin.
                                             {K::LooseNode, base + 6, 0, 1, 0},
                                             {K::LooseNode, base + 7, 0, 1, 0},
                                             {K::LooseNode, base + 8, 0, 1, 0},
                                             {K::LooseSupports, base + 5, 0, 3, 4}}))
      << got.err;
}

}  // namespace
}  // namespace korvat

namespace korvat {
namespace {

// The material kind on the three-bar truss: one material record (line 20 in
// the end-node form), each case the record, the values told (by kMaterial...)
// and the start of the first warning. A modulus not above 0 is told alone:
// the limit strains computed from it follow from it. The strains are shown as
// the listing shows them.
TEST(ModelCheck, MaterialDataThatCannotBeRight) {
  struct MaterialCase {
    const char* name;
    std::string record;
    std::vector<std::int32_t> told;
    std::string first;  // the first warning, from the kind's word on
  };
  const std::vector<MaterialCase> cases = {
      {"steel in kN and m2", "1 3 7.85 2.1E8 355000. 510000. 0.0 0.0", {}, ""},
      {"steel in N and mm2, limit strains given", "1 3 0 2.1E5 240 240 0.00114 0.05", {}, ""},
      {"a cable that may strain its own length", "1 3 0 2.1E5 240 240 1.0 1.0", {}, ""},
      {"the modulus with an area's magnitude",
       "1 3 7.85 0.0060 355000. 510000. 0 0",
       {kMaterialElim1, kMaterialElim2},
       "ELIM1 of material type 1 is 5.916667E+07 = SIGMA1 / Y0 = 355000 / 0.006, above 1: Y0 typed in another unit, "
       "or with an area's magnitude? [model-check: material]"},
      {"the modulus in kN/m2 against stresses in N/mm2", "1 3 0 2.1E8 240 240 0 0", {}, ""},
      {"a modulus of 0", "1 3 0 0 240 240 0 0", {kMaterialModulus},
       "Y0 of material type 1 is 0, not a positive modulus: the limit strains computed from it are not finite "
       "[model-check: material]"},
      {"a negative modulus", "1 3 0 -2.1E5 240 240 0 0", {kMaterialModulus},
       "Y0 of material type 1 is -210000, not a positive modulus: a sign typed by mistake? [model-check: material]"},
      {"a modulus of 0 and a strain given as a stress", "1 3 0 0 240 240 240 0.001",
       {kMaterialModulus, kMaterialElim1}, ""},
      {"a limit stress of 0", "1 3 0 2.1E5 0 240 0 0", {kMaterialElim1},
       "ELIM1 of material type 1 is 0. = SIGMA1 / Y0 = 0 / 210000, not above 0: SIGMA1 is not a positive stress "
       "[model-check: material]"},
      {"a strain given in percent", "1 3 0 2.1E5 240 240 0.2 15", {kMaterialElim2},
       "ELIM2 of material type 1 is given as 15., above 1: a stress, or a strain in percent, typed for the limit "
       "strain? [model-check: material]"},
      {"a negative strain given", "1 3 0 2.1E5 240 240 -0.001 0", {kMaterialElim1},
       "ELIM1 of material type 1 is given as -1.E-03, not above 0: a limit strain is a positive fraction "
       "[model-check: material]"},
  };
  for (const MaterialCase& c : cases) {
    SCOPED_TRACE(c.name);
    Small s = smallTruss();
    s.materials = {c.record};
    const Checked got = check(s.text(false));
    std::vector<std::int32_t> told;
    for (const ModelCheckItem& i : got.items) {
      EXPECT_EQ(i.kind, K::Material);
      EXPECT_EQ(i.line, 20);
      EXPECT_EQ(i.other, 1);
      told.push_back(i.size);
    }
    EXPECT_EQ(told, c.told) << got.err;
    EXPECT_EQ(got.nerr, 0);
    EXPECT_FALSE(got.listingTouched);
    if (!c.first.empty()) {
      EXPECT_EQ(got.err.substr(0, got.err.find('\n')), "roof.dat:20: warning: " + c.first);
    }
  }

  // The second of two types, at its own record; the listing keeps the values.
  Small two = smallTruss();
  two.materials = {"1 2 0 2.1E5 240 240 0 0", "2 3 0 1.6E5 1180 1570 0 150"};
  Checked got = check(two.text(false));
  EXPECT_EQ(got.briefs(), std::vector<Item>({{K::Material, 0, 0, 2, kMaterialElim2}}));
  ASSERT_EQ(got.items.size(), 1u);
  EXPECT_EQ(got.items[0].line, 21);

  // Off: neither found nor told.
  Small bad = smallTruss();
  bad.materials = {"1 3 0 0.0060 355 510 0 0"};
  ModelCheckKinds noMaterial;
  noMaterial.on[static_cast<std::size_t>(K::Material)] = false;
  got = check(bad.text(false), noMaterial);
  EXPECT_TRUE(got.items.empty());
  EXPECT_EQ(got.err, "");
}

}  // namespace
}  // namespace korvat
