// The diagnostics of whole runs on standard error: every counted error at the
// line of its record (or of the block where a missing record belongs), the
// line that closed each block, warnings for what reads as meant otherwise,
// fatal reports with the line quoted and a caret, and the summary.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "run/run.h"
#include "support/whole_run.h"

namespace korvat {
namespace {

// The three-bar truss, line by line (the title is line 1), with one line
// changed by each case.
std::string truss(const std::string& from, const std::string& to) {
  std::string text =
      "Three-bar truss\n"    // 1
      "3 3 2 1 0\n"          // 2
      "1 1 1 1\n"            // 3
      "3 3 0 1\n"            // 4
      "END OF RESTRAINTS\n"  // 5
      "END OF ELASTIC SUPPORTS\n"
      "m\n"
      "m2\n"
      "kN\n"
      "COORDINATES\n"  // 10
      "1 0.0 0.0\n"
      "2 1.0 1.0\n"
      "3 2.0 0.0\n"
      "END OF COORDINATES\n"
      "1 1 2\n"  // 15
      "2 2 3\n"
      "3 1 3\n"
      "END OF TOPOLOGY\n"
      "1 3 1.0 0.0\n"
      "END OF GROUPS\n"  // 20
      "1 3 0 2.1E5 240 240 0 0\n"
      "END OF MATERIALS\n";
  if (from.empty()) return text;
  const std::size_t at = text.find(from);
  if (at == std::string::npos) throw std::logic_error("no line " + from);
  return text.replace(at, from.size(), to);
}

// The notes of the blocks that close as in the plain truss.
const std::string kRestraintsEnd =
    "roof.dat:5: note: the restraint block ends here: \"END OF RESTRAINTS\" is not a restraint record\n";
const std::string kElasticEnd =
    "roof.dat:6: note: the elastic-support block ends here: \"END OF ELASTIC SUPPORTS\" is not an elastic-support "
    "record\n";
const std::string kCoordinatesEnd =
    "roof.dat:14: note: the coordinate block ends here: \"END OF COORDINATES\" is not a coordinate record\n";
const std::string kTopologyEnd =
    "roof.dat:18: note: the topology block ends here: \"END OF TOPOLOGY\" is not an element record\n";
const std::string kGroupsEnd =
    "roof.dat:20: note: the element-group block ends here: \"END OF GROUPS\" is not an element-group record\n";
const std::string kMaterialsEnd =
    "roof.dat:22: note: the material block ends here: \"END OF MATERIALS\" is not a material record\n";
const std::string kSupports = kRestraintsEnd + kElasticEnd;

struct Case {
  const char* what;
  std::string text;
  int status;
  std::string diagnostics;  // standard error, whole
};

class DiagnosticsOfARun : public testing::WholeRun {
 protected:
  // Runs models/roof.dat as "roof.dat" from its own folder, English, complete
  // listing; returns the exit status.
  int run(const std::string& text) {
    tmp.write("models/roof.dat", text);
    std::filesystem::current_path(tmp.path() / "models");
    platform.args = {"roof.dat", "roof.rez", "complete", "english"};
    platform.err.text.clear();
    return runProgram(platform);
  }
};

TEST_F(DiagnosticsOfARun, EveryErrorPointsAtItsLine) {
  const Case cases[] = {
      {"nothing wrong", truss("", ""), 0,
       kSupports + kCoordinatesEnd + kTopologyEnd + kGroupsEnd + kMaterialsEnd + "roof.dat: 0 errors, 0 warnings\n"},
      {"a letter in a coordinate cuts the block short", truss("2 1.0 1.0", "2 1.O 1.0"), 0,
       kSupports +
           "roof.dat:12: note: the coordinate block ends here: \"2 1.O 1.0\" is not a coordinate record (\"1.O\" is not a real number)\n"
           "roof.dat:12: note: the coordinate block ends after 1 of the 3 records it should hold\n"
           "roof.dat:13: note: the topology block ends here: \"3 2.0 0.0\" is not an element record (\"2.0\" is not an integer)\n"
           "roof.dat:13: note: the topology block ends after 0 of the 3 records it should hold\n"
           "roof.dat:14: note: the element-group block ends here: \"END OF COORDINATES\" is not an element-group record\n"
           "roof.dat:18: note: the material block ends here: \"END OF TOPOLOGY\" is not a material record\n"
           "roof.dat:15: error 214: the material types end at element 1; elements 2 to 3 have none\n"
           "roof.dat:12: error 203: node 2 has no coordinates\n"
           "roof.dat:12: error 203: node 3 has no coordinates\n"
           "roof.dat:14: error 206: element 1 is in no element group\n"
           "roof.dat:14: error 206: element 2 is in no element group\n"
           "roof.dat:14: error 206: element 3 is in no element group\n"
           "roof.dat:13: error 215: element 1 is not declared\n"
           "roof.dat:13: error 215: element 2 is not declared\n"
           "roof.dat:13: error 215: element 3 is not declared\n"
           "roof.dat:13: error 33: element 1 has no end node\n"
           "roof.dat:13: error 33: element 2 has no end node\n"
           "roof.dat:13: error 33: element 3 has no end node\n"
           // The model check: no element was read, so no node is joined.
           "roof.dat:11: warning: node 1 is joined by no element [model-check: unjoined]\n"
           "roof.dat:12: warning: node 2 is joined by no element [model-check: unjoined]\n"
           "roof.dat:12: warning: node 3 is joined by no element [model-check: unjoined]\n"
           "roof.dat: 5 errors, 3 warnings\n"},
      {"a missing coordinate record", truss("2 1.0 1.0\n", ""), 0,
       kSupports +
           "roof.dat:13: note: the coordinate block ends here: \"END OF COORDINATES\" is not a coordinate record\n"
           "roof.dat:13: note: the coordinate block ends after 2 of the 3 records it should hold\n"
           "roof.dat:17: note: the topology block ends here: \"END OF TOPOLOGY\" is not an element record\n"
           "roof.dat:19: note: the element-group block ends here: \"END OF GROUPS\" is not an element-group record\n"
           "roof.dat:21: note: the material block ends here: \"END OF MATERIALS\" is not a material record\n"
           "roof.dat:13: error 203: node 2 has no coordinates\n"
           "roof.dat: 1 error, 0 warnings\n"},
      {"a coordinate record given twice", truss("3 2.0 0.0\n", "3 2.0 0.0\n2 1.0 1.0\n"), 0,
       kSupports +
           "roof.dat:14: error 203: node 2 is given coordinates again (first on line 12); the last record holds\n"
           "roof.dat:15: note: the coordinate block ends here: \"END OF COORDINATES\" is not a coordinate record\n"
           "roof.dat:19: note: the topology block ends here: \"END OF TOPOLOGY\" is not an element record\n"
           "roof.dat:21: note: the element-group block ends here: \"END OF GROUPS\" is not an element-group record\n"
           "roof.dat:23: note: the material block ends here: \"END OF MATERIALS\" is not a material record\n"
           "roof.dat: 1 error, 0 warnings\n"},
      {"an element to a node beyond NN", truss("3 1 3\n", "3 1 7\n"), 0,
       kSupports +
           "roof.dat:14: note: the coordinate block ends here: \"END OF COORDINATES\" is not a coordinate record\n"
           "roof.dat:17: error 217: element 3 goes from node 1 to node 7: an end node above NN = 3 is rejected\n"
           "roof.dat:18: note: the topology block ends here: \"END OF TOPOLOGY\" is not an element record\n"
           "roof.dat:20: note: the element-group block ends here: \"END OF GROUPS\" is not an element-group record\n"
           "roof.dat:22: note: the material block ends here: \"END OF MATERIALS\" is not a material record\n"
           "roof.dat:17: error 215: element 3 is not counted as declared: an end node of it was rejected\n"
           "roof.dat:17: error 32: element 3 has the end node 1 only\n"
           // The model check: two bars and three blocked directions for
           // the six degrees of freedom of the three nodes.
           "roof.dat:11: warning: the part of 3 nodes whose lowest node is 1 is a mechanism: 5 bars and supported "
           "directions for 6 degrees of freedom [model-check: mechanism]\n"
           "roof.dat: 3 errors, 1 warning\n"},
      {"a gap between the groups", truss("1 3 1.0 0.0\n", "1 1 1.0 0.0\n3 3 1.0 0.0\n"), 0,
       kSupports +
           "roof.dat:14: note: the coordinate block ends here: \"END OF COORDINATES\" is not a coordinate record\n"
           "roof.dat:18: note: the topology block ends here: \"END OF TOPOLOGY\" is not an element record\n"
           "roof.dat:21: note: the element-group block ends here: \"END OF GROUPS\" is not an element-group record\n"
           "roof.dat:23: note: the material block ends here: \"END OF MATERIALS\" is not a material record\n"
           "roof.dat:21: error 206: element 2 is in no element group\n"
           "roof.dat: 1 error, 0 warnings\n"},
      {"a decimal comma", truss("2 1.0 1.0", "2 1,5 1.0"), 0,
       kSupports +
           "roof.dat:12: warning: \"1,5\" is read as two values: 1 and 5\n"
           "roof.dat:14: note: the coordinate block ends here: \"END OF COORDINATES\" is not a coordinate record\n"
           "roof.dat:18: note: the topology block ends here: \"END OF TOPOLOGY\" is not an element record\n"
           "roof.dat:20: note: the element-group block ends here: \"END OF GROUPS\" is not an element-group record\n"
           "roof.dat:22: note: the material block ends here: \"END OF MATERIALS\" is not a material record\n"
           "roof.dat: 0 errors, 1 warning\n"},
      {"Y0 = 0", truss("1 3 0 2.1E5 240 240 0 0", "1 3 0 0 240 240 0 0"), 0,
       kSupports +
           "roof.dat:14: note: the coordinate block ends here: \"END OF COORDINATES\" is not a coordinate record\n"
           "roof.dat:18: note: the topology block ends here: \"END OF TOPOLOGY\" is not an element record\n"
           "roof.dat:20: note: the element-group block ends here: \"END OF GROUPS\" is not an element-group record\n"
           "roof.dat:21: warning: Y0 of material type 1 is 0: the limit strains computed from it are not finite\n"
           "roof.dat:22: note: the material block ends here: \"END OF MATERIALS\" is not a material record\n"
           "roof.dat: 0 errors, 1 warning\n"},
      {"a coordinate single precision cannot hold", truss("2 1.0 1.0", "2 1.0 3.14159265358979"), 0,
       kSupports +
           "roof.dat:12: warning: \"3.14159265358979\" is kept in single precision as 3.1415927\n"
           "roof.dat:14: note: the coordinate block ends here: \"END OF COORDINATES\" is not a coordinate record\n"
           "roof.dat:18: note: the topology block ends here: \"END OF TOPOLOGY\" is not an element record\n"
           "roof.dat:20: note: the element-group block ends here: \"END OF GROUPS\" is not an element-group record\n"
           "roof.dat:22: note: the material block ends here: \"END OF MATERIALS\" is not a material record\n"
           "roof.dat: 0 errors, 1 warning\n"},
      {"restraints outside the nodes", truss("3 3 0 1\n", "3 3 0 1\n4 9 1 1\n"), 0,
       "roof.dat:5: warning: the restraints of nodes 4 to 9 are outside the nodes 1 to 3; the record is ignored\n"
           "roof.dat:6: note: the restraint block ends here: \"END OF RESTRAINTS\" is not a restraint record\n"
           "roof.dat:7: note: the elastic-support block ends here: \"END OF ELASTIC SUPPORTS\" is not an elastic-support record\n"
           "roof.dat:15: note: the coordinate block ends here: \"END OF COORDINATES\" is not a coordinate record\n"
           "roof.dat:19: note: the topology block ends here: \"END OF TOPOLOGY\" is not an element record\n"
           "roof.dat:21: note: the element-group block ends here: \"END OF GROUPS\" is not an element-group record\n"
           "roof.dat:23: note: the material block ends here: \"END OF MATERIALS\" is not a material record\n"
           "roof.dat: 0 errors, 1 warning\n"},
      {"an empty file", "", 1,
       "roof.dat: error: the file is empty\n"
           "roof.dat: 1 error, 0 warnings\n"},
      {"a file cut inside a record", truss("", "").substr(0, truss("", "").find("2 1.0 1.0") + 5), 1,
       kSupports +
           "roof.dat:12: error: end of file in the record that begins on line 12\n"
           "    2 1.0\n"
           "         ^\n"
           "roof.dat: 1 error, 0 warnings\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(run(c.text), c.status);
    EXPECT_EQ(platform.err.text, c.diagnostics);
  }
}

TEST_F(DiagnosticsOfARun, TheTextIsInTheLanguageOfTheRunAndTheWordsStayEnglish) {
  tmp.write("models/roof.dat", truss("3 1 3\n", "3 1 7\n"));
  std::filesystem::current_path(tmp.path() / "models");
  platform.args = {"roof.dat", "roof.rez", "complete", "romanian"};
  ASSERT_EQ(runProgram(platform), 0);
  const std::string err = platform.err.text;
  for (const char* line :
       {"roof.dat:17: error 217: elementul 3 merge de la nodul 1 la nodul 7: un nod de capat peste NN = 3 nu se "
        "accepta\n",
        "roof.dat:18: note: blocul de topologie se termina aici: \"END OF TOPOLOGY\" nu este o inregistrare de "
        "element\n",
        "roof.dat:17: error 32: elementul 3 are numai nodul de capat 1\n", "roof.dat: 3 erori, 1 avertisment\n"})
    EXPECT_NE(err.find(line), std::string::npos) << line << "\n" << err;
}

TEST_F(DiagnosticsOfARun, AtMostTwentyPerCodeThenHowManyMore) {
  // 25 nodes, the coordinates of node 1 alone: 24 nodes without them.
  std::string text = "Many nodes\n25 30 2 1 0\n1 1 1 1\n25 25 0 1\nEND\nEND\nm\nm2\nkN\nCOORDINATES\n1 0.0 0.0\nEND\n";
  for (int e = 1; e <= 30; ++e) text += std::to_string(e) + " " + std::to_string((e - 1) % 25 + 1) + " 1\n";
  text += "END\n1 30 1.0 0.0\nEND\n1 30 0 2.1E5 240 240 0 0\nEND\n";
  ASSERT_EQ(run(text), 0) << platform.err.text;
  const std::string err = platform.err.text;
  std::size_t count = 0;
  for (std::size_t at = err.find("error 203: node "); at != std::string::npos; at = err.find("error 203: node ", at + 1))
    ++count;
  EXPECT_EQ(count, 20u) << err;
  EXPECT_NE(err.find("roof.dat:12: error 203: node 21 has no coordinates\n"), std::string::npos) << err;
  EXPECT_EQ(err.find("node 22 has no coordinates"), std::string::npos) << err;
  EXPECT_NE(err.find("\nroof.dat: error 203: ... and 4 more\n"), std::string::npos) << err;
}

}  // namespace
}  // namespace korvat
