/*
 * Checks how StructureReader turns the text of a structure file into records of numbers and lines
 * of text. Three tables of cases drive parameterised tests that compare the status, the values,
 * the line left next, or the fatal report; single tests cover rounding, line numbers and files on
 * disk. The reader keeps one position that moves on by whole lines, so record reads and text reads
 * advance it together and their order matters. A record read ends in one of three ways: Complete,
 * Failed with its lines used up and its items untouched, or a FatalError when the file ends first.
 */
#include "input/reader.h"

#include <gtest/gtest.h>

#include <bit>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "platform/fatal.h"
#include "platform/platform.h"
#include "support/real_platform.h"
#include "support/temp_dir.h"

namespace korvat {
namespace {

// -99 is exact as a 32-bit integer, a float and a double, so one comparison serves both kinds of
// item. A case that reads a real -99 could not be told from a kept value.
constexpr double kKept = -99.0;  // every item starts here: a kept value stays -99
constexpr double kInf = std::numeric_limits<double>::infinity();

// Reads one record with the item kinds of `kinds` ('i' integer, 'r' real)
// and returns the values of the items afterwards.
struct Items {
  // Both arrays have a slot for every item, so item k sits at index k whatever its kind; the slot
  // in the other array goes unused.
  std::vector<std::int32_t> ints;
  std::vector<float> reals;
  // The entries refer to slots of the two arrays above. The arrays must not grow once the list is
  // filled, and a copy of an Items would go on writing into the arrays of the original.
  std::vector<ReadItem> list;
  explicit Items(std::string_view kinds) : ints(kinds.size(), -99), reals(kinds.size(), -99.0f) {
    for (std::size_t k = 0; k < kinds.size(); ++k)
      list.push_back(kinds[k] == 'i' ? ReadItem::integer(ints[k]) : ReadItem::real(reals[k]));
  }
  // Widening to double is exact for both kinds: 2147483647 compares as itself, where a float would
  // round it to 2147483648.
  double value(std::size_t k) const {
    return list[k].kind == ReadItem::Kind::Int ? ints[k] : static_cast<double>(reals[k]);
  }
};

// What is left after the record: the next line, trimmed, or "<end>".
std::string nextLine(StructureReader& reader) {
  // Asked first because readText throws a FatalError when no line is left.
  if (reader.atEnd()) return "<end>";
  std::string line = reader.readText(40);
  // Takes off the blanks readText pads with. On a line of blanks alone find_last_not_of gives
  // npos, and npos + 1 wraps to 0, so the whole string is erased and an empty line shows as ""
  // rather than "<end>".
  line.erase(line.find_last_not_of(' ') + 1);
  return line;
}

// Test names from the cases' descriptions.
template <typename Case>
std::string caseName(const ::testing::TestParamInfo<Case>& p) {
  // GoogleTest takes only letters, digits and underscores in a test name and wants each name once
  // in a suite. "r*c" becomes "r_c", so two descriptions that differ in punctuation alone would
  // clash. The cast matters because isalnum is undefined for a negative char.
  std::string name;
  for (char ch : std::string(p.param.what)) name.push_back(std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_');
  return name;
}

// GoogleTest finds PrintTo by the type of its argument, so each case type has a small overload
// that forwards here; a failed case is then shown by its description and not as raw bytes.
template <typename Case>
void printCase(const Case& c, std::ostream* os) { *os << c.what; }

// One record to read. For a Complete status `expected` needs one value per letter of `kinds`, with
// kKept where the record leaves an item out; `next` is the line that must follow, already trimmed.
struct RecordCase {
  const char* what;
  std::string text;
  std::string kinds;
  ReadStatus status;
  std::vector<double> expected;  // for a failed read: the items stay untouched
  std::string next = "<end>";
};

void PrintTo(const RecordCase& c, std::ostream* os) { printCase(c, os); }

class RecordTable : public ::testing::TestWithParam<RecordCase> {};

// Each case is read twice from a fresh reader: first as a list of separate items, then, where the
// kinds allow it, as leading items followed by a run in one array. Both forms must agree on the
// status, the values and the line left next.
TEST_P(RecordTable, ReadsTheRecordAndLeavesTheRightLineNext) {
  const RecordCase& c = GetParam();
  StructureReader reader("t.dat", c.text);
  Items items(c.kinds);
  ReadStatus status = reader.read(std::span<const ReadItem>(items.list));
  EXPECT_EQ(status, c.status) << reader.failure();
  std::vector<double> want = c.expected;
  // A failed read must write nothing, not even the values it took before the bad one: "1 2 abc"
  // leaves all three items at -99.
  if (c.status == ReadStatus::Failed) want.assign(c.kinds.size(), kKept);
  // Stops a case whose value count does not match its kinds before the loops index `want` by item.
  ASSERT_EQ(want.size(), c.kinds.size());
  for (std::size_t k = 0; k < want.size(); ++k) EXPECT_EQ(items.value(k), want[k]) << "item " << k + 1;
  EXPECT_EQ(nextLine(reader), c.next);

  // The same record with its items after the first s as a run of one kind
  // in one array, as the blocks read a node's values: the same values, the
  // same status, the same line next.
  for (std::size_t single = 0; single <= 1 && single < c.kinds.size(); ++single) {
    const std::string_view tail = std::string_view(c.kinds).substr(single);
    // A run holds one kind, so a mixed tail is passed over. "irrr" is skipped with single = 0 and
    // checked with single = 1; "iirr" is skipped both times. The tail is never empty here, since
    // the loop keeps `single` below the item count.
    if (tail.find_first_not_of(tail.front()) != std::string_view::npos) continue;
    SCOPED_TRACE(single == 0 ? "all items a run" : "the items after the first a run");
    StructureReader again("t.dat", c.text);
    // Holds no item when the whole record is a run, and the first item otherwise.
    Items lead(std::string_view(c.kinds).substr(0, single));
    std::vector<std::int32_t> ints(tail.size(), -99);
    std::vector<float> reals(tail.size(), -99.0f);
    const std::span<const ReadItem> first(lead.list);
    const RecordItems run = tail.front() == 'i' ? RecordItems(first, std::span<std::int32_t>(ints))
                                                : RecordItems(first, std::span<float>(reals));
    EXPECT_EQ(again.read(run), c.status) << again.failure();
    for (std::size_t k = 0; k < want.size(); ++k) {
      // Item k comes from the lead while k < single, and after that from index k - single of the
      // run: for "irr" with single = 1, the third item is reals[1].
      const double got = k < single                ? lead.value(k)
                         : tail.front() == 'i' ? ints[k - single]
                                               : static_cast<double>(reals[k - single]);
      EXPECT_EQ(got, want[k]) << "item " << k + 1;
    }
    EXPECT_EQ(nextLine(again), c.next);
  }
}

// About 1.4e-45, so the rounding edge to zero is half of it, near 7.006e-46. In the table below
// 7e-46 lies under that edge and gives 0, while 7.1e-46 lies above it and gives this value.
const float kSubnormalMin = std::numeric_limits<float>::denorm_min();

// The second real of "rounded once to single precision" lies a hair above 1 + 2^-24, the midpoint
// between 1 and the next float. Going through double would lose the hair, leave an exact tie and
// round to 1; one rounding gives 1.00000012. In "long digit strings" the digits and the exponent
// are each far out of range but balance: 1e-53 times 1e60 is 1e7, and 1e42 times 1e-40 is 100.
INSTANTIATE_TEST_SUITE_P(
    Records, RecordTable,
    ::testing::Values(
        // Layout of a record over lines.
        RecordCase{"spread over two lines", "1 4\n1 1\nnext\n", "iiii", ReadStatus::Complete, {1, 4, 1, 1}, "next"},
        RecordCase{"commas and blanks alike", "3, 4, 1.5E2, -2\n", "iirr", ReadStatus::Complete, {3, 4, 150, -2}},
        RecordCase{"blanks only", "3 4 150 -2\n", "iirr", ReadStatus::Complete, {3, 4, 150, -2}},
        RecordCase{"tabs separate", "1\t2 \t 3\n", "iii", ReadStatus::Complete, {1, 2, 3}},
        RecordCase{"blank lines passed over", "1 2\n\n   \n\t\n3 4\nnext", "iiii", ReadStatus::Complete, {1, 2, 3, 4}, "next"},
        RecordCase{"comment after the last value", "7 8 1 1 ! bar 7\nnext\n", "iiii", ReadStatus::Complete, {7, 8, 1, 1}, "next"},
        RecordCase{"extra values discarded", "1 2 3\n4\n", "ii", ReadStatus::Complete, {1, 2}, "4"},
        RecordCase{"value glued to text is one value", "1 2x\n", "ii", ReadStatus::Failed, {}},
        RecordCase{"no final line feed", "1 2 3", "iii", ReadStatus::Complete, {1, 2, 3}},
        RecordCase{"CR before LF dropped", "1 2 3\r\nnext\r\n", "iii", ReadStatus::Complete, {1, 2, 3}, "next"},
        RecordCase{"lone CR inside a line is text", "1 2\r3\n", "iii", ReadStatus::Failed, {}},
        RecordCase{"CR before the end of the file dropped", "1 2 3\r", "iii", ReadStatus::Complete, {1, 2, 3}},
        // Repeats.
        RecordCase{"r*c", "2*0 1\n", "iii", ReadStatus::Complete, {0, 0, 1}},
        RecordCase{"r*c of reals", "3*1.5\n", "rrr", ReadStatus::Complete, {1.5, 1.5, 1.5}},
        RecordCase{"r* nulls", "2* 7\n", "iii", ReadStatus::Complete, {kKept, kKept, 7}},
        RecordCase{"repeat beyond the items", "5*1\nnext\n", "iii", ReadStatus::Complete, {1, 1, 1}, "next"},
        RecordCase{"repeat count zero", "0*5\nnext\n", "ii", ReadStatus::Failed, {}, "next"},
        RecordCase{"repeat count missing", "*5\n", "i", ReadStatus::Failed, {}},
        RecordCase{"repeat count beyond 32 bits", "99999999999*1\n", "i", ReadStatus::Failed, {}},
        RecordCase{"repeat count signed", "-2*5\n", "ii", ReadStatus::Failed, {}},
        RecordCase{"repeat count signed plus", "+2*5\n", "ii", ReadStatus::Failed, {}},
        RecordCase{"repeated value of the wrong kind", "2*1.5\n", "ii", ReadStatus::Failed, {}},
        RecordCase{"repeated value checked per item", "2*1.5\n", "ri", ReadStatus::Failed, {}},
        RecordCase{"two stars", "2*3*4\n", "ii", ReadStatus::Failed, {}},
        RecordCase{"repeat then slash", "1 2*/\n", "iiii", ReadStatus::Complete, {1, kKept, kKept, kKept}},
        // Slash and null values.
        RecordCase{"slash keeps the rest", "5 1.0 2.0 / note\nnext\n", "irrr", ReadStatus::Complete, {5, 1, 2, kKept}, "next"},
        RecordCase{"line beginning with slash", "/\nnext\n", "irr", ReadStatus::Complete, {kKept, kKept, kKept}, "next"},
        RecordCase{"slash right after the last value", "1 4 1 1/\nnext\n", "iiii", ReadStatus::Complete, {1, 4, 1, 1}, "next"},
        RecordCase{"slash right after a value", "1 4 1/\n", "iiii", ReadStatus::Complete, {1, 4, 1, kKept}},
        RecordCase{"slash on a later line", "1 4\n / 9\nnext", "iiii", ReadStatus::Complete, {1, 4, kKept, kKept}, "next"},
        RecordCase{"null between commas", "1,,3\n", "iii", ReadStatus::Complete, {1, kKept, 3}},
        RecordCase{"null with blanks", "1 , , 3\n", "iii", ReadStatus::Complete, {1, kKept, 3}},
        RecordCase{"comma first is a null", ",5\n", "ii", ReadStatus::Complete, {kKept, 5}},
        RecordCase{"null for the last item", "1,,\nnext\n", "ii", ReadStatus::Complete, {1, kKept}, "next"},
        RecordCase{"comma at line end ends the value", "1,\n2\n", "ii", ReadStatus::Complete, {1, 2}},
        RecordCase{"comma at line end, comma next line", "1,\n,2\n", "iii", ReadStatus::Complete, {1, kKept, 2}},
        RecordCase{"comma then slash", "1,/\n", "iii", ReadStatus::Complete, {1, kKept, kKept}},
        // Integers.
        RecordCase{"32-bit limits", "2147483647 -2147483648 +7 007\n", "iiii", ReadStatus::Complete,
                   {2147483647, -2147483648.0, 7, 7}},
        RecordCase{"above the 32-bit range", "2147483648\n", "i", ReadStatus::Failed, {}},
        RecordCase{"below the 32-bit range", "-2147483649\n", "i", ReadStatus::Failed, {}},
        RecordCase{"integer with a point", "2.0\nnext\n", "i", ReadStatus::Failed, {}, "next"},
        RecordCase{"integer with an exponent", "1e3\n", "i", ReadStatus::Failed, {}},
        RecordCase{"two signs", "+-5\n", "i", ReadStatus::Failed, {}},
        RecordCase{"sign alone", "-\n", "i", ReadStatus::Failed, {}},
        RecordCase{"text", "END OF COORDINATES\nnext\n", "irr", ReadStatus::Failed, {}, "next"},
        // Reals.
        RecordCase{"signs and points", "+5 +1.5 -.5 5.\n", "rrrr", ReadStatus::Complete, {5, 1.5, -0.5, 5}},
        RecordCase{"exponent letters", "1.5D3 2d-1 3e2 4E+1\n", "rrrr", ReadStatus::Complete,
                   {1500, static_cast<double>(0.2f), 300, 40}},
        RecordCase{"rounded once to single precision", "0.1 1.000000059604644775390625000001\n", "rr",
                   ReadStatus::Complete, {static_cast<double>(0.1f), static_cast<double>(1.00000012f)}},
        RecordCase{"overflow gives infinities", "1e39 -1e39 3.4028236e38\n", "rrr", ReadStatus::Complete,
                   {kInf, -kInf, kInf}},
        RecordCase{"largest finite", "3.4028235e38\n", "r", ReadStatus::Complete,
                   {static_cast<double>(std::numeric_limits<float>::max())}},
        RecordCase{"underflow gives zero", "1e-50 7e-46\n", "rr", ReadStatus::Complete, {0, 0}},
        RecordCase{"subnormals rounded", "1e-45 7.1e-46 1e-40\n", "rrr", ReadStatus::Complete,
                   {static_cast<double>(kSubnormalMin), static_cast<double>(kSubnormalMin), static_cast<double>(1e-40f)}},
        RecordCase{"huge exponents", "1e99999999999999999999 1e-99999999999999999999 0e99999 0.000e-999999\n",
                   "rrrr", ReadStatus::Complete, {kInf, 0, 0, 0}},
        RecordCase{"long digit strings", "0." + std::string(52, '0') + "1e60 1" + std::string(42, '0') + "e-40\n",
                   "rr", ReadStatus::Complete, {static_cast<double>(1e7f), 100}},
        RecordCase{"NaN word", "NaN\n", "r", ReadStatus::Failed, {}},
        RecordCase{"Inf word", "Inf\n", "r", ReadStatus::Failed, {}},
        RecordCase{"Infinity word", "-Infinity\n", "r", ReadStatus::Failed, {}},
        RecordCase{"exponent without letter", "1.5+3\n", "r", ReadStatus::Failed, {}},
        RecordCase{"exponent without digits", "1e\n", "r", ReadStatus::Failed, {}},
        RecordCase{"exponent sign only", "1.5e+\n", "r", ReadStatus::Failed, {}},
        RecordCase{"point alone", ".\n", "r", ReadStatus::Failed, {}},
        RecordCase{"hexadecimal", "0x1p3\n", "r", ReadStatus::Failed, {}},
        RecordCase{"other exponent letter", "1q3\n", "r", ReadStatus::Failed, {}},
        // Failed reads use up their lines; their values are not used.
        RecordCase{"failure on a later line", "1 2\nabc 4\nnext\n", "iiii", ReadStatus::Failed, {}, "next"},
        RecordCase{"failure after values", "1 2 abc\nnext\n", "iii", ReadStatus::Failed, {}, "next"}),
    caseName<RecordCase>);

// Short reals (at most 24 bits of digits, an exponent within 10 either way)
// are converted with one single-precision operation, every other real by the
// full conversion: each must be the nearest single-precision value, checked
// here against the standard library's conversion on texts at the edges of
// the short form and on many generated ones.
TEST(StructureReader, RealsAreTheNearestSinglePrecisionValue) {
  // 16777216 is 2^24, above which floats step by 2. 16777217 and 16777219 are therefore exact
  // ties, which go to the even neighbour: 16777216 and 16777220. 8388609.5 is a tie too, between
  // 8388609 and 8388610, and goes to the latter.
  std::vector<std::string> texts = {
      "16777216", "16777217", "16777219", "0.16777217E8", "1677721.7", "9999999E10", "9999999E-10", "1E10",
      "1E11", "1.E-10", "1e-11", "123456789012345678", "1234567890123456789", "0.000000000000000000001234",
      "-0", "+0.0e0", "3.4028235E38", "1.17549435E-38", "8388609.5", "33554431", "0.1", "-2.5D-3", "7.85d0"};
  // The seed is fixed and the sequence of mt19937 is set by the standard; taking remainders
  // instead of library distributions keeps the texts the same with every standard library.
  std::mt19937 rng(20261216u);
  for (int k = 0; k < 100000; ++k) {
    // 1 to 10 digits, a point anywhere among them or none, an exponent of
    // -14 to 14 with any letter, or none; signs at random.
    std::string t = rng() % 4 == 0 ? "-" : rng() % 8 == 0 ? "+" : "";
    const auto digits = static_cast<unsigned>(1 + rng() % 10);
    // Runs from 0 to digits + 1, while the loop below reaches digits - 1. With 3 digits, 0 puts
    // the point first, 1 and 2 put it between digits, and 3 and 4 leave it out, so a generated
    // text never ends its digits with a point.
    const auto point = static_cast<unsigned>(rng() % (digits + 2));
    for (unsigned d = 0; d < digits; ++d) {
      if (d == point) t += '.';
      t += static_cast<char>('0' + rng() % 10);
    }
    if (rng() % 2) {
      t += "EeDd"[rng() % 4];
      // The remainder is made signed before 14 is taken off; in unsigned arithmetic a small
      // remainder would wrap to a huge number. With at most 10 digits, a generated value other
      // than zero stays between 1e-24 and 1e24, well inside the range of a float.
      const int e = static_cast<int>(rng() % 29) - 14;
      // The sign is written apart from the magnitude, so a positive exponent appears both with and
      // without its plus.
      t += (e < 0 ? "-" : rng() % 2 ? "+" : "") + std::to_string(e < 0 ? -e : e);
    }
    texts.push_back(t);
  }
  std::string file;
  for (const std::string& t : texts) file += t + "\n";
  StructureReader reader("t.dat", file);
  int wrong = 0;
  for (const std::string& t : texts) {
    float got = -99.0f;
    ASSERT_EQ(reader.read({ReadItem::real(got)}), ReadStatus::Complete) << t;
    // std::from_chars takes no leading plus and does not know D as an exponent letter, so both are
    // rewritten before it gives the reference value.
    std::string standard = t[0] == '+' ? t.substr(1) : t;
    for (char& c : standard)
      if (c == 'D' || c == 'd') c = 'e';
    float want = 0.0f;
    const auto r = std::from_chars(standard.data(), standard.data() + standard.size(), want);
    ASSERT_EQ(r.ec, std::errc()) << t;
    // Compares bits because == would let a zero of the wrong sign pass. The first ten differences
    // are reported one by one; the count goes on and is checked at the end.
    if (std::bit_cast<std::uint32_t>(got) != std::bit_cast<std::uint32_t>(want) && ++wrong <= 10)
      ADD_FAILURE() << t << ": read " << got << ", nearest " << want;
  }
  EXPECT_EQ(wrong, 0);
}

TEST(StructureReader, ZerosKeepTheirSign) {
  StructureReader reader("t.dat", "-1e-50 -0.0 0\n");
  // Starting at 1 makes an item that was never written fail. Since -0.0 == 0.0, the sign needs
  // signbit; the first value gets its minus from an underflow, the second from its text.
  float a = 1, b = 1, c = 1;
  ASSERT_EQ(reader.read({ReadItem::real(a), ReadItem::real(b), ReadItem::real(c)}), ReadStatus::Complete);
  EXPECT_TRUE(a == 0.0f && std::signbit(a));
  EXPECT_TRUE(b == 0.0f && std::signbit(b));
  EXPECT_TRUE(c == 0.0f && !std::signbit(c));
}

TEST(StructureReader, RecordLinesAndFailureReport) {
  StructureReader reader("t.dat", "1 2\n\n  3 4\n5\nabc 6\n7 8\n");
  std::int32_t a = 0, b = 0;
  ASSERT_EQ(reader.read({ReadItem::integer(a), ReadItem::integer(b)}), ReadStatus::Complete);
  EXPECT_EQ(reader.recordLine(), 1);
  ASSERT_EQ(reader.read({ReadItem::integer(a), ReadItem::integer(b)}), ReadStatus::Complete);
  EXPECT_EQ(reader.recordLine(), 3);  // the blank line 2 gave nothing
  ASSERT_EQ(reader.read({ReadItem::integer(a), ReadItem::integer(b)}), ReadStatus::Failed);
  EXPECT_EQ(reader.recordLine(), 4);
  EXPECT_EQ(reader.failedLine(), 5);
  EXPECT_EQ(reader.failure(), "\"abc\" is not an integer");
  EXPECT_EQ(a, 3);  // the values of the failed read are not used
  ASSERT_EQ(reader.read({ReadItem::integer(a), ReadItem::integer(b)}), ReadStatus::Complete);
  EXPECT_EQ(reader.recordLine(), 6);
  EXPECT_EQ(a, 7);
  EXPECT_EQ(b, 8);
  EXPECT_TRUE(reader.atEnd());
}

TEST(StructureReader, BlockEndsAtTheFirstFailedRecord) {
  // The closing line ends the block by failing as a record, and that failed read also uses it up.
  // The next block's first record, "3", can then be read at once with a different list of items.
  StructureReader reader("t.dat", "1 0.5\n2 1.5\nEND OF COORDINATES\n3\n");
  std::vector<std::pair<int, float>> got;
  std::int32_t n = 0;
  float x = 0;
  while (reader.read({ReadItem::integer(n), ReadItem::real(x)}) == ReadStatus::Complete) got.emplace_back(n, x);
  EXPECT_EQ(got, (std::vector<std::pair<int, float>>{{1, 0.5f}, {2, 1.5f}}));
  ASSERT_EQ(reader.read({ReadItem::integer(n)}), ReadStatus::Complete);
  EXPECT_EQ(n, 3);
}

TEST(StructureReader, EmptyBlockReadsNoRecord) {
  StructureReader reader("t.dat", "END\nnext\n");
  std::int32_t n = 5;
  EXPECT_EQ(reader.read({ReadItem::integer(n)}), ReadStatus::Failed);
  EXPECT_EQ(n, 5);
  EXPECT_EQ(nextLine(reader), "next");
}

// A text that ends too early, with what the FatalError must carry: its message, the line it quotes
// and a column in that line.
struct EndCase {
  const char* what;
  std::string text;
  std::string kinds;  // empty: a text line is read
  std::string message;
  std::string quoted;   // the last line, which the report quotes
  // Counted from 1 and one past the line's last character: 4 for "1 2", 3 for "1,". It is 0 for an
  // empty file, which has no line to quote.
  std::size_t column;   // where the missing text would go on
};

void PrintTo(const EndCase& c, std::ostream* os) { printCase(c, os); }

class EndOfFileTable : public ::testing::TestWithParam<EndCase> {};

TEST_P(EndOfFileTable, IsFatalNamingFileAndLine) {
  const EndCase& c = GetParam();
  StructureReader reader("model.dat", c.text);
  // These stay empty when nothing is thrown, so a read that returns normally fails the message
  // check below.
  std::string message, quoted;
  std::size_t column = 0;
  try {
    if (c.kinds.empty()) {
      reader.readText(80);
    } else {
      Items items(c.kinds);
      reader.read(std::span<const ReadItem>(items.list));
    }
  } catch (const FatalError& e) {
    message = e.what();
    quoted = e.quoted;
    column = e.column;
  }
  EXPECT_EQ(message, c.message);
  EXPECT_EQ(quoted, c.quoted);
  EXPECT_EQ(column, c.column);
}

INSTANTIATE_TEST_SUITE_P(
    EndOfFile, EndOfFileTable,
    ::testing::Values(
        EndCase{"empty file, record", "", "i", "model.dat: the file is empty", "", 0},
        EndCase{"empty file, text", "", "", "model.dat: the file is empty", "", 0},
        EndCase{"record cut short", "\n1 2\n", "iii",
                "model.dat: line 2: end of file in the record that begins on line 2", "1 2", 4},
        EndCase{"blank lines only", "\n  \n", "ii",
                "model.dat: line 2: end of file where a record of numbers was expected", "  ", 3},
        EndCase{"comma leaves an item open", "1,", "ii",
                "model.dat: line 1: end of file in the record that begins on line 1", "1,", 3}),
    caseName<EndCase>);

// A block of records is ended by a line that fails to read. Here the file stops right after a full
// record, so the second read must throw and not return Failed, which a caller would take for a
// normal end of the block.
TEST(StructureReader, LastMaterialRecordWithoutClosingLineIsFatal) {
  StructureReader reader("model.dat", "1 10 1.0 2.0 3.0 4.0 5.0 6.0\n");
  std::int32_t type = 6, elmax = 0;
  float r[6] = {};
  auto read = [&] {
    return reader.read({ReadItem::integer(type), ReadItem::integer(elmax), ReadItem::real(r[0]), ReadItem::real(r[1]),
                        ReadItem::real(r[2]), ReadItem::real(r[3]), ReadItem::real(r[4]), ReadItem::real(r[5])});
  };
  ASSERT_EQ(read(), ReadStatus::Complete);
  EXPECT_THROW(read(), FatalError);
}

// `expected` is exactly `n` characters long, the padding blanks included.
struct TextCase {
  const char* what;
  std::string text;
  std::size_t n;
  std::string expected;
};

void PrintTo(const TextCase& c, std::ostream* os) { printCase(c, os); }

class TextTable : public ::testing::TestWithParam<TextCase> {};

TEST_P(TextTable, KeepsNCharactersPadded) {
  const TextCase& c = GetParam();
  StructureReader reader("t.dat", c.text);
  EXPECT_EQ(reader.readText(c.n), c.expected);
  EXPECT_EQ(reader.recordLine(), 1);
}

// A carriage return is dropped before a line feed or the end of the file and counts as a character
// elsewhere: "a\rb" fills three of four places and gets one blank.
INSTANTIATE_TEST_SUITE_P(
    TextLines, TextTable,
    ::testing::Values(
        TextCase{"padded", "kN\nnext\n", 20, "kN" + std::string(18, ' ')},
        TextCase{"cut", std::string(100, 'x') + "\n", 80, std::string(80, 'x')},
        TextCase{"empty line", "\nnext\n", 20, std::string(20, ' ')},
        TextCase{"tabs unchanged", "a\tb\n", 5, "a\tb  "},
        TextCase{"CR before LF dropped", "m\r\n", 3, "m  "},
        TextCase{"CR elsewhere kept", "a\rb\n", 4, "a\rb "},
        TextCase{"leading blanks kept", "  1 2 3\n", 8, "  1 2 3 "},
        TextCase{"no final line feed", "last", 6, "last  "},
        TextCase{"CR before the end of the file dropped", "last\r", 6, "last  "}),
    caseName<TextCase>);

TEST(StructureReader, TextAndRecordsInterleave) {
  StructureReader reader("t.dat", "TITLE\n3 2 2 1 4\nkN\nm\n");
  EXPECT_EQ(reader.readText(5), "TITLE");
  std::int32_t h[5] = {};
  ASSERT_EQ(reader.read({ReadItem::integer(h[0]), ReadItem::integer(h[1]), ReadItem::integer(h[2]),
                         ReadItem::integer(h[3]), ReadItem::integer(h[4])}),
            ReadStatus::Complete);
  EXPECT_EQ(h[4], 4);
  // The record before used up its whole line, so this starts at the next line and not at a rest of
  // the old one.
  EXPECT_EQ(reader.readText(2), "kN");
  EXPECT_EQ(reader.readText(2), "m ");
  EXPECT_EQ(reader.recordLine(), 4);
  // All four lines are used; a text read past the end throws instead of giving blanks.
  EXPECT_THROW(reader.readText(2), FatalError);
}

TEST(StructureReader, FatalAtNamesFileAndLine) {
  // An empty text is enough: the line number in the report is the one the caller passes, and
  // building a reader on empty text does not fail by itself.
  StructureReader reader("model.dat", "");
  try {
    // One message in two languages. what() gives the English one, while report() chooses by
    // language and changes the word for "line" as well.
    reader.fatalAt(3, {"\"x\" is not an integer", "\"x\" nu este un intreg"});
    FAIL();
  } catch (const FatalError& e) {
    EXPECT_STREQ(e.what(), "model.dat: line 3: \"x\" is not an integer");
    EXPECT_EQ(e.report(Language::Romanian), "model.dat: linia 3: \"x\" nu este un intreg");
  }
}

TEST(StructureReader, ReadsAFileFromDisk) {
  testing::RealPlatform real;
  testing::TempDir dir;
  std::string path = dir.write("m.dat", "T\r\n1 2\r\n");
  // The reader gets its text from the caller; the path serves to name the file. The line ends are
  // CR LF, so this also checks that they arrive from disk unchanged and are dropped by the reader.
  StructureReader reader(path, real.readWholeFile(path));
  EXPECT_EQ(reader.readText(2), "T ");
  std::int32_t a = 0, b = 0;
  ASSERT_EQ(reader.read({ReadItem::integer(a), ReadItem::integer(b)}), ReadStatus::Complete);
  EXPECT_EQ(b, 2);
  EXPECT_TRUE(reader.atEnd());
}

TEST(StructureReader, MissingFileIsFatalNamingIt) {
  testing::RealPlatform real;
  testing::TempDir dir;
  std::string path = dir.str() + "/absent.dat";
  try {
    // The file is read while the constructor's arguments are evaluated, so a missing file is
    // reported before any record is asked for.
    StructureReader reader(path, real.readWholeFile(path));
    FAIL();
  } catch (const FatalError& e) {
    EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
  }
  EXPECT_THROW(StructureReader(dir.str(), real.readWholeFile(dir.str())), FatalError);  // a folder
}

}  // namespace
}  // namespace korvat
