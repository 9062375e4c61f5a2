// Unformatted sequential record files for the later stages of the suite:
// every record is its data framed by the 4-byte little-endian byte count
// before and after. The values are written as they lie in memory: the build
// holds only on little-endian hosts. The file is opened through the active
// platform.
#pragma once

#include <bit>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <type_traits>

#include "platform/system_file.h"

static_assert(std::endian::native == std::endian::little,
              "the record files are written as the values lie in memory: little-endian");

namespace korvat {

class Platform;

class RecordFile {
 public:
  RecordFile() = default;
  ~RecordFile();
  RecordFile(const RecordFile&) = delete;
  RecordFile& operator=(const RecordFile&) = delete;

  // Creates the file, or empties an existing one. FatalError naming the file
  // when it cannot be created.
  void create(Platform& platform, const std::string& path);
  bool isOpen() const { return file_ != nullptr; }

  // Appends one record of 32-bit integers, 32-bit reals or 64-bit reals at
  // the present position. A record of more than 2^31 - 1 bytes, or a failed
  // write, is a FatalError naming the file.
  template <class T>
    requires(std::is_same_v<T, std::int32_t> || std::is_same_v<T, float> || std::is_same_v<T, double>)
  void writeRecord(std::span<const T> values) {
    writeValues(values.data(), values.size(), sizeof(T));
  }

  // Positions the file right after its first n records (read back from the
  // file), so that the next record replaces whatever followed them.
  void seekAfterRecords(int n);

  // Cuts the file at the present position (after a rewritten record).
  void truncateHere();

  // Flushes and closes; a failure is a FatalError naming the file.
  void close();

 private:
  // One record of `count` values of `size` bytes each (4 or 8).
  void writeValues(const void* values, std::size_t count, std::size_t size);
  void writeBytes(const void* data, std::size_t size);
  void writeFrame(std::uint64_t bytes);
  // The 4-byte count at `offset` of a record being read back.
  std::uint32_t readFrame(int record, std::uint64_t offset);
  void seekTo(std::uint64_t offset);
  void requireOpen() const;
  std::string path_;
  std::unique_ptr<SystemFile> file_;
  std::uint64_t position_ = 0;  // where the next write goes
};

}  // namespace korvat
