/*
 * Writes two one-line text files through writeOneLine, which creates the file, writes the line and
 * closes it.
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

void writeOneLine(const std::string& path, std::string_view line) {
  FileSink file(path);
  Destination dest(file);
  write(dest, kWholeLine, {line});
  file.close();
}

}  // namespace

void writeWorkDirFile(const std::string& progDir, std::string_view workDir) {
  writeOneLine(pathInFolder(progDir, "work_dir.dat"), trimRight(workDir));
}

void writeTitleFile(const WorkFolder& work, std::string_view title) {
  std::string line(title);
  // Cuts a longer title and pads a shorter one, so the line has a fixed width: a 4-character title
  // gets 76 blanks.
  line.resize(kTitleWidth, ' ');
  writeOneLine(work.path("LAST_RUN.DAT"), line);
}

}  // namespace korvat
