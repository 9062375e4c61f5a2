// Records of many items, read by the built program: a restraint record of
// NGL codes is held in 4 bytes a code, so NGL = 89,478,484 (beyond what 24
// bytes an item allowed) reaches check 1 as NGL = 89,478,483 does, and the
// limit is where the support tables' bytes no longer fit a 32-bit count.
// Each run needs about a gigabyte: CTest runs this alone (RUN_SERIAL, label
// large-memory).
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "support/temp_dir.h"

namespace korvat {
namespace {

using testing::readFile;
using testing::TempDir;

struct Ran {
  int status = -1;
  std::string out, err;
};

// The header and what check 1 needs after it: no restraint and no elastic
// support record, the three unit lines.
Ran runWithNgl(const TempDir& tmp, const std::string& ngl) {
  tmp.write("ngl.dat", "Many directions\n1 1 " + ngl + " 1 0\nEND OF RESTRAINTS\nEND OF ELASTIC SUPPORTS\nm\nm2\nkN\n");
  const std::string folder = tmp.str();
  const std::string command = "cd '" + folder + "' && KORVAT_SUITE='" + folder + "/suite' '" + KORVAT_PROGRAM +
                              "' ngl.dat ngl.rez complete english </dev/null >out.txt 2>err.txt";
  const int raw = std::system(command.c_str());
  return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, readFile(tmp.path() / "out.txt"), readFile(tmp.path() / "err.txt")};
}

TEST(LargeRecords, RestraintRecordsOfManyDirectionsReachCheckOne) {
  for (const char* ngl : {"89478483", "89478484"}) {
    SCOPED_TRACE(ngl);
    TempDir tmp;
    const Ran r = runWithNgl(tmp, ngl);
    EXPECT_EQ(r.status, 2) << r.err;
    EXPECT_NE(r.out.find("** ERROR TYPE 14 IN DATA: NGL"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find(" * CHECK1: STOP"), std::string::npos) << r.out;
    EXPECT_EQ(r.err.find("memory exhausted"), std::string::npos) << r.err;
  }
}

// 2^29 codes of 4 bytes are 2^31 bytes: one more than a 32-bit count holds.
TEST(LargeRecords, TheLimitIsTheSupportTablesBytes) {
  TempDir tmp;
  const Ran r = runWithNgl(tmp, "536870912");
  EXPECT_EQ(r.status, 1) << r.err;
  EXPECT_NE(r.err.find("memory exhausted: cannot create the support tables (1 x 536870912 values of 4 bytes)"),
            std::string::npos)
      << r.err;
}

}  // namespace
}  // namespace korvat
