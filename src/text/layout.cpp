// The layout writer's interpreter: one pass over the checked items of a
// layout, pulling a value for each value item, with the group stack that
// gives repeat groups and reversion.
#include "text/layout.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <stdexcept>

namespace korvat {

void Destination::finish() {
  if (!open) return;
  sink->writeLine(line);
  line.clear();
  column = 0;
  open = false;
}

std::string_view trimRight(std::string_view s) {
  std::size_t end = s.find_last_not_of(' ');
  return end == std::string_view::npos ? std::string_view() : s.substr(0, end + 1);
}

int intWidth(std::int32_t n) {
  std::int64_t v = n;
  int width = v < 0 ? 2 : 1;
  for (v = v < 0 ? -v : v; v >= 10; v /= 10) ++width;
  return width;
}

// ---------------------------------------------------------------------------
// Field editors. Each returns the text of one field of width w.

namespace {

std::string stars(int w) { return std::string(static_cast<std::size_t>(std::max(w, 0)), '*'); }

// Right-aligns text in w columns, or gives w asterisks when it does not fit.
std::string rightAlign(std::string_view text, int w) {
  if (w < 0) w = 0;
  if (text.size() > static_cast<std::size_t>(w)) return stars(w);
  std::string out(static_cast<std::size_t>(w) - text.size(), ' ');
  out.append(text);
  return out;
}

// NaN and infinities: "NaN"; "Infinity" or "-Infinity" when the field is wide
// enough, else "Inf" or "-Inf", else asterisks.
std::string nonFinite(double x, int w) {
  if (std::isnan(x)) return rightAlign("NaN", w);
  bool neg = x < 0;
  std::string_view full = neg ? "-Infinity" : "Infinity";
  if (full.size() <= static_cast<std::size_t>(std::max(w, 0))) return rightAlign(full, w);
  return rightAlign(neg ? "-Inf" : "Inf", w);
}

// Digits of |x| rounded to d places after the point (correctly rounded from
// the exact binary value, ties to even).
std::string fixedText(double ax, int d) {
  char buf[400];
  d = std::clamp(d, 0, 60);
  auto r = std::to_chars(buf, buf + sizeof buf, ax, std::chars_format::fixed, d);
  return std::string(buf, r.ptr);
}

// |x| rounded to `digits` significant digits: the digits and the decimal
// exponent e such that the value is 0.d1d2... x 10^e.
struct Significant {
  std::string digits;
  int exponent = 0;
};

Significant significant(double ax, int digits) {
  Significant s;
  digits = std::clamp(digits, 1, 60);
  if (ax == 0.0) {
    s.digits.assign(static_cast<std::size_t>(digits), '0');
    s.exponent = 0;
    return s;
  }
  char buf[128];
  auto r = std::to_chars(buf, buf + sizeof buf, ax, std::chars_format::scientific, digits - 1);
  std::string_view t(buf, static_cast<std::size_t>(r.ptr - buf));
  std::size_t e = t.find('e');
  for (std::size_t i = 0; i < e; ++i)
    if (t[i] != '.') s.digits.push_back(t[i]);
  int exp10 = 0;
  std::from_chars(t.data() + e + 1 + (t[e + 1] == '+' ? 1 : 0), t.data() + t.size(), exp10);
  s.exponent = exp10 + 1;
  return s;
}

std::string exponentText(int e) {
  const int a = e < 0 ? -e : e;
  char buf[8];
  char* p = buf;
  // Three exponent digits take the place of the letter.
  if (a <= 99) *p++ = 'E';
  *p++ = e < 0 ? '-' : '+';
  if (a <= 99) *p++ = static_cast<char>('0' + a / 10);
  p = std::to_chars(p, buf + sizeof buf, a <= 99 ? a % 10 : a).ptr;
  return std::string(buf, p);
}

}  // namespace

std::string formatInt(std::int32_t v, int w, int m) {
  std::int64_t a = v < 0 ? -static_cast<std::int64_t>(v) : v;
  std::string digits = std::to_string(a);
  if (m >= 0 && digits.size() < static_cast<std::size_t>(m))
    digits.insert(0, static_cast<std::size_t>(m) - digits.size(), '0');
  if (m == 0 && v == 0) digits.clear();
  if (v < 0) digits.insert(0, 1, '-');
  if (w <= 0) return digits;
  return rightAlign(digits, w);
}

std::string formatFixed(double x, int w, int d) {
  if (!std::isfinite(x)) return nonFinite(x, w);
  bool neg = x < 0;  // a negative zero is not negative
  std::string text = fixedText(std::fabs(x), d);
  if (d <= 0) text.push_back('.');
  std::size_t len = text.size() + (neg ? 1 : 0);
  // The zero before the point is optional: it goes when there is no room.
  if (d > 0 && len > static_cast<std::size_t>(w) && text.size() > 1 && text[0] == '0' && text[1] == '.')
    text.erase(0, 1);
  if (neg) text.insert(0, 1, '-');
  return rightAlign(text, w);
}

std::string formatExp(double x, int w, int d, bool scaled) {
  if (!std::isfinite(x)) return nonFinite(x, w);
  bool neg = x < 0;
  double ax = std::fabs(x);
  std::string text;
  if (scaled) {
    // One digit before the point, d after it.
    Significant s = significant(ax, d + 1);
    text.push_back(s.digits[0]);
    text.push_back('.');
    text.append(s.digits, 1);
    text += exponentText(ax == 0.0 ? 0 : s.exponent - 1);
  } else {
    // "0." and d digits; the zero goes when there is no room.
    Significant s = significant(ax, std::max(d, 1));
    text = "0.";
    text.append(d > 0 ? s.digits : std::string());
    text += exponentText(s.exponent);
    if (text.size() + (neg ? 1 : 0) > static_cast<std::size_t>(w)) text.erase(0, 1);
  }
  if (neg) text.insert(0, 1, '-');
  return rightAlign(text, w);
}

std::string formatGeneral(double x, int w, int d, bool scaled) {
  if (!std::isfinite(x)) return nonFinite(x, w);
  // The form is chosen on the value rounded to d significant digits.
  int s = std::fabs(x) == 0.0 ? 1 : significant(std::fabs(x), std::max(d, 1)).exponent;
  if (s >= 0 && s <= d) {
    std::string text = formatFixed(x, w - 4, d - s);
    // A fixed part that does not fit makes the whole field asterisks.
    if (text.find('*') != std::string::npos) return std::string(static_cast<std::size_t>(std::max(w, 0)), '*');
    text.append(4, ' ');
    return text;
  }
  return formatExp(x, w, d, scaled);
}

// ---------------------------------------------------------------------------
// Value cells and number-text compaction

std::string unavailableCell() {
  std::string cell = "****";
  cell.resize(kCellWidth, ' ');
  return cell;
}

std::string valueCell(double x, CellForm form) {
  std::string cell = form == CellForm::G14_7 ? formatGeneral(x, 14, 7, false) : formatGeneral(x, 14, 6, true);
  cell.resize(kCellWidth, ' ');
  compactNumberText(cell);
  return cell;
}

void compactNumberText(std::string& s) {
  const std::size_t n = s.size();
  // Left-adjust.
  std::size_t first = s.find_first_not_of(' ');
  if (first == std::string::npos) return;
  std::string t = s.substr(first);
  t.resize(n, ' ');
  std::size_t len = trimRight(t).size();
  std::size_t k = t.find_first_of("EDed");
  if (k >= len) k = std::string::npos;
  std::size_t mantLen = k == std::string::npos ? len : k;
  std::string exponent = k == std::string::npos ? std::string() : t.substr(k, len - k);
  if (exponent.size() > 5) exponent.resize(5);
  std::string mantissa = t.substr(0, std::min<std::size_t>(mantLen, 19));
  std::size_t point = mantissa.find('.');
  if (point == std::string::npos) {
    s = t;
    return;
  }
  // Zeros after the point go, from the right; the point stays.
  std::size_t end = mantLen;
  if (end > mantissa.size()) end = mantissa.size();
  while (end > point + 1 && mantissa[end - 1] == '0') mantissa[--end] = ' ';
  std::string out(trimRight(mantissa));
  out.append(trimRight(exponent));
  out.resize(n, ' ');
  s = out;
}

// ---------------------------------------------------------------------------
// The interpreter

namespace {

class LayoutRun {
 public:
  LayoutRun(Destination& dest, const ParsedLayout& layout, std::span<const Value> values,
            std::span<const std::int32_t> bound)
      : dest_(dest), layout_(layout), values_(values), bound_(bound) {
    if (bound.size() != static_cast<std::size_t>(layout.params))
      throw std::logic_error("layout write: wrong number of bound quantities");
    if (!dest_.open) {
      dest_.line.clear();
      dest_.column = 0;
    }
  }

  void run() {
    int pc = 0;
    std::size_t valuesAtPassStart = 0;
    while (true) {
      if (pc >= layout_.count) {
        if (next_ >= values_.size()) break;
        // Values left: a new line, and again from the last top-level group.
        // A pass that took no value would never end: stop instead.
        if (next_ == valuesAtPassStart) break;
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
          dest_.column = std::max(num(item.width), 1) - 1;
          ++pc;
          break;
        case EditKind::Skip:
          dest_.column = std::max(dest_.column + num(item.width), 0);
          ++pc;
          break;
        case EditKind::Slash:
          emit();
          ++pc;
          break;
        case EditKind::Dollar:
          dollar_ = true;
          ++pc;
          break;
        case EditKind::Open: {
          int times = num(item.repeat);
          if (times <= 0) {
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

  void put(std::string_view text) {
    std::string& line = dest_.line;
    std::size_t col = static_cast<std::size_t>(dest_.column);
    if (col > line.size()) line.append(col - line.size(), ' ');
    std::size_t overlap = std::min(text.size(), line.size() - col);
    line.replace(col, overlap, text);
    dest_.column += static_cast<int>(text.size());
  }

  void putLiteral(const LayoutItem& item) {
    if (!item.escapes) return put(item.text);
    std::string text;
    for (std::size_t i = 0; i < item.text.size(); ++i) {
      text.push_back(item.text[i]);
      if ((item.text[i] == '"' || item.text[i] == '\'') && i + 1 < item.text.size() &&
          item.text[i + 1] == item.text[i])
        ++i;
    }
    put(text);
  }

  void emit() {
    dest_.sink->writeLine(dest_.line);
    dest_.line.clear();
    dest_.column = 0;
  }

  void finish() {
    if (dollar_) {
      dest_.open = true;
    } else {
      emit();
      dest_.open = false;
    }
  }

  static double real(const Value& v) {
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
        return put(formatInt(v.i, w, d));
      case EditKind::Fixed:
        return put(formatFixed(real(v), w, d));
      case EditKind::Exp:
        return put(formatExp(real(v), w, d, item.scaled));
      case EditKind::General:
        return put(formatGeneral(real(v), w, d, item.scaled));
      case EditKind::Text: {
        if (v.kind != Value::Kind::Text) throw std::logic_error("layout write: A item needs a text");
        if (!item.hasWidth) return put(v.s);
        std::size_t width = static_cast<std::size_t>(std::max(w, 0));
        if (width <= v.s.size()) return put(v.s.substr(0, width));
        put(std::string(width - v.s.size(), ' '));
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
  std::size_t next_ = 0;
  bool dollar_ = false;
  std::array<Loop, kMaxLayoutDepth> stack_{};
  int depth_ = 0;
};

}  // namespace

void writeParsed(Destination& dest, const ParsedLayout& layout, std::span<const Value> values,
                 std::span<const std::int32_t> bound) {
  LayoutRun(dest, layout, values, bound).run();
}

void writeFreeValues(Destination& dest, std::span<const Value> values) {
  constexpr std::size_t kLineLimit = 80;
  if (!dest.open) {
    dest.line.clear();
    dest.column = 0;
  }
  if (dest.line.size() < static_cast<std::size_t>(dest.column))
    dest.line.resize(static_cast<std::size_t>(dest.column), ' ');
  if (dest.line.empty()) dest.line.assign(1, ' ');
  for (const Value& v : values) {
    std::string field;
    switch (v.kind) {
      case Value::Kind::Text: field = std::string(v.s); break;
      case Value::Kind::Int: field = formatInt(v.i, 12); break;
      default: field = formatGeneral(v.d, 15, 7, true); break;
    }
    if (dest.line.size() > 1 && dest.line.size() + field.size() > kLineLimit) {
      dest.sink->writeLine(dest.line);
      dest.line.assign(1, ' ');
    }
    dest.line += field;
  }
  dest.sink->writeLine(dest.line);
  dest.line.clear();
  dest.column = 0;
  dest.open = false;
}

}  // namespace korvat
