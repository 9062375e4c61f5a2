// Element lengths and direction cosines, from the initial node NI to the
// final node NF.
#include <algorithm>
#include <cmath>
#include <vector>

#include "checks/checks.h"
#include "model/coded_findings.h"
#include "checks/element_lines.h"
#include "text/fields.h"

namespace korvat {

namespace {

// One text in both languages.
constexpr auto kTooShort = R"(/ 5X "ELEMENTUL" I[5 widened] " ARE LUNGIMEA MAI MICA DECIT  0.0001")"_layout;


bool isNode(const Model& m, std::int32_t node) { return node >= 1 && node <= m.NN; }

}  // namespace

std::int32_t computeElementGeometry(Model& m, const Report& report) {
  std::fill(m.TETA.begin(), m.TETA.end(), kNoCosine);

  const std::int32_t ngl = std::clamp(m.NGL, 0, std::min(m.x0Cols, m.tetaCols));
  std::vector<double> delta(static_cast<std::size_t>(ngl));
  std::int32_t rejected = 0;
  m.verdicts.tooShort.clear();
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
      m.verdicts.tooShort.push_back(e);
      write(report.listing, kTooShort, {e}, {widened(5, e)});
      tellCoded(report.diag, m.source.slip, coded::kShorter, elementLine(m, e), {e, ni, nf},
                {intWidth(e), intWidth(ni), intWidth(nf)}, DiagnosticItems{}.element(e).node(ni).node(nf));
      continue;
    }
    for (std::int32_t d = 1; d <= ngl; ++d) m.teta(e, d) = delta[static_cast<std::size_t>(d - 1)] / length;
    m.LEN[static_cast<std::size_t>(e - 1)] = static_cast<float>(length);
  }
  return rejected;
}

}  // namespace korvat
