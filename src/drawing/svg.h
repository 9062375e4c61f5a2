// The SVG builder of the drawing: one element of the drawing at a time, each
// handed to the sink as a line, and the texts placed on the sheet.
#pragma once

#include <charconv>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/line_sink.h"

namespace korvat {

inline void appendNumber(std::string& out, std::int64_t n) {
  char buf[24];
  out.append(buf, std::to_chars(buf, buf + sizeof buf, n).ptr);
}

class Svg {
 public:
  explicit Svg(LineSink& out) : out_(out) { line_.reserve(256); }

  Svg& operator<<(std::string_view s) {
    line_.append(s);
    return *this;
  }
  Svg& operator<<(std::int64_t n) {
    appendNumber(line_, n);
    return *this;
  }
  Svg& operator<<(std::int32_t n) { return *this << static_cast<std::int64_t>(n); }
  Svg& operator<<(char c) {
    line_.push_back(c);
    return *this;
  }
  void end() {
    out_.writeLine(line_);
    line_.clear();
  }
  LineSink& sink() { return out_; }

 private:
  LineSink& out_;
  std::string line_;
};

// A <text> at (x, y) holding `xml` (XML text already).
void text(Svg& svg, std::int32_t x, std::int32_t y, std::string_view xml, std::string_view attributes = {});

// A bar of a round length (1, 2 or 5 times a power of ten) of at most
// `longest` grid units, its right end at (right, y), headed by `heading`;
// nothing when the scale is not a positive finite number.
void writeScaleBar(Svg& svg, double scale, std::string_view unit, std::string_view heading, std::int32_t right,
                   std::int32_t y, std::int32_t longest);

// The same on one line, for a view's footer: the heading, "0", the bar and
// its length, ending at `right`; the bar as long as the room from `left`
// allows (at most `longest`), the heading left out when there is no room
// for it, nothing when there is none for the bar.
void writeScaleLine(Svg& svg, double scale, std::string_view unit, std::string_view heading, std::int32_t left,
                    std::int32_t right, std::int32_t y, std::int32_t longest);

// About how wide a text of the drawing's font is: `chars` characters at a
// font size.
std::int32_t textWidth(std::size_t chars, std::int32_t fontSize);

}  // namespace korvat
