/*
 * Writes records through RecordFile into a temporary folder and compares the resulting files byte
 * by byte, then checks the messages of failed operations. A file is created first, takes records
 * one after another, may be positioned behind a given number of them to write again, may be cut
 * off at the current position, and is closed before its content is read. FakePlatform stands
 * between RecordFile and the system and can make one chosen operation fail.
 */
#include "handover/record_file.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/fatal.h"
#include "support/fake_platform.h"
#include "support/records.h"
#include "support/strings.h"
#include "support/temp_dir.h"

namespace korvat {
namespace {

using Bytes = std::vector<unsigned char>;

// A record as it must stand in the file: length, data, length.
Bytes record(const Bytes& data) {
  // The length counts the data bytes only and is built by shifts, so the expectation does not
  // depend on the byte order of the machine. Twelve bytes of data give 0C 00 00 00 on both sides,
  // 20 bytes in all.
  auto n = static_cast<std::uint32_t>(data.size());
  const Bytes length = {static_cast<unsigned char>(n), static_cast<unsigned char>(n >> 8),
                        static_cast<unsigned char>(n >> 16), static_cast<unsigned char>(n >> 24)};
  Bytes out = length;
  out.insert(out.end(), data.begin(), data.end());
  out.insert(out.end(), length.begin(), length.end());
  return out;
}

Bytes concat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

// Plain char may be signed, in which case a byte such as 0xFE would read as negative; as unsigned
// char it compares equal to the expected value.
Bytes fileBytes(const std::string& path) {
  std::string s = testing::readFile(path);
  return Bytes(s.begin(), s.end());
}

using testing::FakePlatform;
using testing::FileFault;
using testing::messageOf;

TEST(RecordFile, WritesFramedLittleEndianRecords) {
  FakePlatform platform;
  testing::TempDir dir;
  std::string path = dir.str() + "/x0.UNF";
  RecordFile f;
  f.create(platform, path);
  // The last value has four different bytes, so a wrong byte order shows, and -2 checks the two's
  // complement form.
  const std::int32_t ints[] = {1, -2, 0x01020304};
  const float reals[] = {1.0f, -1.0e12f};
  const double doubles[] = {2.0};
  f.writeRecord(std::span<const std::int32_t>(ints));
  f.writeRecord(std::span<const float>(reals));
  f.writeRecord(std::span<const double>(doubles));
  // An empty span must still produce a record, because a reader that counts records would
  // otherwise be one off.
  f.writeRecord(std::span<const std::int32_t>());
  f.close();
  EXPECT_FALSE(f.isOpen());
  Bytes want = concat({
      record({1, 0, 0, 0, 0xFE, 0xFF, 0xFF, 0xFF, 0x04, 0x03, 0x02, 0x01}),
      record({0x00, 0x00, 0x80, 0x3F, 0xA5, 0xD4, 0x68, 0xD3}),  // 1.0, -1.0E12
      record({0, 0, 0, 0, 0, 0, 0, 0x40}),
      record({}),  // L = 0: eight bytes in all
  });
  EXPECT_EQ(fileBytes(path), want);
}

TEST(RecordFile, CreateEmptiesAnOldFile) {
  FakePlatform platform;
  testing::TempDir dir;
  std::string path = dir.write("nei.UNF", "old content of an earlier run");
  RecordFile f;
  f.create(platform, path);
  f.close();
  // Nothing was written after create(), so a size of 0 shows both that the old text is gone and
  // that close() adds nothing.
  EXPECT_EQ(std::filesystem::file_size(path), 0u);
}

TEST(RecordFile, RewritingRecordFourLeavesExactlyFourRecords) {
  FakePlatform platform;
  testing::TempDir dir;
  std::string path = dir.str() + "/x0.UNF";
  const float r1[] = {1, 2, 3, 4}, r2[] = {5}, r3[] = {6}, oldLen[] = {-1, -1, -1}, extra[] = {9, 9};
  const float newLen[] = {0.5f};
  RecordFile f;
  f.create(platform, path);
  for (auto r : {std::span<const float>(r1), std::span<const float>(r2), std::span<const float>(r3),
                 std::span<const float>(oldLen), std::span<const float>(extra)})
    f.writeRecord(r);
  // The first three records take 24, 12 and 12 bytes, so writing resumes at byte 48, where the old
  // fourth record begins.
  f.seekAfterRecords(3);
  f.writeRecord(std::span<const float>(newLen));
  // The new record ends at byte 60, but the old file reaches to byte 84. Without the cut, 24 bytes
  // of the old fourth and fifth records would remain behind it.
  f.truncateHere();
  f.close();

  // Records 1-3 as written, the new fourth, nothing of the old fourth and fifth.
  EXPECT_EQ(testing::readFile(path), testing::recordBytes(std::vector<float>{1, 2, 3, 4}) +
                                         testing::recordBytes(std::vector<float>{5}) +
                                         testing::recordBytes(std::vector<float>{6}) +
                                         testing::recordBytes(std::vector<float>{0.5f}));
}

TEST(RecordFile, RecordsCanBeAppendedAfterSeeking) {
  FakePlatform platform;
  testing::TempDir dir;
  std::string path = dir.str() + "/x0.UNF";
  const std::int32_t a[] = {7};
  RecordFile f;
  f.create(platform, path);
  f.writeRecord(std::span<const std::int32_t>(a));
  f.seekAfterRecords(1);  // at the end: the next record follows
  f.writeRecord(std::span<const std::int32_t>(a));
  // Zero records to skip means the start of the file. The cut there drops both records, so the one
  // written next is the only one left.
  f.seekAfterRecords(0);
  f.truncateHere();
  f.writeRecord(std::span<const std::int32_t>(a));
  f.close();
  EXPECT_EQ(fileBytes(path), record({7, 0, 0, 0}));
}

TEST(RecordFile, FailuresAreFatalAndNameTheFile) {
  FakePlatform platform;
  testing::TempDir dir;
  std::string missing = dir.str() + "/no/such/folder/x0.UNF";
  RecordFile f;
  // Searching backwards from position 0 can match only at the start, so this compares the
  // beginning of the message and leaves the system's reason after it open.
  EXPECT_EQ(messageOf([&] { f.create(platform, missing); }).rfind(missing + ": cannot create", 0), 0u);

  std::string path = dir.str() + "/x0.UNF";
  RecordFile g;
  g.create(platform, path);
  const std::int32_t one[] = {1};
  g.writeRecord(std::span<const std::int32_t>(one));
  // The file holds one record, so the first step succeeds and the second finds the end. The
  // message names the record that could not be read and gives no system reason.
  std::string tooFew = messageOf([&] { g.seekAfterRecords(2); });
  EXPECT_EQ(tooFew, path + ": cannot read back record 2");

  // A record of 2^31 bytes does not fit its length field; nothing is written.
  std::string tooLong = messageOf([&] { g.writeRecord(std::span<const std::int32_t>(one, std::size_t{1} << 29)); });
  // 2^29 integers of 4 bytes make 2147483648 bytes, one more than the limit. The span claims that
  // size over an array of a single integer, so the refusal has to come before the values are
  // touched.
  EXPECT_EQ(tooLong, path + ": cannot write a record of 2147483648 bytes (more than 2147483647)");
  g.close();
  // Neither the failed seek nor the refused record may have changed what was already in the file.
  EXPECT_EQ(fileBytes(path), record({1, 0, 0, 0}));

  RecordFile closed;
  EXPECT_NE(messageOf([&] { closed.writeRecord(std::span<const std::int32_t>(one)); }), "");
}

// Every failure of the system is an error naming the file and its reason,
// wherever the record files meet it: creating, writing a record, reading
// records back before a rewrite, flushing, closing.
TEST(RecordFile, EveryFailureOfTheSystemIsFatalNamingTheFile) {
  const std::int32_t values[] = {1, 2, 3};
  const std::span<const std::int32_t> three(values);
  struct Case {
    const char* what;
    FileFault fault;
    const char* problem;
  };
  // For writes, the number in the fault is a byte position in the file. Each record takes 20
  // bytes, so the second has its leading count at 20 to 23, its values at 24 to 35 and its closing
  // count at 36 to 39; positions 20, 25 and 38 hit one part each. A change to the values above
  // shifts these positions.
  const Case cases[] = {
      {"permission denied", {"x0.UNF", FileFault::At::Open, 0, EACCES}, "cannot create"},
      {"the leading byte count", {"x0.UNF", FileFault::At::Write, 20, ENOSPC}, "cannot write"},
      {"the values", {"x0.UNF", FileFault::At::Write, 25, ENOSPC}, "cannot write"},
      {"the closing byte count", {"x0.UNF", FileFault::At::Write, 38, ENOSPC}, "cannot write"},
      {"reading back", {"x0.UNF", FileFault::At::Read, 0, EIO}, "cannot read back record 1"},
      {"the flush at the close", {"x0.UNF", FileFault::At::Flush, 0, EIO}, "cannot write"},
      {"the close", {"x0.UNF", FileFault::At::Close, 0, EDQUOT}, "cannot write"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing::TempDir dir;
    FakePlatform fake;
    fake.faults = {c.fault};
    const std::string path = dir.str() + "/x0.UNF";
    RecordFile f;
    // Two records of 20 bytes, a record read back and rewritten, closed.
    const std::string message = messageOf([&] {
      // One sequence serves all cases: create() meets the failing open, the second record the
      // failing writes, seekAfterRecords() the failing read, and close() the failing flush and
      // close.
      f.create(fake, path);
      f.writeRecord(three);
      f.writeRecord(three);
      f.seekAfterRecords(1);
      f.writeRecord(three);
      f.truncateHere();
      f.close();
    });
    // The whole message is compared, so the path, the problem and the reason for the injected
    // error number must each appear once and in this order.
    EXPECT_EQ(message, path + ": " + c.problem + ": " + std::strerror(c.fault.error));
  }
}
}  // namespace
}  // namespace korvat
