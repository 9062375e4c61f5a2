// Checks after reading: the error register from the reader's counts, nodes
// with identical incident elements, nodes with identical coordinates and the
// order of the material-type bounds.
#include <algorithm>
#include <vector>

#include "checks/checks.h"
#include "checks/coordinate_groups.h"
#include "model/store.h"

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

// A node takes part in checks A and B when its greatest entry is positive.
bool takesPart(std::span<const std::int32_t> list) {
  return std::any_of(list.begin(), list.end(), [](std::int32_t e) { return e > 0; });
}

// Identical incident elements: two slots of the list hold the same nonzero
// entry (-1 marks included). A sorted copy of the nonzero entries keeps long
// lists linear.
bool hasIdenticalEntries(std::span<const std::int32_t> list, std::vector<std::int32_t>& scratch) {
  scratch.clear();
  for (std::int32_t e : list)
    if (e != 0) scratch.push_back(e);
  std::sort(scratch.begin(), scratch.end());
  return std::adjacent_find(scratch.begin(), scratch.end()) != scratch.end();
}

// The ELMAX bounds of material types 1 to 5: slots 14 (212) and 15 (214).
void checkMaterialBounds(Model& m) {
  const std::int32_t first = m.mat(1).ELMAX;
  if (first < 1) {
    m.IERR.set(ErrorSlot::MaterialBoundsOrder);
    return;
  }
  if (first == m.NEL) return;
  std::int32_t last = first;
  for (std::int32_t type = 2; type <= 5; ++type) {
    const std::int32_t bound = m.mat(type).ELMAX;
    if (bound == -1) break;
    if (bound == m.NEL) {
      last = m.NEL;
      break;
    }
    if (bound < last) m.IERR.set(ErrorSlot::MaterialBoundsOrder);
    last = bound;
  }
  m.IERR.setIf(ErrorSlot::MaterialBoundsShort, last < m.NEL);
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
  reg.setIf(ErrorSlot::TopologyNodeCount,
            m.NNEI != m.NN || (m.kodTopo == 0 && someNodeWithoutRecord(m, m.incidenceLine)));
  reg.setIf(ErrorSlot::TopologyNodeLow, counts.nNeiNodeLow != 0);
  reg.setIf(ErrorSlot::TopologyNodeHigh, counts.nNeiNodeHigh != 0);
  reg.setIf(ErrorSlot::CoordinateCount, m.NCOORD != m.NN || someNodeWithoutRecord(m, m.coordinateLine));
  reg.setIf(ErrorSlot::CoordinateNodeLow, counts.nCoordNodeLow != 0);
  reg.setIf(ErrorSlot::CoordinateNodeHigh, counts.nCoordNodeHigh != 0);
  reg.setIf(ErrorSlot::CharacteristicsCount, m.NCHAR != m.NEL || someElementWithoutArea(m));
  reg.setIf(ErrorSlot::GroupBounds, counts.nGroupBound != 0);
  reg.setIf(ErrorSlot::GroupAboveElements, counts.nGroupHigh != 0);
  reg.setIf(ErrorSlot::MaterialTypeRange, counts.nBadType != 0);
  reg.setIf(ErrorSlot::IncidentElementHigh, counts.nNeiElemHigh != 0);

  // Node by node: the identical-elements line of node i, then the
  // identical-coordinates lines of its pairs (i, j), j ascending.
  const std::int32_t nn = std::max<std::int32_t>(m.NN, 0);
  std::vector<std::uint8_t> part(static_cast<std::size_t>(nn), 0);
  for (std::int32_t i = 1; i <= nn; ++i) part[static_cast<std::size_t>(i - 1)] = takesPart(incidenceList(m, i));
  const std::vector<std::int32_t> nextSame = nextIdenticalNode(m, part);

  std::int64_t nodesWithIdenticalElements = 0;
  std::int64_t identicalPairs = 0;
  std::vector<std::int32_t> scratch;
  for (std::int32_t i = 1; i <= nn; ++i) {
    if (!part[static_cast<std::size_t>(i - 1)]) continue;
    if (hasIdenticalEntries(incidenceList(m, i), scratch)) {
      ++nodesWithIdenticalElements;
      write(out, kIdenticalIncidentElements(report.ro), {i}, {widened(4, i)});
    }
    for (std::int32_t j = nextSame[static_cast<std::size_t>(i - 1)]; j != 0; j = nextSame[static_cast<std::size_t>(j - 1)]) {
      ++identicalPairs;
      write(out, kIdenticalCoordinates(report.ro), {i, j}, {widened(4, i), widened(4, j)});
    }
  }
  reg.setIf(ErrorSlot::IdenticalIncidentElements, nodesWithIdenticalElements != 0);
  reg.setIf(ErrorSlot::IdenticalCoordinates, identicalPairs != 0);

  checkMaterialBounds(m);

  m.NERR = 0;
  for (std::size_t slot = 1; slot <= 15; ++slot) {
    const std::int32_t code = reg[slot];
    if (code == 0) continue;
    ++m.NERR;
    write(out, kErrorType(report.ro), {code});
  }
}

void checkEndNodeCounts(Model& m, const ReaderCounts& counts) {
  ErrorRegister& reg = m.IERR;
  reg.setIf(ErrorSlot::ElementCount, m.NDEF != m.NEL);
  reg.setIf(ErrorSlot::EndNodeLow, counts.nEndLow > 0);
  reg.setIf(ErrorSlot::EndNodeHigh, counts.nEndHigh > 0);
  std::int32_t added = counts.nMultiple;
  for (ErrorSlot slot : {ErrorSlot::ElementCount, ErrorSlot::EndNodeLow, ErrorSlot::EndNodeHigh})
    if (reg.isSet(slot)) added = wrapAdd(added, 1);
  m.NERR = wrapAdd(m.NERR, added);
}

}  // namespace korvat
