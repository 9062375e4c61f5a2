// Files on the real file system, shared by every platform: the stdio streams
// the sinks and record files write through, the whole-file read of the
// structure file, what a path names, the listing of a folder, and the
// memory the system can still give.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <limits>
#include <new>
#include <system_error>

#include "platform/huge_pages.h"
#include "platform/meminfo.h"
#include "platform/platform.h"

namespace korvat {

namespace {

// The status of the call that just failed; EIO when the call set no number.
Status lastError() { return Status::ofSystemError(errno != 0 ? errno : EIO); }

// Owns the stream it is given and closes it exactly once, through close or else in the destructor,
// so copying is deleted. Each method that reports through errno clears it first, because lastError
// would otherwise pick up the number of an older failure.
class StdioFile final : public SystemFile {
 public:
  explicit StdioFile(std::FILE* file) : file_(file) {}
  ~StdioFile() override {
    if (file_) std::fclose(file_);
  }
  StdioFile(const StdioFile&) = delete;
  StdioFile& operator=(const StdioFile&) = delete;

  Status write(const void* data, std::size_t size) override {
    errno = 0;
    if (size > 0 && std::fwrite(data, 1, size, file_) != size) return lastError();
    return {};
  }
  // A short count without a stream error is the end of the file and gives an OK status, so the
  // caller must look at got as well as at the status. On a ReadWrite stream the C library requires
  // a seek or a flush between writing and reading.
  Status read(void* data, std::size_t size, std::size_t& got) override {
    errno = 0;
    got = std::fread(data, 1, size, file_);
    return got < size && std::ferror(file_) ? lastError() : Status();
  }
  Status seek(std::uint64_t offset) override {
    errno = 0;
    // off_t is signed: a larger offset would turn negative in the cast, so it is refused with
    // EINVAL before the call.
    if (offset > static_cast<std::uint64_t>(std::numeric_limits<off_t>::max())) return Status::ofSystemError(EINVAL);
    return ::fseeko(file_, static_cast<off_t>(offset), SEEK_SET) == 0 ? Status() : lastError();
  }
  Status truncate(std::uint64_t size) override {
    // ftruncate works on the descriptor and knows nothing of bytes still in the stream's buffer.
    // Without this flush they would be written after the cut and could lengthen the file again.
    if (Status flushed = flush(); !flushed.ok()) return flushed;
    if (size > static_cast<std::uint64_t>(std::numeric_limits<off_t>::max())) return Status::ofSystemError(EINVAL);
    return ::ftruncate(::fileno(file_), static_cast<off_t>(size)) == 0 ? Status() : lastError();
  }
  Status flush() override {
    errno = 0;
    // The error mark of a stream stays set after a failed write, so a flush with nothing left to
    // do still reports it. errno was cleared above, so such an earlier failure comes out as EIO.
    return std::fflush(file_) != 0 || std::ferror(file_) != 0 ? lastError() : Status();
  }
  Status close() override {
    errno = 0;
    std::FILE* closing = file_;
    // fclose ends the stream even when it reports a failure. The member is emptied first so that
    // the destructor does not close it again; no other method may be called after this.
    file_ = nullptr;
    return std::fclose(closing) == 0 ? Status() : lastError();
  }

 private:
  std::FILE* file_;
};

// The meminfo line "Name:   1234 kB" in bytes.
std::optional<std::uint64_t> meminfoField(std::string_view text, std::string_view name) {
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find('\n', at);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(at, end - at);
    at = end + 1;
    // The colon must follow the name directly, so that a longer field name beginning with the same
    // letters does not match.
    if (line.size() <= name.size() || line.substr(0, name.size()) != name || line[name.size()] != ':') continue;
    // For "MemAvailable:   2048 kB" the colon is at 12 and the digits start at 16; from_chars
    // stops at the space after 2048, and the result is 2097152.
    std::size_t digits = line.find_first_not_of(' ', name.size() + 1);
    if (digits == std::string_view::npos) return std::nullopt;
    std::uint64_t kib = 0;
    auto [rest, ec] = std::from_chars(line.data() + digits, line.data() + line.size(), kib);
    // A number that is malformed, or whose product with 1024 would not fit 64 bits, counts as not
    // known rather than as a wrapped value.
    if (ec != std::errc() || kib > std::numeric_limits<std::uint64_t>::max() / 1024) return std::nullopt;
    return kib * 1024;
  }
  return std::nullopt;
}

}  // namespace

// Without MemAvailable there is no answer, but a missing SwapFree just counts as 0. With 3 GiB
// available and 1 GiB of free swap the result is 4 GiB.
std::optional<std::uint64_t> obtainableMemory(std::string_view meminfo) {
  const std::optional<std::uint64_t> available = meminfoField(meminfo, "MemAvailable");
  if (!available) return std::nullopt;
  const std::uint64_t swap = meminfoField(meminfo, "SwapFree").value_or(0);
  // The swap added is cut to the room left below the largest 64-bit value, so the sum cannot wrap
  // to a small number.
  return *available + std::min(swap, std::numeric_limits<std::uint64_t>::max() - *available);
}

Status Platform::openFile(const std::string& path, FileMode mode, std::unique_ptr<SystemFile>& file) {
  // A file the caller still held is closed before the new one is opened, and after a failure the
  // pointer is empty.
  file.reset();
  // Append keeps what the file holds, while Replace and ReadWrite both empty an existing file; all
  // three create a missing one.
  const char* how = mode == FileMode::Append ? "ab" : mode == FileMode::Replace ? "wb" : "w+b";
  errno = 0;
  std::FILE* opened = std::fopen(path.c_str(), how);
  if (!opened) return lastError();
  // The line sinks gather a megabyte of lines themselves.
  if (mode != FileMode::ReadWrite) std::setvbuf(opened, nullptr, _IONBF, 0);
  file = std::make_unique<StdioFile>(opened);
  return {};
}

LoadedFile Platform::readWholeFile(const std::string& path) {
  LoadedFile loaded;
  errno = 0;
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) {
    loaded.failure = LoadedFile::Failure::CannotOpen;
    loaded.status = lastError();
    return loaded;
  }
  try {
    // One read of the size the file has now (the buffer is not filled with
    // zeros first), then whatever may follow it: a file that grows, or one
    // whose size is not known in advance.
    std::error_code ec;
    // The overload with an error code does not throw for an unknown size; the start capacity of 64
    // KiB then stands.
    const auto size = std::filesystem::file_size(path, ec);
    constexpr std::size_t kUnknownSizeStart = std::size_t{1} << 16;
    constexpr std::uintmax_t kSizeBeyondReason = std::uintmax_t{1} << 62;
    std::size_t capacity = kUnknownSizeStart;
    // The extra byte lets one read show the end: a file of 100 bytes gets a capacity of 101, fread
    // returns 100, and the loop stops without a second buffer.
    if (!ec && size < kSizeBeyondReason) capacity = static_cast<std::size_t>(size) + 1;
    for (;;) {
      auto grown = std::make_unique_for_overwrite<char[]>(capacity);
      adviseHugePages(grown.get(), capacity);
      // The old buffer stays owned by loaded until its bytes are copied, so a failed allocation
      // above loses nothing already read.
      if (loaded.size > 0) std::memcpy(grown.get(), loaded.bytes.get(), loaded.size);
      loaded.bytes = std::move(grown);
      loaded.size += std::fread(loaded.bytes.get() + loaded.size, 1, capacity - loaded.size, file);
      // A full buffer without error or end mark means that more may follow, so the next round
      // doubles the capacity and reads on behind loaded.size.
      if (loaded.size < capacity || std::ferror(file) || std::feof(file)) break;
      capacity *= 2;
    }
  } catch (const std::bad_alloc&) {
    std::fclose(file);
    loaded.failure = LoadedFile::Failure::OutOfMemory;
    loaded.status = Status::ofSystemError(ENOMEM);
    return loaded;
  }
  const bool bad = std::ferror(file) != 0;
  // Taken before fclose, which may set errno itself.
  const int err = errno;
  std::fclose(file);
  if (bad) {
    loaded.failure = LoadedFile::Failure::CannotRead;
    loaded.status = Status::ofSystemError(err != 0 ? err : EIO);
  }
  return loaded;
}

Status Platform::readableFile(const std::string& path) {
  struct stat st {};
  errno = 0;
  if (::stat(path.c_str(), &st) != 0) return lastError();
  // access can grant reading on a folder too, so folders are turned away here.
  if (S_ISDIR(st.st_mode)) return Status::ofSystemError(EISDIR);
  errno = 0;
  return ::access(path.c_str(), R_OK) == 0 ? Status() : lastError();
}

// Device and inode together name a file, so links and different spellings of one path compare as
// the same. If either path cannot be examined the answer is false.
bool Platform::sameFile(const std::string& a, const std::string& b) {
  struct stat sa {}, sb {};
  return ::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
         sa.st_ino == sb.st_ino;
}

// Gives bare names in the order the system lists them, not sorted. A link to a regular file counts
// as one; an entry whose type cannot be read is left out without failing the listing.
std::optional<std::vector<std::string>> Platform::filesIn(const std::string& folder) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::directory_iterator it(folder, ec);
  if (ec) return std::nullopt;
  std::vector<std::string> names;
  for (; it != fs::directory_iterator(); it.increment(ec)) {
    if (ec) return std::nullopt;
    std::error_code typeError;
    if (it->is_regular_file(typeError)) names.push_back(it->path().filename().string());
  }
  // increment moves the iterator to the end when it fails, which ends the loop just as a complete
  // listing does. This test tells the two apart.
  if (ec) return std::nullopt;
  return names;
}

Status Platform::writableFolder(const std::string& folder) {
  errno = 0;
  return ::access(folder.c_str(), W_OK) == 0 ? Status() : lastError();
}

Status Platform::copyFile(const std::string& from, const std::string& to) {
  std::error_code ec;
  // Without options copy_file refuses a target that already exists, and the error code carries
  // that reason to the caller.
  std::filesystem::copy_file(from, to, ec);
  return Status::ofSystemError(ec ? ec.value() : 0);
}

std::optional<std::uint64_t> Platform::obtainableMemory() {
  std::FILE* file = std::fopen("/proc/meminfo", "rb");
  if (!file) return std::nullopt;  // not known here: the allocation itself decides
  std::string text;
  char chunk[4096];
  // Read in pieces until nothing more comes, because files under /proc do not report their length
  // in advance.
  for (std::size_t got = 0; (got = std::fread(chunk, 1, sizeof chunk, file)) > 0;) text.append(chunk, got);
  std::fclose(file);
  // The namespace is needed: inside the member function the plain name would find the member,
  // which takes no text.
  return korvat::obtainableMemory(text);
}

}  // namespace korvat
