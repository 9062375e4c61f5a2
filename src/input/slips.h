// Looking at the lines around the one that closed a block, to tell a read
// slip from a block that closed as it should: whether a line reads as a
// record of a block on its own, the items it names, and what a value that
// failed was likely meant to be. Lines are views into the reader's text;
// nothing is copied.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/bilingual.h"

namespace korvat {

// A record of a block: its leading integers, then its reals.
struct RecordShape {
  std::size_t integers, reals;
};

// Whether `line` holds, before anything else that is not a number, exactly
// the values of one record of `shape` (an integer where an integer is due).
bool fits(std::string_view line, const RecordShape& shape);

// The leading integers of `line`, as many as `out` holds; their count.
std::size_t leadingIntegers(std::string_view line, std::span<std::int64_t> out);
// The number of values at the start of `line` (up to the first text that is
// not a number), and the index just after the last of them.
std::size_t numericFields(std::string_view line);
std::size_t endOfValues(std::string_view line);
// The number of values that begin before index `at` of `line`.
std::size_t fieldsBefore(std::string_view line, std::size_t at);

// Calls f(v) for each leading integer of `line` after the first `skip`.
template <class F>
void forEachInteger(std::string_view line, std::size_t skip, F f);

// ": letter O among digits?" for a value that reads as a number once a
// letter O or l is taken for the digit it looks like; empty otherwise.
std::string mistypedNumberHint(std::string_view value, Language lang);
// The integer such a value was meant to be.
std::optional<std::int32_t> mistypedInteger(std::string_view value);

// The lines of a text around a position: the start of the line after the
// one that closed a block.
class LineScan {
 public:
  LineScan(std::string_view text, std::size_t pos) : text_(text), pos_(pos) {}
  // The first line from the position on that is not blank (a numeric read
  // passes over blank lines); empty at the end of the text.
  std::string_view nextRecordLine() const;
  // The k-th line from the position on (1: the next one).
  std::string_view lineAhead(std::size_t k) const;
  // The line `back` lines before the one that begins at `start`.
  std::string_view lineBefore(const char* start, std::int64_t back) const;
  // Calls f(line) for each line from the position on that reads as a record
  // of `shape`, blank lines passed over, up to the first that does not.
  template <class F>
  void forEachRecordLine(const RecordShape& shape, F f) const {
    for (std::size_t p = pos_; p < text_.size();) {
      const std::string_view line = lineAt(p);
      p = nextLine(p);
      if (line.find_first_not_of(" \t") == std::string_view::npos) continue;
      if (!fits(line, shape)) return;
      f(line);
    }
  }

 private:
  std::string_view lineAt(std::size_t p) const;
  std::size_t nextLine(std::size_t p) const;
  std::string_view text_;
  std::size_t pos_;
};

// --- the values of a line --------------------------------------------------

namespace slips {
// The value tokens of a line: separated by blanks and commas.
struct Token {
  std::string_view text;
  std::size_t at;
};
std::optional<Token> nextToken(std::string_view line, std::size_t& pos);
bool isInteger(std::string_view s, std::int64_t* value = nullptr);
}  // namespace slips

template <class F>
void forEachInteger(std::string_view line, std::size_t skip, F f) {
  std::size_t pos = 0, k = 0;
  while (const auto t = slips::nextToken(line, pos)) {
    std::int64_t v = 0;
    if (!slips::isInteger(t->text, &v)) return;
    if (k++ >= skip && v >= INT32_MIN && v <= INT32_MAX) f(static_cast<std::int32_t>(v));
  }
}

}  // namespace korvat
