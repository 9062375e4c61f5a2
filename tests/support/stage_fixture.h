// One stage of a run on the test platform, shared by the tests of every
// layer: a model, a report whose listing is kept in memory and whose console
// is the platform's standard output, and a fresh working folder that is the
// current folder while the fixture lives.
#pragma once

#include <string>

#include "handover/record_files.h"
#include "handover/work_folder.h"
#include "model/model.h"
#include "run/stages.h"
#include "support/fake_platform.h"
#include "support/temp_dir.h"
#include "text/report.h"

namespace korvat::testing {

struct StageFixture {
  explicit StageFixture(bool ro = false) : diag{fake.err, "roof.dat", ro}, report{listingDest, console, ro, diag} {}
  StageFixture(const StageFixture&) = delete;
  StageFixture& operator=(const StageFixture&) = delete;

  // The listing so far; an open last line is ended first.
  std::string text() {
    listingDest.finish();
    return listing.text;
  }
  // Bytes of a file of the working folder.
  std::string file(const std::string& name) const { return dir.read(name); }
  StageOutputs outputs() { return StageOutputs{fake, report, WorkFolder{dir.str()}}; }

  // Reads a structure file given from its header line on, as the run does:
  // record files created in the working folder, check 1, the checks after
  // reading; the diagnostics go to the platform's standard error. False when
  // check 1 stopped the run.
  bool read(const std::string& structure) {
    StructureReader reader("roof.dat", structure);
    reader.setDiagnostics(&diag);
    return readStructure(reader, model, files, outputs());
  }

  // Closes the record files, so that their bytes can be looked at.
  void closeFiles() {
    files.x0.close();
    files.nei.close();
  }

  FakePlatform fake;
  StringSink listing;
  Destination listingDest{listing};
  Destination console{fake.out};
  Diagnostics diag;  // to the platform's standard error, for "roof.dat"
  Report report;
  Model model;
  RecordFiles files;

 private:
  InTempFolder here_;

 public:
  const TempDir& dir = here_.dir;
};

}  // namespace korvat::testing
