#include "unf/record_file.h"

namespace korvat {

// Placeholder until the record files are built.
RecordFile::~RecordFile() {}
void RecordFile::create(const std::string& path) { path_ = path; }
void RecordFile::writeRecord(std::span<const std::int32_t>) {}
void RecordFile::writeRecord(std::span<const float>) {}
void RecordFile::writeRecord(std::span<const double>) {}
void RecordFile::seekAfterRecords(int) {}
void RecordFile::truncateHere() {}
void RecordFile::close() {}

}  // namespace korvat
