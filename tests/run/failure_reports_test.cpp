// Faults that a run must not report as success: a missing node hidden by a
// node given twice, elements without area inside a full count of groups, and
// fatal ends, which leave the suite a status line that tells and a listing
// that ends with the report.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "run/run.h"
#include "support/structure_text.h"
#include "support/whole_run.h"

namespace korvat {
namespace {

using testing::endsWith;
using testing::FileFault;
using testing::Structure;

// The codes of the "** ERROR TYPE" lines of a listing, in either language.
std::vector<int> errorCodes(const std::string& listing) {
  static const std::regex kLine(R"(\*\* (?:ERROR TYPE|EROARE TIP) +(\d+))");
  std::vector<int> codes;
  for (std::sregex_iterator it(listing.begin(), listing.end(), kLine), end; it != end; ++it)
    codes.push_back(std::stoi((*it)[1]));
  return codes;
}

// A status line of kor32.pst: the error total in 12 columns after a blank.
std::string statusLine(int nerr) {
  std::string total = std::to_string(nerr);
  return " " + std::string(12 - total.size(), ' ') + total + "        INPUT\n";
}

// Five nodes in a row, a bar between each pair of neighbours and one more
// from node 1 to node 3; nodes 1 and 5 hold it.
Structure fiveNodes() {
  Structure s;
  s.NN = 5;
  s.NEL = 5;
  s.restraints = "1 1 1 1\n5 5 0 1\n";
  s.coordinates = "1 0.0 0.0\n2 1.0 0.5\n3 2.0 0.0\n4 3.0 0.5\n5 4.0 0.0\n";
  s.topology = "1 1 2\n2 2 3\n3 3 4\n4 4 5\n5 1 3\n";
  return s;
}

// The same in the incidence-list form: odd slots hold the elements that end
// at the node, even slots those that begin there.
Structure fiveNodeLists() {
  Structure s = fiveNodes();
  s.kodTopo = 0;
  s.MAX = 4;
  s.topology = "1 0 1 0 5\n2 1 2 0 0\n3 2 3 5 0\n4 3 4 0 0\n5 4 0 0 0\n";
  return s;
}

struct CountCase {
  const char* what;
  Structure structure;
  const char* language;
  std::vector<int> codes;   // the "** ERROR TYPE" lines, in their order
  int nerr;
  std::string present;      // a listing line the case must write
  std::string absent;       // a listing line it must not write
};

std::vector<CountCase> countCases() {
  std::vector<CountCase> cases;
  {
    Structure s = fiveNodes();  // node 4 given twice, node 5 not at all
    s.coordinates = "1 0.0 0.0\n2 1.0 0.5\n3 2.0 0.0\n4 3.0 0.5\n4 3.0 0.5\n";
    cases.push_back({"a node given twice masks a missing one", s, "english", {203}, 1, "",
                     "** ERROR: Coordinates have been read for"});
  }
  {
    Structure s = fiveNodeLists();
    s.coordinates = "1 0.0 0.0\n2 1.0 0.5\n3 2.0 0.0\n4 3.0 0.5\n4 3.0 0.5\n";
    cases.push_back({"the same in the incidence-list form, Romanian", s, "romanian", {203}, 1, "",
                     "** EROARE: S-au citit coordonatele pentru"});
  }
  {
    Structure s = fiveNodes();  // all five given, node 2 once more
    s.coordinates += "2 1.0 0.5\n";
    cases.push_back({"an extra record with every node given", s, "english", {203}, 1,
                     "** ERROR: Coordinates have been read for 6 Nodes", ""});
  }
  {
    Structure s = fiveNodeLists();  // node 3 listed twice, node 4 not at all
    s.topology = "1 0 1 0 5\n2 1 2 0 0\n3 2 3 5 0\n3 2 3 5 0\n5 4 0 0 0\n";
    // Element 3 keeps its initial node only, element 4 its final node only.
    cases.push_back({"a node without its incidence list masked by a repeated one", s, "english", {200, 32}, 2, "",
                     "** ERROR: Topology has been read for"});
  }
  {
    Structure s = fiveNodes();  // 1-3 and 3-4 make five, element 5 has none
    s.groups = "1 3 1.0 0.0\n3 4 2.0 0.0\n";
    cases.push_back({"overlapping groups leave a gap", s, "english", {206}, 1,
                     "** ERROR: Characteristic Data have been defined only for    4 Elements !",
                     "** ERROR: Characteristic Data have been read for"});
  }
  {
    Structure s = fiveNodes();
    s.groups = "1 4 1.0 0.0\n5 5 -2.5 0.0\n";
    cases.push_back({"a negative area typed in a group, Romanian", s, "romanian", {206}, 1,
                     "** EROARE: S-au definit caracteristicile numai pentru    4 elemente !",
                     "** EROARE: S-au citit caracteristicile pentru"});
  }
  {
    Structure s = fiveNodes();
    cases.push_back({"nothing wrong", s, "english", {}, 0, "", "** ERROR"});
  }
  return cases;
}

class FailureReports : public testing::WholeRun {};

TEST_F(FailureReports, HiddenFaultsAreCountedAndHandedOn) {
  for (const CountCase& c : countCases()) {
    SCOPED_TRACE(c.what);
    input = tmp.write("models/roof.dat", "FIVE NODES\n" + c.structure.text());
    platform.args = {input, listing, "complete", c.language};
    ASSERT_EQ(runProgram(platform), 0) << platform.err.text;
    const std::string text = testing::readFile(listing);
    EXPECT_EQ(errorCodes(text), c.codes);
    EXPECT_EQ(workFile("kor32.pst"), statusLine(c.nerr));
    if (!c.present.empty()) {
      EXPECT_NE(text.find("\n" + c.present + "\n"), std::string::npos) << text;
    }
    if (!c.absent.empty()) {
      EXPECT_EQ(text.find(c.absent), std::string::npos) << text;
    }
  }
}

struct FatalCase {
  const char* what;
  std::string text;      // the structure file
  const char* language;
  std::string lastLine;  // of the listing; the input's name stands for {}
};

TEST_F(FailureReports, FatalEndsLeaveAStatusLineAndEndTheListing) {
  std::string cut = "CUT SHORT\n" + fiveNodes().text();
  cut.erase(cut.find("END OF GROUPS"));
  cut += "5 5 1.0";  // the last group record, ended by the end of the file
  const FatalCase cases[] = {
      {"a file that ends inside the element groups", cut, "english",
       "** FATAL: {}: line 24: end of file in the record that begins on line 24"},
      {"a file that ends inside the element groups, Romanian", cut, "romanian",
       "** EROARE FATALA: {}: linia 24: sfarsitul fisierului in inregistrarea care incepe pe linia 24"},
      {"an unreadable header", "NO HEADER\n5 5 two 1 0\n", "english",
       "** FATAL: {}: line 2: the header record (NN NEL NGL kodTopo MAX) cannot be read: \"two\" is not an integer"},
      {"an unreadable header, Romanian", "NO HEADER\n5 5 two 1 0\n", "romanian",
       "** EROARE FATALA: {}: linia 2: inregistrarea de inceput (NN NEL NGL kodTopo MAX) nu se poate citi: \"two\" nu este un intreg"},
  };
  for (const FatalCase& c : cases) {
    SCOPED_TRACE(c.what);
    // A good run first: its status line says all is well.
    input = tmp.write("models/roof.dat", "FIVE NODES\n" + fiveNodes().text());
    platform.args = {input, listing, "complete", c.language};
    ASSERT_EQ(runProgram(platform), 0) << platform.err.text;
    ASSERT_EQ(workFile("kor32.pst"), statusLine(0));

    // Then the faulty file, twice in the same working folder.
    input = tmp.write("models/roof.dat", c.text);
    std::string expectedLast = c.lastLine;
    expectedLast.replace(expectedLast.find("{}"), 2, input);
    for (int run = 1; run <= 2; ++run) {
      platform.err.text.clear();
      EXPECT_EQ(runProgram(platform), 1);
      const std::string text = testing::readFile(listing);
      EXPECT_TRUE(endsWith(text, "\n" + expectedLast + "\n")) << text;
      // The report follows the last line written: no empty line before it.
      EXPECT_FALSE(endsWith(text, "\n\n" + expectedLast + "\n")) << text;
      EXPECT_NE(platform.err.text.find(input), std::string::npos) << platform.err.text;
    }
    EXPECT_EQ(workFile("kor32.pst"), statusLine(0) + statusLine(1) + statusLine(1));
  }
}

TEST_F(FailureReports, AListingThatCannotBeWrittenLeavesAStatusLineWithTheErrorsCounted) {
  // The model has one counted error (an extra coordinate record); the
  // listing goes to a full disk, so the run fails at its end.
  Structure s = fiveNodes();
  s.coordinates += "2 1.0 0.5\n";
  input = tmp.write("models/roof.dat", "FIVE NODES\n" + s.text());
  platform.args = {input, listing, "complete", "english"};
  platform.faults = {{"roof.rez", FileFault::At::Write, 0, ENOSPC}};
  EXPECT_EQ(runProgram(platform), 1);
  EXPECT_NE(platform.err.text.find(listing + ": error: cannot write: No space left on device"), std::string::npos)
      << platform.err.text;
  // The closing steps had rewritten kor32.pst; the fatal end appends to it.
  EXPECT_EQ(workFile("kor32.pst"), statusLine(1) + statusLine(1));
}

// Every file the run writes, failing where the system can fail it: at its
// creation, in a write (at its first byte, and past its first bytes), at the
// flush and at the close. The run ends with status 1 and names the file and
// the system's reason; it never reports success.
TEST_F(FailureReports, EveryOutputFileThatCannotBeWrittenEndsTheRunNamingIt) {
  using At = FileFault::At;
  const std::string files[] = {"roof.rez", "roof.svg", "x0.UNF", "nei.UNF", "teta.UNF",
                               "COMKOR.DAT", "kor32.pst", "LAST_RUN.DAT", "work_dir.dat"};
  struct Fault {
    At at;
    std::uint64_t byte;
    int error;
    const char* problem;
  };
  const Fault faults[] = {
      {At::Open, 0, EACCES, "cannot create"}, {At::Write, 0, ENOSPC, "cannot write"},
      {At::Write, 10, EFBIG, "cannot write"},  {At::Flush, 0, EIO, "cannot write"},
      {At::Close, 0, EDQUOT, "cannot write"},
  };
  input = tmp.write("models/roof.dat", "FIVE NODES\n" + fiveNodeLists().text());
  platform.args = {input, listing, "complete", "english"};
  for (const std::string& file : files) {
    for (const Fault& f : faults) {
      SCOPED_TRACE(file + ", " + f.problem + ", byte " + std::to_string(f.byte) + ", " + std::strerror(f.error));
      platform.faults = {{file, f.at, f.byte, f.error}};
      platform.err.text.clear();
      EXPECT_EQ(runProgram(platform), 1);
      const std::string report = file + ": error: " + f.problem + ": " + std::strerror(f.error);
      EXPECT_NE(platform.err.text.find(report), std::string::npos) << platform.err.text;
    }
  }
  // Without a fault the same run succeeds.
  platform.faults.clear();
  EXPECT_EQ(runProgram(platform), 0) << platform.err.text;
}

// A structure file that cannot be opened or read ends the run before the
// listing is made.
TEST_F(FailureReports, AStructureFileThatCannotBeReadEndsTheRunBeforeTheListing) {
  input = tmp.write("models/roof.dat", "FIVE NODES\n" + fiveNodes().text());
  platform.args = {input, listing, "complete", "english"};
  const FileFault faults[] = {{"roof.dat", FileFault::At::Open, 0, EACCES}, {"roof.dat", FileFault::At::Read, 0, EIO}};
  const char* reports[] = {": error: cannot open the structure file: Permission denied",
                           ": error: cannot read the structure file: Input/output error"};
  for (std::size_t k = 0; k < std::size(faults); ++k) {
    platform.faults = {faults[k]};
    platform.err.text.clear();
    EXPECT_EQ(runProgram(platform), 1);
    EXPECT_NE(platform.err.text.find(input + reports[k]), std::string::npos) << platform.err.text;
    EXPECT_FALSE(std::filesystem::exists(listing));
  }
}

// An install that ordinary users cannot write: beside the program, the work
// root cannot be made and work_dir.dat cannot be created (permission
// denied). Without KORVAT_SUITE the run cannot work there and ends; with it,
// the whole run works in the user's suite folder.
TEST_F(FailureReports, AReadOnlyInstallRunsWithTheSuiteFolderOfTheUser) {
  namespace fs = std::filesystem;
  const std::string install = tmp.str() + "/suite";
  platform.unmakeableFolders = {install + "/work"};
  platform.faults = {{install + "/work_dir.dat", FileFault::At::Open, 0, EACCES}};
  input = tmp.write("models/roof.dat", "FIVE NODES\n" + fiveNodes().text());
  platform.args = {input, listing, "c", "e"};
  EXPECT_EQ(runProgram(platform), 1);
  EXPECT_FALSE(fs::exists(install + "/work"));

  fs::create_directories(tmp.path() / "user");
  const std::string suite = tmp.str() + "/user/korvat";
  platform.env["KORVAT_SUITE"] = suite;
  platform.err.text.clear();
  EXPECT_EQ(runProgram(platform), 0) << platform.err.text;
  EXPECT_TRUE(fs::exists(suite + "/work/roof/x0.UNF"));
  EXPECT_TRUE(fs::exists(suite + "/work/roof/COMKOR.DAT"));
  EXPECT_EQ(testing::readFile(suite + "/work_dir.dat"), suite + "/work/roof\n");
  EXPECT_NE(testing::readFile(listing).find("Execution Time"), std::string::npos);
  EXPECT_FALSE(fs::exists(install + "/work"));
}

TEST_F(FailureReports, AStatusLogThatCannotBeWrittenIsReportedToo) {
  input = tmp.write("models/roof.dat", "NO HEADER\n5 5 two 1 0\n");
  // kor32.pst is a folder: it can be neither rewritten nor appended to.
  std::filesystem::create_directories(tmp.path() / "suite/work/roof/kor32.pst");
  platform.args = {input, listing, "complete", "english"};
  EXPECT_EQ(runProgram(platform), 1);
  EXPECT_NE(platform.err.text.find("the header record"), std::string::npos) << platform.err.text;
  EXPECT_NE(platform.err.text.find("kor32.pst: error: cannot create"), std::string::npos) << platform.err.text;
}

TEST_F(FailureReports, AFatalEndBeforeTheWorkingFolderLeavesNoStatusLine) {
  // The work root cannot be made (a file stands in its place) and the
  // keyboard gives no other folder.
  tmp.write("suite/work", "not a folder");
  input = tmp.write("models/roof.dat", "FIVE NODES\n" + fiveNodes().text());
  platform.args = {input, listing, "complete", "english"};
  EXPECT_EQ(runProgram(platform), 1);
  EXPECT_FALSE(std::filesystem::exists(tmp.path() / "suite/work/roof"));
  EXPECT_FALSE(std::filesystem::exists(listing));
}

}  // namespace
}  // namespace korvat
