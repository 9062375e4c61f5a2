// The run's working folder, where every file for the later stages of the
// suite is written.
#pragma once

#include <string>
#include <string_view>

#include "platform/paths.h"

namespace korvat {

struct WorkFolder {
  // The folder by its absolute name; empty (or relative) when the run knows it
  // only as the current folder, which the run has made the working folder.
  std::string dir;

  // The path of a file of the working folder: inside `dir` when it is an
  // absolute name, otherwise the bare name, taken in the current folder.
  std::string path(std::string_view name) const {
    if (!isAbsolutePath(dir)) return std::string(name);
    return pathInFolder(dir, name);
  }
};

}  // namespace korvat
