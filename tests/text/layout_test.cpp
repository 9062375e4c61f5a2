/*
 * Checks number and line formatting by comparing whole strings, so blanks and column positions
 * count as much as digits. The first half formats single values: real edits go through a small
 * parser of edit strings, while integers, non-finite values, compaction and 24-character cells
 * call the library directly. The second half sends layouts through a fixture whose destination
 * feeds a string sink, which shows the joined effect of edits, tabs, slashes and line ends. Order
 * matters there, because an open line and its column carry over from one write to the next within
 * a test.
 */
#include "text/layout.h"
#include "text/fields.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace korvat {
namespace {

// --- single fields ---------------------------------------------------------

struct FieldCase {
  const char* edit;
  double value;
  const char* expected;
};

// Turns an edit string into a formatter call: "1PE10.3" sets scaled, leaves "E10.3", and gives w =
// 10 and d = 3. The edit must contain a point: without one, find() + 1 wraps to 0 and stoi throws
// on the leading letter.
std::string field(const std::string& edit, double v) {
  // edit: "F6.2", "1PE10.3", "G14.7", "E14.7", "1PG14.6"
  bool scaled = edit.rfind("1P", 0) == 0;
  std::string e = scaled ? edit.substr(2) : edit;
  char kind = e[0];
  // stoi stops at the first character that is not a digit, so "10.3" yields the width 10.
  int w = std::stoi(e.substr(1));
  int d = std::stoi(e.substr(e.find('.') + 1));
  switch (kind) {
    // A "1P" prefix has no effect on F, since scaled is not passed on here.
    case 'F': return formatFixed(v, w, d);
    case 'E': return formatExp(v, w, d, scaled);
    default: return formatGeneral(v, w, d, scaled);
  }
}

TEST(LayoutFields, RealEditsGiveTheDocumentedTexts) {
  // These two floats sit just below a power of ten, and rounding to seven digits must not carry
  // them over it: 99999.99 stays in fixed form and 0.9999999E-01 in exponent form.
  const float f99999 = 99999.99f;
  const float f0099 = 0.099999994f;
  // A G field in fixed form ends in four blanks where the exponent would stand, so G14.7 leaves
  // ten columns for the number and G8.7 just four, too few for -9406.98. The zero before the point
  // is dropped when the width is short: 0.5 is "0.500" in F5.3 but ".500" in F4.3. A negative
  // value that rounds to zero keeps its minus, while -0.0 loses it.
  const FieldCase cases[] = {
      {"F10.2", 1.5, "      1.50"},
      {"F5.0", 12.0, "  12."},
      {"F6.2", -0.001, " -0.00"},
      {"F6.2", -0.0, "  0.00"},
      {"F4.3", 0.5, ".500"},
      {"F5.3", 0.5, "0.500"},
      {"F5.3", -0.5, "-.500"},
      {"F3.1", 123.0, "***"},
      {"F10.2", -1.25, "     -1.25"},  // a tie goes to even on the exact binary value
      {"F10.2", 0.125, "      0.12"},
      {"1PE10.3", 1.5e4, " 1.500E+04"},
      {"1PE10.3", 0.0, " 0.000E+00"},
      {"1PE10.3", -0.5, "-5.000E-01"},
      {"1PE10.3", -0.0, " 0.000E+00"},
      {"1PE8.3", 1.5e4, "********"},
      {"E14.7", 2.1e8, " 0.2100000E+09"},
      {"E13.7", 2.1e8, "0.2100000E+09"},
      {"E12.7", 2.1e8, ".2100000E+09"},
      {"G14.7", 0.0, "  0.000000    "},
      {"G14.7", -0.0, "  0.000000    "},
      {"G14.7", 1.5, "  1.500000    "},
      {"G14.7", 0.1f, " 0.1000000    "},
      {"G14.7", 123.4567f, "  123.4567    "},
      {"G8.7", -9406.98f, "********"},  // the fixed part does not fit: the whole field
      {"G14.7", 2.1e8, " 0.2100000E+09"},
      {"G14.7", 0.05f, " 0.5000000E-01"},
      {"G14.7", -2.0, " -2.000000    "},
      {"G14.7", f99999, "  99999.99    "},
      {"G14.7", f0099, " 0.9999999E-01"},
      {"G14.7", 9999999.6, " 0.1000000E+08"},  // rounds up to 10^7: exponent form
      {"G14.7", 1.0e12f, " 0.1000000E+13"},
      {"G14.7", 1.0e-8, " 0.1000000E-07"},
      {"1PG14.6", 0.002, "  2.000000E-03"},
      {"1PG14.6", 7.85, "   7.85000    "},
      {"1PG15.7", 0.0, "   0.000000    "},
      {"1PG15.7", 1.0e12f, "  1.0000000E+12"},
      {"1PG15.7", -2.5e-5, " -2.5000000E-05"},
  };
  for (const auto& c : cases) EXPECT_EQ(field(c.edit, c.value), c.expected) << c.edit << " of " << c.value;
}

// Non-finite values are right-justified in the full width, without the four trailing blanks of a
// fixed G field. The long word appears at width 14 and the short one at 5; a width too small for
// the short word gives asterisks.
TEST(LayoutFields, NaNAndInfinities) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  EXPECT_EQ(formatGeneral(nan, 14, 7, false), "           NaN");
  EXPECT_EQ(formatGeneral(inf, 14, 7, false), "      Infinity");
  EXPECT_EQ(formatGeneral(-inf, 14, 7, false), "     -Infinity");
  EXPECT_EQ(formatFixed(inf, 5, 1), "  Inf");
  EXPECT_EQ(formatFixed(-inf, 4, 1), "-Inf");
  EXPECT_EQ(formatFixed(-inf, 3, 1), "***");
  EXPECT_EQ(formatFixed(nan, 2, 1), "**");
}

TEST(LayoutFields, IntegersAndWidths) {
  EXPECT_EQ(formatInt(1234, 3), "***");
  EXPECT_EQ(formatInt(10, 1), "*");
  // The third argument is a minimum number of digits, met with leading zeros.
  EXPECT_EQ(formatInt(5, 2, 2), "05");
  EXPECT_EQ(formatInt(-7, 4), "  -7");
  // The smallest 32-bit integer has no positive counterpart in its type, so a plain negation
  // before extracting digits would overflow.
  EXPECT_EQ(formatInt(std::numeric_limits<std::int32_t>::min(), 11), "-2147483648");
  // The width includes the minus sign, so -100 needs 4 columns where 100 needs 3.
  const std::pair<std::int32_t, int> widths[] = {{0, 1},  {9, 1},   {10, 2},  {99, 2},  {100, 3},
                                                 {-1, 2}, {-7, 2},  {-100, 4}, {2147483647, 10},
                                                 {std::numeric_limits<std::int32_t>::min(), 11}};
  for (auto [n, w] : widths) EXPECT_EQ(intWidth(n), w) << n;
}

TEST(LayoutFields, Compaction) {
  // Compaction drops leading blanks and the zeros that end the fraction, keeps the point, and
  // moves the exponent up: "  2.000000E-03" becomes "2.E-03". Text without a point, such as "12"
  // or "****", stays as it is.
  const std::pair<const char*, const char*> cases[] = {
      {"  1.500000    ", "1.5"},      {"  0.000000    ", "0."},      {" -2.000000    ", "-2."},
      {" 0.5000000E-01", "0.5E-01"},  {"  2.000000E-03", "2.E-03"}, {" 0.2100000E+09", "0.21E+09"},
      {"****", "****"},               {"-0.5000000", "-0.5"},       {"  100.0000    ", "100."},
      {"", ""},                       {"12", "12"},
  };
  for (auto [in, out] : cases) {
    std::string s = in;
    // Compaction works in place and must keep the length, so both input and expected text are
    // padded to 24.
    s.resize(24, ' ');
    compactNumberText(s);
    std::string want = out;
    want.resize(24, ' ');
    EXPECT_EQ(s, want) << in;
  }
  EXPECT_EQ(valueCell(2.1e8), std::string("0.21E+09").append(16, ' '));
  EXPECT_EQ(valueCell(0.002, CellForm::PG14_6), std::string("2.E-03").append(18, ' '));
  EXPECT_EQ(unavailableCell(), std::string("****").append(20, ' '));
}

// The cells the tables keep and refill: the compacted text at the left of
// 24 characters, its length without the trailing blanks. Ties, values that
// round up to a power of ten and non-finite values are among them, as the
// fast digits leave those to the general edit.
TEST(LayoutFields, ValueCellsInBothForms) {
  struct CellCase {
    double value;
    CellForm form;
    const char* text;
  };
  const CellCase cases[] = {
      {0.005f, CellForm::G14_7, "0.5E-02"},
      {0.0, CellForm::G14_7, "0."},
      {-0.0, CellForm::G14_7, "0."},
      {2.5f, CellForm::G14_7, "2.5"},
      {0.6, CellForm::G14_7, "0.6"},
      {1.0e-8, CellForm::G14_7, "0.1E-07"},
      {-2.0, CellForm::G14_7, "-2."},
      {123.4567f, CellForm::G14_7, "123.4567"},
      {355000.0f, CellForm::G14_7, "355000."},
      {-1234567.0f, CellForm::G14_7, "-1234567."},
      {1.0e12f, CellForm::G14_7, "0.1E+13"},
      {9999999.6, CellForm::G14_7, "0.1E+08"},            // rounds up to 10^7
      {0.099999994f, CellForm::G14_7, "0.9999999E-01"},
      {12345675.0f, CellForm::G14_7, "0.1234568E+08"},    // a tie: to the even digit
      {std::numeric_limits<double>::quiet_NaN(), CellForm::G14_7, "NaN"},
      {-std::numeric_limits<double>::infinity(), CellForm::G14_7, "-Infinity"},
      {0.002f, CellForm::PG14_6, "2.E-03"},
      {7.85f, CellForm::PG14_6, "7.85"},
      {-0.5, CellForm::PG14_6, "-0.5"},
      {2.1e8f, CellForm::PG14_6, "2.1E+08"},
      {123456.5, CellForm::PG14_6, "123456."},             // a tie in six digits
      {999999.5, CellForm::PG14_6, "9.999995E+05"},        // six digits reach 10^6, seven do not
  };
  for (const CellCase& c : cases) {
    Cell cell;
    setValueCell(cell, c.value, c.form);
    std::string whole = c.text;
    whole.resize(kCellWidth, ' ');
    EXPECT_EQ(cell.whole(), whole) << c.value;
    EXPECT_EQ(cell.trimmed(), c.text) << c.value;
  }
  // One cell is filled twice here: its trimmed length must grow from the 3 characters of "1.5" to
  // the 4 of "****".
  Cell cell;
  setValueCell(cell, 1.5);
  setUnavailableCell(cell);
  EXPECT_EQ(cell.whole(), std::string("****").append(20, ' '));
  EXPECT_EQ(cell.trimmed(), "****");
}

// --- whole writes ------------------------------------------------------------
//
// Each layout is a named constant, as in the program: clang 14 crashes while
// generating code for a layout materialised inside a call's arguments.

class LayoutWrite : public ::testing::Test {
 protected:
  // The sink is declared before dest because members are constructed in that order and dest is
  // built from it. Clearing sink.text between checks empties the collected text but does not reset
  // dest.
  StringSink sink;
  Destination dest{sink};
};

TEST_F(LayoutWrite, SlashesAndOpenLines) {
  {
    static constexpr auto layout = R"(/ A)"_layout;
    write(dest, layout, {"text"});
  }
  EXPECT_EQ(sink.text, "\ntext\n");
  sink.text.clear();
  {
    // The $ leaves the line open, so the slash that starts the next write ends "abc" instead of
    // producing an empty line as it did above.
    static constexpr auto layout = R"("abc" $)"_layout;
    write(dest, layout);
  }
  {
    static constexpr auto layout = R"(/ A)"_layout;
    write(dest, layout, {"text"});
  }
  EXPECT_EQ(sink.text, "abc\ntext\n");
  sink.text.clear();
  {
    // Two slashes give two empty lines, the last slash ends "x", and the end of the write closes
    // one more empty line.
    static constexpr auto layout = R"(/ / "x" /)"_layout;
    write(dest, layout);
  }
  EXPECT_EQ(sink.text, "\n\nx\n\n");
}

TEST_F(LayoutWrite, TabsOverwriteAndPositioningNeverLengthens) {
  {
    // Columns count from 1, so T3 puts "XY" over "cd". The closing 5X moves past the end, but
    // nothing is written there and no blanks are added.
    static constexpr auto layout = R"("abcdef" T3 "XY" 5X)"_layout;
    write(dest, layout);
  }
  EXPECT_EQ(sink.text, "abXYef\n");
  sink.text.clear();
  {
    static constexpr auto layout = R"(T5 "x" T2 "y")"_layout;
    write(dest, layout);
  }
  EXPECT_EQ(sink.text, " y  x\n");
}

// The line's storage is reused from line to line: columns skipped on a new
// line are blanks, never characters left from a longer line before it.
TEST_F(LayoutWrite, SkippedColumnsAreBlankAfterALongerLine) {
  {
    static constexpr auto layout = R"("abcdefghij")"_layout;
    write(dest, layout);
  }
  {
    static constexpr auto layout = R"(T5 "x")"_layout;
    write(dest, layout);
  }
  {
    static constexpr auto layout = R"("0123456789")"_layout;
    write(dest, layout);
  }
  {
    static constexpr auto layout = R"(3X "y" T9 "z")"_layout;
    write(dest, layout);
  }
  {
    static constexpr auto layout = R"("0123456789")"_layout;
    write(dest, layout);
  }
  writeFree(dest, {"ab"});
  EXPECT_EQ(sink.text, "abcdefghij\n    x\n0123456789\n   y    z\n0123456789\n ab\n");
}

// An empty text placed with T still makes the line reach its column, as
// the listing has always been written.
TEST_F(LayoutWrite, AnEmptyTextAfterATabLengthensTheLine) {
  {
    // T6 followed by an empty text gives five characters, "ab" and three blanks.
    static constexpr auto layout = R"("ab" T6 A)"_layout;
    write(dest, layout, {""});
  }
  EXPECT_EQ(sink.text, "ab   \n");
}

TEST_F(LayoutWrite, OpenLineKeepsItsColumn) {
  {
    static constexpr auto layout = R"("D:" $)"_layout;
    write(dest, layout);
  }
  {
    // After "D:1" the 3X moves to column 7 without adding blanks. That position must survive the
    // end of the write, so that the 2 lands in column 7.
    static constexpr auto layout = R"(I1 3X $)"_layout;
    write(dest, layout, {1});
  }
  {
    static constexpr auto layout = R"(I1 3X $)"_layout;
    write(dest, layout, {2});
  }
  {
    static constexpr auto layout = R"(/ "next")"_layout;
    write(dest, layout);
  }
  EXPECT_EQ(sink.text, "D:1   2\nnext\n");
}

TEST_F(LayoutWrite, LiteralsAfterTheLastValueAreWritten) {
  {
    static constexpr auto layout = R"("a" I5 "b" / "c")"_layout;
    write(dest, layout, {7});
  }
  EXPECT_EQ(sink.text, "a    7b\nc\n");
}

TEST_F(LayoutWrite, ValuesRunOutInsideAComputedGroup) {
  {
    static constexpr auto layout = R"([q](I[w] 2X))"_layout;
    write(dest, layout, {1, 2}, {4, 3});
  }
  EXPECT_EQ(sink.text, "  1    2\n");
}

TEST_F(LayoutWrite, ReversionToTheLastTopLevelGroup) {
  {
    // Leftover values start a new line and resume at the group with its repeat count, so "h" is
    // not written again.
    static constexpr auto layout = R"("h" 2(I2))"_layout;
    write(dest, layout, {1, 2, 3, 4, 5});
  }
  EXPECT_EQ(sink.text, "h 1 2\n 3 4\n 5\n");
  sink.text.clear();
  {
    // With no group the whole layout is reused. The comma after 3 still appears, because output
    // stops at the next edit that needs a value.
    static constexpr auto layout = R"(I2 "," I2)"_layout;
    write(dest, layout, {1, 2, 3});
  }
  EXPECT_EQ(sink.text, " 1, 2\n 3,\n");
}

TEST_F(LayoutWrite, RepeatCountsAndTexts) {
  {
    static constexpr auto layout = R"(4A)"_layout;
    write(dest, layout, {"a", "b", "c", "d"});
  }
  {
    // A text longer than its width keeps its leftmost characters, and a shorter one is
    // right-justified.
    static constexpr auto layout = R"(A3 "|" A5 "|" A1)"_layout;
    write(dest, layout, {"abcdef", "ab", "xyz"});
  }
  {
    static constexpr auto layout = R"("he said ""0"".")"_layout;
    write(dest, layout);
  }
  EXPECT_EQ(sink.text, "abcd\nabc|   ab|x\nhe said \"0\".\n");
}

TEST_F(LayoutWrite, ComputedWidthsAndColumns) {
  {
    static constexpr auto layout = R"(I[wNN] T[wNN+5] A T[wNN+21] A)"_layout;
    // The bracketed expressions arrive already worked out, in layout order: with wNN = 2 they are
    // 2, 7 and 23.
    write(dest, layout, {3, "1.5", "-2."}, {2, 7, 23});
  }
  EXPECT_EQ(sink.text, " 3    1.5             -2.\n");
}

TEST_F(LayoutWrite, FreeFormat) {
  // Free format begins the line with one blank and gives an integer 12 columns; texts follow with
  // no separator.
  writeFree(dest, {" * Number of ERRORS in data:", 3});
  EXPECT_EQ(sink.text, "  * Number of ERRORS in data:           3\n");
  sink.text.clear();
  writeFree(dest, {0, "        INPUT"});
  EXPECT_EQ(sink.text, "            0        INPUT\n");
  sink.text.clear();
  // Seven values show the wrap: five fields of 15 columns after the leading blank, then the other
  // two on a new line.
  std::vector<Value> v(7, Value(1.5f));
  writeFreeValues(dest, v);
  EXPECT_EQ(sink.text,
            "    1.500000       1.500000       1.500000       1.500000       1.500000    \n"
            "    1.500000       1.500000    \n");
}

}  // namespace
}  // namespace korvat
