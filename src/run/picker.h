// The open-file picker: the system's own dialog where the platform offers
// one (a person at a Windows console), else the console picker, which lists
// the starting folder and its files on standard error and takes a number or
// a path as the answer.
#pragma once

#include <string>
#include <string_view>

#include "platform/platform.h"

namespace korvat {

// How a pick ended: a file chosen, or the user cancelled (an empty answer or
// the end of standard input).
enum class Pick { Cancelled, Chosen };

// Chosen: path receives the chosen file's absolute path; Cancelled: path
// untouched.
Pick chooseInputFile(Platform& platform, const std::string& datDir, std::string& path, bool json = false);

// Chosen: folder becomes the chosen file's folder with a final "/", chosen
// the file; Cancelled: both untouched.
Pick chooseWorkingFolder(Platform& platform, std::string& folder, std::string& chosen, bool json = false);

// A typed answer without the blanks, tabs and line-end characters around it.
std::string_view trimmedAnswer(std::string_view line);

}  // namespace korvat
