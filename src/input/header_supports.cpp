// The opening of the structure file: the header record, the restraint and
// elastic-support blocks and the three unit lines.
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "input/blocks.h"
#include "input/ranges.h"
#include "model/store.h"
#include "platform/fatal.h"
#include "text/fields.h"

namespace korvat {
namespace {

// Reads the opening blocks in file order: header, restraints, elastic supports, unit lines. The
// header comes first because its NN and NGL bound the records that follow, and the support tables
// are created right after it, before a support is stored. A header that cannot be read ends the
// run with an exception, whereas a support record outside 1..NN is reported and skipped.
// Restraints are collected and applied after their block, while elastic constants are written as
// they are read.
constexpr Bilingual kRestraintOutside{
    R"L(/ "** WARNING: Restraints: nodes " I[N1] " to " I[N2] " (line " I[line] " of the Geometry File)" " are outside 1 to NN; the record has been ignored.")L"_layout,
    R"L(/ "** ATENTIE: Blocaje: nodurile " I[N1] " la " I[N2] " (linia " I[line] " din Geometry File)" " sunt in afara 1 .. NN; inregistrarea nu s-a citit.")L"_layout};
constexpr Bilingual kElasticOutside{
    R"L(/ "** WARNING: Elastic Supports: node " I[N] " (line " I[line] " of the Geometry File)" " is outside 1 to NN; the record has been ignored.")L"_layout,
    R"L(/ "** ATENTIE: Reazeme elastice: nodul " I[N] " (linia " I[line] " din Geometry File)" " este in afara 1 .. NN; inregistrarea nu s-a citit.")L"_layout};


constexpr std::size_t kUnitWidth = 20;

void readHeader(StructureReader& reader, Model& m, const Report& report) {
  const ReadStatus status = reader.read({ReadItem::integer(m.NN), ReadItem::integer(m.NEL), ReadItem::integer(m.NGL),
                                         ReadItem::integer(m.kodTopo), ReadItem::integer(m.MAX)});
  if (status != ReadStatus::Complete) {
    // The error carries the reader's own line, column and text of the failed value, so the message
    // can point at the exact place.
    const std::string value(reader.failedValue());
    const Bilingual<std::string_view>& why = failureReason(reader.failedReason());
    FatalError e(reader.name(), reader.failedLine(),
                 {"the header record (NN NEL NGL kodTopo MAX) cannot be read: \"" + value + "\" " + std::string(why.en),
                  "inregistrarea de inceput (NN NEL NGL kodTopo MAX) nu se poate citi: \"" + value + "\" " +
                      std::string(why.ro)});
    e.quoted = std::string(reader.failedText());
    e.column = reader.failedColumn();
    throw e;
  }
  m.source.header = recordLineNumber(reader);
  // The echo shows kodTopo when it is not 0, and MAX otherwise.
  if (m.kodTopo != 0)
    writeFree(report.console, {m.NN, m.NEL, m.NGL, "    kodTopo:", m.kodTopo});
  else
    writeFree(report.console, {m.NN, m.NEL, m.NGL, "    MAX:", m.MAX});
}

void readRestraints(StructureReader& reader, Model& m, const Report& report) {
  // A negative NGL is taken as 0, so the record then has no code fields and the table size cannot
  // go below zero.
  const std::int32_t ngl = std::max(m.NGL, 0);
  std::int32_t n1 = 0, n2 = 0;
  std::vector<std::int32_t> codes;
  createTable(m.platform, codes, {"the restraint record", "inregistrarea de blocaje"}, 1, ngl, std::int32_t{0});
  const ReadItem range[] = {ReadItem::integer(n1), ReadItem::integer(n2)};
  const RecordItems items(range, std::span<std::int32_t>(codes));

  // The accepted records are applied after the block, the last one for a
  // node winning.
  std::vector<ItemRange> ranges;
  std::vector<std::int32_t> rangeCodes;
  std::int64_t records = 0;
  while (reader.read(items) == ReadStatus::Complete) {
    ++records;
    checkRecordEnd(reader, m, report.diag, Block::Restraints);
    // Unlike an element group, a restraint has no short form for one node: "5 0" is skipped here,
    // and node 5 alone needs "5 5". The record still counts in records.
    if (n2 < n1) continue;  // skipped without a message
    // With n1 <= n2 already known, testing the lower end against 1 and the upper end against NN
    // covers the whole range.
    if (n1 < 1 || n2 > m.NN) {
      const std::int32_t line = recordLineNumber(reader);
      write(report.listing, kRestraintOutside(report.lang), {n1, n2, line},
            {intWidth(n1), intWidth(n2), intWidth(line)});
      warnCoded(report.diag, coded::kRestraintsIgnored, line, {n1, n2, m.NN},
                {intWidth(n1), intWidth(n2), intWidth(m.NN)});
      // At most three codes go into this note, even when the record has more directions.
      SupportOutside outside{false, n1, n2, line, std::min<std::int32_t>(ngl, 3), {}};
      std::copy_n(codes.begin(), outside.codeCount, outside.codes.begin());
      m.source.supportsOutside.add(outside);
      continue;
    }
    // Leaving before the first push keeps ranges and rangeCodes in step.
    if (m.supportCols == 0) continue;  // no directions: nothing to store
    ranges.push_back({n1, n2});
    m.source.restraint.push_back({n1, n2, recordLineNumber(reader)});
    // Appends ngl codes per range, while the lookup below steps by supportCols. The two must be
    // equal whenever supportCols is not 0, or ranges would pick up each other's codes.
    rangeCodes.insert(rangeCodes.end(), codes.begin(), codes.end());
  }
  m.source.restraintsEnd = closeBlock(reader, m, report.diag, Block::Restraints, records);
  const auto cols = static_cast<std::size_t>(m.supportCols);
  applyLastCover(m.platform, m.NN, ranges, {"the restraint ranges", "intervalele de blocaje"}, [&](std::size_t r, std::int32_t n) {
    // The codes of range r start at r * cols: with 3 columns, range 2 takes entries 6 to 8 and
    // copies them to the row of node n.
    std::copy_n(rangeCodes.begin() + static_cast<std::ptrdiff_t>(r * cols), cols,
                m.RESTR.begin() + static_cast<std::ptrdiff_t>(Model::idx(n, 1, m.supportCols)));
  });
}

void readElasticSupports(StructureReader& reader, Model& m, const Report& report) {
  const std::int32_t ngl = std::max(m.NGL, 0);
  std::int32_t node = 0;
  std::vector<float> k;
  createTable(m.platform, k, {"the elastic support record", "inregistrarea de reazem elastic"}, 1, ngl, 0.0f);
  const ReadItem nodeItem[] = {ReadItem::integer(node)};
  const RecordItems items(nodeItem, std::span<float>(k));

  // A constant that a record leaves out keeps the node's previous value. A
  // value read from the file is never a NaN, so a NaN marks "not given".
  const float notGiven = std::numeric_limits<float>::quiet_NaN();
  m.NRE = 0;
  for (;;) {
    // Refilled before each read, since constants left from the previous record would otherwise
    // pass for given ones.
    std::fill(k.begin(), k.end(), notGiven);
    if (reader.read(items) != ReadStatus::Complete) break;
    checkRecordEnd(reader, m, report.diag, Block::ElasticSupports);
    const std::int32_t line = recordLineNumber(reader);
    if (node < 1 || node > m.NN) {
      write(report.listing, kElasticOutside(report.lang), {node, line}, {intWidth(node), intWidth(line)});
      warnCoded(report.diag, coded::kElasticIgnored, line, {node, m.NN}, {intWidth(node), intWidth(m.NN)},
                DiagnosticItems{}.node(node));
      m.source.supportsOutside.add({true, node, node, line, 0, {}});
    } else {
      m.source.elastic.emplace_back(node, line);
      for (std::int32_t d = 1; d <= m.supportCols; ++d) {
        const float v = k[static_cast<std::size_t>(d - 1)];
        // If node 4 has 100 and 200 and a later record gives just 150 for direction 1, the node
        // ends with 150 and 200.
        if (!std::isnan(v)) m.elast(node, d) = v;
      }
    }
    // Ignored records count as well, because NRE also serves as the record count handed to
    // closeBlock.
    m.NRE = wrapAdd(m.NRE, 1);
  }
  m.source.elasticEnd = closeBlock(reader, m, report.diag, Block::ElasticSupports, m.NRE);
}

}  // namespace

std::int32_t recordLineNumber(const StructureReader& reader) {
  // Clamped before the cast, so a line number beyond the 32-bit range is reported as the largest
  // value instead of a wrapped one.
  return static_cast<std::int32_t>(
      std::clamp<std::int64_t>(reader.recordLine(), 0, std::numeric_limits<std::int32_t>::max()));
}

void readHeaderAndSupports(StructureReader& reader, Model& m, const Report& report) {
  readHeader(reader, m, report);
  // Has to stand between the header, which supplies the sizes, and the two support readers, which
  // write into these tables.
  createSupportTables(m);
  readRestraints(reader, m, report);
  readElasticSupports(reader, m, report);
  m.ULEN = reader.readText(kUnitWidth);
  m.UAREA = reader.readText(kUnitWidth);
  m.UFORCE = reader.readText(kUnitWidth);
}

}  // namespace korvat
