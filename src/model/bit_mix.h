// Spreads the bits of a 64-bit key over the whole word, so that keys that
// differ in a few low bits land far apart in an open-addressing table (the
// identical-nodes search and the drawing's segment table).
#pragma once

#include <cstdint>

namespace korvat {

// The 64-bit finalizer of Austin Appleby's MurmurHash3 (fmix64, public
// domain): its shifts and multipliers are that function's, chosen there so
// that every input bit changes every output bit with probability near 1/2.
constexpr std::uint64_t mixBits(std::uint64_t h) {
  constexpr unsigned kShift = 33;
  constexpr std::uint64_t kMultiplier1 = 0xff51afd7ed558ccdULL;
  constexpr std::uint64_t kMultiplier2 = 0xc4ceb9fe1a85ec53ULL;
  h ^= h >> kShift;
  h *= kMultiplier1;
  h ^= h >> kShift;
  h *= kMultiplier2;
  h ^= h >> kShift;
  return h;
}

}  // namespace korvat
