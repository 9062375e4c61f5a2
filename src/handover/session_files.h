// The session files: "work_dir.dat" in the program folder names the run's
// working folder for the later stages; "LAST_RUN.DAT" in the working folder
// holds the title of the run.
#pragma once

#include <string>
#include <string_view>

#include "handover/work_folder.h"

namespace korvat {

// work_dir.dat in `progDir`: the working folder without trailing blanks.
void writeWorkDirFile(const std::string& progDir, std::string_view workDir);

// LAST_RUN.DAT: all 80 characters of the title.
void writeTitleFile(const WorkFolder& work, std::string_view title);

}  // namespace korvat
