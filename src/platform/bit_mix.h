// Spreads the bits of a 64-bit key over the whole word, so that keys that
// differ in a few low bits land far apart in an open-addressing table.
#pragma once

#include <cstdint>

namespace korvat {

constexpr std::uint64_t mixBits(std::uint64_t h) {
  h ^= h >> 33;
  h *= 0xff51afd7ed558ccdULL;
  h ^= h >> 33;
  h *= 0xc4ceb9fe1a85ec53ULL;
  h ^= h >> 33;
  return h;
}

}  // namespace korvat
