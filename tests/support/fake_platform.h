// The platform double of the tests: a fixed clock, a captured console and
// error stream, scripted keyboard lines and captured message boxes. Folder
// operations act on the real file system (tests use temporary folders).
#pragma once

#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace korvat::testing {

struct CapturedBox {
  std::string caption;
  std::vector<std::string> lines;
};

class FakePlatform : public Platform {
 public:
  std::string program = "/suite/bin/korvat-input";
  std::vector<std::string> args;
  std::map<std::string, std::string> env;  // the environment variables that are set
  // now() returns the entries in turn and then repeats the last one.
  std::vector<DateTime> clock{DateTime{4, 3, 2024, 9, 5, 3, 7}};
  std::deque<std::string> keyboard;  // typed lines; empty means end of input
  StringSink out;                    // standard output
  StringSink err;                    // standard error
  std::vector<CapturedBox> boxes;
  int keyWaits = 0;

  std::string programPath() override { return program; }
  std::vector<std::string> arguments() override { return args; }
  std::optional<std::string> environment(const std::string& name) override {
    const auto it = env.find(name);
    if (it == env.end()) return std::nullopt;
    return it->second;
  }
  DateTime now() override {
    DateTime t = clock[clockIndex_ < clock.size() ? clockIndex_ : clock.size() - 1];
    ++clockIndex_;
    return t;
  }
  LineSink& console() override { return out; }
  LineSink& errors() override { return err; }
  std::optional<std::string> readLine() override {
    if (keyboard.empty()) return std::nullopt;
    std::string line = keyboard.front();
    keyboard.pop_front();
    return line;
  }
  void waitKey() override { ++keyWaits; }
  void messageBox(std::string_view caption, const std::vector<std::string>& lines) override {
    boxes.push_back({std::string(caption), lines});
  }

 private:
  std::size_t clockIndex_ = 0;
};

}  // namespace korvat::testing
