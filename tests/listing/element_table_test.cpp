// The element table: whole 24-character cells at T19/T33/T47 (every row 70
// columns), "****" cells, the ITM column, and the two count messages.
#include <gtest/gtest.h>

#include <string>

#include "listing/listing_tables.h"
#include "support/expected_lines.h"
#include "support/model_builder.h"
#include "support/stage_fixture.h"

namespace korvat::testing {
namespace {

// Three elements: a complete one, one that no group covered and whose length
// was not computed, and one above the last ELMAX with a rejected start node.
void threeElements(Model& m) {
  shapeModel(m, 3, 3, 2, 2);
  m.ULEN = unit20("m");
  m.UAREA = unit20("m2");
  m.UFORCE = unit20("kN");
  m.NMAT = 1;
  // Type 1 reaches up to element 2, so elements 1 and 2 show ITM 1 while element 3 lies beyond the
  // last bound and shows "?".
  m.mat(1).ELMAX = 2;
  // The -1 is the rejected start node and prints as "*"; the end node of the same element still
  // prints normally.
  m.NI = {1, 2, -1};
  m.NF = {2, 3, 3};
  m.A0 = {0.01f, kNoArea, 0.02f};
  // The 0 of element 2 prints as "0." even though its area is undefined: the force cell has no
  // placeholder of its own here.
  m.T0 = {10.0f, 0.0f, -5.5f};
  m.LEN = {4.0f, kNoLength, 3.0f};
}

TEST(ElementTable, EnglishRowsAndBothCountMessages) {
  StageFixture t;
  Model& m = t.model;
  threeElements(m);
  // Below NEL = 3, which brings the first message. The second message has its own source, the
  // areas that are not kNoArea: elements 1 and 3 also make 2, so the two counts agree only by the
  // choice of data.
  m.NCHAR = 2;
  writeElementTable(t.model, t.report, listingWidths(m));
  EXPECT_EQ(t.text(),
            lines({"", "", "   ELEMENTS:", "   --------", "",
                   at({{1, "ELEMENT"}, {9, "IN-FN"}, {19, "AREA"}, {33, "AXIAL FORCE"}, {47, "LENGTH"}, {61, "ITM"}}),
                   at({{19, "(m2)"}, {33, "(kN)"}, {47, "(m)"}}), "",
                   at({{1, "1"}, {9, "1"}, {11, "2"}, {19, "0.1E-01"}, {33, "10."}, {47, "4."}, {61, "1"}}, 70),
                   // Undefined characteristics: the element's own type in ITM.
                   at({{1, "2"}, {9, "2"}, {11, "3"}, {19, "****"}, {33, "0."}, {47, "****"}, {61, "1"}}, 70),
                   at({{1, "3"}, {9, "*"}, {11, "3"}, {19, "0.2E-01"}, {33, "-5.5"}, {47, "3."}, {61, "?"}}, 70),
                   "", "** ERROR: Characteristic Data have been read for    2 Elements < No. of Elements =    3 !",
                   "", "** ERROR: Characteristic Data have been defined only for    2 Elements !",
                   "    - Check M1, M2, A0, and T0 data, in the input file !"}));
}

TEST(ElementTable, RomanianHeadingAndMoreCharacteristicsThanElements) {
  StageFixture t(true);
  Model& m = t.model;
  threeElements(m);
  // Index 1 is element 2. With its area given, all three are defined, so the message about
  // undefined characteristics must not appear and the tail below ends with the count message.
  m.A0[1] = 0.5f;
  // Above NEL = 3, which selects the ">" wording instead of the "<" one.
  m.NCHAR = 4;
  writeElementTable(t.model, t.report, listingWidths(m));
  const std::string text = t.text();
  const std::string head = lines(
      {"", "", "   ELEMENTE:", "   ---------", "",
       at({{1, "ELEMENT"}, {9, "NI-NF"}, {19, "ARIE"}, {33, "FORTA AXIALA"}, {47, "LUNGIME"}, {61, "ITM"}})});
  EXPECT_EQ(text.substr(0, head.size()), head);
  const std::string tail =
      lines({at({{1, "2"}, {9, "2"}, {11, "3"}, {19, "0.5"}, {33, "0."}, {47, "****"}, {61, "1"}}, 70),
             at({{1, "3"}, {9, "*"}, {11, "3"}, {19, "0.2E-01"}, {33, "-5.5"}, {47, "3."}, {61, "?"}}, 70), "",
             "** EROARE: S-au citit caracteristicile pentru    4 elemente > Nr. de elemente =    3 !"});
  // Stops the test if the text is too short; otherwise the unsigned subtraction below would wrap
  // and substr would throw.
  ASSERT_GE(text.size(), tail.size());
  EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
}

TEST(ElementTable, WideElementNumbersAndTheRomanianUndefinedMessage) {
  StageFixture t(true);
  Model& m = t.model;
  // Twelve nodes give two-character node numbers, so the end node starts at column 12 (9 + 2 + 1)
  // instead of 11.
  shapeModel(m, 12, 25, 2, 4);
  // Equal to NEL, so only the message about undefined characteristics is left to print.
  m.NCHAR = 25;
  m.NMAT = 2;
  // Element 7 falls under the first bound and gets type 1; element 25 is above 10 and within 25,
  // so it gets type 2.
  m.mat(1).ELMAX = 10;
  m.mat(2).ELMAX = 25;
  for (std::size_t i = 0; i < 25; ++i) {
    m.A0[i] = 0.005f;
    m.LEN[i] = 2.5f;
  }
  // Index 6 is element 7. The other elements keep the 0 set by shapeModel, which row 25 prints as
  // a plain 0, not as "*".
  m.NI[6] = 3;
  m.NF[6] = 12;
  // Index 24 is element 25, leaving 25 - 1 = 24 defined areas for the message.
  m.A0[24] = kNoArea;
  writeElementTable(t.model, t.report, listingWidths(m));
  const std::string text = t.text();
  const std::string row7 = at({{1, " 7"}, {9, " 3"}, {12, "12"}, {19, "0.5E-02"}, {33, "0."}, {47, "2.5"}, {61, "1"}}, 70);
  const std::string row25 = at({{1, "25"}, {9, " 0"}, {12, " 0"}, {19, "****"}, {33, "0."}, {47, "2.5"}, {61, "2"}}, 70);
  EXPECT_NE(text.find("\n" + row7 + "\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\n" + row25 + "\n"), std::string::npos) << text;
  EXPECT_TRUE(text.ends_with(lines({"", "** EROARE: S-au definit caracteristicile numai pentru   24 elemente !",
                                    "    - Verifica datele M1, M2, A0, T0 din fisierul de intrare !"})))
      << text;
}

}  // namespace
}  // namespace korvat::testing
