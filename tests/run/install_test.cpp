// The installed suite folder: the program in bin/, the bundled examples in
// Dat/ (where the picker of a run without arguments starts), and work/; the
// docs, the man page and the completion in share/.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/temp_dir.h"

namespace korvat {
namespace {

namespace fs = std::filesystem;

TEST(Install, LaysOutTheSuiteFolder) {
  testing::TempDir prefix;
  const fs::path build = fs::path(KORVAT_PROGRAM).parent_path().parent_path();
  const std::string command = "cmake --install '" + build.string() + "' --prefix '" + prefix.str() +
                              "' >'" + prefix.str() + "/install.log' 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0) << testing::readFile(prefix.path() / "install.log");

  EXPECT_TRUE(fs::is_regular_file(prefix.path() / "bin" / "korvat-input"));
  EXPECT_TRUE(fs::is_directory(prefix.path() / "work"));
  for (const auto& example : fs::directory_iterator(fs::path(KORVAT_SOURCE_DIR) / "examples")) {
    if (example.path().extension() != ".dat") continue;
    const fs::path installed = prefix.path() / "Dat" / example.path().filename();
    EXPECT_EQ(testing::readFile(installed), testing::readFile(example.path())) << installed;
  }
  EXPECT_FALSE(fs::is_empty(prefix.path() / "Dat"));
  // The examples also where a system install keeps them, the guide, the man
  // page and the completion.
  EXPECT_FALSE(fs::is_empty(prefix.path() / "share" / "korvat-input" / "examples"));
  for (const char* file : {"share/doc/korvat-input/README.md", "share/doc/korvat-input/errors.md",
                           "share/man/man1/korvat-input.1.gz", "share/bash-completion/completions/korvat-input"})
    EXPECT_TRUE(fs::is_regular_file(prefix.path() / file)) << file;
}

}  // namespace
}  // namespace korvat
