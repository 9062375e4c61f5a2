#include "run/picker.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "support/fake_platform.h"
#include "support/temp_dir.h"

namespace korvat {
namespace {

namespace fs = std::filesystem;
using testing::FakePlatform;
using testing::TempDir;

// A Dat folder with files of both types, a name in capitals, a folder that
// looks like a Dat File, and a subfolder with a file of its own.
class Picker : public ::testing::Test {
 protected:
  Picker() {
    for (const char* name : {"roof.dat", "bridge.dat", "NET.DAT", "notes.txt", "readme.md", "jobs/tower.dat"})
      tmp.write(std::string("Dat/") + name, "");
    // A directory whose name matches the pattern must stay out of the list. If it were listed, it
    // would sort after bridge.dat and push roof.dat from number 3 to number 4.
    fs::create_directories(tmp.path() / "Dat" / "folder.dat");
  }

  std::string path(const std::string& rel) const { return (tmp.path() / rel).string(); }

  // Runs the input picker on the typed lines; returns how it ended.
  Pick pick(const std::vector<std::string>& typed, std::string& chosen) {
    // Replaces the whole queue, so a line left unread by an earlier case cannot answer the next
    // one. When the queue runs out, the chooser sees the end of the input.
    p.keyboard.assign(typed.begin(), typed.end());
    return chooseInputFile(p, path("Dat"), chosen);
  }

  TempDir tmp;
  FakePlatform p;
};

TEST_F(Picker, ListsTheDatFilesOfTheStartingFolderOnStandardError) {
  std::string chosen;
  ASSERT_EQ(pick({"1"}, chosen), Pick::Chosen);
  // The order is by character code, capitals first, so NET.DAT is number 1 before bridge.dat. Its
  // presence also shows that the extension is matched without regard to case.
  EXPECT_EQ(p.err.text, "\n"
                        "Select Input File (.dat)\n"
                        "Look in: " + path("Dat") + "\n"
                        "    1  NET.DAT\n"
                        "    2  bridge.dat\n"
                        "    3  roof.dat\n"
                        "Files of type: Dat Files (*.dat)\n"
                        "  type *.txt for Text Files\n"
                        "File: a number, a name or a path, or an empty line to cancel:\n");
  EXPECT_EQ(chosen, path("Dat/NET.DAT"));
  EXPECT_EQ(p.out.text, "");  // the console transcript is left alone
}

struct ChoiceCase {
  const char* what;
  std::vector<std::string> typed;
  const char* chosen;  // below the temporary folder
};

TEST_F(Picker, ChoosesByNumberOrName) {
  // A number refers to the list shown last: after "jobs" that list holds just tower.dat, so "1"
  // picks it. Relative paths also start from the folder shown last, which is why "Dat/roof" works
  // after "..".
  const ChoiceCase cases[] = {
      {"a number", {"3"}, "Dat/roof.dat"},
      {"a number with blanks around it", {"  2 \r"}, "Dat/bridge.dat"},
      {"the text files, then a number", {"*.txt", "1"}, "Dat/notes.txt"},
      {"back to the dat files", {"*.TXT", "*.dat", "2"}, "Dat/bridge.dat"},
      {"a name with its extension", {"roof.dat"}, "Dat/roof.dat"},
      {"a name gets the default extension", {"roof"}, "Dat/roof.dat"},
      {"a new file may be named", {"house"}, "Dat/house.dat"},
      {"another extension is kept", {"notes.txt"}, "Dat/notes.txt"},
      {"a relative path", {"jobs/tower"}, "Dat/jobs/tower.dat"},
      {"dots are resolved", {"./jobs/../jobs//tower.dat"}, "Dat/jobs/tower.dat"},
      {"a folder is listed, then a number in it", {"jobs", "1"}, "Dat/jobs/tower.dat"},
      {"the parent folder is listed", {"..", "Dat/roof"}, "Dat/roof.dat"},
  };
  for (const ChoiceCase& c : cases) {
    SCOPED_TRACE(c.what);
    std::string chosen = "untouched";
    EXPECT_EQ(pick(c.typed, chosen), Pick::Chosen);
    EXPECT_EQ(chosen, path(c.chosen));
  }
}

TEST_F(Picker, AbsolutePathIsTakenAsItIs) {
  std::string chosen;
  // The path is not joined to the starting folder, but a name without an extension still gets
  // ".dat".
  ASSERT_EQ(pick({path("Dat/jobs/tower")}, chosen), Pick::Chosen);
  EXPECT_EQ(chosen, path("Dat/jobs/tower.dat"));
}

TEST_F(Picker, TextFilesListOnlyTextFiles) {
  std::string chosen;
  // No line follows the pattern, so the call ends by cancelling; only the second listing it
  // printed matters here.
  pick({"*.txt"}, chosen);
  // The text begins with "\nSelect" at position 0, so searching from position 1 finds the start of
  // the second listing.
  std::string second = p.err.text.substr(p.err.text.find("\nSelect", 1));
  EXPECT_NE(second.find("    1  notes.txt\n"), std::string::npos) << second;
  EXPECT_EQ(second.find(".dat\n    "), std::string::npos) << second;
  EXPECT_NE(second.find("Files of type: Text Files (*.txt)\n  type *.dat for Dat Files\n"), std::string::npos);
}

struct RefusalCase {
  const char* what;
  std::string typed;
  std::string message;
};

TEST_F(Picker, RefusesAnswersAndAsksAgain) {
  // The list holds three files, so 0 and 4 both fall outside it. The huge number does not fit in
  // 64 bits, yet must be refused with its digits as typed.
  const RefusalCase cases[] = {
      {"a number past the list", "4", "No file has the number 4.\n"},
      {"number zero", "0", "No file has the number 0.\n"},
      {"a huge number", "99999999999999999999999", "No file has the number 99999999999999999999999.\n"},
      {"a missing folder", "nope/roof", "The folder does not exist: " + path("Dat/nope") + "/\n"},
      {"a missing folder named alone", "nope/", "The folder does not exist: " + path("Dat/nope") + "/\n"},
      {"another pattern", "*.*", "Only *.dat and *.txt files can be listed.\n"},
  };
  for (const RefusalCase& c : cases) {
    SCOPED_TRACE(c.what);
    p.err.text.clear();
    std::string chosen = "untouched";
    // The second line, "bridge", is a valid answer that ends the call and proves the refusal did
    // not.
    EXPECT_EQ(pick({c.typed, "bridge"}, chosen), Pick::Chosen);
    EXPECT_EQ(chosen, path("Dat/bridge.dat"));
    const std::string prompt = "File: a number, a name or a path, or an empty line to cancel:\n";
    // With the message directly between two prompts, a refusal repeats the prompt alone and not
    // the file list.
    EXPECT_NE(p.err.text.find(prompt + c.message + prompt), std::string::npos) << p.err.text;
  }
}

TEST_F(Picker, EmptyLineOrEndOfInputCancels) {
  // A blank line cancels like an empty one. The last three run out of input: at once, after a
  // refusal, and after a new listing.
  const std::vector<std::string> cases[] = {{""}, {"   "}, {}, {"nope/x"}, {"*.txt"}};
  for (const auto& typed : cases) {
    std::string chosen = "untouched";
    EXPECT_EQ(pick(typed, chosen), Pick::Cancelled);
    EXPECT_EQ(chosen, "untouched");
  }
}

TEST_F(Picker, MissingStartingFolderStillTakesAPath) {
  // Nothing is listed for the missing folder, so "1" is refused first; the absolute path then
  // succeeds.
  p.keyboard = {"1", path("Dat/roof")};
  std::string chosen;
  ASSERT_EQ(chooseInputFile(p, path("no/Dat"), chosen), Pick::Chosen);
  EXPECT_EQ(chosen, path("Dat/roof.dat"));
  EXPECT_NE(p.err.text.find("Look in: " + path("no/Dat") + "\n  (this folder does not exist)\n"),
            std::string::npos)
      << p.err.text;
  EXPECT_NE(p.err.text.find("No file has the number 1."), std::string::npos);
}

TEST_F(Picker, EmptyFolderSaysSo) {
  fs::create_directories(path("empty"));
  p.keyboard = {};
  std::string chosen;
  EXPECT_EQ(chooseInputFile(p, path("empty"), chosen), Pick::Cancelled);
  EXPECT_NE(p.err.text.find("Look in: " + path("empty") + "\n  (no *.dat here)\n"), std::string::npos)
      << p.err.text;
}

// --- the working-folder choice -----------------------------------------------

TEST_F(Picker, WorkingFolderIsTheChosenFilesFolderWithAFinalSlash) {
  tmp.write("jobs/roof/anything.txt", "");
  const ChoiceCase cases[] = {
      {"a typed file of any type", {path("jobs/roof/anything.txt")}, "jobs/roof/"},
      {"a listed file", {"2"}, "Dat/"},
      {"a file in a listed folder", {"jobs", "1"}, "Dat/jobs/"},
  };
  // Here the chosen field of a case holds the expected folder, not the file.
  for (const ChoiceCase& c : cases) {
    SCOPED_TRACE(c.what);
    p.err.text.clear();
    p.keyboard.assign(c.typed.begin(), c.typed.end());
    // The folder is passed in as the starting point and comes back as the result, so it is reset
    // for each case.
    std::string folder = path("Dat");
    std::string chosen;
    EXPECT_EQ(chooseWorkingFolder(p, folder, chosen), Pick::Chosen);
    EXPECT_EQ(folder, path(c.chosen));
    EXPECT_EQ(chosen.substr(0, folder.size()), folder);
    // A reverse search limited to position 0 can match only at the start, so this is a prefix
    // test.
    EXPECT_EQ(p.err.text.rfind("\nSelect ANY File in \"workproblem\" directory\nLook in: " + path("Dat") + "\n", 0),
              0u)
        << p.err.text;
  }
}

TEST_F(Picker, CancelledWorkingFolderChoiceLeavesTheFolder) {
  std::string folder = path("Dat");
  std::string chosen = "untouched";
  p.keyboard = {""};
  EXPECT_EQ(chooseWorkingFolder(p, folder, chosen), Pick::Cancelled);
  // Not even the final slash of a successful choice is added on a cancel.
  EXPECT_EQ(folder, path("Dat"));
  EXPECT_EQ(chosen, "untouched");
}

// Where the system has its own dialog and a person is there, it asks in
// place of the console picker, with the titles and starting folders of the
// console's, and its answer is taken as the console's would be.
TEST_F(Picker, SystemDialogAnswersInPlaceOfTheConsole) {
  tmp.write("jobs/roof/anything.txt", "");
  struct DialogCase {
    const char* what;
    bool input;                        // the input file, else the working folder
    std::optional<std::string> answer;  // nullopt: cancelled
    Pick pick;
    std::string chosen;  // the path handed back, or "untouched"
    std::string folder;  // the working folder handed back
  };
  const DialogCase cases[] = {
      {"input chosen", true, path("Dat/roof.dat"), Pick::Chosen, path("Dat/roof.dat"), ""},
      {"input cancelled", true, std::nullopt, Pick::Cancelled, "untouched", ""},
      {"folder chosen", false, path("jobs/roof/anything.txt"), Pick::Chosen, path("jobs/roof/anything.txt"),
       path("jobs/roof/")},
      {"folder cancelled", false, std::nullopt, Pick::Cancelled, "untouched", path("Dat")},
  };
  for (const DialogCase& c : cases) {
    SCOPED_TRACE(c.what);
    p.err.text.clear();
    p.dialogs.clear();
    p.dialogAnswers = {c.answer};
    // Typed lines that would choose another file: the console is not asked.
    p.keyboard = {"2"};
    std::string chosen = "untouched";
    std::string folder = path("Dat");
    const Pick got = c.input ? chooseInputFile(p, path("Dat"), chosen) : chooseWorkingFolder(p, folder, chosen);
    EXPECT_EQ(got, c.pick);
    EXPECT_EQ(chosen, c.chosen);
    if (!c.input) {
      EXPECT_EQ(folder, c.folder);
    }
    ASSERT_EQ(p.dialogs.size(), 1u);
    EXPECT_EQ(p.dialogs[0].title,
              c.input ? "Select Input File (.dat)" : "Select ANY File in \"workproblem\" directory");
    EXPECT_EQ(p.dialogs[0].startFolder, path("Dat"));
    EXPECT_EQ(p.err.text, "");
    EXPECT_EQ(p.keyboard.size(), 1u);
  }
}

}  // namespace
}  // namespace korvat
