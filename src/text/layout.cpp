// The layout writer's interpreter: one pass over the checked items of a
// layout, pulling a value for each value item, with the group stack that
// gives repeat groups and reversion.
#include "text/layout.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace korvat {

// Ends a line that an earlier write left open. With no open line it does nothing, so a second call
// adds no empty line.
void Destination::finish() {
  if (!open) return;
  sink->writeLine(line.view());
  line.clear();
  column = 0;
  open = false;
}

// At least doubles the storage when it grows, so that a line built piece by piece is seldom
// copied. The gap between the old length and col is blanked here because storage past length_ may
// hold anything; length_ itself is left as it was.
void LineBuffer::makeRoom(std::size_t col, std::size_t end) {
  if (end > storage_.size()) storage_.resize(std::max(end, 2 * storage_.size()));
  if (col > length_) std::fill(storage_.data() + length_, storage_.data() + col, ' ');
}

// ---------------------------------------------------------------------------
// The interpreter

namespace {

class LayoutRun {
 public:
  LayoutRun(Destination& dest, const ParsedLayout& layout, std::span<const Value> values,
            std::span<const std::int32_t> bound)
      : dest_(dest), layout_(layout), values_(values), bound_(bound) {
    // num() indexes bound_ by parameter number and relies on this count.
    if (bound.size() != static_cast<std::size_t>(layout.params))
      throw std::logic_error("layout write: wrong number of bound quantities");
    // A line left open by the previous write is continued at its column; otherwise this write
    // starts on an empty one.
    if (!dest_.open) {
      dest_.line.clear();
      dest_.column = 0;
    }
  }

  // Each pass walks the items from pc; values left at its end start a new line and another pass.
  // With a single I5 item, a reversion of 0 and three values, this writes three lines of one value
  // each.
  void run() {
    int pc = 0;
    std::size_t valuesAtPassStart = 0;
    while (true) {
      if (pc >= layout_.count) {
        if (next_ >= values_.size()) break;
        // Values left: a new line, and again from the last top-level group.
        // A pass that took no value would never end: stop instead.
        if (next_ == valuesAtPassStart) break;
        // Remembered so that the next pass can be seen to have taken at least one value.
        valuesAtPassStart = next_;
        emit();
        depth_ = 0;
        pc = layout_.reversion;
        continue;
      }
      const LayoutItem& item = layout_.items[static_cast<std::size_t>(pc)];
      switch (item.kind) {
        case EditKind::Literal:
          putLiteral(item);
          ++pc;
          break;
        case EditKind::Tab:
          // Layout columns count from 1, dest_.column from 0. Only the column moves: blanks appear
          // when something is next written, so a trailing tab does not lengthen the line.
          dest_.column = std::max(num(item.width), 1) - 1;
          ++pc;
          break;
        case EditKind::Skip:
          // A negative width moves back, at most to the line's start, and what is written next
          // replaces the text there.
          dest_.column = std::max(dest_.column + num(item.width), 0);
          ++pc;
          break;
        case EditKind::Slash:
          emit();
          ++pc;
          break;
        case EditKind::Dollar:
          // Takes effect only in finish(), wherever the item stands; lines ended before that by a
          // slash or a new pass are written as usual.
          dollar_ = true;
          ++pc;
          break;
        case EditKind::Open: {
          int times = num(item.repeat);
          if (times <= 0) {
            // A repeat of zero or less, possible with a bound quantity, skips the whole group, its
            // closing item included.
            pc = item.match + 1;
            break;
          }
          if (depth_ >= kMaxLayoutDepth) throw std::logic_error("layout write: groups too deep");
          stack_[static_cast<std::size_t>(depth_++)] = {pc, times};
          ++pc;
          break;
        }
        case EditKind::Close: {
          Loop& top = stack_[static_cast<std::size_t>(depth_ - 1)];
          // A repeat of 3 counts down 2, 1, 0, so the body runs three times. Going back to open +
          // 1 avoids pushing the group again.
          if (--top.remaining > 0) {
            pc = top.open + 1;
          } else {
            --depth_;
            ++pc;
          }
          break;
        }
        default: {
          int times = num(item.repeat);
          for (int i = 0; i < times; ++i) {
            // The write ends at the first value item that finds no value, even inside a group.
            // Literals before it have been written by then; those after it are not.
            if (next_ >= values_.size()) return finish();
            edit(item, values_[next_++]);
          }
          ++pc;
          break;
        }
      }
    }
    finish();
  }

 private:
  struct Loop {
    int open = 0;
    int remaining = 0;
  };

  int num(const LayoutNum& n) const {
    return n.param >= 0 ? bound_[static_cast<std::size_t>(n.param)] : n.value;
  }

  // Room for n characters at the current column, which then moves past
  // them. Columns skipped over become blanks, even for an empty value;
  // characters already there are overwritten.
  char* claim(std::size_t n) {
    // The pointer is to be used before the next claim, which may move the line's storage.
    char* at = dest_.line.claim(static_cast<std::size_t>(dest_.column), n);
    dest_.column += static_cast<int>(n);
    return at;
  }

  void put(std::string_view text) {
    char* at = claim(text.size());
    if (!text.empty()) std::memcpy(at, text.data(), text.size());
  }

  void putBlanks(std::size_t n) { std::memset(claim(n), ' ', n); }

  // Iw, the commonest edit: the digits are made first, so that overflow is
  // decided before anything is written, then go straight into the line.
  void putInt(std::int32_t v, std::size_t width) {
    // Enough for the longest int32, ten digits and a sign.
    char digits[12];
    char* const end = digits + sizeof digits;
    char* p = end;
    // Negated as unsigned, so that -2147483648 gives 2147483648 without overflow.
    std::uint32_t a = v < 0 ? 0U - static_cast<std::uint32_t>(v) : static_cast<std::uint32_t>(v);
    do {
      *--p = static_cast<char>('0' + a % 10);
      a /= 10;
    } while (a != 0);
    if (v < 0) *--p = '-';
    const auto n = static_cast<std::size_t>(end - p);
    char* out = claim(width);
    // In width 4, 12345 becomes four asterisks, while -7 is written as two blanks and then the
    // number.
    if (n > width) {
      std::fill_n(out, width, '*');
      return;
    }
    std::fill_n(out, width - n, ' ');
    std::copy(p, end, out + width - n);
  }

  // A field may need more than its stated width, for instance when w is 0, so the larger of the
  // two is claimed; an overflowed field keeps to the stated width.
  void putField(int w) {
    const std::size_t body = field_.size + static_cast<std::size_t>(field_.trailing);
    const auto width = static_cast<std::size_t>(std::max(w, 0));
    placeField(field_, w, claim(field_.overflow ? width : std::max(width, body)));
  }

  void putLiteral(const LayoutItem& item) {
    if (!item.escapes) return put(item.text);
    // A doubled quote stands for one.
    const std::string_view t = item.text;
    for (std::size_t i = 0; i < t.size(); ++i) {
      *claim(1) = t[i];
      // Only a pair of the same quote is merged: three in a row give two, and a single quote
      // beside a double one stays.
      if ((t[i] == '"' || t[i] == '\'') && i + 1 < t.size() && t[i + 1] == t[i]) ++i;
    }
  }

  void emit() {
    dest_.sink->writeLine(dest_.line.view());
    dest_.line.clear();
    dest_.column = 0;
  }

  void finish() {
    // An open line keeps its text and column in dest_, where the next write picks them up.
    if (dollar_) {
      dest_.open = true;
    } else {
      emit();
      dest_.open = false;
    }
  }

  static double real(const Value& v) {
    // Integers are accepted by the real items; int32 converts to double exactly.
    if (v.kind == Value::Kind::Int) return v.i;
    if (v.kind == Value::Kind::Text) throw std::logic_error("layout write: text for a number item");
    return v.d;
  }

  void edit(const LayoutItem& item, const Value& v) {
    int w = num(item.width);
    int d = item.hasDigits ? num(item.digits) : -1;
    switch (item.kind) {
      case EditKind::Int:
        if (v.kind != Value::Kind::Int) throw std::logic_error("layout write: I item needs an integer");
        // The short path serves only a positive width without a minimum digit count; the rest goes
        // through editInt.
        if (d < 0 && w > 0) return putInt(v.i, static_cast<std::size_t>(w));
        editInt(field_, v.i, w, d);
        return putField(w);
      case EditKind::Fixed:
        editFixed(field_, real(v), w, d);
        return putField(w);
      case EditKind::Exp:
        editExp(field_, real(v), w, d, item.scaled);
        return putField(w);
      case EditKind::General:
        editGeneral(field_, real(v), w, d, item.scaled);
        return putField(w);
      case EditKind::Text: {
        if (v.kind != Value::Kind::Text) throw std::logic_error("layout write: A item needs a text");
        if (!item.hasWidth) return put(v.s);
        std::size_t width = static_cast<std::size_t>(std::max(w, 0));
        // A text is cut at its right end but padded on its left: in width 3 "abcde" gives "abc",
        // in width 5 "abc" follows two blanks.
        if (width <= v.s.size()) return put(v.s.substr(0, width));
        putBlanks(width - v.s.size());
        return put(v.s);
      }
      default:
        throw std::logic_error("layout write: not a value item");
    }
  }

  Destination& dest_;
  const ParsedLayout& layout_;
  std::span<const Value> values_;
  std::span<const std::int32_t> bound_;
  // Runs on across passes, so a new pass continues with the values not yet taken.
  std::size_t next_ = 0;
  bool dollar_ = false;
  std::array<Loop, kMaxLayoutDepth> stack_{};
  int depth_ = 0;
  FieldText field_;  // the numeric field being edited
};

}  // namespace

// The run's own state ends with the call; only dest carries anything over to the next write.
void writeParsed(Destination& dest, const ParsedLayout& layout, std::span<const Value> values,
                 std::span<const std::int32_t> bound) {
  LayoutRun(dest, layout, values, bound).run();
}

// Writes values one after another without a layout, and unlike writeParsed always ends the line.
// With no values and no open line, a line of one blank is written.
void writeFreeValues(Destination& dest, std::span<const Value> values) {
  constexpr std::size_t kLineLimit = 80;
  LineBuffer& line = dest.line;
  if (!dest.open) {
    line.clear();
    dest.column = 0;
  }
  // The line begins with a blank; an open line is first made as long as
  // its column.
  line.claim(static_cast<std::size_t>(dest.column), 0);
  if (line.size() == 0) *line.claim(0, 1) = ' ';
  FieldText field;
  for (const Value& v : values) {
    // Texts as they stand, integers in I12, reals in 1PG15.7.
    std::size_t size = v.s.size();
    int width = 0;
    if (v.kind != Value::Kind::Text) {
      width = v.kind == Value::Kind::Int ? 12 : 15;
      if (v.kind == Value::Kind::Int)
        editInt(field, v.i, width, -1);
      else
        editGeneral(field, v.d, width, 7, true);
      const std::size_t body = field.size + static_cast<std::size_t>(field.trailing);
      size = field.overflow ? static_cast<std::size_t>(width) : std::max(static_cast<std::size_t>(width), body);
    }
    // A value is never split. After the leading blank, five reals of width 15 reach 76 characters,
    // and a sixth would make 91, so it starts a new line. The test for more than one character
    // keeps an overlong text from leaving a blank line before it.
    if (line.size() > 1 && line.size() + size > kLineLimit) {
      dest.sink->writeLine(line.view());
      line.clear();
      *line.claim(0, 1) = ' ';
    }
    char* at = line.claim(line.size(), size);
    if (v.kind == Value::Kind::Text && size > 0)
      std::memcpy(at, v.s.data(), size);
    else if (v.kind != Value::Kind::Text)
      placeField(field, width, at);
  }
  dest.sink->writeLine(line.view());
  line.clear();
  dest.column = 0;
  dest.open = false;
}

}  // namespace korvat
