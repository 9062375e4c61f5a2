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

}  // namespace korvat
