// Models shaped by hand for the drawing, as the checks leave them: nodes with
// their coordinates, elements with their end nodes, areas and lengths, the
// incidence lists built from the end nodes, one material type over all.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>

#include "model/model.h"
#include "model/read_model.h"

namespace korvat::testing {

struct ModelBuilder {
  Model m;

  // NN nodes without coordinates, NEL elements without end nodes.
  ModelBuilder(std::int32_t nn, std::int32_t nel, std::int32_t ngl) {
    m.NN = nn;
    m.NEL = nel;
    m.NGL = ngl;
    m.kodTopo = 1;
    createSupportTables(m);
    createNodesAndElements(m);
    for (Material& t : m.MAT) t.ELMAX = -1;
    m.NMAT = 1;
    m.mat(1).ELMAX = nel;
  }

  ModelBuilder& node(std::int32_t n, std::initializer_list<float> x) {
    std::int32_t d = 1;
    for (float v : x) m.x0(n, d++) = v;
    return *this;
  }
  ModelBuilder& element(std::int32_t e, std::int32_t ni, std::int32_t nf, float a0 = 0.005f) {
    m.NI[static_cast<std::size_t>(e - 1)] = ni;
    m.NF[static_cast<std::size_t>(e - 1)] = nf;
    m.A0[static_cast<std::size_t>(e - 1)] = a0;
    return *this;
  }

  // The lengths as the element geometry leaves them (-1 for a missing end or
  // a length below 0.0001), the incidence lists from the end nodes.
  Model& done() {
    for (std::int32_t e = 1; e <= m.NEL; ++e) {
      const std::int32_t ni = m.NI[static_cast<std::size_t>(e - 1)], nf = m.NF[static_cast<std::size_t>(e - 1)];
      if (ni < 1 || nf < 1 || ni > m.NN || nf > m.NN) continue;
      double sum = 0;
      for (std::int32_t d = 1; d <= m.NGL; ++d) {
        const double diff = static_cast<double>(m.x0(nf, d) - m.x0(ni, d));
        sum += diff * diff;
      }
      // A NaN length is no rejection.
      if (!(std::sqrt(sum) < 0.0001)) m.LEN[static_cast<std::size_t>(e - 1)] = static_cast<float>(std::sqrt(sum));
    }
    deriveIncidenceLists(m);
    return m;
  }
};

}  // namespace korvat::testing
