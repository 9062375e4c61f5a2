"""The model for ParaView (--vtk): the .vtu of whole runs read back by VTK's
own XML reader (through ParaView's Python, pvpython: Debian's python3-vtk9
cannot be installed beside python3-paraview) with every array checked
against the model, and rendered by ParaView's batch renderer (pvbatch under
xvfb-run) to a PNG that must show the model in its colours. Renders stay in
<out-dir>.

Skipped (status 77) when pvpython, pvbatch or xvfb-run is missing, except
when CI=true, where that fails the test.

usage: paraview_test.py <korvat-input> <source-dir> <out-dir> <draw_in_process>
"""
import json
import math
import os
import random
import shutil
import struct
import subprocess
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from browser_test import near, read_png  # noqa: E402
from svg_reading import Suite  # noqa: E402
import test_models  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
SKIP = 77
PROGRAM = SOURCE = OUT = IN_PROCESS = None
VTK_LINE, VTK_VERTEX, VTK_EMPTY = 3, 1, 0


def f32(v):
    return struct.unpack("<f", struct.pack("<f", v))[0]


def dump(vtu):
    done = subprocess.run(["pvpython", os.path.join(HERE, "vtu_dump.py"), vtu], capture_output=True, timeout=300)
    assert done.returncode == 0, done.stderr.decode(errors="replace")[-2000:]
    return json.loads(done.stdout.decode().strip().splitlines()[-1])


# The three-bar truss in the incidence-list form (title on line 1), with two
# groups and element 3 of no material type (code 214).
INCIDENCE_TRUSS = """Three-bar truss, incidence lists
3 3 2 0 4
1 1 1 1
3 3 0 1
END OF RESTRAINTS
END OF ELASTIC SUPPORTS
m
m2
kN
COORDINATES
1 0.0 0.0
2 1.0 1.0
3 2.0 0.0
END OF COORDINATES
1 0 1 0 3
2 1 2 0 0
3 2 0 3 0
END OF TOPOLOGY
1 2 1.0 0.0
3 3 2.0 5.0
END OF GROUPS
1 2 0 2.1E5 240 240 0 0
END OF MATERIALS
"""


def parse_structure(text):
    """Nodes {n: coordinates} and bars [(ni, nf)] of a structure file made
    by test_models (end-node form)."""
    lines = text.splitlines()
    nodes, bars = {}, []
    at = lines.index("COORDINATES") + 1
    while lines[at] != "END OF COORDINATES":
        n, *x = lines[at].split()
        nodes[int(n)] = [float(v) for v in x]
        at += 1
    at += 1
    while lines[at] != "END OF TOPOLOGY":
        _, i, f = map(int, lines[at].split())
        bars.append((i, f))
        at += 1
    return nodes, bars


class ParaViewFile(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.suite = Suite(PROGRAM)

    @classmethod
    def tearDownClass(cls):
        cls.suite.close()

    def run_vtk(self, name, structure, *extra, status=0):
        dat = os.path.join(self.suite.dir, "models", name + ".dat")
        with open(dat, "wb") as f:
            f.write(structure if isinstance(structure, bytes) else structure.encode("latin-1"))
        rez = os.path.join(self.suite.dir, "models", name + ".rez")
        done = subprocess.run([self.suite.program, dat, rez, "complete", "english"] + list(extra),
                              stdin=subprocess.DEVNULL, capture_output=True, timeout=120)
        self.assertEqual(done.returncode, status, done.stderr)
        return os.path.join(self.suite.dir, "models", name + ".vtu")

    def test_every_array_of_a_tower_against_the_model(self):
        text = test_models.tower25()
        vtu = self.run_vtk("tower25", text, "--vtk")
        nodes, bars = parse_structure(text)
        g = dump(vtu)
        self.assertEqual(g["pointsType"], "float")
        self.assertEqual(g["points"], [[f32(v) for v in nodes[n]] for n in sorted(nodes)])
        self.assertEqual(g["types"], [VTK_LINE] * len(bars))
        self.assertEqual(g["cells"], [[i - 1, f - 1] for i, f in bars])
        # The title is line 1: coordinates on lines 10 to 19, elements on 21
        # to 45, the one group on 47.
        self.assertEqual(g["point"], {"node": list(range(1, 11)), "blocked": [0] * 6 + [7] * 4,
                                      "errors": [0] * 10, "warnings": [0] * 10, "line": list(range(10, 20)), "part": [1] * 10})
        cell = g["cell"]
        self.assertEqual(cell["element"], list(range(1, 26)))
        self.assertEqual(cell["type"], [1] * 25)
        self.assertEqual(cell["area"], [f32(0.001)] * 25)
        self.assertEqual(cell["force"], [0.0] * 25)
        for (i, f), length in zip(bars, cell["length"]):
            self.assertAlmostEqual(length, math.dist(nodes[i], nodes[f]), delta=1e-4 * length)
        self.assertEqual(cell["errors"], [0] * 25)
        self.assertEqual(cell["warnings"], [0] * 25)
        self.assertEqual(cell["line"], list(range(21, 46)))
        self.assertEqual(cell["group"], [1] * 25)
        self.assertEqual(cell["group line"], [47] * 25)
        self.assertEqual(cell["modulus"], [f32(2.1e8)] * 25)
        # 32-bit integers, bytes for the error bits, 16 bits for the warnings'.
        types = g["arrayTypes"]
        self.assertEqual((types["point:node"], types["cell:element"], types["cell:type"], types["cell:errors"],
                          types["cell:warnings"], types["point:line"], types["cell:modulus"]),
                         ("int", "int", "unsigned char", "unsigned char", "unsigned short", "int", "float"))
        field = g["field"]
        self.assertEqual({k: field[k] for k in ("title", "length unit", "area unit", "force unit")},
                         {"title": "25-BAR TOWER", "length unit": "in", "area unit": "in2", "force unit": "kip"})
        # What every bit means, in the file itself.
        self.assertEqual(field["point errors"], "1: identical coordinates (211); 2: no coordinates (203); "
                         "4: coordinates given again (203); 8: incidence list given again (200); "
                         "16: elastic support along a blocked direction (17)")
        self.assertEqual(field["cell errors"], "1: too short (30); 2: one end node (32); 4: no end node (33); "
                         "8: no characteristics (206); 16: an end node without coordinates; "
                         "32: in more than one group (206); 64: declared again (215)")
        kinds = field["warnings"].split("; ")
        self.assertEqual(kinds[:8], ["1: twice", "2: unjoined", "4: unsupported", "8: mechanism", "16: near",
                                     "32: on-bar", "64: long-bar", "128: far-node"])
        self.assertIn("%d: material" % (1 << (len(kinds) - 1)), kinds)

    def test_record_lines_and_groups_in_the_incidence_list_form(self):
        vtu = self.run_vtk("incidence", INCIDENCE_TRUSS, "--vtk")
        g = dump(vtu)
        self.assertEqual(g["point"]["line"], [11, 12, 13])
        self.assertEqual(g["point"]["incidence line"], [15, 16, 17])
        self.assertNotIn("line", g["cell"])  # an element has no record of its own
        self.assertEqual(g["cell"]["group"], [1, 1, 2])
        self.assertEqual(g["cell"]["group line"], [19, 19, 20])
        self.assertEqual(g["cell"]["area"], [1.0, 1.0, 2.0])
        self.assertEqual(g["cell"]["force"], [0.0, 0.0, 5.0])
        self.assertEqual(g["cell"]["type"], [1, 1, 0])
        modulus = g["cell"]["modulus"]
        self.assertEqual(modulus[:2], [f32(2.1e5)] * 2)
        self.assertTrue(math.isnan(modulus[2]))

    def test_errors_and_elements_without_two_drawn_ends(self):
        with open(os.path.join(HERE, "models", "marked_errors.dat"), "rb") as f:
            vtu = self.run_vtk("marked", f.read(), "--vtk")
        g = dump(vtu)
        # Node 9 has no coordinates: at the origin, marked 2 (203), in no
        # cell; nodes 7 and 8 share theirs: marked 1 (211).
        self.assertEqual(g["point"]["errors"], [0, 0, 0, 0, 0, 0, 1, 1, 2])
        self.assertEqual(g["points"][8], [0.0, 0.0, 0.0])
        self.assertEqual(g["point"]["elastic"][3], [0.0, 500.0, 0.0])
        self.assertEqual(g["point"]["blocked"], [3, 0, 0, 0, 2, 0, 0, 0, 0])
        # Elements 7 and 8 end at node 9: vertices at their other end;
        # element 11 has one end node (a vertex), 12 none (an empty cell),
        # 10 both at node 3 (a line of no length).
        self.assertEqual(g["types"][6:12], [VTK_VERTEX, VTK_VERTEX, VTK_LINE, VTK_LINE, VTK_VERTEX, VTK_EMPTY])
        self.assertEqual(g["cells"][6:12], [[7], [4], [1, 5], [2, 2], [3], []])
        errors = g["cell"]["errors"]
        self.assertEqual(errors, [0, 0, 0, 0, 0, 8, 16, 16, 0, 1, 2 | 8, 4 | 8])
        # Placeholders are no numbers: the lengths not computed (10, 11, 12)
        # and those from node 9, which has no coordinates (7, 8); the areas
        # of the elements in no group (6, 11, 12).
        nan = [k + 1 for k, v in enumerate(g["cell"]["length"]) if math.isnan(v)]
        self.assertEqual(nan, [7, 8, 10, 11, 12])
        self.assertAlmostEqual(g["cell"]["length"][0], 2.0, delta=1e-6)
        self.assertEqual([k + 1 for k, v in enumerate(g["cell"]["area"]) if math.isnan(v)], [6, 11, 12])
        self.assertEqual(g["cell"]["area"][:5], [f32(0.0032)] * 5)
        # Record lines: node 9 has none, nor element 12; groups on lines 45
        # and 46, none for elements 6, 11 and 12.
        self.assertEqual(g["point"]["line"], list(range(23, 31)) + [0])
        self.assertEqual(g["cell"]["line"], list(range(33, 44)) + [0])
        self.assertEqual(g["cell"]["group"], [1] * 5 + [0] + [2] * 4 + [0, 0])
        self.assertEqual(g["cell"]["group line"], [45] * 5 + [0] + [46] * 4 + [0, 0])

    def test_warnings_of_the_model_check(self):
        dat = os.path.join(self.suite.dir, "models", "checked.dat")
        with open(dat, "w") as f:
            f.write(test_models.truss10())
        svg = dat[:-4] + ".svg"
        done = subprocess.run([IN_PROCESS, dat, "english", svg, dat[:-4] + ".vtu", "twice:0:9:10", "near:3:0:4",
                               "far-node:5:0:0", "long-bar:0:7:0", "material:0:0:1"], capture_output=True, timeout=120)
        self.assertEqual(done.returncode, 0, done.stderr)
        g = dump(dat[:-4] + ".vtu")
        self.assertEqual(g["point"]["warnings"], [0, 0, 16, 16, 128, 0])
        # Material type 1's data: every element of the type.
        material = next(1 << k for k, text in enumerate(g["field"]["warnings"].split("; "))
                        if text.endswith(": material"))
        self.assertGreater(material, 255)
        self.assertEqual(g["cell"]["warnings"], [material] * 6 + [64 | material, material, 1 | material, material])
        self.assertNotIn("elastic", g["point"])

    def test_the_motion_of_a_mechanism_and_the_guides_warp(self):
        # The square frame of the guide's mechanism example: its panel
        # shears, nodes 3 and 4 along X; every node is marked.
        with open(os.path.join(SOURCE, "docs", "errors.md"), encoding="utf-8") as f:
            guide = f.read()
        at = guide.index("### mechanism:")
        square = guide[guide.index("```dat\n", at) + 7:guide.index("```", guide.index("```dat\n", at) + 7)]
        vtu = self.run_vtk("square", square, "--vtk")
        g = dump(vtu)
        self.assertEqual(g["point"]["part"], [1, 1, 1, 1])
        self.assertEqual(g["point"]["motion 1"], [[0.0, 0.0, 0.0], [0.0, 0.0, 0.0], [1.0, 0.0, 0.0], [1.0, 0.0, 0.0]])
        self.assertNotIn("motion 2", g["point"])
        self.assertEqual(g["point"]["warnings"], [8] * 4)
        # The guide's snippet, as it stands, on this file: the points moved
        # by a fifth of the motion.
        start = guide.index("```python\n", at) + 10
        snippet = guide[start:guide.index("```", start)].replace("model.vtu", vtu)
        script = os.path.join(OUT, "warp_by_vector.py")
        with open(script, "w") as f:
            f.write(snippet + "\nimport json\nw = servermanager.Fetch(warped)\n"
                    "print(json.dumps([list(w.GetPoint(i)) for i in range(w.GetNumberOfPoints())]))\n")
        done = subprocess.run(["xvfb-run", "-a", "pvpython", script], capture_output=True, timeout=300)
        self.assertEqual(done.returncode, 0, done.stderr.decode(errors="replace")[-2000:])
        warped = json.loads(done.stdout.decode().strip().splitlines()[-1])
        for got, want in zip(warped, [[0, 0, 0], [1, 0, 0], [1.2, 1, 0], [0.2, 1, 0]]):
            for a, b in zip(got, want):
                self.assertAlmostEqual(a, b, delta=1e-6)

    def test_rendered_by_paraview_in_the_model_colours(self):
        with open(os.path.join(SOURCE, "examples", "roof.dat"), "rb") as f:
            vtu = self.run_vtk("roof", f.read(), "--vtk")
        png = os.path.join(OUT, "paraview_roof.png")
        if os.path.exists(png):
            os.remove(png)
        # xvfb-run -a starts its search for a free display at a number of its
        # own; another X server starting at the same time can take it, and
        # pvbatch then aborts on a bad connection: a few tries, each from a
        # number of its own.
        for attempt in range(3):
            display = str(random.randrange(100, 30000))
            done = subprocess.run(["xvfb-run", "-a", "-n", display, "pvbatch", os.path.join(HERE, "pv_render.py"),
                                   vtu, png, "800", "600"], capture_output=True, timeout=300)
            if os.path.exists(png):
                break
        self.assertTrue(os.path.exists(png), done.stderr.decode(errors="replace")[-2000:])
        w, h, rows = read_png(png)
        self.assertEqual((w, h), (800, 600))
        painted = blue = green = 0
        for row in rows:
            for x in range(0, 3 * w, 3):
                p = (row[x], row[x + 1], row[x + 2])
                if p != (255, 255, 255):
                    painted += 1
                blue += near(p, (0x1F, 0x4E, 0x9C))
                green += near(p, (0x2E, 0x8B, 0x57))
        self.assertGreater(painted, 2000)
        # Type 1 (the chords) blue and type 2 (the diagonals) green.
        self.assertGreater(blue, 500)
        self.assertGreater(green, 500)

    def test_nothing_without_the_option_and_none_after_a_run_that_ends_early(self):
        text = test_models.truss10()
        self.run_vtk("plain", text)
        self.assertFalse(os.path.exists(os.path.join(self.suite.dir, "models", "plain.vtu")))
        self.assertTrue(os.path.exists(os.path.join(self.suite.dir, "models", "plain.svg")))
        stopped = text.replace("6 10 2 1 0", "6 10 7 1 0")  # NGL 7: check 1 stops the run, nothing to place
        self.run_vtk("stopped", stopped, "--vtk", status=2)
        self.assertFalse(os.path.exists(os.path.join(self.suite.dir, "models", "stopped.vtu")))

    def test_a_run_stopped_by_check_1_as_read(self):
        # The supports typed for nodes 15 and 16: none blocked (type 12).
        text = test_models.truss10()
        self.assertIn("\n5 6 1 1\n", text)
        vtu = self.run_vtk("stopped12", text.replace("\n5 6 1 1\n", "\n15 16 1 1\n"), "--vtk", status=2)
        nodes, bars = parse_structure(text)
        g = dump(vtu)
        self.assertEqual(g["points"], [[f32(v) for v in nodes[n]] + [0.0] for n in sorted(nodes)])
        self.assertEqual(g["cells"], [[i - 1, f - 1] for i, f in bars])
        self.assertEqual(g["point"]["blocked"], [0] * 6)
        self.assertEqual(g["cell"]["type"], [1] * 10)


def main():
    global PROGRAM, SOURCE, OUT, IN_PROCESS
    PROGRAM, SOURCE, OUT, IN_PROCESS = sys.argv[1:5]
    missing = [t for t in ("pvpython", "pvbatch", "xvfb-run") if shutil.which(t) is None]
    if missing:
        if os.environ.get("CI") == "true":
            print("missing %s (Debian packages paraview, python3-paraview, xvfb, xauth); CI=true needs them"
                  % ", ".join(missing))
            return 1
        print("missing %s: the ParaView checks are skipped" % ", ".join(missing))
        return SKIP
    os.makedirs(OUT, exist_ok=True)
    result = unittest.main(argv=[sys.argv[0], "-v"], exit=False).result
    return 0 if result.wasSuccessful() else 1


if __name__ == "__main__":
    sys.exit(main())
