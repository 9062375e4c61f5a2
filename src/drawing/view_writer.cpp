#include "drawing/view_writer.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <string>

#include "drawing/symbols.h"
#include "drawing/texts.h"

namespace korvat {

namespace {

constexpr double kSupportSpacing = 36.0;   // supported nodes this far apart get full-size symbols
constexpr double kLeastSupportSize = 0.3;  // the smallest support symbol, of the full size
constexpr std::int32_t kSupportCell = 8;   // the square in which one of the smallest is drawn
constexpr std::int32_t kCaptionX = 12, kCaptionY = 24;
constexpr std::int32_t kNodeDot = 5;                     // width of the node dots
constexpr std::int32_t kOwnScaleBar = 120;               // length at most of a view's own scale bar
constexpr std::int32_t kFooterGap = 10;                  // between the footer's contents, and to the frame
constexpr std::int32_t kScaleLineBottom = 14;            // the own scale's bar above the panel's bottom

bool drawn(const Model& m, const ModelMarks& marks, std::int32_t node) {
  return node >= 1 && node <= m.NN && marks.drawable[static_cast<std::size_t>(node - 1)];
}

}  // namespace

const Bilingual<Layout<0>>& captionOf(ViewKind k) {
  switch (k) {
    case ViewKind::Plane: break;
    case ViewKind::Front: return kCaptionFront;
    case ViewKind::Side: return kCaptionSide;
    case ViewKind::Plan: return kCaptionPlan;
    case ViewKind::Axonometric: return kCaptionAxonometric;
  }
  return kCaptionPlane;
}

namespace {

const char* viewName(ViewKind k) {
  switch (k) {
    case ViewKind::Plane: return "plane";
    case ViewKind::Front: return "front";
    case ViewKind::Side: return "side";
    case ViewKind::Plan: return "plan";
    case ViewKind::Axonometric: return "axonometric";
  }
  return "";
}

struct ViewWriter {
  const Model& m;
  const ModelMarks& marks;
  std::string_view unit;
  Language lang;
  Svg& svg;
  PathData path;
  SegmentSet seen;
  std::vector<GridPoint> at;  // grid point of each drawn node in the current view
  const ViewDetail* detail = nullptr;  // of the current view

  ViewWriter(const Model& model, const ModelMarks& mk, std::string_view u, Language language, Svg& s)
      : m(model), marks(mk), unit(u), lang(language), svg(s), path(s.sink()) {}

  bool drawn(std::int32_t node) const { return korvat::drawn(m, marks, node); }
  GridPoint pointOf(std::int32_t node) const { return at[static_cast<std::size_t>(node - 1)]; }
  GridPoint middleOf(std::int32_t e) const {
    const GridPoint a = pointOf(m.NI[static_cast<std::size_t>(e - 1)]), b = pointOf(m.NF[static_cast<std::size_t>(e - 1)]);
    return GridPoint{(a.x + b.x) / 2, (a.y + b.y) / 2};
  }
  bool bothEndsDrawn(std::int32_t e) const {
    return drawn(m.NI[static_cast<std::size_t>(e - 1)]) && drawn(m.NF[static_cast<std::size_t>(e - 1)]);
  }

  void frameAndCaption(const ViewFrame& f) {
    svg << "<rect x=\"0.5\" y=\"0.5\" width=\"" << f.width - 1 << "\" height=\"" << f.height - 1
        << "\" fill=\"none\" stroke=\"#c8c8c8\"/>";
    svg.end();
    text(svg, kCaptionX, kCaptionY, say(captionOf(f.kind)(lang)), "font-weight=\"bold\"");
  }

  // A view's own scale, in the footer at its right, clear of the axes.
  void ownScale(const ViewFrame& f) {
    if (!f.ownScale) return;
    const Axes a = axesOf(f, marks.dimensions);
    writeScaleLine(svg, f.scale, unit, say(kScaleOfView(lang)), a.box()[2] + kFooterGap, f.width - kFooterGap,
                   f.height - kScaleLineBottom, kOwnScaleBar);
  }

  // Arrows of the view's axes at its lower left corner, each named, drawn
  // as long as the axis shows in the view.
  void axes(const ViewFrame& f) {
    static constexpr const char* kNames[3] = {"X", "Y", "Z"};
    const Axes a = axesOf(f, marks.dimensions);
    path.begin(R"(<path class="axes" fill="none" stroke="#505050" stroke-width="1.2")");
    for (std::size_t k = 0; k < a.count; ++k) {
      const Arrow& r = a.arrows[k];
      const GridPoint tip = offset(a.origin, r.ex, r.ey, -r.length, 0);
      path.segment(a.origin, tip);
      path.lineTo(offset(tip, r.ex, r.ey, 5, 3));
      path.moveTo(tip);
      path.lineTo(offset(tip, r.ex, r.ey, 5, -3));
    }
    path.end();
    for (std::size_t k = 0; k < a.count; ++k) {
      const GridPoint name = a.nameAt(k);
      text(svg, name.x, name.y + 4, kNames[a.arrows[k].direction - 1], "font-size=\"11\" text-anchor=\"middle\"");
    }
  }

  // The elements of one kind as one path: those the view's detail keeps
  // (a segment already drawn on the grid by this path, or of no length
  // there, is not).
  void elements(ElementMark mark, std::string_view head) {
    if (marks.count[static_cast<std::size_t>(mark)] == 0) return;
    path.begin(head);
    for (std::int32_t e = 1; e <= m.NEL; ++e) {
      if (marks.element[static_cast<std::size_t>(e - 1)] != mark || !detail->drawsElement(e)) continue;
      path.segment(pointOf(m.NI[static_cast<std::size_t>(e - 1)]), pointOf(m.NF[static_cast<std::size_t>(e - 1)]));
    }
    path.end();
  }

  // The size of the support symbols in a view: full size while supported
  // nodes stand well apart, smaller where they stand close (the median
  // distance between supported nodes that follow one another), so that the
  // bottom layer of a large space grid does not disappear under its supports.
  double supportSize() const {
    std::vector<float> gaps;
    GridPoint last{};
    bool any = false;
    for (std::int32_t i = 1; i <= m.NN; ++i) {
      if (!drawn(i) || marks.supports[static_cast<std::size_t>(i - 1)] == 0) continue;
      const GridPoint p = pointOf(i);
      if (any && !(p == last)) gaps.push_back(static_cast<float>(std::hypot(p.x - last.x, p.y - last.y)));
      last = p;
      any = true;
    }
    if (gaps.empty()) return 1.0;
    auto median = gaps.begin() + static_cast<std::ptrdiff_t>(gaps.size() / 2);
    std::nth_element(gaps.begin(), median, gaps.end());
    return std::clamp(static_cast<double>(*median) / kSupportSpacing, kLeastSupportSize, 1.0);
  }

  void supports(const ViewFrame& f) {
    if (!marks.restrained && !marks.elastic) return;
    const double size = supportSize();
    std::string head = R"(<path class="supports" fill="none" stroke-width="1.3" stroke=")";
    head += kSupportColour;
    head += '"';
    path.begin(head);
    seen.reset();
    for (std::int32_t i = 1; i <= m.NN; ++i) {
      const std::uint8_t bits = drawn(i) ? marks.supports[static_cast<std::size_t>(i - 1)] : 0;
      if (bits == 0) continue;
      const GridPoint p = pointOf(i);
      for (int d = 1; d <= marks.dimensions; ++d) {
        double ex = 0, ey = 0;
        if (!screenDirection(f.projection, d, ex, ey)) continue;
        // Symbols that land on one another in this view are drawn once;
        // small ones, once in a square of their size.
        const GridPoint cell = size > kLeastSupportSize ? p : GridPoint{p.x / kSupportCell, p.y / kSupportCell};
        for (int spring = 0; spring <= 1; ++spring) {
          if (!(bits & (1u << (d - 1 + 3 * spring)))) continue;
          if (!seen.insert(cell, GridPoint{cell.x + 1 + d + 3 * spring, cell.y})) continue;
          if (spring)
            springSymbol(path, p, ex, ey, size);
          else
            supportSymbol(path, p, ex, ey, size);
        }
      }
    }
    path.end();
  }

  // A path of marks, each drawn once at a point of the view: begin it, mark
  // the points, end it.
  void beginMarks(const std::string& name, const char* colour) {
    path.begin(R"(<path class=")" + name + R"(" fill="none" stroke-width="2.5" stroke=")" + colour + '"');
    seen.reset();
  }
  template <class Draw>
  void markAt(GridPoint p, Draw draw) {
    if (seen.insert(p, GridPoint{p.x + 1, p.y})) draw(p);
  }
  template <class Draw>
  void markNode(std::int32_t node, Draw draw) {
    if (drawn(node)) markAt(pointOf(node), draw);
  }

  // The elements with one mark, marked at an end that is drawn.
  template <class Draw>
  void elementMarks(ElementMark mark, const char* name, Draw draw) {
    if (marks.count[static_cast<std::size_t>(mark)] == 0) return;
    beginMarks(name, kRed);
    for (std::int32_t e = 1; e <= m.NEL; ++e) {
      if (marks.element[static_cast<std::size_t>(e - 1)] != mark) continue;
      const std::int32_t ni = m.NI[static_cast<std::size_t>(e - 1)], nf = m.NF[static_cast<std::size_t>(e - 1)];
      markNode(drawn(ni) ? ni : nf, draw);
    }
    path.end();
  }

  // Items of a list of numbers with one bit, marked at their node or at the
  // middle of their element.
  template <class Bits, class Draw>
  void bitMarks(const std::vector<Bits>& bits, unsigned bit, bool atElement, const std::string& name,
                const char* colour, Draw draw) {
    beginMarks(name, colour);
    for (std::size_t k = 0; k < bits.size(); ++k) {
      if (!(bits[k] & bit)) continue;
      const auto n = static_cast<std::int32_t>(k + 1);
      if (!atElement)
        markNode(n, draw);
      else if (bothEndsDrawn(n))
        markAt(middleOf(n), draw);
    }
    path.end();
  }

  void errorMarks() {
    elementMarks(ElementMark::TooShort, "error30", [&](GridPoint p) { squareMark(path, p); });
    elementMarks(ElementMark::OneEnd, "error32", [&](GridPoint p) { crossMark(path, p); });
    elementMarks(ElementMark::EndWithoutCoordinates, "toNodesNotDrawn", [&](GridPoint p) { diamondMark(path, p); });
    if (marks.elasticOnBlocked.count)
      bitMarks(marks.nodeErrors, kNodeErrorElasticOnBlocked, false, "error17", kRed,
               [&](GridPoint p) { springSymbol(path, GridPoint{p.x - 10, p.y}, -1, 0, 0.9); });
    if (marks.identicalGroups.count)
      bitMarks(marks.nodeErrors, kNodeErrorIdentical, false, "error211", kRed,
               [&](GridPoint p) { path.circle(p, 11); });
    if (marks.inTwoGroups.count)
      bitMarks(marks.elementErrors, kElementErrorInTwoGroups, true, "error206groups", kRed,
               [&](GridPoint p) { barMark(path, p); });
    if (marks.elementAgain.count)
      bitMarks(marks.elementErrors, kElementErrorAgain, true, "elementAgain", kRed,
               [&](GridPoint p) { doubleBarMark(path, p); });
    if (marks.coordinatesAgain.count || marks.incidenceAgain.count)
      bitMarks(marks.nodeErrors, kNodeErrorCoordinatesAgain | kNodeErrorIncidenceAgain, false, "nodeAgain", kRed,
               [&](GridPoint p) { doubleRingMark(path, p); });
  }

  // The first motion of each mechanism, an arrow at each node that moves, in
  // its direction as this view shows it.
  void motionArrows(const ViewFrame& f) {
    const auto& motion = m.shownMotions.motion[0];
    if (m.shownMotions.motions == 0 || motion.size() != static_cast<std::size_t>(std::max(m.NN, 0))) return;
    path.begin(std::string(R"(<path class="motion-1" fill="none" stroke-width="1.5" stroke=")") + kOrange + '"');
    for (std::int32_t n = 1; n <= m.NN; ++n) {
      if (!drawn(n)) continue;
      const auto& w = motion[static_cast<std::size_t>(n - 1)];
      double sx = 0.0, sy = 0.0;
      for (int d = 0; d < marks.dimensions && d < 3; ++d) {
        sx += f.projection.u[d] * static_cast<double>(w[static_cast<std::size_t>(d)]);
        sy -= f.projection.v[d] * static_cast<double>(w[static_cast<std::size_t>(d)]);
      }
      motionArrow(path, pointOf(n), sx, sy);
    }
    path.end();
  }

  // The findings of the model check, one orange path per kind.
  void warningMarks() {
    for (int k = 0; k < kModelCheckKinds; ++k) {
      const auto kind = static_cast<ModelCheckKind>(k);
      // Material types are listed in the legend, not marked in the views.
      if (marks.warnings[static_cast<std::size_t>(k)].count == 0 || kind == ModelCheckKind::Material) continue;
      bitMarks(markedAtElement(kind) ? marks.elementWarnings : marks.nodeWarnings, static_cast<std::uint16_t>(1u << k),
               markedAtElement(kind), std::string("check-") + std::string(kModelCheckNames[static_cast<std::size_t>(k)]),
               kOrange, [&](GridPoint p) { modelCheckMark(path, kind, p); });
    }
  }

  // Node dots and the numbers placed for this view. A white halo under each
  // number keeps it readable over the lines.
  void labels(const ViewLabels& placed) {
    if (placed.nodes.empty() && placed.elements.empty()) return;
    path.begin(std::string(R"(<path class="nodes" fill="none" stroke="#000" stroke-linecap="round" stroke-width=")") +
               std::to_string(kNodeDot) + '"');
    for (std::int32_t i = 1; i <= m.NN; ++i)
      if (drawn(i)) path.segment(pointOf(i), pointOf(i));
    path.end();
    svg << R"(<g class="labels" font-size=")" << kLabelFont
        << R"(" stroke="#fff" stroke-width="3" paint-order="stroke" stroke-linejoin="round">)";
    svg.end();
    std::string number;
    for (const Label& l : placed.nodes) {
      number.clear();
      appendNumber(number, l.number);
      text(svg, l.at.x, l.at.y, number, "font-weight=\"bold\"");
    }
    for (const Label& l : placed.elements) {
      number.clear();
      appendNumber(number, l.number);
      text(svg, l.at.x, l.at.y, number, "fill=\"#404040\" font-style=\"italic\"");
    }
    svg << "</g>";
    svg.end();
  }

  // The stroke of the bars of the view: as wide as their spacing allows,
  // and crisp where the view keeps only the bars that stand apart.
  std::string barStroke() const {
    char buf[16];
    const auto r = std::to_chars(buf, buf + sizeof buf, detail->barWidth, std::chars_format::general, 2);
    std::string s = " stroke-width=\"" + std::string(buf, r.ptr) + '"';
    if (detail->thinned) s += R"( shape-rendering="crispEdges")";
    return s;
  }

  void write(const ViewFrame& f, const ViewLabels& placed, const ViewDetail& d) {
    detail = &d;
    svg << "<g id=\"view-" << viewName(f.kind) << "\" transform=\"translate(" << f.left << " " << f.top << ")\">";
    svg.end();
    frameAndCaption(f);
    axes(f);
    ownScale(f);
    placeNodes(m, marks, f, at);
    for (int t = 0; t <= 5; ++t)
      elements(static_cast<ElementMark>(t),
               std::string(R"(<path class="type)") + std::to_string(t) + R"(" fill="none")" + barStroke() +
                   R"( stroke-linecap="round" stroke=")" + kTypeColour[t] + '"');
    elements(ElementMark::NoCharacteristics, std::string(R"(<path class="error206" fill="none")") + barStroke() +
                                                 R"( stroke-dasharray="8 5" stroke=")" + kRed + '"');
    supports(f);
    errorMarks();
    warningMarks();
    motionArrows(f);
    labels(placed);
    svg << "</g>";
    svg.end();
  }
};

}  // namespace

void writeViews(const Model& m, const ModelMarks& marks, const Sheet& sheet, const std::vector<ViewLabels>& labels,
                const std::vector<ViewDetail>& details, std::string_view unit, Language lang, Svg& svg) {
  ViewWriter views(m, marks, unit, lang, svg);
  for (std::size_t v = 0; v < sheet.views.size(); ++v) views.write(sheet.views[v], labels[v], details[v]);
}

}  // namespace korvat
