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
#include <optional>
#include <string>
#include <string_view>

#include "bench/quiet_platform.h"
#include "bench/space_grid.h"
#include "platform/platform.h"
#include "run/run.h"

namespace {

using namespace korvat;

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
  korvat::bench::writeSpaceGrid(input, {side, side, side}, incidenceForm);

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
