// A counting allocator for the benchmarks: the global operator new is
// replaced by one that counts its calls, so that a benchmark can report how
// many heap allocations each cell or line costs. Include it in exactly one
// file of a benchmark program.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace korvat::bench {

inline std::atomic<std::int64_t> allocations{0};

// Heap allocations made since `before` was read, per unit of work.
inline double allocationsPer(std::int64_t before, std::int64_t units) {
  return units > 0 ? static_cast<double>(allocations.load() - before) / static_cast<double>(units) : 0.0;
}

}  // namespace korvat::bench

// The replaced operator new takes its memory from malloc, so free is the
// matching release; g++ cannot see that through the replacement.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif

void* operator new(std::size_t size) {
  korvat::bench::allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return ::operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  korvat::bench::allocations.fetch_add(1, std::memory_order_relaxed);
  return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t& t) noexcept { return ::operator new(size, t); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
