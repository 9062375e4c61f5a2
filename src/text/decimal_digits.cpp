// The table of powers of ten of the fast digits, built when the program is
// compiled, and the checks that it and the exponent formula are right.
#include "text/decimal_digits.h"

#include <bit>

namespace korvat {

namespace {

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

}  // namespace

constexpr std::array<PowerOfTen, kMaxPower - kMinPower + 1> kPowersOfTen64 = makePowers();

namespace {

constexpr const auto& kPowers = kPowersOfTen64;

static_assert(kPowers[0 - kMinPower].significand == std::uint64_t{1} << 63 && kPowers[0 - kMinPower].exponent == -63);
static_assert(kPowers[1 - kMinPower].significand == std::uint64_t{10} << 60);
// 10^-1 = 0.0001100110011..._2: the significand is 0xCCCC...CCCC.
static_assert(kPowers[-1 - kMinPower].significand == 0xCCCCCCCCCCCCCCCCULL && kPowers[-1 - kMinPower].exponent == -67);

// floor(log2(10^k)) for |k| <= kMaxPower; 10^k is a power of two only for
// k = 0, so for k < 0 it is -(floor(log2(10^-k)) + 1).
constexpr int log2OfPowerOfTen(int k) {
  if (k >= 0) return kPowers[static_cast<std::size_t>(k - kMinPower)].exponent + 63;
  return -(kPowers[static_cast<std::size_t>(-k - kMinPower)].exponent + 63) - 1;
}

constexpr bool log10OfPowerOfTwoIsExact() {
  for (int e = kMinBinary; e <= kMaxBinary; ++e) {
    const int k = log10OfPowerOfTwo(e);
    if (k < -kMaxPower || k + 1 > kMaxPower) return false;
    // 10^k <= 2^e < 10^(k+1)
    const bool lowOk = k == 0 ? e >= 0 : log2OfPowerOfTen(k) < e;
    const bool highOk = k + 1 == 0 ? e < 0 : log2OfPowerOfTen(k + 1) >= e;
    if (!lowOk || !highOk) return false;
  }
  return true;
}
static_assert(log10OfPowerOfTwoIsExact());

}  // namespace

}  // namespace korvat
