/*
 * Writes a drawing's tooltips as a plain-text table of one-letter records, followed by the script
 * that reads that table in the browser. The records carry the texts with places for their values,
 * the lines a tooltip may end with, a row per node and per element, and the node places in each
 * view. Rows name their ending lines by number, so the order in which write() puts out the F
 * records must agree with errorLine and the line constants. The script splits the records by
 * letter and position, so a change of format has to be made in both.
 */
#include "drawing/tooltips.h"

#include <array>
#include <charconv>
#include <string>
#include <string_view>

#include "drawing/texts.h"
#include "drawing/xml_text.h"
#include "model/queries.h"

namespace korvat {

namespace {

constexpr int kDigits = 6;               // significant digits of the values shown
constexpr std::int32_t kPlacesALine = 256;  // node places on a line of the table

// Numbers that stand for the values of a line's text, turned into {0}, {1}...
constexpr std::int32_t kMarks[3] = {1000000001, 1000000002, 1000000003};
// Used where a layout takes its value as text rather than as a number. Like the numbers above,
// they must not occur in the wording of any text, or withPlaces would replace that wording too.
constexpr std::string_view kTextMarks[3] = {"@@0@@", "@@1@@", "@@2@@"};

// A line's text with {0}, {1}, {2} where its values go.
std::string withPlaces(std::string text) {
  // Tries both forms of each mark, since a text may mix them: the type line has a number for {0}
  // and texts for {1} and {2}. A text holding 1000000001 comes out with {0} in its place. The
  // search resumes at the place just written, which ends because "{0}" contains no mark.
  for (int k = 0; k < 3; ++k) {
    const std::string number = std::to_string(kMarks[k]);
    const std::string place = "{" + std::to_string(k) + "}";
    for (const std::string_view mark : {std::string_view(number), kTextMarks[k]})
      for (std::size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at))
        text.replace(at, mark.size(), place);
  }
  return text;
}

// Formats with std::to_chars, so the decimal sign is a point whatever the locale, and trailing
// zeros are dropped: 2.5 gives "2.5", 1234567 gives "1.23457e+06". The result has no space or '|',
// which separate the fields of a row.
void appendValue(std::string& out, double v) {
  // At six digits the longest finite result, such as -1.23457e+308, has 13 characters, so 32 are
  // enough.
  char buf[32];
  const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, kDigits);
  out.append(buf, r.ptr);
}

// The lines every tooltip may end with, once each in the table, in this
// order: the errors, the kinds of the model check, an end node not drawn.
constexpr std::array<ErrorSlot, 8> kErrorLines = {
    ErrorSlot::IdenticalCoordinates, ErrorSlot::CoordinateCount, ErrorSlot::TopologyNodeCount,
    ErrorSlot::ShortElements,        ErrorSlot::OneEndNode,      ErrorSlot::NoEndNode,
    ErrorSlot::CharacteristicsCount, ErrorSlot::ElementCount};
constexpr int kWarningLines = static_cast<int>(kErrorLines.size());
constexpr int kNotDrawnLine = kWarningLines + kModelCheckKinds;
constexpr int kMotionLine = kNotDrawnLine + 1;

// Turns a slot into its line number by its position in kErrorLines, so reordering that array
// renumbers the rows and the F records together.
int errorLine(ErrorSlot slot) {
  for (std::size_t k = 0; k < kErrorLines.size(); ++k)
    if (kErrorLines[k] == slot) return static_cast<int>(k);
  // A slot missing from the array would get the number of the first line, so add a slot to
  // kErrorLines before using it here.
  return 0;
}

// The lines at an item, as numbers of the table's lines joined by dots.
class LineList {
 public:
  // Appends straight to the caller's row, so create the list only after the row's last '|' and
  // write nothing else to the row until the list is complete.
  explicit LineList(std::string& out) : out_(out) {}
  void add(int line) {
    if (any_) out_.push_back('.');
    appendNumber(out_, line);
    any_ = true;
  }
  void warnings(std::uint16_t bits) {
    for (int k = 0; k < kModelCheckKinds; ++k)
      if (bits & (1u << k)) add(kWarningLines + k);
  }

 private:
  std::string& out_;
  // Whether a number has been written, which decides if a dot goes before the next one. An empty
  // list leaves the field empty, and the script then adds no lines.
  bool any_ = false;
};

// The script that shows the tooltips: it reads the table once, finds the
// node (or else the element) nearest the pointer in the view under it, and
// draws the tooltip beside the pointer.
constexpr std::string_view kScript = R"JS(<script><![CDATA[
(function () {
  var table = document.getElementById('tooltip-data');
  var root = table.ownerSVGElement || document.documentElement, ns = 'http://www.w3.org/2000/svg';
  var T = {}, F = [], N = [], E = [], EI = [], EF = [], V = [], dims = 0, read = false, tip = null;
  function readTable() {
    var lines = table.textContent.split('\n'), view = null;
    for (var k = 0; k < lines.length; ++k) {
      var l = lines[k], c = l.charAt(0), rest = l.slice(2);
      if (c === 'N') N.push(rest);
      else if (c === 'E') { E.push(rest); var f = rest.split('|', 2); EI.push(+f[0]); EF.push(+f[1]); }
      else if (c === 'P') { var p = rest.split(' '); for (var j = 0; j < p.length; ++j) view.at.push(+p[j]); }
      else if (c === 'V') {
        var v = rest.split(' ');
        view = {id: v[0], left: +v[1], top: +v[2], width: +v[3], height: +v[4], at: [], cells: null};
        V.push(view);
      }
      else if (c === 'T') { var s = rest.indexOf(' '); T[rest.slice(0, s)] = rest.slice(s + 1); }
      else if (c === 'F') F.push(rest);
      else if (c === 'D') dims = +rest;
    }
    read = true;
  }
  function fill(t, values) { return t.replace(/\{(\d)\}/g, function (m, d) { return values[+d]; }); }
  function ending(out, list) { if (list) list.split('.').forEach(function (i) { out.push(F[+i]); }); }
  function nodeText(n) {
    var r = N[n - 1].split('|'), out = [fill(T.node, [n])];
    if (r[0]) {
      var x = r[0].split(' '), names = ['X', 'Y', 'Z'], s = '';
      for (var d = 0; d < x.length; ++d) s += (d ? ', ' : '') + names[d] + ' = ' + x[d];
      out.push(s);
    }
    if (r[2] !== '0' && r[1] !== '0') out.push(fill(T.lines, [r[2], r[1]]));
    else if (r[1] !== '0') out.push(fill(T.line, [r[1]]));
    ending(out, r[3]);
    return out;
  }
  function elementText(e) {
    var r = E[e - 1].split('|');
    var out = [fill(T.element, [e, r[0], r[1]]), fill(T.type, [r[2], r[3], r[4]])];
    if (r[5]) { var l = r[5].split(' '); out.push(l.length > 1 ? fill(T.incidence, l) : fill(T.line, l)); }
    ending(out, r[6]);
    return out;
  }
  var CELL = 16;
  function key(x, y) { return Math.floor(x / CELL) * 65536 + Math.floor(y / CELL); }
  function put(map, k, item) { var a = map.get(k); if (a) { if (a[a.length - 1] !== item) a.push(item); } else map.set(k, [item]); }
  function index(v) {
    v.cells = new Map(); v.bars = new Map(); v.points = new Map();
    for (var n = 1; 2 * n <= v.at.length; ++n) if (v.at[2 * n - 2] >= 0) put(v.cells, key(v.at[2 * n - 2], v.at[2 * n - 1]), n);
    for (var e = 1; e <= E.length; ++e) {
      var a = EI[e - 1], b = EF[e - 1];
      var ad = a >= 1 && 2 * a <= v.at.length && v.at[2 * a - 2] >= 0, bd = b >= 1 && 2 * b <= v.at.length && v.at[2 * b - 2] >= 0;
      if (!ad && !bd) continue;
      var ax = ad ? v.at[2 * a - 2] : -1, ay = ad ? v.at[2 * a - 1] : -1, bx = bd ? v.at[2 * b - 2] : -1, by = bd ? v.at[2 * b - 1] : -1;
      if (!ad || !bd || (ax === bx && ay === by)) { put(v.points, ad ? a : b, e); continue; }
      var steps = Math.ceil(Math.max(Math.abs(bx - ax), Math.abs(by - ay)) / (CELL / 2));
      for (var s = 0; s <= steps; ++s) put(v.bars, key(ax + (bx - ax) * s / steps, ay + (by - ay) * s / steps), e);
    }
  }
  function near(map, x, y, each) {
    for (var dx = -1; dx <= 1; ++dx) for (var dy = -1; dy <= 1; ++dy) {
      var a = map.get(key(x + dx * CELL, y + dy * CELL));
      if (a) a.forEach(each);
    }
  }
  function segment(v, e) {
    var a = EI[e - 1], b = EF[e - 1];
    var p = [v.at[2 * a - 2], v.at[2 * a - 1]], q = [v.at[2 * b - 2], v.at[2 * b - 1]];
    return p[0] < q[0] || (p[0] === q[0] && p[1] < q[1]) ? p.concat(q).join(' ') : q.concat(p).join(' ');
  }
  // The tooltip's lines at a point of the sheet, within `reach` units.
  function linesAt(x, y, reach) {
    if (!read) readTable();
    for (var k = 0; k < V.length; ++k) {
      var v = V[k], px = x - v.left, py = y - v.top;
      if (px < 0 || py < 0 || px >= v.width || py >= v.height) continue;
      if (!v.cells) index(v);
      var best = 0, most = reach * reach;
      near(v.cells, px, py, function (n) {
        var d = Math.pow(v.at[2 * n - 2] - px, 2) + Math.pow(v.at[2 * n - 1] - py, 2);
        if (d <= most) { most = d; best = n; }
      });
      if (best) {
        var out = nodeText(best);
        (v.points.get(best) || []).forEach(function (e) { out.push(''); out = out.concat(elementText(e)); });
        return out;
      }
      most = reach * reach;
      near(v.bars, px, py, function (e) {
        var a = EI[e - 1], b = EF[e - 1];
        var ax = v.at[2 * a - 2], ay = v.at[2 * a - 1], bx = v.at[2 * b - 2], by = v.at[2 * b - 1];
        var lx = bx - ax, ly = by - ay, t = ((px - ax) * lx + (py - ay) * ly) / (lx * lx + ly * ly);
        t = Math.max(0, Math.min(1, t));
        var d = Math.pow(ax + t * lx - px, 2) + Math.pow(ay + t * ly - py, 2);
        if (d <= most) { most = d; best = e; }
      });
      if (!best) return null;
      // Every element on the same segment of the view (the back of a
      // tower behind its front), in their order.
      var key0 = segment(v, best), same = [];
      near(v.bars, px, py, function (e) { if (segment(v, e) === key0 && same.indexOf(e) < 0) same.push(e); });
      same.sort(function (a, b) { return a - b; });
      var lines = [];
      same.forEach(function (e, i) { if (i) lines.push(''); lines = lines.concat(elementText(e)); });
      return lines;
    }
    return null;
  }
  function show(lines, x, y) {
    if (!tip) {
      tip = document.createElementNS(ns, 'g');
      tip.setAttribute('id', 'tooltip');
      tip.setAttribute('pointer-events', 'none');
      var box = document.createElementNS(ns, 'rect'), text = document.createElementNS(ns, 'text');
      box.setAttribute('fill', '#ffffe8'); box.setAttribute('stroke', '#808080');
      text.setAttribute('font-size', '12');
      tip.appendChild(box); tip.appendChild(text); root.appendChild(tip);
    }
    var box = tip.firstChild, text = tip.lastChild;
    while (text.firstChild) text.removeChild(text.firstChild);
    lines.forEach(function (l, i) {
      var s = document.createElementNS(ns, 'tspan');
      s.setAttribute('x', '6'); s.setAttribute('dy', i ? '1.25em' : '1.1em'); s.textContent = l;
      text.appendChild(s);
    });
    tip.setAttribute('visibility', 'visible');
    var b = text.getBBox(), w = b.width + 12, h = b.height + 8, vb = root.viewBox.baseVal;
    box.setAttribute('width', w); box.setAttribute('height', h);
    var left = Math.min(x + 14, vb.width - w - 2), top = y + 18 + h > vb.height ? y - h - 8 : y + 18;
    tip.setAttribute('transform', 'translate(' + Math.max(0, left) + ' ' + Math.max(0, top) + ')');
  }
  function hide() { if (tip) tip.setAttribute('visibility', 'hidden'); }
  root.tooltipAt = function (x, y) { var l = linesAt(x, y, 6); return l ? l.join('\n') : ''; };
  root.addEventListener('mousemove', function (ev) {
    var m = root.getScreenCTM();
    if (!m) return;
    var p = root.createSVGPoint();
    p.x = ev.clientX; p.y = ev.clientY;
    p = p.matrixTransform(m.inverse());
    var lines = linesAt(p.x, p.y, 6 / Math.max(m.a, 1e-9));
    if (lines) show(lines, p.x, p.y); else hide();
  });
  root.addEventListener('mouseleave', hide);
})();
]]></script>)JS";

}  // namespace

// Keeps references to the model and the marks, so both must outlive this object and hold their
// final values before write() is called.
Tooltips::Tooltips(const Model& m, const ModelMarks& marks, Language lang) : m_(m), marks_(marks), lang_(lang) {
  // The limit itself is still allowed: 400000 nodes are on, 400001 are off. Negative counts also
  // switch the tooltips off, so write() can use them as loop bounds.
  on_ = m.NN >= 0 && m.NEL >= 0 && m.NN <= kMostTooltips && m.NEL <= kMostTooltips;
}

// Puts out the texts and ending lines first, then the rows, then the places view by view, and last
// the script. Node and element rows have no number of their own: the script counts them, so none
// may be skipped, even for an item with errors.
void Tooltips::write(Svg& svg, const Sheet& sheet) const {
  if (!on_) return;
  const Model& m = m_;
  const ModelMarks& marks = marks_;
  const Language lang = lang_;
  // The text/plain type keeps the browser from running the table as a script or showing it; the
  // script gets at it through textContent.
  svg << R"(<script type="text/plain" id="tooltip-data">)";
  svg.end();
  // The texts of the lines, once.
  auto line = [&](std::string_view name, const std::string& text) {
    // The script looks the texts up by this name and takes it up to the first space, so a name may
    // not contain one.
    svg << "T " << name << ' ' << withPlaces(text);
    svg.end();
  };
  line("node", say(kTipNode(lang), {kMarks[0]}));
  line("line", say(kTipLine(lang), {kMarks[0]}));
  // The script fills {0} with the earlier record line and {1} with the later one.
  line("lines", say(kTipLines(lang), {kMarks[0], kMarks[1]}));
  line("incidence", say(kTipIncidenceLines(lang), {kMarks[0], kMarks[1]}));
  line("element", say(kTipElement(lang), {kMarks[0], kMarks[1], kMarks[2]}));
  // Area and length reach the script already formatted, or as "-", so their places are marked with
  // texts and only the material type with a number.
  line("type", say(kTipType(lang), {kMarks[0], kTextMarks[1], kTextMarks[2]}));
  // From here on the order of the F records is their numbering: the errors, the check kinds, the
  // node not drawn, the motion. It has to follow kErrorLines, kWarningLines, kNotDrawnLine and
  // kMotionLine.
  for (const ErrorSlot slot : kErrorLines) {
    const ErrorSlotInfo& info = slotInfo(slot);
    svg << "F " << say(kTipError(lang), {std::int32_t{info.code}, info.meaning(lang)});
    svg.end();
  }
  for (int k = 0; k < kModelCheckKinds; ++k) {
    svg << "F " << say(kModelCheckNamesShown[k](lang));
    svg.end();
  }
  svg << "F " << say(kTipToNodeNotDrawn(lang));
  svg.end();
  svg << "F " << say(kTipMovesInMotion(lang));
  svg.end();
  svg << "D " << std::int32_t{marks.dimensions};
  svg.end();

  // A row per node: its coordinates as shown, its record line and the one
  // before (a node given coordinates again), the lines at its end.
  std::vector<std::int32_t> firstLine;
  // Stays empty when no node is given coordinates again, and the rows then write 0 for the earlier
  // line.
  if (!m.source.coordinateAgain.empty()) {
    firstLine.assign(static_cast<std::size_t>(m.NN), 0);
    // The first entry of a node wins: with (7, 12) and then (7, 30), node 7 keeps 12. Node numbers
    // outside the model are passed over, as they would index beyond the vector.
    for (const auto& [node, earlier] : m.source.coordinateAgain)
      if (node >= 1 && node <= m.NN && firstLine[static_cast<std::size_t>(node - 1)] == 0)
        firstLine[static_cast<std::size_t>(node - 1)] = earlier;
  }
  std::string row;
  for (std::int32_t i = 1; i <= m.NN; ++i) {
    const auto k = static_cast<std::size_t>(i - 1);
    row.assign("N ");
    // A node without coordinates leaves this field empty, and the script then shows no coordinate
    // line.
    if (marks.dimensions > 0 && !(marks.nodeErrors[k] & kNodeErrorNoCoordinates))
      for (std::int32_t d = 1; d <= marks.dimensions; ++d) {
        if (d > 1) row.push_back(' ');
        appendValue(row, m.x0(i, d));
      }
    row.push_back('|');
    // 0 means that no record line is known; the script leaves the line out.
    appendNumber(row, k < m.source.coordinate.size() ? m.source.coordinate[k] : 0);
    row.push_back('|');
    appendNumber(row, k < firstLine.size() ? firstLine[k] : 0);
    row.push_back('|');
    LineList lines(row);
    const std::uint8_t e = marks.nodeErrors[k];
    if (e & kNodeErrorIdentical) lines.add(errorLine(ErrorSlot::IdenticalCoordinates));
    // Coordinates missing and coordinates given again share one line, so they are tested together
    // and it is listed once.
    if (e & (kNodeErrorNoCoordinates | kNodeErrorCoordinatesAgain)) lines.add(errorLine(ErrorSlot::CoordinateCount));
    if (e & kNodeErrorIncidenceAgain) lines.add(errorLine(ErrorSlot::TopologyNodeCount));
    lines.warnings(marks.nodeWarnings[k]);
    // A node that moves in the first motion of its part: the arrow's motion.
    if (m.shownMotions.motions > 0 && k < m.shownMotions.motion[0].size()) {
      const auto& v = m.shownMotions.motion[0][k];
      // The comparison with zero is exact, so even a tiny component adds the line.
      if (v[0] != 0.0f || v[1] != 0.0f || v[2] != 0.0f) lines.add(kMotionLine);
    }
    svg << row;
    svg.end();
  }
  // A row per element: its end nodes, material type, area and length as
  // shown, its record line (or the incidence records of its end nodes), the
  // lines at its end.
  const auto incidenceLine = [&](std::int32_t node) {
    // Gives 0 for a node number outside the model or without an incidence record, so the caller
    // can pass an element's end nodes unchecked.
    return node >= 1 && node <= m.NN && static_cast<std::size_t>(node - 1) < m.source.incidence.size()
               ? m.source.incidence[static_cast<std::size_t>(node - 1)]
               : 0;
  };
  for (std::int32_t el = 1; el <= m.NEL; ++el) {
    const auto k = static_cast<std::size_t>(el - 1);
    row.assign("E ");
    appendNumber(row, m.NI[k]);
    row.push_back('|');
    appendNumber(row, m.NF[k]);
    row.push_back('|');
    appendNumber(row, materialTypeOf(m, el));
    row.push_back('|');
    appendValue(row, m.A0[k]);
    row.push_back('|');
    // kNoLength marks a length that is not known; it is shown as a dash instead of as a number.
    if (m.LEN[k] == kNoLength)
      row.push_back('-');
    else
      appendValue(row, m.LEN[k]);
    row.push_back('|');
    // The element's own record comes first; only without one do the incidence records of its ends
    // stand in. The script tells the cases apart by the count of numbers: two, as in "31 32", take
    // the incidence text, one takes the plain line text, and an empty field shows nothing.
    const std::int32_t own = k < m.source.element.size() ? m.source.element[k] : 0;
    const std::int32_t first = incidenceLine(m.NI[k]), second = incidenceLine(m.NF[k]);
    if (own != 0) {
      appendNumber(row, own);
    } else if (first != 0 && second != 0) {
      appendNumber(row, first);
      row.push_back(' ');
      appendNumber(row, second);
    } else if (first != 0 || second != 0) {
      appendNumber(row, first != 0 ? first : second);
    }
    row.push_back('|');
    LineList lines(row);
    const std::uint8_t e = marks.elementErrors[k];
    if (e & kElementErrorTooShort) lines.add(errorLine(ErrorSlot::ShortElements));
    if (e & kElementErrorOneEnd) lines.add(errorLine(ErrorSlot::OneEndNode));
    if (e & kElementErrorNoEnd) lines.add(errorLine(ErrorSlot::NoEndNode));
    // Two different errors lead to the same line here, so one test keeps it from appearing twice.
    if (e & (kElementErrorNoCharacteristics | kElementErrorInTwoGroups)) lines.add(errorLine(ErrorSlot::CharacteristicsCount));
    if (e & kElementErrorAgain) lines.add(errorLine(ErrorSlot::ElementCount));
    if (e & kElementErrorEndWithoutCoordinates) lines.add(kNotDrawnLine);
    lines.warnings(marks.elementWarnings[k]);
    svg << row;
    svg.end();
  }
  // The place of every node in each view (-1 -1 for a node not drawn).
  std::vector<GridPoint> at;
  // Indexed by the view's kind, so the order must be that of ViewKind. The names match the ids
  // ViewWriter::write gives the view groups.
  static constexpr const char* kViewIds[] = {"view-plane", "view-front", "view-side", "view-plan", "view-axonometric"};
  for (const ViewFrame& f : sheet.views) {
    // Has to come before the places of its view, because the script adds each P record to the view
    // it read last.
    svg << "V " << kViewIds[static_cast<std::size_t>(f.kind)] << ' ' << f.left << ' ' << f.top << ' ' << f.width << ' '
        << f.height;
    svg.end();
    placeNodes(m, marks, f, at);
    for (std::int32_t i = 1; i <= m.NN; ++i) {
      // A record starts at nodes 1, 257, 513 and so on, and ends at a multiple of 256 or at the
      // last node: 300 nodes give records of 256 and 44 places. Without nodes there is none.
      if ((i - 1) % kPlacesALine == 0) svg << "P";
      // The script finds node n by position, at 2n - 2 and 2n - 1 in the joined numbers, so a node
      // not drawn still needs its pair. It takes a negative x as not drawn.
      const GridPoint p = drawnNode(m, marks, i) ? at[static_cast<std::size_t>(i - 1)] : GridPoint{-1, -1};
      svg << ' ' << p.x << ' ' << p.y;
      if (i % kPlacesALine == 0 || i == m.NN) svg.end();
    }
  }
  svg << "</script>";
  svg.end();
  // Must follow the table, since the script looks up tooltip-data as soon as it runs.
  svg << kScript;
  svg.end();
}

}  // namespace korvat
