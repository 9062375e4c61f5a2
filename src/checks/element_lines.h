// The line of the structure file that an element's diagnostics point at.
#pragma once

#include <cstdint>

#include "model/model.h"

namespace korvat {

// End-node form: the element's own record, or the line that closed the
// topology block when no record declared it. Incidence-list form: the
// incidence record of a node that lists it (its final node first).
inline std::int32_t elementLine(const Model& m, std::int32_t e) {
  const SourceLines& src = m.source;
  const auto k = static_cast<std::size_t>(e - 1);
  if (m.kodTopo != 0) return k < src.element.size() && src.element[k] != 0 ? src.element[k] : src.topologyEnd;
  for (std::int32_t node : {m.NF[k], m.NI[k]}) {
    const auto n = static_cast<std::size_t>(node - 1);
    if (node >= 1 && n < src.incidence.size() && src.incidence[n] != 0) return src.incidence[n];
  }
  return src.topologyEnd;
}

}  // namespace korvat
