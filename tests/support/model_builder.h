// Models shaped by hand for the tests of the stages after the reader: one
// builder, whose tables start as the store creates them.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/incidence.h"
#include "model/model.h"

namespace korvat::testing {

// Header values and every table created with its placeholder values, as the
// store holds them before the input gives anything: coordinates 1.0E12,
// incidence slots -1, end nodes 0, no area (A0 = -1.0), no length, no
// cosines, no material type.
inline void shapeModel(Model& m, std::int32_t nn, std::int32_t nel, std::int32_t ngl, std::int32_t max) {
  m.NN = nn;
  m.NEL = nel;
  m.NGL = ngl;
  m.MAX = max;
  m.supportCols = m.x0Cols = m.tetaCols = std::max(ngl, 0);
  m.neiCols = std::max(max, 0);
  const auto nodes = static_cast<std::size_t>(std::max(nn, 0));
  const auto elements = static_cast<std::size_t>(std::max(nel, 0));
  const auto dirs = static_cast<std::size_t>(m.supportCols);
  m.RESTR.assign(nodes * dirs, 0);
  m.ELAST.assign(nodes * dirs, 0.0f);
  m.X0.assign(nodes * dirs, kNoCoordinate);
  m.NEI.assign(nodes * static_cast<std::size_t>(m.neiCols), -1);
  m.source.coordinate.assign(nodes, 0);
  m.source.incidence.assign(nodes, 0);
  m.NI.assign(elements, 0);
  m.NF.assign(elements, 0);
  m.A0.assign(elements, kNoArea);
  m.T0.assign(elements, 0.0f);
  m.LEN.assign(elements, kNoLength);
  m.TETA.assign(elements * dirs, kNoCosine);
  for (Material& t : m.MAT) t = Material{-1};
}

// The counts of an input that gave everything once: a coordinate and an
// incidence record for every node (on line 1), one group of area `area` over
// all the elements, and material type 1 up to NEL.
inline void giveEverything(Model& m, float area = 1.0f) {
  m.NCOORD = m.NN;
  m.NNEI = m.NN;
  std::fill(m.source.coordinate.begin(), m.source.coordinate.end(), 1);
  std::fill(m.source.incidence.begin(), m.source.incidence.end(), 1);
  m.NCHAR = m.NEL;
  std::fill(m.A0.begin(), m.A0.end(), area);
  m.NMAT = 1;
  m.mat(1).ELMAX = m.NEL;
}

inline void setCoordinates(Model& m, std::int32_t node, const std::vector<float>& x) {
  for (std::size_t d = 0; d < x.size(); ++d) m.x0(node, static_cast<std::int32_t>(d + 1)) = x[d];
}

inline void setList(Model& m, std::int32_t node, const std::vector<std::int32_t>& entries) {
  for (std::size_t s = 0; s < entries.size(); ++s) m.nei(node, static_cast<std::int32_t>(s + 1)) = entries[s];
}

inline void setEnds(Model& m, std::int32_t element, std::int32_t ni, std::int32_t nf) {
  m.NI[static_cast<std::size_t>(element - 1)] = ni;
  m.NF[static_cast<std::size_t>(element - 1)] = nf;
}

// A model built node by node and element by element, as the checks leave it:
// the elements given end nodes and an area, the lengths as the geometry
// leaves them (-1.0 for a missing end or a length below 0.0001), the
// incidence lists built from the end nodes, material type 1 over all, and
// the checks' verdicts: nodes never given coordinates, elements too short,
// with a missing end, without area (nodes found identical and elements in
// two groups are the test's to set).
struct ModelBuilder {
  Model m;

  // NN nodes without coordinates, NEL elements without end nodes or area.
  ModelBuilder(std::int32_t nn, std::int32_t nel, std::int32_t ngl) {
    shapeModel(m, nn, nel, ngl, 0);
    m.kodTopo = 1;
    m.NMAT = 1;
    m.mat(1).ELMAX = nel;
  }

  ModelBuilder& node(std::int32_t n, const std::vector<float>& x) {
    setCoordinates(m, n, x);
    return *this;
  }
  ModelBuilder& element(std::int32_t e, std::int32_t ni, std::int32_t nf, float a0 = 0.005f) {
    setEnds(m, e, ni, nf);
    m.A0[static_cast<std::size_t>(e - 1)] = a0;
    return *this;
  }

  Model& done() {
    CheckVerdicts& v = m.verdicts;
    v.withoutCoordinates.clear();
    v.tooShort.clear();
    v.oneEnd.clear();
    v.noEnd.clear();
    v.withoutArea.clear();
    for (std::int32_t n = 1; n <= m.NN && m.x0Cols > 0; ++n)
      if (m.x0(n, 1) == kNoCoordinate) v.withoutCoordinates.push_back(n);
    for (std::int32_t e = 1; e <= m.NEL; ++e) {
      const std::int32_t ni = m.NI[static_cast<std::size_t>(e - 1)], nf = m.NF[static_cast<std::size_t>(e - 1)];
      if (m.A0[static_cast<std::size_t>(e - 1)] < 0.0f) v.withoutArea.push_back(e);
      if (ni < 1 || nf < 1) (std::max(ni, nf) > 0 ? v.oneEnd : v.noEnd).push_back(e);
      if (ni < 1 || nf < 1 || ni > m.NN || nf > m.NN) continue;
      double sum = 0;
      for (std::int32_t d = 1; d <= m.NGL; ++d) {
        const double diff = static_cast<double>(m.x0(nf, d) - m.x0(ni, d));
        sum += diff * diff;
      }
      // A NaN length is no rejection.
      if (!(std::sqrt(sum) < 0.0001))
        m.LEN[static_cast<std::size_t>(e - 1)] = static_cast<float>(std::sqrt(sum));
      else
        v.tooShort.push_back(e);
    }
    deriveIncidenceLists(m);
    return m;
  }
};

// A unit text as the store keeps it: 20 characters, blank-padded.
inline std::string unit20(std::string_view text) {
  std::string s(text);
  s.resize(20, ' ');
  return s;
}

}  // namespace korvat::testing
