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

// [sign] digits, the value within the type. The library's converter takes a
// minus sign but no plus sign; it is as fast as a loop of our own
// (number_lexer_bench).
template <class Int>
bool lexDecimal(std::string_view s, Int& out) {
  if (!s.empty() && s.front() == '+') {
    s.remove_prefix(1);
    if (s.empty() || !isDigit(s.front())) return false;
  }
  const char* const end = s.data() + s.size();
  const auto [ptr, ec] = std::from_chars(s.data(), end, out);
  return ec == std::errc() && ptr == end;
}

}  // namespace

bool lexInteger(std::string_view text, std::int32_t& value) { return lexDecimal(text, value); }
bool lexInteger(std::string_view text, std::int64_t& value) { return lexDecimal(text, value); }

RealLexeme lexReal(std::string_view s) {
  RealLexeme r;
  const char* p = s.data();
  const char* const end = p + s.size();
  if (p < end && (*p == '+' || *p == '-')) {
    r.negative = *p == '-';
    r.plusSign = *p == '+';
    ++p;
  }
  int significant = 0;     // digits from the first nonzero one on
  long long whole = 0;     // digits before the point
  long long zeros = 0;     // zero digits before the first nonzero one
  long long fraction = 0;  // digits after the point
  const auto take = [&](char c) {
    const auto d = static_cast<unsigned>(c - '0');
    if (!r.nonzero) {
      if (d == 0) {
        ++zeros;
        return;
      }
      r.nonzero = true;
    }
    if (significant > kExactDigits) return;
    if (++significant > kExactDigits) {
      r.exact = false;
      return;
    }
    r.digits = r.digits * 10 + d;
  };
  for (; p < end && isDigit(*p); ++p, ++whole) take(*p);
  if (p < end && *p == '.')
    for (++p; p < end && isDigit(*p); ++p, ++fraction) take(*p);
  if (whole + fraction == 0) return r;
  long long exponent = 0;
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
  r.leading = r.nonzero ? std::clamp(std::max(std::min(whole, kFar) - 1 - zeros, -kFar) + exponent, -2 * kFar, 2 * kFar)
                        : std::numeric_limits<long long>::min();
  if (fraction > kFar) r.exact = false;
  if (r.exact) r.scale = static_cast<int>(exponent - fraction);
  return r;
}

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
    // converter leaves its target unset then.
    v = r.leading > 0 ? std::numeric_limits<float>::infinity() : 0.0f;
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

}  // namespace korvat
