// Cost of the layout writer on the listing's commonest rows: a node
// coordinate row (integer plus three value cells) and an element row with
// fixed-column cells.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/quiet_platform.h"
#include "text/layout.h"

namespace {

using namespace korvat;

constexpr auto kNodeRow = R"(" " I[wNN] 3X A 2X A 2X A)"_layout;
constexpr auto kElementRow = R"(" " I[wNEL] T19 A T33 A T47 A)"_layout;

void NodeRows(benchmark::State& state) {
  NullSink sink;
  Destination dest(sink);
  std::int32_t n = 0;
  for (auto _ : state) {
    ++n;
    const float x = static_cast<float>(n) * 0.25f;
    std::string a = valueCell(x), b = valueCell(-x / 3.0f), c = valueCell(1.0e5f + x);
    write(dest, kNodeRow, {n, trimRight(a), trimRight(b), trimRight(c)}, {7});
  }
  state.SetItemsProcessed(state.iterations());
  state.SetBytesProcessed(static_cast<std::int64_t>(sink.bytes));
}
BENCHMARK(NodeRows);

void ElementRows(benchmark::State& state) {
  NullSink sink;
  Destination dest(sink);
  std::int32_t n = 0;
  for (auto _ : state) {
    ++n;
    std::string a = valueCell(12.5f), b = valueCell(static_cast<float>(n)), c = valueCell(3.75e-3f);
    write(dest, kElementRow, {n, a, b, c}, {7});
  }
  state.SetItemsProcessed(state.iterations());
  state.SetBytesProcessed(static_cast<std::int64_t>(sink.bytes));
}
BENCHMARK(ElementRows);

void IntegerFields(benchmark::State& state) {
  std::int32_t n = 0;
  for (auto _ : state) benchmark::DoNotOptimize(formatInt(++n, 10));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(IntegerFields);

}  // namespace
