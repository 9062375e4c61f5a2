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

    def run(self, name, structure, language="english"):
        """Runs the program on a structure file (bytes or text) named
        models/<name>.dat with the complete listing; returns the completed
        process and the path of the drawing beside the listing."""
        dat = os.path.join(self.dir, "models", name + ".dat")
        with open(dat, "wb") as f:
            f.write(structure if isinstance(structure, bytes) else structure.encode("latin-1"))
        rez = os.path.join(self.dir, "models", name + ".rez")
        done = subprocess.run([self.program, dat, rez, "complete", language],
                              stdin=subprocess.DEVNULL, capture_output=True, timeout=120)
        return done, os.path.join(self.dir, "models", name + ".svg")


def parse(path):
    return ET.parse(path).getroot()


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


def tips(v):
    """The tooltips of a view: {("node"|"element", number): (title, d)}."""
    out = {}
    for g in v.iter(SVG + "g"):
        if g.get("class") != "tips":
            continue
        for p in g.iter(SVG + "path"):
            title = p.find(SVG + "title").text
            first = title.split("\n")[0]
            kind = "node" if first.startswith(("Node ", "Nodul ")) else "element"
            number = int(re.match(r"\D+(\d+)", first).group(1))
            out[(kind, number)] = (title, p.get("d"))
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
