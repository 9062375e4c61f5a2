// The numeric field editors: each works out the text of its field in a
// buffer of its own and decides overflow first, and leaves the padding to
// whoever places the field on the line.
#include "text/number_edits.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>

#include "text/decimal_digits.h"

namespace korvat {

namespace {

// Appends text to a field.
void append(FieldText& f, std::string_view text) {
  std::memcpy(f.text.data() + f.size, text.data(), text.size());
  f.size += text.size();
}

void setText(FieldText& f, std::string_view text) {
  f.size = 0;
  f.trailing = 0;
  f.overflow = false;
  append(f, text);
}

// Right-aligned in w columns, or w asterisks when the text does not fit.
void fitTo(FieldText& f, int w) { f.overflow = f.size > static_cast<std::size_t>(std::max(w, 0)); }

// NaN and infinities: "NaN"; "Infinity" or "-Infinity" when the field is wide
// enough, else "Inf" or "-Inf", else asterisks.
void editNonFinite(FieldText& f, double x, int w) {
  if (std::isnan(x)) {
    setText(f, "NaN");
  } else {
    const bool neg = x < 0;
    const std::string_view full = neg ? "-Infinity" : "Infinity";
    setText(f, full.size() <= static_cast<std::size_t>(std::max(w, 0)) ? full : neg ? "-Inf" : "Inf");
  }
  fitTo(f, w);
}

// |x| rounded to `count` significant digits (correctly rounded from the
// exact binary value, ties to even): the digits and the decimal exponent e
// such that the value is 0.d1d2... x 10^e. Zero is all zeros, exponent 0.
struct Significant {
  std::array<char, 64> digits;
  int count = 0;
  int exponent = 0;
  std::string_view text(int from = 0) const {
    return {digits.data() + from, static_cast<std::size_t>(count - from)};
  }
};

void significant(double ax, int count, Significant& s) {
  s.count = std::clamp(count, 1, 60);
  if (ax == 0.0) {
    std::fill_n(s.digits.begin(), s.count, '0');
    s.exponent = 0;
    return;
  }
  char buf[96];
  const auto r = std::to_chars(buf, buf + sizeof buf, ax, std::chars_format::scientific, s.count - 1);
  const char* p = buf;
  int n = 0;
  for (; *p != 'e'; ++p)
    if (*p != '.') s.digits[static_cast<std::size_t>(n++)] = *p;
  ++p;
  if (*p == '+') ++p;
  int exp10 = 0;
  std::from_chars(p, r.ptr, exp10);
  s.exponent = exp10 + 1;
}

// "E+05", "E-12"; three exponent digits take the place of the letter: "+123".
void appendExponent(FieldText& f, int e) {
  const int a = e < 0 ? -e : e;
  char* p = f.text.data() + f.size;
  if (a <= 99) *p++ = 'E';
  *p++ = e < 0 ? '-' : '+';
  if (a <= 99) {
    *p++ = static_cast<char>('0' + a / 10);
    *p++ = static_cast<char>('0' + a % 10);
  } else {
    p = std::to_chars(p, p + 12, a).ptr;
  }
  f.size = static_cast<std::size_t>(p - f.text.data());
}

}  // namespace

void editInt(FieldText& f, std::int32_t v, int w, int m) {
  f.size = 0;
  f.trailing = 0;
  const std::uint32_t a = v < 0 ? 0U - static_cast<std::uint32_t>(v) : static_cast<std::uint32_t>(v);
  char digits[16];
  std::size_t n = static_cast<std::size_t>(std::to_chars(digits, digits + sizeof digits, a).ptr - digits);
  if (m == 0 && v == 0) n = 0;
  if (v < 0) append(f, "-");
  // Iw.m: at least m digits, with leading zeros.
  const std::size_t zeros = m > 0 && static_cast<std::size_t>(m) > n ? static_cast<std::size_t>(m) - n : 0;
  if (f.size + zeros + n > FieldText::kCapacity) {
    f.overflow = true;  // more digits than any field this program writes
    return;
  }
  std::fill_n(f.text.data() + f.size, zeros, '0');
  f.size += zeros;
  append(f, std::string_view(digits, n));
  f.overflow = w > 0 && f.size > static_cast<std::size_t>(w);
}

void editFixed(FieldText& f, double x, int w, int d) {
  if (!std::isfinite(x)) return editNonFinite(f, x, w);
  const bool neg = x < 0;  // a negative zero is not negative
  f.size = 0;
  f.trailing = 0;
  if (neg) append(f, "-");
  char* begin = f.text.data() + f.size;
  // The digits of |x| rounded to d places after the point (correctly
  // rounded from the exact binary value, ties to even).
  const auto r = std::to_chars(begin, f.text.data() + f.text.size(), std::fabs(x), std::chars_format::fixed,
                               std::clamp(d, 0, 60));
  f.size = static_cast<std::size_t>(r.ptr - f.text.data());
  if (d <= 0) append(f, ".");
  // The zero before the point is optional: it goes when there is no room.
  const std::size_t digitsLength = static_cast<std::size_t>(r.ptr - begin) + (d <= 0 ? 1 : 0);
  if (d > 0 && f.size > static_cast<std::size_t>(w) && digitsLength > 1 && begin[0] == '0' && begin[1] == '.') {
    std::memmove(begin, begin + 1, digitsLength - 1);
    --f.size;
  }
  fitTo(f, w);
}

void editExp(FieldText& f, double x, int w, int d, bool scaled) {
  if (!std::isfinite(x)) return editNonFinite(f, x, w);
  const bool neg = x < 0;
  const double ax = std::fabs(x);
  f.size = 0;
  f.trailing = 0;
  if (neg) append(f, "-");
  Significant s;
  if (scaled) {
    // One digit before the point, d after it.
    significant(ax, d + 1, s);
    append(f, s.text().substr(0, 1));
    append(f, ".");
    append(f, s.text(1));
    appendExponent(f, ax == 0.0 ? 0 : s.exponent - 1);
  } else {
    // "0." and d digits; the zero goes when there is no room.
    significant(ax, std::max(d, 1), s);
    const std::size_t zeroAt = f.size;
    append(f, "0.");
    if (d > 0) append(f, s.text());
    appendExponent(f, s.exponent);
    if (f.size > static_cast<std::size_t>(w)) {
      std::memmove(f.text.data() + zeroAt, f.text.data() + zeroAt + 1, f.size - zeroAt - 1);
      --f.size;
    }
  }
  fitTo(f, w);
}

void editGeneral(FieldText& f, double x, int w, int d, bool scaled) {
  if (!std::isfinite(x)) return editNonFinite(f, x, w);
  // The form is chosen on the value rounded to d significant digits.
  int s = 1;
  if (std::fabs(x) != 0.0) {
    Significant sig;
    significant(std::fabs(x), std::max(d, 1), sig);
    s = sig.exponent;
  }
  if (s < 0 || s > d) return editExp(f, x, w, d, scaled);
  // F(w-4).(d-s) and four blanks. A fixed part that does not fit makes the
  // whole field asterisks; one with no columns at all is left out.
  editFixed(f, x, w - 4, d - s);
  if (w - 4 <= 0) {
    f.size = 0;
    f.overflow = false;
  }
  f.trailing = 4;
}

std::size_t placeField(const FieldText& f, int width, char* out) {
  const std::size_t w = static_cast<std::size_t>(std::max(width, 0));
  if (f.overflow) {
    std::fill_n(out, w, '*');
    return w;
  }
  const std::size_t body = f.size + static_cast<std::size_t>(f.trailing);
  const std::size_t pad = w > body ? w - body : 0;
  std::fill_n(out, pad, ' ');
  std::memcpy(out + pad, f.text.data(), f.size);
  std::fill_n(out + pad + f.size, f.trailing, ' ');
  return pad + body;
}

// ---------------------------------------------------------------------------
// Number-text compaction

void compactNumberText(char* s, std::size_t n) {
  // Left-adjust.
  std::size_t first = 0;
  while (first < n && s[first] == ' ') ++first;
  if (first == n) return;
  std::memmove(s, s + first, n - first);
  std::fill(s + n - first, s + n, ' ');
  std::size_t length = n;
  while (length > 0 && s[length - 1] == ' ') --length;

  // The mantissa runs up to the first exponent letter, the exponent part
  // from it to the end of the text (at most 5 characters).
  std::size_t k = 0;
  while (k < length && s[k] != 'E' && s[k] != 'D' && s[k] != 'e' && s[k] != 'd') ++k;
  const std::size_t exponentLength = std::min<std::size_t>(length - k, 5);
  const std::size_t mantissa = std::min<std::size_t>(k, 19);
  const char* point = static_cast<const char*>(std::memchr(s, '.', mantissa));
  if (!point) return;

  // Zeros after the point go, from the right; the point stays.
  std::size_t end = mantissa;
  const auto afterPoint = static_cast<std::size_t>(point - s) + 1;
  while (end > afterPoint && s[end - 1] == '0') --end;
  while (end > 0 && s[end - 1] == ' ') --end;
  std::size_t exponentEnd = exponentLength;
  while (exponentEnd > 0 && s[k + exponentEnd - 1] == ' ') --exponentEnd;
  std::memmove(s + end, s + k, exponentEnd);
  std::fill(s + end + exponentEnd, s + n, ' ');
}

// ---------------------------------------------------------------------------
// Value cells

namespace {

constexpr char kBlankCell[kCellWidth + 1] = "                        ";

// The digits of a cell are handled eight at a time, one per byte of a
// 64-bit word, the first digit in the lowest byte.
static_assert(std::endian::native == std::endian::little, "digit words are stored little-endian");

// The 8 decimal digits of v < 10^8 (leading zeros included) as the values
// 0 to 9, one per byte: v is split into halves of 4 digits, quarters of 2
// and single digits, every lane of the word at once.
[[gnu::always_inline]] inline std::uint64_t digitWord(std::uint32_t v) {
  std::uint64_t x = (v / 10000) | (std::uint64_t{v % 10000} << 32);
  std::uint64_t q = ((x * 10486) >> 20) & 0x0000007F0000007FULL;  // lane / 100, lanes below 10^4
  x = q | ((x - q * 100) << 16);
  q = ((x * 103) >> 10) & 0x000F000F000F000FULL;  // lane / 10, lanes below 100
  return q | ((x - q * 10) << 8);
}

// Stores the first n (0 to 8) digits of a digit word at p as characters and
// blanks in the other bytes; p must have 8 bytes of room.
void storeDigits(char* p, std::uint64_t word, int n) {
  const std::uint64_t keep = n >= 8 ? ~std::uint64_t{0} : (std::uint64_t{1} << (8 * n)) - 1;
  const std::uint64_t text = ((word | 0x3030303030303030ULL) & keep) | (0x2020202020202020ULL & ~keep);
  std::memcpy(p, &text, 8);
}

// Number of zeros at the end of a digit word's 8 digits.
int trailingZeros(std::uint64_t word) { return word == 0 ? 8 : std::countl_zero(word) / 8; }

// The compacted cell written straight from the rounded digits; false where
// the digits are not sure or the exponent needs three digits (which the
// general edit writes without its letter, and compaction then cuts).
bool setValueCellFast(Cell& cell, double x, CellForm form) {
  std::memcpy(cell.text.data(), kBlankCell, kCellWidth);
  char* const begin = cell.text.data();
  char* p = begin;
  if (x == 0.0) {
    // The fixed form of zero, "0.000000", compacted.
    std::memcpy(p, "0.", 2);
    cell.length = 2;
    return true;
  }
  // G14.7 keeps seven digits. 1PG14.6 chooses its form on six and writes
  // its exponent form with seven: the six are those of the seven rounded
  // again, except when the seventh is a 5, which may come from either side
  // of a halfway point between two six-digit values.
  const int d = form == CellForm::G14_7 ? 7 : 6;
  DecimalDigits r, r7;
  if (!fastDigits(x, 7, r7)) return false;
  r = r7;
  if (form == CellForm::PG14_6) {
    if (r7.value % 10 == 5) {
      if (!fastDigits(x, 6, r)) return false;
    } else {
      r.value = (r7.value + 5) / 10;
      if (r.value == kPowersOfTen[6]) {
        r.value = kPowersOfTen[5];
        ++r.exponent;
      }
    }
  }
  int s = r.exponent;
  if (x < 0) *p++ = '-';
  if (s >= 0 && s <= d) {
    // F10.(d-s): s digits before the point ("0" when there are none), the
    // point, and the d-s digits after it without the zeros at their end.
    // The word holds the d digits in its last d bytes.
    const std::uint64_t word = digitWord(static_cast<std::uint32_t>(r.value)) >> (8 * (8 - d));
    const int decimals = d - s - std::min(trailingZeros(word << (8 * (8 - d))), d - s);
    if (s == 0)
      *p++ = '0';
    else
      storeDigits(p, word, s);
    p += s;
    *p++ = '.';
    if (decimals > 0) storeDigits(p, word >> (8 * s), decimals);
    p += decimals;
  } else {
    // E14.7: "0." and seven digits; 1PE14.6: one digit, the point and six
    // more. Then the exponent. The zeros at the end of the digits go.
    const int digits = 7;
    if (form == CellForm::PG14_6) s = r7.exponent - 1;
    if (s < -99 || s > 99) return false;
    const std::uint64_t word = digitWord(static_cast<std::uint32_t>(r7.value));
    const int kept = digits - trailingZeros(word);
    std::uint64_t shown = word >> (8 * (8 - digits));  // the digits from the first byte on
    if (form == CellForm::PG14_6) {
      *p++ = static_cast<char>('0' + (shown & 0xF));
      shown >>= 8;
    } else {
      *p++ = '0';
    }
    *p++ = '.';
    const int after = form == CellForm::PG14_6 ? kept - 1 : kept;
    storeDigits(p, shown, after);
    p += after;
    const int a = s < 0 ? -s : s;
    *p++ = 'E';
    *p++ = s < 0 ? '-' : '+';
    *p++ = static_cast<char>('0' + a / 10);
    *p++ = static_cast<char>('0' + a % 10);
  }
  cell.length = static_cast<std::uint8_t>(p - begin);
  return true;
}

}  // namespace

void setValueCellByGeneralEdit(Cell& cell, double x, CellForm form) {
  FieldText f;
  if (form == CellForm::G14_7)
    editGeneral(f, x, 14, 7, false);
  else
    editGeneral(f, x, 14, 6, true);
  const std::size_t n = placeField(f, 14, cell.text.data());
  std::fill(cell.text.data() + n, cell.text.data() + kCellWidth, ' ');
  compactNumberText(cell.text.data(), kCellWidth);
  std::size_t length = kCellWidth;
  while (length > 0 && cell.text[length - 1] == ' ') --length;
  cell.length = static_cast<std::uint8_t>(length);
}

void setValueCell(Cell& cell, double x, CellForm form) {
  if (!setValueCellFast(cell, x, form)) setValueCellByGeneralEdit(cell, x, form);
}

void setUnavailableCell(Cell& cell) {
  std::memcpy(cell.text.data(), kBlankCell, kCellWidth);
  std::memcpy(cell.text.data(), "****", 4);
  cell.length = 4;
}

}  // namespace korvat
