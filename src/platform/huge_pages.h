// Large tables backed by huge pages. Tables of hundreds of megabytes are
// written once, from their first byte to their last, and every 4 KiB page
// first touched costs a page fault; with 2 MiB pages the faults are 512
// times fewer (on Linux, where transparent huge pages are given on request).
#pragma once

#include <cstddef>

namespace korvat {

// Blocks of at least this many bytes are worth asking for.
inline constexpr std::size_t kHugePageBlockBytes = std::size_t{4} << 20;

// Asks for huge pages for the whole 2 MiB pages inside the block, before it
// is first written. Only a request: nothing happens where the system does
// not give them, and nothing fails.
void adviseHugePages(void* data, std::size_t bytes);

}  // namespace korvat
