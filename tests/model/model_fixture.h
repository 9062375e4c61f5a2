// A run of the input reader on the test platform: the listing goes to a
// string, the files of the run (x0.UNF, nei.UNF, kor32.pst) to a temporary
// folder that is the current folder while the fixture lives.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "model/read_model.h"
#include "run/context.h"
#include "support/fake_platform.h"
#include "support/temp_dir.h"

namespace korvat::testing {

struct ReaderRun {
  explicit ReaderRun(bool ro = false) : saved(std::filesystem::current_path()) {
    run.settings.LangRO = ro;
    run.listingDest = std::make_unique<Destination>(listing);
    std::filesystem::current_path(dir.path());
  }
  ~ReaderRun() { std::filesystem::current_path(saved); }
  ReaderRun(const ReaderRun&) = delete;
  ReaderRun& operator=(const ReaderRun&) = delete;

  // Reads a structure file given from its header line on.
  void read(const std::string& text) {
    StructureReader reader("roof.dat", text);
    readModel(run, reader);
  }
  // Flushes the record files, so that their bytes can be looked at.
  void closeFiles() {
    run.x0.close();
    run.nei.close();
  }
  // Bytes of a file of the run.
  std::string file(const std::string& name) const { return readFile(dir.path() / name); }

  FakePlatform fake;
  Run run{fake};
  StringSink listing;
  TempDir dir;
  std::filesystem::path saved;
};

}  // namespace korvat::testing
