// Cost of the layout writer on the listing's commonest work: value cells
// (G14.7 of single-precision values and of direction cosines, 1PG14.6 of
// the material limits), node coordinate rows (integer plus three trimmed
// cells) and element rows (cells written whole at fixed columns).
//
// Each benchmark also reports the heap allocations it made per cell or per
// line (allocs_per_cell, allocs_per_line), counted by a replaced operator
// new. The cells come in two ways: the Cell that a table keeps and refills
// (setValueCell), and the std::string that valueCell returns.
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "bench/counting_new.h"
#include "bench/quiet_platform.h"
#include "text/fields.h"
#include "text/layout.h"
#include "text/strings.h"

namespace {

using namespace korvat;
using korvat::bench::allocations;
using korvat::bench::allocationsPer;

constexpr std::size_t kValues = 1 << 16;

// Values as the tables meet them. Coordinates and element values: short
// decimals of every size, as typed in structure files, and arbitrary
// single-precision values. Cosines: quotients of coordinate differences by
// the length.
const std::vector<double>& values(int kind) {
  static const auto make = [](int k) {
    std::vector<double> v(kValues);
    std::uint64_t state = 12345 + static_cast<std::uint64_t>(k);
    auto next = [&state] {
      state = state * 6364136223846793005ULL + 1442695040888963407ULL;
      return static_cast<std::uint32_t>(state >> 33);
    };
    for (std::size_t i = 0; i < kValues; ++i) {
      if (k == 1) {
        const double dx = static_cast<float>(next() % 2000) * 0.25f - 250.0f;
        const double dy = static_cast<float>(next() % 2000) * 0.5f - 500.0f;
        const double dz = static_cast<float>(next() % 100) + 0.75f;
        v[i] = dx / std::sqrt(dx * dx + dy * dy + dz * dz);
      } else if (i % 2 == 0) {
        const int scale = static_cast<int>(next() % 12) - 4;
        v[i] = static_cast<float>(static_cast<double>(next() % 100000) * std::pow(10.0, scale - 2));
      } else {
        const int scale = static_cast<int>(next() % 80) - 40;
        v[i] = static_cast<float>(std::ldexp(static_cast<double>(next() % (1U << 24)), scale));
      }
    }
    return v;
  };
  static const std::vector<double> kinds[3] = {make(0), make(1), make(2)};
  return kinds[kind];
}

// Cells of the three kinds: single precision in G14.7 (0), cosines in G14.7
// (1), single precision in 1PG14.6 (2).
CellForm formOf(int kind) { return kind == 2 ? CellForm::PG14_6 : CellForm::G14_7; }

void ValueCells(benchmark::State& state) {
  const int kind = static_cast<int>(state.range(0));
  const std::vector<double>& v = values(kind);
  const CellForm form = formOf(kind);
  Cell cell;
  std::size_t i = 0;
  const std::int64_t before = allocations.load();
  for (auto _ : state) {
    setValueCell(cell, v[i++ & (kValues - 1)], form);
    benchmark::DoNotOptimize(cell);
  }
  state.counters["allocs_per_cell"] = allocationsPer(before, state.iterations());
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(ValueCells)->Arg(0)->Arg(1)->Arg(2);

// The same cells by the general edit alone, and as the strings of valueCell.
void ValueCellsByGeneralEdit(benchmark::State& state) {
  const int kind = static_cast<int>(state.range(0));
  const std::vector<double>& v = values(kind);
  const CellForm form = formOf(kind);
  Cell cell;
  std::size_t i = 0;
  const std::int64_t before = allocations.load();
  for (auto _ : state) {
    setValueCellByGeneralEdit(cell, v[i++ & (kValues - 1)], form);
    benchmark::DoNotOptimize(cell);
  }
  state.counters["allocs_per_cell"] = allocationsPer(before, state.iterations());
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(ValueCellsByGeneralEdit)->Arg(0)->Arg(1)->Arg(2);

void ValueCellStrings(benchmark::State& state) {
  const int kind = static_cast<int>(state.range(0));
  const std::vector<double>& v = values(kind);
  const CellForm form = formOf(kind);
  std::size_t i = 0;
  const std::int64_t before = allocations.load();
  for (auto _ : state) benchmark::DoNotOptimize(valueCell(v[i++ & (kValues - 1)], form));
  state.counters["allocs_per_cell"] = allocationsPer(before, state.iterations());
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(ValueCellStrings)->Arg(0)->Arg(1)->Arg(2);

// Rows of the node coordinates table: I[wNN] T[wNN+5] A T[wNN+21] A
// T[wNN+37] A with the trimmed cells, written to a sink that only counts.
constexpr auto kNodeRow = R"(I[wNN] T[wNN+5] A T[wNN+21] A T[wNN+37] A)"_layout;
// Rows of the element table: the cells written whole at fixed columns.
constexpr auto kElementRow = R"(I[wNEL] T9 I[wNEL] 1X I[wNEL] T19 A T33 A T47 A T61 A1)"_layout;

void NodeRowsOfCells(benchmark::State& state) {
  const std::vector<double>& v = values(0);
  NullSink sink;
  Destination dest(sink);
  std::array<Cell, 3> cells;
  const std::int32_t bound[] = {7, 12, 28, 44};
  std::int32_t n = 0;
  std::size_t i = 0;
  // The first lines grow the destination's line once.
  write(dest, kNodeRow, {0, "x", "y", "z"}, {7, 12, 28, 44});
  const std::int64_t before = allocations.load();
  for (auto _ : state) {
    for (Cell& c : cells) setValueCell(c, v[i++ & (kValues - 1)]);
    const Value row[] = {++n, cells[0].trimmed(), cells[1].trimmed(), cells[2].trimmed()};
    writeValues(dest, kNodeRow, row, bound);
  }
  state.counters["allocs_per_line"] = allocationsPer(before, state.iterations());
  state.SetItemsProcessed(state.iterations());
  state.SetBytesProcessed(static_cast<std::int64_t>(sink.bytes));
}
BENCHMARK(NodeRowsOfCells);

void ElementRowsOfCells(benchmark::State& state) {
  const std::vector<double>& v = values(0);
  NullSink sink;
  Destination dest(sink);
  std::array<Cell, 3> cells;
  const std::int32_t bound[] = {7, 7, 7};
  std::int32_t n = 0;
  std::size_t i = 0;
  write(dest, kElementRow, {0, 0, 0, "a", "b", "c", "1"}, {7, 7, 7});
  const std::int64_t before = allocations.load();
  for (auto _ : state) {
    for (Cell& c : cells) setValueCell(c, v[i++ & (kValues - 1)]);
    ++n;
    const Value row[] = {n, n, n + 1, cells[0].whole(), cells[1].whole(), cells[2].whole(), "1"};
    writeValues(dest, kElementRow, row, bound);
  }
  state.counters["allocs_per_line"] = allocationsPer(before, state.iterations());
  state.SetItemsProcessed(state.iterations());
  state.SetBytesProcessed(static_cast<std::int64_t>(sink.bytes));
}
BENCHMARK(ElementRowsOfCells);

// The same node rows as the tables write them today: valueCell strings.
void NodeRowsOfStrings(benchmark::State& state) {
  const std::vector<double>& v = values(0);
  NullSink sink;
  Destination dest(sink);
  std::array<std::string, 3> cells;
  std::vector<Value> row;
  const std::int32_t bound[] = {7, 12, 28, 44};
  std::int32_t n = 0;
  std::size_t i = 0;
  write(dest, kNodeRow, {0, "x", "y", "z"}, {7, 12, 28, 44});
  const std::int64_t before = allocations.load();
  for (auto _ : state) {
    row.clear();
    row.emplace_back(++n);
    for (std::string& c : cells) {
      c = valueCell(v[i++ & (kValues - 1)]);
      row.emplace_back(trimRight(c));
    }
    writeValues(dest, kNodeRow, row, bound);
  }
  state.counters["allocs_per_line"] = allocationsPer(before, state.iterations());
  state.SetItemsProcessed(state.iterations());
  state.SetBytesProcessed(static_cast<std::int64_t>(sink.bytes));
}
BENCHMARK(NodeRowsOfStrings);

// The first benchmarks of the layout writer, unchanged so that they compare
// across versions: rows of string cells in a layout of their own.
constexpr auto kSpacedNodeRow = R"(" " I[wNN] 3X A 2X A 2X A)"_layout;
constexpr auto kFixedElementRow = R"(" " I[wNEL] T19 A T33 A T47 A)"_layout;

void NodeRows(benchmark::State& state) {
  NullSink sink;
  Destination dest(sink);
  std::int32_t n = 0;
  const std::int64_t before = allocations.load();
  for (auto _ : state) {
    ++n;
    const float x = static_cast<float>(n) * 0.25f;
    std::string a = valueCell(x), b = valueCell(-x / 3.0f), c = valueCell(1.0e5f + x);
    write(dest, kSpacedNodeRow, {n, trimRight(a), trimRight(b), trimRight(c)}, {7});
  }
  state.counters["allocs_per_line"] = allocationsPer(before, state.iterations());
  state.SetItemsProcessed(state.iterations());
  state.SetBytesProcessed(static_cast<std::int64_t>(sink.bytes));
}
BENCHMARK(NodeRows);

void ElementRows(benchmark::State& state) {
  NullSink sink;
  Destination dest(sink);
  std::int32_t n = 0;
  const std::int64_t before = allocations.load();
  for (auto _ : state) {
    ++n;
    std::string a = valueCell(12.5f), b = valueCell(static_cast<float>(n)), c = valueCell(3.75e-3f);
    write(dest, kFixedElementRow, {n, a, b, c}, {7});
  }
  state.counters["allocs_per_line"] = allocationsPer(before, state.iterations());
  state.SetItemsProcessed(state.iterations());
  state.SetBytesProcessed(static_cast<std::int64_t>(sink.bytes));
}
BENCHMARK(ElementRows);

// Free-format lines of COMKOR.DAT: integers in I12 and reals in 1PG15.7.
void FreeFormatLines(benchmark::State& state) {
  NullSink sink;
  Destination dest(sink);
  std::int32_t n = 0;
  writeFree(dest, {0, 0.0f, 0, 0, 0, 0.0f});
  const std::int64_t before = allocations.load();
  for (auto _ : state) {
    ++n;
    writeFree(dest, {n, 1.5f, n, 0, 0, static_cast<float>(n) * 0.25f});
  }
  state.counters["allocs_per_line"] = allocationsPer(before, state.iterations());
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(FreeFormatLines);

void IntegerFields(benchmark::State& state) {
  std::int32_t n = 0;
  for (auto _ : state) benchmark::DoNotOptimize(formatInt(++n, 10));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(IntegerFields);

}  // namespace
