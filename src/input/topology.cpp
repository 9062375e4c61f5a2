// Node coordinates and the topology in its two forms: end nodes per element
// (NI-NF form, with the incidence lists derived afterwards) or incidence
// lists per node (NEI form).
#include <algorithm>
#include <vector>

#include "input/blocks.h"
#include "model/incidence.h"
#include "model/store.h"

namespace korvat {
namespace {

constexpr std::size_t kHeadingWidth = 80;

constexpr Bilingual kMultiple{
    R"L(/ "** ERROR: Topology: Multiple Declaration for Element " I[wNEL] "." / "          The last inputed values are taken as end nodes.")L"_layout,
    R"L(/ "** EROARE: Topologie: Declaratii multiple pentru elementul " I[wNEL] "." / "           Ultimile valorile introduse sunt luate ca noduri de capat.")L"_layout};
constexpr Bilingual kEndLow{R"L(/ "** ERROR: Topology: Element " I[wNEL] ": End Nodes <=0.")L"_layout,
                          R"L(/ "** EROARE: Topologie: Elementul " I[wNEL] ": Noduri de capat <= 0.")L"_layout};
constexpr Bilingual kEndHigh{R"L(/ "** ERROR: Topology: Element " I[wNEL] ": End Nodes > No. of Nodes.")L"_layout,
                           R"L(/ "** EROARE: Topologie: Elementul " I[wNEL] ": Noduri de capat > Nr. nodurilor.")L"_layout};
constexpr Bilingual kEntryHigh{
    R"L(/ "  * In Node " I[wNN] "it has been specificated as incident:" / "    The element with index " I[wNEL widened] " >" I[wNEL] " ( = No. of Elements)" /)L"_layout,
    R"L(/ "  * In nodul " I[wNN] " s-a specificat ca incident :" / "    elementul cu indicele " I[wNEL widened] " >" I[wNEL] " ( = Numarul elementelor)" /)L"_layout};
constexpr auto kEcho = R"L(I[wNEL] ":" 2X I[wNN widened] 2X I[wNN widened])L"_layout;
constexpr Bilingual kElementOutside{
    R"L(/ "** WARNING: Topology: element " I[E] " (line " I[line] " of the Geometry File)" " is outside 1 to NEL; the record has been ignored.")L"_layout,
    R"L(/ "** ATENTIE: Topologie: elementul " I[E] " (linia " I[line] " din Geometry File)" " este in afara 1 .. NEL; inregistrarea nu s-a citit.")L"_layout};

// Integer widths of NN and NEL: numbers written with them have no leading
// blanks for the largest node or element.
struct Widths {
  std::int32_t wNN, wNEL;
};

void echo(Destination& out, const Widths& w, std::int32_t e, std::int32_t i, std::int32_t f) {
  write(out, kEcho, {e, i, f}, {w.wNEL, widened(w.wNN, i), widened(w.wNN, f)});
}

void readEndNodes(StructureReader& reader, Model& m, const Report& report, ReaderCounts& c) {
  const bool ro = report.ro;
  Destination& out = report.listing;
  const Widths w{intWidth(m.NN), intWidth(m.NEL)};
  m.NNEI = m.NN;
  m.NDEF = 0;
  std::int32_t e = 0, i = 0, f = 0;
  while (reader.read({ReadItem::integer(e), ReadItem::integer(i), ReadItem::integer(f)}) == ReadStatus::Complete) {
    if (e < 1 || e > m.NEL) {
      const std::int32_t line = recordLineNumber(reader);
      write(out, kElementOutside(ro), {e, line}, {intWidth(e), intWidth(line)});
      continue;
    }
    const std::size_t k = static_cast<std::size_t>(e - 1);
    bool counted = true;
    if (m.NI[k] > 0 && m.NF[k] > 0) {
      c.nMultiple = wrapAdd(c.nMultiple, 1);
      write(out, kMultiple(ro), {e}, {w.wNEL});
      echo(out, w, e, m.NI[k], m.NF[k]);
      echo(out, w, e, i, f);
      if (i > 0 && f > 0) m.NDEF = wrapSub(m.NDEF, 1);
      counted = false;
    }
    m.NI[k] = i;
    m.NF[k] = f;
    if (i <= 0 || f <= 0) {
      c.nEndLow = wrapAdd(c.nEndLow, 1);
      write(out, kEndLow(ro), {e}, {w.wNEL});
      echo(out, w, e, i, f);
      if (i <= 0) m.NI[k] = -1;
      if (f <= 0) m.NF[k] = -1;
      counted = false;
    }
    if (i > m.NN || f > m.NN) {
      c.nEndHigh = wrapAdd(c.nEndHigh, 1);
      write(out, kEndHigh(ro), {e}, {w.wNEL});
      echo(out, w, e, i, f);
      if (i > m.NN) m.NI[k] = -1;
      if (f > m.NN) m.NF[k] = -1;
      counted = false;
    }
    if (counted) m.NDEF = wrapAdd(m.NDEF, 1);
  }
}

void readIncidenceLists(StructureReader& reader, Model& m, const Report& report, ReaderCounts& c) {
  const Widths w{intWidth(m.NN), intWidth(m.NEL)};
  const std::int32_t max = m.neiCols;
  m.NNEI = 0;
  std::int32_t node = 0;
  std::vector<std::int32_t> list;
  createTable(list, {"the incidence record", "inregistrarea de incidenta"}, 1, max, std::int32_t{0});
  const std::vector<ReadItem> items = recordItems({"the incidence record", "inregistrarea de incidenta"}, {&node}, list);

  while (reader.read(items) == ReadStatus::Complete) {
    if (node <= 0) {
      c.nNeiNodeLow = wrapAdd(c.nNeiNodeLow, 1);
      continue;
    }
    if (node > m.NN) {
      c.nNeiNodeHigh = wrapAdd(c.nNeiNodeHigh, 1);
      continue;
    }
    m.NNEI = wrapAdd(m.NNEI, 1);
    m.incidenceLine[static_cast<std::size_t>(node - 1)] = recordLineNumber(reader);
    for (std::int32_t& entry : list) {
      if (entry <= m.NEL) continue;
      c.nNeiElemHigh = wrapAdd(c.nNeiElemHigh, 1);
      write(report.listing, kEntryHigh(report.ro), {node, entry, m.NEL},
            {w.wNN, widened(w.wNEL, entry), w.wNEL});
      entry = -1;  // stays in the working record for the next record too
    }
    std::copy(list.begin(), list.end(), m.NEI.begin() + static_cast<std::ptrdiff_t>(Model::idx(node, 1, max)));
  }
}

}  // namespace

void readCoordinates(StructureReader& reader, Model& m, ReaderCounts& c) {
  reader.readText(kHeadingWidth);  // the heading of the coordinate block, not used
  const std::int32_t ngl = m.x0Cols;
  std::int32_t node = 0;
  std::vector<float> x;
  createTable(x, {"the coordinate record", "inregistrarea de coordonate"}, 1, ngl, 0.0f);
  const std::vector<ReadItem> items = recordItems({"the coordinate record", "inregistrarea de coordonate"}, {&node}, x);

  while (reader.read(items) == ReadStatus::Complete) {
    if (node <= 0) {
      c.nCoordNodeLow = wrapAdd(c.nCoordNodeLow, 1);
    } else if (node > m.NN) {
      c.nCoordNodeHigh = wrapAdd(c.nCoordNodeHigh, 1);
    } else {
      m.NCOORD = wrapAdd(m.NCOORD, 1);
      m.coordinateLine[static_cast<std::size_t>(node - 1)] = recordLineNumber(reader);
      std::copy(x.begin(), x.end(), m.X0.begin() + static_cast<std::ptrdiff_t>(Model::idx(node, 1, ngl)));
    }
  }
}

void readTopology(StructureReader& reader, Model& m, const Report& report, ReaderCounts& counts) {
  if (m.kodTopo == 0) {
    readIncidenceLists(reader, m, report, counts);
  } else {
    readEndNodes(reader, m, report, counts);
    deriveIncidenceLists(m);
  }
}

}  // namespace korvat
