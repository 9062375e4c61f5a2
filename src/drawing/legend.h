// The legend of the drawing, in the column at the left of the sheet: the
// errors marked in red first, then the findings of the model check marked in
// orange, what numbers are not shown, the material types and the supports.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "drawing/marks.h"
#include "drawing/svg.h"
#include "model/model.h"
#include "platform/bilingual.h"

namespace korvat {

enum class Swatch : std::uint8_t {
  None, Heading, Line, Dashed, Support, Spring, Square, Cross, Circle, Diamond, DoubleRing, Bar, DoubleBar, Check
};

struct LegendLine {
  Swatch swatch = Swatch::None;
  const char* colour = "";
  std::string text;  // XML text
  ModelCheckKind kind = ModelCheckKind::BarTwice;  // of a Check swatch
  bool continued = false;                          // goes on from the line above
};

// How many numbers the views could not show.
struct Unnumbered {
  bool labelled = false;  // numbers were placed at all
  std::int32_t mostLabelled = 0;
  std::int64_t nodes = 0, elements = 0;
  bool tooltips = false;
  std::int32_t mostTooltips = 0;
  // Lines (XML text) on the bars the views leave out where they lie too
  // close to be drawn apart.
  std::vector<std::string> barsLeftOut;
};

struct Legend {
  std::vector<LegendLine> lines;
  std::int32_t height() const;
};

// The legend's top on the sheet, below the scale bar.
inline constexpr std::int32_t kLegendTop = 128;

Legend makeLegend(const Model& m, const ModelMarks& marks, Language lang, std::int32_t errorTotal, const Unnumbered& numbers);

void writeLegend(Svg& svg, const Legend& legend, std::int32_t left, std::int32_t top);

}  // namespace korvat
