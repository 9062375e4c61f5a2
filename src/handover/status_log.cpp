/*
 * Writes the error total and the stage text as one free-format line, added to the log or replacing
 * it as the caller chooses, then closes the file.
 */
#include "handover/status_log.h"

#include <string_view>

#include "platform/line_sink.h"
#include "text/layout.h"

namespace korvat {

namespace {

constexpr std::string_view kStageText = "        INPUT";

}  // namespace

void writeStatusLine(Platform& platform, const WorkFolder& work, std::int32_t nerr, StatusLog how) {
  FileSink log(platform, work.path("kor32.pst"), how == StatusLog::Append ? FileSink::Mode::Append : FileSink::Mode::Replace);
  Destination dest(log);
  writeFree(dest, {nerr, kStageText});
  log.close();
}

}  // namespace korvat
