// Checks after reading: the error register from the reader's counts, nodes
// with identical incident elements, nodes with identical coordinates and the
// order of the material-type bounds.
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "checks/checks.h"
#include "model/coded_findings.h"
#include "model/coordinate_groups.h"
#include "model/store.h"
#include "text/fields.h"

namespace korvat {

namespace {

constexpr Bilingual kIdenticalIncidentElements{
    R"(/ 4X "** ERROR: Identical Incident Elements in node" I[4 widened])"_layout,
    R"(/ 4X "** EROARE: Elemente incidente identice in nodul" I[4 widened])"_layout,
};

constexpr Bilingual kIdenticalCoordinates{
    R"(/ / 4X "** ERROR:  * Nodes with Identical Coordinates :" I[4 widened] "," I[4 widened] "*" /)"_layout,
    R"(/ / 4X "** EROARE: Noduri cu coordonate identice :" I[4 widened] "," I[4 widened] "*" /)"_layout,
};

constexpr Bilingual kErrorType{
    R"(/ "** ERROR TYPE " I3 " - Check the data according to error code.")"_layout,
    R"(/ "** EROARE TIP " I3 " - Verifica datele conform codului erorii.")"_layout,
};

// A node's incidence list.
std::span<const std::int32_t> incidenceList(const Model& m, std::int32_t node) {
  const auto cols = static_cast<std::size_t>(m.neiCols);
  const auto slots = static_cast<std::size_t>(std::clamp(m.MAX, 0, m.neiCols));
  return std::span<const std::int32_t>(m.NEI.data() + static_cast<std::size_t>(node - 1) * cols, slots);
}

// Identical incident elements: two slots of the list hold the same nonzero
// entry (-1 marks included); gives that entry, 0 when there is none. A sorted
// copy of the nonzero entries keeps long lists linear.
std::int32_t identicalEntry(std::span<const std::int32_t> list, std::vector<std::int32_t>& scratch) {
  scratch.clear();
  for (std::int32_t e : list)
    if (e != 0) scratch.push_back(e);
  std::sort(scratch.begin(), scratch.end());
  const auto twice = std::adjacent_find(scratch.begin(), scratch.end());
  return twice == scratch.end() ? 0 : *twice;
}

// --- diagnostics, at the line of the record concerned, or for a record that
// is missing, at the line that closed its block.


// The line of a node's record, or the line that closed its block.
std::int32_t lineOr(const std::vector<std::int32_t>& lines, std::int32_t item, std::int32_t blockEnd) {
  const auto k = static_cast<std::size_t>(item - 1);
  return k < lines.size() && lines[k] != 0 ? lines[k] : blockEnd;
}

// Every node named by no accepted record.
// Those whose record a read slip of their block cost follow from it.
std::vector<std::int32_t> diagnoseMissingNodes(const Model& m, const std::vector<std::int32_t>& lines,
                                               std::int32_t blockEnd, const CodedText<1>& text, Diagnostics& diag) {
  std::vector<std::int32_t> missing;
  const ReadSlip& slip = m.source.slip;
  for (std::int32_t n = 1; n <= m.NN; ++n) {
    const auto k = static_cast<std::size_t>(n - 1);
    if (k < lines.size() && lines[k] != 0) continue;
    missing.push_back(n);
    tellCoded(diag, slip, text, blockEnd, {n}, {intWidth(n)}, DiagnosticItems{}.node(n));
  }
  return missing;
}

// Elements without area, or given their characteristics by more than one
// group: the group records of the model say which and where. Both kinds are
// kept in the model's verdicts.
void diagnoseCharacteristics(Model& m, Diagnostics& diag) {
  const std::vector<GroupRecord>& groups = m.source.groups;
  const auto nel = static_cast<std::size_t>(std::max(m.NEL, 0));
  // How many groups cover each element: a running sum over the bounds.
  std::vector<std::int32_t> covers;
  createTable(m.platform, covers, {"the group covers", "acoperirile grupurilor"}, std::int64_t{m.NEL} + 1, 1, std::int32_t{0});
  for (const GroupRecord& g : groups) {
    ++covers[static_cast<std::size_t>(g.first - 1)];
    --covers[static_cast<std::size_t>(g.last)];
  }
  std::int32_t covering = 0;
  const std::int16_t code = codeOf(ErrorSlot::CharacteristicsCount);
  const ReadSlip& slip = m.source.slip;
  const bool displaced = slip.displaces && slip.line < m.source.groupsEnd && slip.block != ReadSlip::Block::ElementGroups;
  for (std::size_t k = 0; k < nel; ++k) {
    covering += covers[k];
    const auto e = static_cast<std::int32_t>(k + 1);
    const std::int32_t w[] = {intWidth(e)};
    if (covering == 0 || m.A0[k] < 0.0f) m.verdicts.withoutArea.push_back(e);
    if (covering > 1) m.verdicts.inTwoGroups.push_back(e);
    if (covering == 0) {
      tellCoded(diag, slip, coded::kInNoGroup, m.source.groupsEnd, {e}, w, DiagnosticItems{}.element(e));
      continue;
    }
    // The groups that cover the element, the last one first: only looked for
    // on an element that has something to say, while its diagnostic is shown
    // (not when a read slip before the groups made every group line follow
    // from it).
    if (covering == 1 && !(m.A0[k] < 0.0f)) continue;
    std::int32_t last = displaced ? m.source.groupsEnd : 0, before = displaced ? m.source.groupsEnd : 0;
    DiagnosticItems items;
    items.element(e);
    for (auto g = groups.rbegin(); !displaced && diag.wants(code) && g != groups.rend() && before == 0; ++g) {
      if (g->first > e || g->last < e) continue;
      (last == 0 ? last : before) = g->line;
      items.group(g->first);
    }
    if (m.A0[k] < 0.0f) tellCoded(diag, slip, coded::kNegativeArea, last, {e, shortestText(m.A0[k])}, w, items);
    if (covering > 1) {
      // At the group that holds, and a note at the one before it.
      tellCoded(diag, slip, coded::kInTwoGroups, last, {e}, w, items);
      explainCoded(diag, coded::kOtherGroup, before, {e}, w);
    }
  }
}


// The ELMAX bounds of material types 1 to 5: slots 14 (212) and 15 (214).
void checkMaterialBounds(Model& m, Diagnostics& diag) {
  const std::array<std::int32_t, 5>& lines = m.source.material;
  auto lineOf = [&](std::int32_t type) {
    return lines[static_cast<std::size_t>(type - 1)] != 0 ? lines[static_cast<std::size_t>(type - 1)]
                                                         : m.source.materialsEnd;
  };
  const std::int16_t order = codeOf(ErrorSlot::MaterialBoundsOrder);
  // A type that a read slip of the material block may have cost: what its
  // absence causes follows from the slip.
  const ReadSlip& slip = m.source.slip;
  // The first type given after `type`, 0 when none is.
  auto givenAfter = [&](std::int32_t type) {
    for (std::int32_t t = type + 1; t <= 5; ++t)
      if (m.mat(t).ELMAX != -1) return t;
    return 0;
  };
  const std::int32_t first = m.mat(1).ELMAX;
  if (first < 1) {
    m.IERR.set(ErrorSlot::MaterialBoundsOrder);
    if (lines[0] == 0) {
      const std::int32_t after = givenAfter(1);
      const std::int32_t at = after != 0 ? lineOf(after) : m.source.materialsEnd;
      tellCoded(diag, slip, coded::kTypeMissing, at, {1}, {1}, DiagnosticItems{}.type(1), SlipScope::Items, order);
    } else {
      tellCoded(diag, slip, coded::kTypeOneBelow, lines[0], {first}, {intWidth(first)}, DiagnosticItems{}.type(1));
    }
    return;
  }
  if (first == m.NEL) return;
  std::int32_t last = first, lastType = 1, missing = 0;
  for (std::int32_t type = 2; type <= 5; ++type) {
    const std::int32_t bound = m.mat(type).ELMAX;
    if (bound == -1) {
      // The bounds stop here; a type given after this one was meant to go on.
      if (givenAfter(type) != 0) missing = type;
      break;
    }
    if (bound == m.NEL) {
      last = m.NEL;
      break;
    }
    if (bound < last) {
      m.IERR.set(ErrorSlot::MaterialBoundsOrder);
      tellCoded(diag, slip, coded::kBoundsOrder, lineOf(type), {bound, type, last}, {intWidth(bound), 1, intWidth(last)},
                DiagnosticItems{}.type(type));
    }
    last = bound;
    lastType = type;
  }
  if (last < m.NEL) {
    m.IERR.set(ErrorSlot::MaterialBoundsShort);
    const std::int16_t code = codeOf(ErrorSlot::MaterialBoundsShort);
    const std::int32_t from = wrapAdd(last, 1);
    // A type left out: the record of the one after it is where it belongs.
    if (missing != 0)
      tellCoded(diag, slip, coded::kTypeMissing, lineOf(givenAfter(missing)), {missing}, {1},
                DiagnosticItems{}.type(missing), SlipScope::AnyRecord, code);
    else
      tellCoded(diag, slip, coded::kBoundsShort, lineOf(lastType), {last, from, m.NEL},
                {intWidth(last), intWidth(from), intWidth(m.NEL)}, DiagnosticItems{}.type(lastType),
                SlipScope::AnyRecord);
  }
}

// Some node 1..NN was named by no accepted record: the count of records can
// match NN while a node given twice hides one that is missing.
bool someNodeWithoutRecord(const Model& m, const std::vector<std::int32_t>& recordLine) {
  const auto nn = static_cast<std::size_t>(std::max(m.NN, 0));
  if (recordLine.size() < nn) return nn > 0;
  return std::find(recordLine.begin(), recordLine.begin() + static_cast<std::ptrdiff_t>(nn), 0) !=
         recordLine.begin() + static_cast<std::ptrdiff_t>(nn);
}

// Some element has no area: no group covered it, or a negative area was
// typed for it.
bool someElementWithoutArea(const Model& m) {
  return std::any_of(m.A0.begin(), m.A0.end(), [](float a) { return a < 0.0f; });
}

}  // namespace

void checkIncidenceAndCoordinates(Model& m, const ReaderCounts& counts, const Report& report) {
  Destination& out = report.listing;
  ErrorRegister& reg = m.IERR;
  reg.clear();
  m.verdicts.withoutCoordinates.clear();
  m.verdicts.nextIdentical.clear();
  m.verdicts.withoutArea.clear();
  m.verdicts.inTwoGroups.clear();
  reg.setIf(ErrorSlot::TopologyNodeCount,
            m.NNEI != m.NN || (m.kodTopo == 0 && someNodeWithoutRecord(m, m.source.incidence)));
  reg.setIf(ErrorSlot::TopologyNodeLow, counts.nNeiNodeLow != 0);
  reg.setIf(ErrorSlot::TopologyNodeHigh, counts.nNeiNodeHigh != 0);
  reg.setIf(ErrorSlot::CoordinateCount, m.NCOORD != m.NN || someNodeWithoutRecord(m, m.source.coordinate));
  reg.setIf(ErrorSlot::CoordinateNodeLow, counts.nCoordNodeLow != 0);
  reg.setIf(ErrorSlot::CoordinateNodeHigh, counts.nCoordNodeHigh != 0);
  reg.setIf(ErrorSlot::CharacteristicsCount, m.NCHAR != m.NEL || someElementWithoutArea(m));
  reg.setIf(ErrorSlot::GroupBounds, counts.nGroupBound != 0);
  reg.setIf(ErrorSlot::GroupAboveElements, counts.nGroupHigh != 0);
  reg.setIf(ErrorSlot::MaterialTypeRange, counts.nBadType != 0);
  reg.setIf(ErrorSlot::IncidentElementHigh, counts.nNeiElemHigh != 0);

  // Node by node: the identical-elements line of node i, then the
  // identical-coordinates lines of its pairs (i, j), j ascending.
  // A node takes part in both node checks when its incidence list holds an
  // element.
  const std::int32_t nn = std::max<std::int32_t>(m.NN, 0);
  const std::vector<std::uint8_t> part = nodesTakingPart(m);
  const std::vector<std::int32_t> nextSame = nextIdenticalNode(m, part);

  Diagnostics& diag = report.diag;
  const SourceLines& src = m.source;
  std::int64_t nodesWithIdenticalElements = 0;
  std::int64_t identicalPairs = 0;
  std::vector<std::int32_t> scratch;
  for (std::int32_t i = 1; i <= nn; ++i) {
    if (!part[static_cast<std::size_t>(i - 1)]) continue;
    if (const std::int32_t twice = identicalEntry(incidenceList(m, i), scratch); twice != 0) {
      ++nodesWithIdenticalElements;
      write(out, kIdenticalIncidentElements(report.lang), {i}, {widened(4, i)});
      tellCoded(diag, src.slip, coded::kEntryTwice, lineOr(src.incidence, i, src.topologyEnd), {i, twice},
                {intWidth(i), intWidth(twice)}, DiagnosticItems{}.node(i).element(twice));
    }
    for (std::int32_t j = nextSame[static_cast<std::size_t>(i - 1)]; j != 0; j = nextSame[static_cast<std::size_t>(j - 1)]) {
      ++identicalPairs;
      write(out, kIdenticalCoordinates(report.lang), {i, j}, {widened(4, i), widened(4, j)});
      const std::int32_t lineI = lineOr(src.coordinate, i, 0), lineJ = lineOr(src.coordinate, j, 0);
      if (lineI == 0 && lineJ == 0)
        tellCoded(diag, src.slip, coded::kBothWithout, src.coordinatesEnd, {i, j}, {intWidth(i), intWidth(j)},
                  DiagnosticItems{}.node(i).node(j));
      else
        tellCoded(diag, src.slip, coded::kSameCoordinates, lineJ != 0 ? lineJ : lineI, {i, j, i, lineI},
                  {intWidth(i), intWidth(j), intWidth(i), intWidth(lineI)}, DiagnosticItems{}.node(i).node(j));
    }
  }
  reg.setIf(ErrorSlot::IdenticalIncidentElements, nodesWithIdenticalElements != 0);
  reg.setIf(ErrorSlot::IdenticalCoordinates, identicalPairs != 0);
  if (identicalPairs != 0) m.verdicts.nextIdentical = nextSame;

  checkMaterialBounds(m, diag);

  // The items behind the count codes: nodes named by no record (a node given
  // twice was told where it was read), elements without area.
  if (reg.isSet(ErrorSlot::CoordinateCount))
    m.verdicts.withoutCoordinates =
        diagnoseMissingNodes(m, src.coordinate, src.coordinatesEnd, coded::kNoCoordinates, diag);
  if (m.kodTopo == 0 && reg.isSet(ErrorSlot::TopologyNodeCount))
    diagnoseMissingNodes(m, src.incidence, src.topologyEnd, coded::kNoIncidenceList, diag);
  if (reg.isSet(ErrorSlot::CharacteristicsCount)) diagnoseCharacteristics(m, diag);

  m.NERR = 0;
  for (std::size_t slot = 1; slot <= 15; ++slot) {
    const std::int32_t code = reg[slot];
    if (code == 0) continue;
    ++m.NERR;
    write(out, kErrorType(report.lang), {code});
  }
}

void checkEndNodeCounts(Model& m, const ReaderCounts& counts, Diagnostics& diag) {
  ErrorRegister& reg = m.IERR;
  reg.setIf(ErrorSlot::ElementCount, m.NDEF != m.NEL);
  // The elements that no record declared, and those whose declaration did
  // not count for a rejected end node; a repeated declaration was told where
  // it was read.
  if (reg.isSet(ErrorSlot::ElementCount)) {
    for (std::int32_t e = 1; e <= m.NEL; ++e) {
      const auto k = static_cast<std::size_t>(e - 1);
      const std::int32_t line = k < m.source.element.size() ? m.source.element[k] : 0;
      if (line == 0)
        tellCoded(diag, m.source.slip, coded::kNotDeclared, m.source.topologyEnd, {e}, {intWidth(e)},
                  DiagnosticItems{}.element(e));
      else if (m.NI[k] < 0 || m.NF[k] < 0)
        tellCoded(diag, m.source.slip, coded::kNotCounted, line, {e}, {intWidth(e)}, DiagnosticItems{}.element(e));
    }
  }
  reg.setIf(ErrorSlot::EndNodeLow, counts.nEndLow > 0);
  reg.setIf(ErrorSlot::EndNodeHigh, counts.nEndHigh > 0);
  std::int32_t added = counts.nMultiple;
  for (ErrorSlot slot : {ErrorSlot::ElementCount, ErrorSlot::EndNodeLow, ErrorSlot::EndNodeHigh})
    if (reg.isSet(slot)) added = wrapAdd(added, 1);
  m.NERR = wrapAdd(m.NERR, added);
}

}  // namespace korvat
