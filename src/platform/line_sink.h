// Where finished text lines go: a file, the console, or a string in tests.
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "platform/fatal.h"
#include "platform/system_file.h"

namespace korvat {

// How a file's lines end: as the system's text files end them (CR LF on
// Windows, LF elsewhere), or with LF alone everywhere (the drawing and the
// model for ParaView, read by programs that take either).
enum class LineEnd { Text, Lf };

// The line end of the system's text files.
#if defined(_WIN32)
inline constexpr std::string_view kTextLineEnd = "\r\n";
#else
inline constexpr std::string_view kTextLineEnd = "\n";
#endif

class Platform;

class LineSink {
 public:
  virtual ~LineSink() = default;
  // Writes one line; the sink adds the line end ("\n").
  virtual void writeLine(std::string_view line) = 0;
  // Writes bytes as they are, without a line end (the binary part of a file).
  virtual void writeBytes(std::string_view bytes) = 0;
  // Writes whole lines, each ended by "\n", as writeLine would one by one.
  virtual void writeLines(std::string_view lines);
};

// Collects lines in memory, each ended by "\n".
class StringSink : public LineSink {
 public:
  void writeLine(std::string_view line) override {
    text.append(line);
    text.push_back('\n');
  }
  void writeBytes(std::string_view bytes) override { text.append(bytes); }
  void writeLines(std::string_view lines) override { text.append(lines); }
  std::string text;
};

// A text file written through a buffer of its own: lines gather in it and
// each megabyte goes out in one write. The file is opened through the
// platform it is given. Every failure (create, write, flush, close) throws FatalError
// naming the file: a failed write is never a success.
class FileSink : public LineSink {
 public:
  enum class Mode { Replace, Append };
  FileSink(Platform& platform, std::string path, Mode mode = Mode::Replace, LineEnd end = LineEnd::Text);
  ~FileSink() override;
  FileSink(const FileSink&) = delete;
  FileSink& operator=(const FileSink&) = delete;

  void writeLine(std::string_view line) override;
  void writeBytes(std::string_view bytes) override;
  // The same writes to the file as writeLine line by line.
  void writeLines(std::string_view lines) override;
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
  std::string_view end_;  // the line end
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
