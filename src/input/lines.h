// The lines of the structure file. A line ends at a line feed or at the end
// of the text, and one carriage return right before that end is no part of
// it: a file of CR LF lines reads as one of LF lines, and so does a last line
// closed by a carriage return alone. Any other carriage return is a character
// of its line: a text line keeps it, and in a numeric record it is part of
// the value it touches, which then does not read as a number (it is neither a
// blank nor a separator). Every reader of lines here (the numeric records,
// the text lines, the lines quoted in messages, the lines the read slips look
// at) takes its lines from this one rule, `endsLine`.
#pragma once

#include <cstddef>
#include <cstring>
#include <string_view>

namespace korvat {

// The rule: whether the character at `p` (or the end of the text, `end`)
// ends the line it is in.
inline bool endsLine(const char* p, const char* end) {
  return p == end || *p == '\n' || (*p == '\r' && (p + 1 == end || p[1] == '\n'));
}

struct LineBounds {
  std::size_t end;   // just after the line's last character
  std::size_t next;  // start of the next line (the text's size after the last line)
};

// The bounds of the line that `pos` is in, from `pos` on.
inline LineBounds lineBounds(std::string_view text, std::size_t pos) {
  if (pos >= text.size()) return {text.size(), text.size()};
  const char* const begin = text.data() + pos;
  const char* const stop = text.data() + text.size();
  const auto* lf = static_cast<const char*>(std::memchr(begin, '\n', text.size() - pos));
  const char* end = lf ? lf : stop;
  if (end > begin && endsLine(end - 1, stop)) --end;  // the carriage return before it
  const std::size_t at = static_cast<std::size_t>(end - text.data());
  return {at, lf ? static_cast<std::size_t>(lf - text.data()) + 1 : text.size()};
}

// The text of the line that begins at `start`, without its line end.
inline std::string_view lineText(std::string_view text, std::size_t start) {
  return text.substr(start, lineBounds(text, start).end - start);
}

}  // namespace korvat
