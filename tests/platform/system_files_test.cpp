// The real file system as every platform reaches it: whole files read in
// one go, what a path names, one file under two names, the files of a
// folder, and the memory the system can still give.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/meminfo.h"
#include "platform/platform.h"
#include "support/temp_dir.h"

namespace korvat {
namespace {

namespace fs = std::filesystem;

TEST(SystemFiles, AWholeFileIsReadWhateverItsSize) {
  testing::TempDir dir;
  PosixPlatform real(0, nullptr);
  // The sizes cover an empty file, a single byte, both sides of the 64 KiB boundary, and 3 MiB,
  // which is 48 times 64 KiB.
  for (const std::size_t size : {std::size_t{0}, std::size_t{1}, std::size_t{65535}, std::size_t{65536},
                                 std::size_t{3} << 20}) {
    std::string text(size, 'x');
    // A line end every 97 bytes makes a misplaced block visible: 65536 leaves 61 over when divided
    // by 97, so a 64 KiB block lost or read twice shifts the pattern and the comparison fails.
    for (std::size_t i = 0; i < size; i += 97) text[i] = '\n';
    const std::string path = dir.write("model.dat", text);
    const LoadedFile loaded = real.readWholeFile(path);
    ASSERT_EQ(loaded.failure, LoadedFile::Failure::None) << size;
    EXPECT_EQ(std::string(loaded.bytes.get(), loaded.size), text) << size;
  }
  const LoadedFile missing = real.readWholeFile(dir.str() + "/none.dat");
  EXPECT_EQ(missing.failure, LoadedFile::Failure::CannotOpen);
  EXPECT_EQ(missing.status.reason(), Reason::NotFound);
  EXPECT_EQ(missing.status.code(), ENOENT);
  // A folder can be opened for reading and refuses only the read itself, hence CannotRead here and
  // CannotOpen for the missing name.
  const LoadedFile folder = real.readWholeFile(dir.str());
  EXPECT_EQ(folder.failure, LoadedFile::Failure::CannotRead);
  EXPECT_EQ(folder.status.reason(), Reason::IsAFolder);
}

TEST(SystemFiles, PathsFilesAndFolders) {
  testing::TempDir dir;
  PosixPlatform real(0, nullptr);
  const std::string file = dir.write("Dat/roof.dat", "ROOF\n");
  // Same content as roof.dat, so sameFile below has to tell the two apart by identity and not by
  // their bytes.
  dir.write("Dat/ROOF2.DAT", "ROOF\n");
  fs::create_directories(dir.path() / "Dat" / "sub.dat");
  fs::create_symlink(file, dir.path() / "Dat" / "link.dat");
  // The link's target is never created; readableFile follows the link and so reports NotFound.
  fs::create_symlink(dir.path() / "Dat" / "none", dir.path() / "Dat" / "dangling.dat");

  EXPECT_TRUE(real.readableFile(file).ok());
  EXPECT_EQ(real.readableFile(dir.str() + "/Dat").reason(), Reason::IsAFolder);
  EXPECT_EQ(real.readableFile(dir.str() + "/none").reason(), Reason::NotFound);
  EXPECT_EQ(real.readableFile(dir.str() + "/Dat/dangling.dat").reason(), Reason::NotFound);

  EXPECT_TRUE(real.sameFile(file, (dir.path() / "Dat" / "link.dat").string()));
  EXPECT_TRUE(real.sameFile(file, dir.str() + "/Dat/../Dat/roof.dat"));
  EXPECT_FALSE(real.sameFile(file, dir.str() + "/Dat/ROOF2.DAT"));
  EXPECT_FALSE(real.sameFile(file, dir.str() + "/none"));

  std::optional<std::vector<std::string>> names = real.filesIn(dir.str() + "/Dat");
  ASSERT_TRUE(names);
  // A folder's entries come in no fixed order; sorting by byte value puts capitals before small
  // letters.
  std::sort(names->begin(), names->end());
  // link.dat counts because it leads to a regular file; the folder sub.dat and the dangling link
  // are left out despite their names.
  EXPECT_EQ(*names, (std::vector<std::string>{"ROOF2.DAT", "link.dat", "roof.dat"}));
  EXPECT_FALSE(real.filesIn(dir.str() + "/none"));
}

TEST(SystemFiles, ObtainableMemoryIsAvailableMemoryPlusFreeSwap) {
  struct Case {
    const char* name;
    const char* meminfo;
    std::optional<std::uint64_t> expected;
  };
  // Amounts are in units of 1024 bytes: 2000 + 500 gives 2500 * 1024, with MemTotal and MemFree
  // ignored. A missing SwapFree adds nothing, but without a usable MemAvailable there is no
  // result.
  const Case cases[] = {
      {"available and swap", "MemTotal:       24000000 kB\nMemFree:  100 kB\nMemAvailable:   2000 kB\nSwapFree:  500 kB\n",
       std::uint64_t{2500} * 1024},
      {"no swap line", "MemAvailable: 3 kB\n", std::uint64_t{3} * 1024},
      {"no MemAvailable", "MemTotal: 100 kB\nSwapFree: 5 kB\n", std::nullopt},
      {"a name that only begins alike", "MemAvailableX: 7 kB\nMemAvailable: 1 kB", std::uint64_t{1024}},
      {"no digits", "MemAvailable: kB\n", std::nullopt},
      {"beyond 64 bits", "MemAvailable: 99999999999999999999 kB\n", std::nullopt},
      {"empty", "", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(obtainableMemory(c.meminfo), c.expected) << c.name;
}

}  // namespace
}  // namespace korvat
