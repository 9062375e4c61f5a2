/*
 * Feeds small hand-built models to markModel and compares the marks, error and warning bits,
 * number lists, type ranges and supports it returns for the drawing. A ModelBuilder holds the
 * model; its done() completes the model and hands out a reference to it, which markModel then
 * reads. Whether a test alters the model before or after done() matters: an earlier change goes
 * into what done() derives, a later one is seen by markModel alone. Node and element numbers start
 * at 1, while the vectors of the result are indexed from 0.
 */
#include "drawing/marks.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "support/model_builder.h"

namespace korvat {
namespace {

using testing::ModelBuilder;
using M = ElementMark;

// A plane frame of four nodes, 4 x 3, its four sides and one diagonal.
ModelBuilder frame() {
  // The element lengths are 4, 3, 4, 3 and 5, far from the limit of 0.0001, and the areas keep
  // their default, so an unchanged frame yields no error. Node 3 ends elements 2, 3 and 5, which
  // is why the cases that spoil node 3 expect just these three to change.
  ModelBuilder b(4, 5, 2);
  b.node(1, {0, 0}).node(2, {4, 0}).node(3, {4, 3}).node(4, {0, 3});
  b.element(1, 1, 2).element(2, 2, 3).element(3, 3, 4).element(4, 4, 1).element(5, 1, 3);
  return b;
}

// Copies only the first shown() entries, since what lies behind them in list.first is not part of
// the result. The total in list.count is not compared here; tests that depend on it look at it
// directly.
std::vector<std::int32_t> numbers(const NumberList& list) {
  return std::vector<std::int32_t>(list.first.begin(), list.first.begin() + static_cast<std::ptrdiff_t>(list.shown()));
}

// One row of the table below. The change is applied to a fresh frame before done(), so what is
// derived from nodes and elements already reflects it. Rows are filled by position: five marks,
// the six number lists in the order declared here, then one drawable flag per node. A new field in
// the middle shifts the meaning of the rows that exist.
struct MarkCase {
  const char* what;
  std::function<void(ModelBuilder&)> change;
  std::vector<ElementMark> elements;
  std::vector<std::int32_t> tooShort, oneEnd, noEnd, toNodesNotDrawn, noCharacteristics, withoutCoordinates;
  std::vector<std::uint8_t> drawable;
};

TEST(ModelMarks, EachElementShowsAsTheChecksLeftIt) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // An element has one mark but can stand in several lists. With area -1 on elements 4 and 5, and
  // element 5 running from node 1 to node 1, element 5 is marked TooShort, because that outranks
  // the missing area, yet the list of missing characteristics still holds both 4 and 5. The
  // coordinate that is NaN makes node 3 undrawable without putting it in withoutCoordinates, and
  // the elements at it are not reported as too short.
  const MarkCase cases[] = {
      {"a clean model", [](ModelBuilder&) {},
       {M::Type1, M::Type1, M::Type1, M::Type1, M::Type1}, {}, {}, {}, {}, {}, {}, {1, 1, 1, 1}},
      {"both ends one node: too short (30)", [](ModelBuilder& b) { b.element(5, 3, 3); },
       {M::Type1, M::Type1, M::Type1, M::Type1, M::TooShort}, {5}, {}, {}, {}, {}, {}, {1, 1, 1, 1}},
      {"two nodes 0.00005 apart: too short (30)", [](ModelBuilder& b) { b.node(4, {0, 0.00005f}); },
       {M::Type1, M::Type1, M::Type1, M::TooShort, M::Type1}, {4}, {}, {}, {}, {}, {}, {1, 1, 1, 1}},
      {"one end given, the other 0 or rejected: one end (32)",
       [](ModelBuilder& b) { b.element(2, 2, 0).element(3, -1, 4); },
       {M::Type1, M::OneEnd, M::OneEnd, M::Type1, M::Type1}, {}, {2, 3}, {}, {}, {}, {}, {1, 1, 1, 1}},
      {"no end given: no end (33)", [](ModelBuilder& b) { b.element(3, 0, -1); },
       {M::Type1, M::Type1, M::NoEnd, M::Type1, M::Type1}, {}, {}, {3}, {}, {}, {}, {1, 1, 1, 1}},
      {"a node without coordinates (203) and its elements",
       [](ModelBuilder& b) { b.node(3, {kNoCoordinate, kNoCoordinate}); },
       {M::Type1, M::EndWithoutCoordinates, M::EndWithoutCoordinates, M::Type1, M::EndWithoutCoordinates},
       {}, {}, {}, {2, 3, 5}, {}, {3}, {1, 1, 0, 1}},
      {"only the first coordinate tells a node without coordinates",
       [](ModelBuilder& b) { b.node(3, {4, kNoCoordinate}); },
       {M::Type1, M::Type1, M::Type1, M::Type1, M::Type1}, {}, {}, {}, {}, {}, {}, {1, 1, 1, 1}},
      {"a coordinate that is no number: not drawn, not listed as missing",
       [nan](ModelBuilder& b) { b.node(3, {4, nan}); },
       {M::Type1, M::EndWithoutCoordinates, M::EndWithoutCoordinates, M::Type1, M::EndWithoutCoordinates},
       {}, {}, {}, {2, 3, 5}, {}, {}, {1, 1, 0, 1}},
      {"elements without characteristics (206): dashed when drawn, listed always",
       [](ModelBuilder& b) { b.element(4, 4, 1, -1.0f).element(5, 1, 1, -1.0f); },
       {M::Type1, M::Type1, M::Type1, M::NoCharacteristics, M::TooShort}, {5}, {}, {}, {}, {4, 5}, {}, {1, 1, 1, 1}},
      {"an area of 0 is a characteristic", [](ModelBuilder& b) { b.element(4, 4, 1, 0.0f); },
       {M::Type1, M::Type1, M::Type1, M::Type1, M::Type1}, {}, {}, {}, {}, {}, {}, {1, 1, 1, 1}},
      {"material types as the listing gives them; types above NMAT are not looked at",
       [](ModelBuilder& b) {
         // An element belongs to the first type whose ELMAX reaches its number. Element 1 is
         // within the 1 of type 1, and elements 2 and 3 are within the 3 of type 2.
         b.m.NMAT = 3;
         b.m.mat(1).ELMAX = 1;
         b.m.mat(2).ELMAX = 3;
         // Type 4 lies above NMAT = 3, so its limit of 5 must not claim elements 4 and 5. They are
         // past the limits of types 1 and 2 and fall to Type0.
         b.m.mat(4).ELMAX = 5;
       },
       {M::Type1, M::Type2, M::Type2, M::Type0, M::Type0}, {}, {}, {}, {}, {}, {}, {1, 1, 1, 1}},
  };
  for (const MarkCase& c : cases) {
    // The frame is built anew for each row, because the change edits it in place and would
    // otherwise carry over to the next row.
    ModelBuilder b = frame();
    c.change(b);
    const ModelMarks marks = markModel(b.done());
    EXPECT_EQ(marks.dimensions, 2) << c.what;
    EXPECT_EQ(marks.element, c.elements) << c.what;
    EXPECT_EQ(numbers(marks.tooShort), c.tooShort) << c.what;
    EXPECT_EQ(numbers(marks.oneEnd), c.oneEnd) << c.what;
    EXPECT_EQ(numbers(marks.noEnd), c.noEnd) << c.what;
    EXPECT_EQ(numbers(marks.toNodesWithoutCoordinates), c.toNodesNotDrawn) << c.what;
    EXPECT_EQ(numbers(marks.noCharacteristics), c.noCharacteristics) << c.what;
    EXPECT_EQ(numbers(marks.withoutCoordinates), c.withoutCoordinates) << c.what;
    EXPECT_EQ(marks.drawable, c.drawable) << c.what;
    // Elements per mark, as the legend counts them: from the expected marks.
    std::array<std::int64_t, kElementMarks> perMark{};
    // As an element has exactly one mark, the counts add up to the five elements. The row with two
    // missing areas gives 3 for Type1, 1 for NoCharacteristics and 1 for TooShort, although its
    // list of missing characteristics has two entries.
    for (M mark : c.elements) ++perMark[static_cast<std::size_t>(mark)];
    EXPECT_EQ(marks.count, perMark) << c.what;
  }
}

TEST(ModelMarks, MaterialTypeRangesForTheLegend) {
  ModelBuilder b(2, 12, 2);
  b.node(1, {0, 0}).node(2, {1, 0});
  // All twelve elements join the same two nodes, so nothing but their numbers can decide the type.
  for (std::int32_t e = 1; e <= 12; ++e) b.element(e, 1, 2);
  b.m.NMAT = 3;
  b.m.mat(1).ELMAX = 4;
  b.m.mat(2).ELMAX = 4;  // covers nothing: type 1 takes its elements
  b.m.mat(3).ELMAX = 10;
  const ModelMarks marks = markModel(b.done());
  EXPECT_EQ(marks.typesShown, 3);
  // Row t holds the first element, last element and count of type t, and row 0 the elements that
  // no type reaches. Limits 4, 4 and 10 over 12 elements leave 1 to 4 for type 1, nothing for type
  // 2, 5 to 10 for type 3, and 11 and 12 without a type. An empty range is all zeros.
  const std::int64_t expected[6][3] = {{11, 12, 2}, {1, 4, 4}, {0, 0, 0}, {5, 10, 6}, {0, 0, 0}, {0, 0, 0}};
  for (std::size_t t = 0; t < 6; ++t) {
    EXPECT_EQ(marks.types[t].first, expected[t][0]) << t;
    EXPECT_EQ(marks.types[t].last, expected[t][1]) << t;
    EXPECT_EQ(marks.types[t].count, expected[t][2]) << t;
  }
}

// Nodes 1, 3 and 5 share their coordinates, as the checks recorded them.
TEST(ModelMarks, NodesWithIdenticalCoordinatesAsTheChecksRecordedThem) {
  ModelBuilder b(6, 3, 3);
  b.node(1, {1, 2, 3}).node(2, {5, 2, 3}).node(3, {1, 2, 3}).node(4, {1, 2, 4}).node(5, {1, 2, 3}).node(6, {1, 2, 3});
  b.element(1, 1, 2).element(2, 3, 4).element(3, 2, 5);
  // Entry n - 1 names the next node at the same place as node n, and 0 ends the chain: 1 leads to
  // 3, 3 leads to 5, and 5 ends it.
  b.m.verdicts.nextIdentical = {3, 0, 5, 0, 0, 0};
  const ModelMarks marks = markModel(b.done());
  EXPECT_EQ(marks.identical, (std::vector<std::uint8_t>{1, 0, 1, 0, 1, 0}));
  // A group is listed once, under the node that starts its chain, not once per member.
  EXPECT_EQ(numbers(marks.identicalGroups), std::vector<std::int32_t>{1});
  EXPECT_EQ(marks.nextIdentical[0], 3);
  // The entry of node 5 is 0, just like that of node 2, which has no twin. Node 5 is marked only
  // because the chain from node 3 arrives at it, so a test for a nonzero entry would miss the last
  // node of a group.
  EXPECT_EQ(marks.nodeErrors[4], kNodeErrorIdentical);
  // Node 6 lies there too, but the checks left it out (no element meets
  // it): the drawing does not search again.
  EXPECT_EQ(marks.nodeErrors[5], 0);
  // An empty table must be accepted as no identical nodes, although nodes 1, 3 and 5 still share
  // their coordinates.
  b.m.verdicts.nextIdentical.clear();
  EXPECT_EQ(markModel(b.m).identicalGroups.count, 0);
}

TEST(ModelMarks, RepeatedRecordsAndOverlappingGroupsAsTheReaderKeptThem) {
  ModelBuilder b = frame();
  // Two repeats for the same node must give a single entry in the list, so 3 is expected once.
  b.m.source.coordinateAgain = {{3, 12}, {3, 14}};
  b.m.source.incidenceAgain = {{2, 30}};
  b.m.source.elementAgain = {{5, 40}};
  // The ranges 1 to 3, 3 to 5 and 5 to 5 overlap at elements 3 and 5, the same two that the
  // verdict below names.
  b.m.source.groups = {{1, 3, 1.0f, 50}, {3, 5, 1.0f, 51}, {5, 5, 1.0f, 52}};
  b.m.IERR.set(ErrorSlot::CharacteristicsCount);
  b.m.verdicts.inTwoGroups = {3, 5};
  const ModelMarks marks = markModel(b.done());
  EXPECT_EQ(numbers(marks.coordinatesAgain), std::vector<std::int32_t>{3});
  EXPECT_EQ(numbers(marks.incidenceAgain), std::vector<std::int32_t>{2});
  EXPECT_EQ(numbers(marks.elementAgain), std::vector<std::int32_t>{5});
  EXPECT_EQ(numbers(marks.inTwoGroups), (std::vector<std::int32_t>{3, 5}));
  // A repeated incidence record is an error of a node, so the 2 in incidenceAgain marks node 2 and
  // leaves element 2 clean.
  EXPECT_EQ(marks.nodeErrors, (std::vector<std::uint8_t>{0, kNodeErrorIncidenceAgain, kNodeErrorCoordinatesAgain, 0}));
  // The error values are bits that combine: element 5 is both in two groups and repeated, and must
  // show both.
  EXPECT_EQ(marks.elementErrors,
            (std::vector<std::uint8_t>{0, 0, kElementErrorInTwoGroups, 0, kElementErrorInTwoGroups | kElementErrorAgain}));
  // Overlapping groups that the checks did not tell are not counted again.
  b.m.verdicts.inTwoGroups.clear();
  EXPECT_EQ(markModel(b.m).inTwoGroups.count, 0);
}

// The marks follow what the checks told, not the values they looked at: a
// length, a coordinate or an area that reads as missing is no error of its
// own, and an item the checks told is marked whatever it holds.
TEST(ModelMarks, ErrorsAreTheChecksVerdicts) {
  // Unlike in MarkCase, the change gets the finished model after done(), so values and verdicts
  // can be made to disagree on purpose.
  struct VerdictCase {
    const char* what;
    std::function<void(Model&)> change;
    std::vector<ElementMark> elements;
    std::vector<std::uint8_t> nodeErrors, elementErrors;
  };
  // Verdict lists hold numbers from 1 while the model's arrays are indexed from 0: LEN[1] and a
  // verdict of {2} both concern element 2. A verdict on a node also reaches its elements, so node
  // 2 without coordinates marks elements 1 and 2.
  const VerdictCase cases[] = {
      {"an unset length without a verdict", [](Model& m) { m.LEN[1] = kNoLength; },
       {M::Type1, M::Type1, M::Type1, M::Type1, M::Type1}, {0, 0, 0, 0}, {0, 0, 0, 0, 0}},
      {"a verdict of too short on an element with its length",
       [](Model& m) { m.verdicts.tooShort = {2}; },
       {M::Type1, M::TooShort, M::Type1, M::Type1, M::Type1}, {0, 0, 0, 0},
       {0, kElementErrorTooShort, 0, 0, 0}},
      {"verdicts of one end and of no end on elements with both",
       [](Model& m) {
         m.verdicts.oneEnd = {1};
         m.verdicts.noEnd = {4};
       },
       {M::OneEnd, M::Type1, M::Type1, M::NoEnd, M::Type1}, {0, 0, 0, 0},
       {kElementErrorOneEnd, 0, 0, kElementErrorNoEnd, 0}},
      {"a verdict of no coordinates on a node that has them",
       [](Model& m) { m.verdicts.withoutCoordinates = {2}; },
       {M::EndWithoutCoordinates, M::EndWithoutCoordinates, M::Type1, M::Type1, M::Type1},
       {0, kNodeErrorNoCoordinates, 0, 0},
       {kElementErrorEndWithoutCoordinates, kElementErrorEndWithoutCoordinates, 0, 0, 0}},
      {"a verdict of no area on an element with one, and a negative area without",
       [](Model& m) {
         m.verdicts.withoutArea = {3};
         // This is element 5. No verdict names it, so it keeps Type1 and gets no error bit despite
         // its negative area.
         m.A0[4] = -1.0f;
       },
       {M::Type1, M::Type1, M::NoCharacteristics, M::Type1, M::Type1}, {0, 0, 0, 0},
       {0, 0, kElementErrorNoCharacteristics, 0, 0}},
  };
  for (const VerdictCase& c : cases) {
    ModelBuilder b = frame();
    // The reference points into b, so b has to live until markModel has returned.
    Model& m = b.done();
    c.change(m);
    const ModelMarks marks = markModel(m);
    EXPECT_EQ(marks.element, c.elements) << c.what;
    EXPECT_EQ(marks.nodeErrors, c.nodeErrors) << c.what;
    EXPECT_EQ(marks.elementErrors, c.elementErrors) << c.what;
  }
}

TEST(ModelMarks, FindingsOfTheModelCheckAtTheirNodeOrElement) {
  ModelBuilder b = frame();
  // In each finding the third value is the node and the fourth the element, 0 where there is none.
  // The fifth names a partner, which is marked for NearNodes only: nodes 1 and 3 both get that
  // warning, but element 1 gets none from BarTwice, nor node 1 from LooseNode or LooseSupports.
  b.m.checkFindings = {
      {ModelCheckKind::BarTwice, 20, 0, 5, 1, 0},  {ModelCheckKind::LongBar, 21, 0, 2, 0, 0},
      {ModelCheckKind::NearNodes, 7, 1, 0, 3, 0},  {ModelCheckKind::FarNode, 8, 4, 0, 0, 0},
      {ModelCheckKind::Mechanism, 0, 1, 0, 0, 4},  {ModelCheckKind::UnjoinedNode, 9, 9, 0, 0, 0},  // no node 9
      {ModelCheckKind::LooseNode, 7, 3, 0, 1, 0},  {ModelCheckKind::LooseSupports, 2, 2, 0, 1, 4},
  };
  const ModelMarks marks = markModel(b.done());
  // The position of a kind in the enumeration is its bit, so reordering the kinds changes the
  // masks. Combining two masks yields an int, hence the casts below: a braced list of 16-bit
  // values does not accept the narrowing.
  auto bit = [](ModelCheckKind k) { return static_cast<std::uint16_t>(1u << static_cast<int>(k)); };
  EXPECT_EQ(marks.elementWarnings,
            (std::vector<std::uint16_t>{0, bit(ModelCheckKind::LongBar), 0, 0, bit(ModelCheckKind::BarTwice)}));
  // The kinds past the eighth take the high byte.
  EXPECT_EQ(marks.nodeWarnings,
            (std::vector<std::uint16_t>{static_cast<std::uint16_t>(bit(ModelCheckKind::NearNodes) | bit(ModelCheckKind::Mechanism)),
                                        bit(ModelCheckKind::LooseSupports),
                                        static_cast<std::uint16_t>(bit(ModelCheckKind::NearNodes) | bit(ModelCheckKind::LooseNode)),
                                        bit(ModelCheckKind::FarNode)}));
  EXPECT_EQ(numbers(marks.warnings[static_cast<std::size_t>(ModelCheckKind::LooseNode)]), (std::vector<std::int32_t>{3}));
  EXPECT_EQ(numbers(marks.warnings[static_cast<std::size_t>(ModelCheckKind::NearNodes)]), (std::vector<std::int32_t>{1, 3}));
  // Node 9 is above NN = 4, so its finding must be dropped before it is counted or used as an
  // index.
  EXPECT_EQ(marks.warnings[static_cast<std::size_t>(ModelCheckKind::UnjoinedNode)].count, 0);
}

TEST(ModelMarks, SupportsAsTheListingShowsThem) {
  ModelBuilder b(4, 1, 3);
  b.node(1, {0, 0, 0}).node(2, {1, 0, 0}).node(3, {2, 0, 0}).node(4, {kNoCoordinate, 0, 0});
  b.element(1, 1, 2);
  // Restraints in directions 1 and 3 set bits 0 and 2 of the node's support byte, which gives
  // 0b101.
  b.m.restr(1, 1) = 1;
  b.m.restr(1, 3) = 1;
  b.m.restr(2, 1) = 1;   // codes adding up to 0: the listing shows no
  b.m.restr(2, 2) = -1;  // restrained node, and neither does the drawing
  // Elastic supports use the bits above the three restraints: direction 2 becomes bit 4, 0b10000.
  b.m.elast(3, 2) = 800.0f;
  b.m.restr(4, 3) = 1;   // a node without coordinates has no place for it
  const ModelMarks marks = markModel(b.done());
  EXPECT_EQ(marks.supports, (std::vector<std::uint8_t>{0b101, 0, 0b10000, 0}));
  EXPECT_TRUE(marks.restrained);
  EXPECT_TRUE(marks.elastic);
}

TEST(ModelMarks, OnlyPlaneAndSpatialModelsAreDrawn) {
  for (std::int32_t ngl : {1, 2, 3, 4}) {
    ModelBuilder b(2, 1, ngl);
    b.element(1, 1, 2);
    // Both nodes get a value in each direction, so a model that is not drawn owes this to its NGL
    // and not to missing coordinates. Moving node 2 to 7 in the first direction then keeps the
    // nodes 6 apart.
    for (std::int32_t d = 1; d <= ngl; ++d) b.m.x0(1, d) = b.m.x0(2, d) = static_cast<float>(d);
    b.m.x0(2, 1) = 7;
    const ModelMarks marks = markModel(b.done());
    const bool drawn = ngl == 2 || ngl == 3;
    EXPECT_EQ(marks.dimensions, drawn ? ngl : 0) << ngl;
    EXPECT_EQ(marks.drawableNodes, drawn ? 2 : 0) << ngl;
  }
}

}  // namespace
}  // namespace korvat
