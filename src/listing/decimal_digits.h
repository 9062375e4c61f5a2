// A real rounded to a few significant decimal digits, the core of every
// value cell of the listing (G14.7 and 1PG14.6 keep 7 digits).
//
// The field editors get their digits from the standard library's
// conversion, which is exact for any value and any digit count, and slow.
// This is the fast way for the few digits of a value cell: the value's
// binary significand times a 64-bit power of ten, in 128-bit integer
// arithmetic. It gives up (returns false) when the product lies so close to
// the halfway point between two roundings that the error of the power of
// ten could decide it; the caller then takes the general way.
#pragma once

#include <cstdint>

namespace korvat {

// |x| = 0.d1d2...dn x 10^exponent with value = d1d2...dn (n digits, d1 not 0);
// zero is value 0, exponent 0.
struct DecimalDigits {
  std::uint64_t value = 0;
  int exponent = 0;
};

// Largest digit count that the fast way takes.
inline constexpr int kFastDigitsMax = 9;

// |x| of a finite nonzero x correctly rounded to `count` (1..kFastDigitsMax)
// significant digits with integer arithmetic; false where it cannot be sure
// (a tie, or a product within the error of its power of ten from the
// halfway point), and then `out` is unspecified.
bool fastDigits(double x, int count, DecimalDigits& out);

// 10^n for n in 0..19.
inline constexpr std::uint64_t kPowersOfTen[20] = {1ULL,
                                                   10ULL,
                                                   100ULL,
                                                   1000ULL,
                                                   10000ULL,
                                                   100000ULL,
                                                   1000000ULL,
                                                   10000000ULL,
                                                   100000000ULL,
                                                   1000000000ULL,
                                                   10000000000ULL,
                                                   100000000000ULL,
                                                   1000000000000ULL,
                                                   10000000000000ULL,
                                                   100000000000000ULL,
                                                   1000000000000000ULL,
                                                   10000000000000000ULL,
                                                   100000000000000000ULL,
                                                   1000000000000000000ULL,
                                                   10000000000000000000ULL};

}  // namespace korvat
