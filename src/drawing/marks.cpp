#include "drawing/marks.h"

#include <algorithm>
#include <cmath>

#include "model/coordinate_groups.h"
#include "model/queries.h"
#include "model/store.h"

namespace korvat {

namespace {

bool isNode(const Model& m, std::int32_t n) { return n >= 1 && n <= m.NN; }

void markNodes(const Model& m, ModelMarks& marks) {
  const std::int32_t nn = std::max<std::int32_t>(m.NN, 0);
  marks.drawable.assign(static_cast<std::size_t>(nn), 0);
  marks.supports.assign(static_cast<std::size_t>(nn), 0);
  const std::int32_t dims = marks.dimensions;
  for (std::int32_t i = 1; i <= nn; ++i) {
    if (m.x0(i, 1) == kNoCoordinate) {
      marks.withoutCoordinates.add(i);
      continue;
    }
    bool finite = true;
    for (std::int32_t d = 1; d <= dims; ++d) finite = finite && std::isfinite(m.x0(i, d));
    if (!finite) continue;
    marks.drawable[static_cast<std::size_t>(i - 1)] = 1;
    ++marks.drawableNodes;
    // A blocked direction as the listing shows it: the node's restraint
    // codes do not add up to 0 and the code of the direction is not 0. A
    // spring constant that is a NaN counts as a constant.
    const bool restrained = isRestrainedNode(m, i);
    std::uint8_t bits = 0;
    for (std::int32_t d = 1; d <= std::min(dims, m.supportCols); ++d) {
      if (restrained && m.restr(i, d) != 0) bits = static_cast<std::uint8_t>(bits | 1u << (d - 1));
      if (m.elast(i, d) != 0.0f) bits = static_cast<std::uint8_t>(bits | 1u << (d + 2));
    }
    marks.supports[static_cast<std::size_t>(i - 1)] = bits;
    marks.restrained = marks.restrained || (bits & 7u) != 0;
    marks.elastic = marks.elastic || (bits & 56u) != 0;
  }
}

// Nodes with identical coordinates, found as the checks find them. The search
// runs only when the checks found such nodes (register slot 12, code 211):
// on a large model it costs as much as the rest of the drawing's marks.
void markIdenticalNodes(const Model& m, ModelMarks& marks) {
  const std::int32_t nn = std::max<std::int32_t>(m.NN, 0);
  marks.identical.assign(static_cast<std::size_t>(nn), 0);
  if (!m.IERR.isSet(ErrorSlot::IdenticalCoordinates)) return;
  marks.nextIdentical = nextIdenticalNode(m, nodesTakingPart(m));
  std::vector<std::uint8_t> follows(static_cast<std::size_t>(nn), 0);
  for (std::int32_t i = 1; i <= nn; ++i) {
    const std::int32_t next = marks.nextIdentical[static_cast<std::size_t>(i - 1)];
    if (next == 0) continue;
    marks.identical[static_cast<std::size_t>(i - 1)] = 1;
    marks.identical[static_cast<std::size_t>(next - 1)] = 1;
    follows[static_cast<std::size_t>(next - 1)] = 1;
  }
  for (std::int32_t i = 1; i <= nn; ++i)
    if (marks.identical[static_cast<std::size_t>(i - 1)] && !follows[static_cast<std::size_t>(i - 1)])
      marks.identicalGroups.add(i);
}

ElementMark markOf(const Model& m, const ModelMarks& marks, std::int32_t e, std::int32_t type) {
  const auto at = static_cast<std::size_t>(e - 1);
  const std::int32_t ni = m.NI[at], nf = m.NF[at];
  // Missing ends as the topology check sees them: a number of 0 or less.
  if (ni <= 0 || nf <= 0) return std::max(ni, nf) > 0 ? ElementMark::OneEnd : ElementMark::NoEnd;
  // Rejected as too short: the geometry left the length unset although both
  // ends are nodes.
  if (isNode(m, ni) && isNode(m, nf) && m.LEN[at] == kNoLength) return ElementMark::TooShort;
  auto drawn = [&](std::int32_t n) { return isNode(m, n) && marks.drawable[static_cast<std::size_t>(n - 1)]; };
  if (!drawn(ni) || !drawn(nf)) return ElementMark::EndWithoutCoordinates;
  if (m.A0[at] < 0.0f) return ElementMark::NoCharacteristics;
  return static_cast<ElementMark>(type);
}

void markElements(const Model& m, ModelMarks& marks) {
  const std::int32_t nel = std::max<std::int32_t>(m.NEL, 0);
  marks.element.assign(static_cast<std::size_t>(nel), ElementMark::Type0);
  for (std::int32_t e = 1; e <= nel; ++e) {
    const std::int32_t type = materialTypeOf(m, e);
    TypeRange& range = marks.types[static_cast<std::size_t>(type)];
    if (range.count++ == 0) range.first = e;
    range.last = e;

    const ElementMark mark = markOf(m, marks, e, type);
    marks.element[static_cast<std::size_t>(e - 1)] = mark;
    ++marks.count[static_cast<std::size_t>(mark)];
    switch (mark) {
      case ElementMark::TooShort: marks.tooShort.add(e); break;
      case ElementMark::OneEnd: marks.oneEnd.add(e); break;
      case ElementMark::NoEnd: marks.noEnd.add(e); break;
      case ElementMark::EndWithoutCoordinates: marks.toNodesWithoutCoordinates.add(e); break;
      default: break;
    }
    if (m.A0[static_cast<std::size_t>(e - 1)] < 0.0f) marks.noCharacteristics.add(e);
  }
}

}  // namespace

ModelMarks markModel(const Model& m) {
  ModelMarks marks;
  // Coordinates are read only as far as the node table holds them.
  if ((m.NGL == 2 || m.NGL == 3) && m.x0Cols >= m.NGL) marks.dimensions = m.NGL;
  marks.typesShown = std::clamp(m.NMAT, 0, 5);
  if (marks.dimensions != 0) {
    markNodes(m, marks);
  } else {
    marks.drawable.assign(static_cast<std::size_t>(std::max<std::int32_t>(m.NN, 0)), 0);
    marks.supports.assign(marks.drawable.size(), 0);
  }
  markIdenticalNodes(m, marks);
  markElements(m, marks);
  return marks;
}

}  // namespace korvat
