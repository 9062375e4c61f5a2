/*
 * Escapes text for XML in one pass over its bytes. appendXmlText replaces markup and control
 * characters itself and asks utf8Sequence about each byte of 128 or more that it meets: a valid
 * sequence is copied whole, otherwise that one byte becomes a numeric reference.
 */
#include "drawing/xml_text.h"

#include <charconv>
#include <cstdint>

namespace korvat {

namespace {

// Length of the valid UTF-8 sequence at the start of s, or 0 when the bytes
// there are not one (overlong forms, surrogates and code points above
// U+10FFFF included, as are the non-characters U+FFFE and U+FFFF).
std::size_t utf8Sequence(std::string_view s) {
  // s must not be empty: its first byte is read before any length check.
  const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(s[i]); };
  const std::uint8_t b0 = byte(0);
  std::size_t n = 0;
  std::uint32_t cp = 0;
  // C0 and C1 are left out because they could only begin overlong forms, so two-byte sequences
  // need no later check. Example: C3 A9 gives 3, then 3 * 64 + 0x29 = 0xE9.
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
    return 0;
  }
  if (s.size() < n) return 0;
  for (std::size_t i = 1; i < n; ++i) {
    if ((byte(i) & 0xC0u) != 0x80u) return 0;
    cp = (cp << 6) | (byte(i) & 0x3Fu);
  }
  const bool overlong = (n == 3 && cp < 0x800) || (n == 4 && cp < 0x10000);
  const bool surrogate = cp >= 0xD800 && cp <= 0xDFFF;
  if (overlong || surrogate || cp > 0x10FFFF || cp == 0xFFFE || cp == 0xFFFF) return 0;
  return n;
}

void appendReference(std::string& out, unsigned code) {
  // Eight hex digits hold any 32-bit value, so the conversion cannot run out of room.
  char buf[8];
  auto r = std::to_chars(buf, buf + sizeof buf, code, 16);
  out.append("&#x");
  out.append(buf, r.ptr);
  out.push_back(';');
}

}  // namespace

void appendXmlText(std::string& out, std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    const char c = text[i];
    const auto b = static_cast<std::uint8_t>(c);
    if (b >= 0x80) {
      const std::size_t n = utf8Sequence(text.substr(i));
      if (n == 0) {
        // Only this byte is consumed, so the next one is judged afresh: E9 followed by "a" gives
        // "&#xe9;a".
        appendReference(out, b);
        ++i;
      } else {
        out.append(text.substr(i, n));
        i += n;
      }
      continue;
    }
    switch (c) {
      case '&': out.append("&amp;"); break;
      case '<': out.append("&lt;"); break;
      case '>': out.append("&gt;"); break;
      case '"': out.append("&quot;"); break;
      case '\'': out.append("&apos;"); break;
      case '\t': out.push_back(' '); break;
      // Line breaks are below 0x20 as well and become "?".
      default: out.push_back(b < 0x20 || b == 0x7F ? '?' : c); break;
    }
    ++i;
  }
}

}  // namespace korvat
