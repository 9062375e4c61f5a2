// Records that give a value to a range of nodes or elements, where a later
// record overrides an earlier one (restraints, element groups). Applying them
// one after the other costs the sum of their lengths, which a file of many
// long ranges makes enormous; going through them backwards and skipping the
// items already given costs their number plus the number of items.
#pragma once

#include <cstdint>
#include <numeric>
#include <span>
#include <string_view>
#include <vector>

#include "model/store.h"

namespace korvat {

struct ItemRange {
  std::int32_t first, last;  // 1 <= first <= last <= the item count
};

// Calls apply(r, k) once for every item k in 1..count that a range covers,
// with r the index of the last range, in record order, that covers it.
template <class Apply>
void applyLastCover(Platform* platform, std::int32_t count, std::span<const ItemRange> ranges, const TableName& what,
                    Apply apply) {
  if (ranges.empty() || count <= 0) return;
  // next[k]: k itself while item k is not given yet, otherwise a later item
  // to look at; count + 1 stands after the last item.
  std::vector<std::int32_t> next;
  createTable(platform, next, what, std::int64_t{count} + 2, 1, std::int32_t{0});
  std::iota(next.begin(), next.end(), 0);
  auto firstFree = [&next](std::int32_t k) {
    std::int32_t root = k;
    while (next[static_cast<std::size_t>(root)] != root) root = next[static_cast<std::size_t>(root)];
    while (next[static_cast<std::size_t>(k)] != root) {
      const std::int32_t after = next[static_cast<std::size_t>(k)];
      next[static_cast<std::size_t>(k)] = root;
      k = after;
    }
    return root;
  };
  for (std::size_t r = ranges.size(); r-- > 0;) {
    const ItemRange range = ranges[r];
    for (std::int32_t k = firstFree(range.first); k <= range.last; k = firstFree(k)) {
      apply(r, k);
      next[static_cast<std::size_t>(k)] = k + 1;
    }
  }
}

}  // namespace korvat
