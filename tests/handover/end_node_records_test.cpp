// The end nodes derived from the incidence lists as the run does it, then
// written as records 2 and 3 of nei.UNF.
#include "handover/record_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <string>
#include <vector>

#include "model/incidence.h"
#include "support/fake_platform.h"
#include "support/temp_dir.h"

namespace korvat {
namespace {

using testing::FakePlatform;

struct EndNodeCase {
  const char* what;
  std::int32_t kodTopo;
  std::int32_t MAX;
  std::vector<std::vector<std::int32_t>> lists;  // one per node, MAX entries
  std::int32_t NEL;
  std::vector<std::int32_t> NI, NF;              // before (NI-NF form) and expected
};

void PrintTo(const EndNodeCase& c, std::ostream* os) { *os << c.what; }

// The bytes of a record of integers: length, values, length (little-endian).
std::string intRecord(const std::vector<std::int32_t>& values) {
  auto put = [](std::string& s, std::uint32_t v) {
    for (int b = 0; b < 4; ++b) s.push_back(static_cast<char>(v >> (8 * b)));
  };
  std::string out;
  put(out, static_cast<std::uint32_t>(values.size() * 4));
  for (std::int32_t v : values) put(out, static_cast<std::uint32_t>(v));
  put(out, static_cast<std::uint32_t>(values.size() * 4));
  return out;
}

class EndNodeTable : public ::testing::TestWithParam<EndNodeCase> {};

TEST_P(EndNodeTable, DerivesEndNodesAndWritesRecordsTwoAndThree) {
  const EndNodeCase& c = GetParam();
  testing::TempDir dir;
  Model m;
  RecordFiles files;
  m.kodTopo = c.kodTopo;
  m.NN = static_cast<std::int32_t>(c.lists.size());
  m.NEL = c.NEL;
  m.MAX = c.MAX;
  m.neiCols = std::max(c.MAX, 0);
  for (const auto& list : c.lists) m.NEI.insert(m.NEI.end(), list.begin(), list.end());
  m.NI.assign(static_cast<std::size_t>(c.NEL), 0);
  m.NF.assign(static_cast<std::size_t>(c.NEL), 0);
  if (c.kodTopo != 0) {
    m.NI = {3, -1};
    m.NF = {1, 2};
  }
  std::string path = dir.str() + "/nei.UNF";
  FakePlatform platform;
  files.nei.create(platform, path);

  // As the run does it: the end nodes, then records 2 and 3 of nei.UNF.
  deriveEndNodes(m);
  writeEndNodeRecords(files, m);

  EXPECT_EQ(m.NI, c.NI);
  EXPECT_EQ(m.NF, c.NF);
  EXPECT_FALSE(files.nei.isOpen());
  EXPECT_EQ(testing::readFile(path), intRecord(c.NI) + intRecord(c.NF));
}

INSTANTIATE_TEST_SUITE_P(
    Forms, EndNodeTable,
    ::testing::Values(
        // Node 2: 5, 7, 0, 0; node 3: 0, 5, 0, 0. Element 7 begins at 2;
        // element 5 ends at 2 and then begins at 3.
        EndNodeCase{"lists of two nodes", 0, 4, {{-1, -1, -1, -1}, {5, 7, 0, 0}, {0, 5, 0, 0}}, 7,
                    {0, 0, 0, 0, 3, 0, 2}, {0, 0, 0, 0, 2, 0, 0}},
        EndNodeCase{"same side at several nodes: the highest node", 0, 2, {{0, 1}, {0, 1}, {1, 0}}, 1, {2}, {3}},
        EndNodeCase{"both sides of one node", 0, 2, {{1, 1}}, 1, {1}, {1}},
        EndNodeCase{"element in no list keeps 0", 0, 2, {{1, 2}, {2, 0}}, 3, {0, 1, 0}, {1, 2, 0}},
        EndNodeCase{"rejected and empty entries", 0, 2, {{-1, -1}, {0, -5}}, 2, {0, 0}, {0, 0}},
        // Odd slots are taken up to MAX - 1: with MAX = 3 the third slot is not.
        EndNodeCase{"odd MAX", 0, 3, {{1, 2, 3}}, 3, {0, 1, 0}, {1, 0, 0}},
        // Entries above NEL do not reach here (the reader replaces them); if
        // one did, it would be passed over, never written outside the table.
        EndNodeCase{"entry above NEL passed over", 0, 2, {{9, 9}}, 1, {0}, {0}},
        EndNodeCase{"no elements: empty records", 0, 2, {{0, 0}}, 0, {}, {}},
        EndNodeCase{"NI-NF form keeps the end nodes", 1, 2, {{0, 0}, {0, 0}, {0, 0}}, 2, {3, -1}, {1, 2}}),
    [](const ::testing::TestParamInfo<EndNodeCase>& p) {
      std::string name;
      for (char ch : std::string(p.param.what)) name.push_back(std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_');
      return name;
    });

}  // namespace
}  // namespace korvat
