// Records that give a value to a range of nodes or elements, a later record
// overriding an earlier one (restraints, element groups).
#include "input/ranges.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace korvat {
namespace {

// Ranges applied backwards give what applying them in record order gives.
TEST(RangeRecords, LastCoverEqualsApplyingInOrder) {
  std::mt19937 random(3);
  for (int round = 0; round < 300; ++round) {
    const std::int32_t count = std::uniform_int_distribution<std::int32_t>(1, 40)(random);
    const int records = std::uniform_int_distribution<int>(0, 12)(random);
    std::vector<ItemRange> ranges;
    std::uniform_int_distribution<std::int32_t> item(1, count);
    for (int r = 0; r < records; ++r) {
      std::int32_t a = item(random), b = item(random);
      ranges.push_back({std::min(a, b), std::max(a, b)});
    }
    std::vector<int> inOrder(static_cast<std::size_t>(count) + 1, -1), backwards = inOrder;
    for (std::size_t r = 0; r < ranges.size(); ++r)
      for (std::int32_t k = ranges[r].first; k <= ranges[r].last; ++k) inOrder[static_cast<std::size_t>(k)] = static_cast<int>(r);
    int calls = 0;
    applyLastCover(nullptr, count, ranges, {"ranges", "intervale"}, [&](std::size_t r, std::int32_t k) {
      ++calls;
      EXPECT_EQ(backwards[static_cast<std::size_t>(k)], -1) << "item " << k << " given twice";
      backwards[static_cast<std::size_t>(k)] = static_cast<int>(r);
    });
    ASSERT_EQ(backwards, inOrder) << "round " << round;
    EXPECT_EQ(calls, std::count_if(inOrder.begin(), inOrder.end(), [](int r) { return r >= 0; }));
  }
}

}  // namespace
}  // namespace korvat
