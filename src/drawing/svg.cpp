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


// The round length (1, 2 or 5 times a power of ten) of at most `longest`
// grid units, and its power of ten; false when there is none.
bool roundLength(double scale, double longest, double& length, int& exponent) {
  if (!(scale > 0) || !std::isfinite(scale) || !(longest > 0)) return false;
  const double most = longest / scale;
  exponent = static_cast<int>(std::floor(std::log10(most)));
  const double power = std::pow(10.0, exponent);
  length = power;
  for (double step : {5.0, 2.0, 1.0})
    if (step * power <= most) {
      length = step * power;
      break;
    }
  return std::isfinite(length) && length * scale >= 2;
}

void barPath(Svg& svg, std::int32_t left, std::int32_t y, std::int32_t bar, std::int32_t tick) {
  svg << "<path class=\"scale\" fill=\"none\" stroke=\"#000\" stroke-width=\"2\" d=\"M" << left << " " << y - tick
      << "v" << 2 * tick << "M" << left << " " << y << "h" << bar << "M" << left + bar << " " << y - tick << "v"
      << 2 * tick << "\"/>";
  svg.end();
}

constexpr std::int32_t kLineTick = 4;     // the ticks of a scale on one line
constexpr std::int32_t kLineGap = 5;      // between the parts of a scale on one line
constexpr std::int32_t kLineFont = 11;

}  // namespace

std::int32_t textWidth(std::size_t chars, std::int32_t fontSize) {
  return static_cast<std::int32_t>(std::ceil(static_cast<double>(chars) * fontSize * 0.62));
}

void writeScaleBar(Svg& svg, double scale, std::string_view unit, std::string_view heading, std::int32_t right,
                   std::int32_t y, std::int32_t longest) {
  double length = 0;
  int exponent = 0;
  if (!roundLength(scale, longest, length, exponent)) return;
  const auto bar = static_cast<std::int32_t>(std::lround(length * scale));
  const std::int32_t left = right - bar;
  text(svg, right, y - kHeadingAbove, heading, "text-anchor=\"end\" font-size=\"12\"");
  barPath(svg, left, y, bar, kTick);
  text(svg, left, y + kNamesBelow, "0", "text-anchor=\"middle\" font-size=\"12\"");
  text(svg, right, y + kNamesBelow, xmlText(lengthText(length, exponent)) + " " + std::string(unit),
       "text-anchor=\"middle\" font-size=\"12\"");
}

void writeScaleLine(Svg& svg, double scale, std::string_view unit, std::string_view heading, std::int32_t left,
                    std::int32_t right, std::int32_t y, std::int32_t longest) {
  const std::int32_t zero = textWidth(1, kLineFont);
  // The length's name at its widest ("0.0005 ", the unit).
  const std::int32_t name = textWidth(8 + unit.size(), kLineFont);
  const std::int32_t headingWidth = textWidth(heading.size(), kLineFont) + kLineGap;
  std::int32_t room = right - left - name - zero - 2 * kLineGap;
  const bool headed = room - headingWidth >= 40;
  if (headed) room -= headingWidth;
  double length = 0;
  int exponent = 0;
  if (room < 10 || !roundLength(scale, std::min(room, longest), length, exponent)) return;
  const std::string named = xmlText(lengthText(length, exponent)) + " " + std::string(unit);
  const auto bar = static_cast<std::int32_t>(std::lround(length * scale));
  const std::int32_t barRight = right - textWidth(named.size(), kLineFont) - kLineGap;
  const std::int32_t barLeft = barRight - bar;
  const std::int32_t baseline = y + 4;
  if (headed)
    text(svg, barLeft - zero - 2 * kLineGap, baseline, heading, "text-anchor=\"end\" font-size=\"11\"");
  barPath(svg, barLeft, y, bar, kLineTick);
  text(svg, barLeft - kLineGap, baseline, "0", "text-anchor=\"end\" font-size=\"11\"");
  text(svg, barRight + kLineGap, baseline, named, "font-size=\"11\"");
}

}  // namespace korvat
