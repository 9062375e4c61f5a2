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

#include <array>
#include <bit>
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

// 10^q = (significand + f) x 2^exponent with 0 <= f < 1 and
// 2^63 <= significand < 2^64: the power truncated to 64 bits.
struct PowerOfTen {
  std::uint64_t significand = 0;
  int exponent = 0;
};

// q = count - s, with s the decimal exponent of the value. The table covers
// every value the listing writes: single-precision values (s from -44 to 39)
// and the direction cosines, quotients of single-precision differences and
// lengths (s down to -83). Other doubles take the general way.
inline constexpr int kMinPower = -40;
inline constexpr int kMaxPower = 100;
extern const std::array<PowerOfTen, kMaxPower - kMinPower + 1> kPowersOfTen64;

// Binary exponents for which the exponent formula below is checked.
inline constexpr int kMinBinary = -330;
inline constexpr int kMaxBinary = 135;

// floor(log10(2^e)), exact from kMinBinary to kMaxBinary: 78913 / 2^18 is
// log10(2) = 0.30103 to the precision that range needs.
constexpr int log10OfPowerOfTwo(int e) { return (e * 78913) >> 18; }

// 128-bit products, which g++ and clang give on 64-bit targets.
__extension__ typedef unsigned __int128 U128;

// |x| of a finite nonzero x correctly rounded to `count` (1..kFastDigitsMax)
// significant digits with integer arithmetic; false where it cannot be sure
// (a tie, or a product within the error of its power of ten from the
// halfway point), and then `out` is unspecified.
[[gnu::always_inline]] inline bool fastDigits(double x, int count, DecimalDigits& out) {
  if (count < 1 || count > kFastDigitsMax) return false;
  // |x| = m x 2^e with 2^52 <= m < 2^53.
  const std::uint64_t bits = std::bit_cast<std::uint64_t>(x) & ~(std::uint64_t{1} << 63);
  // IEEE 754 binary64: 52 fraction bits, 11 exponent bits biased by 1023
  // (1075 with the fraction read as an integer), 0x7ff for infinities and NaNs.
  const int biased = static_cast<int>(bits >> 52);
  std::uint64_t m = bits & ((std::uint64_t{1} << 52) - 1);
  int e = 0;
  if (biased == 0x7ff) return false;
  if (biased == 0) {
    if (m == 0) return false;
    const int shift = std::countl_zero(m) - 11;
    m <<= shift;
    e = -1074 - shift;
  } else {
    m |= std::uint64_t{1} << 52;
    e = biased - 1075;
  }
  if (e + 52 < kMinBinary || e + 52 > kMaxBinary) return false;

  // The decimal exponent s (10^(s-1) <= |x| < 10^s) is s0 or s0 + 1, since
  // 10^(s0-1) <= 2^(e+52) <= |x| < 2^(e+53) < 10^(s0+1). Try s0 + 1 first.
  const int s0 = log10OfPowerOfTwo(e + 52) + 1;
  const int q = count - s0 - 1;
  if (q < kMinPower || q > kMaxPower) return false;
  const PowerOfTen& p = kPowersOfTen64[static_cast<std::size_t>(q - kMinPower)];
  // |x| 10^q = (m x significand + an error below m) x 2^-shift. The product
  // has 116 or 117 bits and the digits before the point at most 30, so the
  // shift is above 64.
  const int shift = -(e + p.exponent);
  if (shift <= 64 || shift > 127) return false;
  U128 product = static_cast<U128>(m) * p.significand;
  std::uint64_t error = m;
  const std::uint64_t low = kPowersOfTen[count - 1];
  const std::uint64_t high = kPowersOfTen[count];
  int s = s0 + 1;
  if ((static_cast<std::uint64_t>(product >> 64) >> (shift - 64)) < low) {
    // Fewer than `count` digits before the point: |x| < 10^s0.
    product *= 10;
    error *= 10;
    s = s0;
  }
  // The digits before the point and the fraction after it, with 64-bit
  // shifts: the point lies in the high half of the product.
  const int point = shift - 64;
  const auto high64 = static_cast<std::uint64_t>(product >> 64);
  const std::uint64_t whole = high64 >> point;
  const U128 fraction = static_cast<U128>(high64 & ((std::uint64_t{1} << point) - 1)) << 64 |
                        static_cast<std::uint64_t>(product);
  const U128 half = static_cast<U128>(std::uint64_t{1} << (point - 1)) << 64;
  std::uint64_t rounded = whole;
  if (fraction > half) {
    ++rounded;
  } else if (fraction + error > half) {
    return false;  // the exact value may lie on either side of the halfway point, or on it
  }
  if (rounded < low || rounded > high) return false;  // cannot happen; never guess
  if (rounded == high) {
    // Rounded up to the next power of ten: one digit fewer.
    rounded = low;
    ++s;
  }
  out = {rounded, s};
  return true;
}

}  // namespace korvat
