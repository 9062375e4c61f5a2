// Whole runs in-process on the platform double: a suite folder with the
// program in suite/bin (so the working folders land in suite/work) and a
// model folder beside it. A run changes the double's current folder, never
// the process's.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/fake_platform.h"
#include "support/temp_dir.h"

namespace korvat::testing {

class WholeRun : public ::testing::Test {
 protected:
  void SetUp() override {
    start_ = std::filesystem::current_path();
    std::filesystem::create_directories(tmp.path() / "suite" / "bin");
    platform.program = (tmp.path() / "suite" / "bin" / "korvat-input").string();
    listing = tmp.str() + "/models/roof.rez";
  }
  // The run entered its folders on the double only.
  void TearDown() override { EXPECT_EQ(std::filesystem::current_path(), start_); }
  // A file of the working folder of models/roof.dat.
  std::string workFile(const std::string& name) const { return readFile(tmp.path() / "suite/work/roof" / name); }

  TempDir tmp;
  FakePlatform platform;
  std::string input;    // set by each test
  std::string listing;  // models/roof.rez

 private:
  std::filesystem::path start_;
};

inline bool startsWith(const std::string& text, const std::string& head) { return text.rfind(head, 0) == 0; }
inline bool endsWith(const std::string& text, const std::string& tail) {
  return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace korvat::testing
