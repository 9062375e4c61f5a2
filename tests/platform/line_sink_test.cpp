#include "platform/line_sink.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/fatal.h"
#include "support/temp_dir.h"

namespace korvat {
namespace {

std::string messageOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const FatalError& e) {
    return e.what();
  }
  return "";
}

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
    FileSink sink(path);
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
  FileSink sink(path, FileSink::Mode::Append);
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
    FileSink sink(path);
    sink.writeLine("kept");
  }
  EXPECT_EQ(testing::readFile(path), "kept\n");
}

// A failed write is an error naming the file, whether the buffer fills while
// lines are written or goes out when the file is closed.
TEST(FileSink, AFailedWriteIsFatalNamingTheFile) {
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  FileSink atClose("/dev/full");
  atClose.writeLine("a row");
  EXPECT_EQ(messageOf([&] { atClose.close(); }).rfind("/dev/full: cannot write", 0), 0u);

  FileSink whileWriting("/dev/full");
  const std::string row(70, 'x');
  const std::string message = messageOf([&] {
    for (int k = 0; k < 20000; ++k) whileWriting.writeLine(row);
  });
  EXPECT_EQ(message.rfind("/dev/full: cannot write", 0), 0u) << message;
  EXPECT_NE(messageOf([&] { whileWriting.writeLine(row); }), "");  // the file stays failed
}

TEST(FileSink, AFileThatCannotBeCreatedIsFatal) {
  testing::TempDir dir;
  const std::string path = dir.str() + "/no/such/folder/out.rez";
  EXPECT_EQ(messageOf([&] { FileSink sink(path); }).rfind(path + ": cannot create", 0), 0u);
}

}  // namespace
}  // namespace korvat
