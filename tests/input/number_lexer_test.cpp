// The numbers of the structure file have one grammar: the reader takes a
// value as a number exactly when the read slips, looking at the lines around
// a block's end, see one; and a real beyond single precision becomes an
// infinity or a zero by its size, however its digits are written.
#include "input/number_lexer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "input/reader.h"
#include "input/slips.h"

namespace korvat {
namespace {

bool readerTakes(const std::string& text, bool integer) {
  StructureReader reader("t.dat", text + "\n");
  std::int32_t i = 0;
  float f = 0.0f;
  return reader.read({integer ? ReadItem::integer(i) : ReadItem::real(f)}) == ReadStatus::Complete;
}

TEST(NumberLexer, ReaderAndReadSlipsTakeTheSameNumbers) {
  const char* const texts[] = {"7",    "+7",   "-7",   "007",  "+-5",   "-+5",  "--5",   "+",     "-",
                               "1.",   ".5",   "-.5",  "+.5e1", "1e",   "1e+",  "1.5+3", "1D3",   "2d-1",
                               "1.E2", ".",    ".e1",  "e1",   "NaN",   "Inf",  "0x1p3", "1q3",   "1.2.3",
                               "2147483647", "-2147483648", "1e0009"};
  for (const std::string t : texts) {
    SCOPED_TRACE(t);
    const bool integer = readerTakes(t, true);
    EXPECT_EQ(slips::isInteger(t), integer);
    EXPECT_EQ(isReal(t), readerTakes(t, false));
    // Every integer is a real too.
    if (integer) {
      EXPECT_TRUE(isReal(t));
    }
  }
}

struct SizeCase {
  const char* text;
  float value;  // an infinity, 0, or the value itself
  bool losesSize;
};

class RealSize : public ::testing::TestWithParam<SizeCase> {};

TEST_P(RealSize, BeyondSinglePrecisionByTheLeadingDigit) {
  const SizeCase& c = GetParam();
  const RealLexeme real = lexReal(c.text);
  ASSERT_TRUE(real.valid);
  float v = 0.0f;
  std::string scratch;
  if (!exactReal(real, v)) {
    ASSERT_TRUE(libraryReal(c.text, real, scratch, v));
  }
  EXPECT_EQ(v, c.value);
  EXPECT_EQ(std::signbit(v), std::signbit(c.value));
  EXPECT_EQ(losesItsSize(real, v), c.losesSize);
}

constexpr float kInfSingle = INFINITY;

INSTANTIATE_TEST_SUITE_P(
    Edges, RealSize,
    ::testing::Values(SizeCase{"1e39", kInfSingle, true}, SizeCase{"-1D39", -kInfSingle, true},
                      // Leading zeros and integer digits move the leading digit.
                      SizeCase{"0.0001e42", 1e38f, false}, SizeCase{"10000e35", kInfSingle, true},
                      SizeCase{"0.0000000001e49", kInfSingle, true}, SizeCase{"1000000e-52", 0.0f, true},
                      SizeCase{"-0.000001e-40", -0.0f, true}, SizeCase{"0.00001e-40", 1e-45f, true},
                      SizeCase{"1e-38", 1e-38f, true}, SizeCase{"1.2e-38", 1.2e-38f, false},
                      // Zero digits stay a zero of any exponent, and keep their size.
                      SizeCase{"0.000e-99999", 0.0f, false}, SizeCase{"-0e99999", -0.0f, false},
                      // The exact form and the library agree on its edges.
                      SizeCase{"16777217", 16777216.0f, false}, SizeCase{"9999999E10", 9999999e10f, false},
                      SizeCase{"1.E-10", 1e-10f, false}, SizeCase{"+2.5d-3", 2.5e-3f, false}));

}  // namespace
}  // namespace korvat
