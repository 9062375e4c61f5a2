#include "input/reader.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <limits>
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
  if (!s.empty() && s.front() == '+') {
    s.remove_prefix(1);
    if (s.empty() || !isDigit(s.front())) return false;  // "+-5"
  }
  if (s.empty()) return false;
  const char* end = s.data() + s.size();
  auto [ptr, ec] = std::from_chars(s.data(), end, out);
  return ec == std::errc() && ptr == end;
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

}  // namespace

namespace {

constexpr FileProblem kCannotOpen{"cannot open the structure file", "nu pot deschide fisierul de intrare"};
constexpr FileProblem kCannotReadAll{"cannot read the structure file", "nu pot citi fisierul de intrare"};
constexpr FileProblem kMemoryExhausted{"memory exhausted", "memorie insuficienta"};

}  // namespace

void StructureReader::cannotRead(FileProblem what, FileProblem reason) const {
  throw FatalError(name_, 0, std::string(what.en) + ": " + std::string(reason.en),
                   std::string(what.ro) + ": " + std::string(reason.ro));
}

void StructureReader::cannotRead(FileProblem what, const char* reason) const {
  cannotRead(what, FileProblem{reason, reason});
}

StructureReader::StructureReader(std::string path) : name_(std::move(path)) {
  std::FILE* file = std::fopen(name_.c_str(), "rb");
  if (!file) cannotRead(kCannotOpen, std::strerror(errno));
  try {
    // One read of the size the file has now, then whatever may follow it
    // (a file that grows, or one whose size is not known in advance).
    std::error_code ec;
    auto size = std::filesystem::file_size(name_, ec);
    if (!ec && size > 0 && size < text_.max_size()) {
      text_.resize(static_cast<std::size_t>(size));
      text_.resize(std::fread(text_.data(), 1, text_.size(), file));
    }
    std::array<char, 1 << 16> chunk;
    while (!std::ferror(file) && !std::feof(file)) {
      std::size_t got = std::fread(chunk.data(), 1, chunk.size(), file);
      text_.append(chunk.data(), got);
    }
  } catch (const std::bad_alloc&) {
    std::fclose(file);
    cannotRead(kCannotReadAll, kMemoryExhausted);
  } catch (const std::length_error&) {
    std::fclose(file);
    cannotRead(kCannotReadAll, kMemoryExhausted);
  }
  bool bad = std::ferror(file) != 0;
  int err = errno;
  std::fclose(file);
  if (bad) cannotRead(kCannotReadAll, std::strerror(err));
}

StructureReader::StructureReader(std::string name, std::string text)
    : name_(std::move(name)), text_(std::move(text)) {}

void StructureReader::fatalAt(std::int64_t line, std::string problemEn, std::string problemRo) const {
  throw FatalError(name_, line, std::move(problemEn), std::move(problemRo));
}

void StructureReader::endOfFile(std::int64_t line, std::string_view expectedEn, std::string_view expectedRo) const {
  const std::string after = std::to_string(line - 1);
  throw FatalError(name_, 0, "end of file after line " + after + ", " + std::string(expectedEn),
                   "sfarsitul fisierului dupa linia " + after + ", " + std::string(expectedRo));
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
  if (atEnd()) endOfFile(nextLine_, "where a text line was expected", "unde se astepta o linie de text");
  Line line = lineAt(pos_);
  recordLine_ = nextLine_;
  pos_ = line.next;
  ++nextLine_;
  std::string out(line.text.substr(0, n));
  out.resize(n, ' ');
  return out;
}

ReadStatus StructureReader::fail(std::int64_t line, std::string_view value, std::string_view problem) {
  failedLine_ = line;
  failure_ = quoted(value);
  failure_.append(problem);
  return ReadStatus::Failed;
}

bool StructureReader::takeReal(std::string_view s, float& out) {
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
  return true;
}

bool StructureReader::take(std::string_view value, const ReadItem& item, Taken& taken) {
  bool ok = item.kind == ReadItem::Kind::Int ? parseInteger(value, taken.i) : takeReal(value, taken.f);
  taken.given = taken.given || ok;
  return ok;
}

ReadStatus StructureReader::read(std::span<const ReadItem> items) {
  const std::size_t count = items.size();
  taken_.assign(count, Taken{});
  recordLine_ = 0;

  std::size_t pos = pos_;
  std::int64_t lineNo = nextLine_;
  std::size_t item = 0;
  bool afterValue = false;  // a value has ended and no comma has followed it
  bool complete = count == 0;

  for (;;) {
    if (pos >= text_.size()) {
      if (recordLine_ != 0)
        endOfFile(lineNo, "in the record that begins on line " + std::to_string(recordLine_),
                  "in inregistrarea care incepe pe linia " + std::to_string(recordLine_));
      endOfFile(lineNo, "where a record of numbers was expected", "unde se astepta o inregistrare de numere");
    }
    Line line = lineAt(pos);
    std::string_view t = line.text;
    // A failed read uses up the lines it took, this one included.
    auto failHere = [&](std::string_view value, std::string_view problem) {
      pos_ = line.next;
      nextLine_ = lineNo + 1;
      return fail(lineNo, value, problem);
    };
    auto failedValue = [&](std::string_view value, const ReadItem& it) {
      return failHere(value, it.kind == ReadItem::Kind::Int ? " is not an integer" : " is not a real number");
    };
    std::size_t p = 0;
    while (!complete) {
      while (p < t.size() && isBlank(t[p])) ++p;
      if (p == t.size()) break;
      if (recordLine_ == 0) recordLine_ = lineNo;
      char c = t[p];
      if (c == '/') {
        complete = true;
        break;
      }
      if (c == ',') {
        ++p;
        if (afterValue) {
          afterValue = false;
        } else if (++item == count) {
          complete = true;  // a null value for the last item
        }
        continue;
      }
      std::size_t q = p;
      while (q < t.size() && !endsValue(t[q])) ++q;
      std::string_view value = t.substr(p, q - p);
      p = q;
      afterValue = true;

      std::size_t star = value.find('*');
      if (star == std::string_view::npos) {
        if (!take(value, items[item], taken_[item])) return failedValue(value, items[item]);
        ++item;
      } else {
        // r*c: r values c; r*: r null values.
        std::int32_t repeat = 0;
        std::string_view r = value.substr(0, star);
        if (r.empty() || !isDigit(r.front()) || !parseInteger(r, repeat) || repeat <= 0)
          return failHere(value, " has no valid repeat count");
        std::string_view c2 = value.substr(star + 1);
        std::size_t last = item + std::min<std::size_t>(static_cast<std::size_t>(repeat), count - item);
        for (; item < last; ++item) {
          if (c2.empty()) continue;
          if (!take(c2, items[item], taken_[item])) return failedValue(value, items[item]);
        }
      }
      if (item == count) complete = true;
    }
    if (complete) {
      if (recordLine_ == 0) recordLine_ = lineNo;
      pos_ = line.next;
      nextLine_ = lineNo + 1;
      break;
    }
    pos = line.next;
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
