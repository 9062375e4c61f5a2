/*
 * Runs the steps that choose, make, record and enter a run's working folder, using real folders
 * under a temporary one and a platform double for console, keyboard, environment and injected
 * failures. The usual path is makeRun, which points the double and the settings at that folder,
 * then prepareWorkingFolder, which settles WorkDir, then recordAndEnterWorkingFolder, which writes
 * work_dir.dat in ProgDir and changes the double's current folder. Both steps share the run
 * settings, so their order matters. Console text is mostly compared whole, in English and
 * Romanian. Later tests cover the move to the user's data folder and the title record.
 */
#include "run/workdir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "handover/session_files.h"
#include "platform/fatal.h"
#include "support/fake_platform.h"
#include "support/temp_dir.h"

namespace korvat {
namespace {

namespace fs = std::filesystem;
using testing::FakePlatform;
using testing::TempDir;
using testing::readFile;

// A platform whose change of folder fails for the folders listed.
class RefusingPlatform : public FakePlatform {
 public:
  // Compared with the exact string handed to changeDir, before any resolving: a folder listed
  // without its trailing slash does not match the same folder asked for with one.
  std::set<std::string> refused;
  Status changeDir(const std::string& path) override {
    // Returning before the base class is reached leaves `current` as it was, so a refused change
    // has no side effect.
    if (refused.count(path)) return Status::ofSystemError(EACCES);
    return FakePlatform::changeDir(path);
  }
};

// What the working-folder steps take: the platform, the console and the run
// settings.
struct FolderRun {
  // Keeps a reference to the platform and a console made from its sink, so a run may be used only
  // while that platform lives.
  explicit FolderRun(Platform& p) : platform(p), console(p.console()) {}
  Platform& platform;
  RunSettings settings;
  Destination console;
};

void prepareWorkingFolder(FolderRun& run) { korvat::prepareWorkingFolder(run.platform, run.console, run.settings); }
void recordAndEnterWorkingFolder(FolderRun& run) {
  korvat::recordAndEnterWorkingFolder(run.platform, run.console, run.settings);
}

// Every test's platform starts in a temporary folder.
class WorkingFolder : public ::testing::Test {
 protected:
  // Only suite/bin is made: it must exist for work_dir.dat to be written there. suite/work is left
  // out so that the code under test has to make it.
  WorkingFolder() { fs::create_directories(tmp.path() / "suite" / "bin"); }

  // A run of the input base name "roof" for a program in <tmp>/suite/bin,
  // its platform in <tmp>.
  FolderRun& makeRun(FakePlatform& p, bool ro) {
    // Relative folders typed at the keyboard are taken against this folder, not against the
    // process's own current folder.
    p.current = tmp.str();
    // Replaces the run of an earlier call, so a reference returned before is dead from here on.
    // Tests that loop call makeRun again for each new platform.
    run_ = std::make_unique<FolderRun>(p);
    RunSettings& s = run_->settings;
    s.ProgDir = path("suite/bin");
    s.SuiteDir = path("suite");
    // The parent of the working folder: with the base name "roof", WorkDir is expected to be
    // <tmp>/suite/work/roof. DatDir stays unset here; a test that needs the examples sets it
    // itself.
    s.WorkRoot = path("suite/work");
    s.InputBase = "roof";
    s.LangRO = ro;
    return *run_;
  }

  std::string path(const std::string& rel) const { return (tmp.path() / rel).string(); }

  // GoogleTest builds a new fixture for each test, so tests share no files. Passes of a loop
  // inside one test do share them, which is why several loops remove folders first.
  TempDir tmp;

 private:
  std::unique_ptr<FolderRun> run_;
};

struct LanguageCase {
  bool ro;
  const char* report;
  const char* created;
  const char* existed;
};

const LanguageCase kLanguages[] = {
    {false, " Working directory: ", " (created)", " (exists)"},
    {true, " Directoriu de lucru: ", " (creat)", " (exista)"},
};

TEST_F(WorkingFolder, IsCreatedOnTheFirstRunAndExistsOnTheNext) {
  for (const LanguageCase& c : kLanguages) {
    SCOPED_TRACE(c.ro ? "Romanian" : "English");
    fs::remove_all(path("suite/work"));
    // Two runs on the same disk state, each with a fresh platform: the first finds no folder and
    // must say it was created, the second finds the one the first left.
    for (const char* note : {c.created, c.existed}) {
      FakePlatform p;
      FolderRun& run = makeRun(p, c.ro);
      prepareWorkingFolder(run);
      EXPECT_EQ(run.settings.WorkDir, path("suite/work/roof"));
      EXPECT_EQ(p.out.text, std::string(c.report) + path("suite/work/roof") + note + "\n");
      EXPECT_TRUE(fs::is_directory(path("suite/work/roof")));
    }
  }
}

struct FailureCase {
  bool ro;
  const char* message;
};

TEST_F(WorkingFolder, UncreatableWorkRootAsksForAnotherRoot) {
  const FailureCase cases[] = {
      {false, " * Unable to create first Directory '\\WORK':\n"},
      {true, " * Nu pot crea primul Directoriu '\\WORK':\n"},
  };
  // The root typed last exists already, so the question ends there and just "roof" remains to be
  // made below it.
  fs::create_directories(path("typed"));
  for (const FailureCase& c : cases) {
    SCOPED_TRACE(c.ro ? "Romanian" : "English");
    // Removes what the previous language made; otherwise the second pass would report the folder
    // as existing instead of created.
    fs::remove_all(path("typed/roof"));
    FakePlatform p;
    FolderRun& run = makeRun(p, c.ro);
    run.settings.WorkRoot = path("missing/work");  // its parent is missing
    // The first answer fails as the configured root did, so message and prompt appear twice; the
    // second answer is accepted. A typed root still gets the base name appended, giving
    // typed/roof.
    p.keyboard = {path("also/missing"), path("typed")};
    prepareWorkingFolder(run);

    const std::string prompt = " Input another working directory (full path):\n";
    const std::string report = c.ro ? " Directoriu de lucru: " : " Working directory: ";
    const std::string created = c.ro ? " (creat)\n" : " (created)\n";
    // The folder line of the work-root block begins with a blank.
    EXPECT_EQ(p.out.text, std::string(c.message) + " " + path("missing/work") + "\n" + prompt +
                              c.message + " " + path("also/missing") + "\n" + prompt + report +
                              path("typed/roof") + created);
    EXPECT_EQ(run.settings.WorkRoot, path("typed"));
    EXPECT_EQ(run.settings.WorkDir, path("typed/roof"));
    EXPECT_TRUE(fs::is_directory(path("typed/roof")));
  }
}

TEST_F(WorkingFolder, UncreatableWorkingFolderTakesTheTypedFolderWhole) {
  const FailureCase cases[] = {
      {false, " * Unable to create working directory:\n"},
      {true, " * Nu pot crea directoriul de lucru:\n"},
  };
  // A file of the folder's name stands in the way: the folder counts as
  // missing and cannot be created.
  tmp.write("suite/work/roof", "not a folder");
  // Makes the parent of the folder typed below, so that just its last part, mine, has to be
  // created.
  fs::create_directories(path("jobs"));
  for (const FailureCase& c : cases) {
    SCOPED_TRACE(c.ro ? "Romanian" : "English");
    fs::remove_all(path("jobs/mine"));
    FakePlatform p;
    FolderRun& run = makeRun(p, c.ro);
    // Here the answer replaces the working folder itself, not its root, which is the difference
    // from the test above.
    p.keyboard = {path("jobs/mine")};
    prepareWorkingFolder(run);

    const std::string report = c.ro ? " Directoriu de lucru: " : " Working directory: ";
    const std::string created = c.ro ? " (creat)\n" : " (created)\n";
    // The folder line of this block has no leading blank.
    EXPECT_EQ(p.out.text, std::string(c.message) + path("suite/work/roof") + "\n" +
                              " Input another working directory (full path):\n" + report +
                              path("jobs/mine") + created);
    EXPECT_EQ(run.settings.WorkDir, path("jobs/mine"));  // no "/roof" appended
    EXPECT_TRUE(fs::is_directory(path("jobs/mine")));
    EXPECT_FALSE(fs::exists(path("jobs/mine/roof")));
  }
}

TEST_F(WorkingFolder, TypedFolderIsTrimmedAndTakenAgainstTheStartFolder) {
  tmp.write("suite/work/roof", "not a folder");
  FakePlatform p;
  FolderRun& run = makeRun(p, false);
  // The second answer carries blanks, a carriage return and a `..`. No folder jobs exists in this
  // test, so the expected result, <tmp>/mine, depends on `jobs/..` being folded away in the text
  // before the folder is made.
  p.keyboard = {"", "  jobs/../mine  \r"};  // an empty line is just another folder that fails
  prepareWorkingFolder(run);
  EXPECT_EQ(run.settings.WorkDir, path("mine"));
  EXPECT_TRUE(fs::is_directory(path("mine")));
  // The refused empty answer is printed as a folder line with nothing on it, which gives the two
  // line feeds in a row before the prompt comes back.
  EXPECT_NE(p.out.text.find("\n\n Input another working directory (full path):\n"), std::string::npos)
      << p.out.text;
}

TEST_F(WorkingFolder, EndOfInputWhileAFolderIsAskedForIsFatal) {
  {
    SCOPED_TRACE("work root");
    FakePlatform p;
    FolderRun& run = makeRun(p, true);
    run.settings.WorkRoot = path("missing/work");
    // One answer that fails, then nothing: the second read gets end of input. Without the fatal
    // error the question would repeat for ever.
    p.keyboard = {path("missing/again")};
    try {
      prepareWorkingFolder(run);
      // FAIL() also returns from the test body, so the second block does not run when this one
      // meets no error.
      FAIL() << "no error";
    } catch (const FatalError& e) {
      EXPECT_NE(std::string(e.what()).find("standard input"), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find("end of input"), std::string::npos) << e.what();
    }
  }
  {
    SCOPED_TRACE("working folder");
    tmp.write("suite/work/roof", "not a folder");
    FakePlatform p;
    FolderRun& run = makeRun(p, false);
    // The keyboard is empty from the start, so the first read already meets the end of input.
    EXPECT_THROW(prepareWorkingFolder(run), FatalError);
  }
}

TEST_F(WorkingFolder, TrailingSlashOfATypedRootIsNotDoubled) {
  fs::create_directories(path("typed"));
  FakePlatform p;
  FolderRun& run = makeRun(p, false);
  run.settings.WorkRoot = path("missing/work");
  // The base name is joined to a root that already ends in a slash; the result must be typed/roof,
  // not typed//roof.
  p.keyboard = {path("typed") + "/"};
  prepareWorkingFolder(run);
  EXPECT_EQ(run.settings.WorkDir, path("typed/roof"));
}

// --- recording and entering the folder ---------------------------------------

TEST_F(WorkingFolder, IsRecordedThenEntered) {
  for (const bool ro : {false, true}) {
    SCOPED_TRACE(ro ? "Romanian" : "English");
    FakePlatform p;
    FolderRun& run = makeRun(p, ro);
    prepareWorkingFolder(run);
    // Drops the report of the first step, so that the comparison below covers just what recording
    // and entering print.
    p.out.text.clear();
    recordAndEnterWorkingFolder(run);
    EXPECT_EQ(readFile(path("suite/bin/work_dir.dat")), path("suite/work/roof") + "\n");
    // The double stores the canonical name of the folder entered, so this equality needs a
    // temporary path without links in it.
    EXPECT_EQ(p.current, path("suite/work/roof"));
    EXPECT_EQ(p.out.text, std::string("\n") + (ro ? " Lucrez in: " : " Working in: ") +
                              path("suite/work/roof") + "\n");
    EXPECT_EQ(p.err.text, "");
  }
}

TEST_F(WorkingFolder, ReplacesAnOlderRecord) {
  tmp.write("suite/bin/work_dir.dat", "/an/older/folder\nand a second line\n");
  FakePlatform p;
  FolderRun& run = makeRun(p, false);
  prepareWorkingFolder(run);
  recordAndEnterWorkingFolder(run);
  // The record holds one line, the folder of this run. Comparing the whole file shows that the
  // second line of the older record is gone as well.
  EXPECT_EQ(readFile(path("suite/bin/work_dir.dat")), path("suite/work/roof") + "\n");
}

TEST_F(WorkingFolder, FailedChangeWithCancelledReselectionWorksInTheProgramFolder) {
  for (const bool endOfInput : {false, true}) {
    SCOPED_TRACE(endOfInput ? "end of input" : "empty line");
    RefusingPlatform p;
    FolderRun& run = makeRun(p, false);
    prepareWorkingFolder(run);
    // Set after prepareWorkingFolder because WorkDir is not known before it. The folder therefore
    // exists and is made; entering it is what fails.
    p.refused = {run.settings.WorkDir};
    // An empty line and the end of input must both count as a cancel. With no dialogAnswers the
    // double offers no file dialog, so the choice falls to the keyboard, with its prompt on
    // standard error.
    if (!endOfInput) p.keyboard = {""};
    p.out.text.clear();
    recordAndEnterWorkingFolder(run);

    EXPECT_EQ(p.out.text, "* Can not chage directory to:" + path("suite/work/roof") + "\n\n Working in: " +
                              path("suite/bin") + "\n");
    EXPECT_NE(p.err.text.find("Select ANY File in \"workproblem\" directory"), std::string::npos);
    EXPECT_NE(p.err.text.find("Look in: " + path("suite/bin")), std::string::npos) << p.err.text;
    // Files written by a bare name land where the line says, and the later
    // stages find that folder in work_dir.dat.
    EXPECT_EQ(p.current, path("suite/bin"));
    EXPECT_EQ(readFile(path("suite/bin/work_dir.dat")), path("suite/bin") + "\n");
  }
}

TEST_F(WorkingFolder, FailedChangeWithAPickedFileWorksInThatFilesFolder) {
  tmp.write("jobs/roof/anything.txt", "");
  RefusingPlatform p;
  FolderRun& run = makeRun(p, true);
  prepareWorkingFolder(run);
  p.refused = {run.settings.WorkDir};
  p.keyboard = {path("jobs/roof/anything.txt")};
  p.out.text.clear();
  recordAndEnterWorkingFolder(run);

  // The folder of a picked file keeps its trailing slash in WorkDir, in the console line and in
  // the record. The double's current folder shows none, since it holds the canonical name.
  const std::string picked = path("jobs/roof") + "/";
  EXPECT_EQ(run.settings.WorkDir, picked);
  EXPECT_EQ(p.out.text,
            "* Can not chage directory to:" + path("suite/work/roof") + "\n\n Lucrez in: " + picked + "\n");
  EXPECT_EQ(p.current, path("jobs/roof"));
  EXPECT_EQ(readFile(path("suite/bin/work_dir.dat")), picked + "\n");
}

TEST_F(WorkingFolder, PickedFolderThatRefusesTooIsReportedAndOfferedAgain) {
  tmp.write("jobs/locked/a.dat", "");
  tmp.write("jobs/open/b.dat", "");
  RefusingPlatform p;
  FolderRun& run = makeRun(p, false);
  prepareWorkingFolder(run);
  // The slash after jobs/locked is needed: a picked file's folder is entered with it, and the set
  // matches exact strings. Without it the change would succeed and the second file would never be
  // asked for.
  p.refused = {run.settings.WorkDir, path("jobs/locked") + "/"};
  // Trace: the working folder refuses and is reported, a.dat leads to jobs/locked/, which refuses
  // and is reported, then b.dat leads to jobs/open/, which is entered.
  p.keyboard = {path("jobs/locked/a.dat"), path("jobs/open/b.dat")};
  p.out.text.clear();
  recordAndEnterWorkingFolder(run);

  EXPECT_EQ(p.out.text, "* Can not chage directory to:" + path("suite/work/roof") + "\n" +
                            "* Can not chage directory to:" + path("jobs/locked") + "/\n" +
                            "\n Working in: " + path("jobs/open") + "/\n");
  EXPECT_EQ(p.current, path("jobs/open"));
}

TEST_F(WorkingFolder, ProgramFolderThatRefusesAfterACancelLeavesTheRunWhereItIs) {
  RefusingPlatform p;
  FolderRun& run = makeRun(p, false);
  prepareWorkingFolder(run);
  // The keyboard stays empty, so the reselection is cancelled and the program folder is tried
  // next. It refuses too, which leaves the run in the folder it started in.
  p.refused = {run.settings.WorkDir, run.settings.ProgDir};
  p.out.text.clear();
  recordAndEnterWorkingFolder(run);

  EXPECT_EQ(p.out.text, "* Can not chage directory to:" + path("suite/work/roof") + "\n" +
                            "* Can not chage directory to:" + path("suite/bin") + "\n" +
                            "\n Working in: " + tmp.str() + "\n");
  EXPECT_EQ(p.current, tmp.str());
  // Being unable to enter the program folder does not stop the record from being written there; it
  // names the folder the run is really in.
  EXPECT_EQ(readFile(path("suite/bin/work_dir.dat")), tmp.str() + "\n");
}

TEST_F(WorkingFolder, UnwritableRecordIsFatal) {
  FakePlatform p;
  FolderRun& run = makeRun(p, false);
  prepareWorkingFolder(run);
  // Changed after the working folder is made, so that the first step succeeds and the failure
  // comes from writing the record alone. The error must give the record's full path.
  run.settings.ProgDir = path("no/such/bin");
  try {
    recordAndEnterWorkingFolder(run);
    FAIL() << "no error";
  } catch (const FatalError& e) {
    EXPECT_NE(std::string(e.what()).find(path("no/such/bin/work_dir.dat")), std::string::npos) << e.what();
  }
}

// --- the user's data folder as the suite folder ------------------------------

// A suite whose own folders this user may not write: without KORVAT_SUITE the
// run moves to the user's data folder, made with copies of the examples, and
// the console shows only the folder it works in; standard error gives the
// reason, the variable and the note that the folder is made. Permission
// denied and a read-only file system move it, whichever folder refuses.
TEST_F(WorkingFolder, SuiteThatCannotBeWrittenMovesToTheUsersDataFolder) {
  tmp.write("suite/Dat/bridge.dat", "bridge\n");
  tmp.write("suite/Dat/notes.txt", "not an example\n");
  struct Refusal {
    const char* folder;  // under the temporary folder
    int error;
    const char* warning;  // the start of the reason's line on standard error
    const char* reason[2];  // English, Romanian
  };
  // EACCES and EPERM share one wording, while EROFS has its own. The suite/bin row differs in
  // kind: that folder exists, so what fails is writing in it, not making it.
  const Refusal refusals[] = {
      {"suite/work", EACCES, "cannot create the folder", {"permission denied", "permisiune refuzata"}},
      {"suite/work", EPERM, "cannot create the folder", {"permission denied", "permisiune refuzata"}},
      {"suite/work", EROFS, "cannot create the folder",
       {"the file system is read-only", "sistemul de fisiere este doar pentru citire"}},
      {"suite/work/roof", EACCES, "cannot create the folder", {"permission denied", "permisiune refuzata"}},
      {"suite/bin", EROFS, "cannot write in the folder",
       {"the file system is read-only", "sistemul de fisiere este doar pentru citire"}},
  };
  struct Case {
    bool ro;
    const char* report;
    const char* note;
  };
  const Case cases[] = {
      {false, " Working directory: ", "korvat-input: note: the suite folder \""},
      {true, " Directoriu de lucru: ", "korvat-input: note: directorul programelor \""},
  };
  for (const Refusal& r : refusals) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(r.folder) + ", " + std::strerror(r.error) + (c.ro ? ", Romanian" : ", English"));
      fs::remove_all(path("data"));
      // A suite/work left by an earlier row would already exist, and the refusal to make it might
      // then not be met.
      fs::remove_all(path("suite/work"));
      // Nothing is removed between these two passes: the first makes the data folder, the second
      // finds it and must report it as existing.
      for (const bool first : {true, false}) {
        FakePlatform p;
        p.env = {{"XDG_DATA_HOME", path("data")}, {"HOME", path("home")}};
        // Refuses both making this folder and writing in it, with the given system error.
        p.refusingFolders = {{path(r.folder), r.error}};
        FolderRun& run = makeRun(p, c.ro);
        run.settings.DatDir = path("suite/Dat");
        prepareWorkingFolder(run);
        const std::string suite = path("data/korvat");
        EXPECT_EQ(run.settings.WorkDir, suite + "/work/roof");
        EXPECT_EQ(run.settings.ProgDir, suite);  // work_dir.dat goes there too
        EXPECT_EQ(run.settings.DatDir, suite + "/Dat");
        EXPECT_EQ(p.out.text, c.report + suite + "/work/roof" + (first ? (c.ro ? " (creat)\n" : " (created)\n")
                                                                      : (c.ro ? " (exista)\n" : " (exists)\n")));
        EXPECT_EQ(readFile(suite + "/Dat/bridge.dat"), "bridge\n");
        EXPECT_FALSE(fs::exists(suite + "/Dat/notes.txt"));
        // The reason and the variable every time; the note only when the folder is made.
        EXPECT_NE(p.err.text.find(path(r.folder) + "\": " + r.reason[c.ro ? 1 : 0] + "\n"), std::string::npos)
            << p.err.text;
        // The table holds the start of the warning in English alone, so the Romanian passes skip
        // this check.
        if (!c.ro) {
          EXPECT_NE(p.err.text.find(r.warning), std::string::npos) << p.err.text;
        }
        EXPECT_NE(p.err.text.find("KORVAT_SUITE="), std::string::npos) << p.err.text;
        // Compares two truths: the note must be present on the first pass and absent on the
        // second.
        EXPECT_EQ(p.err.text.find(c.note) != std::string::npos, first) << p.err.text;
      }
    }
  }
}

TEST_F(WorkingFolder, UsersDataFolderIsXdgDataHomeElseUnderHome) {
  struct Case {
    std::optional<std::string> xdg, home;
    std::string folder;
  };
  // An empty or relative XDG value counts as unset, and a trailing slash is not doubled. With
  // neither variable set the result is an empty string, meaning that there is no such folder.
  const Case cases[] = {
      {"/x/data", "/home/u", "/x/data/korvat"},
      {"/x/data/", "/home/u", "/x/data/korvat"},
      {std::nullopt, "/home/u", "/home/u/.local/share/korvat"},
      {"", "/home/u", "/home/u/.local/share/korvat"},
      {"relative/data", "/home/u", "/home/u/.local/share/korvat"},  // not valid: ignored
      {std::nullopt, std::nullopt, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(userSuiteFolder(c.xdg, c.home), c.folder) << c.xdg.value_or("(unset)");
}

// A system that names its own folder for program data (Windows'
// %LOCALAPPDATA%) keeps the suite there, whatever the XDG variables say.
TEST_F(WorkingFolder, SystemsOwnDataFolderComesBeforeTheEnvironment) {
  FakePlatform p;
  p.env = {{"XDG_DATA_HOME", "/x/data"}, {"HOME", "/home/u"}};
  EXPECT_EQ(userSuiteFolder(p), "/x/data/korvat");
  p.dataFolder = "/users/u/local";
  EXPECT_EQ(userSuiteFolder(p), "/users/u/local/korvat");
}

TEST_F(WorkingFolder, UsersDataFolderThatFailsTooLeavesTheQuestionOnTheConsole) {
  // With a file in place of the home folder, nothing below it can be made, so the move to the data
  // folder fails as well.
  tmp.write("home", "a file where the home folder goes");
  fs::create_directories(path("typed"));
  FakePlatform p;
  p.env = {{"HOME", path("home")}};
  p.unmakeableFolders = {path("suite/work")};
  FolderRun& run = makeRun(p, false);
  p.keyboard = {path("typed")};
  prepareWorkingFolder(run);
  EXPECT_EQ(run.settings.WorkDir, path("typed/roof"));
  EXPECT_EQ(run.settings.ProgDir, path("suite/bin"));  // the suite is still the install's
  // rfind with position 0 can match at the very start only, so a result of 0 means that the text
  // begins with this message.
  EXPECT_EQ(p.out.text.rfind(" * Unable to create first Directory '\\WORK':\n " + path("suite/work") + "\n", 0),
            0u)
      << p.out.text;
  EXPECT_EQ(p.err.text, "korvat-input: warning: cannot create the folder \"" + path("suite/work") +
                            "\": permission denied\n"
                            "korvat-input: note: KORVAT_SUITE=FOLDER gives the suite a folder of your own for "
                            "Dat/, work/ and work_dir.dat\n"
                            "korvat-input: warning: cannot create the folder \"" +
                            path("home") + "\": it is a file\n");
}

TEST_F(WorkingFolder, TheVariablesFolderIsNeverLeft) {
  tmp.write("mine/work", "a file where the work root goes");
  fs::create_directories(path("typed"));
  FakePlatform p;
  p.env = {{"HOME", path("home")}};
  FolderRun& run = makeRun(p, false);
  // Once the suite folder has been named this way, a work root that cannot be made leads to the
  // question on the console and not to the user's data folder.
  useSuiteFolder(run.settings, path("mine"), tmp.str());
  p.keyboard = {path("typed")};
  prepareWorkingFolder(run);
  EXPECT_EQ(run.settings.WorkDir, path("typed/roof"));
  EXPECT_FALSE(fs::exists(path("home")));
  // The whole of standard error is this one line: the hint about KORVAT_SUITE, given in the test
  // above, is absent here.
  EXPECT_EQ(p.err.text, "korvat-input: warning: cannot create the folder \"" + path("mine/work") +
                            "\": it is a file\n");
}

// The system layout: the suite folder is the user's data folder from the
// start, made with the examples of <prefix>/share/korvat-input/examples, and
// nothing is written under the prefix.
TEST_F(WorkingFolder, SystemInstallSettlesInTheUsersDataFolder) {
  tmp.write("usr/share/korvat-input/examples/roof.dat", "roof\n");
  fs::create_directories(path("usr/bin"));
  // Adding or removing an entry directly in a folder changes its modification time, so the
  // comparison at the end notices anything new right under the prefix. Changes deeper down do not
  // show in it.
  const auto before = fs::last_write_time(path("usr"));
  for (const bool first : {true, false}) {
    FakePlatform p;
    p.env = {{"HOME", path("home")}};
    RunSettings s;
    deriveProgramFolders(s, path("usr/bin/korvat-input"));
    s.LangRO = false;
    settleSuiteFolder(p, s, InstallLayout::System);
    const std::string suite = path("home/.local/share/korvat");
    EXPECT_EQ(s.SuiteDir, suite);
    EXPECT_EQ(s.ProgDir, suite);
    EXPECT_EQ(s.DatDir, suite + "/Dat");
    EXPECT_EQ(s.WorkRoot, suite + "/work");
    EXPECT_EQ(readFile(suite + "/Dat/roof.dat"), "roof\n");
    // The second pass finds the folder already made and must be silent.
    EXPECT_EQ(p.err.text, first ? "korvat-input: note: the suite folder \"" + suite +
                                      "\" is created, with the examples in Dat/\n"
                                : "");
  }
  EXPECT_FALSE(fs::exists(path("usr/Dat")));
  EXPECT_FALSE(fs::exists(path("usr/work")));
  EXPECT_EQ(fs::last_write_time(path("usr")), before);

  // KORVAT_SUITE still names the suite folder; without a home there is none.
  FakePlatform named;
  named.env = {{"KORVAT_SUITE", path("mine")}};
  RunSettings s;
  deriveProgramFolders(s, path("usr/bin/korvat-input"));
  settleSuiteFolder(named, s, InstallLayout::System);
  EXPECT_EQ(s.SuiteDir, path("mine"));
  EXPECT_TRUE(fs::is_directory(path("mine")));
  FakePlatform homeless;
  // The settings still hold the folder named in the call before. With no variable set and no data
  // folder from the system, the call must throw and not go on with that one.
  EXPECT_THROW(settleSuiteFolder(homeless, s, InstallLayout::System), FatalError);
  EXPECT_NE(homeless.err.text.find("HOME"), std::string::npos) << homeless.err.text;
}

TEST_F(WorkingFolder, SuiteFolderOfTheVariableThatCannotBeMadeNamesTheReason) {
  tmp.write("blocked", "a file");
  FakePlatform p;
  // The parent of the wanted folder is a file, so the reason speaks of a part of the path, unlike
  // the "it is a file" given when the folder's own name is taken.
  p.env = {{"KORVAT_SUITE", path("blocked/suite")}};
  RunSettings s;
  deriveProgramFolders(s, path("suite/bin/korvat-input"));
  try {
    settleSuiteFolder(p, s, InstallLayout::Suite);
    FAIL() << "no error";
  } catch (const FatalError& e) {
    // One error object gives its report in either language, so the language is chosen when
    // reporting and not when throwing.
    EXPECT_NE(e.report(Language::English).find("a part of the path is a file"), std::string::npos) << e.report(Language::English);
    EXPECT_NE(e.report(Language::Romanian).find("o parte a caii este un fisier"), std::string::npos) << e.report(Language::Romanian);
  }
}

// --- the title record ----------------------------------------------------------

TEST_F(WorkingFolder, TitleIsRecordedWithAllEightyCharacters) {
  struct Case {
    std::string title;
    std::string line;
  };
  // 10 characters, 66 blanks and 4 characters make exactly 80, with text in the last columns so
  // that a lost end would show.
  const std::string eighty = "ROOF TRUSS" + std::string(66, ' ') + "END.";
  // Each line must be 80 characters long: "ROOF" gains 76 blanks, a blank title is kept and not
  // trimmed, and the 86 characters of the last case are cut after "END.".
  const Case cases[] = {
      {eighty, eighty},
      {"ROOF", "ROOF" + std::string(76, ' ')},  // padded, should a short title reach here
      {std::string(80, ' '), std::string(80, ' ')},
      {eighty + "beyond", eighty},
  };
  // An older, two-line file checks that the first write replaces the contents and does not append;
  // each later case then replaces the record of the one before.
  tmp.write("LAST_RUN.DAT", "an older title\nsecond line\n");
  for (const Case& c : cases) {
    FakePlatform p;
    p.current = tmp.str();
    // LAST_RUN.DAT is written in the current folder, the one the run entered.
    writeTitleFile(p, WorkFolder{}, c.title);
    EXPECT_EQ(readFile(path("LAST_RUN.DAT")), c.line + "\n");
  }
}

}  // namespace
}  // namespace korvat
