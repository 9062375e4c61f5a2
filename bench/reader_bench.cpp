// Throughput of the structure file reader on the largest block of a big
// model: the coordinate block of 1,000,000 nodes in three directions, one
// record "N X Y Z" per line, read record by record as the input reader does.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "input/reader.h"
#include "platform/platform.h"

namespace {

using namespace korvat;

constexpr int kNodes = 1'000'000;

// The block as a structure file writes it, closed by the next block's heading.
const std::string& coordinateBlock() {
  static const std::string text = [] {
    std::string t;
    t.reserve(static_cast<std::size_t>(kNodes) * 48);
    char line[96];
    for (int n = 1; n <= kNodes; ++n) {
      int len = std::snprintf(line, sizeof line, "%8d  %12.5E  %12.5E  %12.5E\n", n, n * 0.25, -n / 3.0, 1.0e5 + n);
      t.append(line, static_cast<std::size_t>(len));
    }
    t += "TOPOLOGY\n";
    return t;
  }();
  return text;
}

std::int64_t readBlock(StructureReader& reader) {
  std::int32_t node = 0;
  float x = 0, y = 0, z = 0;
  std::int64_t records = 0;
  while (reader.read({ReadItem::integer(node), ReadItem::real(x), ReadItem::real(y), ReadItem::real(z)}) ==
         ReadStatus::Complete)
    ++records;
  benchmark::DoNotOptimize(x + y + z);
  return records;
}

void ReadCoordinateBlock(benchmark::State& state) {
  const std::string& text = coordinateBlock();
  std::int64_t records = 0;
  for (auto _ : state) {
    state.PauseTiming();
    StructureReader reader("bench.dat", text);
    state.ResumeTiming();
    records = readBlock(reader);
  }
  if (records != kNodes) state.SkipWithError("wrong record count");
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
  state.SetItemsProcessed(state.iterations() * records * 4);  // values
}
BENCHMARK(ReadCoordinateBlock)->Unit(benchmark::kMillisecond);

// The same block read from a file on disk, the load of the file included.
void ReadCoordinateFile(benchmark::State& state) {
  const std::string& text = coordinateBlock();
  std::filesystem::path path = std::filesystem::temp_directory_path() / "korvat-reader-bench.dat";
  if (std::FILE* f = std::fopen(path.c_str(), "wb")) {
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
  }
  std::int64_t records = 0;
  PosixPlatform real(0, nullptr);
  for (auto _ : state) {
    StructureReader reader(path.string(), real.readWholeFile(path.string()));
    records = readBlock(reader);
  }
  std::filesystem::remove(path);
  if (records != kNodes) state.SkipWithError("wrong record count");
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
  state.SetItemsProcessed(state.iterations() * records * 4);
}
BENCHMARK(ReadCoordinateFile)->Unit(benchmark::kMillisecond);

}  // namespace
