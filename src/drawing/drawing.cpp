// The drawing: a header with the title and the model's counts, the views of
// the model (one for a plane model; front, side, plan and an axonometric
// view for a spatial one), and a legend of the material types, the supports
// and the errors marked in red.
//
// Every element of one kind goes into one <path> per view, with integer
// coordinates on the grid of the view (one unit a pixel at natural size), so
// that the drawing of a large model stays a few bytes per element; a segment
// that lands on the grid where an earlier one of its path already is (the
// layers of a space grid in an orthographic view), or that has no length
// there (an element seen end-on), is not drawn again. Numbers of nodes and
// elements are drawn beside them only in small models, where they can still
// be read.
#include "drawing/drawing.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <limits>
#include <vector>

#include "drawing/marks.h"
#include "drawing/path_data.h"
#include "drawing/views.h"
#include "drawing/xml_text.h"
#include "text/layout.h"

namespace korvat {

namespace {

// ---------------------------------------------------------------------------
// Texts

constexpr Bilingual kCaptionPlane{R"~("Plane X-Y")~"_layout, R"~("Planul X-Y")~"_layout};
constexpr Bilingual kCaptionFront{R"~("View X-Z (front)")~"_layout, R"~("Vedere X-Z (din fata)")~"_layout};
constexpr Bilingual kCaptionSide{R"~("View Y-Z (side)")~"_layout, R"~("Vedere Y-Z (laterala)")~"_layout};
constexpr Bilingual kCaptionPlan{R"~("View X-Y (plan)")~"_layout, R"~("Vedere X-Y (plan)")~"_layout};
constexpr Bilingual kCaptionAxonometric{R"~("Axonometric view")~"_layout, R"~("Vedere axonometrica")~"_layout};

constexpr Bilingual kCounts{
    R"~("Unit of length: " A "; nodes (NN): " I0 "; elements (NEL): " I0 "; errors: " I0)~"_layout,
    R"~("Unitatea de lungime: " A "; noduri (NN): " I0 "; elemente (NEL): " I0 "; erori: " I0)~"_layout,
};
constexpr Bilingual kScale{R"~("Scale")~"_layout, R"~("Scara")~"_layout};
constexpr Bilingual kScaleOfViews{R"~("Scale of the views X-Z, Y-Z, X-Y")~"_layout,
                                R"~("Scara vederilor X-Z, Y-Z, X-Y")~"_layout};

constexpr Bilingual kNothingToDraw{R"~("Nothing to draw: no node has coordinates.")~"_layout,
                                 R"~("Nimic de desenat: nici un nod nu are coordonate.")~"_layout};
constexpr Bilingual kNeitherPlaneNorSpatial{
    R"~("Nothing to draw: the model is neither plane nor spatial (NGL = " I0 ").")~"_layout,
    R"~("Nimic de desenat: modelul nu este nici plan, nici spatial (NGL = " I0 ").")~"_layout,
};

constexpr Bilingual kMaterials{R"~("Material types")~"_layout, R"~("Tipuri de material")~"_layout};
constexpr Bilingual kTypeElements{R"~("Type " I0 ": elements " I0 " - " I0)~"_layout,
                                R"~("Tipul " I0 ": elementele " I0 " - " I0)~"_layout};
constexpr Bilingual kTypeElement{R"~("Type " I0 ": element " I0)~"_layout, R"~("Tipul " I0 ": elementul " I0)~"_layout};
constexpr Bilingual kTypeNoElement{R"~("Type " I0 ": no element")~"_layout,
                                 R"~("Tipul " I0 ": nici un element")~"_layout};
constexpr Bilingual kNoTypeElements{R"~("No material type: elements " I0 " - " I0)~"_layout,
                                  R"~("Fara tip de material: elementele " I0 " - " I0)~"_layout};
constexpr Bilingual kNoTypeElement{R"~("No material type: element " I0)~"_layout,
                                 R"~("Fara tip de material: elementul " I0)~"_layout};

constexpr Bilingual kSupports{R"~("Supports")~"_layout, R"~("Reazeme")~"_layout};
constexpr Bilingual kSupport{R"~("Support, one for each blocked direction")~"_layout,
                           R"~("Reazem, cate unul pe fiecare directie blocata")~"_layout};
constexpr Bilingual kSpring{R"~("Elastic support (spring), one for each direction")~"_layout,
                          R"~("Reazem elastic (resort), cate unul pe fiecare directie")~"_layout};

constexpr Bilingual kErrors{R"~("Errors marked in red")~"_layout, R"~("Erori marcate cu rosu")~"_layout};
constexpr Bilingual kTooShort{R"~("Error type 30: elements too short, marked at their node")~"_layout,
                            R"~("Eroare tip 30: elemente prea scurte, marcate in nodul lor")~"_layout};
constexpr Bilingual kOneEnd{R"~("Error type 32: elements with one end node only, marked at that node")~"_layout,
                          R"~("Eroare tip 32: elemente cu un singur nod de capat, marcate in acel nod")~"_layout};
constexpr Bilingual kNoEnd{R"~("Error type 33: elements without end nodes, not drawn")~"_layout,
                         R"~("Eroare tip 33: elemente fara noduri de capat, nedesenate")~"_layout};
constexpr Bilingual kIdentical{R"~("Error type 211: nodes with identical coordinates, circled")~"_layout,
                             R"~("Eroare tip 211: noduri cu coordonate identice, incercuite")~"_layout};
constexpr Bilingual kWithoutCoordinates{R"~("Error type 203: nodes without coordinates, not drawn")~"_layout,
                                      R"~("Eroare tip 203: noduri fara coordonate, nedesenate")~"_layout};
constexpr Bilingual kToNodesNotDrawn{R"~("Elements to nodes not drawn, marked at their other end")~"_layout,
                                   R"~("Elemente spre noduri nedesenate, marcate la celalalt capat")~"_layout};
constexpr Bilingual kNoCharacteristics{
    R"~("Error type 206: elements without characteristics, dashed")~"_layout,
    R"~("Eroare tip 206: elemente fara caracteristici, cu linie intrerupta")~"_layout,
};
constexpr Bilingual kMore{R"~(" and " I0 " more")~"_layout, R"~(" si inca " I0)~"_layout};
constexpr Bilingual kSeeListing{R"~("Every error of the run is reported in the listing.")~"_layout,
                              R"~("Toate erorile rularii sunt raportate in fisierul de iesire.")~"_layout};

// One line of a message, written by the layout writer and made XML text.
std::string say(const Layout<0>& layout, std::initializer_list<Value> values = {}) {
  StringSink sink;
  Destination dest(sink);
  write(dest, layout, values);
  dest.finish();
  std::string_view text = sink.text;
  if (!text.empty() && text.back() == '\n') text.remove_suffix(1);
  return xmlText(text);
}

// ---------------------------------------------------------------------------
// Sheet

constexpr std::int32_t kSheetWidth = 1400;
constexpr std::int32_t kHeaderHeight = 72;
constexpr std::int32_t kPlaneMinHeight = 360, kPlaneMaxHeight = 1000;
constexpr std::int32_t kSpatialPanel = 700;
constexpr std::int32_t kSpatialLowRow = 260;  // the least height of the upper row
constexpr std::int32_t kNothingHeight = 160;
constexpr std::int32_t kLegendLine = 20;
constexpr std::int32_t kLegendColumn = 700;

// Numbers beside the nodes and elements while they can be read.
constexpr std::int32_t kMostLabelled = 500;

constexpr const char* kTypeColour[6] = {"#808080", "#1f4e9c", "#2e8b57", "#b8860b", "#7b3fa0", "#008b8b"};
constexpr const char* kRed = "#d00000";
constexpr const char* kSupportColour = "#303030";

struct Sheet {
  std::vector<ViewFrame> views;
  std::int32_t viewsHeight = 0;
  double scale = 0.0;  // of the plane or orthographic views; 0 when they have no extent
  std::int32_t height = 0;
};

bool spatial(const ModelMarks& marks) { return marks.dimensions == 3; }

const float* coordinatesOf(const Model& m, std::int32_t node) {
  return m.X0.data() + static_cast<std::size_t>(node - 1) * static_cast<std::size_t>(m.x0Cols);
}

// The views and their panels, with each view's scale fitted to its extent.
// The orthographic views share one scale, so that one scale bar serves them.
Sheet planSheet(const Model& m, const ModelMarks& marks) {
  Sheet sheet;
  if (marks.drawableNodes == 0) {
    sheet.viewsHeight = kNothingHeight;
    return sheet;
  }
  std::vector<ViewKind> kinds;
  if (spatial(marks))
    kinds = {ViewKind::Front, ViewKind::Side, ViewKind::Plan, ViewKind::Axonometric};
  else
    kinds = {ViewKind::Plane};

  std::vector<Extent> extents(kinds.size());
  std::vector<Projection> projections;
  for (ViewKind k : kinds) projections.push_back(projectionOf(k));
  for (std::int32_t i = 1; i <= m.NN; ++i) {
    if (!marks.drawable[static_cast<std::size_t>(i - 1)]) continue;
    const float* x = coordinatesOf(m, i);
    for (std::size_t v = 0; v < kinds.size(); ++v)
      extents[v].add(projections[v].uOf(x, marks.dimensions), projections[v].vOf(x, marks.dimensions));
  }

  if (!spatial(marks)) {
    const double areaWidth = kSheetWidth - kMarginLeft - kMarginRight;
    const double areaHeight = kPlaneMaxHeight - kMarginTop - kMarginBottom;
    const double scale = fitScale(extents[0], areaWidth, areaHeight);
    ViewFrame frame;
    frame.kind = ViewKind::Plane;
    frame.projection = projections[0];
    frame.width = kSheetWidth;
    const double dv = extents[0].vMax - extents[0].vMin;
    const double fitted = std::isfinite(scale) ? dv * scale + kMarginTop + kMarginBottom : 0.0;
    frame.height = static_cast<std::int32_t>(
        std::clamp(std::ceil(fitted), double{kPlaneMinHeight}, double{kPlaneMaxHeight}));
    frame.top = kHeaderHeight;
    frame.fit(extents[0], scale);
    sheet.views.push_back(frame);
    sheet.viewsHeight = frame.height;
    sheet.scale = std::isfinite(scale) ? scale : 0.0;
    return sheet;
  }

  // Front and side view above, plan below the front view, the axonometric
  // view beside the plan. The upper row is only as high as the front and
  // side views need at their scale: a roof or a bridge leaves it low.
  const double area = kSpatialPanel - std::max(kMarginLeft + kMarginRight, kMarginTop + kMarginBottom);
  double common = std::numeric_limits<double>::infinity();
  for (std::size_t v = 0; v < 3; ++v) common = std::min(common, fitScale(extents[v], area, area));
  double upper = kSpatialPanel;
  if (std::isfinite(common)) {
    const double tallest = std::max(extents[0].vMax - extents[0].vMin, extents[1].vMax - extents[1].vMin);
    upper = std::clamp(std::ceil(tallest * common) + kMarginTop + kMarginBottom, double{kSpatialLowRow},
                       double{kSpatialPanel});
  }
  const auto upperHeight = static_cast<std::int32_t>(upper);
  for (std::size_t v = 0; v < kinds.size(); ++v) {
    ViewFrame frame;
    frame.kind = kinds[v];
    frame.projection = projections[v];
    frame.width = kSpatialPanel;
    frame.height = v < 2 ? upperHeight : kSpatialPanel;
    frame.left = static_cast<std::int32_t>(v % 2) * kSpatialPanel;
    frame.top = kHeaderHeight + (v < 2 ? 0 : upperHeight);
    frame.fit(extents[v], kinds[v] == ViewKind::Axonometric ? fitScale(extents[v], area, area) : common);
    sheet.views.push_back(frame);
  }
  sheet.viewsHeight = upperHeight + kSpatialPanel;
  sheet.scale = std::isfinite(common) ? common : 0.0;
  return sheet;
}

// ---------------------------------------------------------------------------
// Legend

enum class Swatch : std::uint8_t { None, Heading, Line, Dashed, Support, Spring, Square, Cross, Circle, Diamond };

struct LegendLine {
  Swatch swatch = Swatch::None;
  const char* colour = "";
  std::string text;  // XML text
};

void appendNumber(std::string& out, std::int64_t n) {
  char buf[24];
  out.append(buf, std::to_chars(buf, buf + sizeof buf, n).ptr);
}

// " and 12 more" after the numbers shown of a list.
void appendMore(std::string& text, const NumberList& list, bool ro) {
  const std::int64_t more = list.count - static_cast<std::int64_t>(list.shown());
  if (more <= 0) return;
  const std::int64_t most = std::numeric_limits<std::int32_t>::max();
  text.append(say(kMore(ro), {static_cast<std::int32_t>(std::min(more, most))}));
}

// "5, 7, 9 and 12 more".
std::string numberList(const NumberList& list, bool ro) {
  std::string text;
  for (std::size_t i = 0; i < list.shown(); ++i) {
    if (i) text.append(", ");
    appendNumber(text, list.first[i]);
  }
  appendMore(text, list, ro);
  return text;
}

// "3 = 7 = 12, 10 = 11 and 2 more": each group of identical nodes from its
// first node.
std::string identicalGroupList(const ModelMarks& marks, bool ro) {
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
  appendMore(text, marks.identicalGroups, ro);
  return text;
}

struct Legend {
  std::vector<LegendLine> left;   // material types and supports
  std::vector<LegendLine> right;  // errors
  std::int32_t height() const {
    const std::size_t lines = std::max(left.size(), right.size());
    return lines == 0 ? 0 : static_cast<std::int32_t>(lines) * kLegendLine + 24;
  }
};

Legend makeLegend(const Model& m, const ModelMarks& marks, bool ro, std::int32_t errorTotal) {
  Legend legend;
  auto& left = legend.left;
  const bool anyType = marks.typesShown > 0 || marks.types[0].count > 0;
  if (anyType) left.push_back({Swatch::Heading, "", say(kMaterials(ro))});
  for (std::int32_t t = 1; t <= marks.typesShown; ++t) {
    if (m.mat(t).ELMAX == -1) continue;  // a type the input did not define
    const TypeRange& r = marks.types[static_cast<std::size_t>(t)];
    std::string text = r.count == 0   ? say(kTypeNoElement(ro), {t})
                       : r.count == 1 ? say(kTypeElement(ro), {t, r.first})
                                      : say(kTypeElements(ro), {t, r.first, r.last});
    left.push_back({Swatch::Line, kTypeColour[t], std::move(text)});
  }
  if (const TypeRange& r = marks.types[0]; r.count > 0)
    left.push_back({Swatch::Line, kTypeColour[0],
                    r.count == 1 ? say(kNoTypeElement(ro), {r.first}) : say(kNoTypeElements(ro), {r.first, r.last})});
  if (marks.restrained || marks.elastic) left.push_back({Swatch::Heading, "", say(kSupports(ro))});
  if (marks.restrained) left.push_back({Swatch::Support, kSupportColour, say(kSupport(ro))});
  if (marks.elastic) left.push_back({Swatch::Spring, kSupportColour, say(kSpring(ro))});

  auto& right = legend.right;
  auto kind = [&](Swatch swatch, const Bilingual<Layout<0>>& what, std::string numbers) {
    right.push_back({swatch, kRed, say(what(ro))});
    right.push_back({Swatch::None, "", std::move(numbers)});
  };
  if (marks.tooShort.count) kind(Swatch::Square, kTooShort, numberList(marks.tooShort, ro));
  if (marks.oneEnd.count) kind(Swatch::Cross, kOneEnd, numberList(marks.oneEnd, ro));
  if (marks.noEnd.count) kind(Swatch::None, kNoEnd, numberList(marks.noEnd, ro));
  if (marks.identicalGroups.count) kind(Swatch::Circle, kIdentical, identicalGroupList(marks, ro));
  if (marks.withoutCoordinates.count)
    kind(Swatch::None, kWithoutCoordinates, numberList(marks.withoutCoordinates, ro));
  if (marks.toNodesWithoutCoordinates.count)
    kind(Swatch::Diamond, kToNodesNotDrawn, numberList(marks.toNodesWithoutCoordinates, ro));
  if (marks.noCharacteristics.count) kind(Swatch::Dashed, kNoCharacteristics, numberList(marks.noCharacteristics, ro));
  if (!right.empty()) right.insert(right.begin(), LegendLine{Swatch::Heading, "", say(kErrors(ro))});
  if (errorTotal != 0) right.push_back({Swatch::None, "", say(kSeeListing(ro))});
  return legend;
}

// ---------------------------------------------------------------------------
// Writing

// Builds one element of the drawing at a time and hands it to the sink.
class Svg {
 public:
  explicit Svg(LineSink& out) : out_(out) { line_.reserve(256); }

  Svg& operator<<(std::string_view s) {
    line_.append(s);
    return *this;
  }
  Svg& operator<<(std::int64_t n) {
    appendNumber(line_, n);
    return *this;
  }
  Svg& operator<<(std::int32_t n) { return *this << static_cast<std::int64_t>(n); }
  Svg& operator<<(char c) {
    line_.push_back(c);
    return *this;
  }
  void end() {
    out_.writeLine(line_);
    line_.clear();
  }
  LineSink& sink() { return out_; }

 private:
  LineSink& out_;
  std::string line_;
};

void text(Svg& svg, std::int32_t x, std::int32_t y, std::string_view xml, std::string_view attributes = {}) {
  svg << "<text x=\"" << x << "\" y=\"" << y << '"';
  if (!attributes.empty()) svg << " " << attributes;
  svg << ">" << xml << "</text>";
  svg.end();
}

// A length of the model as the scale bar names it: 5, 20, 0.5, 2000, 1e+09.
std::string lengthText(double length, int exponent) {
  char buf[48];
  const auto r = exponent >= -6 && exponent <= 9
                     ? std::to_chars(buf, buf + sizeof buf, length, std::chars_format::fixed, std::max(0, -exponent))
                     : std::to_chars(buf, buf + sizeof buf, length, std::chars_format::scientific, 0);
  return std::string(buf, r.ptr);
}

// A bar of a round length (1, 2 or 5 times a power of ten) of at most 250
// grid units, at the top right of the sheet.
void writeScaleBar(Svg& svg, double scale, std::string_view unit, bool spatialViews, bool ro) {
  if (!(scale > 0) || !std::isfinite(scale)) return;
  const double most = 250.0 / scale;
  int exponent = static_cast<int>(std::floor(std::log10(most)));
  double power = std::pow(10.0, exponent);
  double length = power;
  for (double step : {5.0, 2.0, 1.0})
    if (step * power <= most) {
      length = step * power;
      break;
    }
  const auto bar = static_cast<std::int32_t>(std::lround(length * scale));
  if (bar < 2) return;
  const std::int32_t right = kSheetWidth - 48, left = right - bar, y = 40;
  text(svg, right, 20, say((spatialViews ? kScaleOfViews : kScale)(ro)), "text-anchor=\"end\" font-size=\"12\"");
  svg << "<path fill=\"none\" stroke=\"#000\" stroke-width=\"2\" d=\"M" << left << " " << y - 6 << "v12M" << left << " "
      << y << "h" << bar << "M" << right << " " << y - 6 << "v12\"/>";
  svg.end();
  text(svg, left, y + 22, "0", "text-anchor=\"middle\" font-size=\"12\"");
  text(svg, right, y + 22, xmlText(lengthText(length, exponent)) + " " + std::string(unit),
       "text-anchor=\"middle\" font-size=\"12\"");
}

// The screen direction of a direction of the model in a view (y downwards),
// of length 1; false when the direction is seen end-on there.
bool screenDirection(const Projection& p, int direction, double& ex, double& ey) {
  const double u = p.u[direction - 1], v = p.v[direction - 1];
  const double length = std::hypot(u, v);
  if (length < 0.3) return false;
  ex = u / length;
  ey = -v / length;
  return true;
}

GridPoint offset(GridPoint p, double ex, double ey, double along, double across) {
  // `along` runs against the direction (supports stand on the side the
  // direction comes from), `across` at right angles to it.
  return GridPoint{p.x + static_cast<std::int32_t>(std::lround(-ex * along - ey * across)),
                   p.y + static_cast<std::int32_t>(std::lround(-ey * along + ex * across))};
}

// A support for one blocked direction: a triangle with its tip at the node
// and a ground line behind it, on the side the direction comes from; `size`
// 1 is the full symbol.
void supportSymbol(PathData& path, GridPoint p, double ex, double ey, double size = 1.0) {
  path.moveTo(p);
  path.lineTo(offset(p, ex, ey, 14 * size, 7 * size));
  path.lineTo(offset(p, ex, ey, 14 * size, -7 * size));
  path.close();
  path.segment(offset(p, ex, ey, 18 * size, -10 * size), offset(p, ex, ey, 18 * size, 10 * size));
}

// An elastic support: a spring along the direction and a ground line.
void springSymbol(PathData& path, GridPoint p, double ex, double ey, double size = 1.0) {
  path.moveTo(p);
  path.lineTo(offset(p, ex, ey, 4 * size, 0));
  for (int k = 1; k <= 5; ++k) path.lineTo(offset(p, ex, ey, (4 + 2.5 * k) * size, (k % 2 ? 5 : -5) * size));
  path.lineTo(offset(p, ex, ey, 19 * size, 0));
  path.lineTo(offset(p, ex, ey, 22 * size, 0));
  path.segment(offset(p, ex, ey, 22 * size, -9 * size), offset(p, ex, ey, 22 * size, 9 * size));
}

// The red marks of the errors, centred on a point: at nodes in the views and
// as the swatches of the legend.
void squareMark(PathData& path, GridPoint p) {
  path.moveTo(GridPoint{p.x - 6, p.y - 6});
  path.lineTo(GridPoint{p.x + 6, p.y - 6});
  path.lineTo(GridPoint{p.x + 6, p.y + 6});
  path.lineTo(GridPoint{p.x - 6, p.y + 6});
  path.close();
}

void crossMark(PathData& path, GridPoint p) {
  path.segment(GridPoint{p.x - 7, p.y - 7}, GridPoint{p.x + 7, p.y + 7});
  path.segment(GridPoint{p.x - 7, p.y + 7}, GridPoint{p.x + 7, p.y - 7});
}

void diamondMark(PathData& path, GridPoint p) {
  path.moveTo(GridPoint{p.x - 8, p.y});
  path.lineTo(GridPoint{p.x, p.y - 8});
  path.lineTo(GridPoint{p.x + 8, p.y});
  path.lineTo(GridPoint{p.x, p.y + 8});
  path.close();
}

struct ViewWriter {
  const Model& m;
  const ModelMarks& marks;
  bool ro;
  Svg& svg;
  PathData path;
  SegmentSet seen;
  std::vector<GridPoint> at;  // grid point of each drawn node in the current view

  ViewWriter(const Model& model, const ModelMarks& mk, bool langRO, Svg& s)
      : m(model), marks(mk), ro(langRO), svg(s), path(s.sink()) {}

  bool drawn(std::int32_t node) const {
    return node >= 1 && node <= m.NN && marks.drawable[static_cast<std::size_t>(node - 1)];
  }
  GridPoint pointOf(std::int32_t node) const { return at[static_cast<std::size_t>(node - 1)]; }

  void placeNodes(const ViewFrame& f) {
    at.assign(static_cast<std::size_t>(std::max<std::int32_t>(m.NN, 0)), GridPoint{});
    for (std::int32_t i = 1; i <= m.NN; ++i) {
      if (!drawn(i)) continue;
      const float* x = coordinatesOf(m, i);
      at[static_cast<std::size_t>(i - 1)] =
          f.place(f.projection.uOf(x, marks.dimensions), f.projection.vOf(x, marks.dimensions));
    }
  }

  void frameAndCaption(const ViewFrame& f) {
    svg << "<rect x=\"0.5\" y=\"0.5\" width=\"" << f.width - 1 << "\" height=\"" << f.height - 1
        << "\" fill=\"none\" stroke=\"#c8c8c8\"/>";
    svg.end();
    const Bilingual<Layout<0>>* caption = &kCaptionPlane;
    switch (f.kind) {
      case ViewKind::Plane: break;
      case ViewKind::Front: caption = &kCaptionFront; break;
      case ViewKind::Side: caption = &kCaptionSide; break;
      case ViewKind::Plan: caption = &kCaptionPlan; break;
      case ViewKind::Axonometric: caption = &kCaptionAxonometric; break;
    }
    text(svg, 12, 24, say((*caption)(ro)), "font-weight=\"bold\"");
  }

  // Arrows of the view's axes at its lower left corner, each named, drawn
  // as long as the axis shows in the view.
  void axes(const ViewFrame& f) {
    static constexpr const char* kNames[3] = {"X", "Y", "Z"};
    struct Arrow {
      double ex, ey, length;
      int direction;
    };
    std::vector<Arrow> arrows;
    double reachLeft = 0.0;  // how far an arrow and its name go to the left
    for (int d = 1; d <= marks.dimensions; ++d) {
      Arrow a{0, 0, 36.0 * std::hypot(f.projection.u[d - 1], f.projection.v[d - 1]), d};
      if (!screenDirection(f.projection, d, a.ex, a.ey)) continue;
      arrows.push_back(a);
      reachLeft = std::max(reachLeft, -a.ex * (a.length + 12));
    }
    const GridPoint origin{20 + static_cast<std::int32_t>(std::ceil(reachLeft)), f.height - 20};
    path.begin(R"(<path class="axes" fill="none" stroke="#505050" stroke-width="1.5")");
    for (const Arrow& a : arrows) {
      const GridPoint tip = offset(origin, a.ex, a.ey, -a.length, 0);
      path.segment(origin, tip);
      path.lineTo(offset(tip, a.ex, a.ey, 7, 4));
      path.moveTo(tip);
      path.lineTo(offset(tip, a.ex, a.ey, 7, -4));
    }
    path.end();
    for (const Arrow& a : arrows) {
      const GridPoint name = offset(origin, a.ex, a.ey, -a.length - 10, 0);
      text(svg, name.x, name.y + 5, kNames[a.direction - 1], "font-size=\"13\" text-anchor=\"middle\"");
    }
  }

  // The elements of one kind as one path; a segment already drawn on the
  // grid by this path, or of no length there, is left out. The segments are
  // looked up in the set a few elements after they are hashed, so that the
  // set's memory is on its way while the elements before are drawn.
  void elements(ElementMark mark, std::string_view head) {
    if (marks.count[static_cast<std::size_t>(mark)] == 0) return;
    path.begin(head);
    seen.reset();
    struct Due {
      GridPoint a, b;
      std::uint64_t hash;
    };
    constexpr std::size_t kAhead = 16;
    std::array<Due, kAhead> due;
    std::size_t oldest = 0, pending = 0;  // a ring of segments hashed, not yet drawn
    auto drawOldest = [&]() {
      const Due& d = due[oldest];
      if (seen.insert(d.a, d.b, d.hash)) path.segment(d.a, d.b);
      oldest = (oldest + 1) % kAhead;
      --pending;
    };
    for (std::int32_t e = 1; e <= m.NEL; ++e) {
      if (marks.element[static_cast<std::size_t>(e - 1)] != mark) continue;
      const GridPoint a = pointOf(m.NI[static_cast<std::size_t>(e - 1)]);
      const GridPoint b = pointOf(m.NF[static_cast<std::size_t>(e - 1)]);
      if (a == b) continue;
      const std::uint64_t hash = SegmentSet::hashOf(a, b);
      seen.prefetch(hash);
      if (pending == kAhead) drawOldest();
      due[(oldest + pending) % kAhead] = Due{a, b, hash};
      ++pending;
    }
    while (pending > 0) drawOldest();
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
    return std::clamp(static_cast<double>(*median) / 36.0, 0.3, 1.0);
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
        // Symbols that land on one another in this view are drawn once.
        for (int spring = 0; spring <= 1; ++spring) {
          if (!(bits & (1u << (d - 1 + 3 * spring)))) continue;
          if (!seen.insert(p, GridPoint{p.x + 1 + d + 3 * spring, p.y})) continue;
          if (spring)
            springSymbol(path, p, ex, ey, size);
          else
            supportSymbol(path, p, ex, ey, size);
        }
      }
    }
    path.end();
  }

  // A path of red marks at nodes, each mark drawn once at a point of the
  // view: begin it, mark the nodes, end it.
  void beginRedMarks(const char* name) {
    path.begin(std::string(R"(<path class=")") + name + R"(" fill="none" stroke-width="2.5" stroke=")" + kRed + '"');
    seen.reset();
  }
  template <class Draw>
  void markNode(std::int32_t node, Draw draw) {
    if (!drawn(node)) return;
    const GridPoint p = pointOf(node);
    if (seen.insert(p, GridPoint{p.x + 1, p.y})) draw(p);
  }

  // The elements with one mark, marked at an end that is drawn.
  template <class Draw>
  void elementMarks(ElementMark mark, const char* name, Draw draw) {
    if (marks.count[static_cast<std::size_t>(mark)] == 0) return;
    beginRedMarks(name);
    for (std::int32_t e = 1; e <= m.NEL; ++e) {
      if (marks.element[static_cast<std::size_t>(e - 1)] != mark) continue;
      const std::int32_t ni = m.NI[static_cast<std::size_t>(e - 1)], nf = m.NF[static_cast<std::size_t>(e - 1)];
      markNode(drawn(ni) ? ni : nf, draw);
    }
    path.end();
  }

  void errorMarks() {
    elementMarks(ElementMark::TooShort, "error30", [&](GridPoint p) { squareMark(path, p); });
    elementMarks(ElementMark::OneEnd, "error32", [&](GridPoint p) { crossMark(path, p); });
    elementMarks(ElementMark::EndWithoutCoordinates, "toNodesNotDrawn", [&](GridPoint p) { diamondMark(path, p); });
    if (marks.identicalGroups.count == 0) return;
    beginRedMarks("error211");
    for (std::int32_t i = 1; i <= m.NN; ++i)
      if (marks.identical[static_cast<std::size_t>(i - 1)]) markNode(i, [&](GridPoint p) { path.circle(p, 11); });
    path.end();
  }

  // Node dots and the numbers of nodes and elements, in small models only. A
  // number is left out where several nodes (or elements) share its place in
  // the view: it could not be told which it names. The axonometric view,
  // where elements cross densely, gets the node numbers only.
  void labels(const ViewFrame& f) {
    if (m.NN > kMostLabelled || m.NEL > kMostLabelled) return;
    path.begin(R"(<path class="nodes" fill="none" stroke="#000" stroke-width="5" stroke-linecap="round")");
    for (std::int32_t i = 1; i <= m.NN; ++i)
      if (drawn(i)) path.segment(pointOf(i), pointOf(i));
    path.end();

    struct Label {
      GridPoint at;
      std::int32_t number;
    };
    auto unique = [](std::vector<Label>& all) {
      std::sort(all.begin(), all.end(), [](const Label& a, const Label& b) {
        return a.at.x != b.at.x ? a.at.x < b.at.x : a.at.y != b.at.y ? a.at.y < b.at.y : a.number < b.number;
      });
      std::vector<Label> kept;
      for (std::size_t k = 0; k < all.size(); ++k) {
        const bool afterSame = k > 0 && all[k - 1].at == all[k].at;
        const bool beforeSame = k + 1 < all.size() && all[k + 1].at == all[k].at;
        if (!afterSame && !beforeSame) kept.push_back(all[k]);
      }
      std::sort(kept.begin(), kept.end(), [](const Label& a, const Label& b) { return a.number < b.number; });
      return kept;
    };
    std::vector<Label> nodes, elems;
    for (std::int32_t i = 1; i <= m.NN; ++i)
      if (drawn(i)) nodes.push_back({pointOf(i), i});
    for (std::int32_t e = 1; e <= m.NEL && f.kind != ViewKind::Axonometric; ++e) {
      if (marks.element[static_cast<std::size_t>(e - 1)] > ElementMark::NoCharacteristics) continue;
      const GridPoint a = pointOf(m.NI[static_cast<std::size_t>(e - 1)]);
      const GridPoint b = pointOf(m.NF[static_cast<std::size_t>(e - 1)]);
      if (a == b) continue;
      elems.push_back({GridPoint{(a.x + b.x) / 2, (a.y + b.y) / 2}, e});
    }
    // A white halo under each number keeps it readable over the lines.
    svg << R"(<g class="labels" font-size="11" stroke="#fff" stroke-width="3" paint-order="stroke")"
        << R"( stroke-linejoin="round">)";
    svg.end();
    for (const Label& l : unique(nodes))
      text(svg, l.at.x + 5, l.at.y - 6, std::to_string(l.number), "font-weight=\"bold\"");
    for (const Label& l : unique(elems))
      text(svg, l.at.x + 3, l.at.y + 12, std::to_string(l.number), "fill=\"#404040\" font-style=\"italic\"");
    svg << "</g>";
    svg.end();
  }

  void write(const ViewFrame& f) {
    svg << "<g id=\"view-" << viewName(f.kind) << "\" transform=\"translate(" << f.left << " " << f.top << ")\">";
    svg.end();
    frameAndCaption(f);
    axes(f);
    placeNodes(f);
    for (int t = 0; t <= 5; ++t)
      elements(static_cast<ElementMark>(t),
               std::string(R"(<path class="type)") + std::to_string(t) +
                   R"(" fill="none" stroke-width="2" stroke-linecap="round" stroke=")" + kTypeColour[t] + '"');
    elements(ElementMark::NoCharacteristics,
             std::string(R"(<path class="error206" fill="none" stroke-width="2" stroke-dasharray="8 5" stroke=")") +
                 kRed + '"');
    supports(f);
    errorMarks();
    labels(f);
    svg << "</g>";
    svg.end();
  }

  static const char* viewName(ViewKind k) {
    switch (k) {
      case ViewKind::Plane: return "plane";
      case ViewKind::Front: return "front";
      case ViewKind::Side: return "side";
      case ViewKind::Plan: return "plan";
      case ViewKind::Axonometric: return "axonometric";
    }
    return "";
  }
};

void writeLegendColumn(Svg& svg, const std::vector<LegendLine>& lines, std::int32_t left, std::int32_t top) {
  PathData path(svg.sink());
  std::int32_t y = top;
  for (const LegendLine& l : lines) {
    y += kLegendLine;
    const GridPoint mid{left + 14, y - 5};
    const std::string stroke = std::string(" stroke=\"") + l.colour + "\"";
    switch (l.swatch) {
      case Swatch::None:
      case Swatch::Heading: break;
      case Swatch::Line:
      case Swatch::Dashed:
        path.begin(std::string(R"(<path fill="none" stroke-width="3")") + stroke +
                   (l.swatch == Swatch::Dashed ? R"( stroke-dasharray="8 5")" : ""));
        path.segment(GridPoint{left, mid.y}, GridPoint{left + 28, mid.y});
        path.end();
        break;
      case Swatch::Support:
      case Swatch::Spring:
        path.begin(std::string(R"(<path fill="none" stroke-width="1.3")") + stroke);
        if (l.swatch == Swatch::Support)
          supportSymbol(path, GridPoint{mid.x, y - 14}, 0, -1);
        else
          springSymbol(path, GridPoint{mid.x - 10, mid.y}, -1, 0);
        path.end();
        break;
      case Swatch::Square:
      case Swatch::Cross:
      case Swatch::Circle:
      case Swatch::Diamond:
        path.begin(std::string(R"(<path fill="none" stroke-width="2.5")") + stroke);
        if (l.swatch == Swatch::Square)
          squareMark(path, mid);
        else if (l.swatch == Swatch::Cross)
          crossMark(path, mid);
        else if (l.swatch == Swatch::Circle)
          path.circle(mid, 8);
        else
          diamondMark(path, mid);
        path.end();
        break;
    }
    if (l.swatch == Swatch::Heading)
      text(svg, left, y, l.text, "font-weight=\"bold\"");
    else
      text(svg, left + 40, y, l.text);
  }
}

}  // namespace

void writeDrawing(const Model& model, std::string_view title, bool langRO, std::int32_t errorTotal, LineSink& out) {
  const bool ro = langRO;
  const ModelMarks marks = markModel(model);
  Sheet sheet = planSheet(model, marks);
  const Legend legend = makeLegend(model, marks, ro, errorTotal);
  const std::int32_t legendTop = kHeaderHeight + sheet.viewsHeight + 8;
  sheet.height = legendTop + legend.height() + 8;

  const std::string titleText = xmlText(trimRight(title));
  const std::string_view unitText = trimRight(model.ULEN);
  const std::string unit = xmlText(unitText);
  Svg svg(out);
  svg << R"(<?xml version="1.0" encoding="UTF-8"?>)";
  svg.end();
  svg << R"(<svg xmlns="http://www.w3.org/2000/svg" width=")" << kSheetWidth << "\" height=\"" << sheet.height
      << "\" viewBox=\"0 0 " << kSheetWidth << " " << sheet.height
      << R"(" font-family="DejaVu Sans, Arial, Helvetica, sans-serif" font-size="14">)";
  svg.end();
  svg << "<title>" << titleText << "</title>";
  svg.end();
  svg << R"(<rect width="100%" height="100%" fill="#fff"/>)";
  svg.end();

  text(svg, 16, 28, titleText, "font-size=\"20\" font-weight=\"bold\"");
  text(svg, 16, 56, say(kCounts(ro), {unitText, model.NN, model.NEL, errorTotal}));
  writeScaleBar(svg, sheet.scale, unit, spatial(marks), ro);

  if (sheet.views.empty()) {
    const std::string nothing =
        marks.dimensions == 0 ? say(kNeitherPlaneNorSpatial(ro), {model.NGL}) : say(kNothingToDraw(ro));
    svg << "<g id=\"nothing\" transform=\"translate(0 " << kHeaderHeight << ")\">";
    svg.end();
    svg << "<rect x=\"0.5\" y=\"0.5\" width=\"" << kSheetWidth - 1 << "\" height=\"" << kNothingHeight - 1
        << "\" fill=\"none\" stroke=\"#c8c8c8\"/>";
    svg.end();
    text(svg, kSheetWidth / 2, kNothingHeight / 2 + 6, nothing, "font-size=\"18\" text-anchor=\"middle\"");
    svg << "</g>";
    svg.end();
  } else {
    ViewWriter views(model, marks, ro, svg);
    for (const ViewFrame& f : sheet.views) views.write(f);
  }

  svg << "<g id=\"legend\">";
  svg.end();
  writeLegendColumn(svg, legend.left, 24, legendTop);
  writeLegendColumn(svg, legend.right, kLegendColumn + 24, legendTop);
  svg << "</g>";
  svg.end();
  svg << "</svg>";
  svg.end();
}

void writeDrawingFile(const Model& model, std::string_view title, bool langRO, std::int32_t errorTotal,
                      const std::string& path) {
  FileSink file(path);
  writeDrawing(model, title, langRO, errorTotal, file);
  file.close();
}

std::string drawingPathFor(const std::string& listingPath) {
  std::filesystem::path p(listingPath);
  if (p.extension() == ".svg") return listingPath + ".svg";
  p.replace_extension(".svg");
  return p.string();
}

}  // namespace korvat
