"""The drawing opened by a real browser: headless Chromium takes a screenshot
at 1400 x 1000 of the drawings of the bundled examples (plane and spatial
models, one with errors), of a tower, of a model with every error kind the
drawing marks, of a model with findings of the model check and of a run
that check 1 stops, and each
screenshot must show the structure (not blank, the colour of its elements),
the whole legend in that first screen, red exactly where the drawing marks
errors (at every mark, and nowhere in a model without errors) and orange at
every mark of the model check. The screenshots stay in <out-dir>.

Skipped (status 77) when Chromium is missing, except when CI=true, where a
missing Chromium fails the test.

usage: browser_test.py <korvat-input> <source-dir> <out-dir> <draw_in_process>
"""
import math
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from svg_reading import (SVG, RED, ORANGE, Suite, box, offset_of, parse, segments, subpaths, tips,  # noqa: E402
                         tooltip_table)
import test_models  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
SKIP = 77

WHITE = (255, 255, 255)
TYPE1_BLUE = (0x1F, 0x4E, 0x9C)
SCREEN = (1400, 1000)


def find_chromium():
    for name in ("chromium", "chromium-browser"):
        path = shutil.which(name)
        if path:
            return path
    return None


def screenshot(chromium, svg, png, width, height):
    profile = tempfile.mkdtemp(prefix="korvat-chromium-")
    try:
        done = subprocess.run(
            [chromium, "--headless", "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
             "--disable-background-networking", "--disable-component-update", "--disable-sync",
             "--user-data-dir=" + profile, "--hide-scrollbars", "--force-device-scale-factor=1",
             "--window-size=%d,%d" % (width, height), "--screenshot=" + png, "file://" + svg],
            stdin=subprocess.DEVNULL, capture_output=True, timeout=180)
    finally:
        shutil.rmtree(profile, ignore_errors=True)
    if not os.path.exists(png):
        raise AssertionError("no screenshot of %s: %s" % (svg, done.stderr.decode(errors="replace")[-2000:]))


def read_png(path):
    """Width, height and rows of (r, g, b) bytes of an 8-bit RGB or RGBA PNG."""
    with open(path, "rb") as f:
        data = f.read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", path
    pos, idat = 8, b""
    while pos < len(data):
        (n,) = struct.unpack(">I", data[pos:pos + 4])
        kind, body = data[pos + 4:pos + 8], data[pos + 8:pos + 8 + n]
        pos += 12 + n
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            assert depth == 8 and colour in (2, 6) and interlace == 0, (depth, colour, interlace)
            bpp = 3 if colour == 2 else 4
        elif kind == b"IDAT":
            idat += body
    raw = zlib.decompress(idat)
    stride = width * bpp
    previous = bytearray(stride)
    rows = []
    for y in range(height):
        start = y * (stride + 1)
        kind, line = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        if kind == 1:
            for x in range(bpp, stride):
                line[x] = (line[x] + line[x - bpp]) & 255
        elif kind == 2:
            for x in range(stride):
                line[x] = (line[x] + previous[x]) & 255
        elif kind == 3:
            for x in range(stride):
                left = line[x - bpp] if x >= bpp else 0
                line[x] = (line[x] + ((left + previous[x]) >> 1)) & 255
        elif kind == 4:
            for x in range(stride):
                a = line[x - bpp] if x >= bpp else 0
                b = previous[x]
                c = previous[x - bpp] if x >= bpp else 0
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[x] = (line[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(bytes(line) if bpp == 3 else bytes(v for i, v in enumerate(line) if i % 4 != 3))
        previous = line
    return width, height, rows


def pixel(rows, x, y):
    r = rows[y]
    return r[3 * x], r[3 * x + 1], r[3 * x + 2]


def is_red(p):
    return p[0] >= 170 and p[1] <= 90 and p[2] <= 90


def near(p, colour, tolerance=40):
    return all(abs(a - b) <= tolerance for a, b in zip(p, colour))


def is_orange(p):
    return p[0] >= 200 and 80 <= p[1] <= 170 and p[2] <= 80


def red_marks(root, colour=RED):
    """Boxes (x0, y0, x1, y1) on the sheet of every red (or orange) mark in
    the views: each subpath of each path of that colour."""
    marks = []
    for g in root.iter(SVG + "g"):
        if not (g.get("id") or "").startswith("view-"):
            continue
        dx, dy = offset_of(g)
        for p in g.iter(SVG + "path"):
            if p.get("stroke") != colour:
                continue
            for sub in subpaths(p.get("d")):
                marks.append((p.get("class"), box(sub["points"], dx, dy)))
    return marks


def stopped_marked_errors():
    """The truss with marked errors whose spring at node 4 lies along a
    blocked direction: check 1 stops the run (type 17), which is drawn as
    read."""
    with open(os.path.join(HERE, "models", "marked_errors.dat"), "rb") as f:
        return f.read().replace(b"5 5 0 1\n", b"5 5 0 1\n4 4 0 1\n")


CASES = [
    # name, structure file (or text, or findings of the model check drawn
    # in-process), red marks expected; a name that begins with "stopped" is
    # a run that check 1 stops
    ("bridge", "examples/bridge.dat", False),
    ("roof", "examples/roof.dat", False),
    ("cablenet", "examples/cablenet.dat", False),
    ("errors", "examples/errors.dat", True),
    ("marked_errors", "tests/drawing/models/marked_errors.dat", True),
    ("tower72", test_models.tower72(), False),
    ("truss10", test_models.truss10(), False),
    ("tower20", test_models.tower72(stories=20), False),
    ("slim_tower", test_models.tower72(stories=20, base=1.0), False),
    ("grid60", test_models.double_layer_grid(60), False),
    ("lattice", test_models.space_lattice(), False),
    ("model_check", ["twice:0:9:10", "unjoined:6:0:0", "unsupported:1:0:0", "mechanism:2:0:0", "near:3:0:4",
                     "on-bar:4:0:5", "long-bar:0:7:0", "far-node:5:0:0"], False),
    ("stopped_marked_errors", stopped_marked_errors(), True),
]


def drawing_of(suite, name, structure, source, in_process):
    if isinstance(structure, list):
        dat = os.path.join(suite.dir, "models", name + ".dat")
        with open(dat, "w") as f:
            f.write(test_models.truss10())
        svg = dat[:-4] + ".svg"
        done = subprocess.run([in_process, dat, "english", svg, dat[:-4] + ".vtu"] + structure,
                              capture_output=True, timeout=120)
        return done, svg
    if isinstance(structure, str) and structure.startswith(("examples/", "tests/")):
        with open(os.path.join(source, structure), "rb") as f:
            structure = f.read()
    # The lattice has no diagonals across its storeys: it sways, and the
    # model check would mark every one of its 20,000 nodes; its bars are
    # what is measured here.
    options = ["--no-model-check=mechanism"] if name == "lattice" else []
    return suite.run(name, structure, options=options)


def is_background(p):
    return min(p) >= 235


def bar_points(v):
    """The points of the bars of a view, on the sheet."""
    dx, dy = offset_of(v)
    points = []
    for p in v.iter(SVG + "path"):
        if (p.get("class") or "").startswith("type") or p.get("class") == "error206":
            for sub in subpaths(p.get("d")):
                points += [(x + dx, y + dy) for x, y in sub["points"]]
    return points


# Drawings whose bars are measured for the mesh: the dense grid, the tall
# tower and structures of every day.
MESH = {"grid60", "tower20", "tower72", "roof", "bridge"}


def bars_alone(svg, path):
    """A copy of the drawing with the bars of its views alone: no supports,
    marks, numbers or texts."""
    import xml.etree.ElementTree as ET
    ET.register_namespace("", SVG[1:-1])
    tree = ET.parse(svg)
    for v in tree.getroot().iter(SVG + "g"):
        if not (v.get("id") or "").startswith("view-"):
            continue
        for parent in list(v.iter()):
            for child in list(parent):
                cls = child.get("class") or ""
                if child.tag == SVG + "text" or (child.tag in (SVG + "path", SVG + "g") and not (
                        cls.startswith("type") or cls == "error206")):
                    parent.remove(child)
    tree.write(path, encoding="UTF-8", xml_declaration=True)


def mesh_shows(chromium, root, svg, work, name):
    """Inside the outline of the bars of every view (its frame of pixels
    aside) at least 40 % of the pixels are background: the mesh shows, not
    a fill. Measured on the bars alone (the supports and marks go on top
    of them)."""
    alone = os.path.join(work, name + "_bars.svg")
    bars_alone(svg, alone)
    png = alone[:-4] + ".png"
    screenshot(chromium, alone, png, *SCREEN)
    _, _, rows = read_png(png)
    shares = []
    for v in root.iter(SVG + "g"):
        if not (v.get("id") or "").startswith("view-"):
            continue
        points = bar_points(v)
        xs, ys = [int(round(p[0])) for p in points], [int(round(p[1])) for p in points]
        x0, y0, x1, y1 = min(xs) + 2, min(ys) + 2, max(xs) - 2, max(ys) - 2
        total = background = 0
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                total += 1
                background += is_background(pixel(rows, x, y))
        if total:
            share = background / total
            shares.append("%s %.0f %%" % (v.get("id")[5:], 100 * share))
            assert share >= 0.4, "%s: %s: %.0f %% background inside the outline: a fill, not a mesh" % (
                name, v.get("id"), 100 * share)
    return ", ".join(shares)


# Measures, in the browser, the box of every text of the drawing on the sheet.
MEASURE = """<script>
const out = [];
for (const t of document.querySelectorAll('svg text')) {
  const r = t.getBoundingClientRect();
  const v = t.closest('g[id]');
  out.push([v ? v.id : '', t.textContent, r.left, r.top, r.right, r.bottom,
            t.closest('g.labels') ? 1 : 0]);
}
// The bars of every view keep their width when the drawing is zoomed.
for (const p of document.querySelectorAll('g[id^="view-"] path[class^="type"]'))
  out.push([p.closest('g[id]').id, 'vector-effect ' + getComputedStyle(p).vectorEffect, 0, 0, 0, 0, 2]);
document.body.innerHTML = '<pre id="boxes">' + JSON.stringify(out).replace(/&/g, '&amp;').replace(/</g, '&lt;') + '</pre>';
</script>"""


def text_boxes(chromium, svg, work):
    """[(group id, text, (x0, y0, x1, y1), kind)] of every text, as the
    browser lays it out (kind 1 for a number, 0 for other texts), and
    (view id, "vector-effect ...", -, 2) for the bars of every view."""
    import html
    import json
    with open(svg, encoding="utf-8") as f:
        body = f.read()
    body = body[body.index("<svg"):]
    page = os.path.join(work, os.path.basename(svg)[:-4] + "_boxes.html")
    with open(page, "w", encoding="utf-8") as f:
        f.write('<!DOCTYPE html><html><head><meta charset="utf-8"></head><body style="margin:0">' + body + MEASURE
                + "</body></html>")
    profile = tempfile.mkdtemp(prefix="korvat-chromium-")
    try:
        done = subprocess.run(
            [chromium, "--headless", "--no-sandbox", "--disable-gpu", "--no-first-run", "--user-data-dir=" + profile,
             "--force-device-scale-factor=1", "--window-size=1400,1000", "--dump-dom", "file://" + page],
            stdin=subprocess.DEVNULL, capture_output=True, timeout=180)
    finally:
        shutil.rmtree(profile, ignore_errors=True)
    dom = done.stdout.decode("utf-8", errors="replace")
    start, end = dom.index('<pre id="boxes">') + len('<pre id="boxes">'), dom.rindex("</pre>")
    return [(g, t, (x0, y0, x1, y1), n) for g, t, x0, y0, x1, y1, n in json.loads(html.unescape(dom[start:end]))]


def meets(a, b):
    return a[0] < b[2] and b[0] < a[2] and a[1] < b[3] and b[1] < a[3]


def nothing_on_top(chromium, root, svg, work, name):
    """No caption, title, heading, scale or axis (arrows and names) lies on
    another text, on a node or on a support: the browser's boxes of the
    texts against the nodes (the ends of the bars) and the supports. The
    bars keep their width when the drawing is zoomed."""
    boxes = text_boxes(chromium, svg, work)
    furniture = []  # (where, what, box) of every text that is not a number, and the axes and scales
    numbers = []
    for g, t, b, number in boxes:
        if number == 2:  # the style of the bars
            assert t == "vector-effect non-scaling-stroke", "%s: %s: bars with %s" % (name, g, t)
            continue
        (numbers if number else furniture).append((g, t, b))
    obstacles = []  # nodes and supports, on the sheet
    for v in root.iter(SVG + "g"):
        if not (v.get("id") or "").startswith("view-"):
            continue
        dx, dy = offset_of(v)
        obstacles += [("node", (x - 2, y - 2, x + 2, y + 2)) for x, y in set(bar_points(v))]
        for p in v.iter(SVG + "path"):
            cls = p.get("class")
            if cls == "supports":
                obstacles += [("support", box(sub["points"], dx, dy)) for sub in subpaths(p.get("d"))]
            elif cls in ("axes", "scale"):
                # The lines of the axes and scales, a point every pixel.
                for (ax, ay), (bx, by) in segments(p.get("d")):
                    n = max(1, int(max(abs(bx - ax), abs(by - ay))))
                    for k in range(n + 1):
                        x, y = ax + (bx - ax) * k / n + dx, ay + (by - ay) * k / n + dy
                        furniture.append((v.get("id"), cls, (x - 0.5, y - 0.5, x + 0.5, y + 0.5)))
    problems = []
    for i, (g, t, b) in enumerate(furniture):
        for g2, t2, b2 in furniture[i + 1:] + numbers:
            if meets(b, b2) and not (t == t2 and t in ("axes", "scale")):
                problems.append("%r (%s) on %r (%s)" % (t, g, t2, g2))
        for kind, o in obstacles:
            if meets(b, o):
                problems.append("%r (%s) on a %s at %s" % (t, g, kind, o))
                break
    assert not problems, "%s: %s" % (name, "; ".join(problems[:8]))
    return len(furniture), len(obstacles)


# Moves the pointer to each point of the sheet, as a mouse would, and reads
# the tooltip the drawing's script shows there.
PROBE = """<script><![CDATA[
(function () {
  var root = document.documentElement, out = [];
  POINTS.forEach(function (p) {
    root.dispatchEvent(new MouseEvent('mousemove', {clientX: p[0], clientY: p[1], bubbles: true}));
    var tip = document.getElementById('tooltip'), lines = [];
    if (tip && tip.getAttribute('visibility') === 'visible')
      tip.querySelectorAll('tspan').forEach(function (s) { lines.push(s.textContent); });
    out.push(lines.join('\\n'));
  });
  while (root.firstChild) root.removeChild(root.firstChild);
  var t = document.createElementNS('http://www.w3.org/2000/svg', 'text');
  t.setAttribute('id', 'probe');
  t.textContent = JSON.stringify(out);
  root.appendChild(t);
})();
]]></script>"""


def hover(chromium, svg, work, points):
    """The tooltip the browser shows at each point of the sheet ("" for
    none), the drawing opened as it is, with the pointer moved there."""
    import html
    import json
    with open(svg, encoding="utf-8") as f:
        text = f.read()
    probed = os.path.join(work, os.path.basename(svg)[:-4] + "_hover.svg")
    with open(probed, "w", encoding="utf-8") as f:
        f.write(text[:text.rindex("</svg>")] + PROBE.replace("POINTS", json.dumps(points)) + "</svg>\n")
    profile = tempfile.mkdtemp(prefix="korvat-chromium-")
    try:
        done = subprocess.run(
            [chromium, "--headless", "--no-sandbox", "--disable-gpu", "--no-first-run", "--user-data-dir=" + profile,
             "--force-device-scale-factor=1", "--window-size=1400,1000", "--dump-dom", "file://" + probed],
            stdin=subprocess.DEVNULL, capture_output=True, timeout=180)
    finally:
        shutil.rmtree(profile, ignore_errors=True)
    dom = done.stdout.decode("utf-8", errors="replace")
    found = re.search(r'<text id="probe">(.*?)</text>', dom, re.S)
    assert found, "%s: the pointer found no tooltip script: %s" % (svg, (dom + done.stderr.decode())[-600:])
    return json.loads(html.unescape(found.group(1)))


def tooltips_show(chromium, root, svg, work, name):
    """The pointer on nodes and elements of every view: the browser shows
    each item's tooltip (the node or element nearest the pointer), the same
    as the drawing's table gives it."""
    points, expected = [], []
    for v in root.iter(SVG + "g"):
        if not (v.get("id") or "").startswith("view-"):
            continue
        dx, dy = offset_of(v)
        t = tips(v)
        nodes = {n: tuple(map(int, re.match(r"M(-?\d+) (-?\d+)", d).groups())) for (k, n), (_, d) in t.items()
                 if k == "node"}
        bars = {}
        for (k, e), (_, d) in t.items():
            m = re.match(r"M(-?\d+) (-?\d+)l(-?\d+) (-?\d+)", d)
            if k == "element" and m:
                x, y, lx, ly = map(int, m.groups())
                bars[e] = (x, y, x + lx, y + ly)

        def distance(p, b):
            ax, ay, bx, by = b
            lx, ly = bx - ax, by - ay
            s = max(0.0, min(1.0, ((p[0] - ax) * lx + (p[1] - ay) * ly) / float(lx * lx + ly * ly)))
            return math.hypot(ax + s * lx - p[0], ay + s * ly - p[1])

        # Nodes alone at their place; the middles of bars clear of every
        # node and nearer than any other bar. A bar that other elements lie
        # on in the view shows all of them.
        chosen = 0
        for n, p in sorted(nodes.items()):
            if chosen >= 6:
                break
            if all(q != p for m2, q in nodes.items() if m2 != n):
                points.append([p[0] + dx, p[1] + dy])
                expected.append(t[("node", n)][0])
                chosen += 1
        on = {}
        for e, b in sorted(bars.items()):
            on.setdefault(tuple(sorted([b[:2], b[2:]])), []).append(e)
        chosen = 0
        for seg, elements in sorted(on.items(), key=lambda kv: kv[1][0]):
            if chosen >= 6:
                break
            b = seg[0] + seg[1]
            p = ((b[0] + b[2]) / 2.0, (b[1] + b[3]) / 2.0)
            if any(math.hypot(p[0] - q[0], p[1] - q[1]) <= 6.5 for q in nodes.values()):
                continue
            if any(distance(p, s2[0] + s2[1]) < 1.5 for s2 in on if s2 != seg):
                continue
            points.append([p[0] + dx, p[1] + dy])
            expected.append("\n\n".join(t[("element", e)][0] for e in elements))
            chosen += 1
    assert points, "%s: nothing to hover" % name
    shown = hover(chromium, svg, work, points)
    wrong = [(p, e, s) for p, e, s in zip(points, expected, shown) if e != s]
    assert not wrong, "%s: tooltips not as the table gives them: %s" % (name, wrong[:3])
    return len(points)


def check(chromium, suite, name, structure, errors, out_dir, source, in_process):
    done, svg = drawing_of(suite, name, structure, source, in_process)
    assert done.returncode == (2 if name.startswith("stopped") else 0), done.stderr
    root = parse(svg)
    width, height = int(root.get("width")), int(root.get("height"))
    # 1400 x 875, or larger at 16:10 where the legend needs more room (a
    # run that check 1 stops lists what it found at the legend's head).
    assert abs(width * 10 - height * 16) <= 16 and width >= 1400, (name, width, height)
    assert (width, height) == (1400, 875) or name.startswith("stopped"), (name, width, height)
    png = os.path.join(out_dir, name + ".png")
    if os.path.exists(png):
        os.remove(png)
    shutil.copy(svg, os.path.join(out_dir, name + ".svg"))
    screenshot(chromium, svg, png, *SCREEN)
    w, h, rows = read_png(png)
    assert (w, h) == SCREEN, (name, w, h)

    # The whole legend in the first screen, before the views.
    legend = root.find(SVG + "g[@id='legend']")
    ys = [int(t.get("y")) for t in legend.iter(SVG + "text")]
    assert ys and max(ys) < h, "%s: the legend reaches %d, below the first screen" % (name, max(ys))

    painted = colours = 0
    seen = set()
    blue = red = orange = 0
    for y in range(h):
        row = rows[y]
        for x in range(0, 3 * w, 3):
            p = (row[x], row[x + 1], row[x + 2])
            if p != WHITE:
                painted += 1
                if len(seen) < 64:
                    seen.add(p)
                if near(p, TYPE1_BLUE):
                    blue += 1
                if is_red(p):
                    red += 1
                if is_orange(p):
                    orange += 1
    colours = len(seen)
    assert painted > 0.01 * w * h, "%s: blank screenshot (%d painted pixels)" % (name, painted)
    assert colours >= 8, "%s: %d colours only" % (name, colours)
    assert blue > 500, "%s: the elements of type 1 do not show (%d pixels)" % (name, blue)

    for colour, test in ((ORANGE, is_orange), (RED, is_red)):
        for cls, (x0, y0, x1, y1) in red_marks(root, colour):
            found = any(test(pixel(rows, x, y))
                        for y in range(max(0, int(y0) - 2), min(h, int(y1) + 3))
                        for x in range(max(0, int(x0) - 2), min(w, int(x1) + 3)))
            assert found, "%s: no %s pixel at the mark %s in %s" % (name, colour, cls, (x0, y0, x1, y1))
    checks = len(red_marks(root, ORANGE))
    if name in MESH:
        print("%s: background among the bars inside the views: %s" % (
            name, mesh_shows(chromium, root, svg, suite.dir, name)))
    if tooltip_table(root) is not None:
        print("%s: the tooltips of %d nodes and elements shown where the pointer rests" % (
            name, tooltips_show(chromium, root, svg, suite.dir, name)))
    placed, obstacles = nothing_on_top(chromium, root, svg, suite.dir, name)
    print("%s: %d texts and points of axes and scales clear of each other and of %d nodes and supports" % (
        name, placed, obstacles))
    marks = red_marks(root)
    if not errors:
        assert not marks, "%s: red marks in a model without errors" % name
        assert red == 0, "%s: %d red pixels in a model without errors" % (name, red)
        return "%s: %dx%d, %d painted pixels, no red, %d orange marks on the screen" % (name, w, h, painted, checks)
    assert marks, "%s: no red mark in the drawing" % name
    return "%s: %dx%d, %d painted pixels, %d red marks all red on the screen" % (name, w, h, painted, len(marks))


def main():
    program, source, out_dir, in_process = sys.argv[1:5]
    chromium = find_chromium()
    if chromium is None:
        if os.environ.get("CI") == "true":
            print("chromium is missing (Debian package chromium); CI=true needs it")
            return 1
        print("chromium is missing: the browser check is skipped")
        return SKIP
    os.makedirs(out_dir, exist_ok=True)
    suite = Suite(program)
    failures = 0
    try:
        for name, structure, errors in CASES:
            try:
                print(check(chromium, suite, name, structure, errors, out_dir, source, in_process))
            except AssertionError as e:
                failures += 1
                print("FAIL", e)
    finally:
        suite.close()
    print("screenshots in", out_dir)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
