// The state of one run: the run settings, the model, the open outputs and the
// record files. Each stage is a free function that takes the run.
#pragma once

#include <memory>
#include <string>

#include "listing/layout.h"
#include "model/model.h"
#include "platform/line_sink.h"
#include "platform/platform.h"
#include "unf/record_file.h"

namespace korvat {

struct RunSettings {
  std::string InputFile;   // absolute, normalised
  std::string OutputFile;  // absolute, normalised
  std::string ListType;    // up to 10 characters
  std::string Language;    // up to 20 characters
  bool LangRO = true;
  char ListKind = ' ';     // first character of ListType, ' ' when empty
  std::string Title;       // 80 characters, blank-padded
  std::string ProgDir, SuiteDir, DatDir, WorkRoot, WorkDir;
  std::string InputDir, InputBase;
  std::string thirdFileName;  // "xxx.inc", set by the listing stage
  int argumentCount = 0;
};

struct Run {
  explicit Run(Platform& p) : platform(p), console(p.console()) {}

  Platform& platform;
  RunSettings settings;
  Model model;
  Destination console;
  std::unique_ptr<FileSink> listingFile;
  std::unique_ptr<Destination> listingDest;
  RecordFile x0;   // "x0.UNF"
  RecordFile nei;  // "nei.UNF"

  bool ro() const { return settings.LangRO; }
  Destination& listing() { return *listingDest; }
};

}  // namespace korvat
