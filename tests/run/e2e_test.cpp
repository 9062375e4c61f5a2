// Whole runs on the bundled examples (and on copies of them with stray
// carriage returns, kept beside their expected files), in-process with the
// platform double and its fixed clock: the listing, the console transcript,
// "COMKOR.DAT" and "kor32.pst" must equal the files under tests/e2e_cases/<case>/ byte for
// byte. Each case runs in a fresh suite folder (bin/, Dat/ with the example);
// the folder's path is written as "<suite>" in the expected files.
//
// To write the expected files anew after a deliberate change of the output,
// run with KORVAT_UPDATE_E2E=1 and review every changed line before
// committing it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "run/run.h"
#include "support/fake_platform.h"
#include "support/strings.h"
#include "support/temp_dir.h"

namespace korvat {
namespace {

namespace fs = std::filesystem;
using testing::FakePlatform;
using testing::TempDir;
using testing::readFile;
using testing::replaceAll;

struct E2eCase {
  const char* name;     // folder under tests/e2e_cases
  const char* example;  // base name of the file in examples/
  // The command line after the input file: listing name (as "<rez>"), list
  // type and language, as many as the case gives.
  std::vector<std::string> moreArgs;
  std::vector<std::string> box;  // the closing message box, empty for none
  // The structure file, from the source folder: the example itself when
  // empty, else a file kept with the expected files (the cases with stray
  // carriage returns).
  std::string input;
  int status = 0;  // the run's exit status
};

void PrintTo(const E2eCase& c, std::ostream* os) { *os << c.name; }

const std::vector<std::string> kBoxEn = {"ERRORS in input data (Geometry File).",
                                         " Check with Output File."};
const std::vector<std::string> kBoxRo = {"ERORI in datele de intrare (Geometry File).",
                                         "Vezi fisierul de iesire."};

const E2eCase kCases[] = {
    // Plane, end-node form, English, short listing.
    {"bridge_en_short", "bridge", {"<rez>", "short", "english"}, {}, "", 0},
    // Space, incidence-list form, Romanian, complete listing.
    {"roof_ro_complete", "roof", {"<rez>", "complete", "romanian"}, {}, "", 0},
    // Space, end-node form with elastic supports, English, complete listing.
    {"cablenet_en_complete", "cablenet", {"<rez>", "c", "English"}, {}, "", 0},
    // One argument: the set-up warning, Romanian, a short listing made
    // complete by the errors, the listing beside the input.
    {"errors_ro_one_argument", "errors", {}, kBoxRo, "", 0},
    // The same errors in English.
    {"errors_en", "errors", {"<rez>", "short", "e"}, kBoxEn, "", 0},

    // Carriage returns, each file kept beside its expected files. A line
    // ends at a line feed or at the end of the file, and one carriage
    // return right before that end is no part of the line; any other
    // carriage return is a character of the line.
    // Every line ended by CR LF: the same run as with LF alone.
    {"crlf_bridge_en_complete", "bridge", {"<rez>", "complete", "english"}, {}, "crlf_bridge_en_complete/bridge.dat", 0},
    {"crlf_roof_ro_short", "roof", {"<rez>", "short", "romanian"}, {}, "crlf_roof_ro_short/roof.dat", 0},
    // CR LF on some lines only, a CR inside the title (kept in it), a unit
    // line ended by CR CR LF (one CR kept), a line of a lone CR in the
    // coordinate block (blank), the last line ended by a CR alone.
    {"stray_cr_bridge_en_complete", "bridge", {"<rez>", "complete", "english"}, {}, "stray_cr_bridge_en_complete/bridge.dat", 0},
    // A CR inside a record is part of the value it touches, which then
    // fails its read: between two values (coordinates), after the last value
    // before the comment (topology), inside a real (materials).
    {"stray_cr_between_values_en_short", "bridge", {"<rez>", "short", "english"}, kBoxEn, "stray_cr_between_values_en_short/bridge.dat", 0},
    {"stray_cr_before_comment_en_complete", "bridge", {"<rez>", "complete", "english"}, kBoxEn, "stray_cr_before_comment_en_complete/bridge.dat", 0},
    {"stray_cr_in_a_real_ro_short", "bridge", {"<rez>", "short", "romanian"}, kBoxRo, "stray_cr_in_a_real_ro_short/bridge.dat", 0},
    // The file ends inside a record, on a line ended by a CR alone.
    {"cr_before_end_of_file_ro", "errors", {"<rez>", "short", "romanian"}, {}, "cr_before_end_of_file_ro/errors.dat", 1},
};

fs::path casesDir() { return fs::path(KORVAT_SOURCE_DIR) / "tests" / "e2e_cases"; }

bool updating() {
  const char* v = std::getenv("KORVAT_UPDATE_E2E");
  return v && *v && std::string(v) != "0";
}

// Compares one output with its expected file (or writes the file when the
// expected files are being renewed).
void expectFile(const E2eCase& c, const char* file, const std::string& actual) {
  fs::path expected = casesDir() / c.name / file;
  if (updating()) {
    fs::create_directories(expected.parent_path());
    std::ofstream(expected, std::ios::binary) << actual;
    return;
  }
  ASSERT_TRUE(fs::exists(expected)) << expected;
  EXPECT_EQ(readFile(expected), actual) << c.name << ": " << file << " differs";
}


class EndToEnd : public ::testing::TestWithParam<E2eCase> {};

TEST_P(EndToEnd, WholeRunMatchesExpectedFiles) {
  const E2eCase& c = GetParam();
  TempDir suite;
  const std::string root = suite.str();
  const std::string dat = root + "/Dat/" + c.example + ".dat";
  const std::string rez = root + "/Dat/" + c.example + ".rez";
  fs::create_directories(suite.path() / "bin");
  fs::create_directories(suite.path() / "Dat");
  const fs::path input = c.input.empty() ? fs::path(KORVAT_SOURCE_DIR) / "examples" / (std::string(c.example) + ".dat")
                                         : casesDir() / c.input;
  fs::copy_file(input, dat);

  FakePlatform p;
  p.program = root + "/bin/korvat-input";
  p.args = {dat};
  for (const std::string& a : c.moreArgs) p.args.push_back(a == "<rez>" ? rez : a);

  const int status = runProgram(p);
  EXPECT_EQ(status, c.status) << p.err.text;

  const fs::path work = suite.path() / "work" / c.example;
  auto shown = [&](const std::string& text) { return replaceAll(text, root, "<suite>"); };
  expectFile(c, "listing.rez", shown(readFile(rez)));
  expectFile(c, "console.txt", shown(p.out.text));
  expectFile(c, "COMKOR.DAT", shown(readFile(work / "COMKOR.DAT")));
  expectFile(c, "kor32.pst", readFile(work / "kor32.pst"));
  // The diagnostics on standard error: every error at its line.
  expectFile(c, "diagnostics.txt", shown(p.err.text));

  if (c.box.empty()) {
    EXPECT_TRUE(p.boxes.empty());
  } else {
    ASSERT_EQ(p.boxes.size(), 1u);
    EXPECT_EQ(p.boxes[0].caption, "INPUT Message");
    EXPECT_EQ(p.boxes[0].lines, c.box);
  }
}

INSTANTIATE_TEST_SUITE_P(Examples, EndToEnd, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<E2eCase>& param) {
                           return std::string(param.param.name);
                         });

}  // namespace
}  // namespace korvat
