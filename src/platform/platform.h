// Everything the input stage takes from the operating system, behind one
// small interface: the program's own path and arguments, the environment, the
// local clock, the console and the keyboard, the files it reads and writes,
// folders, the memory it can still have, and the message box. Nothing outside
// this folder calls the system. PosixPlatform is the real one; the tests use a
// double with a fixed clock, a captured console, scripted keyboard answers
// and files that fail on demand, so that a whole run executes in-process.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/line_sink.h"
#include "platform/status.h"
#include "platform/system_file.h"

namespace korvat {

struct DateTime {
  int day = 1, month = 1, year = 2000;
  int hour = 0, minute = 0, second = 0, hundredths = 0;
};

// The system's open-file dialog: its title and the folder it opens in (the
// filter, "Dat Files" *.dat then "Text Files" *.txt, the default extension
// ".dat" and the path-must-exist rule are the same for every use).
struct FileDialog {
  std::string title;
  std::string startFolder;
};

// How the system's dialog ended; NotOffered where there is none (or no
// person to answer it): the console picker asks instead.
enum class DialogAnswer { NotOffered, Chosen, Cancelled };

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
  // The system's open-file dialog, shown when a person is there to answer
  // it; Chosen puts the chosen file's absolute path in `chosen`.
  virtual DialogAnswer openFileDialog(const FileDialog& request, std::string& chosen) {
    (void)request;
    (void)chosen;
    return DialogAnswer::NotOffered;
  }
  // The folder the system gives each user for the data of programs, where
  // it names one of its own (Windows: %LOCALAPPDATA%); nullopt where the
  // XDG rule of the environment holds.
  virtual std::optional<std::string> userDataFolder() { return std::nullopt; }
  // A path as the later stages read it from COMKOR.DAT and work_dir.dat: in
  // the system's code page for such files (the bytes themselves on POSIX);
  // nullopt when the path cannot be written in it.
  virtual std::optional<std::string> suiteText(std::string_view path) { return std::string(path); }

  // Files and folders. The default implementations act on the real file
  // system; a double can take them over one by one.
  // Opens a file as `mode` says; `file` holds it when done.
  virtual Status openFile(const std::string& path, FileMode mode, std::unique_ptr<SystemFile>& file);
  // The whole file in one buffer, read in one go at the size it has now.
  virtual LoadedFile readWholeFile(const std::string& path);
  // Done when the path names a file this user may read; Reason::IsAFolder
  // when it names a folder.
  virtual Status readableFile(const std::string& path);
  // True when both paths exist and name one file (through links too).
  virtual bool sameFile(const std::string& a, const std::string& b);
  // Names of the regular files of a folder (links to them included), in the
  // order the system gives; nullopt when the folder cannot be read.
  virtual std::optional<std::vector<std::string>> filesIn(const std::string& folder);
  virtual std::string currentDir();
  virtual bool dirExists(const std::string& path);
  // Creates one folder level (the folder above it must exist).
  virtual Status makeDir(const std::string& path);
  // Makes the folder the current one.
  virtual Status changeDir(const std::string& path);
  // Done when this user may write in the folder.
  virtual Status writableFolder(const std::string& folder);
  // Copies a file that is not there yet.
  virtual Status copyFile(const std::string& from, const std::string& to);

  // Bytes of memory the system can still give (available memory and free
  // swap); nullopt when it does not tell.
  virtual std::optional<std::uint64_t> obtainableMemory();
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
  // The last flush of standard output, which is buffered: a write that
  // failed shows only now. False, with a line on standard error, when it did.
  bool finishConsole();

 private:
  std::vector<std::string> args_;
  std::string argv0_;
  StreamSink out_;
  StreamSink err_;
};

}  // namespace korvat
