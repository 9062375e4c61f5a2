#pragma once

#include <string>
#include <vector>

#include "platform/platform.h"
#include "run/context.h"

namespace korvat {

// The whole run; returns the exit status: 0 normal end (a cancelled input
// dialog included), 2 after the check-1 stop, 1 for a fatal error.
int runProgram(Platform& platform);

// ProgDir, SuiteDir, DatDir and WorkRoot from the program's own path, each
// the folder before the last "/": a program in the root folder gives an
// empty SuiteDir and the work root "/work".
void deriveProgramFolders(RunSettings& s, const std::string& programPath);

// Takes the arguments as their number decides: one to four in order (list
// type cut to 10 characters, language to 20); five or more are not taken at
// all, so every setting stays empty.
void takeArguments(RunSettings& s, const std::vector<std::string>& args);

// The rest of the settings once the names are taken (from the arguments, or
// the input file from the picker): the names made absolute against the start
// folder, InputDir and InputBase, the language, the derived listing name and
// list type when fewer than two arguments were given, and ListKind.
void completeSettings(RunSettings& s, const std::string& startFolder);

}  // namespace korvat
