// The input reader on whole structure files: the header and supports, check 1
// in a run, coordinates, both topology forms, element groups, material types
// and the reader's records of x0.UNF and nei.UNF.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "model/queries.h"
#include "support/records.h"
#include "stage_run.h"
#include "support/structure_text.h"
#include "platform/fatal.h"

namespace korvat {
namespace {

using testing::lineOf;
using testing::StageRun;
using testing::Structure;

// Reads the structure; true when check 1 stopped the run.
bool readStops(StageRun& r, const std::string& text) { return !r.read(text); }

// The listing lines written by the reader come before those of the checks
// that run after it: compare the beginning of the listing.
void expectListingBegins(const StageRun& r, const std::string& expected) {
  // An expected text longer than the listing fails, since substr then returns the shorter listing.
  // An empty expected text matches any listing, so a test that needs silence compares the whole
  // listing instead.
  EXPECT_EQ(r.listing.text.substr(0, expected.size()), expected);
}

using testing::recordBytes;

// --- header and supports ----------------------------------------------------

TEST(ReadModel, CleanModelWritesOnlyTheHeaderEcho) {
  // The flag picks the message language: false gives English, true Romanian, as the expected
  // listings below show.
  StageRun r(false);
  r.read(Structure{}.text());
  // The echo is one blank and then fields 12 wide: NN, NEL, NGL, and kodTopo after its label. When
  // kodTopo is 0, MAX is echoed in its place, as the second half of this test expects.
  EXPECT_EQ(r.fake.out.text, "            4           5           2    kodTopo:           1\n");
  EXPECT_EQ(r.listing.text, "");
  const Model& m = r.model;
  EXPECT_EQ(m.NR, 2);
  EXPECT_EQ(m.NRE, 0);
  EXPECT_EQ(m.ULEN, "m                   ");
  EXPECT_EQ(m.UAREA, "m2                  ");
  EXPECT_EQ(m.UFORCE, "kN                  ");
  EXPECT_EQ(m.NCOORD, 4);
  EXPECT_EQ(m.NNEI, 4);
  EXPECT_EQ(m.NDEF, 5);
  EXPECT_EQ(m.NCHAR, 5);
  EXPECT_EQ(m.NMAT, 1);
  EXPECT_EQ(m.NERR, 0);
  // Slots 19 to 21 take the codes 215, 216 and 217 when the end-node topology is faulty;
  // EndNodeMessages shows which input sets which slot.
  for (std::size_t slot = 19; slot <= 21; ++slot) EXPECT_EQ(m.IERR[slot], 0);

  StageRun n(true);
  Structure s;
  s.kodTopo = 0;
  s.MAX = 4;
  // In the list form a row is a node followed by MAX entries, with 0 for an empty place. Node 1
  // here lists elements 4, 1 and 5.
  s.topology = "1 4 1 0 5\n2 1 2 0 0\n3 2 3 5 0\n4 3 4 0 0\n";
  n.read(s.text());
  EXPECT_EQ(n.fake.out.text, "            4           5           2    MAX:           4\n");
  EXPECT_EQ(n.listing.text, "");
}

// Covers how restraint records overwrite each other. Nodes 1 to 4 first get 1 1, then node 2
// becomes 0 1, node 5 is never reached by a valid record and keeps 0 0, and node 6 gets 1 1 from
// the last record.
TEST(ReadModel, RestraintRecords) {
  StageRun r(false);
  Structure s;
  s.NN = 6;
  s.NEL = 6;
  s.restraints =
      "1 4\n"
      "1 1\n"          // one record over two lines
      "5 3 1 1\n"      // N2 < N1: skipped without a message
      "\n"
      "2 2 0 1 ! frees node 2 in X\n"
      "0 3 1 1\n"      // outside the nodes: ignored with a warning
      "6 99 1 1\n"
      "6 6,,1\n";      // a null value keeps the previous record's code
  // The text is kept because lineOf searches it for the line number each warning must quote.
  const std::string text = s.text();
  r.read(text);
  const Model& m = r.model;
  const std::vector<std::int32_t> expected = {1, 1, 0, 1, 1, 1, 1, 1, 0, 0, 1, 1};
  // Two codes per node, in node order. The first code of node 6 comes from the null value: the
  // last accepted record before it had 0 there, and the ignored record 6 to 99 had 1. The expected
  // 1 therefore shows that an ignored record still passes its codes on to the next one.
  EXPECT_EQ(m.RESTR, expected);
  // NR counts nodes with at least one restrained direction, not records: nodes 1, 2, 3, 4 and 6
  // give 5, although only three records were applied.
  EXPECT_EQ(m.NR, 5);
  expectListingBegins(r, "\n** WARNING: Restraints: nodes 0 to 3 (line " + std::to_string(lineOf(text, "0 3 1 1")) +
                             " of the Geometry File) are outside 1 to NN; the record has been ignored.\n"
                             "\n** WARNING: Restraints: nodes 6 to 99 (line " +
                             std::to_string(lineOf(text, "6 99 1 1")) +
                             " of the Geometry File) are outside 1 to NN; the record has been ignored.\n");
  // The ignored records are kept for the drawing, with their codes.
  const SupportsOutside& outside = m.source.supportsOutside;
  // ASSERT rather than EXPECT, because the lines below index kept[0] and kept[1] and must not run
  // on a shorter vector.
  ASSERT_EQ(outside.kept.size(), 2u);
  EXPECT_EQ(outside.count, 2);
  const SupportOutside& low = outside.kept[0];
  const SupportOutside& high = outside.kept[1];
  EXPECT_FALSE(low.elastic);
  // The extra parentheses are needed: the preprocessor does not treat braces as grouping, so the
  // commas inside std::array{...} would otherwise split the macro's arguments.
  EXPECT_EQ((std::array{low.first, low.last, low.line, low.codeCount}), (std::array{0, 3, lineOf(text, "0 3 1 1"), 2}));
  EXPECT_EQ((std::array{high.first, high.last, high.line}), (std::array{6, 99, lineOf(text, "6 99 1 1")}));
  EXPECT_EQ((std::array{high.codes[0], high.codes[1]}), (std::array{1, 1}));
}

TEST(ReadModel, RestraintRecordLeavingOutItsNodesIsIgnored) {
  StageRun r(true);
  Structure s;
  s.restraints = "/\n1 1 1 1\n2 2 0 1\n";
  const std::string text = s.text();
  r.read(text);
  expectListingBegins(r, "\n** ATENTIE: Blocaje: nodurile 0 la 0 (linia 2 din Geometry File) sunt in afara 1 .. NN;"
                         " inregistrarea nu s-a citit.\n");
  EXPECT_EQ(r.model.NR, 2);
}

TEST(ReadModel, ElasticSupportRecords) {
  StageRun r(false);
  Structure s;
  s.elastic =
      "3 1.0 2.0\n"
      "3 5.0 /\n"  // the left-out constant keeps the node's previous value
      "4,,4.5\n"
      "9 1.0 1.0\n";  // outside the nodes: counted, ignored, warned
  const std::string text = s.text();
  r.read(text);
  const Model& m = r.model;
  // Unlike NR, NRE counts records: all four are included, the one for node 9 too, though only
  // nodes 3 and 4 receive constants.
  EXPECT_EQ(m.NRE, 4);
  // A left-out constant falls back on the node's own value, not on the record before. Node 3 goes
  // from 1.0 2.0 to 5.0 2.0. Node 4 has no earlier value, so its first constant stays 0 instead of
  // taking the 5.0 just read for node 3.
  EXPECT_EQ(m.ELAST, (std::vector<float>{0, 0, 0, 0, 5.0f, 2.0f, 0, 4.5f}));
  expectListingBegins(r, "\n** WARNING: Elastic Supports: node 9 (line " + std::to_string(lineOf(text, "9 1.0")) +
                             " of the Geometry File) is outside 1 to NN; the record has been ignored.\n");
}

// The ignored support records the model keeps are bounded; all are counted.
TEST(ReadModel, SupportRecordsOutsideTheNodesAreKeptUpToABound) {
  StageRun r(false);
  Structure s;
  s.restraints = "1 1 1 1\n2 2 0 1\n-7 -7 0 1\n";
  // Nodes 10 to 109, all beyond the last node, so each record is ignored. With the restraint on
  // node -7 that makes the 101 counted below.
  for (int i = 0; i < 100; ++i) s.elastic += std::to_string(10 + i) + " 1.0 1.0\n";
  const std::string text = s.text();
  r.read(text);
  const SupportsOutside& outside = r.model.source.supportsOutside;
  EXPECT_EQ(outside.count, 101);
  // Records are kept in reading order until the bound is reached; later ones only raise the count.
  // That is why the restraint is at the front.
  ASSERT_EQ(outside.kept.size(), SupportsOutside::kKept);
  EXPECT_EQ(outside.kept.front().first, -7);
  const SupportOutside& last = outside.kept.back();
  EXPECT_TRUE(last.elastic);
  // The restraint first, then the elastic supports of nodes 10 on.
  const std::int32_t node = 10 + static_cast<std::int32_t>(SupportsOutside::kKept) - 2;
  // One kept place belongs to the restraint, so the last elastic support is number kKept - 1,
  // counted from node 10. With a bound of 50, for example, it would be node 58. An elastic record
  // names a single node, so first and last agree, and it has no restraint codes, so codeCount is
  // 0.
  EXPECT_EQ((std::array{last.first, last.last, last.line, last.codeCount}),
            (std::array{node, node, lineOf(text, std::to_string(node) + " 1.0"), 0}));
}

// With 4 nodes a MAX of 5 is refused, while the list form in the first test passes with 4. The
// header is echoed before the check, so the error follows it on the output.
TEST(ReadModel, Check1StopsTheRunAfterTheSupports) {
  StageRun r(false);
  Structure s;
  s.MAX = 5;
  s.kodTopo = 0;
  ASSERT_TRUE(readStops(r, s.text()));
  EXPECT_EQ(r.fake.out.text,
            "            4           5           2    MAX:           5\n"
            "\n"
            "** ERROR TYPE 15 IN DATA: MAX                 \n"
            " * CHECK1: STOP\n");
  EXPECT_EQ(r.file("kor32.pst"), "            1        INPUT\n");
  // The record files were opened and stay empty.
  r.closeFiles();
  EXPECT_EQ(r.file("x0.UNF"), "");
  EXPECT_EQ(r.file("nei.UNF"), "");
  // Check 1 comes before the coordinates are read, so a stopped run leaves X0 without any storage.
  // Code that runs after a failed read must not index it.
  EXPECT_TRUE(r.model.X0.empty());
}

TEST(ReadModel, NegativeNglReadsTheNodesOnly) {
  StageRun r(false);
  Structure s;
  s.NGL = -3;
  // With a negative NGL there are no directions, so the record holds just its two nodes. The
  // reader must not go on to later lines in search of codes.
  s.restraints = "1 2\n";
  ASSERT_TRUE(readStops(r, s.text()));
  EXPECT_EQ(r.fake.out.text,
            "            4           5          -3    kodTopo:           1\n"
            "\n"
            "** ERROR TYPE 14 IN DATA: NGL                 \n"
            " * CHECK1: STOP\n");
  // The unit names come after the supports in the file. Finding ULEN intact shows that the short
  // restraint record did not swallow any following line, and that the units are read even when
  // check 1 then stops the run.
  EXPECT_EQ(r.model.ULEN, "m                   ");
}

// Input that cannot be continued from ends in a FatalError, unlike check 1, which makes read
// return false.
TEST(ReadModel, FatalEnds) {
  struct Case {
    const char* name;
    std::string text;
    const char* what;
  };
  Structure huge;
  // The count itself fits a 32-bit integer, but with two directions per node the tables need
  // 4,000,000,000 entries, which does not. The sizes have to be worked out in a wider type for the
  // failure to appear as exhausted memory. In the space model below, 10 nodes with lists of
  // 2,000,000,000 need 20,000,000,000 entries.
  huge.NN = 2000000000;
  huge.coordinates = "1 0.0 0.0\n";
  huge.topology = "1 1 2\n";
  std::string noClosingLine = Structure{}.text();
  // Cutting the text from the closing line onward makes the file end inside the material block,
  // which must be fatal rather than taken as the end of the block.
  noClosingLine.erase(noClosingLine.find("END OF MATERIALS"));
  const Case cases[] = {
      {"unreadable header", "4 5 two 1 0\n", "roof.dat: line 1: the header record"},
      {"a header of two thousand million nodes", huge.text(), "memory exhausted"},
      {"a space model with a huge incidence list", "10 20 3 0 2000000000\n1 10 1 1 1\nE\nE\nm\nm\nm\nC\n",
       "memory exhausted"},
  };
  for (const Case& c : cases) {
    StageRun r(false);
    try {
      r.read(c.text);
      // Reached only if read did not throw. ADD_FAILURE does not leave the test, so the remaining
      // cases still run.
      ADD_FAILURE() << c.name << ": no fatal error";
    } catch (const FatalError& e) {
      EXPECT_NE(std::string(e.what()).find(c.what), std::string::npos) << c.name << ": " << e.what();
    }
  }
  StageRun r(false);
  EXPECT_THROW(r.read(noClosingLine), FatalError);
}

TEST(ReadModel, ManyRecordsOverTheWholeModel) {
  // Every record covers every node or element; the last one holds.
  StageRun r(false);
  Structure s;
  s.NN = 50000;
  s.NEL = 50000;
  for (int i = 0; i < 4000; ++i) {
    s.restraints += "1 50000 " + std::to_string(i % 3) + " 1\n";
    s.groups += "1 50000 " + std::to_string(i) + ".0 2.0\n";
  }
  r.read(s.text());
  const Model& m = r.model;
  for (std::int32_t n : {1, 25000, 50000}) {
    // The last record has i = 3999, and 3999 % 3 is 0, so direction 1 ends up free although many
    // earlier records restrained it.
    EXPECT_EQ(m.restr(n, 1), 3999 % 3);
    EXPECT_EQ(m.restr(n, 2), 1);
  }
  // Each node counts once, through direction 2, however many records covered it.
  EXPECT_EQ(m.NR, 50000);
  EXPECT_EQ(m.A0, std::vector<float>(50000, 3999.0f));
  // NCHAR adds up the elements of every accepted group, repeats included: 4000 times 50000 is
  // 200,000,000, still within a 32-bit integer.
  EXPECT_EQ(m.NCHAR, 4000 * 50000);
}

// --- coordinates ------------------------------------------------------------

TEST(ReadModel, CoordinateRecords) {
  StageRun r(false);
  Structure s;
  s.NGL = 3;
  s.NN = 5;
  s.NEL = 5;
  s.coordinates =
      "0 9.0 9.0 9.0\n"  // node 0 and node NN + 1 are ignored
      "6 9.0 9.0 9.0\n"
      "1 1.0 1.0 7.0\n"
      "5 1.0 2.0 / note\n"  // direction 3 keeps the previous record's value
      "2 2.0,,3.0\n"
      "2 2.0 2.0 2.0\n"     // a node given twice counts twice
      "3 3*0.5\n";
  r.read(s.text());
  const Model& m = r.model;
  // Five accepted records: nodes 1, 5, 2, 2 and 3. The count equals NN even though node 4 was
  // never given, so it does not show by itself that every node has coordinates.
  EXPECT_EQ(m.NCOORD, 5);
  // X0 holds this value for a node without coordinates, here node 4.
  const float none = 1.0e12f;
  // Three values per node. Node 5 takes 7 in direction 3 from the record of node 1. The first
  // record of node 2 would leave 2 2 3, but the second replaces it. The form 3*0.5 stands for
  // three values of 0.5.
  EXPECT_EQ(m.X0, (std::vector<float>{1, 1, 7, 2, 2, 2, 0.5f, 0.5f, 0.5f, none, none, none, 1, 2, 7}));
}

// --- topology, NI-NF form ---------------------------------------------------

TEST(ReadModel, EndNodeMessages) {
  struct Case {
    const char* name;
    bool ro;
    std::int32_t NN, NEL;
    std::string topology;
    // Numbers are padded to the digits of the counts: with 99 elements and 100 nodes, element 5
    // prints as " 5:" and each node takes two blanks plus three places. A number wider than its
    // count, such as 12 among 9 nodes or -10 among 5, is printed in full.
    std::string listing;
    // A rejected end is stored as -1 and the other end keeps its value, since the two are checked
    // separately. A later record for the same element overwrites both. It is reported as a
    // multiple declaration only if the earlier one was accepted: 4 0 2 followed by 4 1 2 gives no
    // such message.
    std::int32_t ni, nf;  // of the element named last
    // Slot 19 gets 215 when NDEF does not reach NEL, slot 20 gets 216 for an end node of 0 or
    // less, and slot 21 gets 217 for one above NN.
    std::array<std::int32_t, 3> slots;
    // An element counts in ndef only if it is left with one good declaration, so a double one
    // lowers the count. The nerr value adds one for each reported error and one more when ndef
    // falls short: the ends 0 and 7 give 1 + 1 + 1 = 3.
    std::int32_t ndef, nerr;
  };
  const Case cases[] = {
      {"end nodes 0 and 7 of 5", false, 5, 4, "1 1 2\n2 2 3\n4 4 5\n3 0 7\n",
       "\n** ERROR: Topology: Element 3: End Nodes <=0.\n3:  0  7\n"
       "\n** ERROR: Topology: Element 3: End Nodes > No. of Nodes.\n3:  0  7\n",
       -1, -1, {215, 216, 217}, 3, 3},
      {"end nodes 0 and 7 of 5, Romanian", true, 5, 4, "1 1 2\n2 2 3\n4 4 5\n3 0 7\n",
       "\n** EROARE: Topologie: Elementul 3: Noduri de capat <= 0.\n3:  0  7\n"
       "\n** EROARE: Topologie: Elementul 3: Noduri de capat > Nr. nodurilor.\n3:  0  7\n",
       -1, -1, {215, 216, 217}, 3, 3},
      {"declared twice", false, 5, 4, "1 1 2\n2 2 3\n3 3 4\n4 1 2\n4 2 3\n",
       "\n** ERROR: Topology: Multiple Declaration for Element 4.\n"
       "          The last inputed values are taken as end nodes.\n4:  1  2\n4:  2  3\n",
       2, 3, {215, 0, 0}, 3, 2},
      {"declared twice, Romanian", true, 5, 4, "1 1 2\n2 2 3\n3 3 4\n4 1 2\n4 2 3\n",
       "\n** EROARE: Topologie: Declaratii multiple pentru elementul 4.\n"
       "           Ultimile valorile introduse sunt luate ca noduri de capat.\n4:  1  2\n4:  2  3\n",
       2, 3, {215, 0, 0}, 3, 2},
      {"declared again after a rejected end", false, 5, 4, "1 1 2\n2 2 3\n3 3 4\n4 0 2\n4 1 2\n",
       "\n** ERROR: Topology: Element 4: End Nodes <=0.\n4:  0  2\n", 1, 2, {0, 216, 0}, 4, 1},
      {"declared twice, the second time with a bad end", false, 5, 4, "1 1 2\n2 2 3\n3 3 4\n4 1 2\n4 9 2\n",
       "\n** ERROR: Topology: Multiple Declaration for Element 4.\n"
       "          The last inputed values are taken as end nodes.\n4:  1  2\n4:  9  2\n"
       "\n** ERROR: Topology: Element 4: End Nodes > No. of Nodes.\n4:  9  2\n",
       -1, 2, {215, 0, 217}, 3, 3},
      {"an end node wider than NN", false, 9, 8, "1 1 12\n",
       "\n** ERROR: Topology: Element 1: End Nodes > No. of Nodes.\n1:  1  12\n", 1, -1, {215, 0, 217}, 0, 2},
      {"narrow numbers under wide counts", false, 100, 99, "5 0 5\n",
       "\n** ERROR: Topology: Element  5: End Nodes <=0.\n 5:    0    5\n", -1, 5, {215, 216, 0}, 0, 2},
      {"a negative end node wider than NN", false, 5, 4, "2 -10 3\n",
       "\n** ERROR: Topology: Element 2: End Nodes <=0.\n2:  -10  3\n", -1, 3, {215, 216, 0}, 0, 2},
  };
  for (const Case& c : cases) {
    StageRun r(c.ro);
    Structure s;
    s.NN = c.NN;
    s.NEL = c.NEL;
    s.topology = c.topology;
    r.read(s.text());
    SCOPED_TRACE(c.name);
    EXPECT_EQ(r.listing.text.substr(0, c.listing.size()), c.listing);
    const Model& m = r.model;
    // Finds the element number of the last record as a zero-based index. The search starts at size
    // - 2 to step over the final newline. With a single record rfind gives npos, and npos + 1
    // wraps to 0, the start of the text. stoi stops at the first blank, so "4 2 3" yields 4 and
    // index 3.
    const std::size_t last = static_cast<std::size_t>(std::stoi(c.topology.substr(c.topology.rfind('\n', c.topology.size() - 2) + 1)) - 1);
    EXPECT_EQ(m.NI[last], c.ni);
    EXPECT_EQ(m.NF[last], c.nf);
    EXPECT_EQ(m.IERR[19], c.slots[0]);
    EXPECT_EQ(m.IERR[20], c.slots[1]);
    EXPECT_EQ(m.IERR[21], c.slots[2]);
    EXPECT_EQ(m.NDEF, c.ndef);
    EXPECT_EQ(m.NERR, c.nerr);
  }
}

TEST(ReadModel, ElementRecordOutsideTheElementsIsIgnored) {
  StageRun r(false);
  Structure s;
  s.topology = "1 1 2\n9 1 2\n0 1 2\n2 2 3\n3 3 4\n4 4 1\n5 1 3\n";
  const std::string text = s.text();
  r.read(text);
  // The whole listing is compared here: five good records remain after the two ignored ones, so
  // the later checks have nothing to add.
  EXPECT_EQ(r.listing.text, "\n** WARNING: Topology: element 9 (line " + std::to_string(lineOf(text, "9 1 2")) +
                                " of the Geometry File) is outside 1 to NEL; the record has been ignored.\n"
                                "\n** WARNING: Topology: element 0 (line " + std::to_string(lineOf(text, "0 1 2")) +
                                " of the Geometry File) is outside 1 to NEL; the record has been ignored.\n");
  EXPECT_EQ(r.model.NDEF, 5);
  // An ignored record is a warning only and does not raise NERR.
  EXPECT_EQ(r.model.NERR, 0);
}

// --- topology, NEI form -----------------------------------------------------

TEST(ReadModel, IncidenceRecords) {
  for (bool ro : {false, true}) {
    StageRun r(ro);
    Structure s;
    s.NN = 6;
    s.NEL = 10;
    s.kodTopo = 0;
    s.MAX = 4;
    s.topology =
        "6 1 -1 12 0\n"
        "5 /\n"            // takes the adjusted list of the record before
        "0 1 2 3 4\n"      // nodes outside 1..NN: counted, ignored
        "7 1 2 3 4\n"
        "1 2 1234 0 3\n";
    r.read(s.text());
    SCOPED_TRACE(ro ? "Romanian" : "English");
    expectListingBegins(r, ro ? "\n  * In nodul 6 s-a specificat ca incident :\n"
                                "    elementul cu indicele 12 >10 ( = Numarul elementelor)\n\n"
                                "\n  * In nodul 1 s-a specificat ca incident :\n"
                                "    elementul cu indicele 1234 >10 ( = Numarul elementelor)\n\n"
                              : "\n  * In Node 6it has been specificated as incident:\n"
                                "    The element with index 12 >10 ( = No. of Elements)\n\n"
                                "\n  * In Node 1it has been specificated as incident:\n"
                                "    The element with index 1234 >10 ( = No. of Elements)\n\n");
    const Model& m = r.model;
    // Four entries per node, nodes 1 to 6 in order. An index above NEL becomes -1, so node 6 keeps
    // 1 -1 -1 0. Node 5 inherits that list already adjusted, which is why 12 is reported once and
    // not twice. Nodes 2 to 4 have no record and stay at -1 throughout.
    const std::vector<std::int32_t> lists = {2, -1, 0, 3,  -1, -1, -1, -1, -1, -1, -1, -1,
                                             -1, -1, -1, -1, 1, -1, -1, 0,  1,  -1, -1, 0};
    EXPECT_EQ(m.NEI, lists);
    // Equal to the number of nodes whose lists were stored: 6, 5 and 1.
    EXPECT_EQ(m.NNEI, 3);
    // No closing step in this form.
    for (std::size_t slot = 19; slot <= 21; ++slot) EXPECT_EQ(m.IERR[slot], 0);
    // The reader leaves the end nodes at 0 in this form; it does not derive them from the lists.
    EXPECT_TRUE(std::all_of(m.NI.begin(), m.NI.end(), [](std::int32_t v) { return v == 0; }));
  }
}

// --- element groups and material types --------------------------------------

TEST(ReadModel, ElementGroups) {
  struct Case {
    const char* name;
    bool ro;
    std::string groups;
    std::string listing;
    // Elements covered by accepted groups, counted once per group: 1 to 6 and 4 to 10 give 6 + 7 =
    // 13, though there are only 10 elements. In the overlap the later group holds.
    std::int32_t nchar;
    // A rejected group changes nothing, not even the part of it that lies in range: 8 to 12 leaves
    // elements 8, 9 and 10 unset. An M2 of 0 means the single element M1, and M2 is then set to
    // M1. So after "7 0" the record "9 /" is read as 9 to 7 and refused.
    std::vector<float> a0;
  };
  // The value A0 holds for an element that no group has covered.
  const float none = -1.0f;
  const Case cases[] = {
      {"one-element group", false, "7 0 2.5 10.0\n", "", 1, {none, none, none, none, none, none, 2.5f, none, none, none}},
      {"overlapping groups", false, "1 6 1.0 0.0\n4 10 2.0 0.0\n", "", 13, {1, 1, 1, 2, 2, 2, 2, 2, 2, 2}},
      {"M1 > M2", false, "5 3 1.0 0.0\n",
       "\n *** ELEMENTS WITH IDENTICAL CHARACTERISTICS from  M1=    5 to  M2=    3\n\n"
       "  * IT MUST THAT 0 < M1 < = M2 < = NEL - THIS GROUP HAS BEEN IGNORED\n\n",
       0, std::vector<float>(10, none)},
      {"M1 = 0, Romanian", true, "0 3 1.0 0.0\n",
       "\n *** ELEMENTE CU CARACTERISTICI IDENTICE DE LA  M1=    0 LA  M2=    3\n\n"
       "  * TREBUIE CA 0 < M1 < =M2 < =NEL - ACEST GRUP NU S-A CITIT \n\n",
       0, std::vector<float>(10, none)},
      {"M2 negative", false, "3 -2 1.0 0.0\n",
       "\n *** ELEMENTS WITH IDENTICAL CHARACTERISTICS from  M1=    3 to  M2=   -2\n\n"
       "  * IT MUST THAT 0 < M1 < = M2 < = NEL - THIS GROUP HAS BEEN IGNORED\n\n",
       0, std::vector<float>(10, none)},
      {"past NEL", false, "8 12 1.0 0.0\n", "\n *** ELEMENT > NEL in Group:   8 -  12\n\n", 0,
       std::vector<float>(10, none)},
      {"past NEL, Romanian, wide", true, "8 123456 1.0 0.0\n", "\n *** ELEMENT > NEL in grupul:   8 -****\n\n", 0,
       std::vector<float>(10, none)},
      {"M2 = M1 stays for the next record", false, "7 0 2.5 10.0\n9 /\n",
       "\n *** ELEMENTS WITH IDENTICAL CHARACTERISTICS from  M1=    9 to  M2=    7\n\n"
       "  * IT MUST THAT 0 < M1 < = M2 < = NEL - THIS GROUP HAS BEEN IGNORED\n\n",
       1, {none, none, none, none, none, none, 2.5f, none, none, none}},
  };
  for (const Case& c : cases) {
    StageRun r(c.ro);
    Structure s;
    s.NN = 6;
    s.NEL = 10;
    s.groups = c.groups;
    r.read(s.text());
    SCOPED_TRACE(c.name);
    expectListingBegins(r, c.listing);
    EXPECT_EQ(r.model.NCHAR, c.nchar);
    EXPECT_EQ(r.model.A0, c.a0);
  }
}

TEST(ReadModel, MaterialTypes) {
  StageRun r(false);
  Structure s;
  s.NEL = 10;
  s.materials =
      "7 10 1.0 2.0E5 200.0 300.0 0.0 5.0E-4\n"
      "1 4 1.0 2.0E5 200.0 300.0 0.0 5.0E-4\n"
      "2 10 2.5 0.0 200.0 0.0 0.0 0.0\n"
      "2 10 2.5 0.0 200.0 0.0 0.0 0.0\n";
  r.read(s.text());
  expectListingBegins(r,
                      " * Material Type I is not between 1 and 5  (You have: I=   7)\n"
                      " * This type (    7) has been ignored\n");
  const Model& m = r.model;
  // Accepted records only, numbered from 1 in reading order; the ignored type 7 takes no number,
  // so mat(1) is the second record of the text.
  EXPECT_EQ(m.NMAT, 3);
  EXPECT_EQ(m.mat(1).ELMAX, 4);
  // Derived from the record's third and fourth constants in reverse order of their use: 200.0 over
  // 2.0E5, or 0.001. ELIM2 is the record's last value.
  EXPECT_EQ(m.mat(1).ELIM1, 200.0f / 2.0e5f);
  EXPECT_EQ(m.mat(1).ELIM2, 5.0e-4f);
  EXPECT_EQ(m.mat(1).SIGMA2, 300.0f);
  EXPECT_EQ(m.mat(2).R0, 2.5f);
  // 200.0 divided by 0.0 gives infinity in floating point, and NaN is what 0.0 over 0.0 gives.
  // Neither stops the reader, so later code has to expect them.
  EXPECT_TRUE(std::isinf(m.mat(2).ELIM1));  // a Y0 of 0.0 is kept as it comes
  EXPECT_TRUE(std::isnan(m.mat(2).ELIM2));
  // The repeated record still counts in NMAT, but its ELMAX holds -1 where the text gives 10.
  EXPECT_EQ(m.mat(3).ELMAX, -1);
  EXPECT_EQ(materialTypeOf(m, 4), 1);
  // ELMAX is the last element of its record, inclusive: element 4 still belongs to the first and
  // element 5 opens the second.
  EXPECT_EQ(materialTypeOf(m, 5), 2);

  // A first record that leaves the type out keeps it at 6.
  StageRun w(true);
  s.materials = "/\n1 10 1.0 2.0E5 200.0 200.0 0.0 0.0\n";
  w.read(s.text());
  expectListingBegins(w,
                      " * Tipul de material I nu este intre 1 si 5  (ai: I=   6)\n"
                      " * Acest tip (    6) nu s-a citit\n");
  EXPECT_EQ(w.model.NMAT, 1);
}

// --- record files -----------------------------------------------------------

TEST(ReadModel, RecordFilesOfTheEndNodeForm) {
  StageRun r(false);
  Structure s;
  s.NN = 4;
  s.NEL = 5;
  s.coordinates = "1 0.0 0.0\n2 4.0 0.0\n4 0.0 3.0\n";
  s.topology = "1 1 2\n2 2 3\n3 3 4\n4 4 1\n5 1 3\n";
  s.groups = "1 4 2.5 10.0\n";
  r.read(s.text());
  // The record files are compared only after closing, once everything the run wrote to them is
  // complete.
  r.closeFiles();
  const float none = 1.0e12f;
  // Four records: the coordinates, then three with one value per element. Node 3 has no
  // coordinates and is written with the 1.0e12 marker. Element 5 lies outside the group and gets
  // -1 in the second record but 0 in the third.
  EXPECT_EQ(r.file("x0.UNF"), recordBytes(std::vector<float>{0, 0, 4, 0, none, none, 0, 3}) +
                                  recordBytes(std::vector<float>{2.5f, 2.5f, 2.5f, 2.5f, -1.0f}) +
                                  recordBytes(std::vector<float>{10, 10, 10, 10, 0}) +
                                  recordBytes(std::vector<float>{-1, -1, -1, -1, -1}));
  // MAX is worked out from the topology here. Final ends fill the odd places of a node's list and
  // initial ends the even ones. Node 1 starts elements 1 and 5 and ends element 4, giving 4 1 0 5,
  // so four places are needed although no node has more than three elements.
  EXPECT_EQ(r.model.MAX, 4);
  EXPECT_EQ(r.file("nei.UNF"), recordBytes(std::vector<std::int32_t>{4, 1, 0, 5, 1, 2, 0, 0, 2, 3, 5, 0, 3, 4, 0, 0}));
}

TEST(ReadModel, RecordFilesOfTheIncidenceListForm) {
  StageRun r(false);
  Structure s;
  s.NN = 4;
  s.NEL = 5;
  s.kodTopo = 0;
  s.MAX = 4;
  s.topology = "1 4 1 0 5\n2 1 2 0 0\n3 2 3 5 0\n";
  r.read(s.text());
  r.closeFiles();
  // Each record carries 8 bytes beyond its data. The coordinates take 4 nodes by 2 directions by 4
  // bytes, or 32, and each of the three element records takes 5 by 4, or 20.
  EXPECT_EQ(r.file("x0.UNF").size(), (8 + 32) + 3 * (8 + 20));
  // Node 4 has no record, so its list is written as -1, whereas the end-node form fills empty
  // places with 0.
  EXPECT_EQ(r.file("nei.UNF"), recordBytes(std::vector<std::int32_t>{4, 1, 0, 5, 1, 2, 0, 0, 2, 3, 5, 0, -1, -1, -1, -1}));
}

TEST(ReadModel, NoEndNodeInRangeGivesAnEmptyIncidenceRecord) {
  StageRun r(false);
  Structure s;
  s.NN = 3;
  s.NEL = 2;
  s.restraints = "1 3 1 1\n";
  s.topology = "1 0 9\n2 -4 -4\n";
  s.groups = "1 2 1.0 0.0\n";
  r.read(s.text());
  r.closeFiles();
  EXPECT_EQ(r.model.MAX, 0);
  // With MAX at 0 the record has no data. What remains is the 8 bytes around it, all zero because
  // the length they state is zero.
  EXPECT_EQ(r.file("nei.UNF"), std::string(8, '\0'));
}

}  // namespace
}  // namespace korvat
