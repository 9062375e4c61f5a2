// The layout writer's numeric edits against gfortran's formatted output,
// over many random values and edit items. gfortran implements the same edit
// descriptors with correctly rounded conversions, so any disagreement is a
// fault on one side worth a look.
//
// Reals are handed to gfortran as double precision carrying the exact binary
// value: gfortran 12 picks the wrong G form for some single-precision values
// just below a power of ten, which its double-precision editing does not do.
// Negative zero is left out (this program writes it without a minus sign).
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "text/layout.h"
#include "support/temp_dir.h"
#include "text/fields.h"

namespace korvat {
namespace {

struct Case {
  char kind;     // I F E P(1PE) G Q(1PG)
  int w, d;      // d: digits, or m for Iw.m (-1: none)
  std::int32_t i;
  double x;
};

std::string editText(const Case& c) {
  std::ostringstream s;
  switch (c.kind) {
    case 'I': s << 'I' << c.w; if (c.d >= 0) s << '.' << c.d; break;
    case 'F': s << 'F' << c.w << '.' << c.d; break;
    case 'E': s << 'E' << c.w << '.' << c.d; break;
    case 'P': s << "1PE" << c.w << '.' << c.d; break;
    case 'G': s << 'G' << c.w << '.' << c.d; break;
    default: s << "1PG" << c.w << '.' << c.d; break;
  }
  return s.str();
}

std::string ours(const Case& c) {
  switch (c.kind) {
    case 'I': return formatInt(c.i, c.w, c.d);
    case 'F': return formatFixed(c.x, c.w, c.d);
    case 'E': return formatExp(c.x, c.w, c.d, false);
    case 'P': return formatExp(c.x, c.w, c.d, true);
    case 'G': return formatGeneral(c.x, c.w, c.d, false);
    default: return formatGeneral(c.x, c.w, c.d, true);
  }
}

// Values of the kinds the listing meets: arbitrary single-precision bit
// patterns, short decimals, values next to powers of ten (where rounding
// changes the form of G), direction cosines, and the odd non-finite value.
class ValueSource {
 public:
  explicit ValueSource(std::uint32_t seed) : rng_(seed) {}

  double next() {
    switch (pick(8)) {
      case 0: {
        float f;
        do {
          f = std::bit_cast<float>(static_cast<std::uint32_t>(rng_()));
        } while (!std::isfinite(f));
        return f;
      }
      case 1:
      case 2: {  // a short decimal, as typed in a structure file
        double m = static_cast<double>(pick(10000000));
        double v = m * std::pow(10.0, pick(17) - 10);
        return sign(static_cast<float>(v));
      }
      case 3: {  // next to a power of ten, a few steps either side
        float p = static_cast<float>(std::pow(10.0, pick(21) - 10));
        for (int k = pick(5); k > 0; --k) p = std::nextafter(p, 0.0f);
        for (int k = pick(5); k > 0; --k) p = std::nextafter(p, 1e30f);
        return sign(p);
      }
      case 4: {  // a direction cosine
        std::uniform_real_distribution<double> u(-1.0, 1.0);
        return u(rng_);
      }
      case 5: {  // a value that rounds to a tie or to zero in short fields
        double v = static_cast<double>(pick(2000)) / 1024.0;
        return pick(2) ? v : -v / 1000.0;
      }
      case 6: {  // double precision within the two-digit exponent range
        std::uniform_real_distribution<double> e(-90.0, 90.0);
        return sign(std::pow(10.0, e(rng_)));
      }
      default: {
        const double special[] = {0.0, 1.0, -1.0, 2.0, 1.0e12, -1.0e12,
                                  std::numeric_limits<double>::infinity(),
                                  -std::numeric_limits<double>::infinity(),
                                  std::numeric_limits<double>::quiet_NaN()};
        return special[pick(9)];
      }
    }
  }

  int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
  std::int32_t anyInt() {
    switch (pick(4)) {
      case 0: return static_cast<std::int32_t>(rng_());
      case 1: return std::numeric_limits<std::int32_t>::min();
      default: return pick(200001) - 100000;
    }
  }

 private:
  double sign(double v) { return pick(2) ? v : -v; }
  std::mt19937 rng_;
};

std::vector<Case> makeCases(std::uint32_t seed, int n) {
  ValueSource src(seed);
  std::vector<Case> cases;
  const char kinds[] = {'I', 'F', 'E', 'P', 'G', 'Q'};
  for (int k = 0; k < n; ++k) {
    Case c{};
    c.kind = kinds[src.pick(6)];
    if (c.kind == 'I') {
      c.w = 1 + src.pick(12);
      c.d = src.pick(3) == 0 ? src.pick(c.w + 1) : -1;
      c.i = src.anyInt();
    } else {
      c.x = src.next();
      if (c.x == 0.0) c.x = 0.0;  // no negative zero
      if (c.kind == 'F') {
        c.w = 1 + src.pick(25);
        c.d = src.pick(11);
      } else {
        c.w = (c.kind == 'G' || c.kind == 'Q') ? 6 + src.pick(15) : 1 + src.pick(20);
        c.d = 1 + src.pick(9);
      }
    }
    cases.push_back(c);
  }
  return cases;
}

std::string hexBits(double x) {
  char buf[17];
  std::snprintf(buf, sizeof buf, "%016llX",
                static_cast<unsigned long long>(std::bit_cast<std::uint64_t>(x)));
  return buf;
}

TEST(LayoutAgainstGfortran, NumericEditsAgreeOnRandomValues) {
#ifndef KORVAT_FORMAT_ORACLE
  GTEST_SKIP() << "gfortran was not found when the tests were configured";
#else
  testing::TempDir dir;
  const std::vector<Case> cases = makeCases(20261216u, 40000);
  const std::string in = dir.str() + "/cases.txt";
  const std::string out = dir.str() + "/oracle.txt";
  {
    std::ofstream f(in);
    for (const Case& c : cases)
      f << editText(c) << ' ' << (c.kind == 'I' ? "i " + std::to_string(c.i) : "r " + hexBits(c.x))
        << '\n';
    ASSERT_TRUE(f.good());
  }
  const std::string cmd = std::string("\"") + KORVAT_FORMAT_ORACLE + "\" < \"" + in + "\" > \"" + out + "\"";
  ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;

  std::ifstream f(out);
  std::string line;
  int mismatches = 0;
  std::size_t k = 0;
  for (; std::getline(f, line) && k < cases.size(); ++k) {
    const Case& c = cases[k];
    const std::string expected = line.substr(1, line.size() - 2);
    const std::string got = ours(c);
    if (got != expected && ++mismatches <= 20) {
      ADD_FAILURE() << editText(c) << " of " << (c.kind == 'I' ? std::to_string(c.i) : hexBits(c.x))
                    << " (" << c.x << "): gfortran \"" << expected << "\", layout writer \"" << got
                    << "\"";
    }
  }
  EXPECT_EQ(k, cases.size()) << "the reference formatter stopped early";
  EXPECT_EQ(mismatches, 0);
#endif
}

}  // namespace
}  // namespace korvat
