// A whole run on large generated models, end to end: a space grid of
// side x side x side nodes with bars between neighbours along X, Y and Z
// (side 100 gives 1,000,000 nodes and 2,970,000 elements), given once in the
// end-node form and once in the incidence-list form, with the complete
// listing in English. Each run executes in a child process, so that its peak
// memory (ru_maxrss of the child) and its processor time (user + system, a
// steadier figure than the wall time on a shared machine) are its own.
// The counters give the sizes of the structure file and of what the run
// wrote: the listing and its drawing, and the record files of the working
// folder.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bench/quiet_platform.h"
#include "platform/platform.h"
#include "run/run.h"

namespace {

using namespace korvat;

// Node number (1-based) of grid point (x, y, z).
std::int64_t nodeAt(std::int64_t side, std::int64_t x, std::int64_t y, std::int64_t z) {
  return 1 + x + side * (y + side * z);
}

// Element numbers of the bars that leave each node along +X, +Y, +Z (0 where
// the grid ends), numbered node by node.
struct GridElements {
  std::vector<std::int32_t> along[3];
  std::int32_t count = 0;
};

GridElements numberElements(std::int64_t side) {
  GridElements g;
  const std::int64_t nn = side * side * side;
  for (auto& a : g.along) a.assign(static_cast<std::size_t>(nn + 1), 0);
  for (std::int64_t z = 0; z < side; ++z)
    for (std::int64_t y = 0; y < side; ++y)
      for (std::int64_t x = 0; x < side; ++x) {
        const std::size_t n = static_cast<std::size_t>(nodeAt(side, x, y, z));
        if (x + 1 < side) g.along[0][n] = ++g.count;
        if (y + 1 < side) g.along[1][n] = ++g.count;
        if (z + 1 < side) g.along[2][n] = ++g.count;
      }
  return g;
}

// Writes the structure file of the grid: supports on the bottom layer, the
// coordinates, the topology in the form asked for, one element group, one
// material type.
void writeGrid(const std::string& path, std::int64_t side, bool incidenceForm) {
  const GridElements g = numberElements(side);
  const std::int64_t nn = side * side * side;
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  std::string line;
  f << "Space grid " << side << " x " << side << " x " << side << (incidenceForm ? ", incidence lists" : ", end nodes")
    << "\n";
  f << nn << " " << g.count << " 3 " << (incidenceForm ? "0 6" : "1 0") << "\n";
  f << "1 " << side * side << " 1 1 1\nEND OF RESTRAINTS\nEND OF ELASTIC SUPPORTS\nm\nm2\nkN\nCOORDINATES\n";
  for (std::int64_t z = 0; z < side; ++z)
    for (std::int64_t y = 0; y < side; ++y)
      for (std::int64_t x = 0; x < side; ++x)
        f << nodeAt(side, x, y, z) << " " << x << ".5 " << y << ".25 " << z << ".75\n";
  f << "END OF COORDINATES\n";
  if (incidenceForm) {
    // Odd slots: bars ending in the node (from its -X, -Y, -Z neighbours);
    // even slots: bars starting in it.
    for (std::int64_t z = 0; z < side; ++z)
      for (std::int64_t y = 0; y < side; ++y)
        for (std::int64_t x = 0; x < side; ++x) {
          const std::int64_t n = nodeAt(side, x, y, z);
          const std::int64_t before[3] = {x > 0 ? n - 1 : 0, y > 0 ? n - side : 0, z > 0 ? n - side * side : 0};
          f << n;
          for (int d = 0; d < 3; ++d) {
            const std::int32_t in = before[d] ? g.along[d][static_cast<std::size_t>(before[d])] : 0;
            f << " " << in << " " << g.along[d][static_cast<std::size_t>(n)];
          }
          f << "\n";
        }
  } else {
    for (std::int64_t z = 0; z < side; ++z)
      for (std::int64_t y = 0; y < side; ++y)
        for (std::int64_t x = 0; x < side; ++x) {
          const std::int64_t n = nodeAt(side, x, y, z);
          const std::int64_t step[3] = {1, side, side * side};
          for (int d = 0; d < 3; ++d) {
            const std::int32_t e = g.along[d][static_cast<std::size_t>(n)];
            if (e) f << e << " " << n << " " << n + step[d] << "\n";
          }
        }
  }
  f << "END OF TOPOLOGY\n1 " << g.count << " 0.0032 0.0\nEND OF GROUPS\n";
  f << "1 " << g.count << " 7.85 2.1E8 355000. 510000. 0.0 0.0\nEND OF MATERIALS\n";
  if (!f.flush()) throw std::runtime_error("cannot write " + path);
}

double sizeOf(const std::filesystem::path& p) {
  std::error_code ec;
  const auto n = std::filesystem::file_size(p, ec);
  return ec ? -1.0 : static_cast<double>(n);
}

void WholeRunOnSpaceGrid(benchmark::State& state) {
  const std::int64_t side = state.range(0);
  const bool incidenceForm = state.range(1) != 0;
  char pattern[] = "/tmp/korvat-run-bench-XXXXXX";
  const std::filesystem::path suite = ::mkdtemp(pattern);
  std::filesystem::create_directories(suite / "bin");
  const std::string input = (suite / "grid.dat").string();
  const std::string listing = (suite / "grid.rez").string();
  writeGrid(input, side, incidenceForm);

  int status = -1;
  long peakKiB = 0;
  double cpuSeconds = 0.0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = ::fork();
    if (child == 0) {
      QuietPlatform platform((suite / "bin" / "korvat-input").string(), {input, listing, "C", "English"});
      ::_exit(runProgram(platform));
    }
    int wstatus = 0;
    struct rusage usage {};
    ::wait4(child, &wstatus, 0, &usage);
    const auto end = std::chrono::steady_clock::now();
    state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1;
    peakKiB = usage.ru_maxrss;
    cpuSeconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                 static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
  }
  const std::filesystem::path work = suite / "work" / "grid";
  state.counters["nodes"] = static_cast<double>(side * side * side);
  state.counters["exit"] = status;
  state.counters["cpu_s"] = cpuSeconds;
  state.counters["peak_MiB"] = static_cast<double>(peakKiB) / 1024.0;
  state.counters["dat_MiB"] = sizeOf(input) / 1048576.0;
  state.counters["rez_MiB"] = sizeOf(listing) / 1048576.0;
  state.counters["svg_MiB"] = sizeOf(suite / "grid.svg") / 1048576.0;
  state.counters["x0_MiB"] = sizeOf(work / "x0.UNF") / 1048576.0;
  state.counters["nei_MiB"] = sizeOf(work / "nei.UNF") / 1048576.0;
  state.counters["teta_MiB"] = sizeOf(work / "teta.UNF") / 1048576.0;
  std::filesystem::remove_all(suite);
}
// Arguments: grid side, topology form (0 end nodes, 1 incidence lists).
BENCHMARK(WholeRunOnSpaceGrid)
    ->ArgsProduct({{20, 100}, {0, 1}})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);

}  // namespace
