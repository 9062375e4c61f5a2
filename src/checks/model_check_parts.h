// The two halves of the model check, over what the coded checks left: the
// topological kinds (a bar given twice, a node no bar joins, a part that
// reaches no support, a mechanism) and the geometric kinds (nodes that almost
// coincide, a node on a bar, a bar or a node out of line with its
// neighbours). The rules and their thresholds are told in docs/errors.md,
// "Model check".
#pragma once

#include <cstdint>
#include <vector>

#include "model/model.h"
#include "model/findings.h"
#include "model/model_check.h"
#include "text/diagnostics.h"

namespace korvat::modelcheck {

// The thresholds (kNearFraction, kLongBarFactor, kFarNodeFactor) are the
// register's, in model/findings.h.

// An element whose end nodes are two distinct nodes of the model.
inline bool joinsTwoNodes(const Model& m, std::int32_t e) {
  const std::int32_t ni = m.NI[static_cast<std::size_t>(e - 1)], nf = m.NF[static_cast<std::size_t>(e - 1)];
  return ni >= 1 && ni <= m.NN && nf >= 1 && nf <= m.NN && ni != nf;
}

// The lines the items point at: an element's record; a node's coordinate
// record (the line that closed the coordinate block when it has none); for
// what concerns a node's elements, its incidence record in the incidence-list
// form (its coordinate record in the end-node form, or when it has none).
std::int32_t elementRecordLine(const Model& m, std::int32_t e);
std::int32_t coordinateRecordLine(const Model& m, std::int32_t node);
std::int32_t topologyRecordLine(const Model& m, std::int32_t node);

// Bars twice, nodes no element joins, parts without support and mechanisms,
// appended to `items` in that order. `repeated` gets, per element, whether it
// repeats a lower-numbered element (reported as twice).
void findTopologyItems(const Model& m, const ModelCheckKinds& kinds, std::vector<ModelCheckItem>& items,
                       std::vector<std::uint8_t>& repeated);

// Nodes that almost coincide, nodes on bars, far nodes and long bars,
// appended to `items` in kind order. It needs nothing of the topological
// half, which may run meanwhile: the long bars include the elements that
// repeat another, which the caller leaves out (they are reported as twice).
// `counts`, when given, gets what the searches looked at: the cells of the
// grid looked up or gone through (each gives at most 64 of its nodes to
// compare).
struct GeometrySearchCounts {
  std::int64_t cells = 0;
};
void findGeometryItems(const Model& m, const ModelCheckKinds& kinds, std::vector<ModelCheckItem>& items,
                       GeometrySearchCounts* counts = nullptr);

// The material types whose modulus is not above 0, or whose limit strain
// (given, or computed from a positive modulus) is not above 0 or above 1:
// one item per value, at the type's record, appended in type order.
void findMaterialItems(const Model& m, std::vector<ModelCheckItem>& items);

}  // namespace korvat::modelcheck
