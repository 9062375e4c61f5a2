// The node coordinates table: title with the length unit, heading columns
// from wNN, "****" rows for nodes never given, and the count message.
#include <gtest/gtest.h>

#include <string>

#include "listing/listing_tables.h"
#include "support/expected_lines.h"
#include "support/model_builder.h"
#include "support/stage_fixture.h"

namespace korvat::testing {
namespace {

// Ten nodes need two digits, so node numbers are right-aligned in two characters and X starts at
// column 7, not at 6 as in the one-digit models below. The coordinate columns stay 16 apart in
// both cases.
TEST(CoordinatesTable, PlaneEnglishWithAMissingNodeAndTheCountMessage) {
  StageFixture t;
  Model& m = t.model;
  shapeModel(m, 10, 12, 2, 3);
  m.ULEN = unit20("m");
  // One less than NN = 10, which brings the count message. The 9 is printed as wide as a node
  // number, hence the two blanks before it.
  m.NCOORD = 9;
  for (std::int32_t n = 1; n <= 10; ++n) {
    // shapeModel filled X0 with kNoCoordinate, so skipping the node leaves that placeholder in
    // both directions.
    if (n == 7) continue;  // never given
    m.x0(n, 1) = static_cast<float>(n);
    m.x0(n, 2) = 0.0f;
  }
  // Replaces some of the loop's values to cover a fraction, a negative number and four decimals.
  m.x0(3, 1) = 1.5f;
  m.x0(3, 2) = -2.0f;
  m.x0(10, 2) = 123.4567f;
  writeCoordinatesTable(t.model, t.report, listingWidths(m));
  EXPECT_EQ(t.text(), lines({"", "", "   NODE COORDINATES  (m):", "   ----------------",
                             at({{1, "NODE"}, {7, "X"}, {23, "Y"}}), "",
                             at({{1, " 1"}, {7, "1."}, {23, "0."}}),
                             at({{1, " 2"}, {7, "2."}, {23, "0."}}),
                             at({{1, " 3"}, {7, "1.5"}, {23, "-2."}}),
                             at({{1, " 4"}, {7, "4."}, {23, "0."}}),
                             at({{1, " 5"}, {7, "5."}, {23, "0."}}),
                             at({{1, " 6"}, {7, "6."}, {23, "0."}}),
                             at({{1, " 7"}, {7, "****"}, {23, "****"}}),
                             at({{1, " 8"}, {7, "8."}, {23, "0."}}),
                             at({{1, " 9"}, {7, "9."}, {23, "0."}}),
                             at({{1, "10"}, {7, "10."}, {23, "123.4567"}}),
                             "", "** ERROR: Coordinates have been read for  9 Nodes", ""}));
}

TEST(CoordinatesTable, SpaceRomanianColumnsFollowTheNodeWidth) {
  StageFixture t(true);
  Model& m = t.model;
  shapeModel(m, 2, 1, 3, 1);
  m.ULEN = unit20("mm");
  // Equal to NN, so no count message may follow the last row.
  m.NCOORD = 2;
  // Expected as 0.21E+09, that is 0.21 times ten to the ninth. 0.05 also takes the exponent form,
  // while -0.5 stays plain.
  m.x0(1, 1) = 2.1e8f;
  m.x0(1, 2) = 0.05f;
  m.x0(1, 3) = -0.5f;
  // Only the first coordinate decides: the others of node 2 were given.
  m.x0(2, 2) = 1.0f;
  m.x0(2, 3) = 1.0f;
  writeCoordinatesTable(t.model, t.report, listingWidths(m));
  EXPECT_EQ(t.text(), lines({"", "", "   COORDONATE  DE  NOD  (mm):", "   -------------------",
                             at({{1, "NOD"}, {6, "X"}, {22, "Y"}, {38, "Z"}}), "",
                             at({{1, "1"}, {6, "0.21E+09"}, {22, "0.5E-01"}, {38, "-0.5"}}),
                             at({{1, "2"}, {6, "****"}, {22, "****"}, {38, "****"}})}));
}

TEST(CoordinatesTable, EmptyUnitAndMessageInRomanian) {
  struct Case {
    bool ro;
    std::string title;
    std::string message;
  };
  const Case cases[] = {
      {false, "   NODE COORDINATES  ():", "** ERROR: Coordinates have been read for 0 Nodes"},
      {true, "   COORDONATE  DE  NOD  ():", "** EROARE: S-au citit coordonatele pentru 0 noduri"},
  };
  for (const Case& c : cases) {
    StageFixture t(c.ro);
    // shapeModel leaves ULEN and NCOORD alone, so the empty parentheses and the count of 0 rest on
    // the defaults of a new Model.
    shapeModel(t.model, 1, 1, 2, 1);
    writeCoordinatesTable(t.model, t.report, listingWidths(t.model));
    const std::string text = t.text();
    EXPECT_NE(text.find("\n" + c.title + "\n"), std::string::npos) << text;
    const std::string row = at({{1, "1"}, {6, "****"}, {22, "****"}});
    // One search string ties the row, the empty line, the message and the empty line after it
    // together, so their order is checked too.
    EXPECT_NE(text.find("\n" + row + "\n\n" + c.message + "\n\n"), std::string::npos) << text;
  }
}

}  // namespace
}  // namespace korvat::testing
