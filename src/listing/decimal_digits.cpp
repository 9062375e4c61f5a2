#include "listing/decimal_digits.h"

#include <array>
#include <bit>

namespace korvat {

namespace {

// 128-bit products, which g++ and clang give on 64-bit targets.
__extension__ typedef unsigned __int128 U128;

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
constexpr int kMinPower = -40;
constexpr int kMaxPower = 100;

// An unsigned integer wide enough for 5^kMaxPower and twice the largest
// 5^n the table divides by, little-endian 64-bit limbs, of which the
// first `used` may be nonzero. Only used while the table is built at
// compile time.
struct Big {
  static constexpr std::size_t kLimbs = 6;
  std::array<std::uint64_t, kLimbs> limb{};
  std::size_t used = 1;

  constexpr int bits() const {
    for (std::size_t k = used; k-- > 0;)
      if (limb[k] != 0) return static_cast<int>(k) * 64 + 64 - std::countl_zero(limb[k]);
    return 0;
  }
  constexpr std::uint64_t bit(int i) const { return (limb[static_cast<std::size_t>(i / 64)] >> (i % 64)) & 1U; }
  constexpr void setBit(int i) {
    const auto k = static_cast<std::size_t>(i / 64);
    limb[k] |= std::uint64_t{1} << (i % 64);
    if (k >= used) used = k + 1;
  }
  constexpr void times5() {
    U128 carry = 0;
    for (std::size_t k = 0; k < used; ++k) {
      const U128 t = static_cast<U128>(limb[k]) * 5 + carry;
      limb[k] = static_cast<std::uint64_t>(t);
      carry = t >> 64;
    }
    if (carry != 0) limb[used++] = static_cast<std::uint64_t>(carry);
  }
  // Both have `used` limbs here: the divisor and the rest of a division.
  constexpr bool atLeast(const Big& o) const {
    for (std::size_t k = used > o.used ? used : o.used; k-- > 0;)
      if (limb[k] != o.limb[k]) return limb[k] > o.limb[k];
    return true;
  }
  constexpr void subtract(const Big& o) {
    std::uint64_t borrow = 0;
    for (std::size_t k = 0; k < used; ++k) {
      const std::uint64_t a = limb[k], b = o.limb[k];
      limb[k] = a - b - borrow;
      borrow = (a < b || (a == b && borrow)) ? 1 : 0;
    }
  }
  constexpr void shiftLeft1() {
    if (limb[used - 1] >> 63) ++used;
    for (std::size_t k = used - 1; k > 0; --k) limb[k] = (limb[k] << 1) | (limb[k - 1] >> 63);
    limb[0] <<= 1;
  }
  // The 64 bits from bit `from` upwards (bits below 0 read as zeros).
  constexpr std::uint64_t bitsFrom(int from) const {
    if (from < 0) return limb[0] << -from;
    const auto k = static_cast<std::size_t>(from / 64);
    const int r = from % 64;
    const std::uint64_t next = k + 1 < kLimbs ? limb[k + 1] : 0;
    return r == 0 ? limb[k] : (limb[k] >> r) | (next << (64 - r));
  }
};

// 10^q = 5^q x 2^q: the top 64 bits of 5^q; 10^-n = 2^-n / 5^n: the
// quotient 2^(L+63) / 5^n, 5^n having L bits, which has 64 bits.
constexpr std::array<PowerOfTen, kMaxPower - kMinPower + 1> makePowers() {
  std::array<PowerOfTen, kMaxPower - kMinPower + 1> table{};
  Big five;  // 5^n
  five.limb[0] = 1;
  for (int n = 0; n <= kMaxPower || -n >= kMinPower; ++n) {
    const int length = five.bits();
    if (n <= kMaxPower) table[static_cast<std::size_t>(n - kMinPower)] = {five.bitsFrom(length - 64), n + length - 64};
    if (n >= 1 && -n >= kMinPower) {
      Big rest;
      rest.setBit(length);
      std::uint64_t quotient = 0;
      for (int i = 63; i >= 0; --i) {
        if (rest.atLeast(five)) {
          rest.subtract(five);
          quotient |= std::uint64_t{1} << i;
        }
        rest.shiftLeft1();
      }
      table[static_cast<std::size_t>(-n - kMinPower)] = {quotient, -(length + 63) - n};
    }
    five.times5();
  }
  return table;
}

constexpr auto kPowers = makePowers();

static_assert(kPowers[0 - kMinPower].significand == std::uint64_t{1} << 63 && kPowers[0 - kMinPower].exponent == -63);
static_assert(kPowers[1 - kMinPower].significand == std::uint64_t{10} << 60);
// 10^-1 = 0.0001100110011..._2: the significand is 0xCCCC...CCCC.
static_assert(kPowers[-1 - kMinPower].significand == 0xCCCCCCCCCCCCCCCCULL && kPowers[-1 - kMinPower].exponent == -67);

// floor(log10(2^e)), give or take one; the caller corrects it.
constexpr int log10OfPowerOfTwo(int e) { return (e * 78913) >> 18; }

}  // namespace

bool fastDigits(double x, int count, DecimalDigits& out) {
  if (count < 1 || count > kFastDigitsMax) return false;
  // |x| = m x 2^e with 2^52 <= m < 2^53.
  const std::uint64_t bits = std::bit_cast<std::uint64_t>(x) & ~(std::uint64_t{1} << 63);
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

  const std::uint64_t low = kPowersOfTen[count - 1];
  const std::uint64_t high = kPowersOfTen[count];
  // The decimal exponent s: 10^(s-1) <= |x| < 10^s, first guessed from the
  // binary one; a guess one off shows as too many or too few digits.
  int s = log10OfPowerOfTwo(e + 52) + 1;
  for (int attempt = 0; attempt < 3; ++attempt) {
    const int q = count - s;
    if (q < kMinPower || q > kMaxPower) return false;
    const PowerOfTen& p = kPowers[static_cast<std::size_t>(q - kMinPower)];
    // |x| 10^q = (m x significand + an error below m) x 2^-shift.
    const int shift = -(e + p.exponent);
    if (shift < 1 || shift > 127) return false;
    const U128 product = static_cast<U128>(m) * p.significand;
    const U128 whole = product >> shift;
    if (whole > high) {
      ++s;
      continue;
    }
    const U128 fraction = product & ((static_cast<U128>(1) << shift) - 1);
    const U128 half = static_cast<U128>(1) << (shift - 1);
    auto rounded = static_cast<std::uint64_t>(whole);
    if (fraction > half) {
      ++rounded;
    } else if (fraction + m > half) {
      return false;  // the exact value may lie on either side of the halfway point, or on it
    }
    if (rounded < low) {
      --s;
      continue;
    }
    if (rounded > high) {
      ++s;
      continue;
    }
    if (rounded == high) {
      // Rounded up to the next power of ten: one digit fewer.
      rounded = low;
      ++s;
    }
    out = {rounded, s};
    return true;
  }
  return false;
}

}  // namespace korvat
