#include "input/number_lexer.h"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace korvat {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Far beyond any exponent single precision has: exponents and digit counts
// are saturated here, so that no text overflows them.
constexpr long long kFar = 1'000'000'000LL;
// Significant digits an unsigned 64-bit integer keeps whole.
constexpr int kExactDigits = 18;
// Exponent digits whose value an int keeps whole.
constexpr int kExactExponentDigits = 3;

static_assert(FLT_EVAL_METHOD == 0, "float arithmetic must round to single precision");
constexpr std::uint64_t kExactInteger = std::uint64_t{1} << 24;  // every integer up to it is a float
constexpr float kExactPowersOfTen[] = {1e0f, 1e1f, 1e2f, 1e3f, 1e4f, 1e5f, 1e6f, 1e7f, 1e8f, 1e9f, 1e10f};
constexpr int kExactPower = 10;

}  // namespace

namespace {

// The one walk over a real's text. Leading zeros are passed over first, so
// that every digit the loops then take is significant; digits beyond what
// 64 bits hold wrap, and the count of them says the value is not exact.
inline RealLexeme walk(std::string_view s) {
  RealLexeme r;
  const char* p = s.data();
  const char* const end = p + s.size();
  if (p < end && (*p == '+' || *p == '-')) {
    r.negative = *p == '-';
    r.plusSign = *p == '+';
    ++p;
  }
  const auto zerosFrom = [&](const char* q) {
    while (q < end && *q == '0') ++q;
    return q;
  };
  const auto digitsFrom = [&](const char* q) {
    for (; q < end && isDigit(*q); ++q) r.digits = r.digits * 10 + static_cast<unsigned>(*q - '0');
    return q;
  };
  const char* const wholeBegin = p;
  const char* q = zerosFrom(p);
  r.zeros = q - p;
  p = digitsFrom(q);
  long long significant = p - q;
  r.whole = p - wholeBegin;
  long long fraction = 0;  // digits after the point
  if (p < end && *p == '.') {
    const char* const fractionBegin = ++p;
    if (significant == 0) {
      p = zerosFrom(p);
      r.zeros += p - fractionBegin;
    }
    q = p;
    p = digitsFrom(q);
    significant += p - q;
    fraction = p - fractionBegin;
  }
  if (r.whole + fraction == 0) return r;
  r.nonzero = significant > 0;
  r.exact = significant <= kExactDigits && fraction <= kFar;
  long long& exponent = r.exponent;
  if (p < end) {
    if (*p != 'E' && *p != 'e' && *p != 'D' && *p != 'd') return r;
    r.dExponent = *p == 'D' || *p == 'd';
    ++p;
    bool negativeExponent = false;
    if (p < end && (*p == '+' || *p == '-')) negativeExponent = *p++ == '-';
    const char* const first = p;
    for (; p < end && isDigit(*p); ++p) exponent = std::min(kFar, exponent * 10 + (*p - '0'));
    if (p == first || p != end) return r;
    if (p - first > kExactExponentDigits) r.exact = false;
    if (negativeExponent) exponent = -exponent;
  }
  r.valid = true;
  if (r.exact) r.scale = static_cast<int>(exponent - fraction);
  return r;
}

}  // namespace

RealLexeme lexReal(std::string_view s) { return walk(s); }

bool exactReal(const RealLexeme& r, float& value) {
  if (!r.exact) return false;
  std::uint64_t digits = r.digits;
  int scale = r.scale;
  while (digits > kExactInteger && digits % 10 == 0) {
    digits /= 10;
    ++scale;
  }
  if (digits > kExactInteger || scale < -kExactPower || scale > kExactPower) return false;
  float v = static_cast<float>(digits);
  if (scale >= 0)
    v *= kExactPowersOfTen[scale];
  else
    v /= kExactPowersOfTen[-scale];
  value = r.negative ? -v : v;
  return true;
}

bool libraryReal(std::string_view text, const RealLexeme& r, std::string& scratch, float& value) {
  std::string_view digits = r.plusSign ? text.substr(1) : text;
  if (r.dExponent) {
    scratch.assign(digits);
    for (char& c : scratch)
      if (c == 'D' || c == 'd') c = 'e';
    digits = scratch;
  }
  const char* const end = digits.data() + digits.size();
  float v = 0.0f;
  const auto [ptr, ec] = std::from_chars(digits.data(), end, v, std::chars_format::general);
  if (ec == std::errc::result_out_of_range) {
    // The nearest single-precision value is an infinity or a zero; the
    // converter leaves its target unset then. The power of ten of the
    // leading nonzero digit (d.ddd x 10^m) tells which (a zero is neither).
    const long long leading = std::max(std::min(r.whole, kFar) - 1 - r.zeros, -kFar) + r.exponent;
    v = r.nonzero && leading > 0 ? std::numeric_limits<float>::infinity() : 0.0f;
    if (r.negative) v = -v;
  } else if (ec != std::errc() || ptr != end) {
    return false;
  }
  value = v;
  return true;
}

bool losesItsSize(const RealLexeme& r, float value) {
  if (std::isinf(value)) return true;
  if (value != 0.0f) return !std::isnormal(value);
  return r.nonzero;  // not a zero, yet 0
}

bool lexReal(std::string_view text, float& value, std::string& scratch, bool& lostSize) {
  const RealLexeme real = walk(text);
  if (!real.valid) return false;
  lostSize = false;
  // Within the range of the exact form a value keeps its size.
  if (exactReal(real, value)) return true;
  float v = 0.0f;
  if (!libraryReal(text, real, scratch, v)) return false;
  value = v;
  lostSize = losesItsSize(real, v);
  return true;
}

}  // namespace korvat
