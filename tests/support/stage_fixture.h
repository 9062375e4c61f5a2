// One stage on the test platform, shared by the tests of every layer: a
// model, a report whose listing is kept in memory and whose console is the
// platform's standard output, and a fresh working folder.
// The model and the stages are handed the platform double, so every file a
// stage opens goes through it (and fails as its faults say), and the store
// weighs its large tables against the memory it tells.
#pragma once

#include <string>

#include "model/model.h"
#include "support/fake_platform.h"
#include "support/temp_dir.h"
#include "text/diagnostics.h"
#include "text/report.h"

namespace korvat::testing {

struct StageFixture {
  explicit StageFixture(bool ro = false)
      : diag{fake.err, "roof.dat", languageOf(ro)}, report{listingDest, console, languageOf(ro), diag} {
    model.platform = &fake;
  }
  StageFixture(const StageFixture&) = delete;
  StageFixture& operator=(const StageFixture&) = delete;

  // The listing so far; an open last line is ended first.
  std::string text() {
    listingDest.finish();
    return listing.text;
  }
  // Bytes of a file of the working folder.
  std::string file(const std::string& name) const { return dir.read(name); }

  FakePlatform fake;
  StringSink listing;
  Destination listingDest{listing};
  Destination console{fake.out};
  Diagnostics diag;  // to the platform's standard error, for "roof.dat"
  Report report;
  Model model;
  TempDir dir;  // the working folder
};

}  // namespace korvat::testing
