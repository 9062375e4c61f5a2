// Cost of the checks after reading on a model of a million nodes: the
// node checks (identical incident elements and identical coordinates), the
// grouping of identical coordinates alone, and the element geometry with its
// files; and, for scale, the reading of the same million coordinate records.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "bench/quiet_platform.h"
#include "checks/checks.h"
#include "model/coordinate_groups.h"
#include "handover/record_files.h"
#include "input/reader.h"
#include "platform/platform.h"
#include "text/report.h"

namespace {

using namespace korvat;

constexpr std::int32_t kNodes = 1000000;

// Coordinates of node n on a 100 x 100 x 100 grid of spacing 0.75.
float coordinate(std::int32_t n, int d) {
  const std::int32_t k = n - 1;
  const std::int32_t step = d == 1 ? k % 100 : d == 2 ? k / 100 % 100 : k / 10000;
  return static_cast<float>(step) * 0.75f;
}

// A space model of a million nodes chained by NN - 1 elements, every node
// with its two elements in a list of four slots, and five planted pairs of
// nodes with identical coordinates.
struct BigModel {
  NullSink sink;
  Destination listing{sink}, console{sink};
  Diagnostics diag{sink, "", Language::English};
  Report report{listing, console, Language::English, diag};
  Model model;

  BigModel() {
    Model& m = model;
    m.NN = m.NNEI = m.NCOORD = kNodes;
    m.NEL = m.NCHAR = kNodes - 1;
    m.NGL = m.x0Cols = m.tetaCols = 3;
    m.MAX = m.neiCols = 4;
    m.X0.resize(static_cast<std::size_t>(kNodes) * 3);
    m.NEI.assign(static_cast<std::size_t>(kNodes) * 4, 0);
    for (std::int32_t n = 1; n <= kNodes; ++n) {
      for (int d = 1; d <= 3; ++d) m.x0(n, d) = coordinate(n, d);
      m.nei(n, 1) = n - 1;
      m.nei(n, 2) = n < kNodes ? n : 0;
    }
    for (std::int32_t p = 1; p <= 5; ++p)
      for (int d = 1; d <= 3; ++d) m.x0(p * 150000, d) = m.x0(p * 7, d);
    const auto nel = static_cast<std::size_t>(m.NEL);
    m.NI.resize(nel);
    m.NF.resize(nel);
    for (std::size_t e = 0; e < nel; ++e) {
      m.NI[e] = static_cast<std::int32_t>(e + 1);
      m.NF[e] = static_cast<std::int32_t>(e + 2);
    }
    m.A0.assign(nel, 1.0f);
    m.T0.assign(nel, 0.0f);
    m.LEN.assign(nel, -1.0f);
    m.TETA.assign(nel * 3, 0.0);
    for (auto& mat : m.MAT) mat.ELMAX = -1;
    m.MAT[0].ELMAX = m.NEL;
  }
};

void NodeChecks(benchmark::State& state) {
  BigModel big;
  for (auto _ : state) checkIncidenceAndCoordinates(big.model, {}, big.report);
  if (big.model.IERR[12] != 211) state.SkipWithError("planted pairs not found");
  state.SetItemsProcessed(state.iterations() * kNodes);
}
BENCHMARK(NodeChecks)->Unit(benchmark::kMillisecond);

void IdenticalCoordinates(benchmark::State& state) {
  BigModel big;
  const std::vector<std::uint8_t> all(static_cast<std::size_t>(kNodes), 1);
  for (auto _ : state) benchmark::DoNotOptimize(nextIdenticalNode(big.model, all));
  state.SetItemsProcessed(state.iterations() * kNodes);
}
BENCHMARK(IdenticalCoordinates)->Unit(benchmark::kMillisecond);

// Lengths and cosines of a million elements, teta.UNF (24 MB) and the
// lengths record of x0.UNF, in a temporary working folder.
void ElementGeometry(benchmark::State& state) {
  std::string dir = (std::filesystem::temp_directory_path() / "korvat-bench-XXXXXX").string();
  if (!::mkdtemp(dir.data())) {
    state.SkipWithError("no temporary folder");
    return;
  }
  const auto old = std::filesystem::current_path();
  std::filesystem::current_path(dir);
  {
    BigModel big;
    Model& m = big.model;
    PosixPlatform real(0, nullptr);
    for (auto _ : state) {
      RecordFiles files;
      files.x0.create(real, "x0.UNF");
      files.x0.writeRecord(std::span<const float>(m.X0));
      files.x0.writeRecord(std::span<const float>(m.A0));
      files.x0.writeRecord(std::span<const float>(m.T0));
      files.x0.writeRecord(std::span<const float>(m.LEN));
      computeElementGeometry(m, big.report);
      writeCosinesFile(real, m, WorkFolder{});
      rewriteLengthsRecord(files, m);
    }
    state.SetItemsProcessed(state.iterations() * m.NEL);
  }
  std::filesystem::current_path(old);
  std::filesystem::remove_all(dir);
}
BENCHMARK(ElementGeometry)->Unit(benchmark::kMillisecond);

// For scale: reading the million coordinate records "node x y z" that the
// node checks then look at.
void ReadCoordinates(benchmark::State& state) {
  std::string text;
  text.reserve(static_cast<std::size_t>(kNodes) * 24);
  for (std::int32_t n = 1; n <= kNodes; ++n) {
    text += std::to_string(n);
    for (int d = 1; d <= 3; ++d) {
      char buf[32];
      const int len = std::snprintf(buf, sizeof buf, " %g", static_cast<double>(coordinate(n, d)));
      text.append(buf, static_cast<std::size_t>(len));
    }
    text += '\n';
  }
  text += "0 0 0 0\n";
  for (auto _ : state) {
    state.PauseTiming();
    StructureReader reader("coordinates.dat", text);
    state.ResumeTiming();
    std::int32_t node = 0, count = 0;
    float x = 0, y = 0, z = 0;
    while (reader.read({ReadItem::integer(node), ReadItem::real(x), ReadItem::real(y), ReadItem::real(z)}) ==
               ReadStatus::Complete &&
           node != 0)
      ++count;
    if (count != kNodes) state.SkipWithError("records not read");
    benchmark::DoNotOptimize(x + y + z);
  }
  state.SetItemsProcessed(state.iterations() * kNodes);
}
BENCHMARK(ReadCoordinates)->Unit(benchmark::kMillisecond);

}  // namespace
