#include "input/reader.h"

#include <algorithm>
#include <cerrno>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <new>
#include <system_error>

#include "platform/fatal.h"

namespace korvat {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }
bool endsValue(char c) { return c == ' ' || c == '\t' || c == ',' || c == '/'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isExponentLetter(char c) { return c == 'E' || c == 'e' || c == 'D' || c == 'd'; }

// The value as it stands in the file, cut short for a message.
std::string quoted(std::string_view value) {
  constexpr std::size_t kShown = 40;
  std::string out = "\"";
  out.append(value.substr(0, kShown));
  if (value.size() > kShown) out.append("...");
  out.push_back('"');
  return out;
}

// An optional sign and decimal digits, within the 32-bit range.
bool parseInteger(std::string_view s, std::int32_t& out) {
  const char* p = s.data();
  const char* const end = p + s.size();
  bool negative = false;
  if (p < end && (*p == '+' || *p == '-')) negative = *p++ == '-';
  if (p == end) return false;
  std::uint64_t v = 0;
  for (; p < end; ++p) {
    const unsigned digit = static_cast<unsigned char>(*p) - unsigned{'0'};
    if (digit > 9) return false;
    v = v * 10 + digit;
    if (v > std::uint64_t{1} << 31) return false;
  }
  if (!negative && v == std::uint64_t{1} << 31) return false;
  out = static_cast<std::int32_t>(negative ? -static_cast<std::int64_t>(v) : static_cast<std::int64_t>(v));
  return true;
}

// Reals of the common form, [sign] digits [. digits] [E|D [sign] digits],
// whose digits make an integer of at most 24 bits and whose decimal exponent
// is within 10 either way (1.5, -0.0032, 2.1E8, 355000.): both the integer
// and the power of ten are exact single-precision values, so one
// single-precision multiplication or division rounds the value correctly.
// False for every other text, valid or not, which the full conversion takes.
static_assert(FLT_EVAL_METHOD == 0, "float arithmetic must round to single precision");
constexpr float kExactPowersOfTen[] = {1e0f, 1e1f, 1e2f, 1e3f, 1e4f, 1e5f, 1e6f, 1e7f, 1e8f, 1e9f, 1e10f};

bool shortReal(std::string_view s, float& out, int& digits) {
  const char* p = s.data();
  const char* const end = p + s.size();
  bool negative = false;
  if (p < end && (*p == '+' || *p == '-')) negative = *p++ == '-';
  std::uint64_t mantissa = 0;
  digits = 0;        // significant digits taken
  int exponent = 0;  // of the last digit taken
  bool any = false;
  for (; p < end && isDigit(*p); ++p) {
    any = true;
    mantissa = mantissa * 10 + static_cast<unsigned>(*p - '0');
    if (mantissa != 0 && ++digits > 18) return false;
  }
  if (p < end && *p == '.') {
    for (++p; p < end && isDigit(*p); ++p) {
      any = true;
      mantissa = mantissa * 10 + static_cast<unsigned>(*p - '0');
      --exponent;
      if (mantissa != 0 && ++digits > 18) return false;
    }
  }
  if (!any) return false;
  if (p < end) {
    if (!isExponentLetter(*p)) return false;
    ++p;
    bool negativeExponent = false;
    if (p < end && (*p == '+' || *p == '-')) negativeExponent = *p++ == '-';
    if (p == end || end - p > 3) return false;
    int e = 0;
    for (; p < end; ++p) {
      if (!isDigit(*p)) return false;
      e = e * 10 + (*p - '0');
    }
    exponent += negativeExponent ? -e : e;
  }
  while (mantissa > (std::uint64_t{1} << 24) && mantissa % 10 == 0) {
    mantissa /= 10;
    ++exponent;
  }
  if (mantissa > (std::uint64_t{1} << 24) || exponent < -10 || exponent > 10) return false;
  float value = static_cast<float>(mantissa);
  if (exponent >= 0)
    value *= kExactPowersOfTen[exponent];
  else
    value /= kExactPowersOfTen[-exponent];
  out = negative ? -value : value;
  return true;
}

// The shape of a real: sign, digits with an optional point (at least one
// digit in all), an optional exponent of E or D (either case), an optional
// sign and at least one digit.
struct RealShape {
  bool valid = false;
  bool negative = false;
  bool plusSign = false;    // a leading "+" that the converter does not take
  bool dExponent = false;   // a "D" or "d" that the converter does not take
  std::size_t mantissaBegin = 0, mantissaEnd = 0;
  std::size_t exponentBegin = 0;  // first character after the letter; == size when none
};

RealShape shapeOfReal(std::string_view s) {
  RealShape r;
  std::size_t i = 0;
  const std::size_t n = s.size();
  if (i < n && (s[i] == '+' || s[i] == '-')) {
    r.negative = s[i] == '-';
    r.plusSign = s[i] == '+';
    ++i;
  }
  r.mantissaBegin = i;
  std::size_t digits = 0;
  while (i < n && isDigit(s[i])) ++i, ++digits;
  if (i < n && s[i] == '.') {
    ++i;
    while (i < n && isDigit(s[i])) ++i, ++digits;
  }
  if (digits == 0) return r;
  r.mantissaEnd = i;
  r.exponentBegin = n;
  if (i < n) {
    if (!isExponentLetter(s[i])) return r;
    r.dExponent = s[i] == 'D' || s[i] == 'd';
    ++i;
    r.exponentBegin = i;
    if (i < n && (s[i] == '+' || s[i] == '-')) ++i;
    std::size_t expDigits = 0;
    while (i < n && isDigit(s[i])) ++i, ++expDigits;
    if (expDigits == 0 || i != n) return r;
  }
  r.valid = true;
  return r;
}

// Decimal exponent of the leading digit of a nonzero real (d.ddd x 10^m),
// saturated far beyond the single-precision range. Only used to tell an
// overflow from an underflow.
long long leadingExponent(std::string_view s, const RealShape& r) {
  constexpr long long kFar = 1'000'000'000LL;
  long long exponent = 0;
  if (r.exponentBegin < s.size()) {
    std::size_t i = r.exponentBegin;
    bool negative = false;
    if (s[i] == '+' || s[i] == '-') negative = s[i++] == '-';
    for (; i < s.size(); ++i) exponent = std::min(kFar, exponent * 10 + (s[i] - '0'));
    if (negative) exponent = -exponent;
  }
  std::size_t i = r.mantissaBegin;
  std::size_t intDigits = 0;
  while (i < r.mantissaEnd && isDigit(s[i])) ++i, ++intDigits;
  // Power of ten of the digit at hand.
  long long position = std::min(static_cast<long long>(intDigits), kFar) - 1;
  for (std::size_t k = r.mantissaBegin; k < r.mantissaEnd; ++k) {
    if (s[k] == '.') continue;
    if (s[k] != '0') return std::clamp(position + exponent, -2 * kFar, 2 * kFar);
    position = std::max(position - 1, -kFar);
  }
  return std::numeric_limits<long long>::min();  // zero: cannot be out of range
}

// A real whose size single precision does not keep: it becomes infinite, 0
// (from a value that is not 0) or subnormal. Rounding to seven significant
// digits is how every real is kept and is not told.
bool losesItsSize(std::string_view typed, const RealShape& shape, float value) {
  if (std::isinf(value)) return true;
  if (value != 0.0f) return !std::isnormal(value);
  for (std::size_t i = shape.mantissaBegin; i < shape.mantissaEnd; ++i)
    if (typed[i] >= '1' && typed[i] <= '9') return true;  // not a zero, yet 0
  return false;
}

}  // namespace

namespace {

constexpr FileProblem kCannotOpen{"cannot open the structure file", "nu pot deschide fisierul de intrare"};
constexpr FileProblem kCannotReadAll{"cannot read the structure file", "nu pot citi fisierul de intrare"};
constexpr FileProblem kMemoryExhausted{"memory exhausted", "memorie insuficienta"};

}  // namespace

void StructureReader::cannotRead(FileProblem what, FileProblem reason) const {
  throw FatalError(name_, 0, {std::string(what.en) + ": " + std::string(reason.en),
                              std::string(what.ro) + ": " + std::string(reason.ro)});
}

void StructureReader::cannotRead(FileProblem what, const char* reason) const {
  cannotRead(what, FileProblem{reason, reason});
}

StructureReader::StructureReader(std::string path, LoadedFile file) : name_(std::move(path)) {
  switch (file.failure) {
    case LoadedFile::Failure::None:
      break;
    case LoadedFile::Failure::CannotOpen:
      cannotRead(kCannotOpen, std::strerror(file.error));
    case LoadedFile::Failure::CannotRead:
      cannotRead(kCannotReadAll, std::strerror(file.error));
    case LoadedFile::Failure::OutOfMemory:
      cannotRead(kCannotReadAll, kMemoryExhausted);
  }
  loaded_ = std::move(file.bytes);
  text_ = std::string_view(loaded_.get(), file.size);
}

StructureReader::StructureReader(std::string name, std::string text)
    : name_(std::move(name)), given_(std::move(text)), text_(given_) {}

void StructureReader::fatalAt(std::int64_t line, Bilingual<std::string> problem) const {
  throw FatalError(name_, line, std::move(problem));
}

void StructureReader::endOfFile(std::int64_t lastLine, std::string_view lastText,
                                const Bilingual<std::string>& where) const {
  if (text_.empty()) throw FatalError(name_, 0, {"the file is empty", "fisierul este gol"});
  FatalError e(name_, lastLine, {"end of file " + where.en, "sfarsitul fisierului " + where.ro});
  e.quoted = std::string(lastText);
  e.column = lastText.size() + 1;  // where the missing text should go on
  throw e;
}

StructureReader::Line StructureReader::lineAt(std::size_t pos) const {
  const char* begin = text_.data() + pos;
  std::size_t rest = text_.size() - pos;
  const void* lf = std::memchr(begin, '\n', rest);
  if (!lf) {
    // A last line without a line feed is still a line; a carriage return
    // right before the end of the file is no part of it either.
    if (rest > 0 && begin[rest - 1] == '\r') --rest;
    return {std::string_view(begin, rest), text_.size()};
  }
  std::size_t length = static_cast<std::size_t>(static_cast<const char*>(lf) - begin);
  std::size_t next = pos + length + 1;
  if (length > 0 && begin[length - 1] == '\r') --length;
  return {std::string_view(begin, length), next};
}

std::string StructureReader::readText(std::size_t n) {
  if (atEnd())
    endOfFile(nextLine_ - 1, lastLineStart_ ? lineFrom(lastLineStart_) : std::string_view(),
              {"where a text line was expected", "unde se astepta o linie de text"});
  lastLineStart_ = text_.data() + pos_;
  Line line = lineAt(pos_);
  recordLine_ = nextLine_;
  pos_ = line.next;
  ++nextLine_;
  std::string out(line.text.substr(0, n));
  out.resize(n, ' ');
  return out;
}

ReadStatus StructureReader::fail(std::int64_t line, std::string_view text, std::string_view value, Reason reason) {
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
  const char* const end = text_.data() + text_.size();
  const char* stop = start;
  while (stop < end && *stop != '\n') ++stop;
  if (stop > start && stop[-1] == '\r') --stop;
  return std::string_view(start, static_cast<std::size_t>(stop - start));
}

bool StructureReader::takeReal(std::string_view s, float& out) {
  // Within the range of the short form a value keeps its size.
  int significant = 0;
  if (shortReal(s, out, significant)) return true;
  RealShape shape = shapeOfReal(s);
  if (!shape.valid) return false;
  std::string_view digits = shape.plusSign ? s.substr(1) : s;
  if (shape.dExponent) {
    scratch_.assign(digits);
    for (char& c : scratch_)
      if (c == 'D' || c == 'd') c = 'e';
    digits = scratch_;
  }
  const char* end = digits.data() + digits.size();
  float value = 0.0f;
  auto [ptr, ec] = std::from_chars(digits.data(), end, value, std::chars_format::general);
  if (ec == std::errc::result_out_of_range) {
    // The nearest single-precision value is an infinity or a zero; the
    // converter leaves its target unset then.
    bool overflow = leadingExponent(s, shape) > 0;
    value = overflow ? std::numeric_limits<float>::infinity() : 0.0f;
    if (shape.negative) value = -value;
  } else if (ec != std::errc() || ptr != end) {
    return false;
  }
  out = value;
  if (diagnostics_ && losesItsSize(s, shape, value)) warnSinglePrecision(s, value);
  return true;
}

namespace {

constexpr Bilingual kDecimalComma{R"L('"' A '" is read as two values: ' A " and " A)L"_layout,
                                  R"L('"' A '" se citeste ca doua valori: ' A " si " A)L"_layout};
constexpr Bilingual kSubnormal{
    R"L('"' A '" is below the normal range of single precision and keeps fewer digits: ' A)L"_layout,
    R"L('"' A '" este sub domeniul normal al simplei precizii si pastreaza mai putine cifre: ' A)L"_layout};
constexpr Bilingual kInfinite{R"L('"' A '" is beyond single precision and becomes infinite')L"_layout,
                              R"L('"' A '" depaseste simpla precizie si devine infinit')L"_layout};
constexpr Bilingual kBecomesZero{R"L('"' A '" is below single precision and becomes 0')L"_layout,
                                 R"L('"' A '" este sub simpla precizie si devine 0')L"_layout};

bool isNumberPart(char c) { return isDigit(c) || c == '.'; }

}  // namespace

// "5,5" with no blank: read as two values, where a decimal comma was likely
// meant.
void StructureReader::warnDecimalComma(std::int64_t line, std::string_view text, std::size_t comma) {
  if (!diagnostics_) return;
  std::size_t first = comma, last = comma + 1;
  while (first > 0 && isNumberPart(text[first - 1])) --first;
  while (last < text.size() && isNumberPart(text[last])) ++last;
  diagnostics_->warning(line, kDecimalComma,
                        {text.substr(first, last - first), text.substr(first, comma - first),
                         text.substr(comma + 1, last - comma - 1)});
}

void StructureReader::warnSinglePrecision(std::string_view typed, float value) {
  if (std::isinf(value)) return diagnostics_->warning(valueLine_, kInfinite, {typed});
  if (value == 0.0f) return diagnostics_->warning(valueLine_, kBecomesZero, {typed});
  diagnostics_->warning(valueLine_, kSubnormal, {typed, shortestText(value)});
}

bool StructureReader::take(std::string_view value, const ReadItem& item, Taken& taken) {
  bool ok = item.kind == ReadItem::Kind::Int ? parseInteger(value, taken.i) : takeReal(value, taken.f);
  taken.given = taken.given || ok;
  return ok;
}

const char* StructureReader::nextLineStart(const char* p) const {
  const char* const end = text_.data() + text_.size();
  if (p < end && *p == '\n') return p + 1;
  const void* lf = std::memchr(p, '\n', static_cast<std::size_t>(end - p));
  return lf ? static_cast<const char*>(lf) + 1 : end;
}

ReadStatus StructureReader::read(std::span<const ReadItem> items) {
  const std::size_t count = items.size();
  taken_.assign(count, Taken{});
  recordLine_ = 0;

  // The buffer is scanned once, value by value; a line ends at a line feed,
  // or at a carriage return right before one or before the end of the file.
  const char* const text = text_.data();
  const char* const end = text + text_.size();
  const auto endsLine = [end](const char* c) {
    return c == end || *c == '\n' || (*c == '\r' && (c + 1 == end || c[1] == '\n'));
  };
  const char* p = text + pos_;
  const char* lineStart = p;  // of the line at hand
  std::int64_t lineNo = nextLine_;
  std::size_t item = 0;
  bool afterValue = false;  // a value has ended and no comma has followed it
  bool complete = count == 0;

  // A failed read uses up the lines it took, the one at p included.
  const auto failHere = [&](std::string_view value, Reason reason) {
    pos_ = static_cast<std::size_t>(nextLineStart(p) - text);
    nextLine_ = lineNo + 1;
    lastLineStart_ = lineStart;
    return fail(lineNo, lineFrom(lineStart), value, reason);
  };
  const auto failedValue = [&](std::string_view value, const ReadItem& it) {
    return failHere(value, it.kind == ReadItem::Kind::Int ? Reason::NotInteger : Reason::NotReal);
  };

  for (;;) {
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
      if (endsLine(p)) break;
      if (recordLine_ == 0) recordLine_ = lineNo;
      const char c = *p;
      if (c == '/') {
        complete = true;
        break;
      }
      if (c == ',') {
        if (p > lineStart && isDigit(p[-1]) && p + 1 < end && isDigit(p[1]))
          warnDecimalComma(lineNo, lineFrom(lineStart), static_cast<std::size_t>(p - lineStart));
        ++p;
        if (afterValue) {
          afterValue = false;
        } else if (++item == count) {
          complete = true;  // a null value for the last item
        }
        continue;
      }
      const char* q = p;
      const char* star = nullptr;
      for (; q < end && !endsValue(*q) && *q != '\n'; ++q)
        if (*q == '*' && !star) star = q;
      if (q[-1] == '\r' && endsLine(q - 1)) --q;  // the line's end, not part of the value
      const std::string_view value(p, static_cast<std::size_t>(q - p));
      afterValue = true;

      if (!star) {
        if (!take(value, items[item], taken_[item])) return failedValue(value, items[item]);
        ++item;
      } else {
        // r*c: r values c; r*: r null values.
        std::int32_t repeat = 0;
        const std::string_view r = value.substr(0, static_cast<std::size_t>(star - p));
        if (r.empty() || !isDigit(r.front()) || !parseInteger(r, repeat) || repeat <= 0)
          return failHere(value, Reason::BadRepeat);
        const std::string_view c2 = value.substr(r.size() + 1);
        const std::size_t last = item + std::min<std::size_t>(static_cast<std::size_t>(repeat), count - item);
        for (; item < last; ++item) {
          if (c2.empty()) continue;
          if (!take(c2, items[item], taken_[item])) return failedValue(value, items[item]);
        }
      }
      p = q;
      if (item == count) complete = true;
    }
    if (complete) {
      if (recordLine_ == 0) recordLine_ = lineNo;
      lastLineStart_ = lineStart;
      // The rest of the line is discarded, whatever it holds.
      pos_ = static_cast<std::size_t>(nextLineStart(p) - text);
      nextLine_ = lineNo + 1;
      break;
    }
    lastLineStart_ = lineStart;
    p = nextLineStart(p);
    lineStart = p;
    ++lineNo;
  }

  for (std::size_t k = 0; k < count; ++k) {
    if (!taken_[k].given) continue;
    if (items[k].kind == ReadItem::Kind::Int)
      *items[k].i = taken_[k].i;
    else
      *items[k].f = taken_[k].f;
  }
  return ReadStatus::Complete;
}

}  // namespace korvat
