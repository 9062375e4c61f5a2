// The main run sequence of the input stage: run settings from the command
// line (or the file picker), the program's folders, the working folder, the
// structure file and the listing, the header blocks and the title, then the
// stages one after the other, the closing time stamp and the key wait.
#include "run/run.h"

#include <memory>
#include <new>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "drawing/drawing.h"
#include "drawing/vtk_file.h"
#include "handover/record_files.h"
#include "handover/session_files.h"
#include "handover/status_log.h"
#include "input/blocks.h"
#include "input/reader.h"
#include "model/model.h"
#include "model/store.h"
#include "platform/fatal.h"
#include "platform/paths.h"
#include "run/command_line.h"
#include "run/header.h"
#include "run/picker.h"
#include "run/settings.h"
#include "run/stages.h"
#include "run/totals_summary.h"
#include "run/threads.h"
#include "run/workdir.h"
#include "text/report.h"

namespace korvat {

namespace {

constexpr int kCheck1Status = 2;

constexpr auto kEmptyLine = ""_layout;
constexpr auto kNotSelected = R"~(/ "Input File not selected (canceled)" / "Can't run. Exiting ...")~"_layout;
constexpr Bilingual kSetupWarning{
    R"(" * Warning:" / " * INPUT set up:" / ' Output_File: "' A '"' / ' List_type: "SHORT"')"_layout,
    R"(" * Warning:" / " * INPUT set up:" / ' Fisier de iesire: "' A '"' / ' Tip lista: "SHORT"')"_layout,
};
constexpr Bilingual kOutputFileLine{
    R"(" * Output File (results): " A)"_layout,
    R"(" * Fisier de iesire (rezultate): " A)"_layout,
};
constexpr auto kPressAnyKey = R"(/ "Press any key")"_layout;
// The last line of a listing that a fatal error cut short.
constexpr Bilingual kFatalLine{R"("** FATAL: " A)"_layout, R"("** EROARE FATALA: " A)"_layout};

// A time of day in seconds, single precision, as the execution time uses it.
float secondsOf(const DateTime& t) {
  const std::int32_t whole = t.hour * 3600 + t.minute * 60 + t.second;
  return static_cast<float>(whole) + static_cast<float>(t.hundredths) / 100.0f;
}

// The structure file must exist as a file that can be read; the reader then
// loads it whole.
void requireStructureFile(Platform& platform, const std::string& path) {
  if (path.empty())
    throw FatalError({}, 0, {"no input file given (five or more arguments are not taken)",
                             "nu s-a dat fisierul de intrare (cinci sau mai multe argumente nu se iau in seama)"});
  constexpr FileProblem kCannotOpen{"cannot open the structure file", "nu pot deschide fisierul de intrare"};
  const Status readable = platform.readableFile(path);
  if (readable.ok()) return;
  if (readable.reason() == Reason::IsAFolder)
    throw FatalError(path, 0, {"cannot open the structure file: it is a folder",
                               "nu pot deschide fisierul de intrare: este un director"});
  fileFailure(path, kCannotOpen, readable);
}

// The listing must never replace the structure file it describes.
void requireDistinctListing(Platform& platform, const std::string& input, const std::string& output) {
  if (input == output || platform.sameFile(input, output))
    throw FatalError(output, 0, {"the listing file is the structure file itself; it is not overwritten",
                                 "fisierul de iesire este chiar fisierul de intrare; nu se scrie peste el"});
}

// The state of one run of the sequence: the settings, the model and the open
// outputs. It lives in this file alone; the stages take what they use.
struct Run {
  explicit Run(Platform& p) : platform(p), console(p.console()) { model.platform = &p; }

  Platform& platform;
  RunSettings settings;
  RunOptions options;  // from the command line
  Model model;
  Destination console;
  std::unique_ptr<FileSink> listingFile;
  std::unique_ptr<Destination> listing;
  std::unique_ptr<JsonLinesSink> jsonErrors;  // standard error in the JSON form
  std::unique_ptr<Diagnostics> diag;  // once the input file is named
  std::unique_ptr<Report> report;     // once the listing is open
  RecordFiles files;
  std::unique_ptr<ThreadPool> threads;  // once the settings are taken
  bool workFolderEntered = false;  // the files of the run go to the working folder

  Language lang() const { return languageOf(settings.LangRO); }
  // Standard error for the lines written outside the diagnostics: in the
  // JSON form each of them becomes an object.
  LineSink& errors() { return jsonErrors ? static_cast<LineSink&>(*jsonErrors) : platform.errors(); }
};

void openListing(Run& run) {
  run.listingFile = std::make_unique<FileSink>(run.platform, run.settings.OutputFile);
  run.listing = std::make_unique<Destination>(*run.listingFile);
  run.report = std::make_unique<Report>(Report{*run.listing, run.console, run.lang(), *run.diag});
}

// Ends an open last line and closes the listing; a failure is a FatalError.
void closeListing(Run& run) {
  if (!run.listingFile) return;
  if (run.listing) run.listing->finish();
  run.listingFile->close();
}

// A fatal error on standard error. When even that cannot be written, the
// exit status still tells.
void reportOnStandardError(Run& run, std::string_view text) {
  try {
    run.errors().writeLine(text);
  } catch (const FatalError&) {
  }
}

// A failure on standard error, in the form of the diagnostics once the input
// file is named; the structure file named as the user gave it.
void reportFailure(Run& run, const FatalError& e) {
  const Language lang = run.lang();
  if (!run.diag) return reportOnStandardError(run, e.report(lang));
  if (e.file.empty() && run.model.source.header > 0) {
    // Exhausted memory: the tables are sized from the header.
    run.diag->fatal(run.settings.inputName, run.model.source.header, e.problem(lang), {}, 0);
    return;
  }
  const std::string_view shown = e.file == run.settings.InputFile ? run.settings.inputName : e.file;
  run.diag->fatal(shown, e.line, e.problem(lang), e.quoted, e.column);
}

void waitForKey(Run& run) {
  write(run.console, kPressAnyKey);
  run.platform.waitKey();
}

// The first time stamp, the program's folders and the run settings. False
// when the input picker was cancelled (its lines are written).
bool takeSettings(Run& run, const std::vector<std::string>& arguments) {
  Platform& platform = run.platform;
  RunSettings& s = run.settings;
  writeTimeStampBlock(run.console, platform.now());
  deriveProgramFolders(s, platform.programPath());
  takeArguments(s, arguments);
  s.diagnosticsJson = run.options.diagnosticsJson;
  settleSuiteFolder(platform, s, builtLayout());
  if (s.argumentCount == 0) {
    write(run.console, kEmptyLine);
    std::string chosen;
    if (chooseInputFile(platform, s.DatDir, chosen, s.diagnosticsJson) == Pick::Cancelled) {
      write(run.console, kNotSelected);
      return false;
    }
    s.InputFile = chosen;
  }
  completeSettings(s, platform.currentDir());
  s.threads = threadCount(platform.environment(kThreadsVariable), std::thread::hardware_concurrency());
  s.testPiece = testPieceSize(platform.environment(kPieceVariable));
  run.threads = std::make_unique<ThreadPool>(s.threads);
  run.diag = std::make_unique<Diagnostics>(platform.errors(), s.inputName, languageOf(s.LangRO),
                                           Diagnostics::Form{run.options.diagnosticsJson, run.options.allErrors});
  Destination err(run.errors());
  warnAboutSettings(err, arguments, languageOf(s.LangRO));
  if (outputNameDerived(s)) write(run.console, kSetupWarning(run.lang()), {s.OutputFile});
  return true;
}

// The structure file and the listing, the header blocks, the title and its
// session file. Returns the start time in seconds.
float openFilesAndWriteHeader(Run& run, std::unique_ptr<StructureReader>& reader) {
  RunSettings& s = run.settings;
  requireStructureFile(run.platform, s.InputFile);
  reader = std::make_unique<StructureReader>(s.InputFile, run.platform.readWholeFile(s.InputFile));
  reader->setDiagnostics(run.diag.get());
  reader->setPlatform(&run.platform);
  requireDistinctListing(run.platform, s.InputFile, s.OutputFile);
  openListing(run);
  if (s.argumentCount >= 2) write(run.console, kOutputFileLine(run.lang()), {s.OutputFile});

  const DateTime start = run.platform.now();
  writeTimeStampBlock(run.console, start);
  writeTimeStampBlock(*run.listing, start);
  writeMakerBlock(*run.listing, run.lang());
  writeDisclaimer(*run.listing, run.lang());

  s.Title = readTitle(*reader);
  writeTitleBlock(*run.listing, s.Title);
  writeTitleBlock(run.console, s.Title);
  writeTitleFile(run.platform, WorkFolder{s.WorkDir}, s.Title);
  return secondsOf(start);
}

// The names COMKOR.DAT hands on, in the system's code page for such files.
SuiteNames suiteNames(Platform& platform, const RunSettings& s) {
  return {suiteText(platform, s.InputFile), suiteText(platform, s.OutputFile), {}, s.Language};
}

// The paths the later stages will read can be written as they read them:
// checked before any folder is made or file written.
void requireSuiteTexts(Platform& platform, const RunSettings& s) {
  for (const std::string* path : {&s.InputFile, &s.OutputFile, &s.WorkRoot}) suiteText(platform, *path);
  suiteText(platform, pathInFolder(s.WorkRoot, s.InputBase));
}

// The drawing beside the listing, under the listing's name with ".svg", and
// with --vtk the model for ParaView under its name with ".vtu".
DrawingFile drawingFile(const RunSettings& s, const RunOptions& options) {
  return {drawingPathFor(s.OutputFile), s.InputFile, s.Title, options.vtk ? vtkPathFor(s.OutputFile) : std::string()};
}

int runSequence(Run& run, const std::vector<std::string>& arguments) {
  if (!takeSettings(run, arguments)) {
    if (run.options.diagnosticsJson) run.platform.errors().writeLine(jsonSummary({}, 0, 0, run.lang()));
    waitForKey(run);
    return 0;
  }
  requireSuiteTexts(run.platform, run.settings);
  prepareWorkingFolder(run.platform, run.console, run.settings);
  recordAndEnterWorkingFolder(run.platform, run.console, run.settings);
  run.workFolderEntered = true;

  std::unique_ptr<StructureReader> reader;
  const float startSeconds = openFilesAndWriteHeader(run, reader);

  const StageOutputs out{run.platform, *run.report, WorkFolder{run.settings.WorkDir},
                         run.threads->jobs(run.settings.testPiece)};
  if (!readStructure(*reader, run.model, run.files, out)) {
    drawStoppedRun(*reader, run.model, drawingFile(run.settings, run.options), out);
    return kCheck1Status;
  }
  reader.reset();
  completeModel(run.model, run.files, out);
  writeListingAndHandOver(run.model, suiteNames(run.platform, run.settings), run.settings.ListKind,
                          drawingFile(run.settings, run.options), run.options.modelCheck, out);

  const DateTime end = run.platform.now();
  writeTimeStampBlock(*run.listing, end);
  writeTimeStampBlock(run.console, end);
  const float elapsed = secondsOf(end) - startSeconds;
  writeExecutionTime(*run.listing, run.lang(), elapsed);
  writeExecutionTime(run.console, run.lang(), elapsed);
  closeListing(run);
  if (run.options.summary) giveTotals(run.model, *run.diag);
  run.diag->finish(run.model.NERR);

  waitForKey(run);
  return normalEndStatus(run.options.failOn, run.model.NERR, run.diag->warnings());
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
    reportFailure(run, e);
  }
  return written;
}

// A fatal end: the report as the listing's last line (when the listing is
// open) and on standard error; once the run works in its working folder, a
// status line appended to kor32.pst tells the later stages that the input
// stage failed, with the errors counted so far, or 1.
void reportFatal(Run& run, const FatalError& e) {
  const Language lang = run.lang();
  // The structure file is named as the user gave it.
  const std::string_view shown = e.file == run.settings.InputFile ? run.settings.inputName : e.file;
  if (run.listing) {
    try {
      run.listing->finish();
      write(*run.listing, kFatalLine(lang), {e.report(lang, shown)});
    } catch (const FatalError&) {
      // The listing itself cannot be written: standard error tells.
    }
  }
  keepWhatWasWritten(run);
  reportFailure(run, e);
  if (run.workFolderEntered) {
    try {
      writeStatusLine(run.platform, WorkFolder{run.settings.WorkDir}, run.model.NERR != 0 ? run.model.NERR : 1,
                      StatusLog::Append);
    } catch (const FatalError& log) {
      reportFailure(run, log);
    }
  }
  if (run.diag) run.diag->finish(wrapAdd(run.model.NERR, 1));
}

// The options that print and end the program; nullopt for a run.
std::optional<int> runOptions(Platform& platform, const CommandLine& command) {
  if (command.kind == CommandLine::Kind::Run) return std::nullopt;
  // Texts outside a run follow the language of the environment.
  const std::optional<std::string> langVariable = platform.environment("LANG");
  const Language lang = languageOf(langVariable && langVariable->rfind("ro", 0) == 0);
  try {
    if (command.kind == CommandLine::Kind::UnknownOption) {
      JsonLinesSink json(platform.errors());
      Destination err(command.options.diagnosticsJson ? static_cast<LineSink&>(json) : platform.errors());
      writeUnknownOption(err, command.unknown, lang);
      // In the JSON form the run ends with its summary object too.
      if (command.options.diagnosticsJson) platform.errors().writeLine(jsonSummary({}, 1, 0, lang));
      return 1;
    }
    Destination out(platform.console());
    if (command.kind == CommandLine::Kind::Help)
      writeUsage(out, lang);
    else
      writeVersion(out);
    return 0;
  } catch (const FatalError&) {
    return 1;  // the text could not be written
  }
}

}  // namespace

int runProgram(Platform& platform) {
  const CommandLine command = parseCommandLine(platform.arguments());
  if (const std::optional<int> status = runOptions(platform, command)) return *status;
  Run run(platform);
  run.options = command.options;
  if (run.options.diagnosticsJson) run.jsonErrors = std::make_unique<JsonLinesSink>(platform.errors());
  try {
    int status = runSequence(run, command.arguments);
    if (status == kCheck1Status) {
      if (!keepWhatWasWritten(run)) status = 1;
      run.diag->finish(run.model.NERR);
    }
    // Diagnostics that could not be written leave the run unfinished too.
    if (run.diag && run.diag->failed()) status = 1;
    return status;
  } catch (const FatalError& e) {
    reportFatal(run, e);
  } catch (const std::bad_alloc&) {
    reportFatal(run, FatalError({}, 0, {"memory exhausted", "memorie insuficienta"}));
  } catch (const std::exception& e) {
    reportFatal(run, FatalError({}, 0, {e.what(), e.what()}));
  }
  return 1;
}

}  // namespace korvat
