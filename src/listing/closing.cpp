// The closing steps of the listing stage: the suite settings file, the
// status line of the message log, and the error count with its message box.
#include <string>
#include <vector>

#include "listing/listing_tables.h"
#include "run/settings_file.h"

namespace korvat {

namespace {

constexpr std::string_view kStageText = "        INPUT";
constexpr std::string_view kBoxCaption = "INPUT Message";

}  // namespace

void writeClosing(Run& run) {
  run.settings.thirdFileName = "xxx.inc";
  writeSettingsFile(run);

  // kor32.pst holds exactly this stage's status line afterwards.
  FileSink log(workFilePath(run, "kor32.pst"));
  Destination logDest(log);
  writeFree(logDest, {run.model.NERR, kStageText});
  log.close();

  if (run.model.NERR == 0) return;
  const bool ro = run.ro();
  writeFree(run.console, {ro ? " * Numar de ERORI in date:" : " * Number of ERRORS in data:", run.model.NERR});
  const std::vector<std::string> text =
      ro ? std::vector<std::string>{"ERORI in datele de intrare (Geometry File).", "Vezi fisierul de iesire."}
         : std::vector<std::string>{"ERRORS in input data (Geometry File).", " Check with Output File."};
  run.platform.messageBox(kBoxCaption, text);
}

}  // namespace korvat
