// Feeds arbitrary bytes to a whole run of the input stage, in-process: the
// bytes become a structure file in a temporary suite folder, and the run goes
// through the reader, the checks, the element geometry, the listing and the
// closing files as the program does with four arguments (input, listing,
// complete listing, English). The run must end with one of its exit statuses
// (0, 1 or 2), never a crash, a hang or a read outside its tables.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"
#include "run/run.h"

namespace {

// A line sink that keeps nothing: the console of a fuzzed run is not read.
class DiscardSink : public korvat::LineSink {
 public:
  void writeLine(std::string_view) override {}
  void writeBytes(std::string_view) override {}
};

// The platform of a fuzzed run: a fixed clock, a discarded console, no
// keyboard (every question ends at the end of the input), message boxes
// dropped. Folders are the real ones, inside the temporary suite folder.
class FuzzPlatform : public korvat::Platform {
 public:
  FuzzPlatform(std::string program, std::vector<std::string> args)
      : program_(std::move(program)), args_(std::move(args)) {}
  std::string programPath() override { return program_; }
  std::vector<std::string> arguments() override { return args_; }
  std::optional<std::string> environment(const std::string&) override { return std::nullopt; }
  korvat::DateTime now() override { return korvat::DateTime{4, 3, 2024, 9, 5, 3, 7}; }
  korvat::LineSink& console() override { return out_; }
  korvat::LineSink& errors() override { return err_; }
  std::optional<std::string> readLine() override { return std::nullopt; }
  void waitKey() override {}
  void messageBox(std::string_view, const std::vector<std::string>&) override {}

 private:
  std::string program_;
  std::vector<std::string> args_;
  DiscardSink out_;
  DiscardSink err_;
};

// The temporary suite folder of this fuzzing process (and the folder the
// fuzzer was started in): bin/ holds the
// program's path, in/ the structure file and its listing; work/ is made by
// the run itself.
struct Suite {
  std::filesystem::path start = std::filesystem::current_path();
  std::filesystem::path root;
  std::string program;
  std::string input;
  std::string listing;

  Suite() {
    char pattern[] = "/tmp/korvat-run-fuzz-XXXXXX";
    if (::mkdtemp(pattern) == nullptr) std::abort();
    root = pattern;
    std::filesystem::create_directories(root / "bin");
    std::filesystem::create_directories(root / "in");
    program = (root / "bin" / "korvat-input").string();
    input = (root / "in" / "fuzz.dat").string();
    listing = (root / "in" / "fuzz.rez").string();
  }
  ~Suite() {
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
  }
};

Suite& suite() {
  static Suite s;
  return s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Suite& s = suite();
  {
    std::ofstream file(s.input, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    if (!file) std::abort();
  }
  FuzzPlatform platform(s.program, {s.input, s.listing, "C", "English"});
  const int status = korvat::runProgram(platform);
  if (status != 0 && status != 1 && status != 2) std::abort();
  // The run changes into its working folder; the fuzzer's own folder names
  // (corpus, artifacts) are relative to the folder it was started in.
  if (::chdir(s.start.c_str()) != 0) std::abort();
  return 0;
}
