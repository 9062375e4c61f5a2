// The topology in its two forms: end nodes per element (NI-NF form, with
// the incidence lists derived afterwards) or incidence lists per node (NEI
// form).
#include <algorithm>
#include <vector>

#include "input/blocks.h"
#include "input/record_pieces.h"
#include "model/incidence.h"
#include "model/store.h"
#include "text/fields.h"

namespace korvat {
namespace {

// Reads the topology block in whichever of two record forms kodTopo selects, and stores it in the
// model. Both readers hand readRecords a callback that runs after each complete record, while the
// working variables still hold it. The callback checks the record's end, finds its line number,
// reports bad or repeated data and then fills the model's tables. closeBlock comes last, with the
// number of records read and the number expected. A record with a bad reference is still kept,
// with -1 stored in place of a number above the range.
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

// Diagnostics of the records, at their lines.

// Integer widths of NN and NEL: numbers written with them have no leading
// blanks for the largest node or element.
struct Widths {
  std::int32_t wNN, wNEL;
};

// Writes one element record to the listing. Both callers have already checked e against NEL, so
// its width is enough, but i and f may be any integers from the data and their fields are widened
// to suit. With NN = 99, for example, an end node 1234 does not fit the width made for two digits.
void echo(Destination& out, const Widths& w, std::int32_t e, std::int32_t i, std::int32_t f) {
  write(out, kEcho, {e, i, f}, {w.wNEL, widened(w.wNN, i), widened(w.wNN, f)});
}

constexpr NodeKeyedBlock kIncidenceRecords{coded::kListBelow, coded::kListAbove, coded::kListAgain,
                                           coded::kListFirst};

// Each record is an element and its two end nodes. The last declaration of an element wins, and
// NDEF is kept up to date as records arrive, not counted at the end.
void readEndNodes(StructureReader& reader, Model& m, const Report& report, ReaderCounts& c, const Jobs& jobs) {
  const Language lang = report.lang;
  Destination& out = report.listing;
  const Widths w{intWidth(m.NN), intWidth(m.NEL)};
  Diagnostics& diag = report.diag;
  m.NNEI = m.NN;
  m.NDEF = 0;
  std::int32_t e = 0, i = 0, f = 0;
  std::int64_t records = 0;
  // The order here is the order of the values in a record. Each read overwrites e, i and f, which
  // the callback sees by reference.
  const ReadItem items[] = {ReadItem::integer(e), ReadItem::integer(i), ReadItem::integer(f)};
  readRecords(reader, items, jobs, [&] {
    // Counts every complete record, also those ignored or repeated below, since closeBlock is told
    // how many were read and not how many were accepted.
    ++records;
    checkRecordEnd(reader, m, diag, Block::ElementRecords);
    const std::int32_t line = recordLineNumber(reader);
    // This test must come before k is formed: e = 0 would turn into a huge unsigned index. An
    // element outside 1..NEL leaves the tables and NDEF untouched.
    if (e < 1 || e > m.NEL) {
      write(out, kElementOutside(lang), {e, line}, {intWidth(e), intWidth(line)});
      warnCoded(diag, coded::kElementIgnored, line, {e, m.NEL}, {intWidth(e), intWidth(m.NEL)});
      return;
    }
    const std::size_t k = static_cast<std::size_t>(e - 1);
    // Taken before the next statement overwrites it, so that the message on a repeat can point to
    // the earlier line. On a third declaration this is the line of the second.
    const std::int32_t firstLine = m.source.element[k];
    m.source.element[k] = line;
    bool counted = true;
    // Only an element with two positive ends stored counts as declared already. If its earlier
    // record had a bad end, a -1 stands there and the new record is taken as a first one.
    if (m.NI[k] > 0 && m.NF[k] > 0) {
      m.source.elementAgain.emplace_back(e, firstLine);
      c.nMultiple = wrapAdd(c.nMultiple, 1);
      tellCoded(diag, coded::kDeclaredAgain, line, {e}, {intWidth(e)}, DiagnosticItems{}.element(e));
      explainCoded(diag, coded::kDeclaredFirst, firstLine, {e}, {intWidth(e)});
      write(out, kMultiple(lang), {e}, {w.wNEL});
      // The stored ends are echoed before they are replaced, then the new ones, so the listing
      // shows both declarations.
      echo(out, w, e, m.NI[k], m.NF[k]);
      echo(out, w, e, i, f);
      if (i > 0 && f > 0) m.NDEF = wrapSub(m.NDEF, 1);
      counted = false;
    }
    m.NI[k] = i;
    m.NF[k] = f;
    // This test and the next are not exclusive, and both look at the values as read. With NN = 10,
    // the record 4 0 12 adds one to nEndLow and one to nEndHigh, gives both messages and leaves NI
    // and NF of element 4 at -1.
    if (i <= 0 || f <= 0) {
      c.nEndLow = wrapAdd(c.nEndLow, 1);
      tellCoded(diag, coded::kEndBelow, line, {e, i, f}, {intWidth(e), intWidth(i), intWidth(f)},
                DiagnosticItems{}.element(e).node(i).node(f));
      write(out, kEndLow(lang), {e}, {w.wNEL});
      echo(out, w, e, i, f);
      if (i <= 0) m.NI[k] = -1;
      if (f <= 0) m.NF[k] = -1;
      counted = false;
    }
    if (i > m.NN || f > m.NN) {
      c.nEndHigh = wrapAdd(c.nEndHigh, 1);
      tellCoded(diag, coded::kEndAbove, line, {e, i, f, m.NN}, {intWidth(e), intWidth(i), intWidth(f), intWidth(m.NN)},
                DiagnosticItems{}.element(e).node(i).node(f));
      write(out, kEndHigh(lang), {e}, {w.wNEL});
      echo(out, w, e, i, f);
      if (i > m.NN) m.NI[k] = -1;
      if (f > m.NN) m.NF[k] = -1;
      counted = false;
    }
    // Reached with counted still true only if the record is no repeat and both ends lie in 1..NN.
    if (counted) m.NDEF = wrapAdd(m.NDEF, 1);
  });
  m.source.topologyEnd = closeBlock(reader, m, diag, Block::ElementRecords, records, m.NEL);
}

// Each record is a node and neiCols element numbers, which go to that node's row of NEI.
void readIncidenceLists(StructureReader& reader, Model& m, const Report& report, ReaderCounts& c, const Jobs& jobs) {
  const Widths w{intWidth(m.NN), intWidth(m.NEL)};
  const std::int32_t max = m.neiCols;
  m.NNEI = 0;
  std::int32_t node = 0;
  std::vector<std::int32_t> list;
  // Sized before the read items are built on it, as they refer to this storage; resizing it later
  // would leave them pointing at freed memory.
  createTable(m.platform, list, {"the incidence record", "inregistrarea de incidenta"}, 1, max, std::int32_t{0});
  const ReadItem nodeItem[] = {ReadItem::integer(node)};
  const RecordItems items(nodeItem, std::span<std::int32_t>(list));

  Diagnostics& diag = report.diag;
  std::int64_t records = 0;
  readRecords(reader, items, jobs, [&] {
    ++records;
    checkRecordEnd(reader, m, diag, Block::IncidenceLists);
    const std::int32_t line = recordLineNumber(reader);
    // When the node is refused, the callback ends here, so the row index below is never formed
    // from it.
    if (!takeNode(kIncidenceRecords, node, line, m.NN, diag, c.nNeiNodeLow, c.nNeiNodeHigh, m.NNEI,
                  m.source.incidence, m.source.incidenceAgain))
      return;
    // The entries are taken by reference, so a replacement reaches NEI with the copy below. With
    // NEL = 20, an entry 25 is reported and stored as -1. Zero and negative entries pass as read.
    for (std::int32_t& entry : list) {
      if (entry <= m.NEL) continue;
      c.nNeiElemHigh = wrapAdd(c.nNeiElemHigh, 1);
      tellCoded(diag, coded::kEntryAbove, line, {node, entry, m.NEL}, {intWidth(node), intWidth(entry), intWidth(m.NEL)},
                DiagnosticItems{}.node(node).element(entry));
      write(report.listing, kEntryHigh(report.lang), {node, entry, m.NEL},
            {w.wNN, widened(w.wNEL, entry), w.wNEL});
      entry = -1;  // stays in the working record for the next record too
    }
    // The whole row is copied, so nothing of an earlier list for this node remains.
    std::copy(list.begin(), list.end(), m.NEI.begin() + static_cast<std::ptrdiff_t>(Model::idx(node, 1, max)));
  });
  m.source.topologyEnd = closeBlock(reader, m, diag, Block::IncidenceLists, records, m.NN);
}

}  // namespace

// The incidence lists are derived only after the end node block is closed, because a later record
// may still change an element's ends.
void readTopology(StructureReader& reader, Model& m, const Report& report, ReaderCounts& counts, const Jobs& jobs) {
  if (m.kodTopo == 0) {
    readIncidenceLists(reader, m, report, counts, jobs);
  } else {
    readEndNodes(reader, m, report, counts, jobs);
    deriveIncidenceLists(m);
  }
}

}  // namespace korvat
