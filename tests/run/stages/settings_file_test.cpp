// The hand-over at the end of the run: COMKOR.DAT line by line, the status
// line of kor32.pst, the error count and the message box.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "handover/settings_file.h"
#include "handover/status_log.h"
#include "platform/fatal.h"
#include "run/stages.h"
#include "support/expected_lines.h"
#include "support/model_builder.h"
#include "stage_run.h"

namespace korvat::testing {
namespace {

// 1PG15.7 texts of the reals used below (0.002f is 2.0000001E-03 with eight
// significant digits).
constexpr const char* kZero = "   0.000000    ";

// A plane model: node 1 restrained in both directions, node 2 with codes 1
// and -1 (sum 0), node 4 in Y; node 3 given an elastic constant twice (NRE
// counts 2 records); material types 1 and 3.
void handOverModel(StageRun& t) {
  Model& m = t.model;
  shapeModel(m, 4, 5, 2, 3);
  m.NR = 2;
  m.NRE = 2;
  m.restr(1, 1) = m.restr(1, 2) = 1;
  m.restr(2, 1) = 1;
  m.restr(2, 2) = -1;
  m.restr(4, 2) = 1;
  m.elast(3, 1) = 1500.0f;
  m.ULEN = unit20("m");
  m.UAREA = unit20("m2");
  m.UFORCE = unit20("kN");
  m.NNEI = 4;
  m.NCOORD = 3;
  m.NCHAR = 5;
  m.NMAT = 2;
  m.NERR = 1;
  m.mat(1) = Material{3, 7.85f, 2.1e8f, 0.0f, 0.0f, 0.002f, 0.0f};
  m.mat(3) = Material{5, 0.0f, 1.5f, 0.0f, 0.0f, 0.0f, 0.0f};
}

// The names of the run as COMKOR.DAT carries them.
const SuiteNames kNames{"/data/bridge.dat", "/data/bridge.rez", "xxx.inc" + std::string(248, ' '), "Romanian"};

WorkFolder workFolder(const StageRun& t) { return WorkFolder{t.dir.str()}; }

TEST(SettingsFile, EveryLineInItsOrder) {
  StageRun t;
  handOverModel(t);
  writeSettingsFile(t.fake, t.model, kNames, workFolder(t));
  const std::string y0 = std::string("  2.1000000E+08") + kZero + "   1.500000    " + kZero + kZero;
  const std::string zeros5 = std::string(kZero) + kZero + kZero + kZero + kZero;
  const std::string r0 = std::string("   7.850000    ") + kZero + kZero + kZero + kZero;
  const std::string elim1 = std::string("  2.0000001E-03") + kZero + kZero + kZero + kZero;
  EXPECT_EQ(t.dir.read("COMKOR.DAT"),
            lines({// Line 1: seven integers, continued past column 80.
                   " " + i12(4) + i12(2) + i12(2) + i12(5) + i12(2) + i12(3), " " + i12(0),
                   // Restraint lines: nodes 1 and 4 (node 2 adds up to 0).
                   " " + i12(1) + i12(1) + i12(1), " " + i12(4) + i12(0) + i12(1),
                   // One elastic line for node 3.
                   " " + i12(3) + "   1500.000    " + kZero,
                   // Counts and the error total.
                   " " + i12(4) + i12(3) + i12(5) + i12(2) + i12(1),
                   // Y0, SIGMA1, SIGMA2, R0, ELIM1, ELIM2 of types 1..5, then ELMAX.
                   " " + y0, " " + zeros5, " " + zeros5, " " + r0, " " + elim1, " " + zeros5,
                   " " + i12(3) + i12(-1) + i12(5) + i12(-1) + i12(-1),
                   " " + i12(0) + kZero + i12(0) + i12(0) + i12(0) + kZero,  //
                   " " + i12(0),                                              //
                   " " + i12(0) + i12(0) + i12(3) + i12(0) + kZero + kZero, " " + i12(0),
                   "/data/bridge.dat", "/data/bridge.rez", "xxx.inc", unit20("m"), unit20("m2"), unit20("kN"),
                   "Romanian            "}));
}

TEST(SettingsFile, NoRestraintsAndNoElasticRecordsGoStraightToTheCounts) {
  StageRun t;
  handOverModel(t);
  Model& m = t.model;
  std::fill(m.RESTR.begin(), m.RESTR.end(), 0);
  m.NR = 0;
  m.NRE = 0;  // the elastic constant of node 3 is then not looked at
  writeSettingsFile(t.fake, t.model, kNames, workFolder(t));
  const std::string text = t.dir.read("COMKOR.DAT");
  const std::string start = lines({" " + i12(4) + i12(0) + i12(0) + i12(5) + i12(2) + i12(3), " " + i12(0),
                                   " " + i12(4) + i12(3) + i12(5) + i12(2) + i12(1)});
  EXPECT_EQ(text.substr(0, start.size()), start);
}

TEST(SettingsFile, AFileThatCannotBeCreatedIsFatal) {
  StageRun t;
  handOverModel(t);
  try {
    writeSettingsFile(t.fake, t.model, kNames, WorkFolder{t.dir.str() + "/missing"});
    FAIL() << "no error";
  } catch (const FatalError& e) {
    EXPECT_NE(std::string(e.what()).find("COMKOR.DAT"), std::string::npos) << e.what();
  }
}

TEST(Closing, HandOverFilesGoToTheWorkingFolder) {
  struct Case {
    const char* workDir;
    const char* path;
  };
  const Case cases[] = {
      {"/suite/work/bridge", "/suite/work/bridge/kor32.pst"},
      {"/suite/work/bridge/", "/suite/work/bridge/kor32.pst"},
      {"", "kor32.pst"},
      {"typed/folder", "kor32.pst"},  // entered already: the current folder
  };
  for (const Case& c : cases) EXPECT_EQ(WorkFolder{c.workDir}.path("kor32.pst"), c.path) << c.workDir;
}

TEST(Closing, WithoutErrorsOnlyTheFilesAreWritten) {
  StageRun t;
  handOverModel(t);
  t.model.NERR = 0;
  t.dir.write("kor32.pst", " older line 1\n older line 2\n older line 3\n");
  writeClosing(t.model, SuiteNames{"/data/bridge.dat", "/data/bridge.rez", "", "Romanian"}, t.outputs());
  EXPECT_EQ(t.dir.read("kor32.pst"), lines({" " + i12(0) + "        INPUT"}));
  // The third file name is set to "xxx.inc" by the closing step.
  EXPECT_TRUE(t.dir.read("COMKOR.DAT").find("\nxxx.inc\n") != std::string::npos);
  EXPECT_EQ(t.fake.out.text, "");
  EXPECT_TRUE(t.fake.boxes.empty());
  EXPECT_EQ(t.listing.text, "");
}

// Records, when the box is shown, whether the hand-over files were written.
class BoxAfterFiles : public FakePlatform {
 public:
  std::filesystem::path dir;
  bool filesBeforeBox = false;
  void messageBox(std::string_view caption, const std::vector<std::string>& lines) override {
    filesBeforeBox = std::filesystem::exists(dir / "COMKOR.DAT") && std::filesystem::exists(dir / "kor32.pst");
    FakePlatform::messageBox(caption, lines);
  }
};

TEST(Closing, ErrorsGiveTheConsoleCountAndTheBoxInBothLanguages) {
  struct Case {
    bool ro;
    std::string console;
    std::vector<std::string> box;
  };
  const Case cases[] = {
      {false, "  * Number of ERRORS in data:           3\n",
       {"ERRORS in input data (Geometry File).", " Check with Output File."}},
      {true, "  * Numar de ERORI in date:           3\n",
       {"ERORI in datele de intrare (Geometry File).", "Vezi fisierul de iesire."}},
  };
  for (const Case& c : cases) {
    TempDir dir;
    BoxAfterFiles fake;
    fake.dir = dir.path();
    StringSink listing;
    Destination listingDest(listing), console(fake.out);
    Diagnostics diag(fake.err, "bridge.dat", languageOf(c.ro));
    const Report report{listingDest, console, languageOf(c.ro), diag};
    Model model;
    shapeModel(model, 2, 1, 2, 1);
    model.NERR = 3;
    writeClosing(model, kNames, StageOutputs{fake, report, WorkFolder{dir.str()}});
    EXPECT_EQ(dir.read("kor32.pst"), lines({" " + i12(3) + "        INPUT"}));
    EXPECT_EQ(fake.out.text, c.console);
    ASSERT_EQ(fake.boxes.size(), 1u);
    EXPECT_EQ(fake.boxes[0].caption, "INPUT Message");
    EXPECT_EQ(fake.boxes[0].lines, c.box);
    EXPECT_TRUE(fake.filesBeforeBox);
  }
}

}  // namespace
}  // namespace korvat::testing
