// The layout writer: every line that the input stage writes to the listing,
// the console or one of its small text files goes through here.
//
// A layout is written in the program's own compact notation, exactly as the
// messages are documented, and is checked when the program is compiled (a
// malformed layout does not compile):
//
//   constexpr auto kNodes = R"(/ "   NUMBER OF NODES = " I[wNN])"_layout;
//   write(listing, kNodes, {NN}, {wNN});
//
// Items: "text" (a doubled quote inside stands for one), Iw, Iw.m, Fw.d, Ew.d,
// 1PEw.d, Gw.d, 1PGw.d, A, Aw, Tn, nX, /, $, n( ... ), and a count before a
// value item (4A). Any width, digit count, column or count may instead be a
// bracketed quantity computed at the write ([wNN], [NGL], [wNN+5]); the text
// inside the brackets only documents it, and the quantities are bound in the
// order in which they stand in the layout. The number of bracketed quantities
// is part of a layout's type, so a write that binds too few or too many does
// not compile either.
//
// Line assembly follows the listing conventions: a write continues an open
// line (one left open by $), T may move back and overwrite, positioning never
// lengthens a line, processing stops at a value item when the values have run
// out, and values left at the end of the layout restart it at its last
// top-level group.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "text/number_edits.h"
#include "platform/line_sink.h"
#include "platform/bilingual.h"


namespace korvat {

// ---------------------------------------------------------------------------
// Destinations

// The characters of a destination's current line, kept in storage that
// grows to the longest line written and is then reused: once it has grown,
// writing a line allocates nothing.
class LineBuffer {
 public:
  std::string_view view() const { return {storage_.data(), length_}; }
  std::size_t size() const { return length_; }
  void clear() { length_ = 0; }

  // Room for n characters from column col (0-based) on, to be written by the
  // caller. Columns between the line's end and col become blanks, even when
  // n is 0; characters already in the room are overwritten.
  char* claim(std::size_t col, std::size_t n) {
    const std::size_t end = col + n;
    if (end > storage_.size() || col > length_) makeRoom(col, end);
    if (end > length_) length_ = end;
    return storage_.data() + col;
  }

 private:
  // Grows the storage to at least `end` and blanks the columns from the
  // line's end to col.
  void makeRoom(std::size_t col, std::size_t end);
  std::string storage_;  // its size is the room; the line is its first length_ characters
  std::size_t length_ = 0;
};

// An open text output with its current line. The line stays open between
// writes when a write ends with $.
struct Destination {
  explicit Destination(LineSink& s) : sink(&s) {}

  LineSink* sink;
  LineBuffer line;    // the current line, column 1 first
  int column = 0;     // the current column, 0-based
  bool open = false;  // a write ended with $ and the line waits for the next

  // Ends an open line (used before a file is closed).
  void finish();
};

// ---------------------------------------------------------------------------
// Values

struct Value {
  enum class Kind : std::uint8_t { Int, Real, Double, Text };

  constexpr Value(std::int32_t v) : kind(Kind::Int), i(v) {}
  constexpr Value(float v) : kind(Kind::Real), d(v) {}
  constexpr Value(double v) : kind(Kind::Double), d(v) {}
  constexpr Value(std::string_view v) : kind(Kind::Text), s(v) {}
  constexpr Value(const char* v) : kind(Kind::Text), s(v) {}
  Value(const std::string& v) : kind(Kind::Text), s(v) {}

  Kind kind;
  std::int32_t i = 0;
  double d = 0.0;  // a single-precision value is held exactly as a double
  std::string_view s;
};

// ---------------------------------------------------------------------------
// Layouts

enum class EditKind : std::uint8_t {
  Literal,  // "text"
  Int,      // Iw, Iw.m
  Fixed,    // Fw.d
  Exp,      // Ew.d, 1PEw.d
  General,  // Gw.d, 1PGw.d
  Text,     // A, Aw
  Tab,      // Tn
  Skip,     // nX
  Slash,    // /
  Dollar,   // $
  Open,     // n(
  Close,    // )
};

// A number in a layout: a constant, or a quantity bound at the write.
struct LayoutNum {
  std::int32_t value = 0;
  std::int8_t param = -1;  // index of the bound quantity, -1 for a constant
};

struct LayoutItem {
  EditKind kind = EditKind::Literal;
  bool scaled = false;     // 1P
  bool hasWidth = false;   // A versus Aw
  bool hasDigits = false;  // Iw versus Iw.m
  bool escapes = false;    // the literal holds doubled quotes
  LayoutNum repeat{1, -1};
  LayoutNum width;
  LayoutNum digits;
  std::string_view text;   // a literal, as written between its quotes
  std::int16_t match = -1; // Open: its Close; Close: its Open
};

inline constexpr int kMaxLayoutItems = 40;
inline constexpr int kMaxLayoutDepth = 8;
// The largest width, digit count, column or count a layout may give: far
// beyond any line of the listing, and far from overflowing the reading of it.
inline constexpr std::int32_t kMaxLayoutNumber = 100000;

// The checked items of a layout, parsed when the program is compiled.
class ParsedLayout {
 public:
  consteval explicit ParsedLayout(std::string_view s) { parse(s); }

  std::array<LayoutItem, kMaxLayoutItems> items{};
  std::int16_t count = 0;
  std::int8_t params = 0;        // number of bracketed quantities
  std::int16_t reversion = 0;    // where values left at the end restart
  bool hasValueItems = false;

 private:
  // Reached while a layout is checked at compile time, the throw makes the
  // layout a compile error that shows `why`.
  constexpr void fail(const char* why) {
    if (why) throw why;
  }

  static constexpr bool isDigit(char c) { return c >= '0' && c <= '9'; }

  constexpr LayoutItem& add(EditKind kind) {
    if (count >= kMaxLayoutItems) fail("layout has too many items");
    LayoutItem& item = items[static_cast<std::size_t>(count++)];
    item.kind = kind;
    return item;
  }

  // A constant or a [quantity] at s[pos]; false when neither stands there.
  constexpr bool number(std::string_view s, std::size_t& pos, LayoutNum& out) {
    if (pos < s.size() && s[pos] == '[') {
      // A plain loop rather than find(): g++ 12 cannot evaluate find() on a
      // layout's text at compile time under AddressSanitizer.
      std::size_t end = pos;
      while (end < s.size() && s[end] != ']') ++end;
      if (end == s.size()) fail("unclosed [");
      out.param = params++;
      out.value = 0;
      pos = end + 1;
      return true;
    }
    if (pos >= s.size() || !isDigit(s[pos])) return false;
    std::int32_t v = 0;
    while (pos < s.size() && isDigit(s[pos])) {
      v = v * 10 + (s[pos] - '0');
      if (v > kMaxLayoutNumber) fail("number too large");
      ++pos;
    }
    out.value = v;
    out.param = -1;
    return true;
  }

  constexpr void requireNumber(std::string_view s, std::size_t& pos, LayoutNum& out) {
    if (!number(s, pos, out)) fail("a number or [quantity] is missing");
  }

  constexpr void parse(std::string_view s) {
    std::array<std::int16_t, kMaxLayoutDepth> open{};
    int depth = 0;
    std::size_t pos = 0;
    while (pos < s.size()) {
      char c = s[pos];
      if (c == ' ' || c == ',') {
        ++pos;
        continue;
      }
      if (c == '"' || c == '\'') {
        LayoutItem& item = add(EditKind::Literal);
        std::size_t start = ++pos;
        for (;;) {
          if (pos >= s.size()) fail("unclosed literal");
          if (s[pos] == c) {
            if (pos + 1 < s.size() && s[pos + 1] == c) {
              item.escapes = true;
              pos += 2;
              continue;
            }
            break;
          }
          ++pos;
        }
        item.text = s.substr(start, pos - start);
        ++pos;
        continue;
      }
      if (c == '/') {
        add(EditKind::Slash);
        ++pos;
        continue;
      }
      if (c == '$') {
        add(EditKind::Dollar);
        ++pos;
        continue;
      }
      if (c == ')') {
        if (depth == 0) fail("unmatched )");
        LayoutItem& item = add(EditKind::Close);
        std::int16_t o = open[static_cast<std::size_t>(--depth)];
        item.match = o;
        items[static_cast<std::size_t>(o)].match = static_cast<std::int16_t>(count - 1);
        ++pos;
        continue;
      }
      if (c == 'T' && pos + 1 < s.size() && (isDigit(s[pos + 1]) || s[pos + 1] == '[')) {
        ++pos;
        LayoutItem& item = add(EditKind::Tab);
        requireNumber(s, pos, item.width);
        continue;
      }
      LayoutNum rep{1, -1};
      bool counted = number(s, pos, rep);
      bool scaled = false;
      if (counted && pos < s.size() && s[pos] == 'P') {
        if (rep.param >= 0 || rep.value != 1) fail("only 1P is used");
        scaled = true;
        counted = false;
        rep = LayoutNum{1, -1};
        ++pos;
      }
      if (pos >= s.size()) fail("layout ends after a number");
      c = s[pos];
      if (c == 'X') {
        if (scaled) fail("1P before X");
        LayoutItem& item = add(EditKind::Skip);
        item.width = rep;
        ++pos;
        continue;
      }
      if (c == '(') {
        if (scaled) fail("1P before (");
        if (depth >= kMaxLayoutDepth) fail("groups nested too deeply");
        if (depth == 0) reversion = count;
        open[static_cast<std::size_t>(depth++)] = count;
        LayoutItem& item = add(EditKind::Open);
        item.repeat = rep;
        ++pos;
        continue;
      }
      EditKind kind{};
      switch (c) {
        case 'I': kind = EditKind::Int; break;
        case 'F': kind = EditKind::Fixed; break;
        case 'E': kind = EditKind::Exp; break;
        case 'G': kind = EditKind::General; break;
        case 'A': kind = EditKind::Text; break;
        default: fail("unknown edit item");
      }
      if (scaled && kind != EditKind::Exp && kind != EditKind::General) fail("1P only before E or G");
      ++pos;
      LayoutItem& item = add(kind);
      item.repeat = rep;
      item.scaled = scaled;
      hasValueItems = true;
      if (kind == EditKind::Text) {
        item.hasWidth = number(s, pos, item.width);
        continue;
      }
      requireNumber(s, pos, item.width);
      item.hasWidth = true;
      if (pos < s.size() && s[pos] == '.') {
        ++pos;
        requireNumber(s, pos, item.digits);
        item.hasDigits = true;
      } else if (kind != EditKind::Int) {
        fail("F, E and G need .d");
      }
      (void)counted;
    }
    if (depth != 0) fail("unclosed (");
  }
};

// A layout that binds `Bound` bracketed quantities.
template <int Bound>
class Layout : public ParsedLayout {
 public:
  consteval explicit Layout(const ParsedLayout& parsed) : ParsedLayout(parsed) {}
};

// The text of a layout literal, kept as a template argument so that the
// parsed layout can carry its count of bracketed quantities in its type.
template <std::size_t N>
struct LayoutText {
  char chars[N];
  consteval LayoutText(const char (&s)[N]) {
    for (std::size_t i = 0; i < N; ++i) chars[i] = s[i];
  }
  consteval std::string_view view() const { return std::string_view(chars, N - 1); }
};

// R"(/ "   NUMBER OF NODES = " I[wNN])"_layout is a Layout<1>; a malformed
// layout is a compile error.
template <LayoutText Text>
consteval auto operator""_layout() {
  constexpr ParsedLayout parsed{Text.view()};
  return Layout<parsed.params>{parsed};
}


// ---------------------------------------------------------------------------
// Writes

// The interpreter of one layout write. `bound` holds the bracketed quantities
// in layout order.
void writeParsed(Destination& dest, const ParsedLayout& layout, std::span<const Value> values,
                 std::span<const std::int32_t> bound);

// One layout write; `bound` gives the layout's bracketed quantities.
template <int N>
void writeValues(Destination& dest, const Layout<N>& layout, std::span<const Value> values,
                 const std::int32_t (&bound)[N]) {
  writeParsed(dest, layout, values, bound);
}
inline void writeValues(Destination& dest, const Layout<0>& layout, std::span<const Value> values) {
  writeParsed(dest, layout, values, {});
}

template <int N>
void write(Destination& dest, const Layout<N>& layout, std::initializer_list<Value> values,
           const std::int32_t (&bound)[N]) {
  writeParsed(dest, layout, std::span<const Value>(values.begin(), values.size()), bound);
}
inline void write(Destination& dest, const Layout<0>& layout, std::initializer_list<Value> values = {}) {
  writeParsed(dest, layout, std::span<const Value>(values.begin(), values.size()), {});
}

// Free-format write: a leading blank, then texts as they stand, integers in
// I12 and reals in 1PG15.7, with no blank between values. A value whose field
// would end past column 80 starts a new line that begins with one blank.
void writeFreeValues(Destination& dest, std::span<const Value> values);

inline void writeFree(Destination& dest, std::initializer_list<Value> values) {
  writeFreeValues(dest, std::span<const Value>(values.begin(), values.size()));
}

}  // namespace korvat
