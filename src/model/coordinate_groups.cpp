#include "model/coordinate_groups.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "model/bit_mix.h"
#include "platform/huge_pages.h"

namespace korvat {

namespace {

// Bits of a coordinate that equal coordinates share: -0.0 is taken as +0.0.
std::uint32_t keyBits(float v) { return v == 0.0f ? 0u : std::bit_cast<std::uint32_t>(v); }

struct NodeCoordinates {
  const float* x0;
  std::size_t cols;
  std::size_t ngl;

  const float* of(std::int32_t node) const { return x0 + static_cast<std::size_t>(node - 1) * cols; }

  // Hash of the node's coordinates; false when one of them is a NaN (such a
  // node is identical to no other).
  bool hash(std::int32_t node, std::uint64_t& h) const {
    const float* x = of(node);
    h = 0x9e3779b97f4a7c15ULL;
    for (std::size_t d = 0; d < ngl; ++d) {
      if (std::isnan(x[d])) return false;
      h = mixBits(h ^ keyBits(x[d]));
    }
    return true;
  }

  bool equal(std::int32_t a, std::int32_t b) const {
    const float* xa = of(a);
    const float* xb = of(b);
    for (std::size_t d = 0; d < ngl; ++d)
      if (!(xa[d] == xb[d])) return false;
    return true;
  }
};

}  // namespace

std::vector<std::int32_t> nextIdenticalNode(const Model& model, std::span<const std::uint8_t> takesPart) {
  const std::int32_t nn = std::max<std::int32_t>(model.NN, 0);
  std::vector<std::int32_t> next(static_cast<std::size_t>(nn), 0);
  if (model.NGL <= 0 || nn == 0) return next;

  const NodeCoordinates coords{model.X0.data(), static_cast<std::size_t>(model.x0Cols),
                               static_cast<std::size_t>(std::min(model.NGL, model.x0Cols))};

  // Open addressing: each used slot holds the last node so far of one group
  // of identical nodes, with the high half of the hash of its coordinates.
  // The table is far larger than the cache on large models, so the slot of a
  // node some places ahead is fetched while the nodes before it are placed.
  struct Slot {
    std::int32_t last = 0;
    std::uint32_t tag = 0;
  };
  std::size_t capacity = 16;
  while (capacity < 2 * static_cast<std::size_t>(nn)) capacity *= 2;
  const std::size_t mask = capacity - 1;
  std::vector<Slot> slots;
  slots.reserve(capacity);
  if (capacity * sizeof(Slot) >= kHugePageBlockBytes) adviseHugePages(slots.data(), capacity * sizeof(Slot));
  slots.resize(capacity);
  constexpr std::int32_t kAhead = 16;
  const auto hashOf = [&](std::int32_t node, std::uint64_t& h) {
    return takesPart[static_cast<std::size_t>(node - 1)] && coords.hash(node, h);
  };

  for (std::int32_t i = 1; i <= nn; ++i) {
    if (std::uint64_t ahead = 0; i <= nn - kAhead && hashOf(i + kAhead, ahead))
      __builtin_prefetch(&slots[static_cast<std::size_t>(ahead) & mask], 1);
    std::uint64_t h = 0;
    if (!hashOf(i, h)) continue;
    const auto tag = static_cast<std::uint32_t>(h >> 32);
    std::size_t slot = static_cast<std::size_t>(h) & mask;
    for (;;) {
      Slot& s = slots[slot];
      if (s.last == 0) {
        s = {i, tag};
        break;
      }
      if (s.tag == tag && coords.equal(s.last, i)) {
        next[static_cast<std::size_t>(s.last - 1)] = i;
        s.last = i;
        break;
      }
      slot = (slot + 1) & mask;
    }
  }
  return next;
}

std::vector<std::uint8_t> nodesTakingPart(const Model& m) {
  const std::int32_t nn = std::max<std::int32_t>(m.NN, 0);
  std::vector<std::uint8_t> part(static_cast<std::size_t>(nn), 0);
  const auto cols = static_cast<std::size_t>(std::max(m.neiCols, 0));
  const auto slots = static_cast<std::size_t>(std::clamp(m.MAX, 0, m.neiCols));
  if (m.NEI.size() < static_cast<std::size_t>(nn) * cols) return part;
  for (std::int32_t i = 1; i <= nn; ++i) {
    const std::int32_t* list = m.NEI.data() + static_cast<std::size_t>(i - 1) * cols;
    part[static_cast<std::size_t>(i - 1)] = std::any_of(list, list + slots, [](std::int32_t e) { return e > 0; });
  }
  return part;
}

}  // namespace korvat
