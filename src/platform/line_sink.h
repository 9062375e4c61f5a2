// Where finished text lines go: a file, the console, or a string in tests.
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "platform/fatal.h"
#include "platform/system_file.h"

namespace korvat {

class Platform;

class LineSink {
 public:
  virtual ~LineSink() = default;
  // Writes one line; the sink adds the line end ("\n").
  virtual void writeLine(std::string_view line) = 0;
  // Writes bytes as they are, without a line end (the binary part of a file).
  virtual void writeBytes(std::string_view bytes) = 0;
};

// Collects lines in memory, each ended by "\n".
class StringSink : public LineSink {
 public:
  void writeLine(std::string_view line) override {
    text.append(line);
    text.push_back('\n');
  }
  void writeBytes(std::string_view bytes) override { text.append(bytes); }
  std::string text;
};

// A text file written through a buffer of its own: lines gather in it and
// each megabyte goes out in one write. The file is opened through the
// platform it is given. Every failure (create, write, flush, close) throws FatalError
// naming the file: a failed write is never a success.
class FileSink : public LineSink {
 public:
  enum class Mode { Replace, Append };
  FileSink(Platform& platform, std::string path, Mode mode = Mode::Replace);
  ~FileSink() override;
  FileSink(const FileSink&) = delete;
  FileSink& operator=(const FileSink&) = delete;

  void writeLine(std::string_view line) override;
  void writeBytes(std::string_view bytes) override;
  // Flushes and closes; throws FatalError when the data could not be written.
  void close();
  const std::string& path() const { return path_; }

 private:
  [[noreturn]] void fail(FileProblem problem, const Status& status);
  // Writes out the gathered lines.
  void writeBuffer();
  void writeOut(const void* data, std::size_t size);
  std::string path_;
  std::unique_ptr<SystemFile> file_;  // every write goes straight out
  std::unique_ptr<char[]> buffer_;
  std::size_t used_ = 0;
};

// Writes lines to a stdio stream that the sink does not own (standard output
// or standard error).
class StreamSink : public LineSink {
 public:
  StreamSink(std::FILE* stream, std::string name) : stream_(stream), name_(std::move(name)) {}
  void writeLine(std::string_view line) override;
  void writeBytes(std::string_view bytes) override;

 private:
  std::FILE* stream_;
  std::string name_;
};

}  // namespace korvat
