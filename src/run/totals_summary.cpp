/*
 * Turns the sums from modelTotals into text lines in the run's language and into one JSON object.
 * giveTotals builds both forms side by side and passes them to beforeSummary, whose first argument
 * takes a text line and whose second takes JSON; each call fills one and leaves the other empty.
 * The text lines go out as they are made, while the object grows piece by piece and is handed over
 * last.
 */
#include "run/totals_summary.h"

#include <charconv>
#include <cmath>
#include <string>

#include "model/totals.h"
#include "platform/line_sink.h"
#include "text/strings.h"

namespace korvat {

namespace {

constexpr Bilingual kTypeTotals{
    R"L("totals: material type " I0 ": " I0 " bars, length " A ", volume A*L " A ", R0*A*L " A)L"_layout,
    R"L("totaluri: tipul de material " I0 ": " I0 " bare, lungime " A ", volum A*L " A ", R0*A*L " A)L"_layout};
// Has no R0*A*L field, so its value list is one shorter than that of kTypeTotals.
constexpr Bilingual kNoTypeTotals{
    R"L("totals: no material type: " I0 " bars, length " A ", volume A*L " A)L"_layout,
    R"L("totaluri: fara tip de material: " I0 " bare, lungime " A ", volum A*L " A)L"_layout};
constexpr Bilingual kAllTotals{
    R"L("totals: all: " I0 " bars, length " A ", volume A*L " A ", R0*A*L " A)L"_layout,
    R"L("totaluri: toate: " I0 " bare, lungime " A ", volum A*L " A ", R0*A*L " A)L"_layout};
constexpr Bilingual kLeftOut{
    R"L("totals: " I0 " bars without a length or an area are left out of the sums")L"_layout,
    R"L("totaluri: " I0 " bare fara lungime sau arie nu intra in sume")L"_layout};
constexpr Bilingual kExtent2{
    R"L("totals: extent of the nodes: X " A " to " A ", Y " A " to " A)L"_layout,
    R"L("totaluri: intinderea nodurilor: X " A " la " A ", Y " A " la " A)L"_layout};
constexpr Bilingual kExtent3{
    R"L("totals: extent of the nodes: X " A " to " A ", Y " A " to " A ", Z " A " to " A)L"_layout,
    R"L("totaluri: intinderea nodurilor: X " A " la " A ", Y " A " la " A ", Z " A " la " A)L"_layout};

// Renders a layout into a string instead of a stream. One line end is cut from the result, so the
// caller gets the bare line.
template <int N>
std::string line(const Layout<N>& layout, std::initializer_list<Value> values) {
  StringSink sink;
  Destination dest(sink);
  write(dest, layout, values);
  dest.finish();
  std::string text = std::move(sink.text);
  if (!text.empty() && text.back() == '\n') text.pop_back();
  return text;
}

std::int32_t count(std::int64_t n) { return static_cast<std::int32_t>(n); }  // at most NEL

// A number of the JSON object: its shortest text; null when not finite.
std::string jsonNumber(double x) {
  // JSON has no way to write an infinity or a NaN.
  if (!std::isfinite(x)) return "null";
  // The shortest form of a double takes at most 24 characters, so 32 always hold it. to_chars
  // writes no closing zero, hence the string is built up to `end`.
  char text[32];
  const auto end = std::to_chars(text, text + sizeof text, x).ptr;
  return std::string(text, end);
}

// Members without the enclosing braces, so that the caller can put "type" in front of them or use
// them alone for "all".
std::string jsonBars(const BarTotals& b) {
  return "\"bars\":" + std::to_string(b.bars) + ",\"leftOut\":" + std::to_string(b.leftOut) +
         ",\"length\":" + jsonNumber(b.length) + ",\"volume\":" + jsonNumber(b.volume) +
         ",\"R0AL\":" + jsonNumber(b.weight);
}

}  // namespace

void giveTotals(const Model& m, Diagnostics& diag) {
  const ModelTotals t = modelTotals(m);
  const Language lang = diag.lang();
  const std::string ulen(trimRight(m.ULEN)), uarea(trimRight(m.UAREA));
  // The space belongs to the unit, so a blank unit leaves nothing after the number. With cm and
  // cm2 a volume ends in " cm2*cm".
  const std::string lengthUnit = ulen.empty() ? std::string() : " " + ulen;
  const std::string volumeUnit = ulen.empty() && uarea.empty() ? std::string() : " " + uarea + "*" + ulen;
  auto length = [&](const BarTotals& b) { return totalText(b.length) + lengthUnit; };
  auto volume = [&](const BarTotals& b) { return totalText(b.volume) + volumeUnit; };

  std::string json = "{\"file\":" + jsonString(diag.file()) + ",\"severity\":\"totals\",\"units\":{\"length\":" +
                     jsonString(ulen) + ",\"area\":" + jsonString(uarea) + "},\"types\":[";
  bool first = true;
  // The type is the index into t.types; slot 0 holds the bars without a type and follows after the
  // loop.
  for (std::int32_t type = 1; type <= 5; ++type) {
    const BarTotals& b = t.types[static_cast<std::size_t>(type)];
    if (b.bars == 0) continue;
    diag.beforeSummary(line(kTypeTotals(lang), {type, count(b.bars), length(b), volume(b), totalText(b.weight)}), {});
    // The comma goes before each entry but the first, so skipped types leave no gap: bars of types
    // 2 and 4 alone give two entries and one comma.
    json += std::string(first ? "" : ",") + "{\"type\":" + std::to_string(type) + "," + jsonBars(b) + "}";
    first = false;
  }
  // The text line leaves out the weight, but jsonBars still gives R0AL for type 0.
  if (const BarTotals& b = t.types[0]; b.bars > 0) {
    diag.beforeSummary(line(kNoTypeTotals(lang), {count(b.bars), length(b), volume(b)}), {});
    json += std::string(first ? "" : ",") + "{\"type\":0," + jsonBars(b) + "}";
  }
  diag.beforeSummary(line(kAllTotals(lang), {count(t.all.bars), length(t.all), volume(t.all), totalText(t.all.weight)}),
                     {});
  // Text only: the object already carries leftOut within each group of bars.
  if (t.all.leftOut > 0) diag.beforeSummary(line(kLeftOut(lang), {count(t.all.leftOut)}), {});
  json += "],\"all\":{" + jsonBars(t.all) + "},\"extent\":";
  // Without dimensions there is no extent line, and the object says null.
  if (t.dimensions == 0) {
    json += "null";
  } else {
    auto at = [&](const std::array<double, 3>& v, std::size_t d) { return totalText(v[d]); };
    // The length unit is added to the last value only and stands for the whole line, as in "X 0 to
    // 300, Y 0 to 400 cm".
    if (t.dimensions == 2)
      diag.beforeSummary(line(kExtent2(lang), {at(t.low, 0), at(t.high, 0), at(t.low, 1), at(t.high, 1) + lengthUnit}), {});
    else
      diag.beforeSummary(line(kExtent3(lang), {at(t.low, 0), at(t.high, 0), at(t.low, 1), at(t.high, 1), at(t.low, 2),
                                               at(t.high, 2) + lengthUnit}),
                         {});
    std::string low, high;
    // One entry per dimension, so a plane model with corners 0,0 and 300,400 gives "low":[0,0] and
    // "high":[300,400].
    for (std::size_t d = 0; d < static_cast<std::size_t>(t.dimensions); ++d) {
      low += std::string(d ? "," : "") + jsonNumber(t.low[d]);
      high += std::string(d ? "," : "") + jsonNumber(t.high[d]);
    }
    json += "{\"low\":[" + low + "],\"high\":[" + high + "]}";
  }
  json += "}";
  // One object in the JSON form: the lines of the text form give none.
  diag.beforeSummary({}, std::move(json));
}

}  // namespace korvat
