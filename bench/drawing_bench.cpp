// Cost of the drawing alone on the model of a space grid as the checks leave
// it: side x side x side nodes with bars between neighbours along X, Y and Z
// (side 100 gives 1,000,000 nodes and 2,970,000 elements, the model of the
// whole-run benchmark), supports on the bottom layer. The drawing goes to a
// file, as in a run. Counters: the size of the drawing in bytes per element,
// and the processor time of the drawing (user + system), to be set against
// the processor time of the whole run in run_bench.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/space_grid.h"
#include "drawing/drawing.h"
#include "drawing/vtk_file.h"
#include "model/incidence.h"
#include "model/store.h"
#include "platform/platform.h"

namespace {

using namespace korvat;

double processorSeconds() {
  struct rusage usage {};
  ::getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// The grid of bench/space_grid.h with everything the drawing reads:
// coordinates, end nodes in its element order, incidence lists from the end
// nodes, supports on the bottom layer, one group, one material type, the
// lengths.
void fillGrid(Model& m, std::int32_t side) {
  const bench::SpaceGrid grid{side, side, side};
  const bench::GridElements elements = bench::numberElements(grid);
  m.NN = static_cast<std::int32_t>(grid.nodes());
  m.NEL = elements.count;
  m.NGL = 3;
  m.kodTopo = 1;
  createSupportTables(m);
  createNodesAndElements(m);
  const std::int64_t step[3] = {1, grid.nx, grid.nx * grid.ny};
  for (std::int64_t z = 0; z < grid.nz; ++z)
    for (std::int64_t y = 0; y < grid.ny; ++y)
      for (std::int64_t x = 0; x < grid.nx; ++x) {
        const auto n = static_cast<std::int32_t>(grid.nodeAt(x, y, z));
        m.x0(n, 1) = static_cast<float>(x) + 0.5f;
        m.x0(n, 2) = static_cast<float>(y) + 0.25f;
        m.x0(n, 3) = static_cast<float>(z) + 0.75f;
        if (z == 0)
          for (std::int32_t d = 1; d <= 3; ++d) m.restr(n, d) = 1;
        for (int d = 0; d < 3; ++d) {
          const std::int32_t e = elements.along[d][static_cast<std::size_t>(n)];
          if (e == 0) continue;
          const auto i = static_cast<std::size_t>(e - 1);
          m.NI[i] = n;
          m.NF[i] = n + static_cast<std::int32_t>(step[d]);
          m.LEN[i] = 1.0f;
          m.A0[i] = 0.0032f;
        }
      }
  deriveIncidenceLists(m);
  m.NMAT = 1;
  m.NCOORD = m.NNEI = m.NN;
  m.NDEF = m.NCHAR = m.NEL;
  for (Material& t : m.MAT) t.ELMAX = -1;
  m.mat(1).ELMAX = m.NEL;
}

void DrawingOfSpaceGrid(benchmark::State& state) {
  PosixPlatform real(0, nullptr);
  Model m;
  fillGrid(m, static_cast<std::int32_t>(state.range(0)));
  char pattern[] = "/tmp/korvat-drawing-bench-XXXXXX";
  const std::filesystem::path dir = ::mkdtemp(pattern);
  const std::string path = (dir / "grid.svg").string();
  double cpu = 0.0;
  for (auto _ : state) {
    const double start = processorSeconds();
    writeDrawingFile(real, m, "Space grid", Language::English, 0, path);
    cpu = processorSeconds() - start;
  }
  const auto bytes = static_cast<double>(std::filesystem::file_size(path));
  state.counters["elements"] = m.NEL;
  state.counters["cpu_s"] = cpu;
  state.counters["svg_MiB"] = bytes / 1048576.0;
  state.counters["svg_B_per_element"] = bytes / m.NEL;
  std::filesystem::remove_all(dir);
}
// Side 10: 3,700 nodes and elements, numbered; 11: 4,961, above the
// numbers' limit. Side 32: 95,232 elements, with tooltips, and so 51:
// 390,150; 52: 413,712, above their limit. Side 100: 10^6 nodes.
BENCHMARK(DrawingOfSpaceGrid)
    ->Arg(10)
    ->Arg(11)
    ->Arg(20)
    ->Arg(32)
    ->Arg(51)
    ->Arg(52)
    ->Arg(100)
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

// The model for ParaView (--vtk) of the same grids: bytes per element beyond
// the coordinates.
void VtkOfSpaceGrid(benchmark::State& state) {
  PosixPlatform real(0, nullptr);
  Model m;
  fillGrid(m, static_cast<std::int32_t>(state.range(0)));
  char pattern[] = "/tmp/korvat-vtk-bench-XXXXXX";
  const std::filesystem::path dir = ::mkdtemp(pattern);
  const std::string path = (dir / "grid.vtu").string();
  double cpu = 0.0;
  for (auto _ : state) {
    const double start = processorSeconds();
    writeVtkFile(real, m, "Space grid", Language::English, path);
    cpu = processorSeconds() - start;
  }
  const auto bytes = static_cast<double>(std::filesystem::file_size(path));
  const double coordinates = 12.0 * m.NN;
  state.counters["elements"] = m.NEL;
  state.counters["cpu_s"] = cpu;
  state.counters["vtu_MiB"] = bytes / 1048576.0;
  state.counters["vtu_B_per_element_beyond_coordinates"] = (bytes - coordinates) / m.NEL;
  std::filesystem::remove_all(dir);
}
BENCHMARK(VtkOfSpaceGrid)->Arg(32)->Arg(100)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
