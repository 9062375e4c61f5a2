// The run's working folder.
//
// Every run works in a folder of its own, <work root>/<input base name>. The
// work root and the folder are created when missing (one level each); when
// one cannot be created the user types another. The folder is recorded in
// "work_dir.dat" in the program folder, where the later stages of the suite
// look for it, and becomes the current folder, so that every file the run
// writes by a bare name lands in it.
#include "run/workdir.h"

#include <optional>
#include <string_view>

#include "handover/session_files.h"
#include "platform/fatal.h"
#include "platform/paths.h"
#include "run/picker.h"

namespace korvat {

namespace {

constexpr Bilingual kRootFailed{R"L(" * Unable to create first Directory '\WORK':")L"_layout,
                              R"L(" * Nu pot crea primul Directoriu '\WORK':")L"_layout};
constexpr auto kRootName = R"L(" ",A)L"_layout;
constexpr Bilingual kFolderFailed{R"L(" * Unable to create working directory:")L"_layout,
                                R"L(" * Nu pot crea directoriul de lucru:")L"_layout};
constexpr auto kFolderName = R"L(A)L"_layout;
constexpr auto kAskFolder = R"L(" Input another working directory (full path):")L"_layout;
constexpr Bilingual kReport{R"L(" Working directory: ",A,$)L"_layout,
                          R"L(" Directoriu de lucru: ",A,$)L"_layout};
constexpr Bilingual kExisted{R"L(" (exists)")L"_layout, R"L(" (exista)")L"_layout};
constexpr Bilingual kCreated{R"L(" (created)")L"_layout, R"L(" (creat)")L"_layout};
constexpr auto kCannotEnter = R"L("* Can not chage directory to:",A)L"_layout;
constexpr Bilingual kWorkingIn{R"L(/," Working in: ",A)L"_layout, R"L(/," Lucrez in: ",A)L"_layout};

using Note = Bilingual<Layout<0>>;

// A folder that exists, or has just been created (one level): true; the
// note tells which.
bool folderReady(Platform& platform, const std::string& folder, const Note*& note) {
  if (platform.dirExists(folder)) {
    note = &kExisted;
    return true;
  }
  if (platform.makeDir(folder)) {
    note = &kCreated;
    return true;
  }
  return false;
}

// Prompts for a folder and reads the user's line. A typed relative folder is
// taken against the current folder (the one the program was started in), so
// that "work_dir.dat" always names a folder the later stages can find.
std::string askFolder(Platform& platform, Destination& console) {
  write(console, kAskFolder);
  std::optional<std::string> line = platform.readLine();
  if (!line)
    throw FatalError("standard input", 0, "end of input while a working folder was asked for",
                     "sfarsitul intrarii cand se cerea un director de lucru");
  return pathAgainstFolder(platform.currentDir(), trimmedAnswer(*line));
}

// The working folder cannot be entered: the user picks a file in the folder
// to work in instead (a cancel gives the program folder). The run changes
// into the folder so picked; one that cannot be entered either is reported
// and the choice offered again. Should even the program folder refuse, the
// run stays in the current folder and works there.
void reselectWorkingFolder(Platform& platform, Destination& console, RunSettings& s) {
  for (;;) {
    write(console, kCannotEnter, {trimRight(s.WorkDir)});
    std::string folder = s.ProgDir;
    std::string chosen;
    int status = chooseWorkingFolder(platform, folder, chosen);
    s.WorkDir = folder;
    if (platform.changeDir(s.WorkDir)) return;
    if (status < 1) {
      write(console, kCannotEnter, {trimRight(s.WorkDir)});
      s.WorkDir = platform.currentDir();
      return;
    }
  }
}

}  // namespace

void prepareWorkingFolder(Platform& platform, Destination& console, RunSettings& s) {
  const bool ro = s.LangRO;
  const Note* note = nullptr;
  while (!folderReady(platform, s.WorkRoot, note)) {
    write(console, kRootFailed(ro));
    write(console, kRootName, {s.WorkRoot});
    s.WorkRoot = askFolder(platform, console);
  }
  // The typed replacement of the working folder is the whole folder: the
  // base name is not appended to it.
  s.WorkDir = pathInFolder(s.WorkRoot, s.InputBase);
  while (!folderReady(platform, s.WorkDir, note)) {
    write(console, kFolderFailed(ro));
    write(console, kFolderName, {s.WorkDir});
    s.WorkDir = askFolder(platform, console);
  }
  write(console, kReport(ro), {trimRight(s.WorkDir)});
  write(console, (*note)(ro));
}

void recordAndEnterWorkingFolder(Platform& platform, Destination& console, RunSettings& s) {
  writeWorkDirFile(s.ProgDir, s.WorkDir);
  if (!platform.changeDir(s.WorkDir)) {
    reselectWorkingFolder(platform, console, s);
    // The later stages read the folder from "work_dir.dat": it names the
    // folder the run actually works in.
    writeWorkDirFile(s.ProgDir, s.WorkDir);
  }
  write(console, kWorkingIn(s.LangRO), {trimRight(s.WorkDir)});
}

}  // namespace korvat
