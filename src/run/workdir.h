// The run's working folder and the session files.
#pragma once

#include "run/context.h"

namespace korvat {

// Tests or creates WorkRoot and WorkDir (asking for typed folders when they
// cannot be created) and writes the " Working directory: " line. The end of
// keyboard input while a folder is asked for is a FatalError.
void prepareWorkingFolder(Run& run);

// Writes work_dir.dat in ProgDir, changes into WorkDir (with the re-selection
// picker when that fails) and writes the " Working in: " line.
void recordAndEnterWorkingFolder(Run& run);

// Writes LAST_RUN.DAT (all 80 characters of the title) in the current folder.
void recordTitle(Run& run);

}  // namespace korvat
