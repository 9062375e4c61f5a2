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

#include "drawing/drawing.h"
#include "model/incidence.h"
#include "model/store.h"

namespace {

using namespace korvat;

double processorSeconds() {
  struct rusage usage {};
  ::getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// The grid with everything the drawing reads: coordinates, end nodes in
// element order (node by node, its bars along +X, +Y, +Z), incidence lists
// from the end nodes, one group, one material type, the lengths.
void fillGrid(Model& m, std::int32_t side) {
  const std::int32_t nn = side * side * side;
  m.NN = nn;
  m.NEL = 3 * side * side * (side - 1);
  m.NGL = 3;
  m.kodTopo = 1;
  createSupportTables(m);
  createNodesAndElements(m);
  auto node = [side](std::int32_t x, std::int32_t y, std::int32_t z) { return 1 + x + side * (y + side * z); };
  std::int32_t e = 0;
  for (std::int32_t z = 0; z < side; ++z)
    for (std::int32_t y = 0; y < side; ++y)
      for (std::int32_t x = 0; x < side; ++x) {
        const std::int32_t n = node(x, y, z);
        m.x0(n, 1) = static_cast<float>(x) + 0.5f;
        m.x0(n, 2) = static_cast<float>(y) + 0.25f;
        m.x0(n, 3) = static_cast<float>(z) + 0.75f;
        if (z == 0)
          for (std::int32_t d = 1; d <= 3; ++d) m.restr(n, d) = 1;
        const std::int32_t ends[3] = {x + 1 < side ? n + 1 : 0, y + 1 < side ? n + side : 0,
                                      z + 1 < side ? n + side * side : 0};
        for (std::int32_t end : ends) {
          if (end == 0) continue;
          m.NI[static_cast<std::size_t>(e)] = n;
          m.NF[static_cast<std::size_t>(e)] = end;
          m.LEN[static_cast<std::size_t>(e)] = 1.0f;
          m.A0[static_cast<std::size_t>(e)] = 0.0032f;
          ++e;
        }
      }
  deriveIncidenceLists(m);
  m.NMAT = 1;
  m.NCOORD = m.NNEI = nn;
  m.NDEF = m.NCHAR = m.NEL;
  for (Material& t : m.MAT) t.ELMAX = -1;
  m.mat(1).ELMAX = m.NEL;
}

void DrawingOfSpaceGrid(benchmark::State& state) {
  Model m;
  fillGrid(m, static_cast<std::int32_t>(state.range(0)));
  char pattern[] = "/tmp/korvat-drawing-bench-XXXXXX";
  const std::filesystem::path dir = ::mkdtemp(pattern);
  const std::string path = (dir / "grid.svg").string();
  double cpu = 0.0;
  for (auto _ : state) {
    const double start = processorSeconds();
    writeDrawingFile(m, "Space grid", false, 0, path);
    cpu = processorSeconds() - start;
  }
  const auto bytes = static_cast<double>(std::filesystem::file_size(path));
  state.counters["elements"] = m.NEL;
  state.counters["cpu_s"] = cpu;
  state.counters["svg_MiB"] = bytes / 1048576.0;
  state.counters["svg_B_per_element"] = bytes / m.NEL;
  std::filesystem::remove_all(dir);
}
BENCHMARK(DrawingOfSpaceGrid)->Arg(20)->Arg(100)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
