// Files and folders on Windows, shared by every platform built for it: names
// in UTF-8 inside the program, in UTF-16 at the wide API, so that folders
// with any characters work; the system's error codes as reasons.
#include <windows.h>
#include <io.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <limits>
#include <new>

#include "platform/huge_pages.h"
#include "platform/paths.h"
#include "platform/platform.h"
#include "platform/windows_text.h"

namespace korvat {

namespace {

// The status of the C library call that just failed; EIO when it set no number.
Status lastError() { return Status::ofSystemError(errno != 0 ? errno : EIO); }
// The status of the wide API call that just failed.
Status lastSystemError() {
  // Read before any other system call, which could replace the code. Should the system have left
  // no code, a general failure is reported, so that a failed call does not come out as success.
  const DWORD code = ::GetLastError();
  return statusOfWindowsError(code != ERROR_SUCCESS ? code : ERROR_GEN_FAILURE);
}

// Wraps one owned stream, closed by close or else by the destructor. The 64-bit calls of the C
// library are used for positions and sizes, because long has 32 bits on Windows and plain fseek
// would stop at 2 GiB.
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
  Status read(void* data, std::size_t size, std::size_t& got) override {
    errno = 0;
    got = std::fread(data, 1, size, file_);
    // Fewer bytes than asked for is an error only when the stream's error mark is set; otherwise
    // the file has ended and got tells how much arrived.
    return got < size && std::ferror(file_) ? lastError() : Status();
  }
  Status seek(std::uint64_t offset) override {
    errno = 0;
    if (offset > static_cast<std::uint64_t>(std::numeric_limits<long long>::max())) return Status::ofSystemError(EINVAL);
    return ::_fseeki64(file_, static_cast<long long>(offset), SEEK_SET) == 0 ? Status() : lastError();
  }
  Status truncate(std::uint64_t size) override {
    // The size is changed below the stream's buffer, so pending bytes have to reach the file
    // first, or a later flush would write them past the new end.
    if (Status flushed = flush(); !flushed.ok()) return flushed;
    if (size > static_cast<std::uint64_t>(std::numeric_limits<long long>::max())) return Status::ofSystemError(EINVAL);
    // _chsize_s returns the error number itself, with 0 for success, so errno is not consulted
    // here.
    return Status::ofSystemError(::_chsize_s(::_fileno(file_), static_cast<long long>(size)));
  }
  Status flush() override {
    errno = 0;
    // ferror also catches a write that failed before this flush; with errno cleared that shows as
    // EIO.
    return std::fflush(file_) != 0 || std::ferror(file_) != 0 ? lastError() : Status();
  }
  Status close() override {
    errno = 0;
    // The pointer is taken out of the member before fclose, so that the destructor finds nothing
    // to close whatever fclose answers.
    std::FILE* closing = file_;
    file_ = nullptr;
    return std::fclose(closing) == 0 ? Status() : lastError();
  }

 private:
  std::FILE* file_;
};

// Leaves its reason in errno, where callers fetch it with lastError before any other library call.
// An empty name is answered here with ENOENT and does not reach the system.
std::FILE* openWide(const std::string& path, const wchar_t* how) {
  errno = 0;
  if (path.empty()) {
    errno = ENOENT;
    return nullptr;
  }
  return ::_wfopen(wideOf(path).c_str(), how);
}

// An empty name gives the invalid value without a system call, so GetLastError says nothing about
// it; readableFile therefore tests for an empty name first.
DWORD attributesOf(const std::string& path) {
  if (path.empty()) return INVALID_FILE_ATTRIBUTES;
  return ::GetFileAttributesW(wideOf(path).c_str());
}

}  // namespace

Status Platform::openFile(const std::string& path, FileMode mode, std::unique_ptr<SystemFile>& file) {
  // Closes whatever the caller's pointer held before opening, which matters when the same path is
  // opened again.
  file.reset();
  // All modes are binary, so the C library does not translate line ends. Replace and ReadWrite
  // empty an existing file.
  const wchar_t* how = mode == FileMode::Append ? L"ab" : mode == FileMode::Replace ? L"wb" : L"w+b";
  std::FILE* opened = openWide(path, how);
  if (!opened) return lastError();
  // The line sinks gather a megabyte of lines themselves.
  if (mode != FileMode::ReadWrite) std::setvbuf(opened, nullptr, _IONBF, 0);
  file = std::make_unique<StdioFile>(opened);
  return {};
}

LoadedFile Platform::readWholeFile(const std::string& path) {
  LoadedFile loaded;
  std::FILE* file = openWide(path, L"rb");
  if (!file) {
    loaded.failure = LoadedFile::Failure::CannotOpen;
    loaded.status = lastError();
    return loaded;
  }
  try {
    // One read of the size the file has now, then whatever may follow it.
    struct _stat64 st {};
    constexpr std::size_t kUnknownSizeStart = std::size_t{1} << 16;
    constexpr long long kSizeBeyondReason = 1LL << 62;
    std::size_t capacity = kUnknownSizeStart;
    // The size is asked of the open descriptor, so it belongs to the very file being read. One
    // byte more is reserved so that the first read comes back short at the end: 1000 bytes get a
    // capacity of 1001.
    if (::_fstat64(::_fileno(file), &st) == 0 && st.st_size >= 0 && st.st_size < kSizeBeyondReason)
      capacity = static_cast<std::size_t>(st.st_size) + 1;
    for (;;) {
      // May throw bad_alloc, which the handler below turns into OutOfMemory after closing the
      // file.
      auto grown = std::make_unique_for_overwrite<char[]>(capacity);
      adviseHugePages(grown.get(), capacity);
      if (loaded.size > 0) std::memcpy(grown.get(), loaded.bytes.get(), loaded.size);
      loaded.bytes = std::move(grown);
      loaded.size += std::fread(loaded.bytes.get() + loaded.size, 1, capacity - loaded.size, file);
      if (loaded.size < capacity || std::ferror(file) || std::feof(file)) break;
      // From the unknown-size start the capacities run 65536, 131072, 262144 and so on, and each
      // round reads just the part behind the bytes already held.
      capacity *= 2;
    }
  } catch (const std::bad_alloc&) {
    std::fclose(file);
    loaded.failure = LoadedFile::Failure::OutOfMemory;
    loaded.status = Status::ofSystemError(ENOMEM);
    return loaded;
  }
  const bool bad = std::ferror(file) != 0;
  // Saved because closing the file can change errno before the status is made.
  const int err = errno;
  std::fclose(file);
  if (bad) {
    loaded.failure = LoadedFile::Failure::CannotRead;
    loaded.status = Status::ofSystemError(err != 0 ? err : EIO);
  }
  return loaded;
}

Status Platform::readableFile(const std::string& path) {
  if (path.empty()) return statusOfWindowsError(ERROR_FILE_NOT_FOUND);
  const DWORD attributes = attributesOf(path);
  if (attributes == INVALID_FILE_ATTRIBUTES) return lastSystemError();
  if (attributes & FILE_ATTRIBUTE_DIRECTORY) return Status::ofSystemError(EISDIR);
  // Attributes do not tell whether this user may read the file, so it is opened for reading and
  // closed at once. All sharing modes are allowed, so the probe itself does not get in the way of
  // other programs using the file.
  HANDLE h = ::CreateFileW(wideOf(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                           nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return lastSystemError();
  ::CloseHandle(h);
  return {};
}

bool Platform::sameFile(const std::string& a, const std::string& b) {
  auto identity = [](const std::string& path, BY_HANDLE_FILE_INFORMATION& info) {
    if (path.empty()) return false;
    // An access of 0 asks for information about the file without reading it, so the comparison
    // needs no read permission. The backup flag is what lets CreateFileW open a folder.
    HANDLE h = ::CreateFileW(wideOf(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                             OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    const bool got = ::GetFileInformationByHandle(h, &info) != 0;
    ::CloseHandle(h);
    return got;
  };
  BY_HANDLE_FILE_INFORMATION ia{}, ib{};
  // The volume's serial number and both halves of the file index must agree. A path that cannot be
  // opened makes the answer false, also when both names are equal.
  return identity(a, ia) && identity(b, ib) && ia.dwVolumeSerialNumber == ib.dwVolumeSerialNumber &&
         ia.nFileIndexHigh == ib.nFileIndexHigh && ia.nFileIndexLow == ib.nFileIndexLow;
}

std::optional<std::vector<std::string>> Platform::filesIn(const std::string& folder) {
  WIN32_FIND_DATAW found{};
  HANDLE search = ::FindFirstFileW(wideOf(pathInFolder(folder, "*")).c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) {
    // The root folder of a drive has no "." and ".." entries, so an empty one finds no match at
    // all. That is an empty list, not a failure.
    if (::GetLastError() == ERROR_FILE_NOT_FOUND && dirExists(folder)) return std::vector<std::string>{};
    return std::nullopt;
  }
  std::vector<std::string> names;
  do {
    // Leaving out folders also removes "." and "..".
    if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) names.push_back(utf8Of(found.cFileName));
  } while (::FindNextFileW(search, &found));
  // The loop ends both at the last entry and on an error, and the code tells which. It is read
  // before FindClose, which could change it; a broken listing is dropped whole.
  const bool complete = ::GetLastError() == ERROR_NO_MORE_FILES;
  ::FindClose(search);
  if (!complete) return std::nullopt;
  return names;
}

std::string Platform::currentDir() {
  // With no buffer the call returns the length with the closing null, and with a buffer the length
  // without it. For "C:\data" n is 8 and got is 7.
  const DWORD n = ::GetCurrentDirectoryW(0, nullptr);
  if (n == 0) return {};
  std::wstring folder(n, L'\0');
  const DWORD got = ::GetCurrentDirectoryW(n, folder.data());
  // got reaches n when the folder changed to a longer one between the two calls; the text is then
  // not filled in, and an empty name is returned.
  if (got == 0 || got >= n) return {};
  folder.resize(got);
  return utf8Of(folder);
}

bool Platform::dirExists(const std::string& path) {
  const DWORD attributes = attributesOf(path);
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

Status Platform::makeDir(const std::string& path) {
  if (path.empty()) return statusOfWindowsError(ERROR_PATH_NOT_FOUND);
  // Makes one level: the parent has to exist, and a folder already there is reported as a failure.
  return ::CreateDirectoryW(wideOf(path).c_str(), nullptr) != 0 ? Status() : lastSystemError();
}

// The current folder belongs to the whole process, so relative names used anywhere afterwards
// start from the new one.
Status Platform::changeDir(const std::string& path) {
  if (path.empty()) return statusOfWindowsError(ERROR_PATH_NOT_FOUND);
  return ::SetCurrentDirectoryW(wideOf(path).c_str()) != 0 ? Status() : lastSystemError();
}

Status Platform::writableFolder(const std::string& folder) {
  // Windows tells no write permission of a folder in advance: a file is made
  // in it and taken away again.
  if (!dirExists(folder)) {
    // Separates a name that cannot be examined, which keeps the system's reason, from one that
    // exists but is a file.
    if (attributesOf(folder) == INVALID_FILE_ATTRIBUTES) return lastSystemError();
    return statusOfWindowsError(ERROR_DIRECTORY);
  }
  // The process number keeps two running copies of the program from trying the same name.
  const std::string probe =
      pathInFolder(folder, "korvat-write-test-" + std::to_string(::GetCurrentProcessId()) + ".tmp");
  // CREATE_NEW fails on an existing file instead of emptying it, and the delete flag removes the
  // probe when its handle is closed, even if the process ends early.
  HANDLE h = ::CreateFileW(wideOf(probe).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                           FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
  if (h == INVALID_HANDLE_VALUE) return lastSystemError();
  ::CloseHandle(h);
  return {};
}

Status Platform::copyFile(const std::string& from, const std::string& to) {
  // TRUE makes the copy fail when the target exists, so nothing is overwritten.
  return ::CopyFileW(wideOf(from).c_str(), wideOf(to).c_str(), TRUE) ? Status() : lastSystemError();
}

std::optional<std::uint64_t> Platform::obtainableMemory() {
  MEMORYSTATUSEX status{};
  // The call checks this size and fails when it is not set beforehand.
  status.dwLength = sizeof status;
  if (!::GlobalMemoryStatusEx(&status)) return std::nullopt;
  // What can still be committed: free memory and the free part of the
  // paging file.
  return status.ullAvailPageFile;
}

}  // namespace korvat
