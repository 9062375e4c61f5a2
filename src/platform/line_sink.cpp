#include "platform/line_sink.h"

#include <cerrno>
#include <cstring>

#include "platform/fatal.h"
#include "platform/platform.h"

namespace korvat {

namespace {
// One write per megabyte of lines: larger buffers gain nothing measurable
// (bench/sink_bench.cpp).
constexpr std::size_t kFileBuffer = std::size_t{1} << 20;
}  // namespace

void LineSink::writeLines(std::string_view lines) {
  while (!lines.empty()) {
    const std::size_t end = lines.find('\n');
    writeLine(lines.substr(0, end));
    if (end == std::string_view::npos) return;
    lines.remove_prefix(end + 1);
  }
}

FileSink::FileSink(Platform& platform, std::string path, Mode mode, LineEnd end)
    : path_(std::move(path)), end_(end == LineEnd::Text ? kTextLineEnd : std::string_view("\n")) {
  const Status opened = platform.openFile(path_, mode == Mode::Append ? FileMode::Append : FileMode::Replace, file_);
  if (!opened.ok()) fail(kCannotCreate, opened);
  buffer_ = std::make_unique_for_overwrite<char[]>(kFileBuffer);
}

FileSink::~FileSink() {
  // Not closed (a run that stops on an exception): what was written still
  // reaches the file, as far as it can; the file closes with file_.
  if (file_ && used_ > 0) (void)file_->write(buffer_.get(), used_);
}

void FileSink::fail(FileProblem problem, const Status& status) {
  file_.reset();
  used_ = 0;
  fileFailure(path_, problem, status);
}

void FileSink::writeOut(const void* data, std::size_t size) {
  if (const Status written = file_->write(data, size); !written.ok()) fail(kCannotWrite, written);
}

void FileSink::writeBuffer() {
  if (used_ > 0) writeOut(buffer_.get(), used_);
  used_ = 0;
}

void FileSink::writeLine(std::string_view line) {
  if (!file_) fail(kCannotWrite, Status::ofSystemError(EBADF));
  if (line.size() + end_.size() > kFileBuffer - used_) {
    writeBuffer();
    if (line.size() + end_.size() > kFileBuffer) {
      // A line longer than the buffer goes out by itself.
      writeOut(line.data(), line.size());
      writeOut(end_.data(), end_.size());
      return;
    }
  }
  if (!line.empty()) std::memcpy(buffer_.get() + used_, line.data(), line.size());
  used_ += line.size();
  for (const char c : end_) buffer_[used_++] = c;
}

void FileSink::writeLines(std::string_view lines) {
  // Lines copied whole keep their line feeds: a file of CR LF lines takes
  // them one by one.
  if (end_.size() != 1) return LineSink::writeLines(lines);
  while (!lines.empty()) {
    if (!file_) fail(kCannotWrite, Status::ofSystemError(EBADF));
    const std::size_t room = kFileBuffer - used_;
    // The lines that fit in what is left of the buffer go in at once; the
    // next one goes through writeLine, which writes the buffer out first.
    const std::size_t fit = lines.size() <= room ? lines.size() : lines.substr(0, room).rfind('\n') + 1;
    if (fit == 0) {
      const std::size_t end = lines.find('\n');
      writeLine(lines.substr(0, end));
      if (end == std::string_view::npos) return;
      lines.remove_prefix(end + 1);
      continue;
    }
    std::memcpy(buffer_.get() + used_, lines.data(), fit);
    used_ += fit;
    lines.remove_prefix(fit);
  }
}

void FileSink::close() {
  if (!file_) return;
  writeBuffer();
  used_ = 0;
  closeChecked(file_, path_);
}

void FileSink::writeBytes(std::string_view bytes) {
  if (!file_) fail(kCannotWrite, Status::ofSystemError(EBADF));
  if (bytes.size() > kFileBuffer - used_) {
    writeBuffer();
    if (bytes.size() > kFileBuffer) {
      // Bytes more than the buffer holds go out by themselves.
      writeOut(bytes.data(), bytes.size());
      return;
    }
  }
  if (!bytes.empty()) std::memcpy(buffer_.get() + used_, bytes.data(), bytes.size());
  used_ += bytes.size();
}

void StreamSink::writeBytes(std::string_view bytes) {
  if (std::fwrite(bytes.data(), 1, bytes.size(), stream_) != bytes.size())
    fileFailure(name_, kCannotWrite, Status::ofSystemError(errno));
}

void StreamSink::writeLine(std::string_view line) {
  if (std::fwrite(line.data(), 1, line.size(), stream_) != line.size() || std::fputc('\n', stream_) == EOF) {
    fileFailure(name_, kCannotWrite, Status::ofSystemError(errno));
  }
}

}  // namespace korvat
