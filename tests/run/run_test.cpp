// The run sequence in-process, with the platform double: the header blocks
// in both languages, the run settings from the arguments, the console course
// of a run, the listing's opening and closing blocks, and the fatal ends.
#include "run/run.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "run/header.h"
#include "run/settings.h"
#include "support/fake_platform.h"
#include "support/temp_dir.h"
#include "support/three_bar_truss.h"
#include "support/whole_run.h"
#include "text/strings.h"

namespace korvat {
namespace {

using testing::FakePlatform;
using testing::readFile;
using testing::TempDir;

using testing::kThreeBarTrussBody;
const std::string& kTrussBody = kThreeBarTrussBody;
// The two comment lines are skipped when the title is looked for, so "Three-bar truss" on the
// third line is the title.
const std::string kTruss =
    "// plane truss used by the run tests\n"
    "//\n"
    "Three-bar truss\n" + kTrussBody;

// The stamp for 4 March 2024, 09:05:03.07. Whole runs that set no clock of their own also expect
// it, so it has to agree with the default time of the platform double.
const std::string kStamp =
    "\n **  K O R V A T  **          Date: 04-03-2024          Time: 09:05:03.07\n\n";

// The header texts are compared character for character, so the leading blanks and the empty lines
// at the end are part of the expected result.
const std::string kMakerEn =
    "      PROGRAM  KORVAT\n"
    "\n"
    "      Input stage of the analysis suite for pin-jointed bar and cable structures\n"
    "              Structure description check and hand-over\n"
    "\n\n\n";

const std::string kMakerRo =
    "      PROGRAM  KORVAT\n"
    "\n"
    "      Etapa de intrare a programelor pentru structuri din bare articulate si cabluri\n"
    "             Verificarea descrierii structurii si predarea datelor\n"
    "\n\n\n";

const std::string kDisclaimerEn =
    "\n"
    "      WARNING:\n"
    "      ********\n"
    "\n"
    "           KORVAT Program provides correct results for a structure that is:\n"
    "           - modelled as a pin-jointed bar and cable element structure;\n"
    "           - subjected to assuptions made in the User's Guide (Chapter 1 & 3).\n"
    "\n"
    "           The Program may not be made liable for:\n"
    "           1) The fact that the assumptions adopted in the analysis model\n"
    "              are not fulfilled by the actual structure;\n"
    "           2) Errors in input data !\n"
    "\n\n";

const std::string kDisclaimerRo =
    "\n"
    "      PRECIZARE :\n"
    "      ***********\n"
    "\n"
    "           Programul  KORVAT  ofera rezultatele corecte pentru o structura\n"
    "           modelata ca structura din bare articulate si elemente de cablu -\n"
    "           sub ipotezele expuse in manualul de utilizare (Cap. 1 si 3).\n"
    "\n"
    "           Programul nu poate fi facut raspunzator pentru:\n"
    "           1) Faptul ca ipotezele adoptate in modelul de calcul\n"
    "              nu se verifica pentru structura reala;\n"
    "           2) Erori in datele de intrare !\n"
    "\n\n";

// Fills a title with blanks to the fixed record width: "Roof truss 1" has 12 characters and gets
// 68 blanks. Text longer than the width is cut.
std::string padded(const std::string& text, std::size_t width = 80) {
  std::string s = text;
  s.resize(width, ' ');
  return s;
}

// --- header blocks -----------------------------------------------------------

class HeaderBlocks : public ::testing::Test {
 protected:
  // Must stay declared before dest, which is constructed from it; members are initialised in the
  // order of their declaration.
  StringSink sink;
  Destination dest{sink};
};

TEST_F(HeaderBlocks, TimeStampHasTheBannerAndFixedColumns) {
  // The fields are day, month, year, hour, minute, second and hundredths, so the final 7 prints as
  // ".07".
  writeTimeStampBlock(dest, DateTime{4, 3, 2024, 9, 5, 3, 7});
  EXPECT_EQ(sink.text, kStamp);
  // Skips the leading line break and takes the 73 characters of the banner line, so the offsets
  // below count from the start of that line.
  const std::string line = sink.text.substr(1, 73);
  EXPECT_EQ(line.substr(30, 6), "Date: ");
  EXPECT_EQ(line.substr(56, 6), "Time: ");
  sink.text.clear();
  // A year under 1000 is filled with a blank to four places, giving "31-12- 999", while the other
  // fields are filled with zeros.
  writeTimeStampBlock(dest, DateTime{31, 12, 999, 23, 59, 0, 99});
  EXPECT_EQ(sink.text,
            "\n **  K O R V A T  **          Date: 31-12- 999          Time: 23:59:00.99\n\n");
}

TEST_F(HeaderBlocks, MakerAndDisclaimerInBothLanguages) {
  struct Case {
    bool ro;
    const std::string& maker;
    const std::string& disclaimer;
  };
  // The writers append to the sink, so it is emptied before each of them and each block is
  // compared alone.
  for (const Case& c : {Case{false, kMakerEn, kDisclaimerEn}, Case{true, kMakerRo, kDisclaimerRo}}) {
    sink.text.clear();
    writeMakerBlock(dest, languageOf(c.ro));
    EXPECT_EQ(sink.text, c.maker) << "Romanian: " << c.ro;
    sink.text.clear();
    writeDisclaimer(dest, languageOf(c.ro));
    EXPECT_EQ(sink.text, c.disclaimer) << "Romanian: " << c.ro;
  }
}

TEST_F(HeaderBlocks, TitleKeepsAllCharactersAndIsUnderlinedToItsLastNonBlank) {
  struct Case {
    std::string title;
    std::string underline;
  };
  // The underline runs to the last non-blank character and counts leading and inner blanks: "
  // indented  x" is 2 + 8 + 2 + 1 = 13 characters, hence 13 signs.
  const Case cases[] = {
      {padded("Roof truss 1"), "   ============"},
      {padded(""), ""},  // a blank title: no "=", and positioning alone writes nothing
      {padded("  indented  x"), "   " + std::string(13, '=')},
      {std::string(80, 'T'), "   " + std::string(80, '=')},
  };
  for (const Case& c : cases) {
    sink.text.clear();
    writeTitleBlock(dest, c.title);
    // The title line keeps its trailing blanks up to 80 characters. For a blank title the
    // underline line is still there, but empty.
    EXPECT_EQ(sink.text, "\n   " + c.title + "\n" + c.underline + "\n") << c.title;
  }
}

TEST_F(HeaderBlocks, ExecutionTimeInF10_2) {
  struct Case {
    bool ro;
    float seconds;
    const char* expected;
  };
  // The number is set right in ten columns with two decimals: 1.50 gets six blanks before it and
  // -86398.50, nine characters long, gets one. All these values are exact in a float, so rounding
  // plays no part.
  const Case cases[] = {
      {false, 1.5f, "\n  * INPUT -  Execution Time :      1.50\n"},
      {true, 1.5f, "\n  * INPUT -  Timp de executie :      1.50\n"},
      {false, -86398.5f, "\n  * INPUT -  Execution Time : -86398.50\n"},
      {false, 0.0f, "\n  * INPUT -  Execution Time :      0.00\n"},
  };
  for (const Case& c : cases) {
    sink.text.clear();
    writeExecutionTime(dest, languageOf(c.ro), c.seconds);
    EXPECT_EQ(sink.text, c.expected);
  }
}

// --- run settings ------------------------------------------------------------

TEST(RunSettings, ProgramFolders) {
  struct Case {
    const char* program;
    const char* prog, *suite, *dat, *work;
  };
  // The suite folder is the parent of the program's folder. At the root it is the empty string and
  // not "/", so that appending "/Dat" gives "/Dat" without a double slash.
  const Case cases[] = {
      {"/opt/korvat/bin/korvat-input", "/opt/korvat/bin", "/opt/korvat", "/opt/korvat/Dat", "/opt/korvat/work"},
      {"/bin/korvat-input", "/bin", "", "/Dat", "/work"},
      {"/korvat-input", "", "", "/Dat", "/work"},
  };
  for (const Case& c : cases) {
    RunSettings s;
    deriveProgramFolders(s, c.program);
    EXPECT_EQ(s.ProgDir, c.prog) << c.program;
    EXPECT_EQ(s.SuiteDir, c.suite) << c.program;
    EXPECT_EQ(s.DatDir, c.dat) << c.program;
    EXPECT_EQ(s.WorkRoot, c.work) << c.program;
  }
}

TEST(RunSettings, ArgumentsTakenByTheirNumber) {
  struct Case {
    std::vector<std::string> args;
    const char* input;
    const char* output;
    const char* listType;
    const char* language;
    bool ro;
    char kind;
    const char* base;
  };
  // With one argument the listing name is the input name with its extension replaced by ".rez",
  // and the list type becomes "short"; with two the list type stays empty and its kind is a blank.
  // Otherwise the kind is the first letter as typed. A missing language means Romanian, but one
  // given as an empty string means English. The base name loses only its last extension, so
  // "a.b.dat" gives "a.b".
  const Case cases[] = {
      {{"/models/roof.txt"}, "/models/roof.txt", "/models/roof.rez", "short", "Romanian", true, 's', "roof"},
      {{"/m/roof.dat", "/out/r.lst"}, "/m/roof.dat", "/out/r.lst", "", "Romanian", true, ' ', "roof"},
      {{"/m/roof.dat", "/out/r.lst", "Complete"}, "/m/roof.dat", "/out/r.lst", "Complete", "Romanian", true, 'C',
       "roof"},
      {{"/m/a.b.dat", "/o", "c", "english"}, "/m/a.b.dat", "/o", "c", "english", false, 'c', "a.b"},
      {{"/m/a", "/o", "short", "E"}, "/m/a", "/o", "short", "E", false, 's', "a"},
      {{"/m/a", "/o", "short", ""}, "/m/a", "/o", "short", "", false, 's', "a"},
      {{"/m/a", "/o", "short", "ro"}, "/m/a", "/o", "short", "ro", true, 's', "a"},
      {{"/m/a", "/o", "short", "r"}, "/m/a", "/o", "short", "r", true, 's', "a"},
      // Widths: the list type keeps 10 characters, the language 20.
      {{"/m/a", "/o", "Complete-listing", "romanian-language-of-the-run"},
       "/m/a", "/o", "Complete-l", "romanian-language-of", true, 'C', "a"},
      // Five or more: nothing is taken; the empty language gives English.
      {{"/m/a", "/o", "c", "ro", "x"}, "", "", "", "", false, ' ', ""},
      {{"/m/a", "/o", "c", "ro", "x", "y"}, "", "", "", "", false, ' ', ""},
  };
  for (const Case& c : cases) {
    RunSettings s;
    // The arguments go in first, because completeSettings works out the language flag, the list
    // kind and the file names from them.
    takeArguments(s, c.args);
    // The names in the table are absolute, so the start folder must not show up in them. In the
    // rows with five or more arguments the empty names must stay empty and not turn into "/start".
    completeSettings(s, "/start");
    const std::string label = std::to_string(c.args.size()) + " arguments, first " + c.args[0];
    EXPECT_EQ(s.argumentCount, static_cast<int>(c.args.size())) << label;
    EXPECT_EQ(s.InputFile, c.input) << label;
    EXPECT_EQ(s.OutputFile, c.output) << label;
    EXPECT_EQ(s.ListType, c.listType) << label;
    EXPECT_EQ(s.Language, c.language) << label;
    EXPECT_EQ(s.LangRO, c.ro) << label;
    EXPECT_EQ(s.ListKind, c.kind) << label;
    EXPECT_EQ(s.InputBase, c.base) << label;
  }
}

TEST(RunSettings, RelativeNamesAreTakenAgainstTheStartFolderAndNormalised) {
  struct Case {
    std::vector<std::string> args;
    const char* input;
    const char* inputDir;
    const char* output;
  };
  // Dots and double slashes are resolved in the text of the path: "../models/./roof.txt" from
  // "/start/here" becomes "/start/models/roof.txt". In ".hidden" the whole name counts as the
  // extension, so replacing it leaves just ".rez".
  const Case cases[] = {
      {{"roof.dat"}, "/start/here/roof.dat", "/start/here/", "/start/here/roof.rez"},
      {{"../models/./roof.txt"}, "/start/models/roof.txt", "/start/models/", "/start/models/roof.rez"},
      {{"models//deep/../roof"}, "/start/here/models/roof", "/start/here/models/", "/start/here/models/roof.rez"},
      {{"/abs/x.dat", "out/x.lst"}, "/abs/x.dat", "/abs/", "/start/here/out/x.lst"},
      {{".hidden"}, "/start/here/.hidden", "/start/here/", "/start/here/.rez"},
  };
  for (const Case& c : cases) {
    RunSettings s;
    takeArguments(s, c.args);
    completeSettings(s, "/start/here");
    EXPECT_EQ(s.InputFile, c.input) << c.args[0];
    EXPECT_EQ(s.InputDir, c.inputDir) << c.args[0];
    EXPECT_EQ(s.OutputFile, c.output) << c.args[0];
  }
}

// --- whole runs --------------------------------------------------------------

// The whole-run fixture on the truss.
class WholeRun : public testing::WholeRun {
 protected:
  // The base set-up has to run before the input is written. The tests then use input for
  // models/roof.dat and listing for the ".rez" name beside it.
  void SetUp() override {
    testing::WholeRun::SetUp();
    input = tmp.write("models/roof.dat", kTruss);
  }
};

using testing::endsWith;
using testing::startsWith;

TEST_F(WholeRun, CancelledPickerWritesOnlyTheConsoleLines) {
  // There are no arguments and no typed lines, so the picker meets the end of the input and
  // cancels. That counts as a normal end: status 0, with the key wait.
  EXPECT_EQ(runProgram(platform), 0);
  EXPECT_EQ(platform.out.text, kStamp +
                                   "\n"
                                   "\n"
                                   "Input File not selected (canceled)\n"
                                   "Can't run. Exiting ...\n"
                                   "\n"
                                   "Press any key\n");
  EXPECT_EQ(platform.keyWaits, 1);
  // Neither the work folder nor the file that records it may be created before an input file has
  // been chosen.
  EXPECT_FALSE(std::filesystem::exists(tmp.path() / "suite" / "work"));
  EXPECT_FALSE(std::filesystem::exists(tmp.path() / "suite" / "bin" / "work_dir.dat"));
}

TEST_F(WholeRun, NoArgumentsRunOnTheFileChosenInTheSuiteDatFolder) {
  const std::string chosen = tmp.write("suite/Dat/bridge.dat", kTruss);
  // Number 1 in the list of the suite's Dat folder, which is where the picker starts when the run
  // has no arguments.
  platform.keyboard = {"1"};
  EXPECT_EQ(runProgram(platform), 0) << platform.err.text;
  // After the picker the run goes on as with one argument, in Romanian and with the listing beside
  // the input. The one difference here is the empty line between the stamp and the warning.
  EXPECT_TRUE(startsWith(platform.out.text, kStamp +
                                                "\n"
                                                " * Warning:\n"
                                                " * INPUT set up:\n"
                                                " Fisier de iesire: \"" + tmp.str() + "/suite/Dat/bridge.rez\"\n"))
      << platform.out.text;
  EXPECT_TRUE(startsWith(readFile(tmp.path() / "suite" / "Dat" / "bridge.rez"), kStamp + kMakerRo));
}

TEST_F(WholeRun, OneArgumentWarnsAndWritesTheListingBesideTheInput) {
  platform.args = {input};
  EXPECT_EQ(runProgram(platform), 0) << platform.err.text;
  // The warning shows the default list type in capitals, although the setting itself holds
  // "short".
  EXPECT_TRUE(startsWith(platform.out.text, kStamp +
                                                " * Warning:\n"
                                                " * INPUT set up:\n"
                                                " Fisier de iesire: \"" + listing + "\"\n"
                                                " Tip lista: \"SHORT\"\n"))
      << platform.out.text;
  EXPECT_TRUE(endsWith(platform.out.text, "\nPress any key\n")) << platform.out.text;
  EXPECT_EQ(platform.keyWaits, 1);
  // Only the beginning is compared, because the title block and the results of the checks follow
  // it.
  EXPECT_TRUE(startsWith(readFile(listing), kStamp + kMakerRo + kDisclaimerRo));
}

TEST_F(WholeRun, EnglishWarningAndOutputFileLine) {
  // Four arguments: no set-up warning; the output file line in English.
  platform.args = {input, tmp.str() + "/out/roof.lst", "short", "English"};
  // The folder must exist beforehand, since a run does not create the folder of its listing but
  // ends as fatal without it.
  std::filesystem::create_directories(tmp.path() / "out");
  EXPECT_EQ(runProgram(platform), 0) << platform.err.text;
  EXPECT_EQ(platform.out.text.find("Warning"), std::string::npos);
  // The stamp after the output file line is the console's copy of the one that opens the listing.
  EXPECT_NE(platform.out.text.find("\n * Output File (results): " + tmp.str() + "/out/roof.lst\n" + kStamp),
            std::string::npos)
      << platform.out.text;
  EXPECT_TRUE(startsWith(readFile(tmp.path() / "out" / "roof.lst"), kStamp + kMakerEn + kDisclaimerEn));
  // With an output name given, nothing may appear under the default name beside the input.
  EXPECT_FALSE(std::filesystem::exists(listing));
}

TEST_F(WholeRun, RomanianOutputFileLineWithTwoArguments) {
  // The language is the fourth argument, so with two the run falls back to Romanian.
  platform.args = {input, tmp.str() + "/roof.lst"};
  EXPECT_EQ(runProgram(platform), 0) << platform.err.text;
  EXPECT_NE(platform.out.text.find("\n * Fisier de iesire (rezultate): " + tmp.str() + "/roof.lst\n"),
            std::string::npos)
      << platform.out.text;
}

TEST_F(WholeRun, ListingEndsWithTheClosingStampAndTheExecutionTime) {
  platform.args = {input, listing, "short", "english"};
  // The clock readings are used in this order. The last one gives the closing stamp, and 4.57 -
  // 3.07 seconds gives the execution time of 1.50.
  platform.clock = {DateTime{4, 3, 2024, 9, 5, 3, 7}, DateTime{4, 3, 2024, 9, 5, 3, 7},
                    DateTime{4, 3, 2024, 9, 5, 4, 57}};
  EXPECT_EQ(runProgram(platform), 0) << platform.err.text;
  const std::string closing =
      "\n **  K O R V A T  **          Date: 04-03-2024          Time: 09:05:04.57\n\n"
      "\n  * INPUT -  Execution Time :      1.50\n";
  EXPECT_TRUE(endsWith(readFile(listing), closing)) << readFile(listing);
  // The console gets the same closing block as the listing, followed by the key prompt.
  EXPECT_TRUE(endsWith(platform.out.text, closing + "\nPress any key\n")) << platform.out.text;
}

TEST_F(WholeRun, RunPassingMidnightHasANegativeExecutionTime) {
  platform.args = {input, listing, "s", "ro"};
  // Only the time of day enters the difference, not the date: 00:00:01.00 is 1 second and
  // 23:59:59.50 is 86399.5, so the result is 1 - 86399.5 = -86398.5.
  platform.clock = {DateTime{4, 3, 2024, 23, 59, 59, 50}, DateTime{4, 3, 2024, 23, 59, 59, 50},
                    DateTime{5, 3, 2024, 0, 0, 1, 0}};
  EXPECT_EQ(runProgram(platform), 0) << platform.err.text;
  EXPECT_TRUE(endsWith(readFile(listing), "\n  * INPUT -  Timp de executie : -86398.50\n"));
}

TEST_F(WholeRun, TitleIsTheFirstLineThatDoesNotBeginWithTwoSlashes) {
  struct Case {
    std::string head;  // the lines before the header record
    std::string title;
  };
  // One slash does not make a comment. The carriage return is dropped but a tab inside the title
  // is kept, 85 characters are cut to 80, and a blank line is accepted as a title and not skipped
  // in search of a better one.
  const Case cases[] = {
      {"// comment\n//\nRoof truss 1\n", "Roof truss 1"},
      {"/x begins with one slash\n", "/x begins with one slash"},
      {"//\n  Indented\ttab\r\n", "  Indented\ttab"},
      {std::string(85, 'L') + "\n", std::string(80, 'L')},
      {"// only a comment before a blank title\n   \n", ""},
  };
  for (const Case& c : cases) {
    // Each pass overwrites the same input file, so the listing and the work folder keep their
    // names from case to case.
    tmp.write("models/roof.dat", c.head + kTrussBody);
    platform.args = {input, listing, "short", "english"};
    platform.out.text.clear();
    ASSERT_EQ(runProgram(platform), 0) << platform.err.text;
    // The expected underline has the length of the title without trailing blanks; the tab counts
    // as one character, so "  Indented\ttab" gets 14 signs.
    const std::string block = "\n   " + padded(c.title) + "\n" +
                              (c.title.empty() ? "" : "   " + std::string(trimRight(c.title).size(), '=')) + "\n";
    EXPECT_TRUE(startsWith(readFile(listing), kStamp + kMakerEn + kDisclaimerEn + block)) << c.title;
    // The console gets the title block right after its copy of the stamp.
    EXPECT_NE(platform.out.text.find(kStamp + block), std::string::npos) << platform.out.text;
    // The work folder is named after the input's base name, "roof", and the record holds the title
    // at its full 80 characters even when it is blank.
    EXPECT_EQ(readFile(tmp.path() / "suite" / "work" / "roof" / "LAST_RUN.DAT"), padded(c.title) + "\n");
  }
}

TEST_F(WholeRun, InputWithoutATitleIsFatalAndTheListingKeepsTheHeader) {
  struct Case {
    std::string text;
    const char* report;
  };
  const Case cases[] = {{"", ": the file is empty"},
                        {"// only\n//comments\n", ": line 2: end of file where a text line was expected"}};
  for (const Case& c : cases) {
    tmp.write("models/roof.dat", c.text);
    platform.args = {input, listing, "s", "en"};
    platform.err.text.clear();
    EXPECT_EQ(runProgram(platform), 1);
    EXPECT_NE(platform.err.text.find(input), std::string::npos) << platform.err.text;
    // The header blocks, then the report of the fatal end as the last line.
    EXPECT_EQ(readFile(listing), kStamp + kMakerEn + kDisclaimerEn + "** FATAL: " + input + c.report + "\n");
    // A fatal end returns at once, without waiting for a key as a completed run does.
    EXPECT_EQ(platform.keyWaits, 0);
  }
}

TEST_F(WholeRun, EndOfFileInsideABlockIsFatalAndTheListingKeepsWhatWasWritten) {
  // The file stops after the first record that follows the counts, so the title has been read and
  // written before the end of the file is met.
  tmp.write("models/roof.dat", "Cut short\n3 3 2 1 0\n1 1 1 1\n");
  platform.args = {input, listing, "s", "en"};
  EXPECT_EQ(runProgram(platform), 1);
  EXPECT_NE(platform.err.text.find(input), std::string::npos) << platform.err.text;
  // What was written before the failure, up to the title, must have reached the file and stay
  // there.
  EXPECT_TRUE(startsWith(readFile(listing), kStamp + kMakerEn + kDisclaimerEn + "\n   " + padded("Cut short")));
  EXPECT_EQ(platform.out.text.find("Press any key"), std::string::npos);
}

TEST_F(WholeRun, Check1StopEndsWithStatusTwoAndNoKeyWait) {
  // MAX odd in the incidence-list form.
  tmp.write("models/roof.dat",
            "Odd MAX\n10 20 3 0 5\nEND\nEND\nm\nm2\nkN\nCOORDINATES\nEND\n");
  platform.args = {input, listing, "s", "en"};
  // Status 2 tells a stop by the checks from a fatal end, which gives 1.
  EXPECT_EQ(runProgram(platform), 2) << platform.err.text;
  EXPECT_EQ(platform.keyWaits, 0);
  EXPECT_EQ(platform.out.text.find("Press any key"), std::string::npos);
  // The stop is also announced in exactly one message box.
  EXPECT_EQ(platform.boxes.size(), 1u);
  // The stop line is the last one, so the closing stamp and the execution time are left out.
  EXPECT_TRUE(endsWith(readFile(listing), " * CHECK1: STOP\n")) << readFile(listing);
  EXPECT_EQ(readFile(listing).find("Execution Time"), std::string::npos);
}

TEST_F(WholeRun, MissingInputIsFatalAndNamesTheFile) {
  const std::string missing = tmp.str() + "/models/absent.dat";
  platform.args = {missing};
  EXPECT_EQ(runProgram(platform), 1);
  EXPECT_NE(platform.err.text.find(missing), std::string::npos) << platform.err.text;
  // The input has to be found missing before the listing is created, or an empty listing would be
  // left behind.
  EXPECT_FALSE(std::filesystem::exists(tmp.path() / "models" / "absent.rez"));
  EXPECT_EQ(platform.keyWaits, 0);
  EXPECT_EQ(platform.out.text.find("Press any key"), std::string::npos);
}

// COMKOR.DAT and work_dir.dat hold paths in the code page the later stages
// read them in: a path that cannot be written there ends the run before any
// folder is made or file written, never with a mangled name.
TEST_F(WholeRun, PathTheSuitesFilesCannotHoldIsFatalBeforeAnyFolderIsMade) {
  struct Case {
    const char* what;
    std::string foreign;  // the part of the path the code page lacks
    bool ownListing;      // a listing name of its own
  };
  const Case cases[] = {
      {"the input file", "/models/roof.dat", false},
      {"the listing", "/elsewhere.rez", true},
      {"the working folder", "/suite/work/roof", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FakePlatform p;
    p.program = platform.program;
    p.args = {input};
    if (c.ownListing) p.args = {input, tmp.str() + "/elsewhere.rez"};
    p.foreignTexts = {c.foreign};
    EXPECT_EQ(runProgram(p), 1);
    EXPECT_NE(p.err.text.find(c.foreign), std::string::npos) << p.err.text;
    EXPECT_NE(p.err.text.find("nu se poate scrie in pagina de coduri a sistemului"), std::string::npos) << p.err.text;
    EXPECT_FALSE(std::filesystem::exists(tmp.path() / "suite" / "work"));
    EXPECT_FALSE(std::filesystem::exists(tmp.path() / "suite" / "bin" / "work_dir.dat"));
    EXPECT_FALSE(std::filesystem::exists(tmp.path() / "models" / "roof.rez"));
    EXPECT_FALSE(std::filesystem::exists(tmp.path() / "elsewhere.rez"));
  }
}

TEST_F(WholeRun, InputThatIsAFolderIsFatal) {
  // The path exists, so testing for existence alone would not catch this case.
  platform.args = {tmp.str() + "/models"};
  EXPECT_EQ(runProgram(platform), 1);
  EXPECT_NE(platform.err.text.find(tmp.str() + "/models"), std::string::npos) << platform.err.text;
}

TEST_F(WholeRun, FiveArgumentsEndTheRunWithoutAnInputFile) {
  // With five arguments none is taken, so the input name stays empty although the first one names
  // a good file. The empty language makes the report English in spite of "ro".
  platform.args = {input, listing, "c", "ro", "extra"};
  EXPECT_EQ(runProgram(platform), 1);
  EXPECT_NE(platform.err.text.find("no input file given"), std::string::npos) << platform.err.text;
  EXPECT_EQ(platform.out.text.find("Warning"), std::string::npos);
}

TEST_F(WholeRun, ListingNamedLikeTheInputIsRefusedAndTheInputKept) {
  // The second spelling leads to the same file only once ".." and "." are resolved, so comparing
  // the names as typed would miss it.
  for (const std::string& output : {input, tmp.str() + "/models/../models/./roof.dat"}) {
    platform.args = {input, output};
    platform.err.text.clear();
    EXPECT_EQ(runProgram(platform), 1);
    // Two arguments: the report is in Romanian.
    EXPECT_NE(platform.err.text.find("este chiar fisierul de intrare"), std::string::npos) << platform.err.text;
    // Opening the listing for writing would empty the input, so the refusal has to come before the
    // file is opened.
    EXPECT_EQ(readFile(input), kTruss);
  }
  // The same file reached through another name (a link) is refused too.
  std::filesystem::create_symlink(input, tmp.path() / "link.dat");
  // The two names differ even when normalised, so the check has to follow the link to the file
  // itself.
  platform.args = {input, tmp.str() + "/link.dat"};
  EXPECT_EQ(runProgram(platform), 1);
  EXPECT_EQ(readFile(input), kTruss);
}

TEST_F(WholeRun, ListingThatCannotBeCreatedIsFatalAndNamed) {
  // The input is good and only the folder of the listing is absent, so the report must name the
  // listing and not the input.
  const std::string bad = tmp.str() + "/no-such-folder/roof.rez";
  platform.args = {input, bad};
  EXPECT_EQ(runProgram(platform), 1);
  EXPECT_NE(platform.err.text.find(bad), std::string::npos) << platform.err.text;
}

}  // namespace
}  // namespace korvat
