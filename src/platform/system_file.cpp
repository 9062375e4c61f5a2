/*
 * Closes a written file, turning a failed flush or close into a FatalError.
 */
#include "platform/system_file.h"

#include "platform/fatal.h"

namespace korvat {

void closeChecked(std::unique_ptr<SystemFile>& file, const std::string& path) {
  if (!file) return;
  const std::unique_ptr<SystemFile> closing = std::move(file);
  const Status flushed = closing->flush();
  // Runs even after a failed flush, whose status is then the one reported.
  const Status closed = closing->close();
  if (!flushed.ok() || !closed.ok()) fileFailure(path, kCannotWrite, !flushed.ok() ? flushed : closed);
}

}  // namespace korvat
