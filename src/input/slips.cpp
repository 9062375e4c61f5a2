/*
 * Splits a line into value tokens and judges from them whether it could be a record, how many
 * values it holds and whether a word is a mistyped number. The line functions share one loop:
 * nextToken moves a cursor owned by the caller, and isInteger or isReal classifies the token.
 * asDigits supplies the letter-for-digit guess that fits, mistypedNumberHint and mistypedInteger
 * rely on. LineScan picks the lines to look at by walking offsets in the text, without changing
 * its own position.
 */
#include "input/slips.h"

#include "input/lines.h"
#include "input/number_lexer.h"

namespace korvat {

namespace slips {

// Runs of blanks and commas count as one separator, so "3,,4" gives two tokens and no null value
// between them. On return pos is just after the token, ready for the next call.
std::optional<Token> nextToken(std::string_view line, std::size_t& pos) {
  const auto separates = [](char c) { return c == ' ' || c == '\t' || c == ','; };
  while (pos < line.size() && separates(line[pos])) ++pos;
  if (pos >= line.size()) return std::nullopt;
  const std::size_t at = pos;
  while (pos < line.size() && !separates(line[pos])) ++pos;
  return Token{line.substr(at, pos - at), at};
}

bool isInteger(std::string_view s, std::int64_t* value) {
  // Eleven characters after a plus sign hold every 32-bit integer with its
  // sign; a longer value is not taken for an integer here.
  constexpr std::size_t kLongest = 11;
  // The length test comes before lexing. "-2147483648" has exactly eleven characters, but so does
  // "99999999999", so a caller that needs 32 bits must still check the range.
  if ((!s.empty() && s.front() == '+' ? s.size() - 1 : s.size()) > kLongest) return false;
  std::int64_t v = 0;
  if (!lexInteger(s, v)) return false;
  if (value) *value = v;
  return true;
}

}  // namespace slips

using slips::isInteger;
using slips::nextToken;

namespace {
std::string asDigits(std::string_view value, char& letter);
}  // namespace

// With one integer and two reals due, "5 1.0 2.0 wall" fits: three values are counted and "wall"
// ends the scan. A fourth number makes it fail, as does a real in the integer's place.
bool fits(std::string_view line, const RecordShape& shape) {
  std::size_t pos = 0, k = 0;
  const std::size_t count = shape.integers + shape.reals;
  while (const auto t = nextToken(line, pos)) {
    const bool integer = isInteger(t->text);
    if (!integer && !isReal(t->text)) {
      // Text after a record is a comment; one that begins like a number is
      // a value mistyped.
      const char c = t->text.front();
      if ((c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.') return false;
      // A first character such as O escapes the test above, so "O.5" is caught here as a mistyped
      // 0.5 and not passed over as a comment.
      char letter = 0;
      asDigits(t->text, letter);
      if (letter) return false;
      break;
    }
    if (k >= count || (k < shape.integers && !integer)) return false;
    ++k;
  }
  // An empty shape fits no line, not even a blank one.
  return count > 0 && k == count;
}

// Entries of out beyond the returned count are not set by the scan, so the caller must use the
// count.
std::size_t leadingIntegers(std::string_view line, std::span<std::int64_t> out) {
  std::size_t pos = 0, k = 0;
  while (k < out.size()) {
    const auto t = nextToken(line, pos);
    if (!t || !isInteger(t->text, &out[k])) break;
    ++k;
  }
  return k;
}

std::size_t numericFields(std::string_view line) {
  std::size_t pos = 0, k = 0;
  while (const auto t = nextToken(line, pos)) {
    if (!isReal(t->text)) break;
    ++k;
  }
  return k;
}

// For "12 3.5 end" the result is 6, the end of "3.5"; it is 0 when the line starts with no number.
std::size_t endOfValues(std::string_view line) {
  std::size_t pos = 0, end = 0;
  while (const auto t = nextToken(line, pos)) {
    if (!isReal(t->text)) break;
    end = t->at + t->text.size();
  }
  return end;
}

// In "2*1.5 7" with at = 6, the first token counts as two values and the second begins at 6, so
// the result is 2. A repeat count that is not a positive integer makes its token count once.
std::size_t fieldsBefore(std::string_view line, std::size_t at) {
  std::size_t pos = 0, k = 0;
  while (const auto t = nextToken(line, pos)) {
    if (t->at >= at) break;
    // r*c stands for r values.
    const std::size_t star = t->text.find('*');
    std::int64_t r = 0;
    k += star != std::string_view::npos && isInteger(t->text.substr(0, star), &r) && r > 0 ? static_cast<std::size_t>(r)
                                                                                           : 1;
  }
  return k;
}

namespace {

// `value` with each letter O taken for 0 and l or I for 1, and the first
// such letter; no letter when the value has none or does not read as a
// number then.
std::string asDigits(std::string_view value, char& letter) {
  letter = 0;
  if (value.size() > 40) return {};
  std::string digits(value);
  for (char& c : digits) {
    if (c == 'O' || c == 'o') {
      letter = letter ? letter : c;
      c = '0';
    } else if (c == 'l' || c == 'I') {
      letter = letter ? letter : c;
      c = '1';
    }
  }
  // The letter is the only sign of success: the rewritten text is returned even when it is no
  // number, so callers must test letter first.
  if (!isReal(digits) || digits.find_first_of("0123456789") == std::string::npos) letter = 0;
  return digits;
}

}  // namespace

std::string mistypedNumberHint(std::string_view value, Language lang) {
  char letter = 0;
  asDigits(value, letter);
  if (!letter) return {};
  static constexpr Bilingual<std::string_view> kLetter{": letter ", ": litera "};
  static constexpr Bilingual<std::string_view> kAmongDigits{" among digits?", " intre cifre?"};
  return std::string(kLetter(lang)) + letter + std::string(kAmongDigits(lang));
}

std::optional<std::int32_t> mistypedInteger(std::string_view value) {
  char letter = 0;
  const std::string digits = asDigits(value, letter);
  std::int64_t v = 0;
  // "2O" gives 20, while "2.O" becomes the real 2.0 and gives nothing.
  if (!letter || !isInteger(digits, &v) || v < INT32_MIN || v > INT32_MAX) return std::nullopt;
  return static_cast<std::int32_t>(v);
}

std::string_view LineScan::lineAt(std::size_t p) const { return lineText(text_, p); }

std::size_t LineScan::nextLine(std::size_t p) const { return lineBounds(text_, p).next; }

std::string_view LineScan::nextRecordLine() const {
  for (std::size_t p = pos_; p < text_.size(); p = nextLine(p)) {
    const std::string_view line = lineAt(p);
    if (line.find_first_not_of(" \t") != std::string_view::npos) return line;
  }
  return {};
}

std::string_view LineScan::lineAhead(std::size_t k) const {
  std::size_t p = pos_;
  for (std::size_t i = 1; i < k && p < text_.size(); ++i) p = nextLine(p);
  return p < text_.size() ? lineAt(p) : std::string_view();
}

// `start` must point into text_, since the offset comes from pointer subtraction. Going back
// further than the text reaches stops at its first line.
std::string_view LineScan::lineBefore(const char* start, std::int64_t back) const {
  auto p = static_cast<std::size_t>(start - text_.data());
  for (std::int64_t i = 0; i < back && p > 0; ++i) {
    // From the start of a line to the start of the one before it.
    const std::size_t lf = p - 1;
    // Without the test for 0, lf - 1 would wrap round and rfind would search the whole text.
    const std::size_t before = lf == 0 ? std::string_view::npos : text_.rfind('\n', lf - 1);
    p = before == std::string_view::npos ? 0 : before + 1;
  }
  return lineAt(p);
}

}  // namespace korvat
