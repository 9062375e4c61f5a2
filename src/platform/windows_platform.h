// The platform on Windows: the program's path from GetModuleFileNameW, the
// arguments and the environment through the wide API as UTF-8, the local
// clock, and, when a person is there (standard input is a console), the
// common open-file dialog, real message boxes and the closing key press.
// Without a console (a script, redirected input) it answers as the POSIX
// platform does: the console picker, the boxes on standard error and no key
// wait, so that no script ever hangs.
#pragma once

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"

namespace korvat {

// Standard output or standard error on Windows. A console is written with
// WriteConsoleW, each line converted to UTF-16 (a line of valid UTF-8 as
// UTF-8, as paths and diagnostics are; any other from the ANSI code page, as
// titles read from the suite's files are); a redirected stream gets its bytes
// unchanged. Lines end with CR LF.
class WindowsStreamSink : public LineSink {
 public:
  WindowsStreamSink(std::FILE* stream, unsigned long handle, std::string name);
  void writeLine(std::string_view line) override;
  void writeBytes(std::string_view bytes) override;
  bool isConsole() const { return console_ != nullptr; }

 private:
  void writeConsole(std::string_view text);
  std::FILE* stream_;
  void* console_ = nullptr;  // the console's handle, or none when redirected
  std::string name_;
};

class WindowsPlatform : public Platform {
 public:
  WindowsPlatform();
  std::string programPath() override;
  std::vector<std::string> arguments() override;
  std::optional<std::string> environment(const std::string& name) override;
  DateTime now() override;
  LineSink& console() override { return out_; }
  // Flushes the console first, so that the two streams keep their order.
  LineSink& errors() override;
  std::optional<std::string> readLine() override;
  // Waits for one key press when standard input is a console.
  void waitKey() override;
  // A real message box (error icon, one OK button) when a person is there;
  // else the caption and the lines on standard error.
  void messageBox(std::string_view caption, const std::vector<std::string>& lines) override;
  // The common open-file dialog when a person is there.
  DialogAnswer openFileDialog(const FileDialog& request, std::string& chosen) override;
  // %LOCALAPPDATA%, when it is set.
  std::optional<std::string> userDataFolder() override;
  // The path in the system's ANSI code page.
  std::optional<std::string> suiteText(std::string_view path) override;
  // The last flush of standard output: false, with a line on standard error,
  // when a write failed.
  bool finishConsole();

  // A person is there: standard input is a console.
  bool personPresent() const { return keyboard_ != nullptr; }

 private:
  std::vector<std::string> args_;
  void* keyboard_ = nullptr;  // standard input's console handle, or none
  WindowsStreamSink out_;
  WindowsStreamSink err_;
};

}  // namespace korvat
