// Texts of the model (the title, the unit of length) and of the program put
// into the drawing as XML character data.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/bilingual.h"

namespace korvat {

// How a byte of 128 or more that is not part of valid UTF-8 is read: as
// Latin-1, or in the Windows code page of the run's language (the structure
// files of the suite come from Windows editors): 1252 for English runs, 1250
// for Romanian ones.
enum class TextCodePage : std::uint8_t { Latin1, English, Romanian };
// The code page of the run's title in each language.
inline constexpr Bilingual<TextCodePage> kTitleCodePage{TextCodePage::English, TextCodePage::Romanian};

// Appends `text` to `out` as XML character data that is also safe inside an
// attribute value: & < > " ' become references; a valid UTF-8 sequence stays
// as it is; any other byte of 128 or more is taken as a character of `page`
// and written as a character reference; a tab becomes a blank and the other
// control characters, which XML does not allow, become "?". Trailing blanks
// are the caller's concern.
void appendXmlText(std::string& out, std::string_view text, TextCodePage page = TextCodePage::Latin1);

inline std::string xmlText(std::string_view text, TextCodePage page = TextCodePage::Latin1) {
  std::string out;
  appendXmlText(out, text, page);
  return out;
}

// The text as UTF-8, read as appendXmlText reads it; control characters
// become "?".
std::string utf8Text(std::string_view text, TextCodePage page);

}  // namespace korvat
