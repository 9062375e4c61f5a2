#include "platform/line_sink.h"

#include <cerrno>
#include <cstring>

#include "platform/fatal.h"

namespace korvat {

namespace {
constexpr std::size_t kFileBuffer = 1 << 20;
}

FileSink::FileSink(std::string path, Mode mode) : path_(std::move(path)) {
  file_ = std::fopen(path_.c_str(), mode == Mode::Append ? "ab" : "wb");
  if (!file_) fail(kCannotCreate);
  std::setvbuf(file_, nullptr, _IOFBF, kFileBuffer);
}

FileSink::~FileSink() {
  if (file_) std::fclose(file_);
}

void FileSink::fail(FileProblem problem) {
  const int err = errno;
  if (file_) {
    std::fclose(file_);
    file_ = nullptr;
  }
  fileFailure(path_, problem, err);
}

void FileSink::writeLine(std::string_view line) {
  if (!file_) {
    errno = EBADF;
    fail(kCannotWrite);
  }
  if (std::fwrite(line.data(), 1, line.size(), file_) != line.size() || std::fputc('\n', file_) == EOF)
    fail(kCannotWrite);
}

void FileSink::close() {
  if (!file_) return;
  bool bad = std::fflush(file_) != 0 || std::ferror(file_);
  int err = errno;
  bool closeFailed = std::fclose(file_) != 0;
  file_ = nullptr;
  if (bad || closeFailed) {
    errno = bad ? err : errno;
    fail(kCannotWrite);
  }
}

void StreamSink::writeLine(std::string_view line) {
  if (std::fwrite(line.data(), 1, line.size(), stream_) != line.size() || std::fputc('\n', stream_) == EOF) {
    fileFailure(name_, kCannotWrite, errno);
  }
}

}  // namespace korvat
