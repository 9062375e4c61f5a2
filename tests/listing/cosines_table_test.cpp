// The direction cosines table: headings for plane and space models, compacted
// cells from double-precision cosines, and "****" rows for rejected elements.
#include <gtest/gtest.h>

#include <string>

#include "listing/listing_tables.h"
#include "support/expected_lines.h"
#include "support/model_builder.h"
#include "support/stage_fixture.h"

namespace korvat::testing {
namespace {

TEST(CosinesTable, SpaceEnglish) {
  StageFixture t;
  Model& m = t.model;
  // Fills TETA with kNoCosine for all three elements; the assignments below replace it for
  // elements 1 and 2 only.
  shapeModel(m, 4, 3, 3, 2);
  m.teta(1, 1) = 1.0;
  m.teta(1, 2) = 0.0;
  m.teta(1, 3) = 0.0;
  m.teta(2, 1) = 0.0;
  m.teta(2, 2) = 1.0;
  m.teta(2, 3) = 0.0;  // element 3 keeps 2.0: not computed
  writeCosinesTable(t.model, t.report, listingWidths(m));
  EXPECT_EQ(t.text(), lines({"", "", at({{1, "ELEMENT"}, {10, "TETAX"}, {26, "TETAY"}, {42, "TETAZ"}}),
                             at({{1, " "}, {17, "( direction cosines )"}}), "",
                             at({{1, "1"}, {10, "1."}, {26, "0."}, {42, "0."}}),
                             at({{1, "2"}, {10, "0."}, {26, "1."}, {42, "0."}}),
                             at({{1, "3"}, {10, "****"}, {26, "****"}, {42, "****"}})}));
}

TEST(CosinesTable, PlaneRomanianKeepsSmallCosines) {
  StageFixture t(true);
  Model& m = t.model;
  // Ten elements make the element number two characters wide, yet the cosine columns stay at 10
  // and 26. Only the node width moves columns in the coordinates table.
  shapeModel(m, 4, 10, 2, 2);
  for (std::int32_t e = 1; e <= 10; ++e) {
    m.teta(e, 1) = 0.6;
    m.teta(e, 2) = -0.8;
  }
  // Must appear as 0.1E-07 and not be flattened to zero.
  m.teta(10, 1) = 1.0e-8;
  // The largest double below 1, which has to come out as "1." once rounded for the cell.
  m.teta(10, 2) = 0.99999999999999989;
  writeCosinesTable(t.model, t.report, listingWidths(m));
  const std::string text = t.text();
  const std::string head = lines({"", "", at({{1, "ELEMENT"}, {10, "TETAX"}, {26, "TETAY"}}),
                                  at({{1, " "}, {10, "( cosinusi directori )"}}), "",
                                  at({{1, " 1"}, {10, "0.6"}, {26, "-0.8"}})});
  // The start and the end of the text are compared separately; rows 2 to 9 repeat the values of
  // row 1 and are not checked.
  EXPECT_EQ(text.substr(0, head.size()), head);
  EXPECT_TRUE(text.ends_with("\n" + at({{1, "10"}, {10, "0.1E-07"}, {26, "1."}}) + "\n")) << text;
}

}  // namespace
}  // namespace korvat::testing
