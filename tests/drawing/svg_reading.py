"""Reading the drawing of a run, for the drawing tests: whole runs of the
program in a suite folder of their own, the drawing parsed as XML, and the
path data of its views turned back into absolute points.
"""
import os
import re
import shutil
import subprocess
import tempfile
import xml.etree.ElementTree as ET

SVG = "{http://www.w3.org/2000/svg}"
RED = "#d00000"


class Suite:
    """A suite folder with a copy of the program in bin/: the program finds
    its working folders from its own place, so runs stay inside the folder."""

    def __init__(self, program):
        self.dir = tempfile.mkdtemp(prefix="korvat-drawing-")
        os.makedirs(os.path.join(self.dir, "bin"))
        os.makedirs(os.path.join(self.dir, "models"))
        self.program = os.path.join(self.dir, "bin", "korvat-input")
        shutil.copy2(program, self.program)

    def close(self):
        shutil.rmtree(self.dir, ignore_errors=True)

    def run(self, name, structure, language="english", options=()):
        """Runs the program on a structure file (bytes or text) named
        models/<name>.dat with the complete listing; returns the completed
        process and the path of the drawing beside the listing."""
        dat = os.path.join(self.dir, "models", name + ".dat")
        with open(dat, "wb") as f:
            f.write(structure if isinstance(structure, bytes) else structure.encode("latin-1"))
        rez = os.path.join(self.dir, "models", name + ".rez")
        done = subprocess.run([self.program, *options, dat, rez, "complete", language],
                              stdin=subprocess.DEVNULL, capture_output=True, timeout=120)
        return done, os.path.join(self.dir, "models", name + ".svg")


def parse(path):
    root = ET.parse(path).getroot()
    for g in root.iter(SVG + "g"):
        if (g.get("id") or "").startswith("view-"):
            _ROOTS[id(g)] = root
    return root


def texts(element):
    """All texts below an element, in document order."""
    return ["".join(t.itertext()) for t in element.iter(SVG + "text")]


def view(root, name):
    return root.find(".//%sg[@id='view-%s']" % (SVG, name))


def paths(element, cls):
    return [p for p in element.iter(SVG + "path") if p.get("class") == cls]


def offset_of(group):
    """The (x, y) of a group's translate(x y)."""
    m = re.fullmatch(r"translate\((-?\d+) (-?\d+)\)", group.get("transform", "translate(0 0)"))
    return int(m.group(1)), int(m.group(2))


_TOKEN = re.compile(r"[MmLlHhVvAaZz]|[-+]?(?:\d+\.?\d*|\.\d+)(?:[eE][-+]?\d+)?")
_ARGS = {"m": 2, "l": 2, "h": 1, "v": 1, "a": 7, "z": 0}


def subpaths(d):
    """The subpaths of path data as lists of absolute points (every point the
    pen reaches, arcs by their end points), with the radius of any arc."""
    tokens = _TOKEN.findall(d)
    out, current = [], None
    x = y = 0.0
    start = (0.0, 0.0)
    i, command = 0, None
    while i < len(tokens):
        t = tokens[i]
        if t.isalpha():
            command = t
            i += 1
            if t in "zZ":
                x, y = start
                current["points"].append((x, y))
                current["closed"] = True
                command = None
            continue
        lower = command.lower()
        n = _ARGS[lower]
        values = [float(v) for v in tokens[i:i + n]]
        i += n
        relative = command.islower()
        if lower == "m":
            x, y = (x + values[0], y + values[1]) if relative else (values[0], values[1])
            start = (x, y)
            current = {"points": [(x, y)], "closed": False, "radius": None}
            out.append(current)
            command = "l" if relative else "L"  # further pairs draw lines
            continue
        if lower == "l":
            x, y = (x + values[0], y + values[1]) if relative else (values[0], values[1])
        elif lower == "h":
            x = x + values[0] if relative else values[0]
        elif lower == "v":
            y = y + values[0] if relative else values[0]
        elif lower == "a":
            current["radius"] = values[0]
            x, y = (x + values[5], y + values[6]) if relative else (values[5], values[6])
        current["points"].append((x, y))
    return out


def segments(d):
    """The straight pieces of path data: pairs of absolute points."""
    pieces = []
    for sub in subpaths(d):
        pts = sub["points"]
        pieces += list(zip(pts, pts[1:]))
    return pieces


def box(points, dx=0, dy=0):
    xs = [p[0] + dx for p in points]
    ys = [p[1] + dy for p in points]
    return min(xs), min(ys), max(xs), max(ys)


ORANGE = "#f07800"

# The box the drawing gives a number: 8 units a digit, from 9 above its
# baseline to 3 below, and a unit of room at each end.
LABEL_CHAR, LABEL_ASCENT, LABEL_DESCENT = 8, 9, 3


def legend_lines(root):
    """The lines of the legend, a line broken to fit the column joined again."""
    lines = []
    for t in root.find(SVG + "g[@id='legend']").iter(SVG + "text"):
        text = "".join(t.itertext())
        if t.get("class") == "more" and lines:
            lines[-1] += " " + text
        else:
            lines.append(text)
    return lines


_ROOTS = {}  # id of a view group -> the drawing it is in


def tooltip_table(root):
    """The tooltips' table at the end of a drawing, read as its script reads
    it: the texts of the lines, a row per node and per element, the place of
    every node in each view; None without tooltips."""
    script = root.find(SVG + "script[@id='tooltip-data']")
    if script is None:
        return None
    t = {"T": {}, "F": [], "N": [], "E": [], "V": {}, "D": 0}
    view = None
    for line in script.text.split("\n"):
        c, rest = line[:1], line[2:]
        if c == "T":
            name, text = rest.split(" ", 1)
            t["T"][name] = text
        elif c == "F":
            t["F"].append(rest)
        elif c == "N":
            t["N"].append(rest.split("|"))
        elif c == "E":
            t["E"].append(rest.split("|"))
        elif c == "D":
            t["D"] = int(rest)
        elif c == "V":
            name, left, top, width, height = rest.split(" ")
            view = t["V"][name] = {"box": (int(left), int(top), int(width), int(height)), "at": []}
        elif c == "P":
            view["at"] += [int(v) for v in rest.split(" ")]
    return t


def _fill(text, values):
    return re.sub(r"\{(\d)\}", lambda m: str(values[int(m.group(1))]), text)


def node_tip(t, n):
    """The lines of a node's tooltip, as the drawing's script makes them."""
    coords, line, before, ending = t["N"][n - 1]
    out = [_fill(t["T"]["node"], [n])]
    if coords:
        out.append(", ".join("%s = %s" % (a, x) for a, x in zip("XYZ", coords.split(" "))))
    if before != "0" and line != "0":
        out.append(_fill(t["T"]["lines"], [before, line]))
    elif line != "0":
        out.append(_fill(t["T"]["line"], [line]))
    out += [t["F"][int(i)] for i in ending.split(".") if ending]
    return out


def element_tip(t, e):
    ni, nf, kind, area, length, lines, ending = t["E"][e - 1]
    out = [_fill(t["T"]["element"], [e, ni, nf]), _fill(t["T"]["type"], [kind, area, length])]
    if lines:
        numbers = lines.split(" ")
        out.append(_fill(t["T"]["incidence" if len(numbers) > 1 else "line"], numbers))
    out += [t["F"][int(i)] for i in ending.split(".") if ending]
    return out


def tips(v):
    """The tooltips of a view: {("node"|"element", number): (title, d)},
    where d is the path the item takes in the view ("M x y h0" for a point,
    "M x y l dx dy" for a segment), as the drawing's script finds them: a
    node's tooltip goes on with those of the elements seen as a point there
    (end-on, or with one end drawn)."""
    root = _ROOTS[id(v)]
    t = tooltip_table(root)
    if t is None:
        return {}
    at = t["V"][v.get("id")]["at"]
    place = lambda n: (at[2 * n - 2], at[2 * n - 1]) if 1 <= n <= len(at) // 2 and at[2 * n - 2] >= 0 else None  # noqa: E731
    out, points = {}, {}
    for e, row in enumerate(t["E"], 1):
        ni, nf = int(row[0]), int(row[1])
        a, b = place(ni), place(nf)
        if a is None and b is None:
            continue
        title = "\n".join(element_tip(t, e))
        if a is None or b is None or a == b:
            p = a if a is not None else b
            points.setdefault(ni if a is not None else nf, []).append(e)
            out[("element", e)] = (title, "M%d %dh0" % p)
        else:
            out[("element", e)] = (title, "M%d %dl%d %d" % (a[0], a[1], b[0] - a[0], b[1] - a[1]))
    for n in range(1, len(at) // 2 + 1):
        p = place(n)
        if p is None:
            continue
        lines = node_tip(t, n)
        for e in points.get(n, []):
            lines += [""] + element_tip(t, e)
        out[("node", n)] = ("\n".join(lines), "M%d %dh0" % p)
    return out


def node_places(v):
    """{node number: (x, y)} of the nodes of a view, from their tooltips."""
    places = {}
    for (kind, number), (_, d) in tips(v).items():
        if kind == "node":
            x, y = re.match(r"M(-?\d+) (-?\d+)", d).groups()
            places[number] = (int(x), int(y))
    return places


def label_texts(v, kind):
    """The number texts of a view: kind "node" (bold) or "element" (italic)."""
    group = [g for g in v.iter(SVG + "g") if g.get("class") == "labels"]
    if not group:
        return []
    want = "font-weight" if kind == "node" else "font-style"
    return [t for t in group[0].iter(SVG + "text") if t.get(want)]


def label_boxes(v):
    """The boxes (x0, y0, x1, y1) of every number of a view."""
    boxes = []
    for kind in ("node", "element"):
        for t in label_texts(v, kind):
            x, y = int(t.get("x")), int(t.get("y"))
            boxes.append((x - 1, y - LABEL_ASCENT, x - 1 + LABEL_CHAR * len(t.text) + 2, y + LABEL_DESCENT))
    return boxes
