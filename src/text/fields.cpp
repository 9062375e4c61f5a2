/*
 * Gives a single number or cell as a string of its own: an edit call fills a FieldText, which is
 * then laid out in a buffer cut to length, while the cell functions fill a local Cell and copy its
 * text.
 */
#include "text/fields.h"

#include <algorithm>
#include <cstddef>

namespace korvat {

int intWidth(std::int32_t n) {
  // Widened to 64 bits so that the smallest int32 can be negated.
  std::int64_t v = n;
  int width = v < 0 ? 2 : 1;
  for (v = v < 0 ? -v : v; v >= 10; v /= 10) ++width;
  return width;
}

namespace {

std::string placed(const FieldText& f, int w) {
  // Four characters beyond the text are kept spare; the string is then cut to the length
  // placeField returns.
  std::string out(std::max<std::size_t>(static_cast<std::size_t>(std::max(w, 0)), f.size + 4), ' ');
  out.resize(placeField(f, w, out.data()));
  return out;
}

}  // namespace

std::string formatInt(std::int32_t v, int w, int m) {
  FieldText f;
  editInt(f, v, w, m);
  return placed(f, w);
}

std::string formatFixed(double x, int w, int d) {
  FieldText f;
  editFixed(f, x, w, d);
  return placed(f, w);
}

std::string formatExp(double x, int w, int d, bool scaled) {
  FieldText f;
  editExp(f, x, w, d, scaled);
  return placed(f, w);
}

std::string formatGeneral(double x, int w, int d, bool scaled) {
  FieldText f;
  editGeneral(f, x, w, d, scaled);
  return placed(f, w);
}

std::string unavailableCell() {
  Cell cell;
  setUnavailableCell(cell);
  return std::string(cell.whole());
}

std::string valueCell(double x, CellForm form) {
  Cell cell;
  setValueCell(cell, x, form);
  return std::string(cell.whole());
}

void compactNumberText(std::string& s) { compactNumberText(s.data(), s.size()); }

}  // namespace korvat
