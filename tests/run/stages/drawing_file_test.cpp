// The drawing's file and the model for ParaView (--vtk): their names beside
// the listing, a failed write, and their place in whole runs (written after
// the listing, never by a run that ends early, never over the structure
// file).
#include <gtest/gtest.h>

#include <cctype>
#include <cerrno>
#include <filesystem>
#include <optional>
#include <string>

#include "drawing/drawing.h"
#include "drawing/marks.h"
#include "drawing/tooltips.h"
#include "drawing/vtk_file.h"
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

// Only the last extension of the file name is replaced, so roof.tar.rez keeps its .tar. A dot in a
// folder name does not count, and a name that merely starts with a dot, such as .rez, has no
// extension to replace. When the listing already ends in the new extension, that extension is
// added once more, so the two paths always differ.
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
  EXPECT_EQ(vtkPathFor("/models/roof.rez"), "/models/roof.vtu");
  EXPECT_EQ(vtkPathFor("/models/listing"), "/models/listing.vtu");
  EXPECT_EQ(vtkPathFor("/models/roof.vtu"), "/models/roof.vtu.vtu");
}

TEST(DrawingFile, AFailedWriteIsFatalAndNamesTheFile) {
  testing::ModelBuilder b(2, 1, 2);
  b.node(1, {0, 0}).node(2, {1, 0}).element(1, 1, 2);
  const Model& m = b.done();
  TempDir tmp;
  // A full disk at the first byte and after some, a failed flush and close,
  // and a folder that is not there.
  using At = testing::FileFault::At;
  // The first four cases inject a fault into a file that could otherwise be written; the number
  // after the place is how many bytes go through before it strikes. The last one injects nothing
  // and relies on the missing folder.
  const struct {
    std::string file;
    std::optional<testing::FileFault> fault;
    std::string reason;
  } cases[] = {
      {"roof.out", testing::FileFault{"roof.out", At::Write, 0, ENOSPC}, "no space left"},
      {"roof.out", testing::FileFault{"roof.out", At::Write, 100, ENOSPC}, "no space left"},
      {"roof.out", testing::FileFault{"roof.out", At::Flush, 0, EIO}, "input/output error"},
      {"roof.out", testing::FileFault{"roof.out", At::Close, 0, EIO}, "input/output error"},
      {"no-such-folder/roof.out", std::nullopt, "no such file"},
  };
  for (const auto& c : cases) {
    for (const bool vtk : {false, true}) {
      // A new platform for every attempt, so that a fault set for one writer or case cannot reach
      // the next.
      testing::FakePlatform platform;
      if (c.fault) platform.faults.push_back(*c.fault);
      const std::string path = tmp.str() + "/" + c.file;
      try {
        if (vtk)
          writeVtkFile(platform, m, "Title", Language::English, path);
        else
          writeDrawingFile(platform, m, "Title", Language::English, 0, path);
        // Reached only when the writer returned without throwing. It records the failure and lets
        // the remaining cases run.
        ADD_FAILURE() << path << ": no error";
      } catch (const FatalError& e) {
        std::string what = e.what();
        // The wording of system errors differs in capitals between C libraries, so the reason is
        // compared in lower case. The cast to unsigned char matters because tolower is undefined
        // for negative values other than EOF. The path is looked for in the unchanged message.
        for (char& ch : what) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
        EXPECT_NE(what.find(c.reason), std::string::npos) << e.what();
      }
    }
  }
}

// Tooltips up to kMostTooltips elements (and nodes); above, none.
TEST(DrawingFile, TooltipsUpToTheirLimit) {
  // Every element joins the same two nodes, so the node count stays at 2 and the element count
  // alone crosses the limit between the two rounds.
  for (const std::int32_t nel : {kMostTooltips, kMostTooltips + 1}) {
    testing::ModelBuilder b(2, nel, 2);
    b.node(1, {0, 0}).node(2, {1, 0});
    for (std::int32_t e = 1; e <= nel; ++e) b.element(e, 1, 2);
    const Model& m = b.done();
    const ModelMarks marks = markModel(m);
    const Tooltips tips(m, marks, Language::English);
    EXPECT_EQ(tips.on(), nel <= kMostTooltips) << nel;
    // The table: a row for every element (end nodes, material type, area,
    // length, no record line in a model built in memory), none when off.
    StringSink out;
    Svg svg(out);
    tips.write(svg, planSheet(m, marks, 0));
    std::size_t rows = 0;
    // The pattern starts and ends with a line feed, and neighbouring rows share one. Searching on
    // from at + 1 lets the next match begin at the line feed that closed the last; stepping over
    // the whole match would miss every second row. The length 1 comes from the nodes (0,0) and
    // (1,0).
    for (std::size_t at = out.text.find("\nE 1|2|1|0.005|1||\n"); at != std::string::npos;
         at = out.text.find("\nE 1|2|1|0.005|1||\n", at + 1))
      ++rows;
    EXPECT_EQ(rows, tips.on() ? static_cast<std::size_t>(nel) : 0u) << nel;
    EXPECT_EQ(out.text.find("<script"), tips.on() ? out.text.find("<script") : std::string::npos);
  }
}

// A suite folder with the program in suite/bin and the model beside it.
class DrawingOfARun : public testing::WholeRun {
 protected:
  // The base SetUp has to come first, since the temporary folder and the platform are used right
  // after it. The listing, drawing and grid share the stem "truss", because both output names are
  // derived from the listing.
  void SetUp() override {
    testing::WholeRun::SetUp();
    input = tmp.write("models/truss.dat", "Three-bar truss\n" + testing::kThreeBarTrussBody);
    listing = tmp.str() + "/models/truss.rez";
    drawing = tmp.str() + "/models/truss.svg";
    grid = tmp.str() + "/models/truss.vtu";
  }
  std::string drawing, grid;
};

TEST_F(DrawingOfARun, IsWrittenBesideTheListing) {
  const std::string elsewhere = tmp.str() + "/out/result.lst";
  fs::create_directories(tmp.path() / "out");
  // The first run names no listing and the second puts it in another folder. The drawing has to
  // follow the listing, not the structure file.
  for (const auto& [args, expected] :
       {std::pair{std::vector<std::string>{input}, drawing},
        std::pair{std::vector<std::string>{input, elsewhere, "c", "e"}, tmp.str() + "/out/result.svg"}}) {
    platform.args = args;
    ASSERT_EQ(runProgram(platform), 0) << platform.err.text;
    ASSERT_TRUE(fs::exists(expected)) << expected;
    const std::string svg = readFile(expected);
    // rfind with position 0 can match only at the very start, which makes it a prefix test.
    EXPECT_EQ(svg.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg ", 0), 0u) << svg.substr(0, 80);
    EXPECT_TRUE(svg.ends_with("</svg>\n"));
    EXPECT_NE(svg.find("<title>Three-bar truss</title>"), std::string::npos);
  }
  EXPECT_EQ(platform.err.text.find(": error"), std::string::npos) << platform.err.text;
}

// The listing exists after either ending, so its presence does not mean that a drawing was made.
// The exit status tells the endings apart: 2 for the check-1 stop, 1 for a fatal error. Each text
// is run again with --vtk to show that the option does not bring out a grid either.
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
    platform.args = {"--vtk", input, listing, "c", "e"};
    EXPECT_EQ(runProgram(platform), c.status) << c.what << platform.err.text;
    EXPECT_FALSE(fs::exists(grid)) << c.what;
  }
}

// The run without the option comes first: it proves that no grid appears by itself and supplies
// the listing to compare with. In the other order the grid would already be there.
TEST_F(DrawingOfARun, TheModelForParaViewBesideTheListingWithVtkOnly) {
  platform.args = {input, listing, "c", "e"};
  ASSERT_EQ(runProgram(platform), 0) << platform.err.text;
  EXPECT_FALSE(fs::exists(grid));
  const std::string listingBefore = readFile(listing);
  platform.args = {"--vtk", input, listing, "c", "e"};
  ASSERT_EQ(runProgram(platform), 0) << platform.err.text;
  const std::string vtu = readFile(grid);
  EXPECT_EQ(vtu.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<VTKFile type=\"UnstructuredGrid\"", 0), 0u);
  EXPECT_TRUE(vtu.ends_with("</AppendedData>\n</VTKFile>\n"));
  EXPECT_NE(vtu.find("<Piece NumberOfPoints=\"3\" NumberOfCells=\"3\">"), std::string::npos);
  // The listing does not change with the option.
  EXPECT_EQ(readFile(listing), listingBefore);
}

TEST_F(DrawingOfARun, TheModelForParaViewNeverReplacesTheStructureFileAndItsFailureEndsTheRun) {
  // With the listing named truss.rez, the grid would go to truss.vtu, which here is the structure
  // file itself. The run skips the grid with a note, still writes the drawing and ends with status
  // 0.
  const std::string model = tmp.write("models/truss.vtu", "Three-bar truss\n" + testing::kThreeBarTrussBody);
  platform.args = {"--vtk", model, listing, "c", "e"};
  EXPECT_EQ(runProgram(platform), 0) << platform.err.text;
  EXPECT_EQ(readFile(model), "Three-bar truss\n" + testing::kThreeBarTrussBody);
  EXPECT_NE(platform.err.text.find("note: the model for ParaView " + model + " would replace the structure file"),
            std::string::npos)
      << platform.err.text;
  EXPECT_TRUE(fs::exists(drawing));

  // The path is still taken by the structure file from the first half, and a folder can be made
  // there only after that file is gone.
  fs::remove(model);
  fs::create_directories(grid);  // a folder stands where the grid goes
  // The note from the first run contains this same path, so without clearing the text the search
  // below would succeed even if the second run reported nothing.
  platform.err.text.clear();
  platform.args = {"--vtk", input, listing, "c", "e"};
  EXPECT_EQ(runProgram(platform), 1);
  EXPECT_NE(platform.err.text.find(grid), std::string::npos) << platform.err.text;
}

// The counterpart for the drawing: the model is named truss.svg, the very path derived from the
// listing. Skipping the drawing is no error, and the listing must still be complete up to its
// execution time.
TEST_F(DrawingOfARun, NeverReplacesTheStructureFile) {
  const std::string model = tmp.write("models/truss.svg", "Three-bar truss\n" + testing::kThreeBarTrussBody);
  platform.args = {model, listing, "c", "e"};
  EXPECT_EQ(runProgram(platform), 0) << platform.err.text;
  EXPECT_EQ(readFile(model), "Three-bar truss\n" + testing::kThreeBarTrussBody);
  EXPECT_NE(platform.err.text.find("note: the drawing " + model + " would replace the structure file"),
            std::string::npos)
      << platform.err.text;
  EXPECT_NE(readFile(listing).find("Execution Time"), std::string::npos);
}

TEST_F(DrawingOfARun, ADrawingThatCannotBeWrittenEndsTheRun) {
  // A folder cannot be opened for writing whatever the user's rights are, so the failure also
  // occurs when the tests run as an administrator.
  fs::create_directories(drawing);  // a folder stands where the drawing goes
  platform.args = {input, listing, "c", "e"};
  EXPECT_EQ(runProgram(platform), 1);
  EXPECT_NE(platform.err.text.find(drawing), std::string::npos) << platform.err.text;
}

}  // namespace
}  // namespace korvat
