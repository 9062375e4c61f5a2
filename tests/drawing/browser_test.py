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
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from svg_reading import SVG, RED, ORANGE, Suite, box, offset_of, parse, subpaths  # noqa: E402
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
    return suite.run(name, structure)


def check(chromium, suite, name, structure, errors, out_dir, source, in_process):
    done, svg = drawing_of(suite, name, structure, source, in_process)
    assert done.returncode == (2 if name.startswith("stopped") else 0), done.stderr
    root = parse(svg)
    width, height = int(root.get("width")), int(root.get("height"))
    assert (width, height) == (1400, 875), (name, width, height)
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
