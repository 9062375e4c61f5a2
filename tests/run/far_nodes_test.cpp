// Whole runs of a model with two nodes typed far out: the model check ends
// at once, and what the run writes outside standard error is what the run
// without the model check writes.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "run/run.h"
#include "support/temp_dir.h"
#include "support/whole_run.h"

namespace korvat {
namespace {

using testing::readFile;

// A plane lattice of 5 x 5 nodes with bars along X, Y and a diagonal, and
// nodes 26 and 27 typed at X = `far`, joined to each other by a short bar and
// to the lattice by long ones: their short bar keeps them among the lattice's
// nodes in the grid of the model check, whose box then reaches them.
std::string farNodesModel(const std::string& far) {
  constexpr int kSide = 5;
  std::vector<std::string> bars;
  auto at = [](int i, int j) { return std::to_string(j * kSide + i + 1); };
  for (int j = 0; j < kSide; ++j)
    for (int i = 0; i < kSide; ++i) {
      if (i + 1 < kSide) bars.push_back(at(i, j) + " " + at(i + 1, j));
      if (j + 1 < kSide) bars.push_back(at(i, j) + " " + at(i, j + 1));
      if (i + 1 < kSide && j + 1 < kSide) bars.push_back(at(i, j) + " " + at(i + 1, j + 1));
    }
  bars.insert(bars.end(), {"26 27", at(kSide - 1, 0) + " 26", at(kSide - 1, kSide - 1) + " 27", at(kSide - 1, 1) + " 26"});
  std::string text = "Two nodes far out\n27 " + std::to_string(bars.size()) +
                     " 2 1 0\n1 1 1 1\n5 5 0 1\nEND OF RESTRAINTS\nEND OF ELASTIC SUPPORTS\nm\nm2\nkN\nCOORDINATES\n";
  for (int j = 0; j < kSide; ++j)
    for (int i = 0; i < kSide; ++i) text += at(i, j) + " " + std::to_string(i) + ".0 " + std::to_string(j) + ".0\n";
  text += "26 " + far + " 0.0\n27 " + far + " 1.0\nEND OF COORDINATES\n";
  for (std::size_t e = 0; e < bars.size(); ++e) text += std::to_string(e + 1) + " " + bars[e] + "\n";
  const std::string nel = std::to_string(bars.size());
  return text + "END OF TOPOLOGY\n1 " + nel + " 1.0 0.0\nEND OF GROUPS\n1 " + nel +
         " 0 2.1E5 240 240 0 0\nEND OF MATERIALS\n";
}

// Everything a run writes but standard error and the drawing.
struct FarRunOutputs {
  int status = -1;
  std::string console, listing, err;
  std::vector<std::string> files;
};

class FarNodesRun : public testing::WholeRun {
 protected:
  // Each run from a fresh suite folder, so that the two runs see the same.
  FarRunOutputs run(const std::string& text, bool modelCheck) {
    std::filesystem::remove_all(tmp.path() / "suite/work");
    std::filesystem::remove(tmp.path() / "suite/work_dir.dat");
    tmp.write("models/roof.dat", text);
    platform.current = tmp.str() + "/models";
    platform.args = {"roof.dat", "roof.rez", "complete", "english"};
    if (!modelCheck) platform.args.insert(platform.args.begin(), "--no-model-check");
    platform.out.text.clear();
    platform.err.text.clear();
    FarRunOutputs w;
    w.status = runProgram(platform);
    w.console = platform.out.text;
    w.err = platform.err.text;
    w.listing = readFile(tmp.path() / "models/roof.rez");
    for (const char* name : {"x0.UNF", "nei.UNF", "teta.UNF", "COMKOR.DAT", "kor32.pst", "LAST_RUN.DAT"})
      w.files.push_back(workFile(name));
    w.files.push_back(readFile(tmp.path() / "suite/work_dir.dat"));
    return w;
  }
};

TEST_F(FarNodesRun, TheModelCheckEndsAndChangesNothingButStandardError) {
  for (const char* far : {"3.4028235E38", "1.0E10"}) {
    SCOPED_TRACE(far);
    const FarRunOutputs without = run(farNodesModel(far), false);
    const FarRunOutputs with = run(farNodesModel(far), true);
    ASSERT_EQ(without.status, 0) << without.err;
    EXPECT_EQ(with.status, without.status);
    EXPECT_EQ(with.console, without.console);
    EXPECT_EQ(with.listing, without.listing);
    EXPECT_EQ(with.files, without.files);
    EXPECT_FALSE(without.files[0].empty());
    // The check ran to its end and told what it found.
    EXPECT_NE(with.err.find("[model-check: long-bar]"), std::string::npos) << with.err;
  }
}

}  // namespace
}  // namespace korvat
