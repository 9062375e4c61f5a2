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
