// The numbers of the structure file, lexed in one walk over their text. An
// integer is [sign] digits; a real is [sign] digits [. digits], with a digit
// somewhere before the exponent, and an optional exponent of E or D (either
// case) with [sign] digits. The reader takes the values of records with it,
// and the read slips look at the lines around a block's end with it.
#pragma once

#include <charconv>
#include <cstdint>
#include <string>
#include <string_view>
#include <system_error>

namespace korvat {

// An integer within the range of its type (32 bits for the records, 64 for
// the read slips, which look at values of any size); false for any other
// text. The library's converter takes a minus sign but no plus sign; it is
// as fast as a loop of our own (number_lexer_bench).
template <class Int>
bool lexInteger(std::string_view text, Int& value) {
  if (!text.empty() && text.front() == '+') {
    text.remove_prefix(1);
    if (text.empty() || text.front() < '0' || text.front() > '9') return false;
  }
  const char* const end = text.data() + text.size();
  const auto [ptr, error] = std::from_chars(text.data(), end, value);
  return error == std::errc() && ptr == end;
}

// What one walk over a real's text finds.
struct RealLexeme {
  bool valid = false;
  bool negative = false;
  bool plusSign = false;   // a leading "+", which the library converter does not take
  bool dExponent = false;  // a "D" or "d", which the library converter does not take
  bool nonzero = false;    // a digit other than 0 in the mantissa
  // The digits of the mantissa as an integer, exact while `exact` (at most
  // 18 significant digits), and the power of ten of its last digit, the
  // exponent included (exact while `exact`: at most 3 exponent digits).
  bool exact = true;
  std::uint64_t digits = 0;
  int scale = 0;
  // Digits before the point, zero digits before the first nonzero one, and
  // the exponent (saturated far beyond single precision): where the leading
  // nonzero digit stands, which tells an overflow from an underflow.
  long long whole = 0, zeros = 0, exponent = 0;
};
RealLexeme lexReal(std::string_view text);
inline bool isReal(std::string_view text) { return lexReal(text).valid; }

// The single-precision value of a valid real, correctly rounded.
// exactReal: by one single-precision multiplication or division, when the
// digits make an integer of at most 24 bits and the power of ten is within
// 10 either way (1.5, -0.0032, 2.1E8, 355000.: both are exact
// single-precision values, so one operation rounds the value correctly);
// false otherwise. libraryReal: by std::from_chars, for every valid real,
// an infinity or a zero beyond the range; `scratch` holds the text rewritten
// for it when needed (false only if the converter refused the text).
bool exactReal(const RealLexeme& real, float& value);
bool libraryReal(std::string_view text, const RealLexeme& real, std::string& scratch, float& value);

// The value of a real, the two ways above in one call (the exact one first);
// false when the text is not a real. `lostSize`: see losesItsSize.
bool lexReal(std::string_view text, float& value, std::string& scratch, bool& lostSize);

// A real whose size single precision does not keep: it became infinite, 0
// (from digits that are not all 0) or subnormal. Rounding to seven
// significant digits is how every real is kept and is not told.
bool losesItsSize(const RealLexeme& real, float value);

}  // namespace korvat
