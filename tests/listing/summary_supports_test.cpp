// The structure summary, the restrained-node rows left open, the elastic
// supports and the structure-data heading.
#include <gtest/gtest.h>

#include <string>

#include "listing/listing_tables.h"
#include "support/expected_lines.h"
#include "support/model_builder.h"
#include "support/stage_fixture.h"

namespace korvat::testing {
namespace {

// The counts have one, two and three digits, so padding to a common width would show up in at
// least one of the lines.
TEST(StructureSummary, NumbersHaveNoLeadingBlanksInBothLanguages) {
  struct Case {
    bool ro;
    std::string expected;
  };
  const Case cases[] = {
      {false, lines({"", "   NUMBER OF NODES = 12", "   NUMBER OF ELEMENTS = 125",
                     "   NUMBER OF DEGREES OF FREEDOM = 3", "   MAXIMUM NUMBER OF INCIDENT ELEMENTS IN A NODE = 4"})},
      {true, lines({"", "   NUMARUL NODURILOR = 12", "   NUMARUL ELEMENTELOR = 125",
                    "   NUMARUL GRADELOR DE LIBERTATE = 3", "   NUMARUL MAXIM DE ELEMENTE IN NOD = 4"})},
  };
  for (const Case& c : cases) {
    // The language is given when the fixture is built, so each case needs a fixture of its own.
    StageFixture t(c.ro);
    shapeModel(t.model, 12, 125, 3, 4);
    writeStructureSummary(t.model, t.report, listingWidths(t.model));
    EXPECT_EQ(t.text(), c.expected) << "ro=" << c.ro;
  }
}

// Nodes 5 (X and Z), 7 (codes 1 and -1: sum 0, no row) and 12 (Y only).
void restrainSomeNodes(Model& m) {
  m.restr(5, 1) = 1;
  // A plane model has no third direction, so the Z code is set only when NGL is 3. Node 5 then
  // shows "X Free" in the plane and "X Free Z" in space.
  if (m.NGL == 3) m.restr(5, 3) = 1;
  m.restr(7, 1) = 1;
  m.restr(7, 2) = -1;
  // A two-digit node next to node 5 shows that the node numbers are aligned on the right.
  m.restr(12, 2) = 1;
}

// Two empty lines separate the last row from the next heading. With no row at all, the empty line
// under the column headings comes on top of them, which makes three.
TEST(RestrainedNodes, RowsStayOpenAndTheNextSectionEndsTheLast) {
  struct Case {
    const char* name;
    bool ro;
    std::int32_t ngl;
    bool restrained;
    std::string expected;
  };
  const Case cases[] = {
      {"english space", false, 3, true,
       lines({"", "   NODES with RESTRAINTS:", "   NODE   Blocked Displacements (Directions)", "",
              "    5        X     Free        Z", "   12     Free        Y     Free", "", "",
              "   STRUCTURE DATA"})},
      {"romanian space", true, 3, true,
       lines({"", "   NODURI cu BLOCAJE:", "   NOD    Deplasari blocate (directii)", "",
              "    5         X     Liber         Z", "   12     Liber         Y     Liber", "", "",
              "   DATELE STRUCTURII"})},
      {"english plane: heading from column 14", false, 2, true,
       lines({"", "   NODES with RESTRAINTS:", "   NODE      Blocked Displacements (Directions)", "",
              "    5        X     Free", "   12     Free        Y", "", "", "   STRUCTURE DATA"})},
      {"romanian plane: heading from column 15", true, 2, true,
       lines({"", "   NODURI cu BLOCAJE:", "   NOD        Deplasari blocate (directii)", "",
              "    5         X     Liber", "   12     Liber         Y", "", "", "   DATELE STRUCTURII"})},
      {"no restrained node: three empty lines before the heading", false, 3, false,
       lines({"", "   NODES with RESTRAINTS:", "   NODE   Blocked Displacements (Directions)", "", "", "",
              "   STRUCTURE DATA"})},
  };
  for (const Case& c : cases) {
    StageFixture t(c.ro);
    shapeModel(t.model, 12, 20, c.ngl, 4);
    if (c.restrained) restrainSomeNodes(t.model);
    const ListingWidths w = listingWidths(t.model);
    // Both sections must go to the same report in this order: the last restraint row is left
    // without its line end, and the structure heading supplies it.
    writeRestrainedNodes(t.model, t.report, w);
    writeStructureDataHeading(t.report);
    EXPECT_EQ(t.text(), c.expected) << c.name;
  }
}

// Whether a node gets a row depends on the 32-bit sum of its codes, not on finding a nonzero code.
// Node 1 has two nonzero codes and is still passed over, while node 2 is listed with both
// directions blocked.
TEST(RestrainedNodes, CodesThatWrapToZeroGiveNoRow) {
  StageFixture t;
  shapeModel(t.model, 2, 1, 2, 1);
  t.model.restr(1, 1) = INT32_MIN;
  t.model.restr(1, 2) = INT32_MIN;  // adds up to 0 in 32 bits
  t.model.restr(2, 1) = INT32_MAX;
  t.model.restr(2, 2) = 1;  // adds up to INT32_MIN: restrained
  writeRestrainedNodes(t.model, t.report, listingWidths(t.model));
  EXPECT_EQ(t.text(), lines({"", "   NODES with RESTRAINTS:", "   NODE      Blocked Displacements (Directions)", "",
                             "   2        X        Y"}));
}

// Without nodes the text stops at the column headings; the empty line that comes before the rows
// in the other cases is absent too.
TEST(RestrainedNodes, NoNodesGiveTheHeadingsOnly) {
  StageFixture t;
  shapeModel(t.model, 0, 1, 2, 1);
  writeRestrainedNodes(t.model, t.report, listingWidths(t.model));
  EXPECT_EQ(t.text(), lines({"", "   NODES with RESTRAINTS:", "   NODE      Blocked Displacements (Directions)"}));
}

// A node is listed as soon as one of its constants is nonzero, and then all its directions are
// written: node 3 shows 0.000E+00 for its second direction, while nodes 1 and 2 have no row. The
// section first ends the current line and then leaves one empty line. After a closed line this
// gives two empty lines, after an open restraint row only one.
TEST(ElasticSupports, EveryDirectionIsWrittenAndEachRowFollowsAnEmptyLine) {
  struct Case {
    const char* name;
    bool ro;
    bool restrained;  // an open restraint row before the section
    std::string expected;
  };
  const Case cases[] = {
      {"english after a closed line", false, false,
       lines({"", "", "   ELASTIC SUPPORTS:", "   NODE     Restoring Constant (direction)", "",
              "   3    1.500E+03    0.000E+00", "", "   4   -2.500E-01    1.000E+06"})},
      {"romanian after an open restraint row", true, true,
       lines({"   1         X         Y", "", "   REAZEME ELASTICE:", "   NOD     Constante Elastice (directii)",
              "", "   3    1.500E+03    0.000E+00", "", "   4   -2.500E-01    1.000E+06"})},
  };
  for (const Case& c : cases) {
    StageFixture t(c.ro);
    Model& m = t.model;
    shapeModel(m, 4, 5, 2, 2);
    m.NRE = 3;
    m.elast(3, 1) = 1500.0f;
    // A negative constant counts as a support and keeps its sign in the row.
    m.elast(4, 1) = -0.25f;
    m.elast(4, 2) = 1.0e6f;
    const ListingWidths w = listingWidths(m);
    if (c.restrained) {
      // The codes add up to 2, so node 1 gets the one row that is left open.
      m.restr(1, 1) = m.restr(1, 2) = 1;
      // Only the rows themselves are compared: drop the restraint headings.
      writeRestrainedNodes(t.model, t.report, w);
      // This removes only lines that have been ended. The open row of node 1 is not yet among
      // them, which is why it is the first line expected from the elastic supports section.
      t.listing.text.clear();
    }
    writeElasticSupports(t.model, t.report, w);
    EXPECT_EQ(t.text(), c.expected) << c.name;
  }
}

}  // namespace
}  // namespace korvat::testing
