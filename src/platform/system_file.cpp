/*
 * Ends a written file: the caller's pointer is emptied first, flush and close then both run, and
 * only afterwards is a failure thrown.
 */
#include "platform/system_file.h"

#include "platform/fatal.h"

namespace korvat {

void closeChecked(std::unique_ptr<SystemFile>& file, const std::string& path) {
  if (!file) return;
  const std::unique_ptr<SystemFile> closing = std::move(file);
  const int flushed = closing->flush();
  const int closed = closing->close();
  if (flushed != 0 || closed != 0) fileFailure(path, kCannotWrite, flushed != 0 ? flushed : closed);
}

}  // namespace korvat
