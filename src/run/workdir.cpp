// The run's working folder.
//
// Every run works in a folder of its own, <work root>/<input base name>. The
// work root and the folder are created when missing (one level each); when
// one cannot be created the user types another. The folder is recorded in
// "work_dir.dat" in the program folder, where the later stages of the suite
// look for it, and becomes the current folder, so that every file the run
// writes by a bare name lands in it.
//
// The suite folder of an install that its users cannot write (the system
// layout always, the suite layout when this user may not write its own
// folders) is the user's data folder, made on first use with copies of the
// bundled examples.
#include "run/workdir.h"


#include <optional>
#include <string_view>
#include <system_error>

#include "handover/session_files.h"
#include "platform/fatal.h"
#include "platform/paths.h"
#include "run/picker.h"
#include "text/diagnostics.h"
#include "text/strings.h"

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

// Standard error: a folder that cannot be made, with the system's reason; the
// variable that gives the suite a folder of the user's own; the suite folder
// made in the user's data folder.
constexpr Bilingual kCannotMake{R"L("korvat-input: warning: cannot create the folder " '"' A '"' ": " A)L"_layout,
                                R"L("korvat-input: warning: nu pot crea directorul " '"' A '"' ": " A)L"_layout};
constexpr Bilingual kCannotWriteIn{R"L("korvat-input: warning: cannot write in the folder " '"' A '"' ": " A)L"_layout,
                                   R"L("korvat-input: warning: nu pot scrie in directorul " '"' A '"' ": " A)L"_layout};
constexpr Bilingual kSuggestVariable{
    R"L("korvat-input: note: KORVAT_SUITE=FOLDER gives the suite a folder of your own for Dat/, work/ and work_dir.dat")L"_layout,
    R"L("korvat-input: note: KORVAT_SUITE=DIRECTOR da programelor un director al dumneavoastra pentru Dat/, work/ si work_dir.dat")L"_layout};
constexpr Bilingual kSuiteMade{
    R"L("korvat-input: note: the suite folder " '"' A '"' " is created, with the examples in Dat/")L"_layout,
    R"L("korvat-input: note: directorul programelor " '"' A '"' " este creat, cu exemplele in Dat/")L"_layout};
constexpr Bilingual<const char*> kNoHome{"no home folder (HOME is not set)",
                                         "niciun director personal (HOME nu este dat)"};

using Note = Bilingual<Layout<0>>;

// Standard error as the run's diagnostics write it: JSON Lines with
// --diagnostics=json, so that a script reads every line as an object.
struct StandardError {
  StandardError(Platform& platform, const RunSettings& s)
      : json(platform.errors()), out(s.diagnosticsJson ? static_cast<LineSink&>(json) : platform.errors()) {}
  JsonLinesSink json;
  Destination out;
};

// The system's reason for a folder that cannot be made or written, in the
// run's language; the system's own text for the rarer ones.
Bilingual<std::string> reasonOf(const Status& status) {
  switch (status.reason()) {
    case Reason::PermissionDenied:
      return {"permission denied", "permisiune refuzata"};
    case Reason::NoSpace:
      return {"no space left on the device", "nu mai este spatiu pe disc"};
    case Reason::Exists:
      return {"it is a file", "este un fisier"};
    case Reason::NotAFolder:
      return {"a part of the path is a file", "o parte a caii este un fisier"};
    case Reason::NotFound:
      return {"the folder that holds it is missing", "directorul care il contine lipseste"};
    case Reason::ReadOnly:
      return {"the file system is read-only", "sistemul de fisiere este doar pentru citire"};
    case Reason::IsAFolder:
    case Reason::NameRefused:
    case Reason::Other:
      break;
  }
  std::string own = status.systemText();
  return {own, own};
}

// A folder that exists, or has just been created (one level): done; the
// note tells which. A folder that cannot be made is told on standard error,
// and the status tells why.
Status folderReady(Platform& platform, const std::string& folder, const Note*& note, const RunSettings& s) {
  const Language lang = languageOf(s.LangRO);
  if (platform.dirExists(folder)) {
    note = &kExisted;
    return {};
  }
  const Status made = platform.makeDir(folder);
  if (made.ok()) {
    note = &kCreated;
    return made;
  }
  StandardError standardError(platform, s);
  Destination& err = standardError.out;
  write(err, kCannotMake(lang), {folder, reasonOf(made)(lang)});
  return made;
}

// A folder made with the folders above it that are missing, each told on
// standard error when it cannot be made. `made` tells whether the last level
// was made now.
bool foldersReady(Platform& platform, const std::string& folder, bool& made, const RunSettings& s) {
  made = false;
  if (platform.dirExists(folder)) return true;
  const std::string above = beforeLastSlash(folder);
  bool aboveMade = false;
  if (!above.empty() && !foldersReady(platform, above, aboveMade, s)) return false;
  const Note* note = nullptr;
  if (!folderReady(platform, folder, note, s).ok()) return false;
  made = note == &kCreated;
  return true;
}

// The user's data folder made ready as the suite folder, with Dat/ holding
// copies of the examples in `examples` when Dat/ is missing; a note tells when
// it is created. False, told on standard error, when it cannot be made.
bool useUserSuite(Platform& platform, RunSettings& s, const std::string& examples) {
  const Language lang = languageOf(s.LangRO);
  StandardError standardError(platform, s);
  Destination& err = standardError.out;
  const std::string folder = userSuiteFolder(platform);
  if (folder.empty()) {
    write(err, kCannotMake(lang), {"~/.local/share/korvat", kNoHome(lang)});
    return false;
  }
  bool made = false;
  if (!foldersReady(platform, folder, made, s)) return false;
  const std::string dat = pathInFolder(folder, "Dat");
  bool datMade = false;
  if (!foldersReady(platform, dat, datMade, s)) return false;
  if (datMade) {
    for (const std::string& name : platform.filesIn(examples).value_or(std::vector<std::string>{})) {
      if (name.size() < 4 || name.compare(name.size() - 4, 4, ".dat") != 0) continue;
      if (const Status copied = platform.copyFile(pathInFolder(examples, name), pathInFolder(dat, name));
          !copied.ok()) {
        write(err, kCannotWriteIn(lang), {dat, reasonOf(copied)(lang)});
        return false;
      }
    }
  }
  if (made || datMade) write(err, kSuiteMade(lang), {folder});
  s.SuiteDir = folder;
  s.ProgDir = folder;
  s.DatDir = dat;
  s.WorkRoot = pathInFolder(folder, "work");
  return true;
}

// Whether the suite folder can take work_dir.dat; told on standard error
// when not.
Status folderWritable(Platform& platform, const std::string& folder, const RunSettings& s) {
  const Language lang = languageOf(s.LangRO);
  const Status writable = platform.writableFolder(folder);
  if (writable.ok()) return writable;
  StandardError standardError(platform, s);
  Destination& err = standardError.out;
  write(err, kCannotWriteIn(lang), {folder, reasonOf(writable)(lang)});
  return writable;
}

constexpr Bilingual kCannotWriteFile{R"L("korvat-input: warning: cannot write the file " '"' A '"' ": " A)L"_layout,
                                     R"L("korvat-input: warning: nu pot scrie fisierul " '"' A '"' ": " A)L"_layout};

// Whether "work_dir.dat" can be written in the program folder: the folder,
// and the file itself where it is there already (one left read-only, or
// another user's, in a folder this user may write).
Status workDirFileWritable(Platform& platform, const RunSettings& s) {
  const Status folder = folderWritable(platform, s.ProgDir, s);
  if (!folder.ok()) return folder;
  const std::string file = pathInFolder(s.ProgDir, "work_dir.dat");
  if (platform.readableFile(file).reason() == Reason::NotFound) return folder;
  // (Only a file this user may not write counts: where the system cannot
  // tell for a file, the write itself decides.)
  const Status writable = platform.writableFolder(file);
  if (!deniedToThisUser(writable)) return folder;
  StandardError standardError(platform, s);
  write(standardError.out, kCannotWriteFile(languageOf(s.LangRO)), {file, reasonOf(writable)(languageOf(s.LangRO))});
  return writable;
}

// How far the suite's folders are ready: none, the work root, or the work
// root and the working folder in it (WorkDir set).
enum class Ready { None, Root, All };

// `why` tells why the folder that is not ready could not be made.
Ready suiteFoldersReady(Platform& platform, RunSettings& s, const Note*& note, Status& why) {
  why = folderReady(platform, s.WorkRoot, note, s);
  if (!why.ok()) return Ready::None;
  s.WorkDir = pathInFolder(s.WorkRoot, s.InputBase);
  why = folderReady(platform, s.WorkDir, note, s);
  if (!why.ok()) return Ready::Root;
  return Ready::All;
}

// Prompts for a folder and reads the user's line. A typed relative folder is
// taken against the current folder (the one the program was started in), so
// that "work_dir.dat" always names a folder the later stages can find.
std::string askFolder(Platform& platform, Destination& console) {
  write(console, kAskFolder);
  std::optional<std::string> line = platform.readLine();
  if (!line)
    throw FatalError("standard input", 0, {"end of input while a working folder was asked for",
                                           "sfarsitul intrarii cand se cerea un director de lucru"});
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
    const Pick pick = chooseWorkingFolder(platform, folder, chosen, s.diagnosticsJson);
    s.WorkDir = folder;
    if (platform.changeDir(s.WorkDir).ok()) return;
    if (pick == Pick::Cancelled) {
      write(console, kCannotEnter, {trimRight(s.WorkDir)});
      s.WorkDir = platform.currentDir();
      return;
    }
  }
}

}  // namespace

void settleSuiteFolder(Platform& platform, RunSettings& s, InstallLayout layout) {
  if (const std::optional<std::string> suite = platform.environment(kSuiteVariable); suite && !suite->empty()) {
    useSuiteFolder(s, *suite, platform.currentDir());
    if (const Status made = platform.dirExists(s.SuiteDir) ? Status() : platform.makeDir(s.SuiteDir); !made.ok()) {
      const Bilingual<std::string> reason = reasonOf(made);
      throw FatalError(s.SuiteDir, 0,
                       {"the suite folder named by KORVAT_SUITE is not a folder and cannot be made: " + reason.en,
                        "directorul numit de KORVAT_SUITE nu este un director si nu se poate crea: " + reason.ro});
    }
    return;
  }
  if (layout == InstallLayout::System && !useUserSuite(platform, s, examplesFolder(s, layout)))
    throw FatalError(userSuiteFolder(platform), 0,
                     {"the suite folder cannot be made; KORVAT_SUITE=FOLDER names another",
                      "directorul programelor nu se poate crea; KORVAT_SUITE=DIRECTOR numeste altul"});
}

void prepareWorkingFolder(Platform& platform, Destination& console, RunSettings& s) {
  const Language lang = languageOf(s.LangRO);
  const Note* note = nullptr;
  Status why;
  Ready ready = suiteFoldersReady(platform, s, note, why);
  // Without the variable, a suite whose own folders this user may not write
  // (the work root, the working folder, the folder of work_dir.dat) sends the
  // run to the user's data folder, with the reason and the variable told.
  // Any other reason (a file in the folder's place, a name the system
  // refuses) is the user's to mend: the folder is asked for on the console.
  if (!s.suiteFromVariable &&
      (deniedToThisUser(why) || deniedToThisUser(workDirFileWritable(platform, s)))) {
    StandardError standardError(platform, s);
    Destination& err = standardError.out;
    write(err, kSuggestVariable(lang));
    const RunSettings own = s;
    const Ready ownReady = ready;
    if (useUserSuite(platform, s, examplesFolder(own, InstallLayout::Suite))) {
      ready = suiteFoldersReady(platform, s, note, why);
    } else {
      s = own;
      ready = ownReady;
    }
  }
  // Typed on the console, as ever: the work root, then the working folder.
  while (ready == Ready::None) {
    write(console, kRootFailed(lang));
    write(console, kRootName, {s.WorkRoot});
    s.WorkRoot = askFolder(platform, console);
    ready = suiteFoldersReady(platform, s, note, why);
  }
  // The typed replacement of the working folder is the whole folder: the
  // base name is not appended to it.
  while (ready == Ready::Root) {
    write(console, kFolderFailed(lang));
    write(console, kFolderName, {s.WorkDir});
    s.WorkDir = askFolder(platform, console);
    if (folderReady(platform, s.WorkDir, note, s).ok()) ready = Ready::All;
  }
  write(console, kReport(lang), {trimRight(s.WorkDir)});
  write(console, (*note)(lang));
}

std::string suiteText(Platform& platform, const std::string& path) {
  if (std::optional<std::string> text = platform.suiteText(path)) return std::move(*text);
  throw FatalError(path, 0, {"the path cannot be written in the system's code page, in which the later stages read it",
                             "calea nu se poate scrie in pagina de coduri a sistemului, in care o citesc etapele urmatoare"});
}

void recordAndEnterWorkingFolder(Platform& platform, Destination& console, RunSettings& s) {
  writeWorkDirFile(platform, s.ProgDir, suiteText(platform, s.WorkDir));
  if (!platform.changeDir(s.WorkDir).ok()) {
    reselectWorkingFolder(platform, console, s);
    // The later stages read the folder from "work_dir.dat": it names the
    // folder the run actually works in.
    writeWorkDirFile(platform, s.ProgDir, suiteText(platform, s.WorkDir));
  }
  write(console, kWorkingIn(languageOf(s.LangRO)), {trimRight(s.WorkDir)});
}

}  // namespace korvat
