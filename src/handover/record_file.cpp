/*
 * Writes records framed by their byte count and reads those counts back to find where a later
 * record begins. Every write goes through writeBytes, which moves position_ on by the bytes
 * written; seekAfterRecords sets it from the counts it walks over, and truncateHere cuts the file
 * there. create has to come first, since writing, positioning and truncating throw when no file is
 * open.
 */
#include "handover/record_file.h"

#include <limits>
#include <string>

#include "platform/fatal.h"
#include "platform/platform.h"

namespace korvat {

namespace {

// The byte count of a record is a signed 32-bit integer in the file.
constexpr std::uint64_t kMaxRecordBytes = static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max());
constexpr std::uint64_t kFrameBytes = 4;

constexpr FileProblem kCannotSeek{"cannot seek", "nu pot pozitiona"};
constexpr FileProblem kCannotTruncate{"cannot truncate", "nu pot trunchia"};
constexpr FileProblem kNotOpen{"the file is not open", "fisierul nu este deschis"};

// A record of x0.UNF read back before it is rewritten: it cannot be read, or
// its two byte counts do not agree.
[[noreturn]] void badRecord(const std::string& path, int record, bool unreadable, const Status& status = {}) {
  const std::string n = std::to_string(record);
  Bilingual<std::string> problem = unreadable ? Bilingual<std::string>{"cannot read back record " + n,
                                                                       "nu pot reciti inregistrarea " + n}
                                              : Bilingual<std::string>{"record " + n + " has a bad length",
                                                                       "inregistrarea " + n + " are o lungime gresita"};
  // The system's own text, when there is one, is added to both languages alike.
  if (const std::string own = status.systemText(); !own.empty()) {
    const std::string reason = ": " + own;
    problem.en += reason;
    problem.ro += reason;
  }
  throw FatalError(path, 0, std::move(problem));
}

// Builds the count from its bytes, lowest first: 12, 0, 0, 0 gives 12. Each byte is widened before
// its shift, so that a top byte of 128 or more does not overflow a signed int.
std::uint32_t loadLittle32(const unsigned char* in) {
  return static_cast<std::uint32_t>(in[0]) | static_cast<std::uint32_t>(in[1]) << 8 |
         static_cast<std::uint32_t>(in[2]) << 16 | static_cast<std::uint32_t>(in[3]) << 24;
}

}  // namespace

RecordFile::~RecordFile() = default;

void RecordFile::create(Platform& platform, const std::string& path) {
  file_.reset();
  path_ = path;
  position_ = 0;
  if (const Status opened = platform.openFile(path_, FileMode::ReadWrite, file_); !opened.ok())
    fileFailure(path_, kCannotCreate, opened);
}

void RecordFile::requireOpen() const {
  if (!file_) fileFailure(path_, kNotOpen);
}

void RecordFile::writeBytes(const void* data, std::size_t size) {
  requireOpen();
  // An empty record may come with a null pointer, so nothing is passed on; writeValues still
  // frames it with two counts of 0.
  if (size == 0) return;
  if (const Status written = file_->write(data, size); !written.ok()) fileFailure(path_, kCannotWrite, written);
  position_ += size;
}

void RecordFile::writeFrame(std::uint64_t bytes) {
  const auto frame = static_cast<std::uint32_t>(bytes);
  writeBytes(&frame, sizeof frame);
}

void RecordFile::writeValues(const void* values, std::size_t count, std::size_t size) {
  const std::uint64_t bytes = static_cast<std::uint64_t>(count) * size;
  // Checked before the first count goes out, so that a record too long for its count leaves
  // nothing of itself in the file.
  if (bytes > kMaxRecordBytes)
    throw FatalError(path_, 0,
                     {"cannot write a record of " + std::to_string(bytes) + " bytes (more than 2147483647)",
                      "nu pot scrie o inregistrare de " + std::to_string(bytes) + " octeti (peste 2147483647)"});
  writeFrame(bytes);
  writeBytes(values, static_cast<std::size_t>(bytes));
  writeFrame(bytes);
}

void RecordFile::seekTo(std::uint64_t offset) {
  if (const Status sought = file_->seek(offset); !sought.ok()) fileFailure(path_, kCannotSeek, sought);
}

std::uint32_t RecordFile::readFrame(int record, std::uint64_t offset) {
  seekTo(offset);
  unsigned char frame[kFrameBytes];
  std::size_t got = 0;
  const Status read = file_->read(frame, sizeof frame, got);
  if (!read.ok() || got != sizeof frame) badRecord(path_, record, true, read);
  return loadLittle32(frame);
}

// Walks the first n records by their counts, comparing the one before the data with the one after.
// A record of 12 bytes at offset 0 has its closing count at 16, and the next record starts at 20.
// With n of 0 the position is the start of the file. position_ changes only once the whole walk
// has succeeded.
void RecordFile::seekAfterRecords(int n) {
  requireOpen();
  // What is still in the stream's buffer goes to the file first.
  if (const Status flushed = file_->flush(); !flushed.ok()) fileFailure(path_, kCannotWrite, flushed);
  std::uint64_t position = 0;
  for (int record = 1; record <= n; ++record) {
    const std::uint32_t length = readFrame(record, position);
    if (length > kMaxRecordBytes) badRecord(path_, record, false);
    if (readFrame(record, position + kFrameBytes + length) != length) badRecord(path_, record, false);
    position += 2 * kFrameBytes + length;
  }
  // A seek is needed between reading and writing a stream.
  seekTo(position);
  position_ = position;
}

void RecordFile::truncateHere() {
  requireOpen();
  // The rewritten record may still be in the stream's buffer; it has to reach the file before the
  // length is set.
  if (const Status flushed = file_->flush(); !flushed.ok()) fileFailure(path_, kCannotWrite, flushed);
  if (const Status cut = file_->truncate(position_); !cut.ok()) fileFailure(path_, kCannotTruncate, cut);
}

void RecordFile::close() { closeChecked(file_, path_); }

}  // namespace korvat
