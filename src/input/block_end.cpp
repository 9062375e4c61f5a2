// The line that closes each block of the structure file, and the read slips:
// a block that ends on a line that is neither one of its records nor the
// start of the next block. A slip is the cause of much that follows it, so
// it is told first, at its line, with the line quoted and a caret under the
// field that could not be read; the notes under it say where its block ended.
//
// How the closing line L of a block is taken:
// - L begins like a record of the block (its first value reads, a later one
//   does not): a slip at L. The true closing line is still ahead, so the next
//   block reads the lines after L, unless the line after L reads as a record
//   of the next block (L closed the block as a heading would).
// - The record began on an earlier line and ran into L: a field is missing
//   on that line; a slip there. L closed the block.
// - L is text and the line after it reads as a record of this block and not
//   as one of the next block: a stray line; a slip at L, and the records
//   after it go to the next blocks.
// - L is text and the block holds fewer records than its count: a slip at L
//   that costs no record; the missing items are told one by one.
// The records a slip cost are those of L (when it begins like a record) and
// of the lines after it that read as records of the block; their items are
// kept in the model's ReadSlip, for the checks to tell that what they miss
// follows from it.
#include <algorithm>
#include <array>
#include <charconv>
#include <limits>
#include <optional>
#include <string>

#include "input/blocks.h"
#include "model/coded_findings.h"
#include "input/slips.h"
#include "text/fields.h"

namespace korvat {

namespace {

struct BlockText {
  std::string_view name;    // "the coordinate block"
  std::string_view record;  // "a coordinate record"
  std::string_view key;     // "node": the item a record gives
};

constexpr std::array<Bilingual<BlockText>, 7> kBlocks = {{
    {{"the restraint block", "a restraint record", "the restraints from node"},
     {"blocul de blocaje", "o inregistrare de blocaje", "blocajele de la nodul"}},
    {{"the elastic-support block", "an elastic-support record", "the elastic support of node"},
     {"blocul de reazeme elastice", "o inregistrare de reazem elastic", "reazemul elastic al nodului"}},
    {{"the coordinate block", "a coordinate record", "node"}, {"blocul de coordonate", "o inregistrare de coordonate", "nodul"}},
    {{"the topology block", "an incidence record", "the incidence list of node"},
     {"blocul de topologie", "o inregistrare de incidenta", "lista de incidenta a nodului"}},
    {{"the topology block", "an element record", "element"}, {"blocul de topologie", "o inregistrare de element", "elementul"}},
    {{"the element-group block", "an element-group record", "the group from element"},
     {"blocul de grupuri de elemente", "o inregistrare de grup", "grupul de la elementul"}},
    {{"the material block", "a material record", "material type"},
     {"blocul de materiale", "o inregistrare de material", "tipul de material"}},
}};

// The fields of each block's record, as the headings name them; the first
// `fixed` are named alone, the rest by direction or by number.
struct Fields {
  std::array<std::string_view, 8> names;
  std::size_t count;
};
constexpr std::array<Fields, 7> kFields = {{
    {{"N1", "N2", "cX", "cY", "cZ"}, 5},
    {{"N", "kX", "kY", "kZ"}, 4},
    {{"N", "X", "Y", "Z"}, 4},
    {{"N"}, 1},  // then the entries of the list
    {{"E", "NI", "NF"}, 3},
    {{"M1", "M2", "A0", "T0"}, 4},
    {{"I", "ELMAX", "R0", "Y0", "SIGMA1", "SIGMA2", "ELIM1", "ELIM2"}, 8},
}};
constexpr Bilingual<std::string_view> kEntry{"entry ", "intrarea "};

// Why a value failed its read, by StructureReader::Reason, in the notes of
// the blocks; the slips say it shorter.
constexpr std::array<Bilingual<std::string_view>, 3> kReasons = {{
    {"is not an integer", "nu este un intreg"},
    {"is not a real number", "nu este un numar real"},
    {"has no valid repeat count", "nu are un numar de repetari valid"},
}};
constexpr std::array<Bilingual<std::string_view>, 3> kSlipReasons = {{
    {"is not a whole number", "nu este un numar intreg"},
    {"is not a number", "nu este un numar"},
    {"has no valid repeat count", "nu are un numar de repetari valid"},
}};

constexpr Bilingual<std::string_view> kDisplaced{"; the lines after it are read as the next blocks",
                                                 "; liniile de dupa ea se citesc ca blocurile urmatoare"};
constexpr Bilingual<std::string_view> kNothingAfter{"; nothing after it is read", "; nimic de dupa ea nu se citeste"};

// The place of a block in the tables of this file, which begin with the
// restraints (a block is never None here).
std::size_t indexOf(Block b) { return static_cast<std::size_t>(b) - static_cast<std::size_t>(Block::Restraints); }

// The record of a block: its leading integers, then its reals.
RecordShape shapeOf(Block b, const Model& m) {
  const std::size_t ngl = static_cast<std::size_t>(std::max(m.NGL, 0));
  switch (b) {
    case Block::Restraints: return {2 + ngl, 0};
    case Block::ElasticSupports: return {1, ngl};
    case Block::Coordinates: return {1, ngl};
    case Block::IncidenceLists: return {1 + static_cast<std::size_t>(std::max(m.neiCols, 0)), 0};
    case Block::ElementRecords: return {3, 0};
    case Block::ElementGroups: return {2, 2};
    case Block::Materials: return {2, 6};
    case Block::None: break;
  }
  return {0, 0};
}

// The block read after `b`; false when text lines or nothing come next.
bool nextBlock(Block b, const Model& m, Block& next) {
  switch (b) {
    case Block::Restraints: next = Block::ElasticSupports; return true;
    case Block::Coordinates: next = m.kodTopo == 0 ? Block::IncidenceLists : Block::ElementRecords; return true;
    case Block::IncidenceLists:
    case Block::ElementRecords: next = Block::ElementGroups; return true;
    case Block::ElementGroups: next = Block::Materials; return true;
    case Block::ElasticSupports:
    case Block::Materials:
    case Block::None: return false;
  }
  return false;
}

// The name of field `k` (0-based) of a record of `b`.
std::string fieldName(Block b, std::size_t k, Language lang) {
  const Fields& f = kFields[indexOf(b)];
  if (b == Block::IncidenceLists && k > 0) return std::string(kEntry(lang)) + std::to_string(k);
  if (k < f.count) return std::string(f.names[k]);
  return std::string(f.names[f.count - 1]);
}

// "X of node 9", or "X of a coordinate record" when the record names no item.
std::string fieldOf(Block b, std::size_t k, std::optional<std::int32_t> key, Language lang) {
  const BlockText& t = kBlocks[indexOf(b)](lang);
  static constexpr Bilingual<std::string_view> kOf{" of ", " pentru "};
  std::string out = fieldName(b, k, lang) + std::string(kOf(lang));
  if (key) return out + std::string(t.key) + " " + std::to_string(*key);
  return out + std::string(t.record);
}

// The items a record of `b` on `line` gives, added to the slip.
void addItems(Block b, std::string_view line, ReadSlip& slip) {
  std::array<std::int64_t, 2> lead{};
  const std::size_t n = leadingIntegers(line, lead);
  if (n == 0) return;
  const auto first = static_cast<std::int32_t>(lead[0]);
  switch (b) {
    case Block::Restraints:
      if (n >= 2 && lead[1] >= lead[0]) slip.nodes.emplace_back(first, static_cast<std::int32_t>(lead[1]));
      break;
    case Block::ElasticSupports:
    case Block::Coordinates: slip.nodes.emplace_back(first, first); break;
    case Block::IncidenceLists:
      slip.nodes.emplace_back(first, first);
      forEachInteger(line, 1, [&](std::int32_t e) {
        if (e > 0) slip.elements.emplace_back(e, e);
      });
      break;
    case Block::ElementRecords: slip.elements.emplace_back(first, first); break;
    case Block::ElementGroups: {
      const auto last = n >= 2 && lead[1] != 0 ? static_cast<std::int32_t>(lead[1]) : first;
      if (last >= first) slip.elements.emplace_back(first, last);
      break;
    }
    case Block::Materials: slip.types.emplace_back(first, first); break;
    case Block::None: break;
  }
}

// The item of a record whose first value names it alone.
void addKey(Block b, std::int32_t k, ReadSlip& slip) {
  switch (b) {
    case Block::Restraints:
    case Block::ElasticSupports:
    case Block::Coordinates:
    case Block::IncidenceLists: slip.nodes.emplace_back(k, k); break;
    case Block::ElementRecords:
    case Block::ElementGroups: slip.elements.emplace_back(k, k); break;
    case Block::Materials: slip.types.emplace_back(k, k); break;
    case Block::None: break;
  }
}

}  // namespace

const Bilingual<std::string_view>& failureReason(StructureReader::Reason reason) {
  return kReasons[static_cast<std::size_t>(reason)];
}

std::int32_t clampedCount(std::int64_t n) {
  return static_cast<std::int32_t>(
      std::clamp<std::int64_t>(n, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

std::int32_t closeBlock(const StructureReader& reader, Model& m, Diagnostics& diag, Block block, std::int64_t records,
                        std::int64_t expected) {
  const std::int32_t line = clampedCount(reader.failedLine());
  ReadSlip& slip = m.source.slip;
  // After a slip that displaced the lines, every block reads lines of
  // others: what it finds follows from that slip.
  if (slip.block != ReadSlip::Block::None && slip.displaces) return line;

  const Language lang = diag.lang();
  const BlockText& b = kBlocks[indexOf(block)](lang);
  const RecordShape shape = shapeOf(block, m);
  Block next{};
  const bool recordsNext = nextBlock(block, m, next);
  const LineScan scan(reader.text(), reader.position());

  const std::string_view text = reader.failedText();
  const std::size_t first = text.find_first_not_of(" \t");
  const std::int64_t began = reader.recordLine();
  const bool fieldMissing = began > 0 && began < reader.failedLine();
  const bool recordLike = !fieldMissing && first != std::string_view::npos && reader.failedColumn() > first + 1;
  // A first value that reads as a number once a letter is taken for the
  // digit it looks like: a record, mistyped.
  const std::string hint = fieldMissing ? std::string() : mistypedNumberHint(reader.failedValue(), lang);
  const bool looksLikeRecord = recordLike || !hint.empty();
  const std::string_view after = scan.nextRecordLine();
  const bool continues = fits(after, shape) && !(recordsNext && fits(after, shapeOf(next, m)));
  const bool short_ = expected >= 0 && records < expected;

  bool displaces = false;
  if (block != Block::Materials) {
    if (looksLikeRecord) {
      // The heading that should have closed the block is still ahead,
      // unless what follows is the next block's first record.
      displaces = true;
      if (recordsNext && fits(after, shapeOf(next, m))) displaces = false;
      if (block == Block::ElasticSupports && fits(scan.lineAhead(5), shapeOf(Block::Coordinates, m))) displaces = false;
    } else {
      displaces = continues;
    }
  }
  if (!looksLikeRecord && !fieldMissing && !continues && !short_) return line;  // a block closed as it should
  // A block short of the records that a slip in it has cost: that slip
  // told why.
  if (!looksLikeRecord && !fieldMissing && !continues && sameBlock(slip.block, block)) return line;

  // The records the slip cost.
  ReadSlip lost;
  lost.block = block;
  lost.line = line;
  lost.displaces = displaces;
  if (recordLike) addItems(block, text, lost);
  // A mistyped first value: the item it was meant to name.
  const std::optional<std::int32_t> meant = recordLike ? std::nullopt : mistypedInteger(reader.failedValue());
  if (meant && reader.failedColumn() == first + 1) addKey(block, *meant, lost);
  if (fieldMissing) addItems(block, scan.lineBefore(text.data(), reader.failedLine() - began), lost);
  if (recordLike || continues) scan.forEachRecordLine(shape, [&](std::string_view l) { addItems(block, l, lost); });
  const bool losesRecords = !lost.nodes.empty() || !lost.elements.empty() || !lost.types.empty();

  const std::int32_t read = clampedCount(records), due = clampedCount(expected);
  const std::string_view reason = kSlipReasons[static_cast<std::size_t>(reader.failedReason())](lang);
  Diagnostics::Slip s{line, line, displaces, losesRecords, text, reader.failedColumn()};
  if (fieldMissing) {
    // The record that lacks a field, quoted, the caret after its values.
    const std::string_view shortLine = scan.lineBefore(text.data(), reader.failedLine() - began);
    std::array<std::int64_t, 1> key{};
    const bool keyed = leadingIntegers(shortLine, key) > 0;
    const std::size_t given = numericFields(shortLine);
    s.line = began;
    s.quoted = shortLine;
    s.column = endOfValues(shortLine) + 2;
    const std::string field = fieldOf(block, given, keyed ? std::optional(clampedCount(key[0])) : std::nullopt, lang);
    slipCoded(diag, s, coded::kFieldMissing, {field, line, reader.failedValue(), reason}, {intWidth(line)});
  } else if (looksLikeRecord) {
    std::array<std::int64_t, 1> key{};
    const bool keyed = recordLike && leadingIntegers(text, key) > 0;
    const std::size_t k = fieldsBefore(text, reader.failedColumn() - 1);
    const std::string field = fieldOf(block, k, keyed ? std::optional(clampedCount(key[0])) : std::nullopt, lang);
    slipCoded(diag, s, coded::kBadField, {field, reader.failedValue(), reason, hint});
  } else if (continues) {
    s.column = first + 1;
    slipCoded(diag, s, coded::kStrayLine, {b.name, b.record});
  } else {
    s.quoted = {};
    slipCoded(diag, s, coded::kEndsShort, {b.name, read, due, text, b.record}, {intWidth(read), intWidth(due)});
    return line;
  }
  const std::string_view then = displaces ? kDisplaced(lang) : block == Block::Materials ? kNothingAfter(lang) : "";
  if (short_)
    explainCoded(diag, coded::kEndsHereAfter, line, {b.name, read, due, then}, {intWidth(read), intWidth(due)});
  else
    explainCoded(diag, coded::kEndsHere, line, {b.name, then});

  if (slip.block == ReadSlip::Block::None && losesRecords) {
    ReadSlip::mergeRanges(lost.nodes);
    ReadSlip::mergeRanges(lost.elements);
    ReadSlip::mergeRanges(lost.types);
    slip = std::move(lost);
  }
  return line;
}

void recordSpread(const StructureReader& reader, Model& m, Diagnostics& diag, Block block) {
  ReadSlip& slip = m.source.slip;
  if (slip.block != ReadSlip::Block::None && slip.displaces) return;
  const RecordShape shape = shapeOf(block, m);
  const std::size_t items = shape.integers + shape.reals;
  const LineScan scan(reader.text(), reader.position());
  const std::int64_t began = reader.recordLine(), ended = reader.nextLine() - 1;
  const char* lastStart = scan.lineBefore(reader.text().data() + reader.position(), 1).data();
  // The values of the lines before the last one.
  std::size_t before = 0;
  for (std::int64_t back = ended - began; back >= 1; --back) before += numericFields(scan.lineBefore(lastStart, back));
  const std::string_view last = scan.lineBefore(lastStart, 0);
  if (before >= items || numericFields(last) <= items - before) return;  // the last line gave what it held

  const Language lang = diag.lang();
  const std::string_view first = scan.lineBefore(lastStart, ended - began);
  std::array<std::int64_t, 1> key{};
  const bool keyed = leadingIntegers(first, key) > 0;
  const std::string field = fieldOf(block, before, keyed ? std::optional(clampedCount(key[0])) : std::nullopt, lang);
  std::size_t pos = 0;
  const auto taken = slips::nextToken(last, pos);
  ReadSlip lost;
  lost.block = block;
  lost.line = clampedCount(ended);
  addItems(block, last, lost);
  const bool losesRecords = !lost.nodes.empty() || !lost.elements.empty() || !lost.types.empty();
  const std::int32_t at = clampedCount(ended);
  slipCoded(diag, {began, ended, false, losesRecords, first, endOfValues(first) + 2}, coded::kValuesLost,
            {field, at, taken ? taken->text : std::string_view()}, {intWidth(at)});
  if (slip.block == ReadSlip::Block::None && losesRecords) {
    ReadSlip::mergeRanges(lost.nodes);
    ReadSlip::mergeRanges(lost.elements);
    ReadSlip::mergeRanges(lost.types);
    slip = std::move(lost);
  }
}

}  // namespace korvat
