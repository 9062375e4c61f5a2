// The number lexer on the values of structure files: integers by a loop of
// our own against std::from_chars (which the lexer uses), and reals through
// the exact single-precision form first (which the lexer uses) against
// std::from_chars for every value, both after the one walk that checks the
// grammar. docs/performance.md keeps the
// figures and the choice they made.
#include <benchmark/benchmark.h>

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "input/number_lexer.h"

namespace {

using namespace korvat;

constexpr int kValues = 100'000;

// Integers as the records give them: node and element numbers up to a
// million, counts, codes, some signed.
const std::vector<std::string>& integers() {
  static const std::vector<std::string> values = [] {
    std::vector<std::string> v;
    for (int i = 0; i < kValues; ++i) {
      const int n = i % 4 == 0 ? i % 7 : (i * 7919) % 1'000'000;
      v.push_back(i % 16 == 0 ? "-" + std::to_string(n) : std::to_string(n));
    }
    return v;
  }();
  return values;
}

// Reals as the examples and the generated grids write them: short decimals
// (5.0, 0.0060, 355000.), exponent forms (2.1E8, 2.50000E-01, as %12.5E
// writes), and some that need more digits than the exact form takes.
const std::vector<std::string>& reals(bool exponentForm) {
  static std::vector<std::string> both[2];
  std::vector<std::string>& v = both[exponentForm ? 1 : 0];
  if (v.empty()) {
    char text[48];
    for (int i = 0; i < kValues; ++i) {
      const double x = (i % 2 ? 1.0 : -1.0) * (i * 0.25 + i / 3.0);
      if (exponentForm)
        std::snprintf(text, sizeof text, "%12.5E", x);
      else
        std::snprintf(text, sizeof text, "%.*f", i % 5, x);
      std::string_view s(text);
      while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
      v.emplace_back(s);
    }
  }
  return v;
}

// The loop the lexer had before it took the library's converter: [sign]
// digits within 32 bits.
bool ownLoopInteger(std::string_view s, std::int32_t& out) {
  const char* p = s.data();
  const char* const end = p + s.size();
  bool negative = false;
  if (p < end && (*p == '+' || *p == '-')) negative = *p++ == '-';
  if (p == end) return false;
  std::uint64_t v = 0;
  for (; p < end; ++p) {
    const unsigned digit = static_cast<unsigned char>(*p) - unsigned{'0'};
    if (digit > 9) return false;
    v = v * 10 + digit;
    if (v > std::uint64_t{1} << 31) return false;
  }
  if (!negative && v == std::uint64_t{1} << 31) return false;
  out = static_cast<std::int32_t>(negative ? -static_cast<std::int64_t>(v) : static_cast<std::int64_t>(v));
  return true;
}

void IntegersOwnLoop(benchmark::State& state) {
  const auto& values = integers();
  for (auto _ : state)
    for (const std::string& s : values) {
      std::int32_t v = 0;
      benchmark::DoNotOptimize(ownLoopInteger(s, v));
      benchmark::DoNotOptimize(v);
    }
  state.SetItemsProcessed(state.iterations() * kValues);
}
BENCHMARK(IntegersOwnLoop);

// The lexer's integers: the library's converter.
void IntegersFromChars(benchmark::State& state) {
  const auto& values = integers();
  for (auto _ : state)
    for (const std::string& s : values) {
      std::int32_t v = 0;
      benchmark::DoNotOptimize(lexInteger(s, v));
      benchmark::DoNotOptimize(v);
    }
  state.SetItemsProcessed(state.iterations() * kValues);
}
BENCHMARK(IntegersFromChars);

// Arg 0: decimals, 1: exponent forms.
void RealsExactFirst(benchmark::State& state) {
  const auto& values = reals(state.range(0) != 0);
  std::string scratch;
  for (auto _ : state)
    for (const std::string& s : values) {
      float v = 0.0f;
      bool lostSize = false;
      benchmark::DoNotOptimize(lexReal(s, v, scratch, lostSize));
      benchmark::DoNotOptimize(v);
    }
  state.SetItemsProcessed(state.iterations() * kValues);
}
BENCHMARK(RealsExactFirst)->Arg(0)->Arg(1);

void RealsFromChars(benchmark::State& state) {
  const auto& values = reals(state.range(0) != 0);
  std::string scratch;
  for (auto _ : state)
    for (const std::string& s : values) {
      const RealLexeme real = lexReal(s);
      float v = 0.0f;
      libraryReal(s, real, scratch, v);
      benchmark::DoNotOptimize(v);
    }
  state.SetItemsProcessed(state.iterations() * kValues);
}
BENCHMARK(RealsFromChars)->Arg(0)->Arg(1);

// The walk alone, the floor of both.
void RealsWalkOnly(benchmark::State& state) {
  const auto& values = reals(state.range(0) != 0);
  for (auto _ : state)
    for (const std::string& s : values) benchmark::DoNotOptimize(lexReal(s));
  state.SetItemsProcessed(state.iterations() * kValues);
}
BENCHMARK(RealsWalkOnly)->Arg(0)->Arg(1);

}  // namespace
