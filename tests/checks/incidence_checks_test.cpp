/*
 * Runs the check of incidence lists, coordinates and material bounds on hand-built models and
 * compares the listing, the register IERR and the count NERR with what is expected. Small builders
 * compose the expected listing in the order the check writes it: node by node a repeated element
 * and then the later nodes at the same place, and after the last node one type line per slot that
 * was set. Most cases plant single faults in a quiet model; the larger ones compare with a
 * pairwise search or with known pairs among 100000 nodes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "support/model_builder.h"
#include "support/stage_fixture.h"
#include "checks/checks.h"
#include "model/coordinate_groups.h"
#include "text/fields.h"
#include "text/layout.h"

namespace korvat {
namespace {

using testing::giveEverything;
using testing::setCoordinates;
using testing::setEnds;
using testing::setList;
using testing::shapeModel;
using testing::StageFixture;

// Node numbers take four columns, or their own width when they need more.
std::string node4(std::int32_t node) { return formatInt(node, widened(4, node)); }
// Expected once per node, whatever the number of repeated entries in its list.
std::string lineA(std::int32_t node) {
  return "\n    ** ERROR: Identical Incident Elements in node" + node4(node) + "\n";
}
// The lower node number comes first. Nodes 1 and 3 read "   1,   3*", while wider numbers push the
// rest of the line to the right.
std::string lineB(std::int32_t i, std::int32_t j) {
  return "\n\n    ** ERROR:  * Nodes with Identical Coordinates :" + node4(i) + "," + node4(j) + "*\n\n";
}
// The line that closes the report for one slot. It follows the node lines and appears once per
// slot, not once per fault.
std::string lineR(std::int32_t code) {
  char buf[80];
  std::snprintf(buf, sizeof buf, "\n** ERROR TYPE %3d - Check the data according to error code.\n", code);
  return buf;
}

// Four nodes of a plane truss with two elements, every record accepted and
// nothing to report.
void cleanModel(StageFixture& r) {
  // NEL is 3: elements 1, 2 and 3 chain the nodes 1-2, 2-3 and 3-4. In a list the first slot holds
  // the element that ends at the node and the second the one that begins there. The nodes are the
  // corners of a unit square, so no two coincide.
  shapeModel(r.model, 4, 3, 2, 2);
  giveEverything(r.model);
  setCoordinates(r.model, 1, {0, 0});
  setCoordinates(r.model, 2, {1, 0});
  setCoordinates(r.model, 3, {1, 1});
  setCoordinates(r.model, 4, {0, 1});
  setList(r.model, 1, {0, 1});
  setList(r.model, 2, {1, 2});
  setList(r.model, 3, {2, 3});
  setList(r.model, 4, {3, 0});
}

TEST(IncidenceChecks, CleanModelWritesNothingAndResetsTheRegister) {
  StageFixture r;
  cleanModel(r);
  // Stale values in the register and in NERR must not survive: the check clears both before it
  // counts.
  for (auto& slot : r.model.IERR.slots) slot = 99;
  r.model.NERR = 7;
  // The empty braces give reader counts without a fault, which leaves the model as the sole source
  // of errors.
  checkIncidenceAndCoordinates(r.model, {}, r.report);
  EXPECT_EQ(r.listing.text, "");
  EXPECT_EQ(r.model.NERR, 0);
  for (std::size_t s = 1; s <= 21; ++s) EXPECT_EQ(r.model.IERR[s], 0) << "slot " << s;
}

struct CountCase {
  const char* what;
  // Takes both arguments because the counts lie in two places: NNEI, NCOORD and NCHAR in the
  // model, the others in ReaderCounts.
  std::function<void(Model&, ReaderCounts&)> fault;
  std::size_t slot;
  std::int32_t code;
};

// Codes 200 to 209 belong to slots 1 to 10, and 213 to slot 13. The model's counts are compared
// for equality, so NNEI 3 and NCOORD 5 are both faults against four nodes. A reader count is a
// fault when it is not zero, even when negative.
TEST(IncidenceChecks, EachCountSetsItsOwnSlot) {
  const CountCase cases[] = {
      {"NNEI", [](Model& m, ReaderCounts&) { m.NNEI = 3; }, 1, 200},
      {"nNeiNodeLow", [](Model&, ReaderCounts& c) { c.nNeiNodeLow = 1; }, 2, 201},
      {"nNeiNodeHigh", [](Model&, ReaderCounts& c) { c.nNeiNodeHigh = 4; }, 3, 202},
      {"NCOORD", [](Model& m, ReaderCounts&) { m.NCOORD = 5; }, 4, 203},
      {"nCoordNodeLow", [](Model&, ReaderCounts& c) { c.nCoordNodeLow = 2; }, 5, 204},
      {"nCoordNodeHigh", [](Model&, ReaderCounts& c) { c.nCoordNodeHigh = 1; }, 6, 205},
      {"NCHAR", [](Model& m, ReaderCounts&) { m.NCHAR = 4; }, 7, 206},
      {"nGroupBound", [](Model&, ReaderCounts& c) { c.nGroupBound = 1; }, 8, 207},
      {"nGroupHigh", [](Model&, ReaderCounts& c) { c.nGroupHigh = 1; }, 9, 208},
      {"nBadType", [](Model&, ReaderCounts& c) { c.nBadType = 3; }, 10, 209},
      {"nNeiElemHigh", [](Model&, ReaderCounts& c) { c.nNeiElemHigh = 1; }, 13, 213},
      {"negative count", [](Model&, ReaderCounts& c) { c.nBadType = -1; }, 10, 209},
  };
  for (const auto& c : cases) {
    StageFixture r;
    cleanModel(r);
    ReaderCounts counts;
    c.fault(r.model, counts);
    checkIncidenceAndCoordinates(r.model, counts, r.report);
    // The whole register is looked at, so a fault that also set a neighbouring slot would fail the
    // case.
    for (std::size_t s = 1; s <= 21; ++s) EXPECT_EQ(r.model.IERR[s], s == c.slot ? c.code : 0) << c.what << " slot " << s;
    EXPECT_EQ(r.model.NERR, 1) << c.what;
    EXPECT_EQ(r.listing.text, lineR(c.code)) << c.what;
  }
}

// Raises the fifteen faults together. The type lines follow the slots and not the codes: 213 sits
// in slot 13, 212 in slot 14 and 214 in slot 15.
TEST(IncidenceChecks, ErrorTypeLinesFollowTheSlotsWith213Before212) {
  for (bool ro : {false, true}) {
    StageFixture r(ro);
    cleanModel(r);
    Model& m = r.model;
    m.NNEI = 0;
    m.NCOORD = 0;
    m.NCHAR = 0;
    setList(r.model, 1, {1, 1});                  // 210
    setCoordinates(r.model, 2, {0, 0});                    // 211 with node 1
    m.mat(1).ELMAX = 2;                 // 214: bounds end before NEL = 3
    m.mat(2).ELMAX = 1;                 // 212: out of order
    // Sets the eight reader counts. With the three model counts and the codes 210, 211, 212 and
    // 214 planted above, this makes the 15 of NERR.
    ReaderCounts c{1, 1, 1, 1, 1, 1, 1, 1};
    checkIncidenceAndCoordinates(r.model, c, r.report);
    EXPECT_EQ(m.NERR, 15);
    // The lines found node by node come before the first type line: node 1 has its repeated
    // element, then its pair with node 2.
    std::string want = ro ? "\n    ** EROARE: Elemente incidente identice in nodul   1\n"
                            "\n\n    ** EROARE: Noduri cu coordonate identice :   1,   2*\n\n"
                          : lineA(1) + lineB(1, 2);
    for (int code : {200, 201, 202, 203, 204, 205, 206, 207, 208, 209, 210, 211, 213, 212, 214}) {
      if (ro) {
        char buf[80];
        std::snprintf(buf, sizeof buf, "\n** EROARE TIP %3d - Verifica datele conform codului erorii.\n", code);
        want += buf;
      } else {
        want += lineR(code);
      }
    }
    EXPECT_EQ(r.listing.text, want) << (ro ? "Romanian" : "English");
  }
}

struct ListCase {
  std::int32_t max;
  std::vector<std::int32_t> list;
  // True when a nonzero entry occurs twice and at least one entry of the list is positive.
  bool identical;
};

// Rejected marks alone do not make a node take part, so {-1, -1, 0} passes; beside a positive
// entry they are compared like element numbers, so {-1, 5, -1} is a fault. Zeros are skipped,
// however often they occur.
TEST(IncidenceChecks, IdenticalIncidentElements) {
  const ListCase cases[] = {
      {4, {4, 9, 4, 0}, true},     // once, however many equal pairs
      {4, {4, 4, 4, 4}, true},
      {3, {-1, 5, -1}, true},      // rejected marks count as entries
      {4, {0, 0, 7, 0}, false},    // empty slots are not entries
      {3, {-1, -1, 0}, false},     // no positive entry: the node is skipped
      {3, {0, -2, -2}, false},
      {4, {-1, 5, -2, 6}, false},
      {1, {8}, false},
      {0, {}, false},
  };
  for (const auto& c : cases) {
    StageFixture r;
    shapeModel(r.model, 2, 9, 2, c.max);
    giveEverything(r.model);
    setCoordinates(r.model, 1, {0, 0});
    setCoordinates(r.model, 2, {5, 0});
    setList(r.model, 2, c.list);
    checkIncidenceAndCoordinates(r.model, {}, r.report);
    EXPECT_EQ(r.model.IERR[11], c.identical ? 210 : 0) << ::testing::PrintToString(c.list);
    // Compared by its beginning, because the type line follows when the fault is found.
    EXPECT_EQ(r.listing.text.starts_with(lineA(2)), c.identical) << ::testing::PrintToString(c.list);
  }
}

// A list of 5000 entries has about 12.5 million pairs, and the equal pair here sits in its first
// and last slots, so a search that looked at neighbouring slots alone would miss it.
TEST(IncidenceChecks, LongListsFindTheirRepeatedEntry) {
  const std::int32_t max = 5000;
  StageFixture r;
  shapeModel(r.model, 2, max, 2, max);
  giveEverything(r.model);
  setCoordinates(r.model, 2, {1, 0});
  for (std::int32_t s = 1; s <= max; ++s) {
    r.model.nei(1, s) = s;
    // Node 2 counts down from 5000 to 1 while node 1 counts up, so both lists are free of repeats
    // until the last slot of node 2 is overwritten.
    r.model.nei(2, s) = max + 1 - s;
  }
  r.model.nei(2, max) = max;  // the first entry again, at the far end
  checkIncidenceAndCoordinates(r.model, {}, r.report);
  EXPECT_EQ(r.listing.text, lineA(2) + lineR(210));
}

struct CoordCase {
  const char* what;
  std::int32_t ngl;
  std::vector<float> a, b;
  bool identical;
};

// Equality is that of the float comparison: +0.0 equals -0.0, NaN equals nothing, and one unit in
// the last place is a difference. Nodes that both lack coordinates hold the same mark and are
// reported as a pair. With no directions there would be nothing to differ, yet no pair is
// reported.
TEST(IncidenceChecks, IdenticalCoordinatesAreExactSinglePrecisionEquality) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  const CoordCase cases[] = {
      {"equal X and Y, Z differs", 3, {1, 2, 3}, {1, 2, 4}, false},
      {"all three equal", 3, {1, 2, 3}, {1, 2, 3}, true},
      {"plane, X and Y equal", 2, {1.5f, -2}, {1.5f, -2}, true},
      {"first differs", 2, {1, 2}, {7, 2}, false},
      {"one ulp apart", 2, {1, 2}, {std::nextafter(1.0f, 2.0f), 2}, false},
      {"+0.0 equals -0.0", 3, {0.0f, -0.0f, 1}, {-0.0f, 0.0f, 1}, true},
      {"a NaN equals nothing", 2, {nan, 1}, {nan, 1}, false},
      {"a NaN after equal values", 2, {1, nan}, {1, nan}, false},
      {"infinities are equal", 2, {inf, 0}, {inf, 0}, true},
      {"one direction", 1, {4}, {4}, true},
      {"no direction: nothing compared", 0, {}, {}, false},
      {"both lack coordinates", 2, {kNoCoordinate, kNoCoordinate}, {kNoCoordinate, kNoCoordinate}, true},
  };
  for (const auto& c : cases) {
    StageFixture r;
    shapeModel(r.model, 3, 2, c.ngl, 2);
    giveEverything(r.model);
    setCoordinates(r.model, 1, c.a);
    setCoordinates(r.model, 3, c.b);
    // Node 2 is put elsewhere, so the pair under test is nodes 1 and 3, which are not neighbours.
    if (c.ngl > 0) setCoordinates(r.model, 2, std::vector<float>(static_cast<std::size_t>(c.ngl), 99.0f));
    // A positive entry in each list lets the three nodes take part; without it no coordinates
    // would be compared.
    setList(r.model, 1, {1, 0});
    setList(r.model, 2, {2, 1});
    setList(r.model, 3, {0, 2});
    checkIncidenceAndCoordinates(r.model, {}, r.report);
    EXPECT_EQ(r.model.IERR[12], c.identical ? 211 : 0) << c.what;
    EXPECT_EQ(r.listing.text, c.identical ? lineB(1, 3) + lineR(211) : "") << c.what;
  }
}

// Four nodes at one place would give six pairs. Nodes 2 and 3 have no positive entry and drop out,
// which leaves 1 and 4; the search has to step over the two between them.
TEST(IncidenceChecks, NodesThatTakeNoPartAreNotPaired) {
  StageFixture r;
  shapeModel(r.model, 4, 2, 2, 2);
  giveEverything(r.model);
  for (std::int32_t n = 1; n <= 4; ++n) setCoordinates(r.model, n, {3, 3});
  setList(r.model, 1, {1, 0});
  setList(r.model, 2, {0, 0});    // no entry
  setList(r.model, 3, {-1, -1});  // rejected entries only
  setList(r.model, 4, {0, 1});
  checkIncidenceAndCoordinates(r.model, {}, r.report);
  EXPECT_EQ(r.listing.text, lineB(1, 4) + lineR(211));
}

TEST(IncidenceChecks, LastTwoNodesPairAndLinesComeNodeByNode) {
  StageFixture r;
  shapeModel(r.model, 6, 6, 2, 2);
  giveEverything(r.model);
  // The odd nodes share one place and the even nodes another, giving three pairs in each group.
  const float xs[6][2] = {{5, 5}, {1, 1}, {5, 5}, {1, 1}, {5, 5}, {1, 1}};
  for (std::int32_t n = 1; n <= 6; ++n) {
    setCoordinates(r.model, n, {xs[n - 1][0], xs[n - 1][1]});
    setList(r.model, n, {n, 0});
  }
  setList(r.model, 3, {3, 3});
  checkIncidenceAndCoordinates(r.model, {}, r.report);
  // Lines are ordered by the lower node and then by the higher, not group by group: 1-5 is
  // followed by 2-4. The repeated element of node 3 comes just before that node's own pair.
  EXPECT_EQ(r.listing.text, lineB(1, 3) + lineB(1, 5) + lineB(2, 4) + lineB(2, 6) + lineA(3) + lineB(3, 5) +
                                lineB(4, 6) + lineR(210) + lineR(211));
  EXPECT_EQ(r.model.NERR, 2);
}

// Checks A and B as a plain pairwise comparison, for comparison with the
// grouped one.
std::string pairwiseReference(const Model& m) {
  // A node takes part when its list has a positive entry; this holds for both the repeated
  // elements and the coordinates.
  auto takes = [&m](std::int32_t n) {
    for (std::int32_t s = 1; s <= m.MAX; ++s)
      if (m.nei(n, s) > 0) return true;
    return false;
  };
  std::string text;
  for (std::int32_t i = 1; i <= m.NN; ++i) {
    if (!takes(i)) continue;
    bool same = false;
    for (std::int32_t a = 1; a <= m.MAX; ++a)
      for (std::int32_t b = a + 1; b <= m.MAX; ++b)
        if (m.nei(i, a) != 0 && m.nei(i, a) == m.nei(i, b)) same = true;
    if (same) text += lineA(i);
    for (std::int32_t j = i + 1; j <= m.NN; ++j) {
      // Without directions the loop below would leave equal true for any two nodes, so that case
      // is excluded here.
      if (!takes(j) || m.NGL <= 0) continue;
      bool equal = true;
      for (std::int32_t d = 1; d <= m.NGL && equal; ++d) equal = m.x0(i, d) == m.x0(j, d);
      if (equal) text += lineB(i, j);
    }
  }
  return text;
}

TEST(IncidenceChecks, GroupedComparisonWritesThePairwiseLines) {
  // The pool holds the awkward values: both zeros, NaN and the mark for missing coordinates. Odd
  // rounds draw from the first three alone, which makes equal nodes far more frequent.
  const float pool[] = {0.0f, -0.0f, 1.0f, 2.5f, std::numeric_limits<float>::quiet_NaN(), kNoCoordinate};
  // A fixed seed gives the same 300 models in every run, so a round number in a failure message
  // can be reproduced.
  std::mt19937 rng(20240304);
  for (int round = 0; round < 300; ++round) {
    StageFixture r;
    const auto pick = [&rng](int n) { return static_cast<std::int32_t>(rng() % static_cast<unsigned>(n)); };
    const std::int32_t nn = 1 + pick(40), ngl = pick(4), max = pick(5);
    shapeModel(r.model, nn, 6, ngl, max);
    giveEverything(r.model);
    for (std::int32_t n = 1; n <= nn; ++n) {
      for (std::int32_t d = 1; d <= ngl; ++d) r.model.x0(n, d) = pool[pick(round % 2 ? 3 : 6)];
      // Entries run from -2 to 6, mixing rejected marks, empty slots and the six element numbers.
      for (std::int32_t s = 1; s <= max; ++s) r.model.nei(n, s) = pick(9) - 2;
    }
    const std::string want = pairwiseReference(r.model);
    checkIncidenceAndCoordinates(r.model, {}, r.report);
    ASSERT_TRUE(r.listing.text.starts_with(want)) << "round " << round;
    // What follows the expected lines must be nothing or a type line. A surplus node line would
    // start differently and fail, so the comparison works in both directions.
    const std::string rest = r.listing.text.substr(want.size());
    EXPECT_TRUE(rest.empty() || rest.starts_with("\n** ERROR TYPE ")) << "round " << round;
  }
}

// The same search at a size where comparing every pair would take about five thousand million
// comparisons.
TEST(IncidenceChecks, PlantedPairsAmongManyNodes) {
  const std::int32_t nn = 100000;
  StageFixture r;
  shapeModel(r.model, nn, nn - 1, 3, 2);
  giveEverything(r.model);
  // A grid of distinct nodes, with +0.0 and -0.0 among the coordinates.
  for (std::int32_t n = 1; n <= nn; ++n) {
    // The node index is split into places on a 100 by 100 by 10 grid: 7122 gives column 22, row 71
    // and layer 0. The steps are exact in a float, so no two grid points round to the same
    // coordinates.
    const std::int32_t k = n - 1;
    setCoordinates(r.model, n, {static_cast<float>(k % 100) * 0.25f - 12.0f, static_cast<float>(k / 100 % 100) * -0.5f,
             static_cast<float>(k / 10000) * 1.5f - 4.5f});
    setList(r.model, n, {n - 1, n < nn ? n : 0});
  }
  auto copy = [&r](std::int32_t from, std::int32_t to) {
    setCoordinates(r.model, to, {r.model.x0(from, 1), r.model.x0(from, 2), r.model.x0(from, 3)});
  };
  // Planted: nodes copied onto later ones, the last two nodes, -0.0 for
  // +0.0, and one copy on a node that takes no part (not reported).
  copy(17, 7123);
  // The copies lie far apart in node number, so finding them cannot depend on nearness.
  copy(1234, 71234);
  copy(nn - 1, nn);
  setCoordinates(r.model, 5001, {-0.0f, -0.0f, r.model.x0(49, 3)});
  // Node 49 gets +0.0 where node 5001 has -0.0. The third coordinate of node 49 was read above and
  // is written back unchanged, which the assertion confirms.
  setCoordinates(r.model, 49, {0.0f, 0.0f, r.model.x0(49, 3)});
  ASSERT_EQ(r.model.x0(49, 3), r.model.x0(5001, 3));
  copy(3, 60000);
  // Node 60000 lies on node 3 but has no positive entry, so the check leaves this pair out.
  setList(r.model, 60000, {0, -1});
  checkIncidenceAndCoordinates(r.model, {}, r.report);
  // Node numbers above 9999 are written whole.
  EXPECT_EQ(r.listing.text, lineB(17, 7123) + lineB(49, 5001) + lineB(1234, 71234) + lineB(nn - 1, nn) + lineR(211));
  // Spells the widened numbers out literally, so this line does not rest on the helper that builds
  // the other expectations.
  EXPECT_EQ(lineB(nn - 1, nn), "\n\n    ** ERROR:  * Nodes with Identical Coordinates :99999,100000*\n\n");

  // With each node marked as taking part, the grouping itself must also find 3 and 60000, the pair
  // the check left out.
  std::vector<std::uint8_t> all(static_cast<std::size_t>(nn), 1);
  const std::vector<std::int32_t> next = nextIdenticalNode(r.model, all);
  std::vector<std::pair<std::int32_t, std::int32_t>> links;
  // An entry of 0 means no later node at the same place; otherwise it is the number of the next
  // one.
  for (std::int32_t i = 1; i <= nn; ++i)
    if (next[static_cast<std::size_t>(i - 1)] != 0) links.emplace_back(i, next[static_cast<std::size_t>(i - 1)]);
  const std::vector<std::pair<std::int32_t, std::int32_t>> planted{
      {3, 60000}, {17, 7123}, {49, 5001}, {1234, 71234}, {nn - 1, nn}};
  EXPECT_EQ(links, planted);
}

// The bounds of the five material types in order, -1 for an unused one, with the outcome expected
// for codes 212 and 214.
struct BoundCase {
  std::vector<std::int32_t> elmax;
  std::int32_t nel;
  bool outOfOrder, endsEarly;
};

// Bounds may repeat but not fall. The walk ends at NEL or beyond, at a later -1, or after the
// fifth type. In {5, 3, 20, 1, -1} the 3 gives 212, the walk goes on to 20 and stops there, so 214
// does not follow. In {4, 8, 12, 16, 19} no bound reaches 20, which gives 214 alone.
TEST(IncidenceChecks, MaterialBounds) {
  const BoundCase cases[] = {
      {{10, 5, -1, -1, -1}, 20, true, true},
      {{10, 10, 20, -1, -1}, 20, false, false},
      {{-1, -1, -1, -1, -1}, 20, true, false},   // 212 alone
      {{0, 20, -1, -1, -1}, 20, true, false},
      {{20, 3, -1, -1, -1}, 20, false, false},   // first bound NEL: nothing more looked at
      {{5, 30, -1, -1, -1}, 20, false, false},   // bounds beyond NEL are accepted
      {{5, 10, -1, 20, -1}, 20, false, true},    // the walk stops at the first -1
      {{5, 3, 20, 1, -1}, 20, true, false},      // stops at NEL; the walk went on after 212
      {{8, 12, 4, 6, 9}, 20, true, true},
      {{4, 8, 12, 16, 20}, 20, false, false},
      {{4, 8, 12, 16, 19}, 20, false, true},
  };
  for (const auto& c : cases) {
    StageFixture r;
    cleanModel(r);
    r.model.NEL = c.nel;
    // NCHAR follows NEL, or the count check of slot 7 would add its own error to each case.
    r.model.NCHAR = c.nel;
    for (std::int32_t t = 1; t <= 5; ++t) r.model.mat(t).ELMAX = c.elmax[static_cast<std::size_t>(t - 1)];
    checkIncidenceAndCoordinates(r.model, {}, r.report);
    const std::string name = ::testing::PrintToString(c.elmax);
    EXPECT_EQ(r.model.IERR[14], c.outOfOrder ? 212 : 0) << name;
    EXPECT_EQ(r.model.IERR[15], c.endsEarly ? 214 : 0) << name;
    EXPECT_EQ(r.listing.text, (c.outOfOrder ? lineR(212) : "") + (c.endsEarly ? lineR(214) : "")) << name;
    EXPECT_EQ(r.model.NERR, (c.outOfOrder ? 1 : 0) + (c.endsEarly ? 1 : 0)) << name;
  }
}

// Three repeated elements and two pairs make five node lines but NERR 2, because a slot counts
// once when it is set.
TEST(IncidenceChecks, EachSlotCountsOnceHoweverManyNodes) {
  StageFixture r;
  cleanModel(r);
  setList(r.model, 1, {1, 1});
  setList(r.model, 2, {2, 2});
  setList(r.model, 3, {3, 3});
  // Moves node 4 onto node 1, and the next line moves node 2 onto node 3, so each of the two
  // places holds one pair.
  setCoordinates(r.model, 4, {0, 0});  // pairs (1, 4)
  setCoordinates(r.model, 2, {1, 1});  // and (2, 3)
  checkIncidenceAndCoordinates(r.model, {}, r.report);
  EXPECT_EQ(r.model.NERR, 2);
  EXPECT_EQ(r.listing.text, lineA(1) + lineB(1, 4) + lineA(2) + lineB(2, 3) + lineA(3) + lineR(210) + lineR(211));
}

}  // namespace
}  // namespace korvat
