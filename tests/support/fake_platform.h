// The platform double of the tests: a fixed clock, a captured console and
// error stream, scripted keyboard lines and captured message boxes, and a
// current folder of its own. Files and folders are the real ones (tests use
// temporary folders), but any of them can be made to fail by name: a file
// that cannot be created or read, a write that fails at a given byte, a
// flush or a close that fails, a folder that cannot be made. A relative path
// is taken against the double's current folder in every file and folder
// operation, so that a run changes no folder of the process.
#pragma once

#include <cerrno>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/paths.h"
#include "platform/platform.h"

// Windows' C library has no quota errno; a full disk stands in for it in
// the faults the tests inject.
#ifndef EDQUOT
#define EDQUOT ENOSPC
#endif

namespace korvat::testing {

struct CapturedBox {
  std::string caption;
  std::vector<std::string> lines;
};

// A failure of the system on demand, for the file named `file`: its whole
// path, or its name alone (every file of that name, in any folder).
struct FileFault {
  enum class At {
    Open,   // creating or opening it fails (and a structure file cannot be read)
    Write,  // the write that goes past `byte` fails; the bytes before it reach the file
    Read,   // reading it back fails
    Flush,
    Close,
  };
  std::string file;
  At at = At::Write;
  std::uint64_t byte = 0;
  int error = ENOSPC;  // the system's reason
};

namespace fake_detail {

inline bool names(const std::string& fault, const std::string& path) {
  return fault == path || fault == fileNameOf(path);
}

// A real file whose operations fail as the faults say.
class FaultyFile : public SystemFile {
 public:
  FaultyFile(std::unique_ptr<SystemFile> real, std::vector<FileFault> faults)
      : real_(std::move(real)), faults_(std::move(faults)) {}

  Status write(const void* data, std::size_t size) override {
    if (const FileFault* f = find(FileFault::At::Write); f && written_ + size > f->byte) {
      const auto before = static_cast<std::size_t>(f->byte > written_ ? f->byte - written_ : 0);
      if (before > 0) (void)real_->write(data, before);
      written_ += before;
      return Status::ofSystemError(f->error);
    }
    written_ += size;
    return real_->write(data, size);
  }
  Status read(void* data, std::size_t size, std::size_t& got) override {
    if (const FileFault* f = find(FileFault::At::Read)) {
      got = 0;
      return Status::ofSystemError(f->error);
    }
    return real_->read(data, size, got);
  }
  Status seek(std::uint64_t offset) override { return real_->seek(offset); }
  Status truncate(std::uint64_t size) override { return real_->truncate(size); }
  Status flush() override {
    Status flushed = real_->flush();
    if (const FileFault* f = find(FileFault::At::Flush)) return Status::ofSystemError(f->error);
    return flushed;
  }
  Status close() override {
    Status closed = real_->close();
    if (const FileFault* f = find(FileFault::At::Close)) return Status::ofSystemError(f->error);
    return closed;
  }

 private:
  const FileFault* find(FileFault::At at) const {
    for (const FileFault& f : faults_)
      if (f.at == at) return &f;
    return nullptr;
  }
  std::unique_ptr<SystemFile> real_;
  std::vector<FileFault> faults_;
  std::uint64_t written_ = 0;
};

}  // namespace fake_detail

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
  // Set before a run: the drawing opens its file on a thread of its own.
  std::vector<FileFault> faults;
  // Folders (whole paths) that cannot be made: permission denied.
  std::set<std::string> unmakeableFolders;
  // Folders (whole paths) that can be neither made nor written, with the
  // system's reason (EROFS: a read-only file system).
  std::map<std::string, int> refusingFolders;
  // The system's open-file dialog: each request is kept, and answered by
  // the next entry (a path, or nullopt for a cancel); with no entries left
  // the platform offers no dialog, as where no person is there.
  std::deque<std::optional<std::string>> dialogAnswers;
  std::vector<FileDialog> dialogs;
  // The folder the system gives the user for program data, where it names
  // one (as Windows' %LOCALAPPDATA%).
  std::optional<std::string> dataFolder;
  // Paths holding one of these texts cannot be written in the system's code
  // page for the later stages' files.
  std::vector<std::string> foreignTexts;
  // What obtainableMemory() tells; nullopt: the system does not tell.
  std::optional<std::uint64_t> memory;
  // The current folder: at first the process's; changeDir changes this one
  // only.
  std::string current = Platform::currentDir();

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

  DialogAnswer openFileDialog(const FileDialog& request, std::string& chosen) override {
    if (dialogAnswers.empty()) return DialogAnswer::NotOffered;
    dialogs.push_back(request);
    std::optional<std::string> answer = dialogAnswers.front();
    dialogAnswers.pop_front();
    if (!answer) return DialogAnswer::Cancelled;
    chosen = *answer;
    return DialogAnswer::Chosen;
  }
  std::optional<std::string> userDataFolder() override { return dataFolder; }
  std::optional<std::string> suiteText(std::string_view path) override {
    for (const std::string& foreign : foreignTexts)
      if (path.find(foreign) != std::string_view::npos) return std::nullopt;
    return std::string(path);
  }

  Status openFile(const std::string& path, FileMode mode, std::unique_ptr<SystemFile>& file) override {
    file.reset();
    const std::vector<FileFault> mine = faultsOf(path);
    for (const FileFault& f : mine)
      if (f.at == FileFault::At::Open) return Status::ofSystemError(f.error);
    Status opened = Platform::openFile(resolved(path), mode, file);
    if (file && !mine.empty()) file = std::make_unique<fake_detail::FaultyFile>(std::move(file), mine);
    return opened;
  }
  LoadedFile readWholeFile(const std::string& path) override {
    for (const FileFault& f : faultsOf(path)) {
      if (f.at == FileFault::At::Open) return failedLoad(LoadedFile::Failure::CannotOpen, f.error);
      if (f.at == FileFault::At::Read) return failedLoad(LoadedFile::Failure::CannotRead, f.error);
    }
    return Platform::readWholeFile(resolved(path));
  }
  // A file that cannot be opened cannot be read either.
  Status readableFile(const std::string& path) override {
    Status readable = Platform::readableFile(resolved(path));
    if (!readable.ok()) return readable;
    for (const FileFault& f : faultsOf(path))
      if (f.at == FileFault::At::Open) return Status::ofSystemError(f.error);
    return readable;
  }
  bool sameFile(const std::string& a, const std::string& b) override {
    return Platform::sameFile(resolved(a), resolved(b));
  }
  std::optional<std::vector<std::string>> filesIn(const std::string& folder) override {
    return Platform::filesIn(resolved(folder));
  }
  std::string currentDir() override { return current; }
  bool dirExists(const std::string& path) override { return Platform::dirExists(resolved(path)); }
  Status makeDir(const std::string& path) override {
    if (unmakeableFolders.count(path) != 0 || unmakeableFolders.count(resolved(path)) != 0)
      return Status::ofSystemError(EACCES);
    if (const int error = refusal(path); error != 0) return Status::ofSystemError(error);
    return Platform::makeDir(resolved(path));
  }
  // The folder must exist; the current folder is then its name with links
  // followed, as the system tells it.
  Status changeDir(const std::string& path) override {
    std::error_code ec;
    if (path.empty()) return Status::ofSystemError(ENOENT);
    // As the system tells it: a file in the way, or nothing there.
    if (!Platform::dirExists(resolved(path)))
      return Status::ofSystemError(std::filesystem::exists(resolved(path), ec) ? ENOTDIR : ENOENT);
    const std::filesystem::path to = std::filesystem::canonical(resolved(path), ec);
    if (ec) return Status::ofSystemError(ec.value());
    current = to.string();
    return {};
  }
  Status writableFolder(const std::string& folder) override {
    if (const int error = refusal(folder); error != 0) return Status::ofSystemError(error);
    return Platform::writableFolder(resolved(folder));
  }
  Status copyFile(const std::string& from, const std::string& to) override {
    return Platform::copyFile(resolved(from), resolved(to));
  }
  std::optional<std::uint64_t> obtainableMemory() override { return memory; }

  // `path` as the system would take it in the current folder.
  std::string resolved(const std::string& path) const {
    return path.empty() || isAbsolutePath(path) ? path : pathInFolder(current, path);
  }

 private:
  // The reason a folder of refusingFolders refuses; 0 for any other.
  int refusal(const std::string& folder) const {
    for (const std::string& name : {folder, resolved(folder)})
      if (const auto it = refusingFolders.find(name); it != refusingFolders.end()) return it->second;
    return 0;
  }
  std::vector<FileFault> faultsOf(const std::string& path) const {
    std::vector<FileFault> mine;
    const std::string whole = resolved(path);
    for (const FileFault& f : faults)
      if (fake_detail::names(f.file, path) || fake_detail::names(f.file, whole)) mine.push_back(f);
    return mine;
  }
  static LoadedFile failedLoad(LoadedFile::Failure failure, int error) {
    LoadedFile loaded;
    loaded.failure = failure;
    loaded.status = Status::ofSystemError(error);
    return loaded;
  }
  std::size_t clockIndex_ = 0;
};

}  // namespace korvat::testing
