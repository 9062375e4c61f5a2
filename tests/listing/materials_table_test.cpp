// The material characteristics table: unit labels and the value column v,
// the R0 label overwritten by its value, ELMAX widened, types above five, the
// undefined-type message and the material-type counter.
#include <gtest/gtest.h>

#include <string>

#include "listing/listing_tables.h"
#include "model/queries.h"
#include "support/expected_lines.h"
#include "support/model_builder.h"
#include "support/stage_fixture.h"
#include "text/fields.h"

namespace korvat::testing {
namespace {

// With these units the label "R0 (kN/m/sec2/(m*m2)):" is 22 characters long, so the value column v
// is 23 in the blocks that use them.
void metricUnits(Model& m) {
  m.ULEN = unit20("m");
  m.UAREA = unit20("m2");
  m.UFORCE = unit20("kN");
}

// The message range starts one past the ELMAX of the last listed type and runs to the number of
// elements. Type 2 is listed but was never given, so its ELMAX is still -1 and the range is 0 to
// 10.
TEST(MaterialsTable, EnglishBlocksForTheFirstNmatTypesAndTheUndefinedMessage) {
  StageFixture t;
  Model& m = t.model;
  shapeModel(m, 4, 10, 2, 2);
  metricUnits(m);
  // Types 1 and 3 given: NMAT is 2, so types 1 and 2 are listed.
  m.NMAT = 2;
  m.mat(1) = Material{4, 7.85f, 2.1e8f, 0.0f, 0.0f, 0.002f, 0.5f};
  // Its ELMAX of 10 would reach the last element, but type 3 lies beyond NMAT and must neither be
  // listed nor silence the message.
  m.mat(3) = Material{10, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f};
  writeMaterialsTable(t.model, t.report, listingWidths(m));
  EXPECT_EQ(t.text(),
            lines({"", "", "    MATERIAL CHARACTERISTICS", "    ------------------------",  //
                   "", "TYPE: 1", "ELMAX:  4", "R0 (kN/m/sec2/(m*m2)):7.85", at({{1, "Y0 (kN/m2):"}, {23, "0.21E+09"}}),
                   at({{1, "SIGMA1 (kN/m2):"}, {23, "0."}}), at({{1, "SIGMA2 (kN/m2):"}, {23, "0."}}),
                   at({{1, "ELIM1:"}, {23, "2.E-03"}}), at({{1, "ELIM2:"}, {23, "0.5"}}),  //
                   "", "TYPE: 2", "ELMAX: -1", "R0 (kN/m/sec2/(m*m2)):0.", at({{1, "Y0 (kN/m2):"}, {23, "0."}}),
                   at({{1, "SIGMA1 (kN/m2):"}, {23, "0."}}), at({{1, "SIGMA2 (kN/m2):"}, {23, "0."}}),
                   at({{1, "ELIM1:"}, {23, "0."}}), at({{1, "ELIM2:"}, {23, "0."}}),  //
                   "", "** ERROR:", " UNDEFINED material type for Elements:    0 -   10 !", ""}));
  // The counter is one more than NMAT here: 2 gives 3.
  EXPECT_EQ(materialTypeCounter(m), 3);
}

// The density label sets v, and other labels may be longer. "SIGMA1 (kilonewton/sq.metre):" has 29
// characters, so its value at column 27 covers the label's columns 27 and 28, while the 25
// characters of the Y0 label leave room.
TEST(MaterialsTable, LongUnitsAreCutAndLongLabelsOverwritten) {
  StageFixture t(true);
  Model& m = t.model;
  shapeModel(m, 4, 5, 2, 2);
  m.ULEN = unit20("metre");
  m.UAREA = unit20("sq.metre");
  m.UFORCE = unit20("kilonewton");
  m.NMAT = 1;
  // ELMAX 3 of 5 elements leaves 4 and 5 without a type, which is the range in the Romanian
  // message.
  m.mat(1) = Material{3, 2.5f, 1.5f, 0.0f, 0.0f, 0.0f, 0.0f};
  writeMaterialsTable(t.model, t.report, listingWidths(m));
  // Density "kilonewton/metre/sec" (cut at 20 characters): v = 27.
  EXPECT_EQ(t.text(),
            lines({"", "", "    CARACTERISTICILE MATERIALELOR", "    -----------------------------",  //
                   "", "TIPUL: 1", "ELMAX: 3", "R0 (kilonewton/metre/sec):2.5",
                   at({{1, "Y0 (kilonewton/sq.metre):"}, {27, "1.5"}}),
                   at({{1, "SIGMA1 (kilonewton/sq.metre):"}, {27, "0."}}),
                   at({{1, "SIGMA2 (kilonewton/sq.metre):"}, {27, "0."}}), at({{1, "ELIM1:"}, {27, "0."}}),
                   at({{1, "ELIM2:"}, {27, "0."}}),  //
                   "", "** EROARE:", " Elementele     4 -    5   NU au definit tipul de material !", ""}));
  EXPECT_EQ(materialTypeCounter(m), 2);
}

// NMAT may exceed the five types of the table. The blocks stop at type 5, whose ELMAX then decides
// about the message, but the counter still follows NMAT: 6 gives 7.
TEST(MaterialsTable, RepeatedTypesListFiveBlocksAndCheckTheFifth) {
  StageFixture t;
  Model& m = t.model;
  shapeModel(m, 4, 10, 2, 2);
  metricUnits(m);
  m.NMAT = 6;
  // ELMAX runs 2, 4, 6, 8, 10, so type 5 ends exactly at the last element and no message is due.
  for (std::int32_t i = 1; i <= 5; ++i) m.mat(i).ELMAX = 2 * i;
  writeMaterialsTable(t.model, t.report, listingWidths(m));
  const std::string text = t.text();
  EXPECT_NE(text.find("\nTYPE: 5\nELMAX: 10\n"), std::string::npos) << text;
  EXPECT_EQ(text.find("TYPE: 6"), std::string::npos) << text;
  EXPECT_EQ(text.find("ERROR"), std::string::npos) << text;
  EXPECT_EQ(materialTypeCounter(m), 7);

  // One element short: the range begins at 9 + 1 and holds element 10 alone.
  m.mat(5).ELMAX = 9;
  t.listing.text.clear();
  writeMaterialsTable(t.model, t.report, listingWidths(m));
  EXPECT_TRUE(t.text().ends_with(lines({"", "** ERROR:", " UNDEFINED material type for Elements:   10 -   10 !", ""})));
}

TEST(MaterialsTable, ElmaxIsWidenedBeyondTheElementNumbers) {
  StageFixture t;
  Model& m = t.model;
  shapeModel(m, 4, 5, 2, 2);  // wNEL = 1
  metricUnits(m);
  m.NMAT = 2;
  // Type 1 already covers all five elements, yet the message still appears, because only the last
  // listed type, with its -1, is compared. That -1 also needs two characters in a field one wide,
  // and is printed in full instead of as asterisks.
  m.mat(1).ELMAX = 5;  // type 2 not given: -1
  writeMaterialsTable(t.model, t.report, listingWidths(m));
  const std::string text = t.text();
  EXPECT_NE(text.find("\nTYPE: 1\nELMAX: 5\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\nTYPE: 2\nELMAX: -1\n"), std::string::npos) << text;
  EXPECT_TRUE(text.ends_with(lines({"", "** ERROR:", " UNDEFINED material type for Elements:    0 -    5 !", ""})));
}

// With NMAT at 0 there is no last type to compare, so the message is left out as well as the
// blocks, and the counter is 0 rather than NMAT + 1.
TEST(MaterialsTable, NoMaterialRecordsGiveTheHeadingOnly) {
  StageFixture t;
  Model& m = t.model;
  shapeModel(m, 4, 10, 2, 2);
  m.NMAT = 0;
  writeMaterialsTable(t.model, t.report, listingWidths(m));
  EXPECT_EQ(t.text(), lines({"", "", "    MATERIAL CHARACTERISTICS", "    ------------------------"}));
  EXPECT_EQ(materialTypeCounter(m), 0);
}

}  // namespace
}  // namespace korvat::testing
