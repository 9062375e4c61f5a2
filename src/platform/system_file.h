// An open file of the system as the platform hands it out: line sinks write
// through it, record files also read back and rewrite through it. Every
// operation returns its status: done, or why it failed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/status.h"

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
  virtual Status write(const void* data, std::size_t size) = 0;
  // Up to `size` bytes; `got` tells how many came (fewer at the end of the file).
  virtual Status read(void* data, std::size_t size, std::size_t& got) = 0;
  // To `offset` bytes from the start of the file.
  virtual Status seek(std::uint64_t offset) = 0;
  // Cuts the file at `size` bytes.
  virtual Status truncate(std::uint64_t size) = 0;
  // Hands what the file still holds to the system; a write that failed
  // earlier without a report fails here.
  virtual Status flush() = 0;
  virtual Status close() = 0;
};

// A whole file as read into memory, or why it could not be.
struct LoadedFile {
  enum class Failure { None, CannotOpen, CannotRead, OutOfMemory };
  std::unique_ptr<char[]> bytes;
  std::size_t size = 0;
  Failure failure = Failure::None;
  Status status;  // why it could not be opened or read
};

// The end of every written file: flushed, then closed, the file let go in
// any case. The first failure is a FatalError "<path>: cannot write: <the
// system's reason>".
void closeChecked(std::unique_ptr<SystemFile>& file, const std::string& path);

}  // namespace korvat
