// Whole runs whose suite folders refuse, in-process with the platform double:
// a name taken by a file is the user's to mend (the message, the folder line,
// the prompt, the typed folder taken whole, the fatal end at the end of
// input), while a suite this user may not write moves the run to the user's
// data folder. The console bytes, the exit status and the files written.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

#include "run/run.h"
#include "support/three_bar_truss.h"
#include "support/whole_run.h"

namespace korvat {
namespace {

namespace fs = std::filesystem;
using testing::endsWith;
using testing::readFile;

const std::string kFolderStamp =
    "\n **  K O R V A T  **          Date: 04-03-2024          Time: 09:05:03.07\n\n";
const std::string kAskAnother = " Input another working directory (full path):\n";

// The English report of a fatal end at the prompt on standard error (the
// run's summary follows it).
const std::string kEndOfInputReport = "standard input: error: end of input while a working folder was asked for\n";

class FolderRuns : public testing::WholeRun {
 protected:
  void SetUp() override {
    testing::WholeRun::SetUp();
    input = tmp.write("models/roof.dat", testing::kThreeBarTruss);
    platform.args = {input, listing, "short", "english"};
    // A data folder of the user's own is always there to move to: only the
    // reason decides whether the run goes there.
    platform.env = {{"HOME", home()}};
  }
  std::string suite(const std::string& rel = "") const { return tmp.str() + "/suite" + (rel.empty() ? "" : "/" + rel); }
  std::string home() const { return tmp.str() + "/home"; }
  std::string userSuite() const { return home() + "/.local/share/korvat"; }
  // What a run that ends normally shows after the folder lines.
  std::string consoleAfterFolders() const {
    const std::string& out = platform.out.text;
    const std::size_t at = out.find("\n Working in: ");
    return at == std::string::npos ? std::string() : out.substr(at);
  }
  // The outputs a run leaves in a working folder.
  static void expectHandedOver(const std::string& folder) {
    for (const char* name : {"LAST_RUN.DAT", "x0.UNF", "nei.UNF", "teta.UNF", "COMKOR.DAT", "kor32.pst"})
      EXPECT_TRUE(fs::is_regular_file(folder + "/" + name)) << folder << "/" << name;
  }
};

// The working folder's name is taken by a file: the message, the folder
// alone on its line, the prompt; at the end of input the run ends with status
// 1 before any file of the run is written, and never in the user's folder.
TEST_F(FolderRuns, AWorkingFolderTakenByAFileAsksAndEndsAtTheEndOfInput) {
  tmp.write("suite/work/roof", "a file where the working folder goes");
  EXPECT_EQ(runProgram(platform), 1);
  EXPECT_EQ(platform.out.text, kFolderStamp + " * Unable to create working directory:\n" + suite("work/roof") + "\n" +
                                   kAskAnother);
  EXPECT_TRUE(testing::startsWith(platform.err.text, "korvat-input: warning: cannot create the folder \"" +
                                                         suite("work/roof") + "\": it is a file\n" +
                                                         kEndOfInputReport))
      << platform.err.text;
  EXPECT_EQ(platform.keyWaits, 0);
  EXPECT_EQ(readFile(suite("work/roof")), "a file where the working folder goes");
  EXPECT_FALSE(fs::exists(suite("bin/work_dir.dat")));
  EXPECT_FALSE(fs::exists(listing));
  EXPECT_FALSE(fs::exists(home()));
}

// The folder typed at the prompt is the working folder itself, whole: nothing
// is appended, it is made, recorded and entered; a typed folder that fails
// too is asked for again.
TEST_F(FolderRuns, AWorkingFolderTakenByAFileTakesTheTypedFolderWhole) {
  tmp.write("suite/work/roof", "a file where the working folder goes");
  tmp.write("jobs/taken", "another file");
  const std::string typed = tmp.str() + "/jobs/mine";
  platform.keyboard = {tmp.str() + "/jobs/taken", typed};
  EXPECT_EQ(runProgram(platform), 0) << platform.err.text;
  const std::string block = " * Unable to create working directory:\n";
  EXPECT_TRUE(testing::startsWith(platform.out.text, kFolderStamp + block + suite("work/roof") + "\n" + kAskAnother +
                                                         block + tmp.str() + "/jobs/taken\n" + kAskAnother +
                                                         " Working directory: " + typed + " (created)\n" +
                                                         "\n Working in: " + typed + "\n"))
      << platform.out.text;
  EXPECT_TRUE(endsWith(platform.out.text, "\nPress any key\n")) << platform.out.text;
  EXPECT_TRUE(testing::startsWith(platform.err.text, "korvat-input: warning: cannot create the folder \"" +
                                                         suite("work/roof") +
                                                         "\": it is a file\n"
                                                         "korvat-input: warning: cannot create the folder \"" +
                                                         tmp.str() + "/jobs/taken\": it is a file\n" + input +
                                                         ": 0 errors, 0 warnings"))
      << platform.err.text;
  EXPECT_EQ(readFile(suite("bin/work_dir.dat")), typed + "\n");
  expectHandedOver(typed);
  EXPECT_FALSE(fs::exists(typed + "/roof"));
  EXPECT_FALSE(fs::exists(home()));
}

// The work root's name is taken by a file: the work root's message, its
// folder line after a blank, the prompt; the working folder is then made in
// the typed root. At the end of input the run ends with status 1.
TEST_F(FolderRuns, AWorkRootTakenByAFileAsksForAnotherRoot) {
  tmp.write("suite/work", "a file where the work root goes");
  const std::string block = " * Unable to create first Directory '\\WORK':\n " + suite("work") + "\n" + kAskAnother;
  EXPECT_EQ(runProgram(platform), 1);
  EXPECT_EQ(platform.out.text, kFolderStamp + block);
  EXPECT_NE(platform.err.text.find(kEndOfInputReport), std::string::npos) << platform.err.text;
  EXPECT_FALSE(fs::exists(suite("bin/work_dir.dat")));
  EXPECT_FALSE(fs::exists(listing));

  fs::create_directories(tmp.path() / "typed");
  platform.out.text.clear();
  platform.err.text.clear();
  platform.keyboard = {tmp.str() + "/typed"};
  EXPECT_EQ(runProgram(platform), 0) << platform.err.text;
  const std::string folder = tmp.str() + "/typed/roof";
  EXPECT_TRUE(testing::startsWith(platform.out.text, kFolderStamp + block + " Working directory: " + folder +
                                                         " (created)\n\n Working in: " + folder + "\n"))
      << platform.out.text;
  EXPECT_EQ(readFile(suite("bin/work_dir.dat")), folder + "\n");
  expectHandedOver(folder);
  EXPECT_FALSE(fs::exists(home()));
}

// Any other reason the system gives is the user's to mend as well: the
// question on the console, never the user's data folder.
TEST_F(FolderRuns, OtherReasonsAskOnTheConsoleToo) {
  struct Case {
    const char* folder;
    int error;
    const char* message;
    const char* reason;
  };
  const Case cases[] = {
      {"work", ENAMETOOLONG, " * Unable to create first Directory '\\WORK':\n ", "File name too long"},
      {"work", ENOSPC, " * Unable to create first Directory '\\WORK':\n ", "no space left on the device"},
      {"work/roof", EINVAL, " * Unable to create working directory:\n", "Invalid argument"},
      {"work/roof", EIO, " * Unable to create working directory:\n", "Input/output error"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.folder) + ": " + std::strerror(c.error));
    fs::remove_all(suite("work"));
    platform.refusingFolders = {{suite(c.folder), c.error}};
    platform.out.text.clear();
    platform.err.text.clear();
    EXPECT_EQ(runProgram(platform), 1);
    EXPECT_EQ(platform.out.text, kFolderStamp + c.message + suite(c.folder) + "\n" + kAskAnother);
    EXPECT_TRUE(testing::startsWith(platform.err.text, "korvat-input: warning: cannot create the folder \"" +
                                                           suite(c.folder) + "\": " + c.reason + "\n" +
                                                           kEndOfInputReport))
        << platform.err.text;
    EXPECT_FALSE(fs::exists(home()));
  }
}

// A suite this user may not write (permission denied, operation not
// permitted, a read-only file system; the work root, the working folder or
// the folder of work_dir.dat): the whole run goes to the user's data folder,
// without a question, and ends normally.
TEST_F(FolderRuns, ASuiteThisUserCannotWriteMovesToTheUsersDataFolder) {
  tmp.write("suite/Dat/bridge.dat", "bridge\n");
  struct Case {
    const char* folder;
    int error;
    const char* line;  // the reason's line on standard error
  };
  const Case cases[] = {
      {"work", EACCES, "cannot create the folder \"SUITE/work\": permission denied"},
      {"work", EPERM, "cannot create the folder \"SUITE/work\": permission denied"},
      {"work", EROFS, "cannot create the folder \"SUITE/work\": the file system is read-only"},
      {"work/roof", EACCES, "cannot create the folder \"SUITE/work/roof\": permission denied"},
      {"bin", EROFS, "cannot write in the folder \"SUITE/bin\": the file system is read-only"},
      // A work_dir.dat left by another user, in a folder this one may write.
      {"bin/work_dir.dat", EACCES, "cannot write the file \"SUITE/bin/work_dir.dat\": permission denied"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.folder) + ": " + std::strerror(c.error));
    fs::remove_all(suite("work"));
    fs::remove_all(home());
    platform.refusingFolders = {{suite(c.folder), c.error}};
    const bool leftFile = std::string(c.folder) == "bin/work_dir.dat";
    if (leftFile) tmp.write("suite/bin/work_dir.dat", "another user's folder\n");
    platform.out.text.clear();
    platform.err.text.clear();
    EXPECT_EQ(runProgram(platform), 0) << platform.err.text;
    const std::string folder = userSuite() + "/work/roof";
    EXPECT_EQ(platform.out.text.find("Input another working directory"), std::string::npos) << platform.out.text;
    EXPECT_TRUE(testing::startsWith(platform.out.text, kFolderStamp + " Working directory: " + folder +
                                                           " (created)\n\n Working in: " + folder + "\n"))
        << platform.out.text;
    std::string line = c.line;
    line.replace(line.find("SUITE"), 5, suite());
    EXPECT_TRUE(testing::startsWith(
        platform.err.text,
        "korvat-input: warning: " + line + "\n" +
            "korvat-input: note: KORVAT_SUITE=FOLDER gives the suite a folder of your own for Dat/, work/ and "
            "work_dir.dat\n"
            "korvat-input: note: the suite folder \"" +
            userSuite() + "\" is created, with the examples in Dat/\n"))
        << platform.err.text;
    EXPECT_EQ(readFile(userSuite() + "/work_dir.dat"), folder + "\n");
    EXPECT_EQ(readFile(userSuite() + "/Dat/bridge.dat"), "bridge\n");
    expectHandedOver(folder);
    EXPECT_EQ(consoleAfterFolders().find(suite()), std::string::npos) << platform.out.text;
    if (leftFile) {
      EXPECT_EQ(readFile(suite("bin/work_dir.dat")), "another user's folder\n");
      fs::remove(suite("bin/work_dir.dat"));
    } else {
      EXPECT_FALSE(fs::exists(suite("bin/work_dir.dat")));
    }
  }
}

// A file in the work root's place does not keep the run in a suite whose
// work_dir.dat this user may not write either: it could not end there.
TEST_F(FolderRuns, AWorkRootTakenByAFileInASuiteThisUserCannotWriteMovesToo) {
  tmp.write("suite/work", "a file where the work root goes");
  platform.refusingFolders = {{suite("bin"), EACCES}};
  EXPECT_EQ(runProgram(platform), 0) << platform.err.text;
  const std::string folder = userSuite() + "/work/roof";
  EXPECT_TRUE(testing::startsWith(platform.out.text, kFolderStamp + " Working directory: " + folder +
                                                         " (created)\n\n Working in: " + folder + "\n"))
      << platform.out.text;
  EXPECT_TRUE(testing::startsWith(platform.err.text, "korvat-input: warning: cannot create the folder \"" +
                                                         suite("work") +
                                                         "\": it is a file\n"
                                                         "korvat-input: warning: cannot write in the folder \"" +
                                                         suite("bin") + "\": permission denied\n"))
      << platform.err.text;
  EXPECT_EQ(readFile(userSuite() + "/work_dir.dat"), folder + "\n");
  expectHandedOver(folder);
}

}  // namespace
}  // namespace korvat
