// Check 1 on a header and supports set by hand: the report on the console
// and the listing, the kor32.pst line, the message box and the stop.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/store.h"
#include "run/stages.h"
#include "stage_run.h"

namespace korvat {
namespace {

using testing::StageRun;

// Filled by position in the cases below, so the order of the fields matters. A row of restraints
// or elastic starts with its node number and goes on with one value per direction, from direction
// 1; the node of an elastic row is stored as a float and cast back in setUp.
struct Supports {
  std::int32_t NN, NEL, NGL, kodTopo, MAX;
  std::vector<std::vector<std::int32_t>> restraints;  // node, codes...
  std::vector<std::vector<float>> elastic;            // node, constants...
};

// The header goes in before createSupportTables, which gets nothing but the model to work from,
// and the rows are written only once the tables exist. Cases with NN of 0 or below give no rows,
// so nothing is written to a table that has no place for them.
void setUp(Model& m, const Supports& s) {
  m.NN = s.NN;
  m.NEL = s.NEL;
  m.NGL = s.NGL;
  m.kodTopo = s.kodTopo;
  m.MAX = s.MAX;
  createSupportTables(m);
  for (const auto& r : s.restraints)
    for (std::size_t d = 1; d < r.size(); ++d) m.restr(r[0], static_cast<std::int32_t>(d)) = r[d];
  for (const auto& k : s.elastic)
    for (std::size_t d = 1; d < k.size(); ++d)
      m.elast(static_cast<std::int32_t>(k[0]), static_cast<std::int32_t>(d)) = k[d];
  // One elastic row stands for one supported node, so the row count serves as NRE.
  m.NRE = static_cast<std::int32_t>(s.elastic.size());
}

// Runs check 1 as the run does; true when it stopped the run.
bool check(StageRun& r) { return stopsAtCheck1(r.model, r.outputs()); }

// Two nodes fully blocked in space.
const std::vector<std::vector<std::int32_t>> kTwoBlocked = {{1, 1, 1, 1}, {2, 1, 1, 1}};

// MAX is the one fault here: two nodes with three codes each give the six restraints that a space
// model needs, and NEL 20 is above NN - NR = 10 - 2 = 8. The console gets the type line and the
// stop, while the listing also explains the correction and repeats the input.
TEST(Check1, OddMaxFullReportInEnglish) {
  StageRun r(false);
  setUp(r.model, {10, 20, 3, 0, 5, kTwoBlocked, {}});
  ASSERT_TRUE(check(r));
  EXPECT_EQ(r.fake.out.text,
            "\n"
            "** ERROR TYPE 15 IN DATA: MAX                 \n"
            " * CHECK1: STOP\n");
  // The value line shows MAX as it was given, 5, although the model already holds 6 when the run
  // stops. Its last number, 6, counts nonzero codes, not restrained nodes.
  EXPECT_EQ(r.listing.text,
            "\n"
            "** ERROR TYPE 15 IN DATA: MAX                 \n"
            "\n"
            "** ERROR: Inputed MAX Value = 5 IS NOT an EVEN NUMBER.   The Program set up: MAX = 6\n"
            "\n"
            "* Inputed Data NN, NEL, NGL, kodTopo, MAX, Number of Restraints:\n"
            "                10  20  3   0  5  6\n"
            "\n"
            "\n"
            " * CHECK1: STOP\n");
  EXPECT_EQ(r.file("kor32.pst"), "            1        INPUT\n");
  ASSERT_EQ(r.fake.boxes.size(), 1u);
  EXPECT_EQ(r.fake.boxes[0].caption, " INPUT Message");
  EXPECT_EQ(r.fake.boxes[0].lines,
            (std::vector<std::string>{"ERRORS in input data (Geometry File).", "Check with Output File !"}));
  EXPECT_EQ(r.model.MAX, 6);
  EXPECT_EQ(r.model.NERR, 1);
  // NR counts restrained nodes: two here, against six codes in the value line.
  EXPECT_EQ(r.model.NR, 2);
}

TEST(Check1, OddMaxFullReportInRomanian) {
  StageRun r(true);
  setUp(r.model, {10, 20, 3, 0, 9, kTwoBlocked, {}});
  // The older line has to survive in front of the new one, which shows that check 1 opens the file
  // for appending.
  r.dir.write("kor32.pst", "           0        INPUT\n");  // appended to, not replaced
  ASSERT_TRUE(check(r));
  EXPECT_EQ(r.fake.out.text,
            "\n"
            "** EROARE TIP 15 IN DATELE: MAX                 \n"
            " * CHECK1: STOP\n");
  EXPECT_EQ(r.listing.text,
            "\n"
            "** EROARE TIP 15 IN DATELE: MAX                 \n"
            "\n"
            "** EROARE: Valoarea introdusa pentru MAX = 9 NU ESTE NUMAR PAR.   Programul a pus: MAX = 10\n"
            "\n"
            "* Datele introduse NN, NEL, NGL, kodTopo, MAX, Numar Blocaje:\n"
            "                10  20  3   0  9  6\n"
            "\n"
            "\n"
            " * CHECK1: STOP\n");
  EXPECT_EQ(r.file("kor32.pst"), "           0        INPUT\n            1        INPUT\n");
  ASSERT_EQ(r.fake.boxes.size(), 1u);
  EXPECT_EQ(r.fake.boxes[0].caption, " INPUT Message");
  EXPECT_EQ(r.fake.boxes[0].lines,
            (std::vector<std::string>{"ERORI in fisierul de intrare (Geometry File).", "Vezi fisierul de iesire !"}));
}

TEST(Check1, SeveralTypesInBothLanguages) {
  // One restrained node with two codes: too few restraints, and NEL 8 is not
  // above NN - NR = 9.
  const Supports supports = {10, 8, 2, 1, 0, {{1, 1, 1}}, {}};
  struct Case {
    bool ro;
    const char* console;
    const char* listing;
  };
  const Case cases[] = {
      {false,
       "\n** ERROR TYPE 12 IN DATA: Number of Restraints\n"
       "\n** ERROR TYPE 13 IN DATA: NEL                 \n"
       " * CHECK1: STOP\n",
       "\n** ERROR TYPE 12 IN DATA: Number of Restraints\n"
       "\n** ERROR TYPE 13 IN DATA: NEL                 \n"
       "\n* Inputed Data NN, NEL, NGL, kodTopo, MAX, Number of Restraints:\n"
       "                10  8  2   1  0  2\n\n"
       "\n * CHECK1: STOP\n"},
      {true,
       "\n** EROARE TIP 12 IN DATELE: Numar Blocaje       \n"
       "\n** EROARE TIP 13 IN DATELE: NEL                 \n"
       " * CHECK1: STOP\n",
       "\n** EROARE TIP 12 IN DATELE: Numar Blocaje       \n"
       "\n** EROARE TIP 13 IN DATELE: NEL                 \n"
       "\n* Datele introduse NN, NEL, NGL, kodTopo, MAX, Numar Blocaje:\n"
       "                10  8  2   1  0  2\n\n"
       "\n * CHECK1: STOP\n"},
  };
  // The same faults are reported in both languages, and the kor32.pst line does not depend on the
  // language. Its number is the error count, 2 for types 12 and 13.
  for (const Case& c : cases) {
    StageRun r(c.ro);
    setUp(r.model, supports);
    ASSERT_TRUE(check(r));
    EXPECT_EQ(r.fake.out.text, c.console);
    EXPECT_EQ(r.listing.text, c.listing);
    EXPECT_EQ(r.file("kor32.pst"), "            2        INPUT\n");
    // One node with two codes gives NR = 1, while the value line above ends in 2.
    EXPECT_EQ(r.model.NR, 1);
  }
}

// Node 1 carries constants in both blocked directions, node 4 in its blocked
// direction 2; node 3 has a constant only where it is free.
const Supports kElasticFault = {4, 6, 2, 1, 0,
                                {{1, 1, 1}, {4, 0, 1}, {3, 1, 0}},
                                {{1, 100.0f, 200.0f}, {4, 2.5f, 1000.0f}, {3, 0.0f, 7.0f}}};

// The header is valid (four codes, and NEL 6 is above 4 - 3 = 1), so no type line appears. The
// console shows the heading alone; the listing adds a block for each faulty node, naming just the
// directions that are both blocked and elastic. Node 3 is absent because its constant lies in the
// free direction 2.
TEST(Check1, ElasticSupportsOnBlockedDirectionsInEnglish) {
  StageRun r(false);
  setUp(r.model, kElasticFault);
  ASSERT_TRUE(check(r));
  const std::string heading =
      "* Errors in Elastic Supports specification.                                     ";
  // Guards the test's own literal: the heading is padded with blanks to 80 columns, and a
  // miscounted blank would otherwise look like a fault in the report.
  ASSERT_EQ(heading.size(), 80u);
  EXPECT_EQ(r.fake.out.text, "\n" + heading + "\n * CHECK1: STOP\n");
  EXPECT_EQ(r.listing.text,
            "\n"
            "* Inputed Data NN, NEL, NGL, kodTopo, MAX, Number of Restraints:\n"
            "                4  6  2   1  0  4\n"
            "\n" +
                heading +
                "\n"
                "\n"
                "Node in error: 1, on Direction: 1   2\n"
                "Restraints:               1               1\n"
                "Elastic Constants:        100.0           200.0    \n"
                "\n"
                "Node in error: 4, on Direction: 2\n"
                "Restraints:               0               1\n"
                "Elastic Constants:        2.500           1000.    \n"
                "\n"
                "* Along the direction of an elastic support, the restraint should be \"0\".\n"
                "\n"
                " * CHECK1: STOP\n");
  // Two nodes are at fault, yet NERR rises by one for the whole elastic check.
  EXPECT_EQ(r.model.NERR, 1);
}

TEST(Check1, ElasticSupportsOnBlockedDirectionsInRomanian) {
  StageRun r(true);
  Supports s = kElasticFault;
  // Added last but reported between nodes 1 and 4, so the listing goes by node number and not by
  // order of input. The code -1 is nonzero and therefore counts as blocked, which brings the
  // restraints in the value line from 4 to 5.
  s.restraints.push_back({2, -1, 0});  // a code of -1 prints as "*" in I1
  s.elastic.push_back({2, 3.0f, 0.0f});
  setUp(r.model, s);
  ASSERT_TRUE(check(r));
  const std::string heading =
      "* Erori in specificarea Reazemelor Elastice.                                    ";
  ASSERT_EQ(heading.size(), 80u);
  EXPECT_EQ(r.fake.out.text, "\n" + heading + "\n * CHECK1: STOP\n");
  EXPECT_EQ(r.listing.text,
            "\n"
            "* Datele introduse NN, NEL, NGL, kodTopo, MAX, Numar Blocaje:\n"
            "                4  6  2   1  0  5\n"
            "\n" +
                heading +
                "\n"
                "\n"
                "Nod cu erori: 1, pe Directia: 1   2\n"
                "Blocaje de nod:            1               1\n"
                "Constante elastice:        100.0           200.0    \n"
                "\n"
                "Nod cu erori: 2, pe Directia: 1\n"
                "Blocaje de nod:            *               0\n"
                "Constante elastice:        3.000           0.000    \n"
                "\n"
                "Nod cu erori: 4, pe Directia: 2\n"
                "Blocaje de nod:            0               1\n"
                "Constante elastice:        2.500           1000.    \n"
                "\n"
                "* Pe directia reazemului elastic, blocajul de nod trebuie sa fie \"0\".\n"
                "\n"
                " * CHECK1: STOP\n");
}

// The type lines of the report, in order, and NERR.
struct TypeCase {
  const char* name;
  Supports supports;
  // Can be shorter than nerr, because an elastic fault raises NERR without writing a type line.
  std::vector<int> types;  // type lines written
  std::int32_t nerr;       // 0: check 1 passes
};

// Finds each English mark and reads the two digits behind it. The line about a raised MAX starts
// with "** ERROR:" and so does not match. Romanian reports use another mark and would give an
// empty list.
std::vector<int> typeLines(const std::string& console) {
  std::vector<int> types;
  const std::string mark = "** ERROR TYPE ";
  for (std::size_t at = console.find(mark); at != std::string::npos; at = console.find(mark, at + 1))
    types.push_back(std::stoi(console.substr(at + mark.size(), 2)));
  return types;
}

TEST(Check1, ErrorTypesAndTheirCount) {
  const std::vector<std::vector<std::int32_t>> threeCodesOnTwoNodes = {{1, 1, 1}, {2, 0, 1}};
  // The cases sit on the limits of each rule. An odd MAX is raised before its size is judged: 1
  // becomes 2 and passes, -1 becomes 0 and is too small as well, and 2147483647 wraps to a
  // negative number. A plane model needs three codes and a space model six. With NN 10 and NR 2,
  // NEL 8 fails and 9 passes. In the last case type 13 stays away, since -1 is above -3 - 0.
  const TypeCase cases[] = {
      {"MAX 1: odd only", {10, 20, 3, 0, 1, kTwoBlocked, {}}, {15}, 1},
      {"MAX 0: too small only", {10, 20, 3, 0, 0, kTwoBlocked, {}}, {16}, 1},
      {"MAX -1: odd and too small", {10, 20, 3, 0, -1, kTwoBlocked, {}}, {15, 16}, 2},
      {"MAX 2147483647 wraps when raised", {10, 20, 3, 0, 2147483647, kTwoBlocked, {}}, {15, 16}, 2},
      {"kodTopo 1 leaves MAX alone", {10, 20, 3, 1, 3, kTwoBlocked, {}}, {}, 0},
      {"plane, three codes on two nodes", {10, 20, 2, 1, 0, threeCodesOnTwoNodes, {}}, {}, 0},
      {"space, five codes", {10, 20, 3, 1, 0, {{1, 1, 1, 1}, {2, 1, 1, 0}}, {}}, {12}, 1},
      {"NGL 4: no restraint count", {10, 20, 4, 1, 0, {}, {}}, {14}, 1},
      {"NEL 8 with two restrained of 10", {10, 8, 3, 1, 0, kTwoBlocked, {}}, {13}, 1},
      {"NEL 9 with two restrained of 10", {10, 9, 3, 1, 0, kTwoBlocked, {}}, {}, 0},
      {"NN 0", {0, 5, 2, 1, 0, {}, {}}, {11, 12}, 2},
      {"NEL 0 and an elastic fault: 11, 13 and 17", {4, 0, 2, 1, 0, {{1, 1, 1}, {4, 0, 1}}, {{4, 0.0f, 3.0f}}},
       {11, 13}, 3},
      {"constant where free passes", {4, 6, 2, 1, 0, {{1, 1, 1}, {4, 0, 1}}, {{4, 5.0f, 0.0f}}}, {}, 0},
      {"constant where blocked", {4, 6, 2, 1, 0, {{1, 1, 1}, {4, 1, 0}}, {{4, 5.0f, 0.0f}}}, {}, 1},
      {"everything at once", {-3, -1, 5, 0, -7, {}, {}}, {11, 14, 15, 16}, 4},
  };
  for (const TypeCase& c : cases) {
    StageRun r(false);
    setUp(r.model, c.supports);
    EXPECT_EQ(check(r), c.nerr != 0) << c.name;
    EXPECT_EQ(typeLines(r.fake.out.text), c.types) << c.name;
    EXPECT_EQ(typeLines(r.listing.text), c.types) << c.name;
    EXPECT_EQ(r.model.NERR, c.nerr) << c.name;
    // A check that passes must leave no trace: no text, no message box, and not even an empty
    // kor32.pst.
    if (c.nerr == 0) {
      EXPECT_EQ(r.fake.out.text, "") << c.name;
      EXPECT_EQ(r.listing.text, "") << c.name;
      EXPECT_TRUE(r.fake.boxes.empty()) << c.name;
      EXPECT_FALSE(std::filesystem::exists(r.dir.path() / "kor32.pst")) << c.name;
    } else {
      const std::string line = "           " + std::to_string(c.nerr) + "        INPUT\n";
      EXPECT_EQ(r.file("kor32.pst"), " " + line) << c.name;
    }
  }
}

TEST(Check1, ValueLineWritesEveryNumberInFull) {
  StageRun r(false);
  // Twelve nonzero codes with NN = 5; MAX odd to get a report.
  setUp(r.model, {5, 2, 3, 0, 3, {{1, 1, 1, 1}, {2, 1, 1, 1}, {3, 1, 1, 1}, {4, 1, 1, 1}}, {}});
  ASSERT_TRUE(check(r));
  EXPECT_NE(r.listing.text.find("\n                5  2  3   0  3  12\n"), std::string::npos) << r.listing.text;

  // NGL and kodTopo that do not fit I1 and I2 show asterisks.
  StageRun s(false);
  // NGL 12 needs two columns where one is set aside, and kodTopo -40 needs three where there are
  // two. NN and NEL are written at their full width, so -3 and 1000 stay readable.
  setUp(s.model, {-3, 1000, 12, -40, 0, {}, {}});
  ASSERT_TRUE(check(s));
  EXPECT_NE(s.listing.text.find("\n                -3  1000  *  **  0  0\n"), std::string::npos) << s.listing.text;
  EXPECT_EQ(s.model.NR, 0);
}

}  // namespace
}  // namespace korvat
