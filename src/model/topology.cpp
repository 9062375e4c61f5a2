// Node coordinates and the topology in its two forms: end nodes per element
// (NI-NF form, with the incidence lists derived afterwards) or incidence
// lists per node (NEI form).
#include <algorithm>
#include <vector>

#include "listing/layout.h"
#include "model/blocks.h"
#include "model/store.h"

namespace korvat {
namespace {

// Reads the coordinate and topology blocks into the model, record by record, until a read fails,
// which ends the block. Bad records are counted in ReaderState or reported in the listing rather
// than stopping the run. In the end-node form the element ends are stored first, the incidence
// lists are then derived from them, and closeTopology later turns the counts into error codes. In
// the NEI form the lists are copied as read. NI, NF, NEI and NDEF carry the result between these
// steps.
constexpr Message kMultiple{
    Layout{R"L(/ "** ERROR: Topology: Multiple Declaration for Element " I[wNEL] "." / "          The last inputed values are taken as end nodes.")L"},
    Layout{R"L(/ "** EROARE: Topologie: Declaratii multiple pentru elementul " I[wNEL] "." / "           Ultimile valorile introduse sunt luate ca noduri de capat.")L"}};
constexpr Message kEndLow{Layout{R"L(/ "** ERROR: Topology: Element " I[wNEL] ": End Nodes <=0.")L"},
                          Layout{R"L(/ "** EROARE: Topologie: Elementul " I[wNEL] ": Noduri de capat <= 0.")L"}};
constexpr Message kEndHigh{Layout{R"L(/ "** ERROR: Topology: Element " I[wNEL] ": End Nodes > No. of Nodes.")L"},
                           Layout{R"L(/ "** EROARE: Topologie: Elementul " I[wNEL] ": Noduri de capat > Nr. nodurilor.")L"}};
constexpr Message kEntryHigh{
    Layout{R"L(/ "  * In Node " I[wNN] "it has been specificated as incident:" / "    The element with index " I[wNEL widened] " >" I[wNEL] " ( = No. of Elements)" /)L"},
    Layout{R"L(/ "  * In nodul " I[wNN] " s-a specificat ca incident :" / "    elementul cu indicele " I[wNEL widened] " >" I[wNEL] " ( = Numarul elementelor)" /)L"}};
constexpr Layout kEcho{R"L(I[wNEL] ":" 2X I[wNN widened] 2X I[wNN widened])L"};
constexpr Message kElementOutside{
    Layout{R"L(/ "** WARNING: Topology: element " I[E] " (line " I[line] " of the Geometry File)" " is outside 1 to NEL; the record has been ignored.")L"},
    Layout{R"L(/ "** ATENTIE: Topologie: elementul " I[E] " (linia " I[line] " din Geometry File)" " este in afara 1 .. NEL; inregistrarea nu s-a citit.")L"}};

// Node numbers are printed as read, before any replacement by -1, so their fields are widened for
// values that may lie outside 1..NN.
void echo(Run& run, const ReaderState& state, std::int32_t e, std::int32_t i, std::int32_t f) {
  write(run.listing(), kEcho, {e, i, f},
        {state.wNEL, widened(state.wNN, i), widened(state.wNN, f)});
}

void readEndNodes(Run& run, StructureReader& reader, ReaderState& state) {
  Model& m = run.model;
  const bool ro = run.ro();
  // Every node gets a derived list in this form, so NNEI is NN without counting records.
  m.NNEI = m.NN;
  m.NDEF = 0;
  // Declared outside the loop because a value that a record leaves out keeps the one from the
  // record before.
  std::int32_t e = 0, i = 0, f = 0;
  while (reader.read({ReadItem::integer(e), ReadItem::integer(i), ReadItem::integer(f)}) == ReadStatus::Complete) {
    if (e < 1 || e > m.NEL) {
      const std::int32_t line = recordLineNumber(reader);
      write(run.listing(), kElementOutside(ro), {e, line}, {intWidth(e), intWidth(line)});
      continue;
    }
    const std::size_t k = static_cast<std::size_t>(e - 1);
    bool counted = true;
    // An end found bad earlier is stored as -1, so a later record for that element is not taken as
    // a repeat.
    if (m.NI[k] > 0 && m.NF[k] > 0) {
      state.nMultiple = wrapAdd(state.nMultiple, 1);
      write(run.listing(), kMultiple(ro), {e}, {state.wNEL});
      // The stored pair must be echoed before it is overwritten below: the old ends come first,
      // then the new ones.
      echo(run, state, e, m.NI[k], m.NF[k]);
      echo(run, state, e, i, f);
      // A repeat is not counted and also takes one off. With NEL = 2, element 1 given twice and
      // element 2 once, all with good ends, NDEF goes 1, 0, 1 and so differs from NEL.
      if (i > 0 && f > 0) m.NDEF = wrapSub(m.NDEF, 1);
      counted = false;
    }
    m.NI[k] = i;
    m.NF[k] = f;
    // Only the bad end becomes -1; a good one is kept and still enters the incidence lists. Both
    // tests use the values as read, so with NN = 10 the ends 0 and 12 count once as low and once
    // as high.
    if (i <= 0 || f <= 0) {
      state.nEndLow = wrapAdd(state.nEndLow, 1);
      write(run.listing(), kEndLow(ro), {e}, {state.wNEL});
      echo(run, state, e, i, f);
      if (i <= 0) m.NI[k] = -1;
      if (f <= 0) m.NF[k] = -1;
      counted = false;
    }
    if (i > m.NN || f > m.NN) {
      state.nEndHigh = wrapAdd(state.nEndHigh, 1);
      write(run.listing(), kEndHigh(ro), {e}, {state.wNEL});
      echo(run, state, e, i, f);
      if (i > m.NN) m.NI[k] = -1;
      if (f > m.NN) m.NF[k] = -1;
      counted = false;
    }
    if (counted) m.NDEF = wrapAdd(m.NDEF, 1);
  }
}

void readIncidenceLists(Run& run, StructureReader& reader, ReaderState& state) {
  Model& m = run.model;
  const bool ro = run.ro();
  // The row width is taken from the created table, where a negative MAX has become 0.
  const std::int32_t max = m.neiCols;
  m.NNEI = 0;
  std::int32_t node = 0;
  std::vector<std::int32_t> list;
  createTable(list, "the incidence record", 1, max, std::int32_t{0});
  const std::vector<ReadItem> items = recordItems("the incidence record", {&node}, list);

  ReaderCounts& c = state.counts;
  while (reader.read(items) == ReadStatus::Complete) {
    // A record rejected for its node number is left out of NNEI and its entries are not examined.
    if (node <= 0) {
      c.nNeiNodeLow = wrapAdd(c.nNeiNodeLow, 1);
      continue;
    }
    if (node > m.NN) {
      c.nNeiNodeHigh = wrapAdd(c.nNeiNodeHigh, 1);
      continue;
    }
    // Counts accepted records, not distinct nodes: a second record for a node counts again and
    // replaces the whole row.
    m.NNEI = wrapAdd(m.NNEI, 1);
    for (std::int32_t& entry : list) {
      // Only entries above NEL are replaced; 0 and negative ones pass as they are. With NEL = 8
      // the list 3 9 0 is stored as 3 -1 0.
      if (entry <= m.NEL) continue;
      c.nNeiElemHigh = wrapAdd(c.nNeiElemHigh, 1);
      write(run.listing(), kEntryHigh(ro), {node, entry, m.NEL},
            {state.wNN, widened(state.wNEL, entry), state.wNEL});
      entry = -1;  // stays in the working record for the next record too
    }
    std::copy(list.begin(), list.end(), m.NEI.begin() + static_cast<std::ptrdiff_t>(Model::idx(node, 1, max)));
  }
}

}  // namespace

// Stores one row of X0 per accepted record. A node without a record keeps kNoCoordinate, and a
// repeated node takes its last record. The working row starts at 0.0 and is kept between records,
// so a value left out repeats the previous record's.
void readCoordinates(Run& run, StructureReader& reader, ReaderState& state) {
  Model& m = run.model;
  const std::int32_t ngl = m.x0Cols;
  std::int32_t node = 0;
  std::vector<float> x;
  createTable(x, "the coordinate record", 1, ngl, 0.0f);
  const std::vector<ReadItem> items = recordItems("the coordinate record", {&node}, x);

  ReaderCounts& c = state.counts;
  while (reader.read(items) == ReadStatus::Complete) {
    if (node <= 0) {
      c.nCoordNodeLow = wrapAdd(c.nCoordNodeLow, 1);
    } else if (node > m.NN) {
      c.nCoordNodeHigh = wrapAdd(c.nCoordNodeHigh, 1);
    } else {
      m.NCOORD = wrapAdd(m.NCOORD, 1);
      std::copy(x.begin(), x.end(), m.X0.begin() + static_cast<std::ptrdiff_t>(Model::idx(node, 1, ngl)));
    }
  }
}

void readTopology(Run& run, StructureReader& reader, ReaderState& state) {
  if (run.model.kodTopo == 0) {
    readIncidenceLists(run, reader, state);
  } else {
    readEndNodes(run, reader, state);
    // Must be done here, before returning: the reader writes NEI to its file right after the
    // topology block.
    deriveIncidenceLists(run.model);
  }
}

// Each element stands in the odd slots of its final node and, when its
// initial node is another node, in the even slots of its initial node, in
// ascending element order: the same lists as a scan of every element for
// every node, in one pass over the elements.
void deriveIncidenceLists(Model& m) {
  const std::int32_t nn = std::max(m.NN, 0);
  // Bounded by the size of NI as well, so that the loops stay inside the end-node tables.
  const std::int32_t nel = std::min<std::int32_t>(std::max(m.NEL, 0), static_cast<std::int32_t>(m.NI.size()));
  auto inRange = [nn](std::int32_t k) { return k >= 1 && k <= nn; };

  std::vector<std::int32_t> starting, ending;  // b(k) and f(k), then next free slot per side
  createTable(starting, "the incidence counts", nn, 1, std::int32_t{0});
  createTable(ending, "the incidence counts", nn, 1, std::int32_t{0});
  // First pass, counting only. Ends outside 1..NN, the -1 marks among them, are skipped. An
  // element with both ends on one node counts on both sides here, though it later fills only an
  // odd slot.
  for (std::int32_t e = 0; e < nel; ++e) {
    const std::int32_t ni = m.NI[static_cast<std::size_t>(e)], nf = m.NF[static_cast<std::size_t>(e)];
    if (inRange(ni)) ++starting[static_cast<std::size_t>(ni - 1)];
    if (inRange(nf)) ++ending[static_cast<std::size_t>(nf - 1)];
  }
  std::int32_t most = 0;
  for (std::int32_t k = 0; k < nn; ++k)
    most = std::max({most, starting[static_cast<std::size_t>(k)], ending[static_cast<std::size_t>(k)]});
  // The fuller side of any node sets the width for all. For elements 1-2, 1-3 and 3-2, node 1
  // starts two and node 2 ends two, so MAX is 4 and the lists are 0 1 0 2, then 1 0 3 0, then 2 3
  // 0 0.
  m.MAX = 2 * most;
  createIncidenceLists(m);

  // The counts are no longer needed once MAX is set, so the same buffers now hold each node's next
  // free slot.
  std::fill(starting.begin(), starting.end(), 2);  // next even slot
  std::fill(ending.begin(), ending.end(), 1);      // next odd slot
  for (std::int32_t e = 0; e < nel; ++e) {
    const std::int32_t ni = m.NI[static_cast<std::size_t>(e)], nf = m.NF[static_cast<std::size_t>(e)];
    if (inRange(nf)) {
      std::int32_t& slot = ending[static_cast<std::size_t>(nf - 1)];
      m.nei(nf, slot) = e + 1;
      slot += 2;
    }
    // Without the second test an element whose ends are the same node would stand twice in that
    // node's list.
    if (inRange(ni) && ni != nf) {
      std::int32_t& slot = starting[static_cast<std::size_t>(ni - 1)];
      m.nei(ni, slot) = e + 1;
      slot += 2;
    }
  }
}

// Runs after all end-node records are in, since NDEF is final only then. Each repeat adds one to
// NERR, while each of the three conditions adds one however often it occurred: two repeats, a
// wrong NDEF and five low ends add 4.
void closeTopology(Model& m, const ReaderState& state) {
  if (m.NDEF != m.NEL) m.IERR[19] = 215;
  if (state.nEndLow > 0) m.IERR[20] = 216;
  if (state.nEndHigh > 0) m.IERR[21] = 217;
  std::int32_t added = state.nMultiple;
  for (std::size_t slot = 19; slot <= 21; ++slot)
    if (m.IERR[slot] != 0) added = wrapAdd(added, 1);
  m.NERR = wrapAdd(m.NERR, added);
}

}  // namespace korvat
