// Unformatted sequential record files for the later stages of the suite:
// every record is its data framed by the 4-byte little-endian byte count
// before and after. Values are written little-endian whatever the host.
#pragma once

#include <cstdint>
#include <cstdio>
#include <span>
#include <string>

namespace korvat {

class RecordFile {
 public:
  RecordFile() = default;
  ~RecordFile();
  RecordFile(const RecordFile&) = delete;
  RecordFile& operator=(const RecordFile&) = delete;

  // Creates the file, or empties an existing one. FatalError naming the file
  // when it cannot be created.
  void create(const std::string& path);
  bool isOpen() const { return file_ != nullptr; }

  // Appends one record at the present position. A record of more than
  // 2^31 - 1 bytes, or a failed write, is a FatalError naming the file.
  void writeRecord(std::span<const std::int32_t> values);
  void writeRecord(std::span<const float> values);
  void writeRecord(std::span<const double> values);

  // Positions the file right after its first n records (read back from the
  // file), so that the next record replaces whatever followed them.
  void seekAfterRecords(int n);

  // Cuts the file at the present position (after a rewritten record).
  void truncateHere();

  // Flushes and closes; a failure is a FatalError naming the file.
  void close();

 private:
  void writeBytes(const void* data, std::size_t size);
  void writeFrame(std::uint64_t bytes);
  std::string path_;
  std::FILE* file_ = nullptr;
};

}  // namespace korvat
