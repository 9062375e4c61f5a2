#include "handover/record_file.h"

#include <unistd.h>

#include <array>
#include <bit>
#include <cerrno>
#include <cstring>
#include <limits>
#include <string>

#include "platform/fatal.h"

namespace korvat {

namespace {

constexpr std::uint64_t kMaxRecordBytes = static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max());

[[noreturn]] void fail(const std::string& path, const std::string& what, int err) {
  std::string message = path + ": " + what;
  if (err != 0) message += std::string(": ") + std::strerror(err);
  throw FatalError(message);
}

template <typename U>
void storeLittle(unsigned char* out, U bits) {
  for (std::size_t b = 0; b < sizeof(U); ++b) out[b] = static_cast<unsigned char>(bits >> (8 * b));
}

std::uint32_t loadLittle32(const unsigned char* in) {
  return static_cast<std::uint32_t>(in[0]) | static_cast<std::uint32_t>(in[1]) << 8 |
         static_cast<std::uint32_t>(in[2]) << 16 | static_cast<std::uint32_t>(in[3]) << 24;
}

}  // namespace

RecordFile::~RecordFile() {
  if (file_) std::fclose(file_);
}

void RecordFile::create(const std::string& path) {
  if (file_) std::fclose(file_);
  path_ = path;
  file_ = std::fopen(path_.c_str(), "w+b");
  if (!file_) fail(path_, "cannot create", errno);
}

void RecordFile::writeBytes(const void* data, std::size_t size) {
  if (!file_) fail(path_, "cannot write: the file is not open", 0);
  if (size == 0) return;
  if (std::fwrite(data, 1, size, file_) != size) fail(path_, "cannot write", errno);
}

void RecordFile::writeFrame(std::uint64_t bytes) {
  unsigned char frame[4];
  storeLittle(frame, static_cast<std::uint32_t>(bytes));
  writeBytes(frame, sizeof frame);
}

void RecordFile::writeValues(const void* values, std::size_t count, std::size_t size) {
  const std::uint64_t bytes = static_cast<std::uint64_t>(count) * size;
  if (bytes > kMaxRecordBytes)
    fail(path_, "cannot write a record of " + std::to_string(bytes) + " bytes (more than 2147483647)", 0);
  writeFrame(bytes);
  if constexpr (std::endian::native == std::endian::little) {
    writeBytes(values, static_cast<std::size_t>(bytes));
  } else {
    // Each value's bytes reversed, a buffer at a time, so that the file is
    // the same whatever the host.
    const auto* in = static_cast<const unsigned char*>(values);
    std::array<unsigned char, 8192> buffer;
    std::size_t used = 0;
    for (std::size_t v = 0; v < count; ++v, in += size) {
      for (std::size_t b = 0; b < size; ++b) buffer[used + b] = in[size - 1 - b];
      used += size;
      if (used == buffer.size()) {
        writeBytes(buffer.data(), used);
        used = 0;
      }
    }
    writeBytes(buffer.data(), used);
  }
  writeFrame(bytes);
}

void RecordFile::seekAfterRecords(int n) {
  if (!file_) fail(path_, "cannot read back: the file is not open", 0);
  if (std::fflush(file_) != 0) fail(path_, "cannot write", errno);
  if (std::fseek(file_, 0, SEEK_SET) != 0) fail(path_, "cannot seek", errno);
  long position = 0;
  for (int record = 1; record <= n; ++record) {
    unsigned char head[4], tail[4];
    std::string which = "record " + std::to_string(record);
    if (std::fread(head, 1, 4, file_) != 4) fail(path_, "cannot read back " + which, std::ferror(file_) ? errno : 0);
    std::uint32_t length = loadLittle32(head);
    if (length > kMaxRecordBytes) fail(path_, which + " has a bad length", 0);
    if (std::fseek(file_, static_cast<long>(length), SEEK_CUR) != 0) fail(path_, "cannot seek", errno);
    if (std::fread(tail, 1, 4, file_) != 4) fail(path_, "cannot read back " + which, std::ferror(file_) ? errno : 0);
    if (loadLittle32(tail) != length) fail(path_, which + " has a bad length", 0);
    position += 8 + static_cast<long>(length);
  }
  // A seek is needed between reading and writing a stream.
  if (std::fseek(file_, position, SEEK_SET) != 0) fail(path_, "cannot seek", errno);
}

void RecordFile::truncateHere() {
  if (!file_) fail(path_, "cannot truncate: the file is not open", 0);
  if (std::fflush(file_) != 0) fail(path_, "cannot write", errno);
  long position = std::ftell(file_);
  if (position < 0) fail(path_, "cannot truncate", errno);
  if (::ftruncate(::fileno(file_), static_cast<off_t>(position)) != 0) fail(path_, "cannot truncate", errno);
}

void RecordFile::close() {
  if (!file_) return;
  bool bad = std::fflush(file_) != 0 || std::ferror(file_) != 0;
  int err = errno;
  bool closeFailed = std::fclose(file_) != 0;
  if (closeFailed && !bad) err = errno;
  file_ = nullptr;
  if (bad || closeFailed) fail(path_, "cannot write", err);
}

}  // namespace korvat
