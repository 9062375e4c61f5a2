// Element lengths and direction cosines, from the initial node NI to the
// final node NF, with the files that carry them to the later stages.
#include <algorithm>
#include <cmath>
#include <vector>

#include "checks/checks.h"
#include "listing/layout.h"

namespace korvat {

namespace {

// One text in both languages.
constexpr Layout kTooShort{R"(/ 5X "ELEMENTUL" I[5 widened] " ARE LUNGIMEA MAI MICA DECIT  0.0001")"};

constexpr double kShortestLength = 0.0001;

bool isNode(const Model& m, std::int32_t node) { return node >= 1 && node <= m.NN; }

// Lengths and cosines of every element whose two end nodes are known;
// returns the number of elements rejected as too short.
std::int32_t computeLengthsAndCosines(Run& run) {
  Model& m = run.model;
  std::fill(m.TETA.begin(), m.TETA.end(), kNoCosine);

  const std::int32_t ngl = std::clamp(m.NGL, 0, std::min(m.x0Cols, m.tetaCols));
  std::vector<double> delta(static_cast<std::size_t>(ngl));
  std::int32_t rejected = 0;
  for (std::int32_t e = 1; e <= m.NEL; ++e) {
    const std::int32_t ni = m.NI[static_cast<std::size_t>(e - 1)];
    const std::int32_t nf = m.NF[static_cast<std::size_t>(e - 1)];
    // A missing end is reported by the topology check. End nodes are always
    // node numbers here; any other value is treated as missing rather than
    // read outside the node table.
    if (!isNode(m, ni) || !isNode(m, nf)) continue;

    // The differences in single precision, as the coordinates are; the
    // length in double precision.
    double sum = 0.0;
    for (std::int32_t d = 1; d <= ngl; ++d) {
      const float diff = m.x0(nf, d) - m.x0(ni, d);
      const double dd = static_cast<double>(diff);
      delta[static_cast<std::size_t>(d - 1)] = dd;
      sum += dd * dd;
    }
    const double length = std::sqrt(sum);
    if (length < kShortestLength) {
      ++rejected;
      write(run.listing(), kTooShort, {e}, {widened(5, e)});
      continue;
    }
    for (std::int32_t d = 1; d <= ngl; ++d) m.teta(e, d) = delta[static_cast<std::size_t>(d - 1)] / length;
    m.LEN[static_cast<std::size_t>(e - 1)] = static_cast<float>(length);
  }
  return rejected;
}

// teta.UNF in the working folder: one record with the NGL cosines of every
// element, element by element.
void writeCosines(const Model& m) {
  const std::size_t count =
      m.NEL > 0 && m.NGL > 0 ? static_cast<std::size_t>(m.NEL) * static_cast<std::size_t>(m.NGL) : 0;
  RecordFile teta;
  teta.create("teta.UNF");
  teta.writeRecord(std::span<const double>(m.TETA.data(), std::min(count, m.TETA.size())));
  teta.close();
}

// x0.UNF record 4 written anew with the computed lengths; the file ends after it.
void rewriteLengths(Run& run) {
  const Model& m = run.model;
  const std::size_t count = static_cast<std::size_t>(std::max(m.NEL, 0));
  run.x0.seekAfterRecords(3);
  run.x0.writeRecord(std::span<const float>(m.LEN.data(), std::min(count, m.LEN.size())));
  run.x0.truncateHere();
}

}  // namespace

void computeElementGeometry(Run& run) {
  const std::int32_t rejected = computeLengthsAndCosines(run);
  writeCosines(run.model);
  rewriteLengths(run);
  checkTopologyConsistency(run, rejected);
}

}  // namespace korvat
