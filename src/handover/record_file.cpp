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

constexpr FileProblem kCannotSeek{"cannot seek", "nu pot pozitiona"};
constexpr FileProblem kCannotTruncate{"cannot truncate", "nu pot trunchia"};
constexpr FileProblem kNotOpen{"the file is not open", "fisierul nu este deschis"};

[[noreturn]] void fail(const std::string& path, FileProblem problem, int err) { fileFailure(path, problem, err); }

// A record of x0.UNF read back before it is rewritten: it cannot be read, or
// its two byte counts do not agree.
[[noreturn]] void badRecord(const std::string& path, int record, bool unreadable, int err) {
  const std::string n = std::to_string(record);
  std::string en = unreadable ? "cannot read back record " + n : "record " + n + " has a bad length";
  std::string ro = unreadable ? "nu pot reciti inregistrarea " + n : "inregistrarea " + n + " are o lungime gresita";
  if (err != 0) {
    en += std::string(": ") + std::strerror(err);
    ro += std::string(": ") + std::strerror(err);
  }
  throw FatalError(path, 0, en, ro);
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
  if (!file_) fail(path_, kCannotCreate, errno);
}

void RecordFile::writeBytes(const void* data, std::size_t size) {
  if (!file_) fail(path_, kNotOpen, 0);
  if (size == 0) return;
  if (std::fwrite(data, 1, size, file_) != size) fail(path_, kCannotWrite, errno);
}

void RecordFile::writeFrame(std::uint64_t bytes) {
  unsigned char frame[4];
  storeLittle(frame, static_cast<std::uint32_t>(bytes));
  writeBytes(frame, sizeof frame);
}

void RecordFile::writeValues(const void* values, std::size_t count, std::size_t size) {
  const std::uint64_t bytes = static_cast<std::uint64_t>(count) * size;
  if (bytes > kMaxRecordBytes)
    throw FatalError(path_, 0, "cannot write a record of " + std::to_string(bytes) + " bytes (more than 2147483647)",
                     "nu pot scrie o inregistrare de " + std::to_string(bytes) + " octeti (peste 2147483647)");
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
  if (!file_) fail(path_, kNotOpen, 0);
  if (std::fflush(file_) != 0) fail(path_, kCannotWrite, errno);
  if (std::fseek(file_, 0, SEEK_SET) != 0) fail(path_, kCannotSeek, errno);
  long position = 0;
  for (int record = 1; record <= n; ++record) {
    unsigned char head[4], tail[4];
    if (std::fread(head, 1, 4, file_) != 4) badRecord(path_, record, true, std::ferror(file_) ? errno : 0);
    std::uint32_t length = loadLittle32(head);
    if (length > kMaxRecordBytes) badRecord(path_, record, false, 0);
    if (std::fseek(file_, static_cast<long>(length), SEEK_CUR) != 0) fail(path_, kCannotSeek, errno);
    if (std::fread(tail, 1, 4, file_) != 4) badRecord(path_, record, true, std::ferror(file_) ? errno : 0);
    if (loadLittle32(tail) != length) badRecord(path_, record, false, 0);
    position += 8 + static_cast<long>(length);
  }
  // A seek is needed between reading and writing a stream.
  if (std::fseek(file_, position, SEEK_SET) != 0) fail(path_, kCannotSeek, errno);
}

void RecordFile::truncateHere() {
  if (!file_) fail(path_, kNotOpen, 0);
  if (std::fflush(file_) != 0) fail(path_, kCannotWrite, errno);
  long position = std::ftell(file_);
  if (position < 0) fail(path_, kCannotTruncate, errno);
  if (::ftruncate(::fileno(file_), static_cast<off_t>(position)) != 0) fail(path_, kCannotTruncate, errno);
}

void RecordFile::close() {
  if (!file_) return;
  bool bad = std::fflush(file_) != 0 || std::ferror(file_) != 0;
  int err = errno;
  bool closeFailed = std::fclose(file_) != 0;
  if (closeFailed && !bad) err = errno;
  file_ = nullptr;
  if (bad || closeFailed) fail(path_, kCannotWrite, err);
}

}  // namespace korvat
