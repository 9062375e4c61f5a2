#include "platform/line_sink.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/fatal.h"
#include "support/fake_platform.h"
#include "support/strings.h"
#include "support/temp_dir.h"

namespace korvat {
namespace {

using testing::FakePlatform;
using testing::FileFault;
using testing::messageOf;

// The file sink gathers lines in a buffer of a megabyte: whatever the mix of
// line lengths, the file holds every line in order, each ended by "\n".
struct LinesCase {
  const char* what;
  std::vector<std::size_t> lengths;
};

class FileSinkLines : public ::testing::TestWithParam<LinesCase> {};

TEST_P(FileSinkLines, ReachTheFileWholeAndInOrder) {
  testing::TempDir dir;
  const std::string path = dir.str() + "/out.rez";
  std::string expected;
  {
    FakePlatform platform;
    FileSink sink(platform, path);
    char fill = 'a';
    for (std::size_t n : GetParam().lengths) {
      const std::string line(n, fill);
      fill = fill == 'z' ? 'a' : static_cast<char>(fill + 1);
      sink.writeLine(line);
      expected += line + "\n";
    }
    sink.close();
  }
  EXPECT_EQ(testing::readFile(path), expected);
}

constexpr std::size_t kMiB = std::size_t{1} << 20;

// Lines handed over in blocks of many (a table's rows formatted apart) make
// the same writes as one by one: the same file, and under a full disk the
// same failure with the same bytes left in the file.
TEST_P(FileSinkLines, InBlocksMakeTheSameWritesAsOneByOne) {
  std::vector<std::string> lines;
  std::size_t total = 0;
  char fill = 'a';
  for (std::size_t n : GetParam().lengths) {
    lines.emplace_back(n, fill);
    fill = fill == 'z' ? 'a' : static_cast<char>(fill + 1);
    total += n + 1;
  }
  // The file each way, and what its sink reported.
  const auto written = [&](std::size_t block, const FileFault* fault) {
    testing::TempDir dir;
    FakePlatform fake;
    if (fault) fake.faults = {*fault};
    const std::string path = dir.str() + "/out.rez";
    std::string report = messageOf([&] {
      FileSink sink(fake, path);
      std::string text;
      for (std::size_t i = 0; i < lines.size(); ++i) {
        if (block == 0) {
          sink.writeLine(lines[i]);
          continue;
        }
        text += lines[i] + "\n";
        if ((i + 1) % block == 0 || i + 1 == lines.size()) {
          sink.writeLines(text);
          text.clear();
        }
      }
      sink.close();
    });
    return testing::replaceAll(report, dir.str(), "<dir>") + "|" + testing::readFile(path);
  };
  const FileFault full{"out.rez", FileFault::At::Write, total / 2, ENOSPC};
  for (const FileFault* fault : {static_cast<const FileFault*>(nullptr), &full}) {
    const std::string oneByOne = written(0, fault);
    for (const std::size_t block : {1u, 3u, 1000u, 100000u})
      EXPECT_TRUE(written(block, fault) == oneByOne) << "blocks of " << block << (fault ? ", disk full" : "");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Lengths, FileSinkLines,
    ::testing::Values(LinesCase{"none", {}}, LinesCase{"empty lines", {0, 0, 0}},
                      // 15,000 rows of 70 characters fill the buffer more than once.
                      LinesCase{"rows across the buffer end", std::vector<std::size_t>(15000, 70)},
                      LinesCase{"a line that exactly fills the buffer", {kMiB - 1, 3}},
                      LinesCase{"a line one longer than the buffer", {10, kMiB, 5}},
                      LinesCase{"a line far longer than the buffer", {7, 3 * kMiB + 11, 0, 2}}),
    [](const ::testing::TestParamInfo<LinesCase>& p) {
      std::string name;
      for (char c : std::string(p.param.what)) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
      return name;
    });

TEST(FileSink, AppendsInAppendMode) {
  testing::TempDir dir;
  const std::string path = dir.write("kor32.pst", "first\n");
  FakePlatform platform;
  FileSink sink(platform, path, FileSink::Mode::Append);
  sink.writeLine("second");
  sink.close();
  EXPECT_EQ(testing::readFile(path), "first\nsecond\n");
}

// A run that stops on an error leaves the listing as far as it was written,
// even when the sink is not closed.
TEST(FileSink, LinesReachTheFileWhenTheSinkIsNotClosed) {
  testing::TempDir dir;
  const std::string path = dir.str() + "/out.rez";
  {
    FakePlatform platform;
    FileSink sink(platform, path);
    sink.writeLine("kept");
  }
  EXPECT_EQ(testing::readFile(path), "kept\n");
}

// Every failure is an error naming the file and the system's reason: a
// write that fails while the buffer fills or when it goes out at the close,
// a flush or a close that fails, a file that cannot be created.
TEST(FileSink, EveryFailureIsFatalNamingTheFileAndTheReason) {
  const std::string row(70, 'x');
  struct Case {
    const char* what;
    FileFault fault;
    int rows;                // written before the close
    const char* whileWriting;  // the report while writing; empty: at the close
  };
  const Case cases[] = {
      {"the buffer cannot go out at the close", {"out.rez", FileFault::At::Write, 0, ENOSPC}, 1, ""},
      {"a full megabyte cannot go out", {"out.rez", FileFault::At::Write, kMiB / 2, ENOSPC}, 20000,
       "out.rez: cannot write: No space left on device"},
      {"the flush at the close fails", {"out.rez", FileFault::At::Flush, 0, EIO}, 3, ""},
      {"the close fails", {"out.rez", FileFault::At::Close, 0, EDQUOT}, 3, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing::TempDir dir;
    FakePlatform fake;
    fake.faults = {c.fault};
    const std::string path = dir.str() + "/out.rez";
    FileSink sink(fake, path);
    const std::string writing = messageOf([&] {
      for (int k = 0; k < c.rows; ++k) sink.writeLine(row);
    });
    const std::string reason = std::strerror(c.fault.error);
    if (*c.whileWriting != '\0') {
      EXPECT_EQ(writing, path + ": cannot write: " + reason);
      EXPECT_NE(messageOf([&] { sink.writeLine(row); }), "");  // the file stays failed
      // What the system took before the failure is in the file.
      EXPECT_EQ(testing::readFile(path).size(), c.fault.byte);
      continue;
    }
    EXPECT_EQ(writing, "");
    EXPECT_EQ(messageOf([&] { sink.close(); }), path + ": cannot write: " + reason);
    EXPECT_EQ(messageOf([&] { sink.close(); }), "");  // closed once: nothing more to report
  }
}

TEST(FileSink, PermissionDeniedAtCreationIsFatal) {
  testing::TempDir dir;
  FakePlatform fake;
  fake.faults = {{"kor32.pst", FileFault::At::Open, 0, EACCES}};
  const std::string path = dir.str() + "/kor32.pst";
  EXPECT_EQ(messageOf([&] { FileSink sink(fake, path, FileSink::Mode::Append); }),
            path + ": cannot create: Permission denied");
}

TEST(FileSink, AFileThatCannotBeCreatedIsFatal) {
  testing::TempDir dir;
  const std::string path = dir.str() + "/no/such/folder/out.rez";
  FakePlatform platform;
  EXPECT_EQ(messageOf([&] { FileSink sink(platform, path); }).rfind(path + ": cannot create", 0), 0u);
}

}  // namespace
}  // namespace korvat
