// Everything the input stage takes from the operating system, behind one
// small interface: the program's own path and arguments, the local clock, the
// console and the keyboard, folders, and the message box. PosixPlatform is
// the real one; the tests use a double with a fixed clock, a captured console
// and scripted keyboard answers, so that a whole run executes in-process.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/line_sink.h"

namespace korvat {

struct DateTime {
  int day = 1, month = 1, year = 2000;
  int hour = 0, minute = 0, second = 0, hundredths = 0;
};

class Platform {
 public:
  virtual ~Platform() = default;

  // Resolved path of the running executable (/proc/self/exe).
  virtual std::string programPath() = 0;
  // Command-line arguments after the program name.
  virtual std::vector<std::string> arguments() = 0;
  // The value of an environment variable; nullopt when it is not set.
  virtual std::optional<std::string> environment(const std::string& name) = 0;
  virtual DateTime now() = 0;

  // Console (standard output) and error reports (standard error).
  virtual LineSink& console() = 0;
  virtual LineSink& errors() = 0;

  // One typed line from the keyboard (standard input), without its line end;
  // nullopt at the end of the input.
  virtual std::optional<std::string> readLine() = 0;
  // Waits for one key press when the keyboard is a terminal; returns at once
  // otherwise, so that scripts never hang.
  virtual void waitKey() = 0;
  // Modal message box: caption and text lines on standard error, then, on a
  // terminal, a wait for Enter.
  virtual void messageBox(std::string_view caption, const std::vector<std::string>& lines) = 0;

  // Folders. The default implementations act on the real file system.
  virtual std::string currentDir();
  virtual bool dirExists(const std::string& path);
  // Creates one folder level; false when it cannot be created, with the
  // system's reason (an errno value) in *error when asked for.
  virtual bool makeDir(const std::string& path, int* error = nullptr);
  virtual bool changeDir(const std::string& path);
};

class PosixPlatform : public Platform {
 public:
  PosixPlatform(int argc, char** argv);
  std::string programPath() override;
  std::vector<std::string> arguments() override;
  std::optional<std::string> environment(const std::string& name) override;
  DateTime now() override;
  LineSink& console() override { return out_; }
  // Flushes the console first, so that the two streams keep their order.
  LineSink& errors() override;
  std::optional<std::string> readLine() override;
  void waitKey() override;
  void messageBox(std::string_view caption, const std::vector<std::string>& lines) override;

 private:
  std::vector<std::string> args_;
  std::string argv0_;
  StreamSink out_;
  StreamSink err_;
};

}  // namespace korvat
