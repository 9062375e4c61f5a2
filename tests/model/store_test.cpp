#include "model/store.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <optional>

#include <random>
#include <vector>

#include "platform/fatal.h"
#include "support/fake_platform.h"

#include "model/queries.h"

namespace korvat {
namespace {

TEST(ModelStore, NodesAndElementsStartWithTheirPlaceholders) {
  Model m;
  m.NN = 3;
  m.NEL = 2;
  m.NGL = 2;
  m.kodTopo = 0;
  m.MAX = 4;
  createNodesAndElements(m);
  EXPECT_EQ(m.X0, std::vector<float>(6, 1.0e12f));
  EXPECT_EQ(m.NEI, std::vector<std::int32_t>(12, -1));
  EXPECT_EQ(m.neiCols, 4);
  EXPECT_EQ(m.NI, std::vector<std::int32_t>(2, 0));
  EXPECT_EQ(m.NF, std::vector<std::int32_t>(2, 0));
  EXPECT_EQ(m.A0, std::vector<float>(2, -1.0f));
  EXPECT_EQ(m.T0, std::vector<float>(2, 0.0f));
  EXPECT_EQ(m.LEN, std::vector<float>(2, -1.0f));
  EXPECT_EQ(m.TETA.size(), 4u);

  // The NI-NF form creates no lists until MAX is derived.
  Model e = Model{};
  e.NN = 3;
  e.NEL = 2;
  e.NGL = 3;
  e.kodTopo = 1;
  e.MAX = 4;
  createNodesAndElements(e);
  EXPECT_TRUE(e.NEI.empty());
  EXPECT_EQ(e.neiCols, 0);
  EXPECT_EQ(e.x0Cols, 3);
}

TEST(ModelStore, NegativeSizesGiveEmptyTables) {
  Model m;
  m.NN = -4;
  m.NGL = 3;
  createSupportTables(m);
  EXPECT_TRUE(m.RESTR.empty());
  EXPECT_TRUE(m.ELAST.empty());
  m.NN = 5;
  m.NGL = -2;
  createSupportTables(m);
  EXPECT_TRUE(m.RESTR.empty());
  EXPECT_EQ(m.supportCols, 0);
  EXPECT_FALSE(hasElasticSupport(m, 1));
}

void expectMemoryExhausted(void (*create)(Model&), Model m) {
  try {
    create(m);
    FAIL() << "no fatal error";
  } catch (const FatalError& e) {
    EXPECT_NE(std::string(e.what()).find("memory exhausted"), std::string::npos) << e.what();
  }
}

TEST(ModelStore, TablesBeyondA32BitByteCountAreMemoryExhausted) {
  Model huge;
  huge.NN = 2000000000;
  huge.NGL = 3;
  expectMemoryExhausted(createSupportTables, huge);

  // 2^29 four-byte values are 2^31 bytes: one more than a 32-bit count holds.
  Model edge;
  edge.NN = 1 << 29;
  edge.NGL = 1;
  expectMemoryExhausted(createSupportTables, edge);

  Model lists;
  lists.NN = 10;
  lists.NEL = 10;
  lists.NGL = 2;
  lists.kodTopo = 0;
  lists.MAX = 2000000000;
  expectMemoryExhausted(createNodesAndElements, lists);

  // Direction cosines are doubles: NEL x NGL x 8 bytes.
  Model cosines;
  cosines.NN = 1;
  cosines.NEL = 100000000;
  cosines.NGL = 3;
  cosines.kodTopo = 1;
  expectMemoryExhausted(createNodesAndElements, cosines);

  Model derived;
  derived.NN = 100000;
  derived.MAX = 100000;
  expectMemoryExhausted(createIncidenceLists, derived);
}

// A large table is first weighed against the memory the system can still
// give: beyond it, the run ends with the report instead of in the system's
// out-of-memory killer; within it, or when the system does not tell, the
// table is made.
TEST(ModelStore, LargeTablesAreWeighedAgainstTheMemoryTheSystemCanGive) {
  Model m;
  m.NN = 8400000;
  m.NGL = 2;  // RESTR: 67 200 000 bytes, just beyond the 64 MiB from which tables are weighed
  testing::FakePlatform fake;
  m.platform = &fake;
  fake.memory = std::uint64_t{64} << 20;
  try {
    createSupportTables(m);
    FAIL() << "no fatal error";
  } catch (const FatalError& e) {
    EXPECT_STREQ(e.what(), "memory exhausted: cannot create the restraint table RESTR (8400000 x 2 values of 4 bytes)");
  }
  EXPECT_TRUE(m.RESTR.empty());
  fake.memory = std::uint64_t{1} << 30;
  createSupportTables(m);
  EXPECT_EQ(m.RESTR.size(), 16800000u);
  m.RESTR.clear();
  fake.memory = std::nullopt;
  createSupportTables(m);
  EXPECT_EQ(m.RESTR.size(), 16800000u);
}

TEST(ModelStore, ElasticSupportIsAnyNonzeroConstant) {
  Model m;
  m.NN = 3;
  m.NGL = 2;
  createSupportTables(m);
  m.elast(1, 2) = 5.0f;
  m.elast(3, 1) = std::numeric_limits<float>::quiet_NaN();
  EXPECT_TRUE(hasElasticSupport(m, 1));
  EXPECT_FALSE(hasElasticSupport(m, 2));
  EXPECT_TRUE(hasElasticSupport(m, 3));  // a NaN is not 0.0
  EXPECT_FALSE(hasElasticSupport(m, 0));
  EXPECT_FALSE(hasElasticSupport(m, 4));
}

TEST(ModelStore, MaterialTypeOfLooksAtTheFirstNmatTypes) {
  struct Case {
    std::int32_t nmat;
    std::array<std::int32_t, 5> elmax;
    std::int32_t element, expected;
  };
  const Case cases[] = {
      {2, {4, 10, -1, -1, -1}, 1, 1},  {2, {4, 10, -1, -1, -1}, 4, 1},  {2, {4, 10, -1, -1, -1}, 5, 2},
      {2, {4, 10, -1, -1, -1}, 10, 2}, {2, {4, 10, -1, -1, -1}, 11, 0},
      // Types 1, 2 and 4 defined: type 4 is never looked at.
      {3, {4, 10, -1, 20, -1}, 15, 0},
      // A repeated type: NMAT = 6 still looks at five types only.
      {6, {4, 10, 12, 14, 16}, 16, 5}, {6, {4, 10, 12, 14, 16}, 17, 0},
  };
  for (const Case& c : cases) {
    Model m;
    m.NMAT = c.nmat;
    for (int t = 0; t < 5; ++t) m.MAT[static_cast<std::size_t>(t)].ELMAX = c.elmax[static_cast<std::size_t>(t)];
    EXPECT_EQ(materialTypeOf(m, c.element), c.expected) << "element " << c.element << ", NMAT " << c.nmat;
  }
}

}  // namespace
}  // namespace korvat
