// Cost of writing the listing's lines to a file: a million rows of 70
// characters (the element table's width) through the file sink, which
// gathers lines in a buffer of its own and writes each megabyte at once,
// against stdio with a buffer of the given size and an fwrite and an fputc
// per line (the sink's earlier way, with 1 MiB). The file is in the
// temporary folder and is not synced: this is the processor's share.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/line_sink.h"
#include "platform/platform.h"

namespace {

using namespace korvat;

constexpr int kLines = 1'000'000;

std::string tempPath() { return (std::filesystem::temp_directory_path() / "korvat-sink-bench.rez").string(); }

void ListingLinesThroughFileSink(benchmark::State& state) {
  const std::string path = tempPath();
  const std::string row(70, 'x');
  PosixPlatform real(0, nullptr);
  for (auto _ : state) {
    FileSink sink(real, path);
    for (int k = 0; k < kLines; ++k) sink.writeLine(row);
    sink.close();
  }
  std::filesystem::remove(path);
  state.SetBytesProcessed(state.iterations() * kLines * 71);
}
BENCHMARK(ListingLinesThroughFileSink)->Unit(benchmark::kMillisecond);

// Argument: the stdio buffer in KiB.
void ListingLinesThroughStdio(benchmark::State& state) {
  const std::string path = tempPath();
  const std::string row(70, 'x');
  const auto buffer = static_cast<std::size_t>(state.range(0)) << 10;
  for (auto _ : state) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    std::setvbuf(f, nullptr, _IOFBF, buffer);
    for (int k = 0; k < kLines; ++k) {
      std::fwrite(row.data(), 1, row.size(), f);
      std::fputc('\n', f);
    }
    std::fclose(f);
  }
  std::filesystem::remove(path);
  state.SetBytesProcessed(state.iterations() * kLines * 71);
}
BENCHMARK(ListingLinesThroughStdio)->Arg(4)->Arg(1024)->Arg(8192)->Unit(benchmark::kMillisecond);

}  // namespace
