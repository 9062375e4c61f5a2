/*
 * Scans numeric records and text lines out of one buffer that stays in memory, moving the
 * position, the line number and the start of the last line together so that messages name the
 * right line. The values of a record are gathered as 4-byte patterns in taken_, its null stretches
 * in skipped_, and both reach the caller's variables only when the record is complete; a failed
 * read leaves those variables as they were. A value of the wrong form comes back as Failed with
 * its details kept for the caller, while an unreadable file or an early end of the text throws
 * FatalError.
 */
#include "input/reader.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <string>

#include "input/lines.h"
#include "input/number_lexer.h"
#include "model/store.h"
#include "model/coded_findings.h"
#include "platform/fatal.h"

namespace korvat {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }
// A slash ends a value as well as a record: "3/" gives the value 3 first, and the next turn of the
// scan finds the slash.
bool endsValue(char c) { return c == ' ' || c == '\t' || c == ',' || c == '/'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The value as it stands in the file, cut short for a message.
std::string quoted(std::string_view value) {
  // Only the message is cut; failedValue_ keeps the whole value.
  constexpr std::size_t kShown = 40;
  std::string out = "\"";
  out.append(value.substr(0, kShown));
  if (value.size() > kShown) out.append("...");
  out.push_back('"');
  return out;
}

constexpr FileProblem kCannotOpen{"cannot open the structure file", "nu pot deschide fisierul de intrare"};
constexpr FileProblem kCannotReadAll{"cannot read the structure file", "nu pot citi fisierul de intrare"};
constexpr FileProblem kMemoryExhausted{"memory exhausted", "memorie insuficienta"};

}  // namespace

void StructureReader::cannotRead(FileProblem what, FileProblem reason) const {
  throw FatalError(name_, 0, {std::string(what.en) + ": " + std::string(reason.en),
                              std::string(what.ro) + ": " + std::string(reason.ro)});
}

// The system gives its text in one language, so it serves for both.
void StructureReader::cannotRead(FileProblem what, const char* reason) const {
  cannotRead(what, FileProblem{reason, reason});
}

// name_ is set before the body because cannotRead uses it. cannotRead does not return, so the
// failing cases need no break.
StructureReader::StructureReader(std::string path, LoadedFile file) : name_(std::move(path)) {
  switch (file.failure) {
    case LoadedFile::Failure::None:
      break;
    case LoadedFile::Failure::CannotOpen:
      cannotRead(kCannotOpen, file.status.systemText().c_str());
    case LoadedFile::Failure::CannotRead:
      cannotRead(kCannotReadAll, file.status.systemText().c_str());
    case LoadedFile::Failure::OutOfMemory:
      cannotRead(kCannotReadAll, kMemoryExhausted);
  }
  loaded_ = std::move(file.bytes);
  text_ = std::string_view(loaded_.get(), file.size);
}

// text_ must view given_, not the parameter, which is moved from and gone after the call. It
// relies on given_ being declared before text_, since members are initialized in that order.
StructureReader::StructureReader(std::string name, std::string text)
    : name_(std::move(name)), given_(std::move(text)), text_(given_) {}

// Views the buffer of `whole` without owning it, so line pointers in a Point taken here stay good
// for a reader of the same text. With no diagnostics set, warnings are counted but not given.
StructureReader::StructureReader(const StructureReader& whole, std::size_t pos)
    : name_(whole.name_), text_(whole.text_), pos_(pos) {}

void StructureReader::fatalAt(std::int64_t line, Bilingual<std::string> problem) const {
  throw FatalError(name_, line, std::move(problem));
}

// The text is empty and the column 1 when no line has been taken yet.
void StructureReader::endOfFile(std::int64_t lastLine, std::string_view lastText,
                                const Bilingual<std::string>& where) const {
  if (text_.empty()) throw FatalError(name_, 0, {"the file is empty", "fisierul este gol"});
  FatalError e(name_, lastLine, {"end of file " + where.en, "sfarsitul fisierului " + where.ro});
  e.quoted = std::string(lastText);
  e.column = lastText.size() + 1;  // where the missing text should go on
  throw e;
}

StructureReader::Line StructureReader::lineAt(std::size_t pos) const {
  const LineBounds line = lineBounds(text_, pos);
  return {text_.substr(pos, line.end - pos), line.next};
}

std::string StructureReader::readText(std::size_t n) {
  if (atEnd())
    endOfFile(nextLine_ - 1, lastLineStart_ ? lineFrom(lastLineStart_) : std::string_view(),
              {"where a text line was expected", "unde se astepta o linie de text"});
  // Set only after the check above, whose message quotes the line taken before this one.
  lastLineStart_ = text_.data() + pos_;
  Line line = lineAt(pos_);
  recordLine_ = nextLine_;
  pos_ = line.next;
  ++nextLine_;
  std::string out(line.text.substr(0, n));
  // Pads a short line: with n = 5, "ab" becomes "ab" and three blanks.
  out.resize(n, ' ');
  return out;
}

// `value` must lie inside `text`, as the column is the distance between their pointers: in "1 2.0"
// the value 2.0 starts at offset 2, column 3. Both are kept as views into the buffer.
ReadStatus StructureReader::fail(std::int64_t line, std::string_view text, std::string_view value, Reason reason) {
  // Indexed by Reason, so the order must follow that enum.
  static constexpr std::string_view kProblem[] = {" is not an integer", " is not a real number",
                                                  " has no valid repeat count"};
  failedLine_ = line;
  failedText_ = text;
  failedValue_ = value;
  failedColumn_ = static_cast<std::size_t>(value.data() - text.data()) + 1;
  failedReason_ = reason;
  failure_ = quoted(value);
  failure_.append(kProblem[static_cast<int>(reason)]);
  return ReadStatus::Failed;
}

std::string_view StructureReader::lineFrom(const char* start) const {
  return lineText(text_, static_cast<std::size_t>(start - text_.data()));
}

// A lost size is no failure: the value is still taken. It is counted even without diagnostics,
// because readAhead compares the count before and after a read to tell which records the main
// reader must read again.
bool StructureReader::takeReal(std::string_view s, float& out) {
  bool lostSize = false;
  if (!lexReal(s, out, scratch_, lostSize)) return false;
  if (lostSize) ++warningsFound_;
  if (diagnostics_ && lostSize) warnSinglePrecision(s, out);
  return true;
}

namespace {


bool isNumberPart(char c) { return isDigit(c) || c == '.'; }

}  // namespace

// "5,5" with no blank: read as two values, where a decimal comma was likely
// meant.
void StructureReader::warnDecimalComma(std::int64_t line, std::string_view text, std::size_t comma) {
  ++warningsFound_;
  if (!diagnostics_) return;
  // Widens from the comma over digits and points: in "12 5,5 7" the comma is at 4, first becomes 3
  // and last 6, giving "5,5", "5" and "5". Signs and exponents are left out.
  std::size_t first = comma, last = comma + 1;
  while (first > 0 && isNumberPart(text[first - 1])) --first;
  while (last < text.size() && isNumberPart(text[last])) ++last;
  warnCoded(*diagnostics_, coded::kDecimalComma, line,
            {text.substr(first, last - first), text.substr(first, comma - first),
             text.substr(comma + 1, last - comma - 1)});
}

// Needs diagnostics_ set and a value that lost its size; what is neither infinite nor zero is then
// subnormal.
void StructureReader::warnSinglePrecision(std::string_view typed, float value) {
  if (std::isinf(value)) return warnCoded(*diagnostics_, coded::kInfinite, valueLine_, {typed});
  if (value == 0.0f) return warnCoded(*diagnostics_, coded::kBecomesZero, valueLine_, {typed});
  warnCoded(*diagnostics_, coded::kSubnormal, valueLine_, {typed, shortestText(value)});
}

void StructureReader::makeRoom(std::size_t k, std::size_t count) {
  constexpr std::size_t kLeast = 256;
  // Doubles from 256 up to the item count: for 1000 items the sizes are 256, 512 and 1000. Since k
  // is below count, the result has room for item k.
  const std::size_t size = std::min(count, std::max({k + 1, 2 * taken_.size(), kLeast}));
  const TableName name{"the values of a record", "valorile unei inregistrari"};
  tableCount(name, 1, static_cast<std::int64_t>(size), sizeof(std::uint32_t));
  if (size * sizeof(std::uint32_t) >= kCheckedTableBytes)
    requireObtainable(platform_, name, 1, static_cast<std::int64_t>(size), sizeof(std::uint32_t));
  try {
    taken_.resize(size);
  } catch (const std::bad_alloc&) {
    memoryExhausted(name, 1, static_cast<std::int64_t>(size), sizeof(std::uint32_t));
  }
}

bool StructureReader::take(std::string_view value, ReadItem::Kind kind, std::uint32_t& bits) {
  if (kind == ReadItem::Kind::Int) {
    std::int32_t v = 0;
    if (!lexInteger(value, v)) return false;
    bits = std::bit_cast<std::uint32_t>(v);
  } else {
    float v = 0.0f;
    if (!takeReal(value, v)) return false;
    bits = std::bit_cast<std::uint32_t>(v);
  }
  return true;
}

// Stretches come in rising order, and touching ones are merged. The copying at the end of read()
// thus finds at least one value between two stretches.
void StructureReader::skip(std::size_t from, std::size_t to) {
  if (!skipped_.empty() && skipped_.back().second == from)
    skipped_.back().second = to;
  else
    skipped_.emplace_back(from, to);
}

// For five items, "1 2*7,,3" gives 1, 7, 7, a null value and 3: the first comma only closes the 7,
// the second finds no value before it and passes over item 3 (counted from 0).
ReadStatus StructureReader::read(const RecordItems& items) {
  const std::size_t count = items.size();
  skipped_.clear();
  reached_ = 0;
  // 0 means that nothing of the record has been found yet; blank lines before it leave it so.
  recordLine_ = 0;

  // The buffer is scanned once, value by value, each line up to its end
  // (lines.h).
  const char* const text = text_.data();
  const char* const end = text + text_.size();
  const char* p = text + pos_;
  const char* lineStart = p;  // of the line at hand
  // Searches from p, so p must still be on the line at hand when it is called.
  const auto nextLineStart = [&] { return lineBounds(text_, static_cast<std::size_t>(p - text)).next; };
  std::int64_t lineNo = nextLine_;
  std::size_t item = 0;
  // Where the values taken go, and how many fit before more room is made.
  std::uint32_t* slots = taken_.data();
  std::size_t room = taken_.size();
  const auto takeItem = [&](std::string_view v, ReadItem::Kind kind) {
    std::uint32_t bits = 0;
    if (!take(v, kind, bits)) return false;
    if (item >= room) {
      makeRoom(item, count);
      // Growing may move the buffer, so the local pointer and size are taken again.
      slots = taken_.data();
      room = taken_.size();
    }
    slots[item] = bits;
    return true;
  };
  // Kept across line ends: a comma that opens a line closes the value on the line before and gives
  // no null value.
  bool afterValue = false;  // a value has ended and no comma has followed it
  // A record without items still uses up one line.
  bool complete = count == 0;

  // A failed read uses up the lines it took, the one at hand included.
  const auto failHere = [&](std::string_view value, Reason reason) {
    pos_ = nextLineStart();
    nextLine_ = lineNo + 1;
    lastLineStart_ = lineStart;
    return fail(lineNo, lineFrom(lineStart), value, reason);
  };
  const auto failedValue = [&](std::string_view value, ReadItem::Kind kind) {
    return failHere(value, kind == ReadItem::Kind::Int ? Reason::NotInteger : Reason::NotReal);
  };

  for (;;) {
    // Tested only between lines, so a last line without a line feed is still scanned in full.
    if (p >= end) {
      // The last line of the file: the one this read scanned last, or the
      // one taken before it.
      const std::string_view last = lastLineStart_ ? lineFrom(lastLineStart_) : std::string_view();
      if (recordLine_ != 0)
        endOfFile(lineNo - 1, last,
                  {"in the record that begins on line " + std::to_string(recordLine_),
                   "in inregistrarea care incepe pe linia " + std::to_string(recordLine_)});
      endOfFile(lineNo - 1, last, {"where a record of numbers was expected", "unde se astepta o inregistrare de numere"});
    }
    valueLine_ = lineNo;
    while (!complete) {
      while (p < end && isBlank(*p)) ++p;
      if (endsLine(p, end)) break;
      if (recordLine_ == 0) recordLine_ = lineNo;
      const char c = *p;
      if (c == '/') {
        complete = true;
        break;
      }
      if (c == ',') {
        // Only digits on both sides count: "5,5" warns, "5, 5" does not. Both values are taken
        // either way.
        if (p > lineStart && isDigit(p[-1]) && p + 1 < end && isDigit(p[1]))
          warnDecimalComma(lineNo, lineFrom(lineStart), static_cast<std::size_t>(p - lineStart));
        ++p;
        if (afterValue) {
          afterValue = false;
        } else {
          skip(item, item + 1);  // a null value
          if (++item == count) complete = true;
        }
        continue;
      }
      const char* q = p;
      const char* star = nullptr;
      // The first star splits the value: "2*3*4" leaves "3*4", which then fails as a number.
      for (; !endsLine(q, end) && !endsValue(*q); ++q)
        if (*q == '*' && !star) star = q;
      const std::string_view value(p, static_cast<std::size_t>(q - p));
      afterValue = true;

      if (!star) {
        const ReadItem::Kind kind = items.kind(item);
        if (!takeItem(value, kind)) return failedValue(value, kind);
        ++item;
      } else {
        // r*c: r values c; r*: r null values.
        std::int32_t repeat = 0;
        const std::string_view r = value.substr(0, static_cast<std::size_t>(star - p));
        // The digit test refuses a sign, which lexInteger would take: "+2*1" fails, as do "*5" and
        // "0*5".
        if (r.empty() || !isDigit(r.front()) || !lexInteger(r, repeat) || repeat <= 0)
          return failHere(value, Reason::BadRepeat);
        const std::string_view c2 = value.substr(r.size() + 1);
        // A repeat count beyond the record is cut: with 4 items and item at 1, "9*0" gives last =
        // 1 + min(9, 3) = 4.
        const std::size_t last = item + std::min<std::size_t>(static_cast<std::size_t>(repeat), count - item);
        if (c2.empty()) {
          skip(item, last);
          item = last;
        }
        // The text is read anew for each item, since the kinds may differ within the repeat. A
        // failure quotes the whole "r*c".
        for (; item < last; ++item) {
          const ReadItem::Kind kind = items.kind(item);
          if (!takeItem(c2, kind)) return failedValue(value, kind);
        }
      }
      // p stays at the start of the value until here, so that failHere still finds the end of the
      // right line.
      p = q;
      if (item == count) complete = true;
    }
    lastLineStart_ = lineStart;
    if (complete) {
      // Reached with 0 only by a record of no items.
      if (recordLine_ == 0) recordLine_ = lineNo;
      // The rest of the line is discarded, whatever it holds.
      pos_ = nextLineStart();
      nextLine_ = lineNo + 1;
      break;
    }
    p = lineStart = text + nextLineStart();
    ++lineNo;
  }

  // The items up to the last one reached, but for the null values; a slash
  // leaves those after it as they were.
  reached_ = item;
  std::size_t from = 0;
  // Copies the stretches between the null values; the slots of null items may hold leftovers of
  // earlier reads and must not be copied.
  for (const auto& [nullFrom, nullTo] : skipped_) {
    items.set(from, std::span<const std::uint32_t>(taken_).subspan(from, nullFrom - from));
    from = nullTo;
  }
  // After trailing null values `from` can lie past the end of taken_ ("300*" with nothing taken
  // yet), where subspan must not be called.
  if (item > from) items.set(from, std::span<const std::uint32_t>(taken_).subspan(from, item - from));
  return ReadStatus::Complete;
}

}  // namespace korvat
