// Texts of the model (the title, the unit of length) and of the program put
// into the drawing as XML character data.
#pragma once

#include <string>
#include <string_view>

namespace korvat {

// Appends `text` to `out` as XML character data that is also safe inside an
// attribute value: & < > " ' become references; a valid UTF-8 sequence stays
// as it is; any other byte of 128 or more is taken as a Latin-1 character (the
// structure files of the suite come from Windows editors) and written as a
// character reference; a tab becomes a blank and the other control
// characters, which XML does not allow, become "?". Trailing blanks are the caller's concern.
void appendXmlText(std::string& out, std::string_view text);

inline std::string xmlText(std::string_view text) {
  std::string out;
  appendXmlText(out, text);
  return out;
}

}  // namespace korvat
