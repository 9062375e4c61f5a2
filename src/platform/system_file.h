// An open file of the system as the platform hands it out: line sinks write
// through it, record files also read back and rewrite through it. Every
// operation returns 0, or the system's error number (errno) of its failure.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace korvat {

enum class FileMode {
  Replace,    // created or emptied, written from the start; every write goes straight out
  Append,     // created when missing, written at its end; every write goes straight out
  ReadWrite,  // created or emptied, written, read back and rewritten; writes gather in the system's buffer
};

class SystemFile {
 public:
  // A file still open is closed without a check (a run that stops on an
  // exception keeps what reached the file).
  virtual ~SystemFile() = default;
  virtual int write(const void* data, std::size_t size) = 0;
  // Up to `size` bytes; `got` tells how many came (fewer at the end of the file).
  virtual int read(void* data, std::size_t size, std::size_t& got) = 0;
  // To `offset` bytes from the start of the file.
  virtual int seek(std::uint64_t offset) = 0;
  // Cuts the file at `size` bytes.
  virtual int truncate(std::uint64_t size) = 0;
  // Hands what the file still holds to the system; a write that failed
  // earlier without a report fails here.
  virtual int flush() = 0;
  virtual int close() = 0;
};

// A file as opened: the file, or the system's error number when it could not be.
struct OpenedFile {
  std::unique_ptr<SystemFile> file;
  int error = 0;
};

// A whole file as read into memory, or why it could not be.
struct LoadedFile {
  enum class Failure { None, CannotOpen, CannotRead, OutOfMemory };
  std::unique_ptr<char[]> bytes;
  std::size_t size = 0;
  Failure failure = Failure::None;
  int error = 0;  // the system's error number of a failure to open or read
};

// The end of every written file: flushed, then closed, the file let go in
// any case. The first failure is a FatalError "<path>: cannot write: <the
// system's reason>".
void closeChecked(std::unique_ptr<SystemFile>& file, const std::string& path);

}  // namespace korvat
