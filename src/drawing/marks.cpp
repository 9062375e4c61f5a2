/*
 * Turns the model and the recorded check results into marks, error bits, warning bits and legend
 * lists, all gathered in one ModelMarks. The passes run in a fixed order: nodes first, then
 * elements, whose marks depend on which nodes can be drawn, then repeated records and model-check
 * findings, which set bits in tables sized by the earlier passes. Model numbers start at 1 and the
 * tables at 0, so a number taken from a recorded list is checked against its range before it
 * serves as an index.
 */
#include "drawing/marks.h"

#include <algorithm>
#include <cmath>

#include "model/findings.h"
#include "model/queries.h"
#include "model/store.h"

namespace korvat {

namespace {

bool isNode(const Model& m, std::int32_t n) { return n >= 1 && n <= m.NN; }

void markNodes(const Model& m, ModelMarks& marks) {
  // A negative NN would turn into a huge size in the casts below, so it counts as no nodes.
  const std::int32_t nn = std::max<std::int32_t>(m.NN, 0);
  marks.drawable.assign(static_cast<std::size_t>(nn), 0);
  marks.supports.assign(static_cast<std::size_t>(nn), 0);
  const std::int32_t dims = marks.dimensions;
  // The nodes the checks found without coordinates (code 203) have no place.
  for (const std::int32_t n : m.verdicts.withoutCoordinates) {
    // The list comes from the checks; a number outside 1..NN would index past nodeErrors.
    if (!isNode(m, n)) continue;
    marks.withoutCoordinates.add(n);
    marks.nodeErrors[static_cast<std::size_t>(n - 1)] |= kNodeErrorNoCoordinates;
  }
  for (std::int32_t i = 1; i <= nn; ++i) {
    if (marks.nodeErrors[static_cast<std::size_t>(i - 1)] & kNodeErrorNoCoordinates) continue;
    bool finite = true;
    for (std::int32_t d = 1; d <= dims; ++d) finite = finite && std::isfinite(m.x0(i, d));
    // A node skipped here gets no error bit. It keeps 0 in drawable and supports, and an element
    // that ends at it can become EndWithoutCoordinates.
    if (!finite) continue;
    marks.drawable[static_cast<std::size_t>(i - 1)] = 1;
    ++marks.drawableNodes;
    // A blocked direction as the listing shows it: the node's restraint
    // codes do not add up to 0 and the code of the direction is not 0. A
    // spring constant that is a NaN counts as a constant.
    const bool restrained = isRestrainedNode(m, i);
    std::uint8_t bits = 0;
    // The support tables may have fewer columns than the model has directions; the missing ones
    // count as free.
    for (std::int32_t d = 1; d <= std::min(dims, m.supportCols); ++d) {
      if (restrained && m.restr(i, d) != 0) bits = static_cast<std::uint8_t>(bits | 1u << (d - 1));
      // Springs sit three bits above the restraints. A node blocked in directions 1 and 2 with a
      // spring in direction 3 gets 1 + 2 + 32 = 35.
      if (m.elast(i, d) != 0.0f) bits = static_cast<std::uint8_t>(bits | 1u << (d + 2));
    }
    marks.supports[static_cast<std::size_t>(i - 1)] = bits;
    marks.restrained = marks.restrained || (bits & 7u) != 0;
    // 56 = 8 + 16 + 32, the three spring bits; 7 above covers the three restraint bits.
    marks.elastic = marks.elastic || (bits & 56u) != 0;
  }
}

// Nodes with identical coordinates as the checks found them (code 211).
void markIdenticalNodes(const Model& m, ModelMarks& marks) {
  const std::int32_t nn = std::max<std::int32_t>(m.NN, 0);
  marks.identical.assign(static_cast<std::size_t>(nn), 0);
  // Without one entry per node the links cannot be followed: identical stays all 0 and
  // nextIdentical stays empty.
  if (m.verdicts.nextIdentical.size() != static_cast<std::size_t>(nn)) return;
  marks.nextIdentical = m.verdicts.nextIdentical;
  // Marks the nodes that another node points to; a group's first node is the one left unmarked.
  std::vector<std::uint8_t> follows(static_cast<std::size_t>(nn), 0);
  for (std::int32_t i = 1; i <= nn; ++i) {
    const std::int32_t next = marks.nextIdentical[static_cast<std::size_t>(i - 1)];
    // 0 ends a chain. Its last node is still marked, through the node before it.
    if (next < 1 || next > nn) continue;
    marks.identical[static_cast<std::size_t>(i - 1)] = 1;
    marks.identical[static_cast<std::size_t>(next - 1)] = 1;
    follows[static_cast<std::size_t>(next - 1)] = 1;
  }
  for (std::int32_t i = 1; i <= nn; ++i)
    if (marks.identical[static_cast<std::size_t>(i - 1)]) {
      marks.nodeErrors[static_cast<std::size_t>(i - 1)] |= kNodeErrorIdentical;
      // One entry per group: for the chain 2, 5, 9 the nodes 5 and 9 follow another, so only 2 is
      // listed.
      if (!follows[static_cast<std::size_t>(i - 1)]) marks.identicalGroups.add(i);
    }
}

// Records given again, as the reader kept them: each item once.
void markRepeated(const std::vector<std::pair<std::int32_t, std::int32_t>>& again, std::int32_t count,
                  std::vector<std::uint8_t>& bits, std::uint8_t bit, NumberList& list) {
  for (const auto& [item, line] : again) {
    (void)line;
    if (item < 1 || item > count) continue;
    std::uint8_t& b = bits[static_cast<std::size_t>(item - 1)];
    // The bit is tested before it is set, so an item recorded several times enters the list once.
    if (!(b & bit)) list.add(item);
    b = static_cast<std::uint16_t>(b | bit);
  }
}

// The items of one verdict of the checks, marked with `bit`.
void markVerdict(const std::vector<std::int32_t>& items, std::int32_t count, std::vector<std::uint8_t>& bits,
                 std::uint8_t bit) {
  // Sets bits only; the legend lists are filled later in markElements, in element order.
  for (const std::int32_t item : items)
    if (item >= 1 && item <= count) bits[static_cast<std::size_t>(item - 1)] |= bit;
}

// The findings of the model check, each kind where its register row marks
// it: at its element, or at every node it is about (both of a near pair); a
// part without support and a mechanism at every node of the part, where the
// rigidity check kept the parts.
void markFindings(const Model& m, ModelMarks& marks) {
  const std::vector<std::int32_t>& partOf = m.shownMotions.part;
  // If the parts were not kept for this model, partBits stays empty and the second loop marks
  // these findings at their own nodes.
  const bool parts = partOf.size() == static_cast<std::size_t>(std::max(m.NN, 0)) && m.NN > 0;
  std::vector<std::uint16_t> partBits;  // per part, at its lowest node: the kinds told of it
  for (const ModelCheckItem& item : m.checkFindings) {
    if (!parts || (item.kind != ModelCheckKind::UnsupportedPart && item.kind != ModelCheckKind::Mechanism) ||
        item.node < 1 || item.node > m.NN)
      continue;
    if (partBits.empty()) partBits.assign(static_cast<std::size_t>(m.NN), 0);
    // A part is known by its lowest node. With parts 1, 1, 3, 3 a mechanism at node 4 is stored at
    // node 3, and the next loop gives it to nodes 3 and 4.
    const std::int32_t lowest = partOf[static_cast<std::size_t>(item.node - 1)];
    if (lowest >= 1 && lowest <= m.NN)
      partBits[static_cast<std::size_t>(lowest - 1)] |= static_cast<std::uint16_t>(1u << static_cast<unsigned>(item.kind));
  }
  if (!partBits.empty())
    for (std::int32_t n = 1; n <= m.NN; ++n) {
      const std::int32_t lowest = partOf[static_cast<std::size_t>(n - 1)];
      if (lowest < 1 || lowest > m.NN) continue;
      const std::uint16_t bits = partBits[static_cast<std::size_t>(lowest - 1)];
      if (bits == 0) continue;
      std::uint16_t& b = marks.nodeWarnings[static_cast<std::size_t>(n - 1)];
      for (const ModelCheckKind kind : {ModelCheckKind::UnsupportedPart, ModelCheckKind::Mechanism}) {
        const auto bit = static_cast<std::uint16_t>(1u << static_cast<unsigned>(kind));
        // Walking the nodes in order lists them in rising order, and the test of b keeps a node
        // from being listed twice for one kind.
        if ((bits & bit) && !(b & bit)) marks.warnings[static_cast<std::size_t>(kind)].add(n);
      }
      b = static_cast<std::uint16_t>(b | bits);
    }
  for (const ModelCheckItem& item : m.checkFindings) {
    // These two kinds were already spread over their parts above.
    if (!partBits.empty() && (item.kind == ModelCheckKind::UnsupportedPart || item.kind == ModelCheckKind::Mechanism))
      continue;
    const auto kind = static_cast<std::size_t>(item.kind);
    // Keeps a kind beyond the register from indexing past the warnings array.
    if (kind >= static_cast<std::size_t>(kModelCheckKinds)) continue;
    // A material type has no place: the legend lists it, once (its items
    // come in type order, at most five types).
    if (item.kind == ModelCheckKind::Material) {
      NumberList& types = marks.warnings[kind];
      // Comparing with the last entry is enough because equal types are adjacent, and five types
      // fit within the eight numbers a list holds.
      const bool listed = types.count > 0 && types.first[types.shown() - 1] == item.other;
      if (item.other >= 1 && item.other <= 5 && !listed) types.add(item.other);
      continue;
    }
    const auto bit = static_cast<std::uint16_t>(1u << kind);
    const Finding f = findingOf(m, item);
    const bool atElement = rowOf(item.kind).atElement;
    // An element finding is marked at its first element only; the minimum keeps an empty list from
    // being cut beyond its end.
    const std::span<const std::int32_t> items =
        atElement ? f.items.elementList().first(std::min<std::size_t>(1, f.items.elementCount)) : f.items.nodeList();
    for (const std::int32_t n : items) {
      if (n < 1 || n > (atElement ? m.NEL : m.NN)) continue;
      std::uint16_t& b = (atElement ? marks.elementWarnings : marks.nodeWarnings)[static_cast<std::size_t>(n - 1)];
      // A node may occur in several findings of one kind, such as two near pairs; it is counted
      // once.
      if (!(b & bit)) marks.warnings[kind].add(n);
      b = static_cast<std::uint16_t>(b | bit);
    }
  }
}

// The mark of element e with the error bits the checks' verdicts gave it.
ElementMark markOf(const Model& m, const ModelMarks& marks, std::int32_t e, std::int32_t type, std::uint8_t bits) {
  // An element can carry several error bits but has one mark, so the order of these tests decides.
  // Missing ends come before length, and missing characteristics count only when both ends can be
  // drawn.
  if (bits & kElementErrorOneEnd) return ElementMark::OneEnd;
  if (bits & kElementErrorNoEnd) return ElementMark::NoEnd;
  if (bits & kElementErrorTooShort) return ElementMark::TooShort;
  const auto at = static_cast<std::size_t>(e - 1);
  // The range test must come first, since an end number that is no node would index outside
  // drawable.
  auto drawn = [&](std::int32_t n) { return isNode(m, n) && marks.drawable[static_cast<std::size_t>(n - 1)]; };
  if (!drawn(m.NI[at]) || !drawn(m.NF[at])) return ElementMark::EndWithoutCoordinates;
  if (bits & kElementErrorNoCharacteristics) return ElementMark::NoCharacteristics;
  // The first six values of ElementMark equal the type numbers, so type must lie in 0..5.
  return static_cast<ElementMark>(type);
}

// Needs marks.drawable filled. It sizes the element tables anew, so bits set in them earlier would
// be lost.
void markElements(const Model& m, ModelMarks& marks) {
  const std::int32_t nel = std::max<std::int32_t>(m.NEL, 0);
  marks.element.assign(static_cast<std::size_t>(nel), ElementMark::Type0);
  marks.elementErrors.assign(static_cast<std::size_t>(nel), 0);
  marks.elementWarnings.assign(static_cast<std::size_t>(nel), 0);
  const CheckVerdicts& v = m.verdicts;
  markVerdict(v.tooShort, nel, marks.elementErrors, kElementErrorTooShort);
  markVerdict(v.oneEnd, nel, marks.elementErrors, kElementErrorOneEnd);
  markVerdict(v.noEnd, nel, marks.elementErrors, kElementErrorNoEnd);
  markVerdict(v.withoutArea, nel, marks.elementErrors, kElementErrorNoCharacteristics);
  markVerdict(v.inTwoGroups, nel, marks.elementErrors, kElementErrorInTwoGroups);
  for (std::int32_t e = 1; e <= nel; ++e) {
    const std::int32_t type = materialTypeOf(m, e);
    TypeRange& range = marks.types[static_cast<std::size_t>(type)];
    // Elements come in rising order: for elements 3, 4 and 9 of one type, first stays 3, last ends
    // at 9 and count is 3.
    if (range.count++ == 0) range.first = e;
    range.last = e;

    // A reference, so that the bit added in the switch below reaches elementErrors.
    std::uint8_t& bits = marks.elementErrors[static_cast<std::size_t>(e - 1)];
    const ElementMark mark = markOf(m, marks, e, type, bits);
    marks.element[static_cast<std::size_t>(e - 1)] = mark;
    ++marks.count[static_cast<std::size_t>(mark)];
    switch (mark) {
      case ElementMark::TooShort: marks.tooShort.add(e); break;
      case ElementMark::OneEnd: marks.oneEnd.add(e); break;
      case ElementMark::NoEnd: marks.noEnd.add(e); break;
      case ElementMark::EndWithoutCoordinates:
        marks.toNodesWithoutCoordinates.add(e);
        bits |= kElementErrorEndWithoutCoordinates;
        break;
      default: break;
    }
    // Tested on the bits and not on the mark: an element with one end and no area is marked OneEnd
    // but is still listed here.
    if (bits & kElementErrorNoCharacteristics) marks.noCharacteristics.add(e);
    if (bits & kElementErrorInTwoGroups) marks.inTwoGroups.add(e);
  }
}

}  // namespace

ModelMarks markModel(const Model& m) {
  ModelMarks marks;
  // Coordinates are read only as far as the node table holds them.
  if ((m.NGL == 2 || m.NGL == 3) && m.x0Cols >= m.NGL) marks.dimensions = m.NGL;
  marks.typesShown = std::clamp(m.NMAT, 0, 5);
  const auto nn = static_cast<std::size_t>(std::max<std::int32_t>(m.NN, 0));
  // The node passes only set bits in these two tables, so they must have their size before the
  // first of them runs.
  marks.nodeErrors.assign(nn, 0);
  marks.nodeWarnings.assign(nn, 0);
  if (marks.dimensions != 0) {
    markNodes(m, marks);
  } else {
    // With no usable dimensions no node can be drawn, but markElements still reads drawable for
    // valid end nodes, so it needs its full size.
    marks.drawable.assign(static_cast<std::size_t>(std::max<std::int32_t>(m.NN, 0)), 0);
    marks.supports.assign(marks.drawable.size(), 0);
  }
  markIdenticalNodes(m, marks);
  markElements(m, marks);
  markRepeated(m.source.coordinateAgain, m.NN, marks.nodeErrors, kNodeErrorCoordinatesAgain, marks.coordinatesAgain);
  markRepeated(m.source.incidenceAgain, m.NN, marks.nodeErrors, kNodeErrorIncidenceAgain, marks.incidenceAgain);
  // Must follow markElements, which clears elementErrors.
  markRepeated(m.source.elementAgain, m.NEL, marks.elementErrors, kElementErrorAgain, marks.elementAgain);
  // Also needs elementWarnings, which markElements sizes.
  markFindings(m, marks);
  for (const std::int32_t n : m.verdicts.elasticOnBlocked) {
    if (!isNode(m, n)) continue;
    marks.nodeErrors[static_cast<std::size_t>(n - 1)] |= kNodeErrorElasticOnBlocked;
    marks.elasticOnBlocked.add(n);
  }
  return marks;
}

}  // namespace korvat
