/*
 * Puts each element together in the builder's line buffer, which goes to the sink when end() is
 * called. The scale bar is worked out first as a round length of the model, then written as four
 * elements in a row: heading, path, zero and length.
 */
#include "drawing/svg.h"

#include <algorithm>
#include <cmath>

#include "drawing/xml_text.h"

namespace korvat {

// Both `xml` and `attributes` are written as they come, so whatever needs escaping must be escaped
// before the call.
void text(Svg& svg, std::int32_t x, std::int32_t y, std::string_view xml, std::string_view attributes) {
  svg << "<text x=\"" << x << "\" y=\"" << y << '"';
  if (!attributes.empty()) svg << " " << attributes;
  svg << ">" << xml << "</text>";
  svg.end();
}

namespace {

// A length of the model as the scale bar names it: 5, 20, 0.5, 2000, 1e+09.
std::string lengthText(double length, int exponent) {
  char buf[48];
  // In the fixed form the decimals follow the exponent: 0.05 has exponent -2 and gets two, 20 has
  // exponent 1 and gets none.
  const auto r = exponent >= -6 && exponent <= 9
                     ? std::to_chars(buf, buf + sizeof buf, length, std::chars_format::fixed, std::max(0, -exponent))
                     : std::to_chars(buf, buf + sizeof buf, length, std::chars_format::scientific, 0);
  return std::string(buf, r.ptr);
}

constexpr std::int32_t kTick = 6;          // half the height of the bar's end ticks
constexpr std::int32_t kHeadingAbove = 20;  // from the heading's baseline down to the bar
constexpr std::int32_t kNamesBelow = 20;    // from the bar down to the names' baseline

}  // namespace

// With scale 0.7 and longest 200, at most 285.7 model units fit; the power is 100, 500 is too
// long, so the length is 200 and the bar 140 grid units.
void writeScaleBar(Svg& svg, double scale, std::string_view unit, std::string_view heading, std::int32_t right,
                   std::int32_t y, std::int32_t longest) {
  if (!(scale > 0) || !std::isfinite(scale)) return;
  const double most = longest / scale;
  const int exponent = static_cast<int>(std::floor(std::log10(most)));
  const double power = std::pow(10.0, exponent);
  // Stays in force if rounding in log10 and pow puts even one times the power just above `most`.
  double length = power;
  for (double step : {5.0, 2.0, 1.0})
    if (step * power <= most) {
      length = step * power;
      break;
    }
  const auto bar = static_cast<std::int32_t>(std::lround(length * scale));
  // Tested before the first element is written, so a bar too short to see leaves no heading or
  // names behind.
  if (bar < 2) return;
  const std::int32_t left = right - bar;
  text(svg, right, y - kHeadingAbove, heading, "text-anchor=\"end\" font-size=\"12\"");
  svg << "<path class=\"scale\" fill=\"none\" stroke=\"#000\" stroke-width=\"2\" d=\"M" << left << " " << y - kTick
      << "v" << 2 * kTick << "M" << left << " " << y << "h" << bar << "M" << right << " " << y - kTick << "v"
      << 2 * kTick << "\"/>";
  svg.end();
  text(svg, left, y + kNamesBelow, "0", "text-anchor=\"middle\" font-size=\"12\"");
  text(svg, right, y + kNamesBelow, xmlText(lengthText(length, exponent)) + " " + std::string(unit),
       "text-anchor=\"middle\" font-size=\"12\"");
}

}  // namespace korvat
