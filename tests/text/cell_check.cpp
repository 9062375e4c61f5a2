// The value cells written from digits rounded with integer arithmetic
// against the same cells written by the general edit, on a large
// deterministic sample: single-precision values of every exponent, direction
// cosines (doubles in [-1, 1], down to the tiniest), arbitrary doubles, and
// values a few steps from the halfway points between two roundings and from
// the powers of ten, where the integer arithmetic must see that it cannot be
// sure. Any difference is a fault of the fast way.
//
// The number of values of each part is given on the command line
// (--values=N): the build registers each part with its share of the sample
// its preset asks for.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

#include "text/decimal_digits.h"
#include "text/number_edits.h"

namespace korvat {
namespace {

std::int64_t gValues = 100000;

// A deterministic generator (splitmix64): the same values on every machine.
class Bits {
 public:
  explicit Bits(std::uint64_t seed) : state_(seed) {}
  std::uint64_t next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
  }
  std::uint64_t below(std::uint64_t n) { return next() % n; }

 private:
  std::uint64_t state_;
};

// Compares the two ways on every value the source gives, in both cell forms
// for single-precision values; counts the values the integer arithmetic took.
class Comparison {
 public:
  void check(double x, CellForm form) {
    Cell fast, general;
    setValueCell(fast, x, form);
    setValueCellByGeneralEdit(general, x, form);
    ++checked_;
    DecimalDigits unused;
    if (x != 0.0 && fastDigits(x, form == CellForm::G14_7 ? 7 : 6, unused)) ++tookFastWay_;
    if (fast.whole() == general.whole() && fast.length == general.length) return;
    if (++mismatches_ <= 20) {
      char bits[40];
      std::snprintf(bits, sizeof bits, "%016llX", static_cast<unsigned long long>(std::bit_cast<std::uint64_t>(x)));
      ADD_FAILURE() << (form == CellForm::G14_7 ? "G14.7" : "1PG14.6") << " of " << bits << " ("
                    << std::to_string(x) << "): general \"" << general.whole() << "\", fast \"" << fast.whole()
                    << "\" (lengths " << int(general.length) << ", " << int(fast.length) << ")";
    }
  }

  // At least `share` of the values must have taken the fast way: a fast way
  // that always gives up would agree with everything and speed up nothing.
  void expectFastShare(double share) const {
    EXPECT_EQ(mismatches_, 0);
    ASSERT_GT(checked_, 0);
    const double taken = static_cast<double>(tookFastWay_) / static_cast<double>(checked_);
    EXPECT_GE(taken, share) << tookFastWay_ << " of " << checked_ << " values took the fast way";
    std::printf("%lld values, %.6f%% by the fast way, %lld differences\n", static_cast<long long>(checked_),
                100.0 * taken, static_cast<long long>(mismatches_));
  }

 private:
  std::int64_t checked_ = 0;
  std::int64_t tookFastWay_ = 0;
  std::int64_t mismatches_ = 0;
};

// Single-precision values: every biased exponent in turn (0 gives the
// subnormals), a random significand and sign; each in both forms.
TEST(FastValueCells, SinglePrecisionOfEveryExponent) {
  Bits bits(1);
  Comparison c;
  for (std::int64_t i = 0; i < gValues; i += 2) {
    const auto exponent = static_cast<std::uint32_t>(i / 2 % 255);
    const auto word = static_cast<std::uint32_t>(bits.next());
    const float f = std::bit_cast<float>((word & 0x807FFFFFU) | (exponent << 23));
    c.check(f, CellForm::G14_7);
    c.check(f, CellForm::PG14_6);
  }
  c.expectFastShare(0.99);
}

// Direction cosines: doubles in [-1, 1] of every binary exponent down to the
// subnormals, and quotients of single-precision differences by the length,
// as the element geometry makes them.
TEST(FastValueCells, DirectionCosines) {
  Bits bits(2);
  Comparison c;
  for (std::int64_t i = 0; i < gValues; ++i) {
    double x = 0.0;
    if (i % 2 == 0) {
      const std::uint64_t exponent = bits.below(1023);  // biased 0 .. 1022: below 1
      const std::uint64_t word = bits.next();
      x = std::bit_cast<double>((word & 0x800FFFFFFFFFFFFFULL) | (exponent << 52));
    } else {
      float d[3];
      for (float& v : d) {
        const auto scale = static_cast<int>(bits.below(60)) - 30;
        v = std::ldexp(static_cast<float>(bits.below(1 << 24)), scale) * (bits.below(2) ? 1.0f : -1.0f);
      }
      const double length = std::sqrt(double(d[0]) * d[0] + double(d[1]) * d[1] + double(d[2]) * d[2]);
      if (length == 0.0) continue;
      x = d[bits.below(3)] / length;
    }
    c.check(x, CellForm::G14_7);
  }
  // Most tiny doubles lie below the table of powers of ten (as no cosine of
  // single-precision coordinates can): only the quotients must take the
  // fast way.
  c.expectFastShare(0.45);
}

// Arbitrary finite doubles: the general way where the table ends.
TEST(FastValueCells, ArbitraryDoubles) {
  Bits bits(3);
  Comparison c;
  for (std::int64_t i = 0; i < gValues; ++i) {
    double x = std::bit_cast<double>(bits.next());
    if (!std::isfinite(x)) x = 0.0;
    c.check(x, i % 2 ? CellForm::G14_7 : CellForm::PG14_6);
  }
  c.expectFastShare(0.05);
}

// Values next to the halfway points between two 6- or 7-digit roundings and
// next to the powers of ten, a few steps either side, in single and double
// precision: ties, values just off a tie, and values that round up to the
// next power of ten.
TEST(FastValueCells, NextToRoundingBoundaries) {
  Bits bits(4);
  Comparison c;
  for (std::int64_t i = 0; i < gValues; ++i) {
    const bool six = bits.below(2) != 0;
    const std::uint64_t low = six ? 100000 : 1000000;
    const auto k = static_cast<int>(bits.below(80)) - 50;
    double halfway = 0.0;
    if (bits.below(4) == 0)
      halfway = (static_cast<double>(low) * 10.0 - 0.5) * std::pow(10.0, k);  // rounds up to a power of ten
    else
      halfway = (static_cast<double>(low + bits.below(low * 9)) + 0.5) * std::pow(10.0, k);
    const auto steps = static_cast<int>(bits.below(7)) - 3;
    double x = 0.0;
    if (bits.below(2)) {
      float f = static_cast<float>(halfway);
      for (int s = 0; s < std::abs(steps); ++s) f = std::nextafter(f, steps < 0 ? 0.0f : 1e38f);
      x = f;
    } else {
      x = halfway;
      for (int s = 0; s < std::abs(steps); ++s) x = std::nextafter(x, steps < 0 ? 0.0 : 1e300);
    }
    if (bits.below(2)) x = -x;
    c.check(x, six ? CellForm::PG14_6 : CellForm::G14_7);
  }
  c.expectFastShare(0.5);
}

}  // namespace
}  // namespace korvat

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  for (int i = 1; i < argc; ++i)
    if (std::strncmp(argv[i], "--values=", 9) == 0) korvat::gValues = std::atoll(argv[i] + 9);
  return RUN_ALL_TESTS();
}
