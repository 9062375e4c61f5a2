// The whole listing stage over a small plane model: the order of the
// sections, the empty lines between them, the short or complete listing, and
// the console lines.
#include "listing/listing_stage.h"

#include "run/stages.h"

#include <gtest/gtest.h>

#include <string>

#include "support/expected_lines.h"
#include "support/model_builder.h"
#include "stage_run.h"

namespace korvat::testing {
namespace {

// A plane triangle in the end-node form: elements 1 (1-2) and 2 (2-3); node
// 1 blocked in X and Y, node 2 in Y; one material type that covers element
// 1 only, which the material-bounds check counted as an error.
void triangle(StageRun& t, std::int32_t nerr) {
  Model& m = t.model;
  shapeModel(m, 3, 2, 2, 2);
  m.kodTopo = 1;
  m.ULEN = unit20("m");
  m.UAREA = unit20("m2");
  m.UFORCE = unit20("kN");
  m.NR = 2;
  m.restr(1, 1) = m.restr(1, 2) = 1;
  m.restr(2, 2) = 1;
  // Node by node: (0,0), (4,0), (4,3).
  m.X0 = {0.0f, 0.0f, 4.0f, 0.0f, 4.0f, 3.0f};
  m.NCOORD = 3;
  // One pair per node, the element that ends there and then the one that starts there, 0 for none.
  // Node 2 has the pair 1, 2 because element 1 ends and element 2 starts at it.
  m.NEI = {0, 1, 1, 2, 2, 0};
  m.NNEI = 3;
  m.NDEF = 2;
  m.NI = {1, 2};
  m.NF = {2, 3};
  m.A0 = {0.01f, 0.01f};
  // Lengths and cosines are set by hand, as no geometry step runs here, so they must be kept in
  // step with X0: element 1 is 4 along X, element 2 is 3 along Y.
  m.LEN = {4.0f, 3.0f};
  m.TETA = {1.0, 0.0, 0.0, 1.0};
  m.NCHAR = 2;
  m.NMAT = 1;
  m.mat(1) = Material{1, 7.85f, 2.1e8f, 0.0f, 0.0f, 0.0f, 0.0f};
  // Set apart from the material gap: with nerr 0 the model is the same and the listing still names
  // element 2 as undefined.
  m.NERR = nerr;
}

// Node 3 has no row among the restraints because nothing is blocked there; node 2 shows Free for
// its open direction.
const std::string kStart = lines({
    "", "   NUMBER OF NODES = 3", "   NUMBER OF ELEMENTS = 2", "   NUMBER OF DEGREES OF FREEDOM = 2",
    "   MAXIMUM NUMBER OF INCIDENT ELEMENTS IN A NODE = 2",  //
    "", "   NODES with RESTRAINTS:", "   NODE      Blocked Displacements (Directions)", "",
    "   1        X        Y", "   2     Free        Y",  //
    "", "", "   STRUCTURE DATA"});

// The rows repeat the pairs of NEI, zeros included.
const std::string kTopology = lines({"", "", "  TOPOLOGY", "  --------", " NODE      INCIDENT ELEMENTS", "",
                                     " 1   0  1", " 2   1  2", " 3   2  0"});

// Element 2 gets ? as its material type, since the only type ends at element 1.
const std::string kCoordinatesAndElements = lines({
    "", "", "   NODE COORDINATES  (m):", "   ----------------", at({{1, "NODE"}, {6, "X"}, {22, "Y"}}), "",
    at({{1, "1"}, {6, "0."}, {22, "0."}}), at({{1, "2"}, {6, "4."}, {22, "0."}}),
    at({{1, "3"}, {6, "4."}, {22, "3."}}),  //
    "", "", "   ELEMENTS:", "   --------", "",
    at({{1, "ELEMENT"}, {9, "IN-FN"}, {19, "AREA"}, {33, "AXIAL FORCE"}, {47, "LENGTH"}, {61, "ITM"}}),
    at({{19, "(m2)"}, {33, "(kN)"}, {47, "(m)"}}), "",
    at({{1, "1"}, {9, "1"}, {11, "2"}, {19, "0.1E-01"}, {33, "0."}, {47, "4."}, {61, "1"}}, 70),
    at({{1, "2"}, {9, "2"}, {11, "3"}, {19, "0.1E-01"}, {33, "0."}, {47, "3."}, {61, "?"}}, 70)});

const std::string kCosines = lines({"", "", at({{1, "ELEMENT"}, {10, "TETAX"}, {26, "TETAY"}}),
                                    at({{1, " "}, {10, "( direction cosines )"}}), "",
                                    at({{1, "1"}, {10, "1."}, {26, "0."}}), at({{1, "2"}, {10, "0."}, {26, "1."}})});

// A gap of a single element is still written as a range, from 2 to 2.
const std::string kMaterials = lines({
    "", "", "    MATERIAL CHARACTERISTICS", "    ------------------------", "", "TYPE: 1", "ELMAX: 1",
    "R0 (kN/m/sec2/(m*m2)):7.85", at({{1, "Y0 (kN/m2):"}, {23, "0.21E+09"}}),
    at({{1, "SIGMA1 (kN/m2):"}, {23, "0."}}), at({{1, "SIGMA2 (kN/m2):"}, {23, "0."}}),
    at({{1, "ELIM1:"}, {23, "0."}}), at({{1, "ELIM2:"}, {23, "0."}}),  //
    "", "** ERROR:", " UNDEFINED material type for Elements:    2 -    2 !", ""});

// The short listing is asked for with 'S', but an error count above 0 overrides it, so topology
// and cosines appear as well.
TEST(ListingStage, ARunWithErrorsGetsTheCompleteListing) {
  StageRun t;
  triangle(t, 1);
  writeListingAndHandOver(t.model, SuiteNames{"/data/t.dat", "/data/t.rez", "", "English"}, 'S', DrawingFile{},
                          ModelCheckKinds{}, t.outputs());
  EXPECT_EQ(t.text(), kStart + kTopology + kCoordinatesAndElements + kCosines + kMaterials);
  // The line with the error count and the one message box come only with errors; the next test
  // expects neither.
  EXPECT_EQ(t.fake.out.text, lines({"  * echo *", "  * Number of ERRORS in data:           1"}));
  ASSERT_EQ(t.fake.boxes.size(), 1u);
  EXPECT_EQ(t.dir.read("kor32.pst"), lines({" " + i12(1) + "        INPUT"}));
  // Only the end of the file is compared: the three units and the language, each filled up with
  // blanks to 20 characters.
  EXPECT_TRUE(t.dir.read("COMKOR.DAT").ends_with("xxx.inc\n" + unit20("m") + "\n" + unit20("m2") + "\n" +
                                                 unit20("kN") + "\n" + "English             \n"));
}

TEST(ListingStage, ListKindChoosesShortOrComplete) {
  struct Case {
    char listKind;
    bool complete;
  };
  // A blank counts as short, and C is taken in either case.
  const Case cases[] = {{'S', false}, {' ', false}, {'C', true}, {'c', true}};
  for (const Case& c : cases) {
    StageRun t;
    // No errors here, otherwise every case would get the complete listing and the list kind would
    // decide nothing.
    triangle(t, 0);
    writeListingAndHandOver(t.model, SuiteNames{"/data/t.dat", "/data/t.rez", "", "English"}, c.listKind, DrawingFile{},
                            ModelCheckKinds{}, t.outputs());
    // The two optional sections stand between the fixed ones, not at the end: topology before the
    // coordinates, cosines before the materials.
    const std::string expected = kStart + (c.complete ? kTopology : "") + kCoordinatesAndElements +
                                 (c.complete ? kCosines : "") + kMaterials;
    EXPECT_EQ(t.text(), expected) << "list kind '" << c.listKind << "'";
    EXPECT_EQ(t.fake.out.text, lines({"  * echo *"}));
    EXPECT_TRUE(t.fake.boxes.empty());
  }
}

}  // namespace
}  // namespace korvat::testing
