// Expected listing text written by column, as the tables lay it out.
#pragma once

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

namespace korvat::testing {

// One expected line: each text placed from its column (1-based), later texts
// overwriting earlier ones, then padded with blanks to `width` when given.
inline std::string at(std::initializer_list<std::pair<int, std::string_view>> pieces, std::size_t width = 0) {
  std::string line;
  for (const auto& [column, text] : pieces) {
    const auto start = static_cast<std::size_t>(column - 1);
    if (line.size() < start + text.size()) line.resize(start + text.size(), ' ');
    line.replace(start, text.size(), text);
  }
  if (line.size() < width) line.resize(width, ' ');
  return line;
}

// Expected text: the lines, each ended by a line feed.
inline std::string lines(std::initializer_list<std::string_view> all) {
  std::string text;
  for (std::string_view l : all) {
    text.append(l);
    text.push_back('\n');
  }
  return text;
}

// An integer right-aligned in 12 columns (a free-format integer field).
inline std::string i12(std::int32_t v) {
  std::string s = std::to_string(v);
  return std::string(12 - std::min<std::size_t>(s.size(), 12), ' ') + s;
}

}  // namespace korvat::testing
