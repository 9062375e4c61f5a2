// "COMKOR.DAT", the suite's common settings file: the run's file names,
// language and unit texts with a summary of the model, for the later stages.
#pragma once

#include <string>

#include "handover/work_folder.h"
#include "platform/platform.h"
#include "model/model.h"

namespace korvat {

// The run settings the file carries, as the run holds them.
struct SuiteNames {
  std::string inputFile;
  std::string outputFile;
  std::string thirdFile;  // set to "xxx.inc" by the closing step of the listing
  std::string language;   // up to 20 characters
};

// Writes COMKOR.DAT in the working folder (an older file is replaced).
void writeSettingsFile(Platform& platform, const Model& model, const SuiteNames& names, const WorkFolder& work);

}  // namespace korvat
