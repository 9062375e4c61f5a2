// The run's working folder: prepared (created when missing, or typed by the
// user when it cannot be created), recorded for the later stages and entered.
#pragma once

#include "platform/platform.h"
#include "run/settings.h"
#include "text/layout.h"

namespace korvat {

// Tests or creates WorkRoot and WorkDir (asking for typed folders when they
// cannot be created) and writes the " Working directory: " line. The end of
// keyboard input while a folder is asked for is a FatalError.
void prepareWorkingFolder(Platform& platform, Destination& console, RunSettings& s);

// Writes work_dir.dat in ProgDir, changes into WorkDir (with the re-selection
// picker when that fails) and writes the " Working in: " line.
void recordAndEnterWorkingFolder(Platform& platform, Destination& console, RunSettings& s);

}  // namespace korvat
