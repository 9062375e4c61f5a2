// The diagnostics of whole runs on standard error: every counted error at the
// line of its record (or of the block where a missing record belongs), the
// line that closed each block, warnings for what reads as meant otherwise,
// fatal reports with the line quoted and a caret, and the summary.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "run/run.h"
#include "support/strings.h"
#include "support/whole_run.h"

namespace korvat {
namespace {

// The three-bar truss, line by line (the title is line 1), with one line
// changed by each case (and a second one by a few).
std::string truss(const std::string& from, const std::string& to, const std::string& from2 = {},
                  const std::string& to2 = {}) {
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
  for (const auto& [f, t] : {std::pair(from, to), std::pair(from2, to2)}) {
    // An empty pattern asks for no change, so truss("", "") is the correct model. find would
    // otherwise match it at position 0, in front of the title.
    if (f.empty()) continue;
    const std::size_t at = text.find(f);
    // A pattern that is not in the model ends the test with its text, so a case cannot go on with
    // a model it did not mean.
    if (at == std::string::npos) throw std::logic_error("no line " + f);
    text.replace(at, f.size(), t);
  }
  return text;
}

// One model and what its run must give. The diagnostics are compared as one string, so an extra
// line, a lost one or a changed order fails as well as a wrong word.
struct Case {
  const char* what;
  std::string text;
  int status;
  std::string diagnostics;  // standard error, whole
};

// Runs the program in the test's own process through the platform object of the base class, which
// supplies the arguments and the current folder and holds standard error and the message boxes.
// What a run wrote stays there for the checks until the next call of run().
class DiagnosticsOfARun : public testing::WholeRun {
 protected:
  // Runs models/roof.dat as "roof.dat" from its own folder, English, complete
  // listing, with `options` first; returns the exit status. The model check
  // is off unless asked for: these cases are about the coded diagnostics, and
  // its warnings have a case of their own.
  int run(const std::string& text, const std::vector<std::string>& options = {}, bool modelCheck = false) {
    tmp.write("models/roof.dat", text);
    // With the models folder current and a bare file name in the arguments, the diagnostics begin
    // with roof.dat and carry no temporary path, which the expected texts rely on.
    platform.current = tmp.str() + "/models";
    platform.args = options;
    if (!modelCheck) platform.args.insert(platform.args.begin(), "--no-model-check");
    for (const char* a : {"roof.dat", "roof.rez", "complete", "english"}) platform.args.push_back(a);
    // Cleared so that a case is compared with its own output alone: the tests call run()
    // repeatedly on the same platform.
    platform.err.text.clear();
    platform.boxes.clear();
    return runProgram(platform);
  }
};

// The note at the line that closed a block after a read slip: how many of
// its records it held when it should hold a number of them, and what became
// of the lines after it.
enum class Then { Kept, NextBlocks, NothingRead };
// A "read" of -1 leaves the counts out; 0 is a real count and is written. For example, (12,
// "coordinate", NextBlocks, 1, 3) gives: roof.dat:12: note: the coordinate block ends here, after
// 1 of the 3 records it should hold; the lines after it are read as the next blocks. Kept adds no
// ending.
std::string blockEnd(int line, const std::string& block, Then then, int read = -1, int due = 0) {
  std::string s = "roof.dat:" + std::to_string(line) + ": note: the " + block + " block ends here";
  if (read >= 0) s += ", after " + std::to_string(read) + " of the " + std::to_string(due) + " records it should hold";
  if (then == Then::NextBlocks) s += "; the lines after it are read as the next blocks";
  if (then == Then::NothingRead) s += "; nothing after it is read";
  return s + "\n";
}

// A note under a read slip: how many errors of a code follow from it.
std::string folded(int line, int code, int n) {
  // The number after "note" is the error code, the later one how many errors were folded: (12, 33,
  // 3) gives "note 33: 3 errors of this code follow from it". With n = 1 both noun and verb
  // change.
  return "roof.dat:" + std::to_string(line) + ": note " + std::to_string(code) + ": " + std::to_string(n) +
         (n == 1 ? " error of this code follows" : " errors of this code follow") +
         " from it (in the listing, and here with --all-errors)\n";
}

TEST_F(DiagnosticsOfARun, EveryErrorPointsAtItsLine) {
  const Case cases[] = {
      {"nothing wrong: the summary alone", truss("", ""), 0, "roof.dat: 0 errors, 0 warnings\n"},
      {"a missing coordinate record: the block ends short, the node is named", truss("2 1.0 1.0\n", ""), 0,
       "roof.dat:13: error: the coordinate block ends after 2 of the 3 records it should hold: \"END OF "
       "COORDINATES\" is not a coordinate record\n"
       "roof.dat:13: error 203: node 2 has no coordinates\n"
       "roof.dat: 1 error, 0 warnings\n"},
      {"a coordinate record given twice: both lines", truss("3 2.0 0.0\n", "3 2.0 0.0\n2 1.0 1.0\n"), 0,
       "roof.dat:14: error 203: node 2 is given coordinates again; the last record holds\n"
       "roof.dat:12: note: node 2 is first given coordinates here\n"
       "roof.dat: 1 error, 0 warnings\n"},
      {"an element to a node beyond NN", truss("3 1 3\n", "3 1 7\n"), 0,
       "roof.dat:17: error 217: element 3 goes from node 1 to node 7: an end node above NN = 3 is rejected\n"
       "roof.dat:17: error 215: element 3 is not counted as declared: an end node of it was rejected\n"
       "roof.dat:17: error 32: element 3 has the end node 1 only\n"
       "roof.dat: 3 errors, 0 warnings\n"},
      {"a gap between the groups", truss("1 3 1.0 0.0\n", "1 1 1.0 0.0\n3 3 1.0 0.0\n"), 0,
       "roof.dat:21: error 206: element 2 is in no element group\n"
       "roof.dat: 1 error, 0 warnings\n"},
      {"a decimal comma", truss("2 1.0 1.0", "2 1,5 1.0"), 0,
       "roof.dat:12: warning: \"1,5\" is read as two values: 1 and 5\n"
       "roof.dat: 0 errors, 1 warning\n"},
      {"restraints outside the nodes", truss("3 3 0 1\n", "3 3 0 1\n4 9 1 1\n"), 0,
       "roof.dat:5: warning: the restraints of nodes 4 to 9 are outside the nodes 1 to 3; the record is ignored\n"
       "roof.dat: 0 errors, 1 warning\n"},
      {"an empty file", "", 1,
       "roof.dat: error: the file is empty\n"
       "roof.dat: 1 error, 0 warnings\n"},
      {"a file cut inside a record", truss("", "").substr(0, truss("", "").find("2 1.0 1.0") + 5), 1,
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

// --fail-on turns a normal end with counted errors (or warnings) into status
// 3 for scripts; the check-1 stop and a fatal end keep theirs, and without
// the option every normal end is 0.
TEST_F(DiagnosticsOfARun, FailOnEndsACountedModelWithThree) {
  struct StatusCase {
    const char* what;
    std::string text;
    // The expected status without --fail-on, with --fail-on=error and with --fail-on=warning.
    int plain, onError, onWarning;
  };
  // A warning alone gives 3 only under warning; counted errors give 3 under both. The slip 24O
  // comes after a material record that already reaches element 3, so it is a warning and
  // --fail-on=error leaves the status at 0. The letter O in the restraints gives 2 and the empty
  // file 1, whatever the option.
  const StatusCase cases[] = {
      {"a correct model", truss("", ""), 0, 0, 0},
      {"a warning only", truss("2 1.0 1.0", "2 1,5 1.0"), 0, 0, 3},
      {"counted errors", truss("3 1 3\n", "3 1 7\n"), 0, 3, 3},
      {"a slip in a complete block: a warning", truss("END OF MATERIALS", "2 3 0 2.1E5 24O\nEND"), 0, 0, 3},
      {"check 1 stops", truss("3 3 0 1", "3 3 O 1"), 2, 2, 2},
      {"a fatal end", "", 1, 1, 1},
  };
  for (const StatusCase& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(run(c.text), c.plain);
    // A copy is needed, because the next run() clears the text it is taken from.
    const std::string plainErr = platform.err.text;
    EXPECT_EQ(run(c.text, {"--fail-on=error"}), c.onError);
    EXPECT_EQ(platform.err.text, plainErr) << "standard error is the same";
    EXPECT_EQ(run(c.text, {"--fail-on=warning"}), c.onWarning);
    EXPECT_EQ(platform.err.text, plainErr);
  }
}

// Each a correct model with one mistake: the cause first, at its line, what
// follows from it folded into one note per code, the summary last.
TEST_F(DiagnosticsOfARun, TheCauseComesFirstAndItsConsequencesAreFolded) {
  const std::string kCoordinateSlipDisplaces = blockEnd(12, "coordinate", Then::NextBlocks, 1, 3);
  const Case cases[] = {
      {"a letter in a coordinate", truss("2 1.0 1.0", "2 1.O 1.0"), 0,
       "roof.dat:12: error: X of node 2: \"1.O\" is not a number: letter O among digits?\n"
       "    2 1.O 1.0\n"
       "      ^\n" +
           kCoordinateSlipDisplaces + folded(12, 33, 3) + folded(12, 203, 2) + folded(12, 206, 3) +
           folded(12, 214, 1) + folded(12, 215, 3) + "roof.dat: 5 errors, 0 warnings (errors count kinds, as the listing does: 33 x 3, 203 x 2, 206 x 3, 214 x 1, 215 x 3)\n"},
      {"a letter in a topology record", truss("2 2 3", "2 2 E"), 0,
       "roof.dat:16: error: NF of element 2: \"E\" is not a whole number\n"
       "    2 2 E\n"
       "        ^\n" +
       blockEnd(16, "topology", Then::NextBlocks, 1, 3) +
           folded(16, 33, 2) + folded(16, 206, 3) + folded(16, 212, 1) + folded(16, 215, 2) +
           "roof.dat: 4 errors, 0 warnings (errors count kinds, as the listing does: 33 x 2, 206 x 3, 212 x 1, 215 x 2)\n"},
      {"a letter in a group record", truss("1 3 1.0 0.0", "1 3 l.0 0.0"), 0,
       "roof.dat:19: error: A0 of the group from element 1: \"l.0\" is not a number: letter l among digits?\n"
       "    1 3 l.0 0.0\n"
       "        ^\n" +
       blockEnd(19, "element-group", Then::NextBlocks) + folded(19, 206, 3) + folded(19, 212, 1) +
           "roof.dat: 2 errors, 0 warnings (errors count kinds, as the listing does: 206 x 3, 212 x 1)\n"},
      {"a letter in the first value: the node it was meant to name", truss("2 1.0 1.0", "O2 1.0 1.0"), 0,
       "roof.dat:12: error: N of a coordinate record: \"O2\" is not a whole number: letter O among digits?\n"
       "    O2 1.0 1.0\n"
       "    ^\n" +
           kCoordinateSlipDisplaces + folded(12, 33, 3) + folded(12, 203, 2) + folded(12, 206, 3) +
           folded(12, 214, 1) + folded(12, 215, 3) + "roof.dat: 5 errors, 0 warnings (errors count kinds, as the listing does: 33 x 3, 203 x 2, 206 x 3, 214 x 1, 215 x 3)\n"},
      {"a record with a field missing, before the closing line", truss("3 2.0 0.0", "3 2.0"), 0,
       "roof.dat:13: error: Y of node 3 is missing: the record goes on to line 14, where \"END\" is not a number\n"
       "    3 2.0\n"
       "          ^\n" +
       blockEnd(14, "coordinate", Then::Kept, 2, 3) +
           folded(13, 203, 1) + "roof.dat: 1 error, 0 warnings\n"},
      {"a record with a field missing inside the block: the next record is lost", truss("2 1.0 1.0", "2 1.0"), 0,
       "roof.dat:12: error: Y of node 2 is missing: the record goes on to line 13 and takes 3 from it; the rest of "
       "that line is lost\n"
       "    2 1.0\n"
       "          ^\n" +
           folded(12, 203, 1) + "roof.dat: 1 error, 0 warnings\n"},
      {"an element record with a node missing", truss("2 2 3", "2 2"), 0,
       "roof.dat:16: error: NF of element 2 is missing: the record goes on to line 17 and takes 3 from it; the rest "
       "of that line is lost\n"
       "    2 2\n"
       "        ^\n" +
           folded(16, 33, 1) + folded(16, 215, 1) + "roof.dat: 2 errors, 0 warnings\n"},
      {"a stray heading inside a block", truss("2 1.0 1.0", "TOP NODE\n2 1.0 1.0"), 0,
       "roof.dat:12: error: a line inside the coordinate block that is not a coordinate record: the records of the "
       "block go on after it\n"
       "    TOP NODE\n"
       "    ^\n" +
           kCoordinateSlipDisplaces + folded(12, 33, 3) + folded(12, 203, 2) + folded(12, 206, 3) +
           folded(12, 212, 1) + folded(12, 215, 3) + "roof.dat: 5 errors, 0 warnings (errors count kinds, as the listing does: 33 x 3, 203 x 2, 206 x 3, 212 x 1, 215 x 3)\n"},
      {"a block one record short, the next block right after", truss("3 2.0 0.0\n", ""), 0,
       "roof.dat:13: error: the coordinate block ends after 2 of the 3 records it should hold: \"END OF "
       "COORDINATES\" is not a coordinate record\n"
       "roof.dat:13: error 203: node 3 has no coordinates\n"
       "roof.dat: 1 error, 0 warnings\n"},
      {"a slip in a block that was complete is a warning", truss("END OF MATERIALS", "2 3 0 2.1E5 24O\nEND"), 0,
       "roof.dat:22: warning: SIGMA1 of material type 2: \"24O\" is not a number: letter O among digits?\n"
       "    2 3 0 2.1E5 24O\n"
       "                ^\n" +
       blockEnd(22, "material", Then::NothingRead) + "roof.dat: 0 errors, 1 warning\n"},
      {"a group overlap: at both groups", truss("1 3 1.0 0.0\n", "1 2 1.0 0.0\n2 3 1.0 0.0\n"), 0,
       "roof.dat:20: error 206: element 2 is in this group and in an earlier one; this group holds\n"
       "roof.dat:19: note: the earlier group that holds element 2\n"
       "roof.dat: 1 error, 0 warnings\n"},
      {"two groups over the same elements: the lines count elements, the total kinds",
       truss("1 3 1.0 0.0\n", "1 3 1.0 0.0\n2 3 1.0 0.0\n"), 0,
       "roof.dat:20: error 206: element 2 is in this group and in an earlier one; this group holds\n"
       "roof.dat:19: note: the earlier group that holds element 2\n"
       "roof.dat:20: error 206: element 3 is in this group and in an earlier one; this group holds\n"
       "roof.dat:19: note: the earlier group that holds element 3\n"
       "roof.dat: 1 error, 0 warnings (errors count kinds, as the listing does: 206 x 2)\n"},
      {"a material type left out", truss("1 3 0 2.1E5 240 240 0 0", "1 1 0 2.1E5 240 240 0 0\n3 3 0 2.1E5 240 240 0 0"),
       0,
       "roof.dat:22: error 214: material type 2 is not given: types are numbered 1, 2, 3 ... in order\n"
       "roof.dat: 1 error, 0 warnings\n"},
      {"values of a generator's precision", truss("2 1.0 1.0", "2 1.00000012 1.000000001"), 0,
       "roof.dat: 0 errors, 0 warnings\n"},
      {"a value beyond single precision", truss("2 1.0 1.0", "2 1.0E39 1.0"), 0,
       "roof.dat:12: warning: \"1.0E39\" is beyond single precision and becomes infinite\n"
       "roof.dat: 0 errors, 1 warning\n"},
      {"a value below the normal range", truss("2 1.0 1.0", "2 1.0E-40 1.0"), 0,
       "roof.dat:12: warning: \"1.0E-40\" is below the normal range of single precision and keeps fewer digits: "
       "1e-40\n"
       "roof.dat: 0 errors, 1 warning\n"},
      {"a value that becomes 0", truss("2 1.0 1.0", "2 1.0E-50 1.0"), 0,
       "roof.dat:12: warning: \"1.0E-50\" is below single precision and becomes 0\n"
       "roof.dat: 0 errors, 1 warning\n"},
      {"a letter in a restraint: check 1 stops, its 12 follows", truss("3 3 0 1", "3 3 O 1"), 2,
       "roof.dat:4: error: cX of the restraints from node 3: \"O\" is not a whole number: letter O among digits?\n"
       "    3 3 O 1\n"
       "        ^\n" +
       blockEnd(4, "restraint", Then::NextBlocks) +
           folded(4, 12, 1) + "roof.dat: 1 error, 0 warnings\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(run(c.text), c.status);
    EXPECT_EQ(platform.err.text, c.diagnostics);
  }
}

// The model check judges the model the run has read: after a read slip its
// warnings follow from the slip, whatever their lines, and are folded into
// one note per kind; after coded errors without a slip, a warning about a
// part follows from the first error in that part (a rejected element leaves
// a mechanism behind), and is counted under it.
TEST_F(DiagnosticsOfARun, ModelCheckWarningsFollowFromASlip) {
  EXPECT_EQ(run(truss("2 1.0 1.0", "2 1.O 1.0"), {}, true), 0);
  // After the slip no warning of the model check may appear on its own. A shown one carries a tag
  // such as [model-check: unjoined] and a folded note has none, so a search for the opening of the
  // tag tells the two apart.
  EXPECT_EQ(platform.err.text.find("[model-check"), std::string::npos) << platform.err.text;
  EXPECT_NE(platform.err.text.find("roof.dat:12: note: 3 warnings of kind unjoined follow from it (here with "
                                   "--all-errors)\n"),
            std::string::npos)
      << platform.err.text;
  // Folding hides warnings but not their number: the total is 4, three of kind unjoined and one of
  // another kind.
  EXPECT_NE(platform.err.text.find("roof.dat: 5 errors, 4 warnings (errors count kinds, as the listing does: 33 x 3, 203 x 2, 206 x 3, 214 x 1, 215 x 3)\n"), std::string::npos) << platform.err.text;
  // Everything is shown, never before its cause, with --all-errors.
  EXPECT_EQ(run(truss("2 1.0 1.0", "2 1.O 1.0"), {"--all-errors"}, true), 0);
  const std::size_t cause = platform.err.text.find("error: X of node 2");
  const std::size_t unjoined = platform.err.text.find("node 1 is joined by no element [model-check: unjoined]");
  // The assertion must come before the order check: a warning that is not found gives npos, the
  // largest position, and "cause < npos" would pass.
  ASSERT_NE(unjoined, std::string::npos) << platform.err.text;
  EXPECT_LT(cause, unjoined) << platform.err.text;

  // A modulus of 0 is told once, by the model check (silenced with it).
  EXPECT_EQ(run(truss("1 3 0 2.1E5 240 240 0 0", "1 3 0 0 240 240 0 0"), {}, true), 0);
  // A modulus of 0 is readable as a number, so the coded diagnostics say nothing of it: with the
  // check off, below, the same model gives 0 errors and 0 warnings.
  EXPECT_EQ(platform.err.text,
            "roof.dat:21: warning: Y0 of material type 1 is 0, not a positive modulus: the limit strains computed "
            "from it are not finite [model-check: material]\n"
            "roof.dat: 0 errors, 1 warning\n");
  EXPECT_EQ(run(truss("1 3 0 2.1E5 240 240 0 0", "1 3 0 0 240 240 0 0")), 0);
  EXPECT_EQ(platform.err.text, "roof.dat: 0 errors, 0 warnings\n");

  EXPECT_EQ(run(truss("3 1 3\n", "3 1 7\n"), {}, true), 0);
  EXPECT_EQ(platform.err.text,
            "roof.dat:17: error 217: element 3 goes from node 1 to node 7: an end node above NN = 3 is rejected\n"
            "roof.dat:17: note: 1 warning of kind mechanism follows from it (here with --all-errors)\n"
            "roof.dat:17: error 215: element 3 is not counted as declared: an end node of it was rejected\n"
            "roof.dat:17: error 32: element 3 has the end node 1 only\n"
            "roof.dat: 3 errors, 1 warning\n");
  // With --all-errors it is shown, after its cause.
  EXPECT_EQ(run(truss("3 1 3\n", "3 1 7\n"), {"--all-errors"}, true), 0);
  EXPECT_EQ(platform.err.text,
            "roof.dat:17: error 217: element 3 goes from node 1 to node 7: an end node above NN = 3 is rejected\n"
            "roof.dat:17: error 215: element 3 is not counted as declared: an end node of it was rejected\n"
            "roof.dat:17: error 32: element 3 has the end node 1 only\n"
            "roof.dat:13: warning: the part of 3 nodes whose lowest node is 1 is a mechanism: its motions outnumber "
            "those of its loose nodes and supports by 1 (1 in all, rank 2 for 3 free degrees of freedom); node 3 "
            "moves most, along X [model-check: mechanism]\n"
            "roof.dat: 3 errors, 1 warning\n");
}

// A file of the source tree with one line changed.
std::string sourceFileWith(const std::string& path, const std::string& from, const std::string& to) {
  std::string text = testing::readFile(std::filesystem::path(KORVAT_SOURCE_DIR) / path);
  // The callers put a line break at both ends of the pattern, so that "10 11 12" is met as a full
  // line and not as part of a longer one. Only the first match is changed.
  const std::size_t at = text.find(from);
  if (at == std::string::npos) throw std::logic_error("no line " + from);
  return text.replace(at, from.size(), to);
}

// One typo in a correct model: in the text form and in the JSON form, the
// first diagnostic is the cause, what follows from it is counted under it,
// the summary last.
TEST_F(DiagnosticsOfARun, TheCauseComesFirstInEveryRun) {
  struct CauseCase {
    const char* what;
    std::string text;
    std::string diagnostics, json;
  };
  // In JSON a folded count appears twice: in "related" of its cause and as a note object of its
  // own, with "folded". Node 21 is above NN = 12 and brings coded errors, whereas node 719 exists
  // in the grid, so only the model check notices: 1 long-bar warning and 10 folded on-bar ones
  // make 11. The message box becomes an object before the summary where there are errors; the
  // grid, with warnings alone, has none. For the overlapping groups, "groups" gives the holding
  // group first, then the earlier one: [2,1].
  const CauseCase cases[] = {
      {"the bridge with a node typed 21 for 12: the rejected end node before the mechanism it leaves",
       sourceFileWith("examples/bridge.dat", "\n10 11 12\n", "\n10 11 21\n"),
       "roof.dat:41: error 217: element 10 goes from node 11 to node 21: an end node above NN = 12 is "
       "rejected\n"
       "roof.dat:41: note: 1 warning of kind mechanism follows from it (here with --all-errors)\n"
       "roof.dat:41: error 215: element 10 is not counted as declared: an end node of it was rejected\n"
       "roof.dat:41: error 32: element 10 has the end node 11 only\n"
       "roof.dat: 3 errors, 1 warning\n",
       "{\"file\":\"roof.dat\",\"line\":41,\"severity\":\"error\",\"kind\":\"code\",\"code\":217,\"message\":\"element 10 goes from node 11 to node 21: an end node above NN = 12 is rejected\",\"items\":{\"nodes\":[11,21],\"elements\":[10],\"groups\":[],\"types\":[]},\"related\":[{\"line\":41,\"message\":\"1 warning of kind mechanism follows from it (here with --all-errors)\"}]}\n"
       "{\"file\":\"roof.dat\",\"line\":41,\"severity\":\"note\",\"kind\":\"mechanism\",\"folded\":1,\"message\":\"1 warning of kind mechanism follows from it (here with --all-errors)\",\"items\":{\"nodes\":[],\"elements\":[],\"groups\":[],\"types\":[]},\"related\":[]}\n"
       "{\"file\":\"roof.dat\",\"line\":41,\"severity\":\"error\",\"kind\":\"code\",\"code\":215,\"message\":\"element 10 is not counted as declared: an end node of it was rejected\",\"items\":{\"nodes\":[],\"elements\":[10],\"groups\":[],\"types\":[]},\"related\":[]}\n"
       "{\"file\":\"roof.dat\",\"line\":41,\"severity\":\"error\",\"kind\":\"code\",\"code\":32,\"message\":\"element 10 has the end node 11 only\",\"items\":{\"nodes\":[11],\"elements\":[10],\"groups\":[],\"types\":[]},\"related\":[]}\n"
       "{\"file\":\"roof.dat\",\"severity\":\"note\",\"kind\":\"box\",\"caption\":\"INPUT "
       "Message\",\"message\":\"ERRORS in input data (Geometry File).\\n"
       " Check with Output File.\"}\n"
       "{\"file\":\"roof.dat\",\"severity\":\"summary\",\"kind\":\"summary\",\"errors\":3,\"warnings\":1,\"message\":\"3 errors, 1 warning\"}\n"},
      {"a grid with a bar's end typed 719 for 709: the long bar before the nodes it passes",
       sourceFileWith("tests/models/grid40.dat", "\n691 708 709\n", "\n691 708 719\n"),
       "roof.dat:3981: warning: element 691 (from node 708 to node 719) is 33 long, more than 10 times "
       "every other bar at both of its ends: check its end nodes [model-check: long-bar]\n"
       "roof.dat:3981: note: 10 warnings of kind on-bar follow from it (here with --all-errors)\n"
       "roof.dat: 0 errors, 11 warnings\n",
       "{\"file\":\"roof.dat\",\"line\":3981,\"severity\":\"warning\",\"kind\":\"long-bar\",\"message\":\"element 691 (from node 708 to node 719) is 33 long, more than 10 times every other bar at both of its ends: check its end nodes [model-check: long-bar]\",\"items\":{\"nodes\":[708,719],\"elements\":[691],\"groups\":[],\"types\":[]},\"related\":[{\"line\":3981,\"message\":\"10 warnings of kind on-bar follow from it (here with --all-errors)\"}]}\n"
       "{\"file\":\"roof.dat\",\"line\":3981,\"severity\":\"note\",\"kind\":\"on-bar\",\"folded\":10,\"message\":\"10 warnings of kind on-bar follow from it (here with --all-errors)\",\"items\":{\"nodes\":[],\"elements\":[],\"groups\":[],\"types\":[]},\"related\":[]}\n"
       "{\"file\":\"roof.dat\",\"severity\":\"summary\",\"kind\":\"summary\",\"errors\":0,\"warnings\":11,\"message\":\"0 errors, 11 warnings\"}\n"},
      {"two groups over the same elements: the summary tells that it counts kinds",
       truss("1 3 1.0 0.0\n", "1 3 1.0 0.0\n2 3 1.0 0.0\n"),
       "roof.dat:20: error 206: element 2 is in this group and in an earlier one; this group holds\n"
       "roof.dat:19: note: the earlier group that holds element 2\n"
       "roof.dat:20: error 206: element 3 is in this group and in an earlier one; this group holds\n"
       "roof.dat:19: note: the earlier group that holds element 3\n"
       "roof.dat: 1 error, 0 warnings (errors count kinds, as the listing does: 206 x 2)\n",
       "{\"file\":\"roof.dat\",\"line\":20,\"severity\":\"error\",\"kind\":\"code\",\"code\":206,\"message\":\"element 2 is in this group and in an earlier one; this group holds\",\"items\":{\"nodes\":[],\"elements\":[2],\"groups\":[2,1],\"types\":[]},\"related\":[{\"line\":19,\"message\":\"the earlier group that holds element 2\"}]}\n"
       "{\"file\":\"roof.dat\",\"line\":19,\"severity\":\"note\",\"kind\":\"note\",\"message\":\"the "
       "earlier group that holds element "
       "2\",\"items\":{\"nodes\":[],\"elements\":[],\"groups\":[],\"types\":[]},\"related\":[]}\n"
       "{\"file\":\"roof.dat\",\"line\":20,\"severity\":\"error\",\"kind\":\"code\",\"code\":206,\"message\":\"element 3 is in this group and in an earlier one; this group holds\",\"items\":{\"nodes\":[],\"elements\":[3],\"groups\":[2,1],\"types\":[]},\"related\":[{\"line\":19,\"message\":\"the earlier group that holds element 3\"}]}\n"
       "{\"file\":\"roof.dat\",\"line\":19,\"severity\":\"note\",\"kind\":\"note\",\"message\":\"the "
       "earlier group that holds element "
       "3\",\"items\":{\"nodes\":[],\"elements\":[],\"groups\":[],\"types\":[]},\"related\":[]}\n"
       "{\"file\":\"roof.dat\",\"severity\":\"note\",\"kind\":\"box\",\"caption\":\"INPUT "
       "Message\",\"message\":\"ERRORS in input data (Geometry File).\\n"
       " Check with Output File.\"}\n"
       "{\"file\":\"roof.dat\",\"severity\":\"summary\",\"kind\":\"summary\",\"errors\":1,\"warnings\":0,\"message\":\"1 error, 0 warnings (errors count kinds, as the listing does: 206 x 2)\"}\n"},
  };
  for (const CauseCase& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(run(c.text, {}, true), 0);
    EXPECT_EQ(platform.err.text, c.diagnostics);
    EXPECT_EQ(run(c.text, {"--diagnostics=json"}, true), 0);
    EXPECT_EQ(platform.err.text, c.json);
  }
}

// What a slip cannot have caused is shown: errors read before it, checks of
// what it did not touch, and everything after a slip that displaced nothing.
TEST_F(DiagnosticsOfARun, AnIndependentErrorIsNeverFolded) {
  const Case cases[] = {
      {"after a block that ended short", truss("2 1.0 1.0\n", "", "3 1 3", "2 1 3"), 0,
       "roof.dat:13: error: the coordinate block ends after 2 of the 3 records it should hold: \"END OF "
       "COORDINATES\" is not a coordinate record\n"
       "roof.dat:13: error 203: node 2 has no coordinates\n"
       "roof.dat:16: error 215: element 2 is declared again; the last declaration holds\n"
       "roof.dat:15: note: element 2 is first declared here\n"
       "roof.dat:17: error 215: element 3 is not declared\n"
       "roof.dat:17: error 33: element 3 has no end node\n"
       "roof.dat: 4 errors, 0 warnings\n"},
      {"before a slip in the groups, and the geometry it cannot touch",
       truss("3 2.0 0.0", "3 1.0 1.0", "1 3 1.0 0.0", "1 3 1.0 O.0"), 0,
       "roof.dat:13: error 211: nodes 2 and 3 have the same coordinates (node 2 on line 12)\n"
       "roof.dat:16: error 30: element 2 is shorter than 0.0001 (from node 2 to node 3)\n"
       "roof.dat:19: error: T0 of the group from element 1: \"O.0\" is not a number: letter O among digits?\n"
       "    1 3 1.0 O.0\n"
       "            ^\n" +
       blockEnd(19, "element-group", Then::NextBlocks) + folded(19, 206, 3) + folded(19, 212, 1) +
           "roof.dat: 4 errors, 0 warnings (errors count kinds, as the listing does: 30 x 1, 206 x 3, 211 x 1, 212 x 1)\n"},
      {"a node the slip did not cost", truss("1 0.0 0.0\n", "", "2 1.0 1.0", "2 1.O 1.0"), 0,
       "roof.dat:11: error: X of node 2: \"1.O\" is not a number: letter O among digits?\n"
       "    2 1.O 1.0\n"
       "      ^\n" +
       blockEnd(11, "coordinate", Then::NextBlocks, 0, 3) +
           folded(11, 33, 3) + folded(11, 203, 2) + folded(11, 206, 3) + folded(11, 214, 1) + folded(11, 215, 3) +
           "roof.dat:11: error 203: node 1 has no coordinates\n"
           "roof.dat: 5 errors, 0 warnings (errors count kinds, as the listing does: 33 x 3, 203 x 3, 206 x 3, 214 x 1, 215 x 3)\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(run(c.text), c.status);
    EXPECT_EQ(platform.err.text, c.diagnostics);
  }
}

TEST_F(DiagnosticsOfARun, AllErrorsShowsWhatFollowsAfterItsCause) {
  ASSERT_EQ(run(truss("2 1.0 1.0", "2 1.O 1.0"), {"--all-errors"}), 0);
  EXPECT_EQ(platform.err.text,
            "roof.dat:12: error: X of node 2: \"1.O\" is not a number: letter O among digits?\n"
            "    2 1.O 1.0\n"
            "      ^\n" +
            blockEnd(12, "coordinate", Then::NextBlocks, 1, 3) +
            "roof.dat:12: error 203: node 2 has no coordinates\n"
            "roof.dat:12: error 203: node 3 has no coordinates\n"
            "roof.dat:13: error 215: element 1 is not declared\n"
            "roof.dat:13: error 215: element 2 is not declared\n"
            "roof.dat:13: error 215: element 3 is not declared\n"
            "roof.dat:13: error 33: element 1 has no end node\n"
            "roof.dat:13: error 33: element 2 has no end node\n"
            "roof.dat:13: error 33: element 3 has no end node\n"
            "roof.dat:14: error 206: element 1 is in no element group\n"
            "roof.dat:14: error 206: element 2 is in no element group\n"
            "roof.dat:14: error 206: element 3 is in no element group\n"
            "roof.dat:15: error 214: the material types end at element 1; elements 2 to 3 have none\n"
            "roof.dat: 5 errors, 0 warnings (errors count kinds, as the listing does: 33 x 3, 203 x 2, 206 x 3, 214 x 1, 215 x 3)\n");
}

TEST_F(DiagnosticsOfARun, TheTextIsInTheLanguageOfTheRunAndTheWordsStayEnglish) {
  tmp.write("models/roof.dat", truss("3 1 3\n", "3 1 7\n", "2 1.0 1.0", "2 1.0 1.0\n2 1.0 1.0"));
  platform.current = tmp.str() + "/models";
  // runProgram is called directly, since run() always asks for English. The words error and note
  // and the codes stay as they are; the messages and the summary are translated.
  platform.args = {"--no-model-check", "roof.dat", "roof.rez", "complete", "romanian"};
  ASSERT_EQ(runProgram(platform), 0);
  EXPECT_EQ(platform.err.text,
            "roof.dat:13: error 203: nodul 2 primeste din nou coordonate; ultima inregistrare ramane\n"
            "roof.dat:12: note: nodul 2 primeste prima data coordonate aici\n"
            "roof.dat:18: error 217: elementul 3 merge de la nodul 1 la nodul 7: un nod de capat peste NN = 3 nu se "
            "accepta\n"
            "roof.dat:18: error 215: elementul 3 nu se numara ca declarat: un nod de capat al lui nu s-a acceptat\n"
            "roof.dat:18: error 32: elementul 3 are numai nodul de capat 1\n"
            "roof.dat: 4 erori, 0 avertismente\n");
  tmp.write("models/roof.dat", truss("2 1.0 1.0", "2 1.O 1.0"));
  platform.current = tmp.str() + "/models";
  // Done by hand, as run() is not used: the texts sought below must come from this second run
  // alone. The arguments are still those of the first, so it is in Romanian too.
  platform.err.text.clear();
  ASSERT_EQ(runProgram(platform), 0);
  for (const char* line : {"roof.dat:12: error: X pentru nodul 2: \"1.O\" nu este un numar: litera O intre cifre?\n",
                           "roof.dat:12: note 203: 2 erori de acest cod decurg din ea (in listing, si aici cu "
                           "--all-errors)\n",
                           "roof.dat: 5 erori, 0 avertismente (erorile numara tipuri, ca listingul: 33 x 3, 203 x 2, "
                           "206 x 3, 214 x 1, 215 x 3)\n"})
    EXPECT_NE(platform.err.text.find(line), std::string::npos) << line << "\n" << platform.err.text;
}

TEST_F(DiagnosticsOfARun, AtMostTwentyPerCodeThenHowManyMore) {
  // 25 nodes, the coordinates of node 1 alone: 24 nodes without them.
  std::string text = "Many nodes\n25 30 2 1 0\n1 1 1 1\n25 25 0 1\nEND\nEND\nm\nm2\nkN\nCOORDINATES\n1 0.0 0.0\nEND\n";
  // The start nodes go round: element 25 starts at node 25 and element 26 at (26 - 1) % 25 + 1 = 1
  // again, so that 30 elements name no node beyond the 25 of the model.
  for (int e = 1; e <= 30; ++e) text += std::to_string(e) + " " + std::to_string((e - 1) % 25 + 1) + " 1\n";
  text += "END\n1 30 1.0 0.0\nEND\n1 30 0 2.1E5 240 240 0 0\nEND\n";
  ASSERT_EQ(run(text), 0) << platform.err.text;
  const std::string err = platform.err.text;
  std::size_t count = 0;
  // The search goes on from at + 1, or it would find the same place for ever. The closing "... and
  // 4 more" line has no "node" after its code and is not counted.
  for (std::size_t at = err.find("error 203: node "); at != std::string::npos; at = err.find("error 203: node ", at + 1))
    ++count;
  EXPECT_EQ(count, 20u) << err;
  EXPECT_NE(err.find("roof.dat:12: error 203: node 21 has no coordinates\n"), std::string::npos) << err;
  EXPECT_EQ(err.find("node 22 has no coordinates"), std::string::npos) << err;
  EXPECT_NE(err.find("\nroof.dat: error 203: ... and 4 more\n"), std::string::npos) << err;
}

// The JSON form, read by Python's json module and written back in the text
// form: the same lines as a run in the text form (the message box, which the
// text form shows as a box, is an object before the summary).
constexpr const char* kJsonAsText = R"PY(
import json, sys
raw = open(sys.argv[1], 'rb').read()
lines = raw.decode('utf-8').split('\n')
assert lines[-1] == '', 'the last line is ended'
objects = [json.loads(l) for l in lines[:-1]]
assert all(isinstance(o, dict) for o in objects), 'every line is an object'
assert objects[-1]['severity'] == 'summary', 'the summary is the last object'
for o in objects:
    if 'caption' in o:
        print('BOX ' + o['caption'] + ' | ' + o['message'].replace('\n', ' | '))
        continue
    if o['severity'] == 'summary':
        print('%s: %s [%d %d]' % (o['file'], o['message'], o['errors'], o['warnings']))
        continue
    head = o['file'] + (':%d' % o['line'] if 'line' in o else '') + ': ' if 'file' in o else ''
    code = ' %d' % o['code'] if 'code' in o else ''
    print(head + o['severity'] + code + ': ' + o['message'] + (' [%d]' % o['folded'] if 'folded' in o else ''))
    if 'quoted' in o:
        print('    ' + o['quoted'])
        if 'column' in o:
            print('    ' + ''.join('\t' if c == '\t' else ' ' for c in o['quoted'][:o['column'] - 1]) + '^')
)PY";

// Adds to the runs of the base class a reading of their JSON output by the script above. The tests
// that call asText() are skipped without python3; the last one looks at the raw text only.
class JsonDiagnostics : public DiagnosticsOfARun {
 protected:
  // Standard error of the last run in the JSON form, as the script reads it;
  // empty when python3 is not there.
  std::string asText() {
    const std::filesystem::path json = tmp.path() / "err.jsonl", script = tmp.path() / "as_text.py";
    // Binary, so that the bytes reach the script as the run wrote them. The temporary stream
    // closes at the end of the statement, so both files are complete before python3 starts.
    std::ofstream(json, std::ios::binary) << platform.err.text;
    std::ofstream(script) << kJsonAsText;
    const std::string command = "python3 " + script.string() + " " + json.string() + " 2>&1";
    std::FILE* p = ::popen(command.c_str(), "r");
    if (!p) return {};
    std::string out;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, p)) > 0;) out.append(buffer, n);
    // Only a zero exit status gives the bare text. A line that is not JSON, a byte that is not
    // UTF-8 or a failed assertion ends the script with another status, and the prefix then keeps
    // the result, traceback included, from being taken for diagnostics.
    return ::pclose(p) == 0 ? out : "python3 failed:\n" + out;
  }
};

TEST_F(JsonDiagnostics, TheSameDiagnosticsOneObjectPerLine) {
  if (std::system("python3 -c pass > /dev/null 2>&1") != 0) GTEST_SKIP() << "no python3";
  // The expected diagnostics are left empty: the text run is the expected value for the JSON run.
  // The cases cover normal ends with and without errors, the stop with status 2 and the fatal end
  // with 1.
  const Case cases[] = {
      {"a letter in a coordinate", truss("2 1.0 1.0", "2 1.O 1.0"), 0, {}},
      {"a node given twice", truss("3 2.0 0.0\n", "3 2.0 0.0\n2 1.0 1.0\n"), 0, {}},
      {"a warning", truss("2 1.0 1.0", "2 1,5 1.0"), 0, {}},
      {"nothing wrong", truss("", ""), 0, {}},
      {"check 1 stops", truss("3 3 0 1", "3 3 O 1"), 2, {}},
      {"a file cut inside a record", truss("", "").substr(0, truss("", "").find("2 1.0 1.0") + 5), 1, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_EQ(run(c.text), c.status);
    // Kept before the JSON run, which clears both this text and the boxes read below.
    std::string text = platform.err.text;
    // The folded counts and the summary's totals as the objects give them.
    const std::size_t summary = text.rfind("roof.dat: ");
    // The script prints a box object as "BOX caption | line | line" just before the summary, so
    // the same line is put into the text run at that place. The search from the end finds the
    // summary, the last line, because "roof.dat: " with a space begins only a line without a
    // number.
    for (const auto& box : platform.boxes)
      text.insert(summary, "BOX " + box.caption + " | " + box.lines[0] + " | " + box.lines[1] + "\n");
    ASSERT_EQ(run(c.text, {"--diagnostics=json"}), c.status);
    std::string json = asText();
    // Bring the counts written apart back into the text.
    for (std::size_t at; (at = json.find(" [")) != std::string::npos;) {
      // The script puts the folded counts and the totals in brackets, as in " [3]" or " [5 0]",
      // which the text form lacks. The tags of the model check are bracketed too, but the check is
      // off in these runs.
      const std::size_t end = json.find(']', at);
      json.erase(at, end - at + 1);
    }
    EXPECT_EQ(json, text);
    EXPECT_TRUE(platform.boxes.empty()) << "no box is shown in the JSON form";
  }
}

TEST_F(JsonDiagnostics, EveryLineIsAnObjectInValidUtf8) {
  if (std::system("python3 -c pass > /dev/null 2>&1") != 0) GTEST_SKIP() << "no python3";
  // A list type and a language the run does not know, a slip on a line with
  // a comment in UTF-8 and a byte that is not.
  tmp.write("models/roof.dat", truss("2 1.0 1.0", "2 1.O 1.0  \xC8\x9B\xFF\tend"));
  platform.current = tmp.str() + "/models";
  platform.args = {"--diagnostics=json", "roof.dat", "roof.rez", "xyz", "klingon"};
  ASSERT_EQ(runProgram(platform), 0);
  const std::string text = asText();
  EXPECT_EQ(text.find("python3 failed"), std::string::npos) << text;
  EXPECT_NE(text.find("warning: the list type \"xyz\" begins with neither C nor S; the listing is short\n"),
            std::string::npos)
      << text;
  // The two-byte character comes through unchanged, while the byte FF, which cannot occur in
  // UTF-8, becomes four characters: a backslash, x, f and f. In the JSON itself that backslash is
  // escaped once more, hence the doubled one sought next.
  EXPECT_NE(text.find("    2 1.O 1.0  \xC8\x9B\\xff\tend\n"), std::string::npos) << text;
  // The byte that is not UTF-8 as the text \xff.
  EXPECT_NE(platform.err.text.find("\xC8\x9B\\\\xff\\tend\""), std::string::npos) << platform.err.text;
  EXPECT_NE(text.find("BOX INPUT Message | "), std::string::npos) << text;

  // A fatal report before the input file is named.
  platform.args = {"--diagnostics=json", "a", "b", "c", "d", "e"};
  // With run() bypassed, the text of the previous run has to be cleared by hand before a
  // comparison of the whole.
  platform.err.text.clear();
  ASSERT_EQ(runProgram(platform), 1);
  // The end shared by diagnostic objects that concern no part of the model: the four lists are
  // written even when empty, and so is "related". The summary object does not have it.
  constexpr const char* kNoItems = R"J("items":{"nodes":[],"elements":[],"groups":[],"types":[]},"related":[])J";
  // Five names are refused before one is taken as the input file, so these objects have no "file"
  // and no "line". The summary still comes last, with 1 error.
  EXPECT_EQ(platform.err.text,
            std::string(R"J({"severity":"error","kind":"fatal","message":"no input file given (five or more )J") +
                R"J(arguments are not taken)",)J" + kNoItems + "}\n" +
                R"J({"severity":"summary","kind":"summary","errors":1,"warnings":0,"message":"1 error, 0 warnings"})J" +
                "\n");

  // A refused option ends on the summary object too.
  platform.args = {"--diagnostics=json", "--frob", "roof.dat"};
  platform.err.text.clear();
  ASSERT_EQ(runProgram(platform), 1);
  // The refused option is one error and the four lines of usage after it are notes, an object for
  // each, so the summary counts 1. --diagnostics=json is honoured although the command line as a
  // whole is refused.
  EXPECT_EQ(platform.err.text,
            std::string(R"J({"severity":"error","kind":"run","message":"unknown option \"--frob\"",)J") + kNoItems +
                "}\n" + R"J({"severity":"note","kind":"run","message":"Usage: korvat-input [input-file [listing-file )J" +
                R"J([list-type [language]]]]",)J" + kNoItems + "}\n" +
                R"J({"severity":"note","kind":"run","message":"       korvat-input [options] [--] input-file ...",)J" +
                kNoItems + "}\n" +
                R"J({"severity":"note","kind":"run","message":"       korvat-input --help | --version",)J" + kNoItems +
                "}\n" + R"J({"severity":"note","kind":"run","message":"Try: korvat-input --help",)J" + kNoItems +
                "}\n" +
                R"J({"severity":"summary","kind":"summary","errors":1,"warnings":0,"message":"1 error, 0 warnings"})J" +
                "\n");
}


// The suite's folders that refuse and the file picker write to standard
// error too: in the JSON form each of their lines is an object as well.
TEST_F(JsonDiagnostics, TheFoldersAndThePickerWriteObjects) {
  // A test of form only: it looks at the first character of a line and does not parse, so python3
  // is not needed. Empty output fails first, as the loop would otherwise pass without looking at
  // anything.
  const auto everyLineAnObject = [](const std::string& err) {
    EXPECT_FALSE(err.empty());
    std::size_t at = 0;
    while (at < err.size()) {
      // A last line without a line end gives npos; substr then takes the rest and "at" moves to
      // the end, which stops the loop.
      const std::size_t end = err.find('\n', at);
      EXPECT_EQ(err[at], '{') << err.substr(at, end - at);
      at = end == std::string::npos ? err.size() : end + 1;
    }
  };
  // The work root cannot be made: the reason, the variable suggested and the
  // user's data folder made as the suite folder.
  tmp.write("models/roof.dat", truss("", ""));
  platform.current = tmp.str() + "/models";
  // The work folder under the suite folder cannot be made, and HOME points into the temporary
  // folder, so the fallback is made there. The refusal is told but does not stop the run, which
  // ends with 0.
  platform.unmakeableFolders.insert(tmp.str() + "/suite/work");
  platform.env["HOME"] = tmp.str() + "/home";
  platform.args = {"--diagnostics=json", "roof.dat", "roof.rez", "complete", "english"};
  ASSERT_EQ(runProgram(platform), 0) << platform.err.text;
  EXPECT_NE(platform.err.text.find("permission denied"), std::string::npos) << platform.err.text;
  EXPECT_NE(platform.err.text.find("KORVAT_SUITE"), std::string::npos) << platform.err.text;
  everyLineAnObject(platform.err.text);

  // No input file: the picker, cancelled at once.
  platform.err.text.clear();
  // Only an option and no name, so the picker opens; the single empty line of keyboard input
  // cancels it, and a cancelled choice ends with status 0.
  platform.args = {"--diagnostics=json"};
  platform.keyboard = {""};
  ASSERT_EQ(runProgram(platform), 0) << platform.err.text;
  EXPECT_NE(platform.err.text.find("Select Input File"), std::string::npos) << platform.err.text;
  everyLineAnObject(platform.err.text);
}

}  // namespace
}  // namespace korvat
