// The main run sequence of the input stage: run settings from the command
// line (or the file picker), the program's folders, the working folder, the
// structure file and the listing, the header blocks and the title, then the
// stages one after the other, the closing time stamp and the key wait.
#include "run/run.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "checks/checks.h"
#include "drawing/drawing.h"
#include "listing/layout.h"
#include "listing/listing_stage.h"
#include "model/read_model.h"
#include "model/reader.h"
#include "platform/fatal.h"
#include "run/context.h"
#include "run/header.h"
#include "run/picker.h"
#include "run/workdir.h"
#include "unf/end_nodes.h"

namespace korvat {

namespace {

constexpr std::size_t kListTypeWidth = 10;
constexpr std::size_t kLanguageWidth = 20;
constexpr std::size_t kTitleWidth = 80;

constexpr Layout kEmptyLine{""};
constexpr Layout kNotSelected{R"~(/ "Input File not selected (canceled)" / "Can't run. Exiting ...")~"};
constexpr Message kSetupWarning{
    Layout{R"(" * Warning:" / " * INPUT set up:" / ' Output_File: "' A '"' / ' List_type: "SHORT"')"},
    Layout{R"(" * Warning:" / " * INPUT set up:" / ' Fisier de iesire: "' A '"' / ' Tip lista: "SHORT"')"},
};
constexpr Message kOutputFileLine{
    Layout{R"(" * Output File (results): " A)"},
    Layout{R"(" * Fisier de iesire (rezultate): " A)"},
};
constexpr Layout kPressAnyKey{R"(/ "Press any key")"};

// The part of a path before its last "/"; empty when it holds none.
std::string beforeLastSlash(const std::string& path) {
  std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

std::string cut(const std::string& text, std::size_t width) { return text.substr(0, width); }

// A file name made absolute against the folder the program was started in
// and cleared of ".", ".." and repeated "/". An empty name stays empty.
std::string absoluteName(const std::string& startFolder, const std::string& name) {
  if (name.empty()) return name;
  std::filesystem::path p(name);
  if (p.is_relative()) p = std::filesystem::path(startFolder) / p;
  return p.lexically_normal().string();
}

// InputDir (ending with "/") and InputBase (the file name without the part
// from its last ".") of the absolute input name.
void splitInputName(RunSettings& s) {
  std::size_t slash = s.InputFile.rfind('/');
  std::string name = slash == std::string::npos ? s.InputFile : s.InputFile.substr(slash + 1);
  s.InputDir = slash == std::string::npos ? std::string() : s.InputFile.substr(0, slash + 1);
  std::size_t dot = name.rfind('.');
  s.InputBase = dot == std::string::npos ? name : name.substr(0, dot);
}

bool languageIsRomanian(const std::string& language) {
  return !language.empty() && (language[0] == 'R' || language[0] == 'r');
}

bool outputNameDerived(const RunSettings& s) { return s.argumentCount < 2; }

// A time of day in seconds, single precision, as the execution time uses it.
float secondsOf(const DateTime& t) {
  const std::int32_t whole = t.hour * 3600 + t.minute * 60 + t.second;
  return static_cast<float>(whole) + static_cast<float>(t.hundredths) / 100.0f;
}

// The structure file must exist as a file that can be read; the reader then
// opens it for good.
void requireStructureFile(const std::string& path) {
  if (path.empty()) throw FatalError("no input file given (five or more arguments are not taken)");
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0)
    throw FatalError(path + ": cannot open the structure file: " + std::strerror(errno));
  if (S_ISDIR(st.st_mode)) throw FatalError(path + ": cannot open the structure file: it is a folder");
  if (::access(path.c_str(), R_OK) != 0)
    throw FatalError(path + ": cannot open the structure file: " + std::strerror(errno));
}

// The listing must never replace the structure file it describes.
void requireDistinctListing(const std::string& input, const std::string& output) {
  bool same = input == output;
  struct stat in {}, out {};
  if (!same && ::stat(input.c_str(), &in) == 0 && ::stat(output.c_str(), &out) == 0)
    same = in.st_dev == out.st_dev && in.st_ino == out.st_ino;
  if (same) throw FatalError(output + ": the listing file is the structure file itself; it is not overwritten");
}

void openListing(Run& run) {
  run.listingFile = std::make_unique<FileSink>(run.settings.OutputFile);
  run.listingDest = std::make_unique<Destination>(*run.listingFile);
}

// Ends an open last line and closes the listing; a failure is a FatalError.
void closeListing(Run& run) {
  if (!run.listingFile) return;
  if (run.listingDest) run.listingDest->finish();
  run.listingFile->close();
}

// The title: the first line of the structure file that does not begin with
// "//", cut or padded to 80 characters.
std::string readTitle(StructureReader& reader) {
  std::string title = reader.readText(kTitleWidth);
  while (title[0] == '/' && title[1] == '/') title = reader.readText(kTitleWidth);
  return title;
}

// A fatal error on standard error. When even that cannot be written, the
// exit status still tells.
void report(Run& run, std::string_view text) {
  try {
    run.platform.errors().writeLine(text);
  } catch (const FatalError&) {
  }
}

void waitForKey(Run& run) {
  write(run.console, kPressAnyKey);
  run.platform.waitKey();
}

// Steps 1 to 7: the first time stamp, the folders, the run settings. False
// when the input picker was cancelled (its lines are written).
bool takeSettings(Run& run) {
  Platform& platform = run.platform;
  RunSettings& s = run.settings;
  writeTimeStampBlock(run.console, platform.now());
  deriveProgramFolders(s, platform.programPath());

  takeArguments(s, platform.arguments());
  if (s.argumentCount == 0) {
    write(run.console, kEmptyLine);
    std::string chosen;
    if (chooseInputFile(platform, s.DatDir, chosen) < 1) {
      write(run.console, kNotSelected);
      return false;
    }
    s.InputFile = chosen;
  }
  completeSettings(s, platform.currentDir());
  if (outputNameDerived(s)) write(run.console, kSetupWarning(run.ro()), {s.OutputFile});
  return true;
}

// Steps 10 to 16: the structure file and the listing, the header blocks, the
// title. Returns the start time in seconds.
float openFilesAndWriteHeader(Run& run, std::unique_ptr<StructureReader>& reader) {
  RunSettings& s = run.settings;
  requireStructureFile(s.InputFile);
  reader = std::make_unique<StructureReader>(s.InputFile);
  requireDistinctListing(s.InputFile, s.OutputFile);
  openListing(run);
  if (s.argumentCount >= 2) write(run.console, kOutputFileLine(run.ro()), {s.OutputFile});

  const DateTime start = run.platform.now();
  writeTimeStampBlock(run.console, start);
  writeTimeStampBlock(run.listing(), start);
  writeMakerBlock(run.listing(), run.ro());
  writeDisclaimer(run.listing(), run.ro());

  s.Title = readTitle(*reader);
  writeTitleBlock(run.listing(), s.Title);
  writeTitleBlock(run.console, s.Title);
  recordTitle(run);
  return secondsOf(start);
}

// The drawing of the model beside the listing, under the listing's name with
// ".svg". It never replaces the structure file: a run on a file named like
// the drawing gets a note on standard error instead.
void drawBesideListing(Run& run) {
  const RunSettings& s = run.settings;
  const std::string path = drawingPathFor(s.OutputFile);
  std::error_code ec;
  if (path == s.InputFile || std::filesystem::equivalent(path, s.InputFile, ec)) {
    report(run, path + ": the drawing would replace the structure file; it is not written");
    return;
  }
  writeDrawingFile(run.model, s.Title, run.ro(), run.model.NERR, path);
}

int runSequence(Run& run) {
  if (!takeSettings(run)) {
    waitForKey(run);
    return 0;
  }
  prepareWorkingFolder(run);
  recordAndEnterWorkingFolder(run);

  std::unique_ptr<StructureReader> reader;
  const float startSeconds = openFilesAndWriteHeader(run, reader);

  readModel(run, *reader);
  reader.reset();
  deriveEndNodes(run);
  computeElementGeometry(run);
  writeListing(run);
  drawBesideListing(run);

  const DateTime end = run.platform.now();
  writeTimeStampBlock(run.listing(), end);
  writeTimeStampBlock(run.console, end);
  const float elapsed = secondsOf(end) - startSeconds;
  writeExecutionTime(run.listing(), run.ro(), elapsed);
  writeExecutionTime(run.console, run.ro(), elapsed);
  closeListing(run);

  waitForKey(run);
  return 0;
}

// After a stop: what was written stays in the listing (an open last line is
// ended). False when the listing or the console could not be written.
bool keepWhatWasWritten(Run& run) {
  bool written = true;
  try {
    run.console.finish();
  } catch (const FatalError&) {
    written = false;
  }
  try {
    closeListing(run);
  } catch (const FatalError& e) {
    written = false;
    report(run, e.what());
  }
  return written;
}

void reportFatal(Run& run, std::string_view text) {
  keepWhatWasWritten(run);
  report(run, text);
}

}  // namespace

void deriveProgramFolders(RunSettings& s, const std::string& programPath) {
  s.ProgDir = beforeLastSlash(programPath);
  s.SuiteDir = beforeLastSlash(s.ProgDir);
  s.DatDir = s.SuiteDir + "/Dat";
  s.WorkRoot = s.SuiteDir + "/work";
}

void takeArguments(RunSettings& s, const std::vector<std::string>& args) {
  const std::size_t n = args.size();
  s.argumentCount = static_cast<int>(n);
  if (n >= 5) return;
  if (n >= 1) s.InputFile = args[0];
  if (n >= 2) s.OutputFile = args[1];
  if (n >= 3) s.ListType = cut(args[2], kListTypeWidth);
  if (n >= 4) s.Language = cut(args[3], kLanguageWidth);
}

void completeSettings(RunSettings& s, const std::string& startFolder) {
  s.InputFile = absoluteName(startFolder, s.InputFile);
  s.OutputFile = absoluteName(startFolder, s.OutputFile);
  splitInputName(s);
  if (s.argumentCount < 4) s.Language = "Romanian";
  s.LangRO = languageIsRomanian(s.Language);
  if (outputNameDerived(s)) {
    s.OutputFile = s.InputDir + s.InputBase + ".rez";
    s.ListType = "short";
  }
  s.ListKind = s.ListType.empty() ? ' ' : s.ListType[0];
}

int runProgram(Platform& platform) {
  Run run(platform);
  try {
    return runSequence(run);
  } catch (const Check1Stop&) {
    return keepWhatWasWritten(run) ? 2 : 1;
  } catch (const FatalError& e) {
    reportFatal(run, e.what());
  } catch (const std::bad_alloc&) {
    reportFatal(run, "memory exhausted");
  } catch (const std::exception& e) {
    reportFatal(run, e.what());
  }
  return 1;
}

}  // namespace korvat
