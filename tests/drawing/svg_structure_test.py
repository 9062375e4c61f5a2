"""The structure of the drawing, parsed as XML: whole runs of korvat-input on
small models, in both languages, and what each drawing holds: its views and
their axes, the elements of each material type, the supports, the numbers of
nodes and elements, and every error kind marked at its place and named in the
legend with its code.

Also: every node and element numbered in some view of the towers, the
crossed truss and the roof, with no two numbers on one another; the
tooltips; the legend before the views; the 16:10 sheet; the marks of a node
given twice and of overlapping groups; titles in the Windows code page of
the run's language; the orange marks of the model check, drawn in-process
with findings given by hand.

usage: svg_structure_test.py <korvat-input> <draw_in_process> <source-dir>
"""
import os
import re
import subprocess
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from svg_reading import (SVG, RED, ORANGE, Suite, box, element_tip, label_boxes, label_texts,  # noqa: E402
                         legend_lines, node_places, node_tip, offset_of, parse, paths, segments, subpaths, texts,
                         tips, tooltip_table, view)
import test_models  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
PROGRAM = None
IN_PROCESS = None
SOURCE = None

TRUSS = """Three-bar truss
3 3 2 1 0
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
1 1 2
2 2 3
3 1 3
END OF TOPOLOGY
1 3 1.0 0.0
END OF GROUPS
1 3 0 2.1E5 240 240 0 0
END OF MATERIALS
"""

# A pyramid on a square base with a mast from the middle of the base to the
# apex: the mast is seen end-on in the plan, and in the front and side views
# the back of the pyramid lies on its front.
PYRAMID = """PYRAMID WITH A MAST
6 9 3 1 0
1 4 0 0 1
1 1 1 1 1
2 2 0 1 1
END OF RESTRAINTS
END OF ELASTIC SUPPORTS
m
m2
kN
COORDINATES
1 0 0 0
2 2 0 0
3 2 2 0
4 0 2 0
5 1 1 3
6 1 1 0
END OF COORDINATES
1 1 2
2 2 3
3 3 4
4 4 1
5 1 5
6 2 5
7 3 5
8 4 5
9 6 5
END OF TOPOLOGY
1 9 0.001 0.0
END OF GROUPS
1 4 7.85 2.1E8 355000. 510000. 0 0
2 9 7.85 2.1E8 355000. 510000. 0 0
END OF MATERIALS
"""

NO_COORDINATES = TRUSS.replace("1 0.0 0.0\n2 1.0 1.0\n3 2.0 0.0\n", "").replace("Three-bar truss", "NO COORDINATES")


def simple_model(text):
    """Nodes, elements (ends), groups and material types of a structure file
    in the end-node form without comments, as the tests above write them."""
    lines = text.splitlines()
    ngl = int(lines[1].split()[2])
    at = lines.index("COORDINATES") + 1
    nodes = {}
    while not lines[at].startswith("END"):
        v = lines[at].split()
        nodes[int(v[0])] = [float(x) for x in v[1:1 + ngl]]
        at += 1
    at += 1
    ends = {}
    while not lines[at].startswith("END"):
        v = lines[at].split()
        ends[int(v[0])] = (int(v[1]), int(v[2]))
        at += 1
    at += 1
    groups = []
    while not lines[at].startswith("END"):
        v = lines[at].split()
        groups.append((int(v[0]), int(v[1]) or int(v[0]), float(v[2])))
        at += 1
    at += 1
    types = []
    while not lines[at].startswith("END"):
        v = lines[at].split()
        types.append((int(v[1]), float(v[2])))
        at += 1
    return ngl, nodes, ends, groups, types


def total_text(x):
    """A total as the drawing writes it."""
    if 1000 <= abs(x) < 1e9:
        return "%d" % round(x)
    return "%.4g" % x


def totals_block(text, unit="m", area="m2"):
    """The legend's block of totals, summed here bar by bar."""
    ngl, nodes, ends, groups, types = simple_model(text)
    sums = {}
    for e, (a, b) in sorted(ends.items()):
        t = next((k + 1 for k, (elmax, _) in enumerate(types) if elmax >= e), 0)
        area_of = [g[2] for g in groups if g[0] <= e <= g[1]]
        length = sum((p - q) ** 2 for p, q in zip(nodes[a], nodes[b])) ** 0.5
        s = sums.setdefault(t, [0, 0.0, 0.0, 0.0])
        s[0] += 1
        s[1] += length
        if area_of:
            s[2] += area_of[-1] * length
            s[3] += (types[t - 1][1] if t else 0.0) * area_of[-1] * length
    out = ["The model in numbers"]
    for t in sorted(k for k in sums if k):
        n, length, volume, weight = sums[t]
        out.append("Type %d: %d bars, length %s %s, A*L %s %s*%s, R0*A*L %s" % (
            t, n, total_text(length), unit, total_text(volume), area, unit, total_text(weight)))
    every = [sum(s[i] for s in sums.values()) for i in range(4)]
    out.append("All: %d bars, length %s %s, A*L %s %s*%s, R0*A*L %s" % (
        every[0], total_text(every[1]), unit, total_text(every[2]), area, unit, total_text(every[3])))
    axes = "XYZ"[:ngl]
    extent = ", ".join("%s %s to %s" % (axes[d], total_text(min(p[d] for p in nodes.values())),
                                        total_text(max(p[d] for p in nodes.values()))) for d in range(ngl))
    out.append("Extent: %s %s" % (extent, unit))
    return out


def labels(v):
    """Nodes numbered in a view: number -> (x, y) of the node."""
    places = node_places(v)
    return {t.text: places[int(t.text)] for t in label_texts(v, "node")}


def element_labels(v):
    return sorted(int(t.text) for t in label_texts(v, "element"))


def numbered_anywhere(root):
    """Nodes and elements numbered in some view."""
    nodes, elements = set(), set()
    for g in root.iter(SVG + "g"):
        if (g.get("id") or "").startswith("view-"):
            nodes |= {int(t.text) for t in label_texts(g, "node")}
            elements |= {int(t.text) for t in label_texts(g, "element")}
    return nodes, elements


def read_bytes(path):
    with open(path, "rb") as f:
        return f.read()


def overlapping(boxes):
    """Pairs of boxes that overlap."""
    out = []
    for i, a in enumerate(boxes):
        for b in boxes[i + 1:]:
            if a[0] < b[2] and b[0] < a[2] and a[1] < b[3] and b[1] < a[3]:
                out.append((a, b))
    return out


def centre(sub):
    x0, y0, x1, y1 = box(sub["points"])
    if sub["radius"] is not None:  # a circle starts at its left
        return sub["points"][0][0] + sub["radius"], sub["points"][0][1]
    return (x0 + x1) / 2, (y0 + y1) / 2


class DrawingStructure(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.suite = Suite(PROGRAM)

    @classmethod
    def tearDownClass(cls):
        cls.suite.close()

    def draw(self, name, structure, language="english"):
        done, svg = self.suite.run(name, structure, language)
        self.assertEqual(done.returncode, 0, done.stderr)
        self.assertTrue(os.path.exists(svg), svg)
        root = parse(svg)
        self.assertEqual(root.tag, SVG + "svg")
        self.assertEqual(root.get("viewBox"), "0 0 %s %s" % (root.get("width"), root.get("height")))
        return root

    def test_plane_model_in_both_languages(self):
        cases = [
            ("english", "Plane X-Y", "Unit of length: m; nodes (NN): 3; elements (NEL): 3; errors: 0",
             ["Material types", "Type 1: elements 1 - 3", "Supports", "Support, one for each blocked direction"],
             "Scale"),
            ("romanian", "Planul X-Y", "Unitatea de lungime: m; noduri (NN): 3; elemente (NEL): 3; erori: 0",
             ["Tipuri de material", "Tipul 1: elementele 1 - 3", "Reazeme",
              "Reazem, cate unul pe fiecare directie blocata"],
             "Scara"),
        ]
        for language, caption, counts, legend, scale in cases:
            with self.subTest(language=language):
                root = self.draw("truss_" + language, TRUSS, language)
                self.assertEqual(root.find(SVG + "title").text, "Three-bar truss")
                head = texts(root)[:3]
                self.assertEqual(head, ["Three-bar truss", counts, scale])
                self.assertIsNone(view(root, "front"))
                v = view(root, "plane")
                self.assertEqual(texts(v)[:3], [caption, "X", "Y"])
                # Y upwards: node 2 above and between nodes 1 and 3.
                at = labels(v)
                self.assertEqual(sorted(at), ["1", "2", "3"])
                self.assertEqual(at["1"][1], at["3"][1])
                self.assertLess(at["2"][1], at["1"][1])
                self.assertLess(at["1"][0], at["2"][0])
                self.assertLess(at["2"][0], at["3"][0])
                self.assertAlmostEqual(at["3"][0] - at["1"][0], 2 * (at["2"][0] - at["1"][0]), delta=1)
                self.assertEqual(element_labels(v), [1, 2, 3])
                (elements,) = paths(v, "type1")
                self.assertEqual(len(segments(elements.get("d"))), 3)
                # Hinge at node 1 (X and Y), roller at node 3 (Y): three triangles.
                (supports,) = paths(v, "supports")
                self.assertEqual(sum(s["closed"] for s in subpaths(supports.get("d"))), 3)
                self.assertEqual([p for p in root.iter(SVG + "path") if p.get("stroke") == RED], [])
                self.assertEqual(legend_lines(root)[:len(legend)], legend)

    def test_the_legend_ends_with_the_model_in_numbers(self):
        # Summed here from the coordinates, groups and types; the pyramid has
        # two types of one area.
        for name, structure in (("truss_totals", TRUSS), ("pyramid_totals", PYRAMID)):
            with self.subTest(model=name):
                root = self.draw(name, structure)
                block = totals_block(structure)
                legend = legend_lines(root)
                self.assertEqual(legend[-len(block):], block)

    def test_a_run_stopped_by_check_1_is_drawn_as_read(self):
        # The roller typed for node 13 of a 3-node truss (type 12); then a
        # spring along the blocked direction of node 3 (type 17), drawn red.
        cases = [
            ("stopped12", TRUSS.replace("3 3 0 1\n", "13 13 0 1\n"),
             ["The run stopped at check 1 (header and supports)",
              "Error type 12: too few directions are blocked for the model to stand"], 1),
            ("stopped17", TRUSS.replace("END OF ELASTIC SUPPORTS\n", "3 0.0 50.0\nEND OF ELASTIC SUPPORTS\n"),
             ["The run stopped at check 1 (header and supports)",
              "Error type 17: an elastic support lies along a blocked direction, the spring in red at nodes",
              "3"], 2),
        ]
        for name, structure, head, supported in cases:
            with self.subTest(model=name):
                done, svg = self.suite.run(name, structure)
                self.assertEqual(done.returncode, 2, done.stderr)
                self.assertIn(b" * CHECK1: STOP", done.stdout)
                root = parse(svg)
                legend = legend_lines(root)
                self.assertEqual(legend[:len(head)], head)
                self.assertIn("Type 1: elements 1 - 3", legend)
                v = view(root, "plane")
                (elements,) = paths(v, "type1")
                self.assertEqual(len(segments(elements.get("d"))), 3)
                self.assertEqual(sorted(labels(v)), ["1", "2", "3"])
                (supports,) = paths(v, "supports")
                # Node 1 pinned (two triangles); node 3's roller when it was given to it.
                self.assertEqual(sum(s["closed"] for s in subpaths(supports.get("d"))), supported + 1)
                marked = paths(v, "error17")
                self.assertEqual(len(marked), 1 if name == "stopped17" else 0)
                if marked:
                    self.assertEqual(marked[0].get("stroke"), RED)

    def test_material_data_that_cannot_be_right_is_listed_not_placed(self):
        # The modulus typed with the area's magnitude: both limit strains
        # told, the type listed once, nothing marked in the view.
        structure = TRUSS.replace("1 3 0 2.1E5 240 240 0 0", "1 3 0 0.0060 355000. 510000. 0 0")
        done, svg = self.suite.run("material", structure)
        self.assertEqual(done.returncode, 0, done.stderr)
        self.assertEqual(done.stderr.count(b"[model-check: material]"), 2, done.stderr)
        root = parse(svg)
        legend = legend_lines(root)
        at = legend.index("Material types whose modulus or limit strain cannot be right")
        self.assertEqual(legend[at - 1], "Model check (warnings)")
        self.assertEqual(legend[at + 1], "1")
        self.assertEqual(paths(view(root, "plane"), "check-material"), [])

    def test_spatial_model_views_axes_and_segments_on_the_grid(self):
        root = self.draw("pyramid", PYRAMID)
        # Elements per view: the mast (element 9) is seen end-on in the plan;
        # in the front and side views the back of the pyramid lies on its
        # front and is drawn once.
        expected = {
            "front": ("View X-Z (front)", ["X", "Z"], 1, 3),
            "side": ("View Y-Z (side)", ["Y", "Z"], 1, 3),
            "plan": ("View X-Y (plan)", ["X", "Y"], 4, 4),
            "axonometric": ("Axonometric view", ["X", "Y", "Z"], 4, 5),
        }
        for name, (caption, axes, base, legs) in expected.items():
            with self.subTest(view=name):
                v = view(root, name)
                self.assertIsNotNone(v)
                self.assertEqual(texts(v)[:1 + len(axes)], [caption] + axes)
                (type1,) = paths(v, "type1")
                (type2,) = paths(v, "type2")
                self.assertEqual(len(segments(type1.get("d"))), base)
                self.assertEqual(len(segments(type2.get("d"))), legs)
        # Z upwards in the front view: the apex above the foot of the mast.
        front = labels(view(root, "front"))
        self.assertLess(front["5"][1], front["6"][1])
        self.assertEqual(front["5"][0], front["6"][0])
        # Y upwards in the plan; nodes that share a place (5 and 6) get no number.
        plan = labels(view(root, "plan"))
        self.assertEqual(sorted(plan), ["1", "2", "3", "4"])
        self.assertLess(plan["4"][1], plan["1"][1])
        self.assertLess(plan["1"][0], plan["2"][0])
        # Element numbers only in the orthographic views.
        self.assertEqual(element_labels(view(root, "axonometric")), [])
        self.assertEqual(element_labels(view(root, "plan")), [1, 2, 3, 4, 5, 6, 7, 8])
        self.assertEqual(texts(root)[2], "Scale of the views X-Z, Y-Z, X-Y")

    def test_every_error_kind_is_marked_at_its_place_and_named_with_its_code(self):
        with open(os.path.join(HERE, "models", "marked_errors.dat"), "rb") as f:
            structure = f.read()
        legends = {
            "english": [
                "Errors marked in red",
                "Error type 30: elements too short, marked at their node", "10",
                "Error type 32: elements with one end node only, marked at that node", "11",
                "Error type 33: elements without end nodes, not drawn", "12",
                "Error type 211: nodes with identical coordinates, circled", "7 = 8",
                "Error type 203: nodes without coordinates, not drawn", "9",
                "Elements to nodes not drawn, marked at their other end", "7, 8",
                "Error type 206: elements without characteristics, dashed", "6, 11, 12",
                "Every error of the run is reported in the listing.",
            ],
            "romanian": [
                "Erori marcate cu rosu",
                "Eroare tip 30: elemente prea scurte, marcate in nodul lor", "10",
                "Eroare tip 32: elemente cu un singur nod de capat, marcate in acel nod", "11",
                "Eroare tip 33: elemente fara noduri de capat, nedesenate", "12",
                "Eroare tip 211: noduri cu coordonate identice, incercuite", "7 = 8",
                "Eroare tip 203: noduri fara coordonate, nedesenate", "9",
                "Elemente spre noduri nedesenate, marcate la celalalt capat", "7, 8",
                "Eroare tip 206: elemente fara caracteristici, cu linie intrerupta", "6, 11, 12",
                "Toate erorile rularii sunt raportate in fisierul de iesire.",
            ],
        }
        counts = {"english": "Unit of length: m; nodes (NN): 9; elements (NEL): 12; errors: 9",
                  "romanian": "Unitatea de lungime: m; noduri (NN): 9; elemente (NEL): 12; erori: 9"}
        for language, legend in legends.items():
            with self.subTest(language=language):
                root = self.draw("marked_errors_" + language, structure, language)
                with open(os.path.join(self.suite.dir, "work", "marked_errors_" + language, "kor32.pst")) as f:
                    self.assertEqual(f.read().split()[0], "9")
                self.assertEqual(texts(root)[1], counts[language])
                self.assertEqual(legend_lines(root)[:len(legend)], legend)

                v = view(root, "plane")
                at = labels(v)
                # Nodes 7 and 8 share a place: no number; node 9 is not drawn.
                self.assertEqual(sorted(at), ["1", "2", "3", "4", "5", "6"])
                node7 = (at["3"][0], at["6"][1])
                # The extent leaves node 9 (1.0E12) out: the span fills the panel.
                self.assertGreater(at["5"][0] - at["1"][0], 800)
                marked = {
                    "error30": [at["3"]],              # element 10, at node 3
                    "error32": [at["4"]],              # element 11, at node 4
                    "error211": [node7],               # nodes 7 and 8
                    "toNodesNotDrawn": [node7, at["5"]],  # elements 7 and 8, at nodes 8 and 5
                }
                for cls, places in marked.items():
                    (p,) = paths(v, cls)
                    self.assertEqual(p.get("stroke"), RED, cls)
                    subs = subpaths(p.get("d"))
                    if cls == "error32":  # a cross: two strokes about the node
                        subs = [{"points": subs[0]["points"] + subs[1]["points"], "radius": None}]
                    self.assertEqual(sorted(centre(s) for s in subs), sorted(places), cls)
                (dashed,) = paths(v, "error206")
                self.assertEqual((dashed.get("stroke"), dashed.get("stroke-dasharray")), (RED, "8 5"))
                self.assertEqual(sorted(map(sorted, segments(dashed.get("d")))), [sorted([at["6"], node7])])
                # Element 6 is drawn dashed only; elements 7, 8, 10, 11, 12 not as lines.
                drawn = [len(segments(p.get("d"))) for p in paths(v, "type1") + paths(v, "type2")]
                self.assertEqual(sum(drawn), 6)
                self.assertEqual(len(paths(v, "supports")), 1)
                self.assertEqual(element_labels(v), [1, 2, 3, 4, 5, 6, 9])

    def test_a_model_without_coordinates_gives_a_drawing_that_says_so(self):
        cases = [("english", "Nothing to draw: no node has coordinates.",
                  "Error type 203: nodes without coordinates, not drawn"),
                 ("romanian", "Nimic de desenat: nici un nod nu are coordonate.",
                  "Eroare tip 203: noduri fara coordonate, nedesenate")]
        for language, message, missing in cases:
            with self.subTest(language=language):
                root = self.draw("nothing_" + language, NO_COORDINATES, language)
                self.assertEqual(texts(root.find(SVG + "g[@id='nothing']")), [message])
                self.assertEqual([g for g in root.iter(SVG + "g") if (g.get("id") or "").startswith("view-")], [])
                legend = legend_lines(root)
                self.assertEqual(legend[legend.index(missing) + 1], "1, 2, 3")
                # No scale without an extent.
                self.assertNotIn("Scale", texts(root))

    def test_numbers_up_to_their_limit_and_what_is_not_shown_is_counted(self):
        # A ring of 2000 nodes is too dense to number everything: what finds
        # no room is counted in the legend. One item more than the limit
        # and no number is placed; the legend says so.
        for nodes, elements, numbered in [(2000, 2000, True), (2000, 2001, False)]:
            with self.subTest(nodes=nodes, elements=elements):
                root = self.draw("ring", test_models.ring(nodes, elements))
                v = view(root, "plane")
                legend = legend_lines(root)
                self.assertEqual(bool(label_texts(v, "node")), numbered)
                self.assertEqual(len(paths(v, "nodes")), 1 if numbered else 0)
                self.assertEqual(overlapping(label_boxes(v)), [])
                if numbered:
                    shown_nodes = len(label_texts(v, "node"))
                    shown_elements = len(label_texts(v, "element"))
                    self.assertIn("Numbers of %d nodes not shown: hover them" % (nodes - shown_nodes), legend)
                    self.assertIn("Numbers of %d elements not shown: hover them" % (elements - shown_elements),
                                  legend)
                else:
                    self.assertIn("Numbers are drawn up to 4000 nodes and elements: hover the model to identify "
                                  "them", legend)
                # Every node has its tooltip all the same, and so has every
                # element not shorter than a unit of the grid.
                t = tips(v)
                self.assertEqual(len([k for k in t if k[0] == "node"]), nodes)
                self.assertGreater(len([k for k in t if k[0] == "element"]), 0.95 * elements)

    def test_every_number_in_some_view_and_no_two_on_one_another(self):
        models = {
            "tower72": (test_models.tower72(), 20, 72),
            "tower25": (test_models.tower25(), 10, 25),
            "truss10": (test_models.truss10(), 6, 10),
            "roof": (read_bytes(os.path.join(SOURCE, "examples", "roof.dat")), 25, 72),
        }
        for name, (structure, nodes, elements) in models.items():
            with self.subTest(model=name):
                root = self.draw(name, structure)
                numbered_nodes, numbered_elements = numbered_anywhere(root)
                self.assertEqual(numbered_nodes, set(range(1, nodes + 1)))
                self.assertEqual(numbered_elements, set(range(1, elements + 1)))
                self.assertFalse([t for t in legend_lines(root) if "not shown" in t])
                for g in root.iter(SVG + "g"):
                    if not (g.get("id") or "").startswith("view-"):
                        continue
                    self.assertEqual(overlapping(label_boxes(g)), [], g.get("id"))
                    # Each number beside its item, inside the view's panel.
                    panel = g.find(SVG + "rect")
                    width, height = float(panel.get("width")), float(panel.get("height"))
                    places = node_places(g)
                    for t in label_texts(g, "node"):
                        x, y = places[int(t.text)]
                        self.assertLess(abs(int(t.get("x")) - x) + abs(int(t.get("y")) - y), 40, t.text)
                    for x0, y0, x1, y1 in label_boxes(g):
                        self.assertTrue(0 <= x0 and x1 <= width and 0 <= y0 and y1 <= height, (x0, y0, x1, y1))
                # The numbers are at least 10 units high on a sheet 1400 wide.
                self.assertEqual(root.get("width"), "1400")
                for g in root.iter(SVG + "g"):
                    if g.get("class") == "labels":
                        self.assertGreaterEqual(int(g.get("font-size")), 10)

    def test_tooltips_hold_the_data_of_each_node_and_element(self):
        root = self.draw("truss_tips", TRUSS)
        v = view(root, "plane")
        t = tips(v)
        self.assertEqual(sorted(t), [("element", 1), ("element", 2), ("element", 3),
                                     ("node", 1), ("node", 2), ("node", 3)])
        self.assertEqual(t[("node", 2)][0], "Node 2\nX = 1, Y = 1\nrecord on line 12")
        self.assertEqual(t[("element", 3)][0],
                         "Element 3: nodes 1 - 3\nmaterial type 1, area 1, length 2\nrecord on line 17")
        # The tooltip's stroke lies on the element: from node 1 to node 3.
        places = node_places(v)
        x, y, dx, dy = map(int, re.match(r"M(-?\d+) (-?\d+)l(-?\d+) (-?\d+)", t[("element", 3)][1]).groups())
        self.assertEqual(sorted([(x, y), (x + dx, y + dy)]), sorted([places[1], places[3]]))
        ro = self.draw("truss_tips_ro", TRUSS, "romanian")
        self.assertEqual(tips(view(ro, "plane"))[("element", 3)][0],
                         "Elementul 3: nodurile 1 - 3\ntipul de material 1, aria 1, lungimea 2\n"
                         "inregistrarea de pe linia 17")
        # Errors at an item: the marked truss.
        with open(os.path.join(HERE, "models", "marked_errors.dat"), "rb") as f:
            marked = self.draw("marked_tips", f.read())
        mt = tips(view(marked, "plane"))
        self.assertIn("error 211: two nodes have identical coordinates", mt[("node", 7)][0])
        self.assertEqual(mt[("element", 10)][0].split("\n")[-1], "error 30: an element is shorter than 0.0001")
        self.assertEqual(mt[("element", 11)][0].split("\n")[-2:],
                         ["error 32: an element has one end node only",
                          "error 206: the element groups do not give every element its characteristics once"])
        self.assertNotIn(("node", 9), mt)  # not drawn

    def test_the_views_are_arranged_from_the_models_proportions(self):
        # A long plane model across the sheet below the legend, a compact
        # one beside it; a tower's views side by side, as tall as the sheet;
        # a flat grid's plan large and its front and side views no more than
        # the slivers they are. No bar is left out of these but of the
        # grid's small dimetric view (an overview).
        def panels(root):
            out = {}
            for g in root:
                if g.tag == SVG + "g" and g.get("id").startswith("view-"):
                    left, top = offset_of(g)
                    r = g.find(SVG + "rect")
                    out[g.get("id")[5:]] = (left, top, float(r.get("width")), float(r.get("height")))
            return out

        cases = [
            ("bridge", read_bytes(os.path.join(SOURCE, "examples", "bridge.dat")), "below"),
            ("truss10", test_models.truss10(), "beside"),
            ("tower20", test_models.tower72(stories=20), "row"),
            ("grid20", test_models.double_layer_grid(20), "plan"),
        ]
        for name, structure, arrangement in cases:
            with self.subTest(model=name):
                root = self.draw("arranged_" + name, structure)
                p = panels(root)
                legend_bottom = max(int(t.get("y")) for t in root.find(SVG + "g[@id='legend']").iter(SVG + "text"))
                if arrangement == "below":
                    left, top, w, h = p["plane"]
                    self.assertGreater(top, legend_bottom)
                    self.assertGreater(w, 1300)
                elif arrangement == "beside":
                    self.assertEqual(p["plane"][0], 480)
                elif arrangement == "row":
                    self.assertEqual(len({top for _, top, _, _ in p.values()}), 1, p)
                    self.assertGreater(p["front"][3], 700)
                else:
                    self.assertLess(p["front"][3], 140)
                    self.assertLess(p["side"][3], 140)
                    self.assertGreater(p["plan"][3], 500)
                left_out = [t for t in legend_lines(root) if "too close to draw apart" in t]
                self.assertEqual([t for t in left_out if not t.startswith("Axonometric view: ")], [])
                if arrangement != "plan":
                    self.assertEqual(left_out, [])

    def test_tooltips_of_a_large_model_within_150_bytes_an_element(self):
        # A space lattice of 20,000 nodes and 66,741 elements: every node and
        # element keeps its tooltip, each element with its record line, and
        # the whole drawing stays within 150 bytes an element.
        root = self.draw("lattice", test_models.space_lattice())
        svg = os.path.join(self.suite.dir, "models", "lattice.svg")
        self.assertLessEqual(os.path.getsize(svg) / 66741, 150)
        t = tooltip_table(root)
        self.assertEqual((len(t["N"]), len(t["E"])), (20000, 66741))
        self.assertEqual(sorted(t["V"]), ["view-axonometric", "view-front", "view-plan", "view-side"])
        self.assertTrue(all(len(v["at"]) == 2 * 20000 for v in t["V"].values()))
        self.assertEqual(element_tip(t, 66741)[-1], "record on line %d" % (20010 + 66741))
        # (What the model check finds at it may follow.)
        self.assertEqual(node_tip(t, 20000)[:3], ["Node 20000", "X = 19, Y = 24, Z = 39", "record on line 20009"])

    def test_the_legend_comes_first_and_the_sheet_is_16_by_10(self):
        cases = {"truss": TRUSS, "pyramid": PYRAMID, "tower72": test_models.tower72(),
                 "grid40": test_models.grid(40), "ring": test_models.ring(40, 40)}
        for name, structure in cases.items():
            with self.subTest(model=name):
                root = self.draw("sheet_" + name, structure)
                width, height = int(root.get("width")), int(root.get("height"))
                self.assertEqual(width * 10, height * 16)
                order = [c.get("id") for c in root if c.tag == SVG + "g"]
                self.assertEqual(order[0], "legend", order)
                self.assertTrue(all(o.startswith("view-") for o in order[1:]), order)
                # The views side by side or one above the other within the
                # sheet, right of the legend, each panel filled by its model
                # in one direction at least.
                legend_right = 480
                for g in root:
                    if g.tag != SVG + "g" or not g.get("id").startswith("view-"):
                        continue
                    left, top = offset_of(g)
                    panel = g.find(SVG + "rect")
                    w, h = float(panel.get("width")), float(panel.get("height"))
                    self.assertGreaterEqual(left, legend_right)
                    self.assertLessEqual(left + w, width)
                    self.assertLessEqual(top + h, height)
                    places = list(node_places(g).values())
                    xs, ys = [p[0] for p in places], [p[1] for p in places]
                    used = max((max(xs) - min(xs)) / (w - 70), (max(ys) - min(ys)) / (h - 90))
                    if g.get("id") in ("view-plane", "view-axonometric") or (max(xs) > min(xs) and max(ys) > min(ys)):
                        self.assertGreater(used, 0.6, g.get("id"))

    def test_a_node_given_twice_and_overlapping_groups_are_marked(self):
        # Node 2 given twice (its later record holds), elements 2 and 3 in
        # two groups; in the end-node form and in the incidence-list form.
        twice = TRUSS.replace("3 2.0 0.0\n", "3 2.0 0.0\n2 1.0 1.5\n").replace(
            "1 3 1.0 0.0\n", "1 3 1.0 0.0\n2 3 1.0 0.0\n")
        incidence = """TWICE, INCIDENCE LISTS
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
2 1 2 0 0
3 2 0 3 0
END OF TOPOLOGY
1 3 1.0 0.0
END OF GROUPS
1 3 0 2.1E5 240 240 0 0
END OF MATERIALS
"""
        for name, structure, cls, legend_text, numbers in [
                ("twice_coordinates", twice, "nodeAgain",
                 "Error type 203: nodes given coordinates again, ringed twice where drawn", "2"),
                ("twice_groups", twice, "error206groups",
                 "Error type 206: elements in more than one group, barred at their middle", "2, 3"),
                ("twice_incidence", incidence, "nodeAgain",
                 "Error type 200: nodes given an incidence list again, ringed twice", "2")]:
            with self.subTest(case=name):
                root = self.draw(name, structure)
                legend = legend_lines(root)
                self.assertEqual(legend[legend.index(legend_text) + 1], numbers)
                v = view(root, "plane")
                (marks,) = paths(v, cls)
                self.assertEqual(marks.get("stroke"), RED)
                places = node_places(v)
                centres = sorted({centre(sp) for sp in subpaths(marks.get("d"))})
                if cls == "nodeAgain":
                    self.assertEqual(centres, [places[2]])  # drawn where its last record puts it
                else:
                    ends = {2: (2, 3), 3: (1, 3)}
                    mids = [((places[a][0] + places[b][0]) // 2, (places[a][1] + places[b][1]) // 2)
                            for a, b in ends.values()]
                    self.assertEqual(sorted((round(x), round(y)) for x, y in centres), sorted(mids))
        # Both record lines in the tooltip of the node given twice; an
        # element of incidence lists names the lists of its end nodes.
        root = self.draw("twice_tip", twice)
        self.assertIn("records on lines 12 and 14", tips(view(root, "plane"))[("node", 2)][0])
        root = self.draw("incidence_tip", incidence)
        t = tips(view(root, "plane"))
        self.assertEqual(t[("element", 1)][0].split("\n")[-1], "in the incidence lists on lines 15 and 17")
        self.assertEqual(t[("element", 3)][0].split("\n")[-1], "in the incidence lists on lines 15 and 18")

    def test_titles_in_utf8_or_the_code_page_of_the_language(self):
        # An en dash (0x96) in both code pages; a, s and t with breve, cedilla
        # and cedilla in 1250 (Romanian), other letters in 1252 (English);
        # UTF-8 stays UTF-8. The listing keeps the bytes.
        title = b"Hala \x96 acoperi\xba \xe3 \xfe"
        cases = [("english", title, "Hala \u2013 acoperi\u00ba \u00e3 \u00fe"),
                 ("romanian", title, "Hala \u2013 acoperi\u015f \u0103 \u0163"),
                 ("romanian", "Hală – ș".encode("utf-8"), "Hală – ș")]
        for language, raw, shown in cases:
            with self.subTest(language=language, title=raw):
                structure = TRUSS.encode("latin-1").replace(b"Three-bar truss", raw)
                root = self.draw("title_" + language, structure, language)
                self.assertEqual(root.find(SVG + "title").text, shown)
                self.assertEqual(texts(root)[0], shown)
                with open(os.path.join(self.suite.dir, "models", "title_" + language + ".rez"), "rb") as f:
                    self.assertIn(raw, f.read())

    def test_a_title_with_markup_stays_well_formed(self):
        structure = TRUSS.replace("Three-bar truss", "A&B <HALL> 'X' \"Y\"")
        root = self.draw("title", structure)
        self.assertEqual(root.find(SVG + "title").text, "A&B <HALL> 'X' \"Y\"")
        self.assertEqual(texts(root)[0], "A&B <HALL> 'X' \"Y\"")

    def test_findings_of_the_model_check_are_marked_in_orange(self):
        findings = ["twice:0:9:10", "unjoined:6:0:0", "unsupported:1:0:0", "mechanism:2:0:0", "near:3:0:4",
                    "on-bar:4:0:5", "long-bar:0:7:0", "far-node:5:0:0"]
        for language, heading, first in [("english", "Model check (warnings)",
                                          "Elements joining the same two nodes as another, barred at their middle"),
                                         ("romanian", "Verificarea modelului (avertismente)",
                                          "Elemente care unesc aceleasi doua noduri ca altul, barate la mijloc")]:
            with self.subTest(language=language):
                root = self.draw_in_process("checked_" + language, test_models.truss10(), language, findings)
                legend = legend_lines(root)
                at = legend.index(heading)
                self.assertEqual(legend[at + 1:at + 3], [first, "9"])
                self.assertEqual(legend[at + 9:at + 11][1], "3, 4")  # both near nodes
                # Beside the red legend: the warnings follow the errors' lines.
                self.assertNotIn("Errors marked in red", legend[at:])
                v = view(root, "plane")
                places = node_places(v)
                mid = lambda a, b: ((places[a][0] + places[b][0]) / 2, (places[a][1] + places[b][1]) / 2)  # noqa: E731
                expected = {"twice": [mid(3, 2)], "unjoined": [places[6]], "unsupported": [places[1]],
                            "mechanism": [places[2]], "near": [places[3], places[4]], "on-bar": [places[4]],
                            "long-bar": [mid(5, 4)], "far-node": [places[5]]}
                shapes = set()
                for kind, where in expected.items():
                    (p,) = paths(v, "check-" + kind)
                    self.assertEqual(p.get("stroke"), ORANGE, kind)
                    subs = subpaths(p.get("d"))
                    shapes.add(tuple(len(sp["points"]) for sp in subs) + (bool(subs[0]["radius"]),))
                    if kind in ("twice", "near", "far-node"):  # two strokes a mark
                        subs = [{"points": subs[i]["points"] + subs[i + 1]["points"], "radius": None}
                                for i in range(0, len(subs), 2)]
                    got = sorted(centre(sp) for sp in subs)
                    for (gx, gy), (wx, wy) in zip(got, sorted(where)):
                        self.assertLessEqual(abs(gx - wx) + abs(gy - wy), 1.5, kind)
                    self.assertEqual(len(got), len(where), kind)
                # No red: the findings are warnings.
                self.assertEqual([p for p in root.iter(SVG + "path") if p.get("stroke") == RED], [])
                tip = tips(v)[("node", 3)][0]
                self.assertEqual(tip.split("\n")[-1], {"english": "warning: nodes nearly on one another",
                                                        "romanian": "avertisment: noduri aproape suprapuse"}[language])

    def test_a_mechanism_marked_at_every_node_with_arrows_along_its_motion(self):
        # The square frame of the guide: its panel shears, nodes 3 and 4
        # along X.
        with open(os.path.join(SOURCE, "docs", "errors.md"), encoding="utf-8") as f:
            guide = f.read()
        at = guide.index("```dat\n", guide.index("### mechanism:")) + 7
        root = self.draw("square", guide[at:guide.index("```", at)])
        v = view(root, "plane")
        places = node_places(v)
        (p,) = paths(v, "check-mechanism")
        got = sorted(centre(sp) for sp in subpaths(p.get("d")))
        self.assertEqual(len(got), 4)
        for (gx, gy), (wx, wy) in zip(got, sorted(places[n] for n in (1, 2, 3, 4))):
            self.assertLessEqual(abs(gx - wx) + abs(gy - wy), 6)
        (arrows,) = paths(v, "motion-1")
        self.assertEqual(arrows.get("stroke"), ORANGE)
        # Each arrow starts at its node with its shaft.
        shafts = [sp["points"][:2] for sp in subpaths(arrows.get("d")) if len(sp["points"]) >= 2]
        starts = sorted(tuple(pt) for pt, _ in shafts if tuple(pt) in {tuple(places[3]), tuple(places[4])})
        self.assertEqual(starts, sorted([tuple(places[3]), tuple(places[4])]))
        for (x0, y0), (x1, y1) in shafts:
            if (x0, y0) in (tuple(places[3]), tuple(places[4])):
                self.assertGreater(x1 - x0, 20)  # along +X, readable
                self.assertEqual(y1, y0)
        t = tips(v)
        self.assertIn("moves in motion 1 of its part (the arrow; motion 1 in the .vtu)",
                      t[("node", 3)][0])
        self.assertNotIn("moves in motion 1", t[("node", 1)][0])

    def draw_in_process(self, name, structure, language, findings):
        dat = os.path.join(self.suite.dir, "models", name + ".dat")
        with open(dat, "wb") as f:
            f.write(structure.encode("latin-1"))
        svg = os.path.join(self.suite.dir, "models", name + ".svg")
        done = subprocess.run([IN_PROCESS, dat, language, svg, svg[:-4] + ".vtu"] + findings,
                              capture_output=True, timeout=120)
        self.assertEqual(done.returncode, 0, done.stderr)
        return parse(svg)


if __name__ == "__main__":
    PROGRAM = sys.argv.pop(1)
    IN_PROCESS = sys.argv.pop(1)
    SOURCE = sys.argv.pop(1)
    unittest.main(verbosity=2)
