// Checks after reading: the error register from the reader's counts, nodes
// with identical incident elements (check A), nodes with identical
// coordinates (check B) and the order of the material-type bounds (check C).
#include <algorithm>
#include <vector>

#include "checks/checks.h"
#include "checks/coordinate_groups.h"
#include "listing/layout.h"

namespace korvat {

namespace {

constexpr Message kIdenticalIncidentElements{
    Layout{R"(/ 4X "** ERROR: Identical Incident Elements in node" I[4 widened])"},
    Layout{R"(/ 4X "** EROARE: Elemente incidente identice in nodul" I[4 widened])"},
};

constexpr Message kIdenticalCoordinates{
    Layout{R"(/ / 4X "** ERROR:  * Nodes with Identical Coordinates :" I[4 widened] "," I[4 widened] "*" /)"},
    Layout{R"(/ / 4X "** EROARE: Noduri cu coordonate identice :" I[4 widened] "," I[4 widened] "*" /)"},
};

constexpr Message kErrorType{
    Layout{R"(/ "** ERROR TYPE " I3 " - Check the data according to error code.")"},
    Layout{R"(/ "** EROARE TIP " I3 " - Verifica datele conform codului erorii.")"},
};

constexpr int kLastSlot = 21;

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

// Check A: two slots of the list hold the same nonzero entry (-1 marks
// included). A sorted copy of the nonzero entries keeps long lists linear.
bool hasIdenticalEntries(std::span<const std::int32_t> list, std::vector<std::int32_t>& scratch) {
  scratch.clear();
  for (std::int32_t e : list)
    if (e != 0) scratch.push_back(e);
  std::sort(scratch.begin(), scratch.end());
  return std::adjacent_find(scratch.begin(), scratch.end()) != scratch.end();
}

// Check C on the ELMAX bounds of material types 1 to 5: slots 14 (212) and
// 15 (214).
void checkMaterialBounds(Model& m) {
  const std::int32_t first = m.mat(1).ELMAX;
  if (first < 1) {
    m.IERR[14] = 212;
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
    if (bound < last) m.IERR[14] = 212;
    last = bound;
  }
  if (last < m.NEL) m.IERR[15] = 214;
}

}  // namespace

void checkIncidenceAndCoordinates(Run& run, const ReaderCounts& counts) {
  Model& m = run.model;
  Destination& out = run.listing();

  for (int slot = 1; slot <= kLastSlot; ++slot) m.IERR[static_cast<std::size_t>(slot)] = 0;
  auto setIf = [&m](int slot, bool condition, std::int32_t code) {
    if (condition) m.IERR[static_cast<std::size_t>(slot)] = code;
  };
  setIf(1, m.NNEI != m.NN, 200);
  setIf(2, counts.nNeiNodeLow != 0, 201);
  setIf(3, counts.nNeiNodeHigh != 0, 202);
  setIf(4, m.NCOORD != m.NN, 203);
  setIf(5, counts.nCoordNodeLow != 0, 204);
  setIf(6, counts.nCoordNodeHigh != 0, 205);
  setIf(7, m.NCHAR != m.NEL, 206);
  setIf(8, counts.nGroupBound != 0, 207);
  setIf(9, counts.nGroupHigh != 0, 208);
  setIf(10, counts.nBadType != 0, 209);
  setIf(13, counts.nNeiElemHigh != 0, 213);

  // Checks A and B, node by node: line A of node i, then the lines B of its
  // pairs (i, j), j ascending.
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
      write(out, kIdenticalIncidentElements(run.ro()), {i}, {widened(4, i)});
    }
    for (std::int32_t j = nextSame[static_cast<std::size_t>(i - 1)]; j != 0; j = nextSame[static_cast<std::size_t>(j - 1)]) {
      ++identicalPairs;
      write(out, kIdenticalCoordinates(run.ro()), {i, j}, {widened(4, i), widened(4, j)});
    }
  }
  setIf(11, nodesWithIdenticalElements != 0, 210);
  setIf(12, identicalPairs != 0, 211);

  checkMaterialBounds(m);

  m.NERR = 0;
  for (int slot = 1; slot <= 15; ++slot) {
    const std::int32_t code = m.IERR[static_cast<std::size_t>(slot)];
    if (code == 0) continue;
    ++m.NERR;
    write(out, kErrorType(run.ro()), {code});
  }
}

}  // namespace korvat
