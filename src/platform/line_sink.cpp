#include "platform/line_sink.h"

#include <cerrno>
#include <cstring>

#include "platform/fatal.h"

namespace korvat {

namespace {
// One write per megabyte of lines: larger buffers gain nothing measurable
// (bench/sink_bench.cpp).
constexpr std::size_t kFileBuffer = std::size_t{1} << 20;
}  // namespace

FileSink::FileSink(std::string path, Mode mode) : path_(std::move(path)) {
  file_ = std::fopen(path_.c_str(), mode == Mode::Append ? "ab" : "wb");
  if (!file_) fail(kCannotCreate);
  std::setvbuf(file_, nullptr, _IONBF, 0);
  buffer_ = std::make_unique_for_overwrite<char[]>(kFileBuffer);
}

FileSink::~FileSink() {
  if (!file_) return;
  // Not closed (a run that stops on an exception): what was written still
  // reaches the file, as far as it can.
  if (used_ > 0) std::fwrite(buffer_.get(), 1, used_, file_);
  std::fclose(file_);
}

void FileSink::fail(FileProblem problem) {
  const int err = errno;
  if (file_) {
    std::fclose(file_);
    file_ = nullptr;
  }
  used_ = 0;
  fileFailure(path_, problem, err);
}

void FileSink::writeBuffer() {
  if (used_ > 0 && std::fwrite(buffer_.get(), 1, used_, file_) != used_) fail(kCannotWrite);
  used_ = 0;
}

void FileSink::writeLine(std::string_view line) {
  if (!file_) {
    errno = EBADF;
    fail(kCannotWrite);
  }
  if (line.size() + 1 > kFileBuffer - used_) {
    writeBuffer();
    if (line.size() + 1 > kFileBuffer) {
      // A line longer than the buffer goes out by itself.
      if (std::fwrite(line.data(), 1, line.size(), file_) != line.size() || std::fputc('\n', file_) == EOF)
        fail(kCannotWrite);
      return;
    }
  }
  if (!line.empty()) std::memcpy(buffer_.get() + used_, line.data(), line.size());
  used_ += line.size();
  buffer_[used_++] = '\n';
}

void FileSink::close() {
  if (!file_) return;
  writeBuffer();
  bool bad = std::fflush(file_) != 0 || std::ferror(file_);
  int err = errno;
  bool closeFailed = std::fclose(file_) != 0;
  file_ = nullptr;
  if (bad || closeFailed) {
    errno = bad ? err : errno;
    fail(kCannotWrite);
  }
}

void FileSink::writeBytes(std::string_view bytes) {
  if (!file_) {
    errno = EBADF;
    fail(kCannotWrite);
  }
  if (bytes.size() > kFileBuffer - used_) {
    writeBuffer();
    if (bytes.size() > kFileBuffer) {
      if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) fail(kCannotWrite);
      return;
    }
  }
  if (!bytes.empty()) std::memcpy(buffer_.get() + used_, bytes.data(), bytes.size());
  used_ += bytes.size();
}

void StreamSink::writeBytes(std::string_view bytes) {
  if (std::fwrite(bytes.data(), 1, bytes.size(), stream_) != bytes.size()) fileFailure(name_, kCannotWrite, errno);
}

void StreamSink::writeLine(std::string_view line) {
  if (std::fwrite(line.data(), 1, line.size(), stream_) != line.size() || std::fputc('\n', stream_) == EOF) {
    fileFailure(name_, kCannotWrite, errno);
  }
}

}  // namespace korvat
