// The topology table: slots in element-number fields, "*" rows for nodes
// without data, the row of a node when MAX is 0, and the count messages.
#include <gtest/gtest.h>

#include <string>

#include "listing/listing_tables.h"
#include "support/expected_lines.h"
#include "support/model_builder.h"
#include "support/stage_fixture.h"

namespace korvat::testing {
namespace {

// NNEI is 3 for 4 nodes, which brings up the message. A 0 in the first slot is still data, so node
// 1 is written in full; the -1 at the start of node 3 hides its later entries 4 and 2.
TEST(TopologyTable, IncidenceListFormInEnglish) {
  StageFixture t;
  Model& m = t.model;
  shapeModel(m, 4, 5, 2, 4);
  m.kodTopo = 0;
  m.NNEI = 3;
  // Node 3 has no incidence data: its first slot alone decides.
  const std::int32_t lists[4][4] = {{0, 1, 0, 0}, {1, 3, 0, 0}, {-1, 4, 0, 2}, {5, 0, -1, 0}};
  // The array counts from 0 and nei from 1, hence the shift by one in both indexes.
  for (std::int32_t n = 1; n <= 4; ++n)
    for (std::int32_t j = 1; j <= 4; ++j) m.nei(n, j) = lists[n - 1][j - 1];
  writeTopologyTable(t.model, t.report, listingWidths(m));
  EXPECT_EQ(t.text(), lines({"", "", "  TOPOLOGY", "  --------", " NODE      INCIDENT ELEMENTS", "",
                             " 1   0  1  0  0", " 2   1  3  0  0", " 3   *  *  *  *",
                             // A negative slot too wide for its field shows asterisks.
                             " 4   5  0  *  0", "", "", "** ERROR: Topology has been read for 3 Nodes", ""}));
}

// With 10 elements the slot fields hold two digits, so the -1 of node 2 is written out instead of
// turning into asterisks. Node 3 gets no slots here and must come out as a row of stars.
TEST(TopologyTable, EndNodeFormInRomanianWithWideElementNumbers) {
  StageFixture t(true);
  Model& m = t.model;
  shapeModel(m, 3, 10, 2, 2);
  m.kodTopo = 1;
  m.NNEI = 0;  // not compared in the end-node form
  // One less than the 10 elements, so the message appears, with the count padded to two places.
  m.NDEF = 9;
  m.nei(1, 1) = 0;
  m.nei(1, 2) = 10;
  m.nei(2, 1) = 10;
  m.nei(2, 2) = -1;
  writeTopologyTable(t.model, t.report, listingWidths(m));
  EXPECT_EQ(t.text(), lines({"", "", "  TOPOLOGIA", "  ---------", " NOD      ELEMENTE INCIDENTE", "",
                             " 1    0  10", " 2   10  -1", " 3    *   *", "", "",
                             "** EROARE: S-a citit topologia fara erori pentru  9 elemente", ""}));
}

// With MAX at 0 there is no first slot to examine, so each row is just the node number, without a
// star.
TEST(TopologyTable, NoSlotsWhenMaxIsZero) {
  StageFixture t;
  Model& m = t.model;
  shapeModel(m, 2, 3, 2, 0);
  m.kodTopo = 1;
  // Equal to the number of elements, which keeps the count message out of the expected text.
  m.NDEF = 3;
  writeTopologyTable(t.model, t.report, listingWidths(m));
  EXPECT_EQ(t.text(), lines({"", "", "  TOPOLOGY", "  --------", " NODE      INCIDENT ELEMENTS", "", " 1", " 2"}));
}

// The list form compares NNEI with the nodes, the end-node form NDEF with the elements. In each
// case the count of the other form is set the opposite way, so a mix-up of the two would change
// the outcome.
TEST(TopologyTable, CountMessagesFollowTheTopologyForm) {
  struct Case {
    const char* name;
    bool ro;
    std::int32_t kodTopo, nnei, ndef;
    const char* message;  // nullptr: none
  };
  const Case cases[] = {
      {"list form, all nodes read", false, 0, 2, 0, nullptr},
      {"end-node form, all elements read", false, 1, 0, 3, nullptr},
      {"end-node form in English", false, 1, 2, 1, "** ERROR: Topology has been read with no error for 1 Elements"},
      {"list form in Romanian", true, 0, 1, 3, "** EROARE: S-a citit topologia pentru 1 noduri"},
  };
  for (const Case& c : cases) {
    StageFixture t(c.ro);
    Model& m = t.model;
    shapeModel(m, 2, 3, 2, 1);
    m.kodTopo = c.kodTopo;
    m.NNEI = c.nnei;
    m.NDEF = c.ndef;
    writeTopologyTable(t.model, t.report, listingWidths(m));
    const std::string text = t.text();
    const std::string rows = lines({" 1   *", " 2   *"});
    // A message comes after two empty lines and is followed by one; without a message the rows
    // must be the very end of the text.
    if (c.message)
      EXPECT_TRUE(text.ends_with(rows + lines({"", "", c.message, ""}))) << c.name << "\n" << text;
    else
      EXPECT_TRUE(text.ends_with("\n" + rows)) << c.name << "\n" << text;
  }
}

}  // namespace
}  // namespace korvat::testing
