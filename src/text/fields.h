// Single numeric fields and value cells as strings, and the widths of integer
// fields that layouts bind as bracketed quantities (I[wNN]). The layout
// writer itself edits into its line through number_edits.h; these are for
// what wants one field on its own (a test, a width to bind).
#pragma once

#include <cstdint>
#include <string>

#include "text/number_edits.h"

namespace korvat {

// Number of characters of n written without blanks: width of 0 is 1, of -7 is 2.
int intWidth(std::int32_t n);

// The width of a field written widened: the stated width, or n's own width
// when n needs more, so that a value outside its range shows whole.
inline int widened(int width, std::int32_t n) {
  const int own = intWidth(n);
  return own > width ? own : width;
}

// Single fields, as a layout write with that one item would write them.
std::string formatInt(std::int32_t v, int w, int m = -1);
std::string formatFixed(double x, int w, int d);
std::string formatExp(double x, int w, int d, bool scaled);
std::string formatGeneral(double x, int w, int d, bool scaled);

// The value written with G14.7 (or 1PG14.6) at the left of a 24-character
// cell, padded with blanks, then compacted. A table that keeps a Cell per
// column and fills it with setValueCell writes the same text without
// allocating.
std::string valueCell(double x, CellForm form = CellForm::G14_7);
// The unavailable marker "****" padded with blanks to 24 characters.
std::string unavailableCell();
// Number-text compaction, in place; the length of the text is kept.
void compactNumberText(std::string& s);

}  // namespace korvat
