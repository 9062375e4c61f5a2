// Cost of the complete listing's tables on a large space model: topology,
// node coordinates, elements and direction cosines, one row per node or
// element, written to a sink that only counts bytes.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>

#include "bench/quiet_platform.h"
#include "listing/listing_tables.h"

namespace {

using namespace korvat;

// A grid of nodes in space with three elements per node and full lists.
void fillModel(Model& m, std::int32_t nodes) {
  m.NN = nodes;
  m.NEL = 3 * nodes;
  m.NGL = 3;
  m.MAX = 8;
  m.kodTopo = 0;
  m.supportCols = m.x0Cols = m.tetaCols = 3;
  m.neiCols = 8;
  const auto nn = static_cast<std::size_t>(nodes), nel = static_cast<std::size_t>(m.NEL);
  m.X0.resize(nn * 3);
  for (std::size_t i = 0; i < m.X0.size(); ++i) m.X0[i] = static_cast<float>(i % 97) * 0.37f;
  m.NEI.resize(nn * 8);
  for (std::size_t i = 0; i < m.NEI.size(); ++i) m.NEI[i] = static_cast<std::int32_t>(i % nel) + 1;
  m.NI.assign(nel, 1);
  m.NF.assign(nel, 2);
  m.A0.assign(nel, 0.005f);
  m.T0.assign(nel, 12.5f);
  m.LEN.resize(nel);
  for (std::size_t i = 0; i < nel; ++i) m.LEN[i] = 1.0f + static_cast<float>(i % 13) * 0.25f;
  m.TETA.resize(nel * 3);
  for (std::size_t i = 0; i < m.TETA.size(); ++i) m.TETA[i] = static_cast<double>(i % 7) / 7.0;
  m.NNEI = m.NCOORD = nodes;
  m.NCHAR = m.NEL;
}

void CompleteListingTables(benchmark::State& state) {
  NullSink listing;
  Destination listingDest(listing), console(listing);
  Diagnostics diag(listing, "", Language::English);
  const Report report{listingDest, console, Language::English, diag};
  Model model;
  fillModel(model, static_cast<std::int32_t>(state.range(0)));
  const ListingWidths w = listingWidths(model);
  for (auto _ : state) {
    writeTopologyTable(model, report, w);
    writeCoordinatesTable(model, report, w);
    writeElementTable(model, report, w);
    writeCosinesTable(model, report, w);
  }
  state.SetItemsProcessed(state.iterations() * (model.NN * 2 + model.NEL * 2));
  state.SetBytesProcessed(static_cast<std::int64_t>(listing.bytes));
}
BENCHMARK(CompleteListingTables)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

}  // namespace
