// The command line before the run takes its arguments: the options --help
// (-h) and --version, which print and end the program, the options of a run
// (--diagnostics=json, --all-errors, --no-model-check[=KIND,...], --vtk,
// --fail-on=error|warning, --summary), and
// "--", after which every argument is a name. An argument beginning with "-"
// that is no option is an error: it is never taken as an input file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/model_check.h"
#include "text/layout.h"

namespace korvat {

// What ends a run that reaches its normal end with the status kFailOnStatus:
// nothing, an error total above 0, or also a warning.
enum class FailOn { Never, Error, Warning };
inline constexpr int kFailOnStatus = 3;

// The options of a run.
struct RunOptions {
  bool diagnosticsJson = false;  // --diagnostics=json: JSON Lines on standard error
  bool allErrors = false;        // --all-errors: every diagnostic, none folded or capped
  ModelCheckKinds modelCheck;    // --no-model-check[=KIND,...] turns kinds off
  bool vtk = false;              // --vtk: the model as a VTK unstructured grid beside the listing
  FailOn failOn = FailOn::Never; // --fail-on=error|warning
  bool summary = false;          // --summary: the model's totals on standard error before the summary line
};

// The exit status of a run that reached its normal end with `errors` (the
// error total) and `warnings`: 0, or kFailOnStatus as `failOn` asks.
int normalEndStatus(FailOn failOn, std::int64_t errors, std::int64_t warnings);

struct CommandLine {
  enum class Kind { Run, Help, Version, UnknownOption };
  Kind kind = Kind::Run;
  std::vector<std::string> arguments;  // the positional arguments of a run
  std::string unknown;                 // the unknown option
  RunOptions options;
};

CommandLine parseCommandLine(const std::vector<std::string>& arguments);

// The usage text: arguments, defaults, the files written and where, the
// environment, the exit statuses.
void writeUsage(Destination& out, Language lang);
// "korvat-input <version>".
void writeVersion(Destination& out);
// The error for an unknown option and the usage line, for standard error.
void writeUnknownOption(Destination& err, const std::string& option, Language lang);

// Warnings about a list type that begins with neither C nor S and a language
// that begins with neither E nor R, which the run takes as short and English.
void warnAboutSettings(Destination& err, const std::vector<std::string>& arguments, Language lang);

}  // namespace korvat
