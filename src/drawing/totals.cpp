/*
 * Turns the totals of the model into the text lines of the legend, in the language asked for. The
 * figures come from modelTotals; here they are only put into bilingual layouts, with the model's
 * own units after them, and lines with nothing to tell are left out.
 */
#include "drawing/totals.h"

#include "drawing/texts.h"
#include "model/totals.h"
#include "text/strings.h"

namespace korvat {

namespace {

constexpr Bilingual kTotalsHeading{R"~("The model in numbers")~"_layout, R"~("Modelul in cifre")~"_layout};
constexpr Bilingual kTypeTotal{R"~("Type " I0 ": " I0 " bars, length " A ", A*L " A ", R0*A*L " A)~"_layout,
                               R"~("Tipul " I0 ": " I0 " bare, lungime " A ", A*L " A ", R0*A*L " A)~"_layout};
// Has no R0*A*L figure, unlike the lines for a type and for all bars.
constexpr Bilingual kNoTypeTotal{R"~("No type: " I0 " bars, length " A ", A*L " A)~"_layout,
                                 R"~("Fara tip: " I0 " bare, lungime " A ", A*L " A)~"_layout};
constexpr Bilingual kAllTotal{R"~("All: " I0 " bars, length " A ", A*L " A ", R0*A*L " A)~"_layout,
                              R"~("Toate: " I0 " bare, lungime " A ", A*L " A ", R0*A*L " A)~"_layout};
constexpr Bilingual kLeftOutTotal{R"~("" I0 " bars without a length or an area left out")~"_layout,
                                  R"~("" I0 " bare fara lungime sau arie lasate deoparte")~"_layout};
constexpr Bilingual kExtent2{R"~("Extent: X " A " to " A ", Y " A " to " A)~"_layout,
                             R"~("Intindere: X " A " la " A ", Y " A " la " A)~"_layout};
constexpr Bilingual kExtent3{R"~("Extent: X " A " to " A ", Y " A " to " A ", Z " A " to " A)~"_layout,
                             R"~("Intindere: X " A " la " A ", Y " A " la " A ", Z " A " la " A)~"_layout};

}  // namespace

// Gives the heading, the material types in rising order, the bars without a type, the sum, the
// bars left out and the extent, in that order.
std::vector<TotalsLine> totalsLines(const Model& m, Language lang) {
  const ModelTotals t = modelTotals(m);
  std::vector<TotalsLine> out;
  // With neither bars nor an extent the list stays empty, so there is no heading above nothing.
  if (t.all.bars == 0 && t.dimensions == 0) return out;
  const std::string ulen(trimRight(m.ULEN)), uarea(trimRight(m.UAREA));
  // The space belongs to the unit, so a model without one gets no trailing blank.
  const std::string lengthUnit = ulen.empty() ? std::string() : " " + ulen;
  // Area unit times length unit: "cm2" and "m" give " cm2*m".
  const std::string volumeUnit = ulen.empty() && uarea.empty() ? std::string() : " " + uarea + "*" + ulen;
  auto length = [&](const BarTotals& b) { return totalText(b.length) + lengthUnit; };
  auto volume = [&](const BarTotals& b) { return totalText(b.volume) + volumeUnit; };
  auto bars = [](const BarTotals& b) { return static_cast<std::int32_t>(b.bars); };  // at most NEL
  out.push_back({true, say(kTotalsHeading(lang))});
  // Slot 0 of the types holds the bars without one, so the loop starts at 1 and slot 0 gets its
  // own line below.
  for (std::int32_t type = 1; type <= 5; ++type)
    if (const BarTotals& b = t.types[static_cast<std::size_t>(type)]; b.bars > 0)
      out.push_back({false, say(kTypeTotal(lang), {type, bars(b), length(b), volume(b), totalText(b.weight)})});
  if (const BarTotals& b = t.types[0]; b.bars > 0)
    out.push_back({false, say(kNoTypeTotal(lang), {bars(b), length(b), volume(b)})});
  if (t.all.bars > 0)
    out.push_back({false, say(kAllTotal(lang), {bars(t.all), length(t.all), volume(t.all), totalText(t.all.weight)})});
  if (t.all.leftOut > 0) out.push_back({false, say(kLeftOutTotal(lang), {static_cast<std::int32_t>(t.all.leftOut)})});
  auto at = [&](const std::array<double, 3>& v, std::size_t d) { return totalText(v[d]); };
  // The length unit follows only the last figure and holds for the whole line. Dimensions other
  // than 2 and 3 give no extent line.
  if (t.dimensions == 2)
    out.push_back({false, say(kExtent2(lang), {at(t.low, 0), at(t.high, 0), at(t.low, 1), at(t.high, 1) + lengthUnit})});
  else if (t.dimensions == 3)
    out.push_back({false, say(kExtent3(lang), {at(t.low, 0), at(t.high, 0), at(t.low, 1), at(t.high, 1), at(t.low, 2),
                                               at(t.high, 2) + lengthUnit})});
  return out;
}

}  // namespace korvat
