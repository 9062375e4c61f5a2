/*
 * Trims trailing blanks from texts and decodes the UTF-8 sequence at their start, both working on
 * the caller's characters without copying them.
 */
#include "text/strings.h"

#include <cstddef>
#include <cstring>

namespace korvat {

std::string_view trimRight(std::string_view s) {
  // Eight blanks at a time first: a value cell has up to 22 of them.
  constexpr char kBlanks[8] = {' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};
  std::size_t end = s.size();
  while (end >= 8 && std::memcmp(s.data() + end - 8, kBlanks, 8) == 0) end -= 8;
  while (end > 0 && s[end - 1] == ' ') --end;
  return s.substr(0, end);
}

Utf8Sequence utf8SequenceAt(std::string_view s) {
  if (s.empty()) return {0, 0};
  const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(s[i]); };
  const std::uint8_t b0 = byte(0);
  if (b0 < 0x80) return {1, b0};
  std::size_t n = 0;
  std::uint32_t cp = 0;
  // Lead bytes C0 and C1 could only begin overlong two-byte forms, so they are refused here and
  // the overlong test below needs only lengths 3 and 4.
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    n = 2;
    cp = b0 & 0x1Fu;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    n = 3;
    cp = b0 & 0x0Fu;
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    n = 4;
    cp = b0 & 0x07u;
  } else {
    return {0, 0};
  }
  // Must come before the loop, which reads up to byte n - 1.
  if (s.size() < n) return {0, 0};
  for (std::size_t i = 1; i < n; ++i) {
    if ((byte(i) & 0xC0u) != 0x80u) return {0, 0};
    // Each continuation byte adds six bits: E2 82 AC gives 0x2, 0x82, then 0x20AC.
    cp = (cp << 6) | (byte(i) & 0x3Fu);
  }
  const bool overlong = (n == 3 && cp < 0x800) || (n == 4 && cp < 0x10000);
  const bool surrogate = cp >= 0xD800 && cp <= 0xDFFF;
  if (overlong || surrogate || cp > 0x10FFFF) return {0, 0};
  return {n, cp};
}

}  // namespace korvat
