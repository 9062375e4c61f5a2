/*
 * Writes two small files of one line each through writeOneLine, which creates, fills and closes
 * the file in one call, so that nothing stays open between calls.
 */
#include "handover/session_files.h"

#include "platform/line_sink.h"
#include "platform/paths.h"
#include "text/layout.h"
#include "text/strings.h"

namespace korvat {

namespace {

constexpr auto kWholeLine = R"(A)"_layout;
constexpr std::size_t kTitleWidth = 80;

void writeOneLine(Platform& platform, const std::string& path, std::string_view line) {
  FileSink file(platform, path);
  Destination dest(file);
  write(dest, kWholeLine, {line});
  file.close();
}

}  // namespace

void writeWorkDirFile(Platform& platform, const std::string& progDir, std::string_view workDir) {
  writeOneLine(platform, pathInFolder(progDir, "work_dir.dat"), trimRight(workDir));
}

void writeTitleFile(Platform& platform, const WorkFolder& work, std::string_view title) {
  std::string line(title);
  // Cuts a longer title and pads a shorter one with blanks, so the line has a fixed width.
  line.resize(kTitleWidth, ' ');
  writeOneLine(platform, work.path("LAST_RUN.DAT"), line);
}

}  // namespace korvat
