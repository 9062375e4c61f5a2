// The numeric edits of the layout writer (Iw, Iw.m, Fw.d, Ew.d, 1PEw.d,
// Gw.d, 1PGw.d), the number-text compaction and the value cells of the
// listing tables. Everything here writes into buffers of fixed size that the
// caller owns: nothing is allocated per field or per cell.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace korvat {

// ---------------------------------------------------------------------------
// Fields

// The text of one numeric field before it is placed on its line: `size`
// characters right-aligned in the field's width and followed by `trailing`
// blanks (the four blanks of the general edit's fixed form); or, when
// `overflow` is set, the whole field is asterisks. An integer field of width
// 0 or less is its text alone.
struct FieldText {
  // Room for the longest text: F of the largest double with 60 decimals.
  static constexpr std::size_t kCapacity = 400;
  std::array<char, kCapacity> text;
  std::size_t size = 0;
  int trailing = 0;
  bool overflow = false;

  std::string_view view() const { return {text.data(), size}; }
};

// Iw (m < 0) and Iw.m.
void editInt(FieldText& out, std::int32_t v, int w, int m = -1);
// Fw.d.
void editFixed(FieldText& out, double x, int w, int d);
// Ew.d, and 1PEw.d when scaled.
void editExp(FieldText& out, double x, int w, int d, bool scaled);
// Gw.d, and 1PGw.d when scaled.
void editGeneral(FieldText& out, double x, int w, int d, bool scaled);

// Writes the field into out[0 .. max(width, 0)), or, for an integer field of
// width 0 or less, its text alone; returns the number of characters written.
// `out` must hold max(width, 0) + field.size characters.
std::size_t placeField(const FieldText& field, int width, char* out);

// ---------------------------------------------------------------------------
// Value cells

inline constexpr std::size_t kCellWidth = 24;
enum class CellForm { G14_7, PG14_6 };

// A value cell of the listing tables: 24 characters, blank-padded, and the
// length of its text without the trailing blanks. A table keeps its cells
// and refills them row by row.
struct Cell {
  std::array<char, kCellWidth> text;
  std::uint8_t length = 0;

  // All 24 characters, for a cell written whole (the next cell placed with
  // T overwrites its trailing blanks).
  std::string_view whole() const { return {text.data(), kCellWidth}; }
  // The text up to its last non-blank character.
  std::string_view trimmed() const { return {text.data(), length}; }
};

// The value written with G14.7 (or 1PG14.6) at the left of the cell, padded
// with blanks, then compacted. The digits come from integer arithmetic where
// it is sure of them, otherwise from the general edit; the text is the same.
void setValueCell(Cell& cell, double x, CellForm form = CellForm::G14_7);
// The same cell by the general edit alone (the reference of the fast one).
void setValueCellByGeneralEdit(Cell& cell, double x, CellForm form = CellForm::G14_7);
// The unavailable marker "****".
void setUnavailableCell(Cell& cell);

// Number-text compaction of the n characters at s, in place.
void compactNumberText(char* s, std::size_t n);

}  // namespace korvat
