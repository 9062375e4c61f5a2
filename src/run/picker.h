// The open-file picker on the console: the starting folder and its files
// are listed on standard error; the user answers with a number or a path.
#pragma once

#include <string>
#include <string_view>

#include "platform/platform.h"

namespace korvat {

// Status 1 when a file was chosen (path receives its absolute path), 0 on a
// cancel (path untouched).
int chooseInputFile(Platform& platform, const std::string& datDir, std::string& path, bool json = false);

// Status 1 when a file was chosen: folder becomes the chosen file's folder
// with a final "/"; 0 on a cancel (folder untouched).
int chooseWorkingFolder(Platform& platform, std::string& folder, std::string& chosen, bool json = false);

// A typed answer without the blanks, tabs and line-end characters around it.
std::string_view trimmedAnswer(std::string_view line);

}  // namespace korvat
