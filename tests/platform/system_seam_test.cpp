// Nothing outside src/platform/ reaches the system's files, folders,
// environment or terminal: the platform is the one seam, which the tests'
// double takes over whole. Like the include check of the layers, this
// looks at the sources themselves.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

namespace korvat {
namespace {

namespace fs = std::filesystem;

// The headers of the system's file functions, the C library's stream and
// file functions, the folder and environment calls, and the POSIX calls
// whose names are common words, which the code writes with "::" or "std::".
const char* const kSystemCall =
    R"(#include <(filesystem|fstream|cstdio|stdio\.h|unistd\.h|fcntl\.h|dirent\.h|sys/[a-z]+\.h|termios\.h)>)"
    R"(|std::filesystem)"
    R"(|\b(fopen|fdopen|freopen|fclose|fflush|fwrite|fread|fputs|fputc|fgetc|fgets|fprintf|fseeko?|ftello?)"
    R"(|ftruncate|fileno|ferror|feof|setvbuf|mkdir|rmdir|chdir|getcwd|opendir|readdir|getenv|setenv|isatty)"
    R"(|tcgetattr|tcsetattr|madvise|mmap|sysconf)\s*\()"
    R"(|(^|[^A-Za-z0-9_])(::|std::)(open|close|read|write|stat|lstat|fstat|access|truncate|remove|rename|unlink)\s*\()";

TEST(SystemSeam, NoSourceOutsideThePlatformCallsTheSystem) {
  const fs::path src = fs::path(KORVAT_SOURCE_DIR) / "src";
  const std::regex call(kSystemCall);
  std::string found;
  int files = 0;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(src)) {
    if (!entry.is_regular_file()) continue;
    const std::string relative = fs::relative(entry.path(), src).generic_string();
    if (relative.rfind("platform/", 0) == 0) continue;
    ++files;
    std::ifstream in(entry.path());
    std::string line;
    for (int number = 1; std::getline(in, line); ++number)
      if (std::regex_search(line, call)) found += "\n  src/" + relative + ":" + std::to_string(number) + ": " + line;
  }
  EXPECT_GT(files, 0) << "no sources under " << src;
  EXPECT_EQ(found, "") << "calls of the system outside src/platform/:";
}

// The pattern itself finds what it is meant to, and not the program's own
// functions of the same names.
TEST(SystemSeam, ThePatternTellsSystemCallsFromTheProgramsOwn) {
  const std::regex call(kSystemCall);
  for (const char* line : {"#include <cstdio>", "  std::FILE* f = std::fopen(p, \"rb\");", "if (::stat(p, &st) != 0)",
                           "  std::filesystem::equivalent(a, b, ec)", "  return getenv(\"HOME\");",
                           "  ::close(fd);", "std::remove(path.c_str());"})
    EXPECT_TRUE(std::regex_search(line, call)) << line;
  for (const char* line : {"void RecordFile::close() {", "  file_->write(data, size);", "  files.x0.close();",
                           "ReadStatus StructureReader::read(std::span<const ReadItem> items) {",
                           "  writeLine(line);", "  platform.readWholeFile(path)"})
    EXPECT_FALSE(std::regex_search(line, call)) << line;
}

}  // namespace
}  // namespace korvat
