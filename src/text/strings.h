// Small operations on texts.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace korvat {

// A text without its trailing blanks.
std::string_view trimRight(std::string_view s);

// The UTF-8 sequence at the start of a text: its length in bytes (1 for an
// ASCII byte) and its code point; length 0 when the bytes there are no valid
// sequence (a lone continuation byte, a sequence cut short, overlong forms,
// surrogates, code points above U+10FFFF) or the text is empty. The one
// reader of UTF-8 of the program: the JSON strings of the diagnostics and
// the drawing's texts take their sequences from it.
struct Utf8Sequence {
  std::size_t length;
  std::uint32_t codePoint;
};
Utf8Sequence utf8SequenceAt(std::string_view s);

}  // namespace korvat
