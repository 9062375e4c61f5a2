#include "drawing/tooltips.h"

#include <cmath>
#include <charconv>

#include "drawing/texts.h"
#include "drawing/xml_text.h"
#include "model/queries.h"
#include "platform/line_sink.h"

namespace korvat {

namespace {

// A line break inside a tooltip.
constexpr std::string_view kBreak = "&#10;";
constexpr int kDigits = 6;  // significant digits of the values shown

// Writes messages one after another into a string, through one sink.
class Writer {
 public:
  explicit Writer(Language lang) : lang_(lang), dest_(sink_) {}
  void line(std::string& out, const Bilingual<Layout<0>>& layout, std::initializer_list<Value> values = {}) {
    sink_.text.clear();
    write(dest_, layout(lang_), values);
    std::string_view t = sink_.text;
    if (!t.empty() && t.back() == '\n') t.remove_suffix(1);
    out.append(kBreak);
    appendXmlText(out, t);
  }
  Language lang() const { return lang_; }

 private:
  Language lang_;
  StringSink sink_;
  Destination dest_;
};

std::string_view number(char (&buf)[32], double v) {
  const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, kDigits);
  return std::string_view(buf, static_cast<std::size_t>(r.ptr - buf));
}

void error(Writer& w, std::string& out, ErrorSlot slot) {
  const ErrorSlotInfo& info = slotInfo(slot);
  w.line(out, kTipError, {std::int32_t{info.code}, info.meaning(w.lang())});
}

void warnings(Writer& w, std::string& out, std::uint16_t bits) {
  for (int k = 0; k < kModelCheckKinds; ++k)
    if (bits & (1u << k)) w.line(out, kModelCheckNamesShown[k]);
}

}  // namespace

Tooltips::Tooltips(const Model& m, const ModelMarks& marks, Language lang) {
  if (m.NN > kMostTooltips || m.NEL > kMostTooltips || m.NN < 0 || m.NEL < 0) return;
  on_ = true;
  Writer w(lang);
  char a[32], b[32], c[32];
  // The first record of each node given coordinates again.
  std::vector<std::int32_t> firstLine;
  if (!m.source.coordinateAgain.empty()) {
    firstLine.assign(static_cast<std::size_t>(m.NN), 0);
    for (const auto& [node, earlier] : m.source.coordinateAgain)
      if (node >= 1 && node <= m.NN && firstLine[static_cast<std::size_t>(node - 1)] == 0)
        firstLine[static_cast<std::size_t>(node - 1)] = earlier;
  }
  nodeAt_.reserve(static_cast<std::size_t>(m.NN) + 1);
  for (std::int32_t i = 1; i <= m.NN; ++i) {
    nodeAt_.push_back(static_cast<std::uint32_t>(text_.size()));
    const std::size_t start = text_.size();
    w.line(text_, kTipNode, {i});
    const auto k = static_cast<std::size_t>(i - 1);
    // The coordinates of every node the checks did not find without them.
    if (marks.dimensions > 0 && !(marks.nodeErrors[k] & kNodeErrorNoCoordinates)) {
      text_.append(kBreak);
      static constexpr const char* kAxis[3] = {"X = ", ", Y = ", ", Z = "};
      for (std::int32_t d = 1; d <= marks.dimensions; ++d) {
        text_.append(kAxis[d - 1]);
        text_.append(number(a, m.x0(i, d)));
      }
    }
    const std::int32_t line = k < m.source.coordinate.size() ? m.source.coordinate[k] : 0;
    const std::int32_t before = k < firstLine.size() ? firstLine[k] : 0;
    if (before != 0 && line != 0)
      w.line(text_, kTipLines, {before, line});
    else if (line != 0)
      w.line(text_, kTipLine, {line});
    const std::uint8_t e = marks.nodeErrors[k];
    if (e & kNodeErrorIdentical) error(w, text_, ErrorSlot::IdenticalCoordinates);
    if (e & (kNodeErrorNoCoordinates | kNodeErrorCoordinatesAgain)) error(w, text_, ErrorSlot::CoordinateCount);
    if (e & kNodeErrorIncidenceAgain) error(w, text_, ErrorSlot::TopologyNodeCount);
    warnings(w, text_, marks.nodeWarnings[k]);
    // Which motion its arrow shows, and how far the node moves in it.
    if (m.shownMotions.motions > 0 && k < m.shownMotions.motion[0].size()) {
      const auto& v = m.shownMotions.motion[0][k];
      const double size = std::sqrt(double(v[0]) * v[0] + double(v[1]) * v[1] + double(v[2]) * v[2]);
      if (size > 0.0) w.line(text_, kTipMotion, {std::string(number(a, static_cast<float>(size)))});
    }
    // The first line break is the tooltip's start.
    text_.erase(start, kBreak.size());
  }
  nodeAt_.push_back(static_cast<std::uint32_t>(text_.size()));
  elementAt_.reserve(static_cast<std::size_t>(m.NEL) + 1);
  for (std::int32_t el = 1; el <= m.NEL; ++el) {
    elementAt_.push_back(static_cast<std::uint32_t>(text_.size()));
    const std::size_t start = text_.size();
    const auto k = static_cast<std::size_t>(el - 1);
    w.line(text_, kTipElement, {el, m.NI[k], m.NF[k]});
    const float length = m.LEN[k];
    w.line(text_, kTipType,
           {materialTypeOf(m, el), number(b, m.A0[k]), length == kNoLength ? std::string_view("-") : number(c, length)});
    const std::uint8_t e = marks.elementErrors[k];
    if (e & kElementErrorTooShort) error(w, text_, ErrorSlot::ShortElements);
    if (e & kElementErrorOneEnd) error(w, text_, ErrorSlot::OneEndNode);
    if (e & kElementErrorNoEnd) error(w, text_, ErrorSlot::NoEndNode);
    if (e & (kElementErrorNoCharacteristics | kElementErrorInTwoGroups))
      error(w, text_, ErrorSlot::CharacteristicsCount);
    if (e & kElementErrorAgain) error(w, text_, ErrorSlot::ElementCount);
    if (e & kElementErrorEndWithoutCoordinates) w.line(text_, kTipToNodeNotDrawn);
    warnings(w, text_, marks.elementWarnings[k]);
    text_.erase(start, kBreak.size());
  }
  elementAt_.push_back(static_cast<std::uint32_t>(text_.size()));
}

}  // namespace korvat
