// A whole run reaches the system only through the platform it is given: the
// store weighs its tables against the memory that platform tells (the files
// are covered by the failure reports, whose faults the double injects).
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "run/run.h"
#include "support/whole_run.h"

namespace korvat {
namespace {

class PlatformRuns : public testing::WholeRun {};

TEST_F(PlatformRuns, TheStoreAsksTheRunsPlatformForMemory) {
  // 8 400 000 nodes in two directions: the restraint table alone takes
  // 67 200 000 bytes, more than the 64 MiB the platform says are left, so
  // the run ends before the table is made.
  input = tmp.write("models/roof.dat", "HUGE\n8400000 1 2 1 0\n1 1 1 1\nEND\n");
  platform.args = {input, listing, "complete", "english"};
  platform.memory = std::uint64_t{64} << 20;
  EXPECT_EQ(runProgram(platform), 1);
  EXPECT_NE(platform.err.text.find("memory exhausted: cannot create the restraint table RESTR (8400000 x 2 values of 4 "
                                   "bytes)"),
            std::string::npos)
      << platform.err.text;
}

}  // namespace
}  // namespace korvat
