// The opening of the structure file: the header record, the restraint and
// elastic-support blocks, the three unit lines, and check 1, the one fatal
// check of the input stage.
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "listing/layout.h"
#include "model/blocks.h"
#include "model/ranges.h"
#include "model/store.h"
#include "platform/fatal.h"

namespace korvat {
namespace {

constexpr Message kRestraintOutside{
    Layout{R"L(/ "** WARNING: Restraints: nodes " I[N1] " to " I[N2] " (line " I[line] " of the Geometry File)" " are outside 1 to NN; the record has been ignored.")L"},
    Layout{R"L(/ "** ATENTIE: Blocaje: nodurile " I[N1] " la " I[N2] " (linia " I[line] " din Geometry File)" " sunt in afara 1 .. NN; inregistrarea nu s-a citit.")L"}};
constexpr Message kElasticOutside{
    Layout{R"L(/ "** WARNING: Elastic Supports: node " I[N] " (line " I[line] " of the Geometry File)" " is outside 1 to NN; the record has been ignored.")L"},
    Layout{R"L(/ "** ATENTIE: Reazeme elastice: nodul " I[N] " (linia " I[line] " din Geometry File)" " este in afara 1 .. NN; inregistrarea nu s-a citit.")L"}};

// Check 1 report.
constexpr Message kTypeLine{Layout{R"L(/ "** ERROR TYPE " I2 " IN DATA: " A)L"},
                            Layout{R"L(/ "** EROARE TIP " I2 " IN DATELE: " A)L"}};
constexpr Message kOddMax{
    Layout{R"L(/ "** ERROR: Inputed MAX Value = " I[width of m] " IS NOT an EVEN NUMBER." "   The Program set up: MAX = " I[width of m + 1])L"},
    Layout{R"L(/ "** EROARE: Valoarea introdusa pentru MAX = " I[width of m] " NU ESTE NUMAR PAR." "   Programul a pus: MAX = " I[width of m + 1])L"}};
constexpr Layout kNewLineText{R"L(/ A)L"};
constexpr Layout kText{R"L(A)L"};
// NGL and kodTopo have fixed widths of 1 and 2; the other four numbers take their widths from the
// call, in the order NN, NEL, MAX, restraint count.
constexpr Layout kValueLine{R"L(T17 I[width of NN] 2X I[width of NEL] 2X I1 2X I2 2X I[width of m] 2X I[width of c] /)L"};
// The closing $ keeps the output line open, so the direction numbers written next by kDirection
// follow on the same line; the leading / of kNodeRestraints then ends it.
constexpr Message kNodeInError{Layout{R"L(/ "Node in error: " I[width of NN] ", on Direction: " $)L"},
                               Layout{R"L(/ "Nod cu erori: " I[width of NN] ", pe Directia: " $)L"}};
constexpr Layout kDirection{R"L(I1 3X $)L"};
constexpr Message kNodeRestraints{Layout{R"L(/ "Restraints: " T27 [NGL](I1 15X))L"},
                                  Layout{R"L(/ "Blocaje de nod: " T28 [NGL](I1 15X))L"}};
constexpr Message kNodeConstants{Layout{R"L("Elastic Constants: " [NGL]G16.4)L"},
                                 Layout{R"L("Constante elastice: " [NGL]G16.4)L"}};

// The text pairs are indexed by the language flag: false picks the English entry, true the
// Romanian one.
constexpr std::string_view kValueHeading[2] = {"* Inputed Data NN, NEL, NGL, kodTopo, MAX, Number of Restraints:",
                                               "* Datele introduse NN, NEL, NGL, kodTopo, MAX, Numar Blocaje:"};
constexpr std::string_view kElasticHeading[2] = {"* Errors in Elastic Supports specification.",
                                                 "* Erori in specificarea Reazemelor Elastice."};
constexpr std::string_view kElasticAdvice[2] = {
    R"(* Along the direction of an elastic support, the restraint should be "0".)",
    R"(* Pe directia reazemului elastic, blocajul de nod trebuie sa fie "0".)"};
constexpr std::string_view kBoxText[2][2] = {
    {"ERRORS in input data (Geometry File).", "Check with Output File !"},
    {"ERORI in fisierul de intrare (Geometry File).", "Vezi fisierul de iesire !"}};
constexpr std::string_view kBoxCaption = " INPUT Message";
constexpr std::string_view kStop = " * CHECK1: STOP";

// Pads on the right and never shortens: a text longer than width comes back whole.
std::string padded(std::string_view text, std::size_t width) {
  std::string s(text);
  s.resize(std::max(width, s.size()), ' ');
  return s;
}

// The 20-character text of a type line.
std::string typeText(int type, bool ro) {
  switch (type) {
    case 11: return padded("NN, NEL", 20);
    case 12: return padded(ro ? "Numar Blocaje" : "Number of Restraints", 20);
    case 13: return padded("NEL", 20);
    case 14: return padded("NGL", 20);
    default: return padded("MAX", 20);  // 15 and 16
  }
}

// Everything after the header is sized by NN and NGL, so an incomplete record throws here instead
// of being left to check 1. Values that are read but unusable, such as NN = 0, pass through and
// are judged by checkHeaderAndSupports.
void readHeader(Run& run, StructureReader& reader, ReaderState& state) {
  Model& m = run.model;
  const ReadStatus status = reader.read({ReadItem::integer(m.NN), ReadItem::integer(m.NEL), ReadItem::integer(m.NGL),
                                         ReadItem::integer(m.kodTopo), ReadItem::integer(m.MAX)});
  if (status != ReadStatus::Complete)
    throw FatalError(reader.name() + ": line " + std::to_string(reader.recordLine()) +
                     ": the header record (NN NEL NGL kodTopo MAX) cannot be read");
  state.wNN = intWidth(m.NN);
  state.wNEL = intWidth(m.NEL);
  // With a nonzero kodTopo the MAX of the header is not echoed: in that form MAX is derived later
  // from the end nodes.
  if (m.kodTopo != 0)
    writeFree(run.console, {m.NN, m.NEL, m.NGL, "    kodTopo:", m.kodTopo});
  else
    writeFree(run.console, {m.NN, m.NEL, m.NGL, "    MAX:", m.MAX});
}

// Needs the support tables to exist already. Records are collected first and written to RESTR in
// one pass at the end, so overlapping ranges cost no repeated writes of the same node.
void readRestraints(Run& run, StructureReader& reader) {
  Model& m = run.model;
  const std::int32_t ngl = std::max(m.NGL, 0);
  std::int32_t n1 = 0, n2 = 0;
  std::vector<std::int32_t> codes;
  // Sized before the read items are built on it, and not resized afterwards, because every read
  // delivers its codes into this same storage.
  createTable(codes, "the restraint record", 1, ngl, std::int32_t{0});
  const std::vector<ReadItem> items = recordItems("the restraint record", {&n1, &n2}, codes);

  // The accepted records are applied after the block, the last one for a
  // node winning.
  std::vector<ItemRange> ranges;
  std::vector<std::int32_t> rangeCodes;
  while (reader.read(items) == ReadStatus::Complete) {
    // Tested before the range check, so a reversed pair is dropped silently even when a bound is
    // also outside 1 to NN, for instance 9 to 0.
    if (n2 < n1) continue;  // skipped without a message
    // With n1 <= n2 established above, these two tests are enough to put the whole range inside 1
    // to NN.
    if (n1 < 1 || n2 > m.NN) {
      write(run.listing(), kRestraintOutside(run.ro()), {n1, n2, recordLineNumber(reader)},
            {intWidth(n1), intWidth(n2), intWidth(recordLineNumber(reader))});
      continue;
    }
    if (m.supportCols == 0) continue;  // no directions: nothing to store
    ranges.push_back({n1, n2});
    // Each accepted range adds exactly supportCols codes, which keeps both vectors in step: with 3
    // directions the codes of ranges[2] start at index 6.
    rangeCodes.insert(rangeCodes.end(), codes.begin(), codes.end());
  }
  const auto cols = static_cast<std::size_t>(m.supportCols);
  // The whole row of a node is replaced, zeros included. With records 1 to 10 and then 5 to 5,
  // node 5 gets only the codes of the second record.
  applyLastCover(m.NN, ranges, "the restraint ranges", [&](std::size_t r, std::int32_t n) {
    std::copy_n(rangeCodes.begin() + static_cast<std::ptrdiff_t>(r * cols), cols,
                m.RESTR.begin() + static_cast<std::ptrdiff_t>(Model::idx(n, 1, m.supportCols)));
  });
}

// Unlike the restraints, these records are applied as they are read, so several records for one
// node can fill in different directions.
void readElasticSupports(Run& run, StructureReader& reader) {
  Model& m = run.model;
  const std::int32_t ngl = std::max(m.NGL, 0);
  std::int32_t node = 0;
  std::vector<float> k;
  createTable(k, "the elastic support record", 1, ngl, 0.0f);
  const std::vector<ReadItem> items = recordItems("the elastic support record", {&node}, k);

  // A constant that a record leaves out keeps the node's previous value. A
  // value read from the file is never a NaN, so a NaN marks "not given".
  const float notGiven = std::numeric_limits<float>::quiet_NaN();
  m.NRE = 0;
  for (;;) {
    // Refilled before every read; otherwise a constant of the previous record would pass to the
    // next node. A record for node 4 that gives only 500 with 3 directions leaves 500, NaN, NaN,
    // and changes only elast(4, 1).
    std::fill(k.begin(), k.end(), notGiven);
    if (reader.read(items) != ReadStatus::Complete) break;
    if (node < 1 || node > m.NN) {
      write(run.listing(), kElasticOutside(run.ro()), {node, recordLineNumber(reader)},
            {intWidth(node), intWidth(recordLineNumber(reader))});
    } else {
      for (std::int32_t d = 1; d <= m.supportCols; ++d) {
        const float v = k[static_cast<std::size_t>(d - 1)];
        // A constant given as 0 is stored too, and so cancels an earlier one.
        if (!std::isnan(v)) m.elast(node, d) = v;
      }
    }
    // Counts every complete record, including repeats and those outside 1 to NN, so NRE >= 1 does
    // not prove that some node has an elastic support.
    m.NRE = wrapAdd(m.NRE, 1);
  }
}

}  // namespace

// Clamps before narrowing, so that a line number beyond the 32-bit range becomes the largest value
// and not a wrapped one.
std::int32_t recordLineNumber(const StructureReader& reader) {
  return static_cast<std::int32_t>(
      std::clamp<std::int64_t>(reader.recordLine(), 0, std::numeric_limits<std::int32_t>::max()));
}

// The calls follow the order of the file and cannot be swapped. The tables are created between the
// header, which gives their size, and the blocks that write into them.
void readHeaderAndSupports(Run& run, StructureReader& reader, ReaderState& state) {
  Model& m = run.model;
  readHeader(run, reader, state);
  createSupportTables(m);
  readRestraints(run, reader);
  readElasticSupports(run, reader);
  m.ULEN = reader.readText(20);
  m.UAREA = reader.readText(20);
  m.UFORCE = reader.readText(20);
}

// Gathers all error types before reporting, so one run shows them together. It returns only when
// none was found, with NR set and NERR at 0; otherwise it writes the report and throws Check1Stop.
void checkHeaderAndSupports(Run& run) {
  Model& m = run.model;
  const bool ro = run.ro();
  std::array<bool, 18> found{};  // types 11 to 17

  if (m.NN <= 0 || m.NEL <= 0) found[11] = true;
  if (m.NGL != 2 && m.NGL != 3) found[14] = true;
  // Kept because MAX may be raised below, while the report must show the number that was read.
  const std::int32_t maxRead = m.MAX;
  if (m.kodTopo == 0) {
    // Compared with 0 and not with 1, since the remainder of a negative odd number is -1.
    if (m.MAX % 2 != 0) {
      found[15] = true;
      m.MAX = wrapAdd(m.MAX, 1);
    }
    // Tests the raised value: MAX = 1 becomes 2 and gives type 15 alone, MAX = -1 becomes 0 and
    // gives both 15 and 16, MAX = 0 gives 16 alone.
    if (m.MAX <= 1) found[16] = true;
  }

  // Restrained nodes (codes adding up to a nonzero value) and nonzero codes.
  std::int32_t nr = 0, restraintCount = 0;
  if (m.NN > 0 && m.supportCols > 0) {
    for (std::int32_t n = 1; n <= m.NN; ++n) {
      // Counts directions, while NR counts nodes: a node with codes 1, 1, 0 adds 2 here and 1 to
      // NR.
      for (std::int32_t d = 1; d <= m.supportCols; ++d)
        if (m.restr(n, d) != 0) ++restraintCount;
      if (isRestrainedNode(m, n)) ++nr;
    }
  }
  m.NR = nr;
  // With NN = 6 and NR = 2, an NEL of 4 is an error and 5 passes.
  if (m.NEL <= wrapSub(m.NN, m.NR)) found[13] = true;
  // A rigid body has three free motions in the plane and six in space, and at least as many
  // directions must be blocked. Other values of NGL are left to type 14.
  if ((m.NGL == 2 && restraintCount < 3) || (m.NGL == 3 && restraintCount < 6)) found[12] = true;
  m.NERR = 0;

  // Type 17: a direction that carries both an elastic constant and a restraint.
  std::vector<char> nodeFlag, dirFlag;
  // The flag tables stay empty when this block is skipped; they are read later only if found[17]
  // is set, which happens only in here.
  if (m.NRE >= 1 && m.NN > 0 && m.supportCols > 0) {
    createTable(nodeFlag, "the check 1 node flags", m.NN, 1, char{0});
    createTable(dirFlag, "the check 1 direction flags", m.NN, m.supportCols, char{0});
    for (std::int32_t n = 1; n <= m.NN; ++n) {
      if (!hasElasticSupport(m, n)) continue;
      for (std::int32_t d = 1; d <= m.supportCols; ++d) {
        if (m.elast(n, d) != 0.0f && m.restr(n, d) != 0) {
          found[17] = true;
          nodeFlag[static_cast<std::size_t>(n - 1)] = 1;
          dirFlag[Model::idx(n, d, m.supportCols)] = 1;
        }
      }
    }
  }

  // Counts types, not occurrences: fifty conflicting directions still add 1.
  for (int type = 11; type <= 17; ++type)
    if (found[static_cast<std::size_t>(type)]) ++m.NERR;
  if (m.NERR == 0) return;

  // The report.
  Destination& listing = run.listing();
  // Stops at 16 because type 17 has its own report by node below.
  for (std::int32_t type = 11; type <= 16; ++type) {
    if (!found[static_cast<std::size_t>(type)]) continue;
    const std::string text = typeText(type, ro);
    write(run.console, kTypeLine(ro), {type, text});
    write(listing, kTypeLine(ro), {type, text});
    if (type == 15) {
      // Printed with its own width, since raising can add a digit: 99 becomes 100.
      const std::int32_t raised = wrapAdd(maxRead, 1);
      write(listing, kOddMax(ro), {maxRead, raised}, {intWidth(maxRead), intWidth(raised)});
    }
  }
  write(listing, kNewLineText, {kValueHeading[ro]});
  write(listing, kValueLine, {m.NN, m.NEL, m.NGL, m.kodTopo, maxRead, restraintCount},
        {intWidth(m.NN), intWidth(m.NEL), intWidth(maxRead), intWidth(restraintCount)});

  if (found[17]) {
    const std::string heading = padded(kElasticHeading[ro], 80);
    write(run.console, kNewLineText, {heading});
    write(listing, kText, {heading});
    const std::int32_t cols = m.supportCols;
    std::vector<Value> values;
    values.reserve(static_cast<std::size_t>(cols));
    for (std::int32_t n = 1; n <= m.NN; ++n) {
      if (!nodeFlag[static_cast<std::size_t>(n - 1)] || !hasElasticSupport(m, n)) continue;
      write(listing, kNodeInError(ro), {n}, {intWidth(m.NN)});
      for (std::int32_t d = 1; d <= cols; ++d)
        if (dirFlag[Model::idx(n, d, cols)]) write(listing, kDirection, {d});
      values.clear();
      for (std::int32_t d = 1; d <= cols; ++d) values.emplace_back(m.restr(n, d));
      // Supplies the repeat count [NGL] of the two layouts, and so must match the number of values
      // collected for each line.
      const std::int32_t bound[] = {cols};
      writeValues(listing, kNodeRestraints(ro), values, bound);
      values.clear();
      for (std::int32_t d = 1; d <= cols; ++d) values.emplace_back(m.elast(n, d));
      writeValues(listing, kNodeConstants(ro), values, bound);
    }
    write(listing, kNewLineText, {kElasticAdvice[ro]});
  }

  // The suite's status line, appended.
  FileSink log("kor32.pst", FileSink::Mode::Append);
  Destination logDest(log);
  writeFree(logDest, {m.NERR, "        INPUT"});
  // Closed before the message box, so the status line is in the file while the box is shown.
  log.close();

  run.platform.messageBox(kBoxCaption, {std::string(kBoxText[ro][0]), std::string(kBoxText[ro][1])});

  write(listing, kNewLineText, {kStop});
  write(run.console, kText, {kStop});
  // Thrown last, after the listing, console and status file have received their text.
  throw Check1Stop{};
}

}  // namespace korvat
