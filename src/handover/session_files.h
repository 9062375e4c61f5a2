// The session files: "work_dir.dat" in the program folder names the run's
// working folder for the later stages; "LAST_RUN.DAT" in the working folder
// holds the title of the run.
#pragma once

#include <string>
#include <string_view>

#include "handover/work_folder.h"
#include "platform/platform.h"

namespace korvat {

// work_dir.dat in `progDir`: the working folder without trailing blanks.
void writeWorkDirFile(Platform& platform, const std::string& progDir, std::string_view workDir);

// LAST_RUN.DAT: all 80 characters of the title.
void writeTitleFile(Platform& platform, const WorkFolder& work, std::string_view title);

}  // namespace korvat
