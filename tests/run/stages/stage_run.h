// The stages of run/stages.cpp on a StageFixture: the record files, the
// reading sequence and the outputs the stages write to, for the tests of the
// stages as the run puts them in order.
#pragma once

#include <string>

#include "handover/record_files.h"
#include "handover/work_folder.h"
#include "input/reader.h"
#include "run/stages.h"
#include "support/stage_fixture.h"

namespace korvat::testing {

struct StageRun : StageFixture {
  using StageFixture::StageFixture;

  // Closes the record files, so that their bytes can be looked at.
  void closeFiles() {
    files.x0.close();
    files.nei.close();
  }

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

  RecordFiles files;  // closed before the folder goes
};

}  // namespace korvat::testing
