// Processor time of each stage of a run, on space grids of 10^5 and 10^6
// nodes (bench/space_grid.h, end-node or incidence-list form, complete
// listing in English): the stages run in their run's order in a child
// process, their files written to a temporary folder, and each is timed by the
// thread's processor clock (user and system time of the thread, so the
// kernel's copy of a stage's writes is its own and the load of a shared
// machine counts less than in wall time). One counter per stage, in
// milliseconds; the growth from 10^5 to 10^6 nodes is the ratio of a
// counter between the two rows. The model check has one for each of its
// halves and one for the telling (model_check: the three together), so that
// the two threads of a run can be weighed: with the short listing (the
// coordinate, element and material tables) the main thread takes the
// topological half, the second thread the geometric half and the drawing.
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "bench/quiet_platform.h"
#include "bench/space_grid.h"
#include "checks/checks.h"
#include "drawing/drawing.h"
#include "handover/record_files.h"
#include "input/blocks.h"
#include "input/reader.h"
#include "listing/listing_tables.h"
#include "model/incidence.h"
#include "model/store.h"
#include "platform/line_sink.h"
#include "platform/platform.h"
#include "text/diagnostics.h"
#include "text/report.h"

namespace {

using namespace korvat;

double threadSeconds() {
  timespec t{};
  ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Adds the processor time of each step to its stage's total.
class StageClock {
 public:
  template <typename Step>
  void time(const char* stage, Step&& step) {
    const double start = threadSeconds();
    step();
    seconds_[stage] += threadSeconds() - start;
  }
  const std::map<std::string, double>& seconds() const { return seconds_; }
  std::int32_t errors = -1;

 private:
  std::map<std::string, double> seconds_;
};

// One run of the stages in this process, timed stage by stage.
StageClock runStages(const std::filesystem::path& folder, const std::string& input) {
  StageClock clock;
  NullSink console;
  Destination consoleDest(console);
  Diagnostics diag(console, "grid.dat", Language::English);
  PosixPlatform real(0, nullptr);
  FileSink listing(real, (folder / "grid.rez").string());
  Destination listingDest(listing);
  const Report report{listingDest, consoleDest, Language::English, diag};
  const WorkFolder work{folder.string()};
  Model m;
  m.platform = &real;
  ReaderCounts counts;
  RecordFiles files;
  {
    std::optional<StructureReader> loaded;
    clock.time("reader", [&] { loaded.emplace(input, real.readWholeFile(input)); });
    StructureReader& reader = *loaded;
    reader.setDiagnostics(&diag);
    clock.time("reader", [&] {
      reader.readText(80);
      readHeaderAndSupports(reader, m, report);
    });
    clock.time("checks", [&] { checkHeaderAndSupports(m, report); });
    clock.time("reader", [&] {
      createNodesAndElements(m);
      readCoordinates(reader, m, report, counts);
    });
    clock.time("record_files", [&] {
      createRecordFiles(real, files, work);
      writeCoordinatesRecord(files, m);
    });
    clock.time("reader", [&] { readTopology(reader, m, report, counts); });
    clock.time("record_files", [&] { writeIncidenceRecord(files, m); });
    clock.time("reader", [&] { readElementGroups(reader, m, report, counts); });
    clock.time("record_files", [&] { writeElementRecords(files, m); });
    clock.time("reader", [&] { readMaterials(reader, m, report, counts); });
  }
  clock.time("checks", [&] {
    checkIncidenceAndCoordinates(m, counts, report);
    if (m.kodTopo != 0) checkEndNodeCounts(m, counts, diag);
  });
  clock.time("end_nodes", [&] { deriveEndNodes(m); });
  clock.time("record_files", [&] { writeEndNodeRecords(files, m); });
  std::int32_t rejected = 0;
  clock.time("geometry", [&] { rejected = computeElementGeometry(m, report); });
  clock.time("record_files", [&] {
    writeCosinesFile(real, m, work);
    rewriteLengthsRecord(files, m);
    files.x0.close();
    files.nei.close();
  });
  clock.time("checks", [&] { checkTopologyConsistency(m, rejected, report); });
  // The check's halves as a run with two threads places them: the
  // topological half beside the geometric one, then both told.
  ModelCheckHalves found{ModelCheckKinds{}, {}, {}, {}};
  clock.time("model_check_topology", [&] { checkModelTopology(m, found); });
  clock.time("model_check_geometry", [&] { checkModelGeometry(m, found); });
  clock.time("model_check_tell", [&] { tellModelCheck(m, found, diag); });

  const ListingWidths w = listingWidths(m);
  clock.time("table_topology", [&] { writeTopologyTable(m, report, w); });
  clock.time("table_coordinates", [&] { writeCoordinatesTable(m, report, w); });
  clock.time("table_elements", [&] { writeElementTable(m, report, w); });
  clock.time("table_cosines", [&] { writeCosinesTable(m, report, w); });
  clock.time("table_materials", [&] {
    writeMaterialsTable(m, report, w);
    listing.close();
  });
  clock.time("drawing", [&] { writeDrawingFile(real, m, "Space grid", Language::English, m.NERR, (folder / "grid.svg").string()); });
  clock.errors = m.NERR;
  return clock;
}

void StagesOnSpaceGrid(benchmark::State& state) {
  const bool incidenceForm = state.range(1) != 0;
  const bench::SpaceGrid grid = state.range(0) == 5 ? bench::SpaceGrid{50, 50, 40} : bench::SpaceGrid{100, 100, 100};
  char pattern[] = "/tmp/korvat-stage-bench-XXXXXX";
  const std::filesystem::path folder = ::mkdtemp(pattern);
  const std::string input = (folder / "grid.dat").string();
  bench::writeSpaceGrid(input, grid, incidenceForm);

  // Each run in a child process of its own, as a real run is: its tables are
  // fresh memory, never the pages a run before it freed.
  std::map<std::string, double> total;
  std::int32_t errors = -1;
  for (auto _ : state) {
    int channel[2];
    if (::pipe(channel) != 0) return state.SkipWithError("pipe");
    const pid_t child = ::fork();
    if (child == 0) {
      ::close(channel[0]);
      const StageClock clock = runStages(folder, input);
      std::string text = std::to_string(clock.errors) + "\n";
      for (const auto& [stage, seconds] : clock.seconds()) text += stage + " " + std::to_string(seconds) + "\n";
      const bool sent = ::write(channel[1], text.data(), text.size()) == static_cast<ssize_t>(text.size());
      ::_exit(sent ? 0 : 1);
    }
    ::close(channel[1]);
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = ::read(channel[0], buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<std::size_t>(n));
    ::close(channel[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return state.SkipWithError("the stages failed");
    std::istringstream in(text);
    in >> errors;
    std::string stage;
    for (double seconds; in >> stage >> seconds;) total[stage] += seconds;
  }
  total["model_check"] = total["model_check_topology"] + total["model_check_geometry"] + total["model_check_tell"];
  for (const auto& [stage, seconds] : total)
    state.counters[stage + "_ms"] = benchmark::Counter(seconds * 1e3, benchmark::Counter::kAvgIterations);
  state.counters["nodes"] = static_cast<double>(grid.nodes());
  state.counters["errors"] = errors;
  std::filesystem::remove_all(folder);
}
// Arguments: 5 or 6 for 10^5 or 10^6 nodes; topology form (0 end nodes, 1
// incidence lists).
// With --benchmark_repetitions, the least of the repetitions is shown beside
// the median: on a shared machine the load of others only ever adds time.
BENCHMARK(StagesOnSpaceGrid)
    ->ArgsProduct({{5, 6}, {0, 1}})
    ->Iterations(3)
    ->ComputeStatistics("min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); })
    ->Unit(benchmark::kMillisecond);

}  // namespace
