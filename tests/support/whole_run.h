// Whole runs in-process on the platform double: a suite folder with the
// program in suite/bin (so the working folders land in suite/work) and a
// model folder beside it. A run changes the current folder; it is given back.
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
    std::filesystem::create_directories(tmp.path() / "suite" / "bin");
    platform.program = (tmp.path() / "suite" / "bin" / "korvat-input").string();
    listing = tmp.str() + "/models/roof.rez";
  }
  // A file of the working folder of models/roof.dat.
  std::string workFile(const std::string& name) const { return readFile(tmp.path() / "suite/work/roof" / name); }

  KeepCurrentFolder keep;
  TempDir tmp;
  FakePlatform platform;
  std::string input;    // set by each test
  std::string listing;  // models/roof.rez
};

inline bool startsWith(const std::string& text, const std::string& head) { return text.rfind(head, 0) == 0; }
inline bool endsWith(const std::string& text, const std::string& tail) {
  return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace korvat::testing
