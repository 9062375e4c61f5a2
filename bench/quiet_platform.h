// A platform for benchmarks and fuzz targets: no keyboard, no boxes, a fixed
// clock, and a console and error stream that only count what they are given.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/platform.h"

namespace korvat {

class NullSink : public LineSink {
 public:
  void writeLine(std::string_view line) override { bytes += line.size() + 1; }
  void writeBytes(std::string_view b) override { bytes += b.size(); }
  std::size_t bytes = 0;
};

class QuietPlatform : public Platform {
 public:
  explicit QuietPlatform(std::string program = "/suite/bin/korvat-input", std::vector<std::string> args = {})
      : program_(std::move(program)), args_(std::move(args)) {}
  std::string programPath() override { return program_; }
  std::vector<std::string> arguments() override { return args_; }
  std::optional<std::string> environment(const std::string&) override { return std::nullopt; }
  DateTime now() override { return {}; }
  LineSink& console() override { return sink; }
  LineSink& errors() override { return sink; }
  std::optional<std::string> readLine() override { return std::nullopt; }
  void waitKey() override {}
  void messageBox(std::string_view, const std::vector<std::string>&) override {}

  NullSink sink;

 private:
  std::string program_;
  std::vector<std::string> args_;
};

}  // namespace korvat
