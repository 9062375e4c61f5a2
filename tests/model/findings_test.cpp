// What follows from what among the findings of the model check and the coded
// errors before them, as a table: each rule once, and the findings that no
// rule ties to another, which stay causes of their own.
#include "model/findings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/model_builder.h"

namespace korvat {
namespace {

// Two parts: nodes 1-4 joined by elements 1-3 (1-2, 2-3, 3-4), nodes 5-6 by
// element 4; element 5 has no end nodes.
Model twoParts() {
  Model m;
  // NEI keeps its -1 placeholders, so only NI and NF join nodes here. They start at 0, and the {0,
  // 0} row leaves element 5 as an element whose ends were never given.
  testing::shapeModel(m, 6, 5, 2, 4);
  const std::int32_t ends[][2] = {{1, 2}, {2, 3}, {3, 4}, {5, 6}, {0, 0}};
  for (std::size_t e = 0; e < 5; ++e) {
    m.NI[e] = ends[e][0];
    m.NF[e] = ends[e][1];
  }
  return m;
}

// Builds a finding from its kind, items and part alone; the line, the values and the rest stay
// zero or empty, so the expected causes cannot rest on them. In the cases a part goes by its
// lowest node, 1 for nodes 1-4 and 5 for nodes 5-6, while findings about single items leave it 0.
Finding finding(ModelCheckKind kind, std::vector<std::int32_t> nodes, std::vector<std::int32_t> elements,
                std::int32_t part = 0) {
  Finding f{kind, 0, {}, {}, 0, 0.0, 0, {}};
  for (const std::int32_t n : nodes) f.items.node(n);
  for (const std::int32_t e : elements) f.items.element(e);
  f.part = part;
  return f;
}

// Builds a coded error whose handle is what an expected result refers to and whose line decides
// between several candidates. The 217 is the same for every error, so no case can depend on it.
Diagnostics::Shown error(std::int64_t handle, std::int64_t line, std::vector<std::int32_t> nodes,
                         std::vector<std::int32_t> elements) {
  Diagnostics::Shown s{handle, line, 217, {}};
  for (const std::int32_t n : nodes) s.items.node(n);
  for (const std::int32_t e : elements) s.items.element(e);
  return s;
}

using K = ModelCheckKind;

TEST(Findings, WhatFollowsFromWhat) {
  struct Case {
    const char* what;
    std::vector<Diagnostics::Shown> errors;
    std::vector<Finding> findings;
    std::vector<FollowsFrom> expected;  // per finding
  };
  // A finding that follows from nothing is expected as the default FollowsFrom. The two helpers
  // below fill one field each and set the other to -1: `shown` takes the handle of an error, `of`
  // the index of another finding in the same case.
  const FollowsFrom cause{};
  const auto shown = [](std::int64_t h) { return FollowsFrom{h, -1}; };
  const auto of = [](std::int32_t k) { return FollowsFrom{-1, k}; };
  // Ends of bars count even when the finding does not list them: with node 1 far, node 4 on
  // element 1 follows from it, because element 1 runs from node 1 to node 2. Causes may stand
  // later in the list, as in of(2) and of(3). In the chain case the near nodes {2, 5} share node 2
  // with the long bar, which itself follows from error 9 through element 1, so both are expected
  // to name error 9 and not each other.
  const Case cases[] = {
      {"a part without errors is a cause", {}, {finding(K::Mechanism, {1}, {}, 1)}, {cause}},
      {"a part follows from an error about one of its nodes",
       {error(7, 30, {5}, {}), error(8, 20, {3}, {})},
       {finding(K::Mechanism, {1}, {}, 1)},
       {shown(8)}},
      {"a part follows from an error about one of its elements, the one of the lowest line",
       {error(3, 40, {}, {2}), error(4, 12, {}, {3})},
       {finding(K::UnsupportedPart, {1}, {}, 1)},
       {shown(4)}},
      {"an error in another part leaves the part a cause", {error(3, 40, {6}, {4})},
       {finding(K::Mechanism, {1}, {}, 1)}, {cause}},
      {"an error about an element without end nodes touches no part", {error(3, 40, {}, {5})},
       {finding(K::Mechanism, {1}, {}, 1), finding(K::Mechanism, {5}, {}, 5)}, {cause, cause}},
      {"an item follows from an error that shares a node or an element with it",
       {error(1, 10, {3}, {}), error(2, 11, {}, {4})},
       {finding(K::UnjoinedNode, {3}, {}), finding(K::BarTwice, {5, 6}, {4, 1}), finding(K::FarNode, {2}, {})},
       {shown(1), shown(2), cause}},
      {"an item in an erroneous part but sharing nothing is a cause", {error(1, 10, {1}, {})},
       {finding(K::NearNodes, {2, 3}, {})}, {cause}},
      {"a node on a long bar, and a near node at its end, follow from it",
       {},
       {finding(K::NodeOnBar, {3}, {1}), finding(K::NearNodes, {4, 2}, {}), finding(K::LongBar, {1, 2}, {1})},
       {of(2), of(2), cause}},
      {"a node on a bar of a far node, the far node on a bar, a near far node follow from it",
       {},
       {finding(K::NodeOnBar, {4}, {1}), finding(K::NodeOnBar, {1}, {4}), finding(K::NearNodes, {1, 6}, {}),
        finding(K::FarNode, {1}, {})},
       {of(3), of(3), of(3), cause}},
      {"a node on another bar, and near nodes elsewhere, are causes",
       {},
       {finding(K::NodeOnBar, {5}, {2}), finding(K::NearNodes, {5, 6}, {}), finding(K::LongBar, {1, 2}, {1})},
       {cause, cause, cause}},
      {"a long bar that follows from an error takes what follows from it along",
       {error(9, 5, {}, {1})},
       {finding(K::NearNodes, {2, 5}, {}), finding(K::LongBar, {1, 2}, {1})},
       {shown(9), shown(9)}},
      {"long bars and far nodes do not follow from each other", {},
       {finding(K::LongBar, {1, 2}, {1}), finding(K::FarNode, {1}, {})}, {cause, cause}},
  };
  // One model serves all cases, which is possible because it is const: no case can change the
  // parts that the next one relies on.
  const Model m = twoParts();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<FollowsFrom> got = causesOf(m, c.findings, c.errors);
    // Must hold before the loop, which indexes both vectors with the same k. A mismatch ends the
    // whole test, so later cases are then not run.
    ASSERT_EQ(got.size(), c.expected.size());
    for (std::size_t k = 0; k < got.size(); ++k) {
      // Both fields are compared, so a finding tied to the right error but also to another finding
      // would fail.
      EXPECT_EQ(got[k].shown, c.expected[k].shown) << "finding " << k;
      EXPECT_EQ(got[k].finding, c.expected[k].finding) << "finding " << k;
    }
  }
}

// What follows from a read slip: an item of the slipped block whose record
// it cost, by the kind of item the block's records name, or, for what counts
// the block's records, any record it cost.
TEST(Findings, WhatFollowsFromAReadSlip) {
  ReadSlip nodes;
  nodes.block = Block::Coordinates;
  // The range includes both ends: the cases expect node 6 to be among the nodes it cost and node 7
  // not.
  nodes.nodes = {{4, 6}};
  nodes.elements = {{1, 9}};  // not what coordinate records name
  // Takes over both ranges and changes only the block. Elements 1 to 9, ignored under the
  // coordinates, now count, which is why element 2 is expected to follow even though the item
  // names the other form of the topology.
  ReadSlip lists = nodes;
  lists.block = Block::IncidenceLists;
  ReadSlip records;
  records.block = Block::ElementRecords;
  // Two separate ranges with a gap: element 8 lies in the second, element 5 in neither. Node 3 in
  // the cases has the same number as the first range, which shows that node numbers must not be
  // looked up among elements.
  records.elements = {{3, 3}, {7, 8}};
  ReadSlip types;
  types.block = Block::Materials;
  types.types = {{2, 2}};
  const ReadSlip none;
  struct SlipCase {
    const char* what;
    // A reference, so the slips above have to outlive the table; they are locals of the same test,
    // declared before it.
    const ReadSlip& slip;
    Block block;
    DiagnosticItems items;
    SlipScope scope;
    bool follows;
  };
  const SlipCase cases[] = {
      {"a node it cost", nodes, Block::Coordinates, DiagnosticItems{}.node(5), SlipScope::Items, true},
      {"one of two nodes it cost", nodes, Block::Coordinates, DiagnosticItems{}.node(1).node(6), SlipScope::Items, true},
      {"a node it did not cost", nodes, Block::Coordinates, DiagnosticItems{}.node(7), SlipScope::Items, false},
      {"an element: coordinate records name none", nodes, Block::Coordinates, DiagnosticItems{}.element(5),
       SlipScope::Items, false},
      {"another block", nodes, Block::ElementGroups, DiagnosticItems{}.element(5), SlipScope::Items, false},
      {"an element of the element records", records, Block::ElementRecords, DiagnosticItems{}.element(8).node(5),
       SlipScope::Items, true},
      {"the element records' node is no item of theirs", records, Block::ElementRecords,
       DiagnosticItems{}.element(5).node(3), SlipScope::Items, false},
      {"the topology's two forms are one block", lists, Block::ElementRecords, DiagnosticItems{}.element(2),
       SlipScope::Items, true},
      {"a type it cost", types, Block::Materials, DiagnosticItems{}.type(2), SlipScope::Items, true},
      {"a type it did not cost", types, Block::Materials, DiagnosticItems{}.type(3), SlipScope::Items, false},
      {"what counts the records, when it cost any", types, Block::Materials, {}, SlipScope::AnyRecord, true},
      {"what counts the records of another block", types, Block::Restraints, {}, SlipScope::AnyRecord, false},
      {"no slip", none, Block::Coordinates, DiagnosticItems{}.node(5), SlipScope::Items, false},
  };
  for (const SlipCase& c : cases) EXPECT_EQ(followsFromSlip(c.slip, c.block, c.items, c.scope), c.follows) << c.what;
}

// Each kind's row renders its finding: the texts and the items come from the
// register, in kind order, and the drawing marks at the row's place.
TEST(Findings, TheRegisterHasOneRowPerKindInKindOrder) {
  // Checked first and fatally, since a missing or surplus row would make the comparison of place
  // and kind in the loop meaningless.
  ASSERT_EQ(modelCheckRows().size(), static_cast<std::size_t>(kModelCheckKinds));
  for (std::size_t k = 0; k < modelCheckRows().size(); ++k) {
    const FindingRow& row = modelCheckRows()[k];
    EXPECT_EQ(static_cast<std::size_t>(row.kind), k);
    EXPECT_NE(row.text.en, nullptr);
    EXPECT_NE(row.text.ro, nullptr);
  }
  Model m = twoParts();
  // Nodes 1 and 2 lie 3 and 4 apart along the two axes, so their distance is sqrt(9 + 16) = 5,
  // exact in floating point. That allows the plain EXPECT_EQ on 5.0 below. LEN of element 1, which
  // joins them, is set to the same value.
  testing::setCoordinates(m, 1, {0.0f, 0.0f});
  testing::setCoordinates(m, 2, {3.0f, 4.0f});
  m.LEN[0] = 5.0f;
  const Finding near = findingOf(m, {K::NearNodes, 12, 1, 0, 2, 0});
  EXPECT_EQ(near.line, 12);
  EXPECT_EQ(near.real, 5.0);
  EXPECT_EQ(std::vector<std::int32_t>(near.items.nodeList().begin(), near.items.nodeList().end()),
            (std::vector<std::int32_t>{1, 2}));
  // Element 2 repeats element 1 here only because the record says so; the ends in the model
  // differ. The expected values are element 2, its end nodes 2 and 3 looked up in NI and NF, then
  // element 1.
  const Finding twice = findingOf(m, {K::BarTwice, 3, 0, 2, 1, 0});
  // Only the first intCount entries of `ints` belong to the finding, so the comparison stops
  // there.
  EXPECT_EQ(std::vector<std::int32_t>(twice.ints.begin(), twice.ints.begin() + twice.intCount),
            (std::vector<std::int32_t>{2, 2, 3, 1}));
  EXPECT_EQ(std::vector<std::int32_t>(twice.items.elementList().begin(), twice.items.elementList().end()),
            (std::vector<std::int32_t>{2, 1}));
  // The expected 8 is not among the values passed in; it agrees with the 4 nodes of part 1 times
  // the 2 directions of the model.
  const Finding mechanism = findingOf(m, {K::Mechanism, 4, 1, 0, 5, 4});
  EXPECT_EQ(mechanism.part, 1);
  EXPECT_EQ(std::vector<std::int32_t>(mechanism.ints.begin(), mechanism.ints.begin() + mechanism.intCount),
            (std::vector<std::int32_t>{4, 1, 5, 8}));
}

}  // namespace
}  // namespace korvat
