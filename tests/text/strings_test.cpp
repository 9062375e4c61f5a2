// The one reader of UTF-8 sequences, as a table of sequences and of bytes
// that are none.
#include "text/strings.h"

#include <gtest/gtest.h>

#include <string_view>

namespace korvat {
namespace {

TEST(Utf8Sequence, ValidSequencesAndTheBytesThatAreNone) {
  struct Utf8Case {
    std::string_view bytes;
    std::size_t length;
    std::uint32_t codePoint;
  };
  using namespace std::string_view_literals;
  const Utf8Case cases[] = {
      {"A1"sv, 1, 'A'},
      {"\xC8\x9B!"sv, 2, 0x21B},          // t with comma below
      {"\xE2\x82\xAC"sv, 3, 0x20AC},       // euro sign
      {"\xEF\xBF\xBE"sv, 3, 0xFFFE},       // a non-character is still a sequence
      {"\xF0\x9F\x98\x80"sv, 4, 0x1F600},
      {"\xF4\x8F\xBF\xBF"sv, 4, 0x10FFFF},  // the last code point
      {""sv, 0, 0},
      {"\x80"sv, 0, 0},                    // a lone continuation byte
      {"\xC0\xAF"sv, 0, 0},                // overlong
      {"\xE0\x80\xAF"sv, 0, 0},            // overlong
      {"\xED\xA0\x80"sv, 0, 0},            // a surrogate
      {"\xF4\x90\x80\x80"sv, 0, 0},        // above U+10FFFF
      {"\xE2\x82"sv, 0, 0},                // cut short
      {"\xE2\x28\xA1"sv, 0, 0},            // not a continuation byte
      {"\xFF"sv, 0, 0},
  };
  for (const Utf8Case& c : cases) {
    const Utf8Sequence got = utf8SequenceAt(c.bytes);
    EXPECT_EQ(got.length, c.length) << ::testing::PrintToString(c.bytes);
    if (c.length != 0) {
      EXPECT_EQ(got.codePoint, c.codePoint) << ::testing::PrintToString(c.bytes);
    }
  }
}

}  // namespace
}  // namespace korvat
