// Cost of the whole input reader on generated square grids of nodes with bars
// along both grid directions (NI-NF form), and of deriving the incidence
// lists alone. The record files go to a temporary folder.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "bench/quiet_platform.h"
#include "model/incidence.h"
#include "model/store.h"
#include "run/stages.h"

namespace {

using namespace korvat;

// A side x side grid of nodes, bars between neighbours in X and in Y.
std::string gridStructure(std::int32_t side) {
  // Each of the side rows holds side - 1 bars, and so does each column: side 100 gives 10,000
  // nodes and 19,800 elements.
  const std::int32_t nn = side * side, nel = 2 * side * (side - 1);
  std::string t = std::to_string(nn) + " " + std::to_string(nel) + " 2 1 0\n";
  t += "1 1 1 1\n" + std::to_string(side) + " " + std::to_string(side) + " 0 1\nEND\nEND\nm\nm2\nkN\nCOORDINATES\n";
  // k runs along X first, so k % side is the column and k / side the row: with side 100, k = 205
  // writes "206 5.5 2.25".
  for (std::int32_t k = 0; k < nn; ++k)
    t += std::to_string(k + 1) + " " + std::to_string(k % side) + ".5 " + std::to_string(k / side) + ".25\n";
  t += "END OF COORDINATES\n";
  std::int32_t e = 0;
  for (std::int32_t k = 0; k < nn; ++k) {
    const std::int32_t x = k % side, y = k / side;
    // A node gives bars only to its right and upper neighbours, so no bar is written twice and e
    // ends at nel, the upper end of the group and material ranges below. With side 3, node 1 gives
    // elements 1 (1-2) and 2 (1-4).
    if (x + 1 < side) t += std::to_string(++e) + " " + std::to_string(k + 1) + " " + std::to_string(k + 2) + "\n";
    if (y + 1 < side) t += std::to_string(++e) + " " + std::to_string(k + 1) + " " + std::to_string(k + 1 + side) + "\n";
  }
  t += "END OF TOPOLOGY\n1 " + std::to_string(nel) + " 0.0032 0.0\nEND OF GROUPS\n";
  t += "1 " + std::to_string(nel) + " 7.85 2.1E8 355000. 510000. 0.0 0.0\nEND OF MATERIALS\n";
  return t;
}

// Makes a fresh temporary folder the current folder while it lives.
struct InTempFolder {
  InTempFolder() : saved(std::filesystem::current_path()) {
    // mkdtemp writes the chosen name over the X's, so the pattern must be a writable array.
    char pattern[] = "/tmp/korvat-bench-XXXXXX";
    path = ::mkdtemp(pattern);
    std::filesystem::current_path(path);
  }
  ~InTempFolder() {
    // Leaves the folder before deleting it, so the process does not stay in a removed directory.
    std::filesystem::current_path(saved);
    std::filesystem::remove_all(path);
  }
  std::filesystem::path saved, path;
};

void ReadGrid(benchmark::State& state) {
  const std::string text = gridStructure(static_cast<std::int32_t>(state.range(0)));
  // Declared ahead of the loop's record files, so it outlives them.
  InTempFolder folder;
  QuietPlatform platform;
  NullSink listing;
  Destination listingDest(listing), console(platform.sink);
  Diagnostics diag(platform.sink, "", Language::English);
  const Report report{listingDest, console, Language::English, diag};
  for (auto _ : state) {
    // Model, files and reader are new in each pass, and their setup and release count in the
    // measured time.
    Model model;
    RecordFiles files;
    StructureReader reader("grid.dat", text);
    readStructure(reader, model, files, StageOutputs{platform, report, WorkFolder{}});
    files.x0.close();
    files.nei.close();
    benchmark::DoNotOptimize(model.NEI.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
  state.counters["nodes"] = static_cast<double>(state.range(0) * state.range(0));
}
// 10,000, 99,856 and 1,000,000 nodes.
BENCHMARK(ReadGrid)->Arg(100)->Arg(316)->Arg(1000)->Unit(benchmark::kMillisecond);

void DeriveIncidenceLists(benchmark::State& state) {
  const std::int32_t side = static_cast<std::int32_t>(state.range(0));
  Model model;
  model.NN = side * side;
  model.NEL = 2 * side * (side - 1);
  model.NGL = 2;
  model.kodTopo = 1;
  // Needs the counts set above; the loop below fills NI and NF by index without resizing them.
  createNodesAndElements(model);
  std::size_t e = 0;
  for (std::int32_t k = 0; k < model.NN; ++k) {
    // The comma orders the two assignments, so NI and NF get the same e before it advances.
    if (k % side + 1 < side) model.NI[e] = k + 1, model.NF[e++] = k + 2;
    if (k / side + 1 < side) model.NI[e] = k + 1, model.NF[e++] = k + 1 + side;
  }
  for (auto _ : state) {
    deriveIncidenceLists(model);
    benchmark::DoNotOptimize(model.NEI.data());
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * model.NEL);
}
BENCHMARK(DeriveIncidenceLists)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
