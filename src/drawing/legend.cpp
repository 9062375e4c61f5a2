#include "drawing/legend.h"

#include <algorithm>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "drawing/check1_legend.h"
#include "drawing/path_data.h"
#include "drawing/symbols.h"
#include "drawing/texts.h"
#include "drawing/totals.h"

namespace korvat {

namespace {

constexpr std::int32_t kLegendLine = 18;
constexpr std::int32_t kSwatchWidth = 28;
constexpr std::int32_t kTextIndent = 36;

// " and 12 more" after the numbers shown of a list.
void appendMore(std::string& text, const NumberList& list, Language lang) {
  // At most 8 numbers are kept of a list, so a count of 20 leaves 12. The count has 64 bits, the
  // number given to the text 32, hence the cap.
  const std::int64_t more = list.count - static_cast<std::int64_t>(list.shown());
  if (more <= 0) return;
  const std::int64_t most = std::numeric_limits<std::int32_t>::max();
  text.append(say(kMore(lang), {static_cast<std::int32_t>(std::min(more, most))}));
}

// "5, 7, 9 and 12 more".
std::string numberList(const NumberList& list, Language lang) {
  std::string text;
  for (std::size_t i = 0; i < list.shown(); ++i) {
    if (i) text.append(", ");
    appendNumber(text, list.first[i]);
  }
  appendMore(text, list, lang);
  return text;
}

// "3 = 7 = 12, 10 = 11 and 2 more": each group of identical nodes from its
// first node.
std::string identicalGroupList(const ModelMarks& marks, Language lang) {
  // A group of seven or more shows six nodes and then "..."; a group of exactly six reaches its 0
  // link first and ends plainly.
  constexpr int kNodesShown = 6;
  std::string text;
  for (std::size_t g = 0; g < marks.identicalGroups.shown(); ++g) {
    if (g) text.append(", ");
    std::int32_t node = marks.identicalGroups.first[g];
    for (int k = 0; node != 0; ++k, node = marks.nextIdentical[static_cast<std::size_t>(node - 1)]) {
      if (k) text.append(" = ");
      if (k == kNodesShown) {
        text.append("...");
        break;
      }
      appendNumber(text, node);
    }
  }
  appendMore(text, marks.identicalGroups, lang);
  return text;
}

// The characters of a line of the legend, about as wide as the widest that
// fits beside the swatch at the legend's font.
constexpr std::size_t kLineChars = 64;

// Characters of XML text as shown: a reference is one, and so is a UTF-8
// sequence.
std::size_t shownLength(std::string_view xml, std::size_t end) {
  // The end is a byte offset, the result a count of characters: "a &lt; b" has 8 bytes and counts
  // as 5.
  std::size_t n = 0;
  for (std::size_t i = 0; i < end && i < xml.size(); ++i) {
    const auto b = static_cast<unsigned char>(xml[i]);
    if ((b & 0xC0u) == 0x80u) continue;
    if (xml[i] == '&') {
      // Jumping to the semicolon makes the whole reference one character, even when the end lies
      // inside it.
      const std::size_t semi = xml.find(';', i);
      if (semi != std::string_view::npos) i = semi;
    }
    ++n;
  }
  return n;
}

// A line of the legend, broken at blanks into lines that fit the column;
// the swatch goes with the first.
void addLine(std::vector<LegendLine>& out, LegendLine line) {
  std::string rest = std::move(line.text);
  while (shownLength(rest, rest.size()) > kLineChars) {
    std::size_t cut = std::string::npos;
    // Finds the last blank with at most 64 shown characters before it; the blank itself may be the
    // 65th, as it is dropped at the break.
    for (std::size_t i = 0; i < rest.size() && shownLength(rest, i) <= kLineChars; ++i)
      if (rest[i] == ' ') cut = i;
    // A first word too long for a line leaves the whole rest unbroken; a cut at 0 would only give
    // an empty row.
    if (cut == std::string::npos || cut == 0) break;
    LegendLine first = line;
    first.text = rest.substr(0, cut);
    out.push_back(std::move(first));
    rest.erase(0, cut + 1);
    // The copy above already carries the swatch, so the rest must not repeat it. Heading is kept
    // because writeLegend takes the bold type and the missing indent from it.
    line.swatch = line.swatch == Swatch::Heading ? Swatch::Heading : Swatch::None;
    line.continued = true;
  }
  line.text = std::move(rest);
  out.push_back(std::move(line));
}

// The node numbers in lo..hi that one slip of a key turns into `n`: a digit
// typed for another, typed twice or swapped with the next. Up to
// NumberList::kShown of them, ascending.
NumberList oneDigitAway(std::int32_t n, std::int32_t lo, std::int32_t hi) {
  NumberList near;
  if (n < 1 || lo > hi) return near;
  const std::string digits = std::to_string(n);
  std::vector<std::int64_t> found;
  auto take = [&](const std::string& d) {
    if (d.empty()) return;
    const std::int64_t v = std::stoll(d);
    if (v >= lo && v <= hi && v != n) found.push_back(v);
  };
  for (std::size_t i = 0; i < digits.size(); ++i) {
    std::string d = digits;
    for (char c = '0'; c <= '9'; ++c) {
      d[i] = c;
      take(d);
    }
    take(digits.substr(0, i) + digits.substr(i + 1));
    if (i + 1 < digits.size()) {
      d = digits;
      std::swap(d[i], d[i + 1]);
      take(d);
    }
  }
  std::sort(found.begin(), found.end());
  found.erase(std::unique(found.begin(), found.end()), found.end());
  for (const std::int64_t v : found) near.add(static_cast<std::int32_t>(v));
  return near;
}

// The restraint and elastic-support records not read because they named a
// node outside 1..NN, each with the nodes one digit away from the one past
// NN: as many as the legend shows of a list, the rest counted.
std::vector<LegendLine> supportsOutsideLines(const Model& m, Language lang) {
  std::vector<LegendLine> out;
  const SupportsOutside& outside = m.source.supportsOutside;
  const std::size_t shown = std::min(outside.kept.size(), NumberList::kShown);
  for (std::size_t i = 0; i < shown; ++i) {
    const SupportOutside& r = outside.kept[i];
    std::string text;
    if (r.elastic) {
      text = say(kElasticOutsideNode(lang), {r.first, r.line, m.NN});
    } else {
      std::string codes;
      for (std::int32_t d = 0; d < r.codeCount; ++d) {
        if (d) codes.push_back(' ');
        appendNumber(codes, r.codes[static_cast<std::size_t>(d)]);
      }
      text = r.first == r.last ? say(kRestraintOutsideNode(lang), {r.first, r.line, codes, m.NN})
                               : say(kRestraintOutsideNodes(lang), {r.first, r.last, r.line, codes, m.NN});
    }
    out.push_back({Swatch::None, "", std::move(text)});
    // The range the record meant would end at a node of the model.
    if (r.last > m.NN) {
      const NumberList near = oneDigitAway(r.last, r.first == r.last ? 1 : std::max(r.first, 1), m.NN);
      if (near.count > 0) out.push_back({Swatch::None, "", say(kOneDigitAway(lang), {numberList(near, lang)})});
    }
  }
  const std::int64_t more = outside.count - static_cast<std::int64_t>(shown);
  if (more > 0)
    out.push_back({Swatch::None, "",
                   say(kMoreSupportsOutside(lang),
                       {static_cast<std::int32_t>(std::min<std::int64_t>(more, std::numeric_limits<std::int32_t>::max()))})});
  return out;
}

}  // namespace

// writeLegend moves down one row before it writes, so the last baseline lies at top + 18 * rows;
// the extra row leaves room below it. Ten rows take 198.
std::int32_t Legend::height() const {
  return lines.empty() ? 0 : static_cast<std::int32_t>(lines.size()) * kLegendLine + kLegendLine;
}

Legend makeLegend(const Model& m, const ModelMarks& marks, Language lang, std::int32_t errorTotal, const Unnumbered& numbers) {
  Legend legend;
  auto& out = legend.lines;

  // What check 1 found, when it stopped the run.
  // With the support records that named no node of the model, before its
  // last line, which tells how the rest is drawn.
  std::vector<LegendLine> check1 = check1Lines(m, marks, lang);
  if (!check1.empty()) {
    std::vector<LegendLine> outside = supportsOutsideLines(m, lang);
    check1.insert(check1.end() - 1, std::make_move_iterator(outside.begin()), std::make_move_iterator(outside.end()));
  }
  for (LegendLine& l : check1) addLine(out, std::move(l));

  // The errors, each kind with its numbers.
  const std::size_t errorsAt = out.size();
  auto kind = [&](Swatch swatch, const char* colour, std::string what, std::string list) {
    addLine(out, {swatch, colour, std::move(what)});
    addLine(out, {Swatch::None, "", std::move(list)});
  };
  auto error = [&](Swatch swatch, const Bilingual<Layout<0>>& what, const NumberList& list) {
    if (list.count) kind(swatch, kRed, say(what(lang)), numberList(list, lang));
  };
  // The texts name their code from the error register.
  auto coded = [&](Swatch swatch, const Bilingual<Layout<0>>& what, ErrorSlot slot, const NumberList& list) {
    if (list.count) kind(swatch, kRed, say(what(lang), {std::int32_t{codeOf(slot)}}), numberList(list, lang));
  };
  coded(Swatch::Square, kTooShort, ErrorSlot::ShortElements, marks.tooShort);
  coded(Swatch::Cross, kOneEnd, ErrorSlot::OneEndNode, marks.oneEnd);
  coded(Swatch::None, kNoEnd, ErrorSlot::NoEndNode, marks.noEnd);
  if (marks.identicalGroups.count)
    kind(Swatch::Circle, kRed, say(kIdentical(lang), {std::int32_t{codeOf(ErrorSlot::IdenticalCoordinates)}}),
         identicalGroupList(marks, lang));
  coded(Swatch::None, kWithoutCoordinates, ErrorSlot::CoordinateCount, marks.withoutCoordinates);
  error(Swatch::Diamond, kToNodesNotDrawn, marks.toNodesWithoutCoordinates);
  coded(Swatch::Dashed, kNoCharacteristics, ErrorSlot::CharacteristicsCount, marks.noCharacteristics);
  coded(Swatch::Bar, kInTwoGroups, ErrorSlot::CharacteristicsCount, marks.inTwoGroups);
  if (marks.elementAgain.count)
    kind(Swatch::DoubleBar, kRed, say(kElementAgain(lang), {std::int32_t{codeOf(ErrorSlot::ElementCount)}}),
         numberList(marks.elementAgain, lang));
  if (marks.coordinatesAgain.count)
    kind(Swatch::DoubleRing, kRed, say(kCoordinatesAgain(lang), {std::int32_t{codeOf(ErrorSlot::CoordinateCount)}}),
         numberList(marks.coordinatesAgain, lang));
  if (marks.incidenceAgain.count)
    kind(Swatch::DoubleRing, kRed, say(kIncidenceAgain(lang), {std::int32_t{codeOf(ErrorSlot::TopologyNodeCount)}}),
         numberList(marks.incidenceAgain, lang));
  if (out.size() != errorsAt) out.insert(out.begin() + static_cast<std::ptrdiff_t>(errorsAt), LegendLine{Swatch::Heading, "", say(kErrors(lang))});
  if (errorTotal != 0) addLine(out, {Swatch::None, "", say(kSeeListing(lang))});

  // The support records that named no node of the model (warnings of the
  // reader), when check 1 did not tell them above.
  if (m.verdicts.check1Types == 0 && m.source.supportsOutside.count > 0) {
    addLine(out, {Swatch::Heading, "", say(kSupportsOutsideHeading(lang))});
    for (LegendLine& l : supportsOutsideLines(m, lang)) addLine(out, std::move(l));
  }

  // The model check's findings, each kind with its items.
  bool heading = false;
  for (int k = 0; k < kModelCheckKinds; ++k) {
    const NumberList& list = marks.warnings[static_cast<std::size_t>(k)];
    if (list.count == 0) continue;
    if (!heading) addLine(out, {Swatch::Heading, "", say(kModelCheckHeading(lang))});
    heading = true;
    addLine(out, {Swatch::Check, kOrange, say(kModelCheckTexts[k](lang)), static_cast<ModelCheckKind>(k)});
    addLine(out, {Swatch::None, "", numberList(list, lang)});
  }

  // What the views do not number, and where to look instead.
  if (!numbers.labelled && numbers.mostLabelled > 0 && (m.NN > 0 || m.NEL > 0) && marks.drawableNodes > 0)
    addLine(out, {Swatch::None, "", say(kTooManyToNumber(lang), {numbers.mostLabelled})});
  auto most = [](std::int64_t n) { return static_cast<std::int32_t>(std::min<std::int64_t>(n, std::numeric_limits<std::int32_t>::max())); };
  if (numbers.labelled && numbers.nodes > 0) addLine(out, {Swatch::None, "", say(kNodesNotNumbered(lang), {most(numbers.nodes)})});
  if (numbers.labelled && numbers.elements > 0)
    addLine(out, {Swatch::None, "", say(kElementsNotNumbered(lang), {most(numbers.elements)})});
  for (const std::string& line : numbers.barsLeftOut) addLine(out, {Swatch::None, "", line});
  if (!numbers.tooltips && marks.drawableNodes > 0)
    addLine(out, {Swatch::None, "", say(kTooLargeForTooltips(lang), {numbers.mostTooltips})});

  // Material types and supports.
  const bool anyType = marks.typesShown > 0 || marks.types[0].count > 0;
  if (anyType) addLine(out, {Swatch::Heading, "", say(kMaterials(lang))});
  for (std::int32_t t = 1; t <= marks.typesShown; ++t) {
    if (m.mat(t).ELMAX == -1) continue;  // a type the input did not define
    const TypeRange& r = marks.types[static_cast<std::size_t>(t)];
    std::string text = r.count == 0   ? say(kTypeNoElement(lang), {t})
                       : r.count == 1 ? say(kTypeElement(lang), {t, r.first})
                                      : say(kTypeElements(lang), {t, r.first, r.last});
    addLine(out, {Swatch::Line, kTypeColour[t], std::move(text)});
  }
  if (const TypeRange& r = marks.types[0]; r.count > 0)
    addLine(out, {Swatch::Line, kTypeColour[0],
                   r.count == 1 ? say(kNoTypeElement(lang), {r.first}) : say(kNoTypeElements(lang), {r.first, r.last})});
  if (marks.restrained || marks.elastic) addLine(out, {Swatch::Heading, "", say(kSupports(lang))});
  if (marks.restrained) addLine(out, {Swatch::Support, kSupportColour, say(kSupport(lang))});
  if (marks.elastic) addLine(out, {Swatch::Spring, kSupportColour, say(kSpring(lang))});
  // The model in numbers, last.
  for (TotalsLine& l : totalsLines(m, lang))
    addLine(out, {l.heading ? Swatch::Heading : Swatch::None, "", std::move(l.text)});
  return legend;
}

void writeLegend(Svg& svg, const Legend& legend, std::int32_t left, std::int32_t top) {
  svg << "<g id=\"legend\" font-size=\"12\">";
  svg.end();
  PathData path(svg.sink());
  std::int32_t y = top;
  for (const LegendLine& l : legend.lines) {
    // y is the baseline of the row's text: with a top of 128 the first is at 146 and the middle of
    // its swatch at 142.
    y += kLegendLine;
    const GridPoint mid{left + kSwatchWidth / 2, y - 4};
    const std::string stroke = std::string(" stroke=\"") + l.colour + "\"";
    switch (l.swatch) {
      case Swatch::None:
      case Swatch::Heading: break;
      case Swatch::Line:
      case Swatch::Dashed:
        path.begin(std::string(R"(<path fill="none" stroke-width="3")") + stroke +
                   (l.swatch == Swatch::Dashed ? R"( stroke-dasharray="8 5")" : ""));
        path.segment(GridPoint{left, mid.y}, GridPoint{left + kSwatchWidth, mid.y});
        path.end();
        break;
      case Swatch::Support:
      case Swatch::Spring:
        path.begin(std::string(R"(<path fill="none" stroke-width="1.3")") + stroke);
        if (l.swatch == Swatch::Support)
          supportSymbol(path, GridPoint{mid.x, y - 13}, 0, -1, 0.7);
        else
          springSymbol(path, GridPoint{mid.x - 10, mid.y}, -1, 0, 0.9);
        path.end();
        break;
      default:
        path.begin(std::string(R"(<path fill="none" stroke-width="2")") + stroke);
        switch (l.swatch) {
          case Swatch::Square: squareMark(path, mid); break;
          case Swatch::Cross: crossMark(path, mid); break;
          case Swatch::Circle: path.circle(mid, 7); break;
          case Swatch::Diamond: diamondMark(path, mid); break;
          case Swatch::DoubleRing: doubleRingMark(path, mid); break;
          case Swatch::Bar: barMark(path, mid); break;
          case Swatch::DoubleBar: doubleBarMark(path, mid); break;
          case Swatch::Check: modelCheckMark(path, l.kind, mid); break;
          default: break;
        }
        path.end();
        break;
    }
    // A line that goes on from the one above is marked so.
    const std::string_view more = l.continued ? "class=\"more\" " : "";
    // Headings start at the left edge. Other rows are indented even without a swatch, which lines
    // up number lists and broken rows with the text above.
    if (l.swatch == Swatch::Heading)
      text(svg, left, y, l.text, std::string(more) + "font-weight=\"bold\"");
    else
      text(svg, left + kTextIndent, y, l.text, more);
  }
  svg << "</g>";
  svg.end();
}

}  // namespace korvat
