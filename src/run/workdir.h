// The run's suite folder and working folder: the suite folder settled
// (KORVAT_SUITE, the install's own, or the user's data folder), the working
// folder prepared (created when missing, else typed by the user, or in the
// user's data folder when this user may not write the suite's), recorded for
// the later stages and entered.
#pragma once

#include "platform/platform.h"
#include "run/settings.h"
#include "text/layout.h"

namespace korvat {

// Settles the suite folder once the program's folders are derived: the one
// KORVAT_SUITE names (made when missing); with the system layout the user's
// data folder, made on first use with Dat/ holding copies of the bundled
// examples (a note on standard error tells so). A suite folder that cannot
// be made is a FatalError naming the system's reason.
void settleSuiteFolder(Platform& platform, RunSettings& s, InstallLayout layout);

// Tests or creates WorkRoot and WorkDir and writes the " Working directory: "
// line. A folder that cannot be created is told on standard error with the
// system's reason. When this user may not write the suite's own folders (the
// work root, the working folder, the folder of work_dir.dat: permission
// denied or a read-only file system) and KORVAT_SUITE is not set, the run
// moves to the user's data folder as settleSuiteFolder makes it. For any
// other reason, when that fails too, or when the suite folder is the
// variable's, the user types another folder on the console. The end of
// keyboard input while a folder is asked for is a FatalError.
void prepareWorkingFolder(Platform& platform, Destination& console, RunSettings& s);

// A path as the later stages read it (COMKOR.DAT, work_dir.dat): in the
// system's code page for those files. A path that cannot be written in it is
// a FatalError naming it, never a mangled name.
std::string suiteText(Platform& platform, const std::string& path);

// Writes work_dir.dat in ProgDir, changes into WorkDir (with the re-selection
// picker when that fails) and writes the " Working in: " line.
void recordAndEnterWorkingFolder(Platform& platform, Destination& console, RunSettings& s);

}  // namespace korvat
