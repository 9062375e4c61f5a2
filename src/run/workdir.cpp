// The run's working folder and the session files "work_dir.dat" and
// "LAST_RUN.DAT".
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

#include "platform/fatal.h"
#include "run/picker.h"

namespace korvat {

namespace {

constexpr Message kRootFailed{Layout{R"L(" * Unable to create first Directory '\WORK':")L"},
                              Layout{R"L(" * Nu pot crea primul Directoriu '\WORK':")L"}};
constexpr Layout kRootName{R"L(" ",A)L"};
constexpr Message kFolderFailed{Layout{R"L(" * Unable to create working directory:")L"},
                                Layout{R"L(" * Nu pot crea directoriul de lucru:")L"}};
constexpr Layout kFolderName{R"L(A)L"};
constexpr Layout kAskFolder{R"L(" Input another working directory (full path):")L"};
constexpr Message kReport{Layout{R"L(" Working directory: ",A,$)L"},
                          Layout{R"L(" Directoriu de lucru: ",A,$)L"}};
constexpr Message kExisted{Layout{R"L(" (exists)")L"}, Layout{R"L(" (exista)")L"}};
constexpr Message kCreated{Layout{R"L(" (created)")L"}, Layout{R"L(" (creat)")L"}};
constexpr Layout kCannotEnter{R"L("* Can not chage directory to:",A)L"};
constexpr Message kWorkingIn{Layout{R"L(/," Working in: ",A)L"}, Layout{R"L(/," Lucrez in: ",A)L"}};
constexpr Layout kWholeLine{R"L(A)L"};

constexpr std::string_view kWorkDirFile = "work_dir.dat";
constexpr std::string_view kTitleFile = "LAST_RUN.DAT";
constexpr std::size_t kTitleWidth = 80;

std::string joinFolder(const std::string& folder, std::string_view name) {
  std::string path = folder;
  if (path.empty() || path.back() != '/') path.push_back('/');
  path.append(name);
  return path;
}

// A folder that exists, or has just been created (one level): true; the
// Message note tells which.
bool folderReady(Platform& platform, const std::string& folder, const Message*& note) {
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
std::string askFolder(Run& run) {
  write(run.console, kAskFolder);
  std::optional<std::string> line = run.platform.readLine();
  if (!line) throw FatalError("standard input: end of input while a working folder was asked for");
  const std::string_view typed = trimmedAnswer(*line);
  if (typed.empty()) return {};
  return pathAgainstFolder(run.platform.currentDir(), std::string(typed));
}

void writeWorkDirFile(const RunSettings& s) {
  FileSink file(joinFolder(s.ProgDir, kWorkDirFile));
  Destination dest(file);
  write(dest, kWholeLine, {trimRight(s.WorkDir)});
  file.close();
}

// The working folder cannot be entered: the user picks a file in the folder
// to work in instead (a cancel gives the program folder). The run changes
// into the folder so picked; one that cannot be entered either is reported
// and the choice offered again. Should even the program folder refuse, the
// run stays in the current folder and works there.
void reselectWorkingFolder(Run& run) {
  RunSettings& s = run.settings;
  for (;;) {
    write(run.console, kCannotEnter, {trimRight(s.WorkDir)});
    std::string folder = s.ProgDir;
    std::string chosen;
    int status = chooseWorkingFolder(run.platform, folder, chosen);
    s.WorkDir = folder;
    if (run.platform.changeDir(s.WorkDir)) return;
    if (status < 1) {
      write(run.console, kCannotEnter, {trimRight(s.WorkDir)});
      s.WorkDir = run.platform.currentDir();
      return;
    }
  }
}

}  // namespace

void prepareWorkingFolder(Run& run) {
  RunSettings& s = run.settings;
  const Message* note = nullptr;
  while (!folderReady(run.platform, s.WorkRoot, note)) {
    write(run.console, kRootFailed(run.ro()));
    write(run.console, kRootName, {s.WorkRoot});
    s.WorkRoot = askFolder(run);
  }
  // The typed replacement of the working folder is the whole folder: the
  // base name is not appended to it.
  s.WorkDir = joinFolder(s.WorkRoot, s.InputBase);
  while (!folderReady(run.platform, s.WorkDir, note)) {
    write(run.console, kFolderFailed(run.ro()));
    write(run.console, kFolderName, {s.WorkDir});
    s.WorkDir = askFolder(run);
  }
  write(run.console, kReport(run.ro()), {trimRight(s.WorkDir)});
  write(run.console, (*note)(run.ro()));
}

void recordAndEnterWorkingFolder(Run& run) {
  RunSettings& s = run.settings;
  writeWorkDirFile(s);
  if (!run.platform.changeDir(s.WorkDir)) {
    reselectWorkingFolder(run);
    // The later stages read the folder from "work_dir.dat": it names the
    // folder the run actually works in.
    writeWorkDirFile(s);
  }
  write(run.console, kWorkingIn(run.ro()), {trimRight(s.WorkDir)});
}

void recordTitle(Run& run) {
  std::string title = run.settings.Title;
  title.resize(kTitleWidth, ' ');
  FileSink file{std::string(kTitleFile)};
  Destination dest(file);
  write(dest, kWholeLine, {title});
  file.close();
}

}  // namespace korvat
