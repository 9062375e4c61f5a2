// The drawing's file: its name beside the listing, a failed write, and its
// place in whole runs (written after the listing, never by a run that ends
// early, never over the structure file).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "drawing/drawing.h"
#include "support/model_builder.h"
#include "platform/fatal.h"
#include "run/run.h"
#include "support/fake_platform.h"
#include "support/temp_dir.h"
#include "support/three_bar_truss.h"
#include "support/whole_run.h"

namespace korvat {
namespace {

namespace fs = std::filesystem;
using testing::FakePlatform;
using testing::readFile;
using testing::TempDir;

// Only a dot inside the last path component, and not at its start, begins an extension to replace:
// the dot in the folder mod.els and the leading one of .rez both stay, and .svg is appended. With
// roof.tar.rez just the last extension goes.
TEST(DrawingFile, NamedAfterTheListing) {
  const struct {
    const char* listing;
    const char* drawing;
  } cases[] = {
      {"/models/roof.rez", "/models/roof.svg"},
      {"/models/roof.tar.rez", "/models/roof.tar.svg"},
      {"/models/listing", "/models/listing.svg"},
      {"/mod.els/listing", "/mod.els/listing.svg"},
      {"/models/.rez", "/models/.rez.svg"},
      {"/models/roof.", "/models/roof.svg"},
      // A listing that is an .svg file itself is never replaced by the drawing.
      {"/models/roof.svg", "/models/roof.svg.svg"},
  };
  for (const auto& c : cases) EXPECT_EQ(drawingPathFor(c.listing), c.drawing) << c.listing;
}

// The two paths fail at different points: /dev/full opens but refuses the data for lack of space,
// while a file in a folder that does not exist cannot be opened at all. Both must end in a
// FatalError whose text holds the path.
TEST(DrawingFile, AFailedWriteIsFatalAndNamesTheFile) {
  testing::ModelBuilder b(2, 1, 2);
  b.node(1, {0, 0}).node(2, {1, 0}).element(1, 1, 2);
  const Model& m = b.done();
  TempDir tmp;
  for (const std::string& path : {std::string("/dev/full"), tmp.str() + "/no-such-folder/roof.svg"}) {
    try {
      writeDrawingFile(m, "Title", false, 0, path);
      ADD_FAILURE() << path << ": no error";
    } catch (const FatalError& e) {
      EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
    }
  }
}

// A suite folder with the program in suite/bin and the model beside it. The
// run changes the current folder; it is given back after each test.
class DrawingOfARun : public testing::WholeRun {
 protected:
  // The base set-up runs first, so the paths assigned here are the ones the tests use. The first
  // line of the structure file is the title that the drawing is later searched for.
  void SetUp() override {
    testing::WholeRun::SetUp();
    input = tmp.write("models/truss.dat", "Three-bar truss\n" + testing::kThreeBarTrussBody);
    listing = tmp.str() + "/models/truss.rez";
    drawing = tmp.str() + "/models/truss.svg";
  }
  std::string drawing;
};

TEST_F(DrawingOfARun, IsWrittenBesideTheListing) {
  const std::string elsewhere = tmp.str() + "/out/result.lst";
  fs::create_directories(tmp.path() / "out");
  // The first run names no listing, so the drawing lands beside the model as truss.svg. The second
  // sends the listing to out/result.lst, and the drawing must follow it there as result.svg rather
  // than stay with the model.
  for (const auto& [args, expected] :
       {std::pair{std::vector<std::string>{input}, drawing},
        std::pair{std::vector<std::string>{input, elsewhere, "c", "e"}, tmp.str() + "/out/result.svg"}}) {
    platform.args = args;
    ASSERT_EQ(runProgram(platform), 0) << platform.err.text;
    ASSERT_TRUE(fs::exists(expected)) << expected;
    const std::string svg = readFile(expected);
    // Searching backwards from position 0 can match only at the very start, so this tests the
    // prefix of the file.
    EXPECT_EQ(svg.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg ", 0), 0u) << svg.substr(0, 80);
    EXPECT_TRUE(svg.ends_with("</svg>\n"));
    EXPECT_NE(svg.find("<title>Three-bar truss</title>"), std::string::npos);
  }
  EXPECT_EQ(platform.err.text.find(": error"), std::string::npos) << platform.err.text;
}

// Two ways to end early, told apart by the exit status: 2 when a check stops the run, 1 when the
// structure file cannot be read to its end. In both the listing exists but the drawing does not.
TEST_F(DrawingOfARun, RunsThatEndEarlyWriteNoDrawing) {
  const struct {
    const char* what;
    const char* text;
    int status;
  } cases[] = {
      {"check 1 stops the run (NGL = 4)", "Bad NGL\n3 3 4 1 0\nEND\nEND\nm\nm2\nkN\nCOORDINATES\nEND\n", 2},
      {"the structure file ends inside a block", "Cut short\n3 3 2 1 0\n1 1 1 1\n", 1},
  };
  for (const auto& c : cases) {
    tmp.write("models/truss.dat", c.text);
    platform.args = {input, listing, "c", "e"};
    EXPECT_EQ(runProgram(platform), c.status) << c.what << platform.err.text;
    EXPECT_TRUE(fs::exists(listing)) << c.what;
    EXPECT_FALSE(fs::exists(drawing)) << c.what;
  }
}

// The model itself is named truss.svg, which is also the name derived from the listing truss.rez.
// The run leaves the drawing out with a note, still returns 0 and keeps the model's text
// unchanged.
TEST_F(DrawingOfARun, NeverReplacesTheStructureFile) {
  const std::string model = tmp.write("models/truss.svg", "Three-bar truss\n" + testing::kThreeBarTrussBody);
  platform.args = {model, listing, "c", "e"};
  EXPECT_EQ(runProgram(platform), 0) << platform.err.text;
  EXPECT_EQ(readFile(model), "Three-bar truss\n" + testing::kThreeBarTrussBody);
  EXPECT_NE(platform.err.text.find("note: the drawing " + model + " would replace the structure file"),
            std::string::npos)
      << platform.err.text;
  // The listing still reaches its execution time, so leaving out the drawing does not cut the run
  // short.
  EXPECT_NE(readFile(listing).find("Execution Time"), std::string::npos);
}

// Unlike a drawing left out to spare the structure file, one that fails to be written makes the
// run return 1, with its path on standard error.
TEST_F(DrawingOfARun, ADrawingThatCannotBeWrittenEndsTheRun) {
  fs::create_directories(drawing);  // a folder stands where the drawing goes
  platform.args = {input, listing, "c", "e"};
  EXPECT_EQ(runProgram(platform), 1);
  EXPECT_NE(platform.err.text.find(drawing), std::string::npos) << platform.err.text;
}

}  // namespace
}  // namespace korvat
