// The drawing: a landscape sheet with the title and the model's counts across
// its top, the legend at its left (the errors marked in red and the findings
// of the model check marked in orange first, then the material types and the
// supports), and the views of the model to its right (one for a plane model;
// front, side, plan and a dimetric view for a spatial one).
//
// Every element of one kind goes into one <path> per view, with integer
// coordinates on the grid of the view (one unit a pixel at natural size), so
// that the drawing of a large model stays a few bytes per element; a segment
// that lands on the grid where an earlier one of its path already is (the
// layers of a space grid in an orthographic view), or that has no length
// there (an element seen end-on), is not drawn again. Numbers of nodes and
// elements are placed where they can be read, and every node and element
// carries a tooltip, up to the sizes where they still help.
#include "drawing/drawing.h"

#include "drawing/detail.h"
#include "drawing/labels.h"
#include "drawing/legend.h"
#include "drawing/marks.h"
#include "drawing/sheet.h"
#include "drawing/svg.h"
#include "drawing/texts.h"
#include "drawing/tooltips.h"
#include "drawing/view_writer.h"
#include "drawing/xml_text.h"
#include "platform/paths.h"
#include "text/layout.h"
#include "text/strings.h"

namespace korvat {

namespace {

constexpr std::int32_t kTitleX = 16, kTitleY = 28, kCountsY = 52;
constexpr std::int32_t kLegendLeft = 16;
constexpr std::int32_t kScaleBarY = kHeaderHeight + 44;  // the common scale bar, in the legend column
constexpr std::int32_t kScaleBarLongest = 250;
constexpr std::int32_t kScaleBarRight = 80;  // from the scale bar's right end to the views
// Lines kept in the legend for the counts of numbers not shown and of the
// bars left out of the views.
constexpr std::int32_t kNumberLines = 6;
constexpr std::int32_t kLegendLineHeight = 18;

}  // namespace

void writeDrawing(const Model& model, std::string_view title, Language lang, std::int32_t errorTotal, LineSink& out) {
  const ModelMarks marks = markModel(model);
  const Tooltips tips(model, marks, lang);
  Unnumbered numbers;
  numbers.tooltips = tips.on();
  numbers.mostTooltips = kMostTooltips;
  // The legend's height before the numbers are placed, with room for their
  // counts.
  const Legend draft = makeLegend(model, marks, lang, errorTotal, numbers);
  const Sheet sheet = planSheet(model, marks, kLegendTop - kHeaderHeight + draft.height() + kNumberLines * kLegendLineHeight);
  const std::vector<ViewLabels> labels = placeLabels(model, marks, sheet, numbers);
  const std::vector<ViewDetail> details = detailOf(model, marks, sheet);
  for (std::size_t v = 0; v < sheet.views.size(); ++v)
    if (details[v].leftOut > 0)
      numbers.barsLeftOut.push_back(say(kBarsLeftOut(lang), {say(captionOf(sheet.views[v].kind)(lang)),
                                                             static_cast<std::int32_t>(details[v].leftOut)}));
  const Legend legend = makeLegend(model, marks, lang, errorTotal, numbers);

  const std::string titleText = xmlText(trimRight(title), kTitleCodePage(lang));
  const std::string_view unitText = trimRight(model.ULEN);
  const std::string unit = xmlText(unitText);
  Svg svg(out);
  svg << R"(<?xml version="1.0" encoding="UTF-8"?>)";
  svg.end();
  svg << R"(<svg xmlns="http://www.w3.org/2000/svg" width=")" << sheet.width << "\" height=\"" << sheet.height
      << "\" viewBox=\"0 0 " << sheet.width << " " << sheet.height
      << R"(" font-family="DejaVu Sans, Arial, Helvetica, sans-serif" font-size="14">)";
  svg.end();
  svg << "<title>" << titleText << "</title>";
  svg.end();
  // Lines keep their width when the drawing is zoomed.
  svg << R"(<style>g[id^="view-"] path{vector-effect:non-scaling-stroke}</style>)";
  svg.end();
  svg << R"(<rect width="100%" height="100%" fill="#fff"/>)";
  svg.end();

  text(svg, kTitleX, kTitleY, titleText, "font-size=\"20\" font-weight=\"bold\"");
  text(svg, kTitleX, kCountsY, say(kCounts(lang), {unitText, model.NN, model.NEL, errorTotal}));
  writeScaleBar(svg, sheet.scale, unit, say((marks.dimensions == 3 ? kScaleOfViews : kScale)(lang)),
                kLegendWidth - kScaleBarRight, kScaleBarY, kScaleBarLongest);
  writeLegend(svg, legend, kLegendLeft, kLegendTop);

  if (sheet.views.empty()) {
    const std::string nothing =
        marks.dimensions == 0 ? say(kNeitherPlaneNorSpatial(lang), {model.NGL}) : say(kNothingToDraw(lang));
    svg << "<g id=\"nothing\" transform=\"translate(" << sheet.viewsLeft << " " << sheet.viewsTop << ")\">";
    svg.end();
    svg << "<rect x=\"0.5\" y=\"0.5\" width=\"" << sheet.viewsWidth - 1 << "\" height=\"" << sheet.viewsHeight - 1
        << "\" fill=\"none\" stroke=\"#c8c8c8\"/>";
    svg.end();
    text(svg, sheet.viewsWidth / 2, sheet.viewsHeight / 2, nothing, "font-size=\"18\" text-anchor=\"middle\"");
    svg << "</g>";
    svg.end();
  } else {
    writeViews(model, marks, sheet, labels, details, unit, lang, svg);
  }
  tips.write(svg, sheet);
  svg << "</svg>";
  svg.end();
}

void writeDrawingFile(Platform& platform, const Model& model, std::string_view title, Language lang, std::int32_t errorTotal,
                      const std::string& path) {
  FileSink file(platform, path, FileSink::Mode::Replace, LineEnd::Lf);
  writeDrawing(model, title, lang, errorTotal, file);
  file.close();
}

std::string drawingPathFor(const std::string& listingPath) { return pathWithExtension(listingPath, ".svg"); }

}  // namespace korvat
