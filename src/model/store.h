// Checked creation of the model's tables and of the reader's working buffers.
// A table whose size in bytes does not fit a signed 32-bit count, or whose
// storage cannot be had, ends the run with the fatal "memory exhausted" error.
#pragma once

#include <cstdint>
#include <limits>
#include <new>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "model/model.h"
#include "platform/fatal.h"
#include "platform/huge_pages.h"
#include "platform/bilingual.h"
#include "platform/platform.h"

namespace korvat {

// The name of a table in the "memory exhausted" report, in both languages.
using TableName = Bilingual<std::string_view>;

[[noreturn]] void memoryExhausted(const TableName& what, std::int64_t rows, std::int64_t cols,
                                  std::size_t elementSize);

// Number of elements of a rows x cols table of elements of elementSize bytes;
// a negative size counts as 0. Fatal when the byte count does not fit.
std::size_t tableCount(const TableName& what, std::int64_t rows, std::int64_t cols, std::size_t elementSize);

// Tables of this many bytes or more are first checked against the memory the
// system can still give.
inline constexpr std::size_t kCheckedTableBytes = std::size_t{64} << 20;

// Fatal when a table of rows x cols elements cannot be had from the memory
// the system can still give, as `platform` tells it (none: the allocation
// alone decides). Every table is filled as it is created, so an allocation
// that the system grants on credit would otherwise end the process in the
// kernel's out-of-memory killer instead of a "memory exhausted" report.
void requireObtainable(Platform* platform, const TableName& what, std::int64_t rows, std::int64_t cols,
                       std::size_t elementSize);

// Sizes `table` to rows x cols elements, all `fill`; a large one is first
// weighed against the memory `platform` tells (the model's, Model::platform).
// A large table asks for huge pages before it is filled, which makes its page
// faults far fewer.
template <class T>
void createTable(Platform* platform, std::vector<T>& table, const TableName& what, std::int64_t rows,
                 std::int64_t cols, const T& fill) {
  std::size_t count = tableCount(what, rows, cols, sizeof(T));
  if (count * sizeof(T) >= kCheckedTableBytes) requireObtainable(platform, what, rows, cols, sizeof(T));
  try {
    std::vector<T> created;
    created.reserve(count);
    if (count * sizeof(T) >= kHugePageBlockBytes) adviseHugePages(created.data(), count * sizeof(T));
    created.assign(count, fill);
    table.swap(created);
  } catch (const std::bad_alloc&) {
    memoryExhausted(what, rows, cols, sizeof(T));
  } catch (const std::length_error&) {
    memoryExhausted(what, rows, cols, sizeof(T));
  }
}

// 32-bit arithmetic of the model wraps as two's complement, never overflows.
inline std::int32_t wrapAdd(std::int32_t a, std::int32_t b) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}
inline std::int32_t wrapSub(std::int32_t a, std::int32_t b) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}

// Creation steps of the store; FatalError "memory exhausted" when a table does
// not fit a 32-bit byte count or cannot be had.
// The support tables RESTR and ELAST, NN x NGL, all 0, right after the header.
void createSupportTables(Model& model);
// The node and element records with their values at creation, after check 1.
void createNodesAndElements(Model& model);
// The incidence lists of the end-node form, MAX slots of 0 per node.
void createIncidenceLists(Model& model);

}  // namespace korvat
