"""The structure of the drawing, parsed as XML: whole runs of korvat-input on
small models, in both languages, and what each drawing holds: its views and
their axes, the elements of each material type, the supports, the numbers of
nodes and elements, and every error kind marked at its place and named in the
legend with its code.

usage: svg_structure_test.py <korvat-input>
"""
import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from svg_reading import SVG, RED, Suite, box, parse, paths, segments, subpaths, texts, view  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
PROGRAM = None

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


def ring(nodes, elements):
    """A ring of nodes on a circle, each joined to the next; elements above
    the ring's own are chords from node 1."""
    import math
    lines = ["RING", "%d %d 2 1 0" % (nodes, elements), "1 1 1 1", "2 2 0 1",
             "END OF RESTRAINTS", "END OF ELASTIC SUPPORTS", "m", "m2", "kN", "COORDINATES"]
    for n in range(1, nodes + 1):
        a = 2 * math.pi * n / nodes
        lines.append("%d %.4f %.4f" % (n, 100 * math.cos(a), 100 * math.sin(a)))
    lines.append("END OF COORDINATES")
    for e in range(1, elements + 1):
        lines.append("%d %d %d" % (e, e, e % nodes + 1) if e <= nodes else "%d 1 %d" % (e, e - nodes + 2))
    lines += ["END OF TOPOLOGY", "1 %d 1.0 0.0" % elements, "END OF GROUPS",
              "1 %d 0 2.1E5 240 240 0 0" % elements, "END OF MATERIALS", ""]
    return "\n".join(lines)


def labels(v):
    """Node numbers of a view: number -> (x, y) of the text; the node lies at
    (x - 5, y + 6)."""
    group = [g for g in v.iter(SVG + "g") if g.get("class") == "labels"]
    if not group:
        return {}
    return {t.text: (int(t.get("x")) - 5, int(t.get("y")) + 6)
            for t in group[0].iter(SVG + "text") if t.get("font-weight") == "bold"}


def element_labels(v):
    group = [g for g in v.iter(SVG + "g") if g.get("class") == "labels"]
    return sorted(int(t.text) for t in group[0].iter(SVG + "text") if t.get("font-style") == "italic") if group else []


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
                head = texts(root)[:4]
                self.assertEqual(head[:3], ["Three-bar truss", counts, scale])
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
                self.assertEqual(texts(root.find(SVG + "g[@id='legend']")), legend)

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
                legend_texts = texts(root.find(SVG + "g[@id='legend']"))
                self.assertEqual(legend_texts[-len(legend):], legend)

                v = view(root, "plane")
                at = labels(v)
                # Nodes 7 and 8 share a place: no number; node 9 is not drawn.
                self.assertEqual(sorted(at), ["1", "2", "3", "4", "5", "6"])
                node7 = (at["3"][0], at["6"][1])
                # The extent leaves node 9 (1.0E12) out: the span fills the panel.
                self.assertGreater(at["5"][0] - at["1"][0], 1000)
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
                legend = texts(root.find(SVG + "g[@id='legend']"))
                self.assertEqual(legend[legend.index(missing) + 1], "1, 2, 3")
                # No scale without an extent.
                self.assertNotIn("Scale", texts(root))

    def test_numbers_of_nodes_and_elements_while_they_can_be_read(self):
        for nodes, elements, numbered in [(500, 500, True), (500, 501, False), (501, 501, False)]:
            with self.subTest(nodes=nodes, elements=elements):
                root = self.draw("ring", ring(nodes, elements))
                v = view(root, "plane")
                self.assertEqual(bool(labels(v)), numbered)
                self.assertEqual(len(element_labels(v)), elements if numbered else 0)
                self.assertEqual(len(paths(v, "nodes")), 1 if numbered else 0)
                self.assertEqual(list(root.iter(SVG + "title")), [root.find(SVG + "title")])

    def test_a_title_with_markup_and_latin1_letters_stays_well_formed(self):
        structure = TRUSS.replace("Three-bar truss", "A&B <HALL> 'X' \"Y\" \xe9t\xe9").encode("latin-1")
        root = self.draw("title", structure)
        self.assertEqual(root.find(SVG + "title").text, "A&B <HALL> 'X' \"Y\" \u00e9t\u00e9")
        self.assertEqual(texts(root)[0], "A&B <HALL> 'X' \"Y\" \u00e9t\u00e9")


if __name__ == "__main__":
    PROGRAM = sys.argv.pop(1)
    unittest.main(verbosity=2)
