#!/usr/bin/env python3
"""Writes the correct test structures of tests/models/ (python3, standard
library only): structures of the kinds engineers build, on which the model
check must stay silent. Run from anywhere: python3 tests/models/generate.py
"""
import math
import os

HERE = os.path.dirname(os.path.abspath(__file__))


def number(x):
    text = f"{x:.4f}".rstrip("0")
    return text + "0" if text.endswith(".") else text


def write(name, title, comments, ngl, nodes, elements, restraints, groups, materials, elastic=(), incidence=False):
    """nodes: list of coordinate tuples (node k = index + 1); elements: list
    of (ni, nf); restraints: list of (n1, n2, codes...); groups: (m1, m2, a0, t0)."""
    nn, nel = len(nodes), len(elements)
    lines = [f"// {c}" for c in comments]
    lines.append(title)
    if incidence:
        ending = [[] for _ in nodes]
        starting = [[] for _ in nodes]
        for e, (ni, nf) in enumerate(elements, 1):
            ending[nf - 1].append(e)
            starting[ni - 1].append(e)
        slots = 2 * max(max(len(a), len(b)) for a, b in zip(ending, starting))
        lines.append(f"{nn} {nel} {ngl} 0 {slots}")
    else:
        lines.append(f"{nn} {nel} {ngl} 1 0")
    lines += [" ".join(str(v) for v in r) for r in restraints]
    lines.append("END OF RESTRAINTS")
    lines += [" ".join([str(n)] + [number(k) for k in ks]) for n, *ks in elastic]
    lines.append("END OF ELASTIC SUPPORTS")
    lines += ["m", "m2", "kN", "COORDINATES"]
    lines += [" ".join([str(k)] + [number(x) for x in p]) for k, p in enumerate(nodes, 1)]
    lines.append("END OF COORDINATES")
    if incidence:
        for k in range(nn):
            row = []
            for s in range(slots // 2):
                row.append(ending[k][s] if s < len(ending[k]) else 0)
                row.append(starting[k][s] if s < len(starting[k]) else 0)
            lines.append(" ".join(str(v) for v in [k + 1] + row))
    else:
        lines += [f"{e} {ni} {nf}" for e, (ni, nf) in enumerate(elements, 1)]
    lines.append("END OF TOPOLOGY")
    lines += [f"{m1} {m2} {a0} {t0}" for m1, m2, a0, t0 in groups]
    lines.append("END OF GROUPS")
    lines += materials
    lines.append("END OF MATERIALS")
    with open(os.path.join(HERE, name), "w") as f:
        f.write("\n".join(lines) + "\n")


STEEL = "1 {n} 7.85 2.1E8 355000. 510000. 0.0 0.0"


def tower():
    levels, height = 12, 3.0
    nodes, elements = [], []
    at = lambda level, c: level * 4 + c + 1
    for level in range(levels + 1):
        w = 3.0 - 2.0 * level / levels
        for c, (sx, sy) in enumerate([(-1, -1), (1, -1), (1, 1), (-1, 1)]):
            nodes.append((sx * w, sy * w, level * height))
    for level in range(levels):
        elements += [(at(level, c), at(level + 1, c)) for c in range(4)]              # legs
    for level in range(1, levels + 1):
        elements += [(at(level, c), at(level, (c + 1) % 4)) for c in range(4)]        # horizontals
    for level in range(levels):
        for c in range(4):                                                            # X on each face
            elements.append((at(level, c), at(level + 1, (c + 1) % 4)))
            elements.append((at(level, (c + 1) % 4), at(level + 1, c)))
    elements += [(at(level, 0), at(level, 2)) for level in range(1, levels + 1)]      # plan bracing
    write("tower.dat", "LATTICE TOWER 36 M, SQUARE, TAPERED, X-BRACED FACES",
          ["A tapered square lattice tower: 12 panels of 3 m, 6 m wide at the base, 2 m",
           "at the top; legs, horizontals, crossing X bracing on every face (no node",
           "where the diagonals cross) and one plan diagonal per level. The four base",
           "nodes are pinned. End nodes per element."],
          3, nodes, elements, [(1, 4, 1, 1, 1)], [(1, len(elements), 0.0012, 0.0)],
          [STEEL.format(n=len(elements))])


def dome():
    radius, rings, meridians, top = 20.0, 5, 16, math.radians(60)
    nodes = [(0.0, 0.0, radius)]
    at = lambda ring, j: 2 + (ring - 1) * meridians + j % meridians
    for ring in range(1, rings + 1):
        phi = top * ring / rings
        for j in range(meridians):
            t = 2 * math.pi * j / meridians
            nodes.append((radius * math.sin(phi) * math.cos(t), radius * math.sin(phi) * math.sin(t),
                          radius * math.cos(phi)))
    elements = []
    for j in range(meridians):                                                        # meridians
        elements.append((1, at(1, j)) if j % 2 else (at(1, j), 1))
        elements += [(at(r, j), at(r + 1, j)) for r in range(1, rings)]
    for r in range(1, rings + 1):                                                     # rings
        elements += [(at(r, j), at(r, j + 1)) for j in range(meridians)]
    for r in range(1, rings):                                                         # diagonals
        elements += [(at(r, j), at(r + 1, j + 1)) for j in range(meridians)]
    base = at(rings, 0)
    write("dome.dat", "SCHWEDLER DOME, SPAN 34.6 M, 16 MERIDIANS, 5 RINGS",
          ["A braced dome on a sphere of radius 20 m, up to 60 degrees from the crown:",
           "a crown node, 5 rings of 16 nodes, meridians, ring bars and one diagonal",
           "in every bay. The base ring is pinned. Incidence lists per node."],
          3, nodes, elements, [(base, base + meridians - 1, 1, 1, 1)],
          [(1, len(elements), 0.0025, 0.0)], [STEEL.format(n=len(elements))], incidence=True)


def grid():
    n, a, depth = 40, 3.0, 2.0
    top = lambda i, j: 1 + i + n * j
    bottom = lambda i, j: 1 + n * n + i + (n - 1) * j
    nodes = [(i * a, j * a, depth) for j in range(n) for i in range(n)]
    nodes += [((i + 0.5) * a, (j + 0.5) * a, 0.0) for j in range(n - 1) for i in range(n - 1)]
    elements = []
    for j in range(n):
        elements += [(top(i, j), top(i + 1, j)) for i in range(n - 1)]
    for i in range(n):
        elements += [(top(i, j), top(i, j + 1)) for j in range(n - 1)]
    chords = len(elements)
    for j in range(n - 1):
        elements += [(bottom(i, j), bottom(i + 1, j)) for i in range(n - 2)]
    for i in range(n - 1):
        elements += [(bottom(i, j), bottom(i, j + 1)) for j in range(n - 2)]
    bottoms = len(elements)
    for j in range(n - 1):
        for i in range(n - 1):
            b = bottom(i, j)
            elements += [(b, top(i, j)), (b, top(i + 1, j)), (b, top(i, j + 1)), (b, top(i + 1, j + 1))]
    edge = [top(i, 0) for i in range(n)] + [top(i, n - 1) for i in range(n)]
    edge += [top(0, j) for j in range(1, n - 1)] + [top(n - 1, j) for j in range(1, n - 1)]
    restraints = []
    for k in sorted(edge):
        codes = (1, 1, 1) if k == 1 else (0, 1, 1) if k == n else (0, 0, 1)
        restraints.append((k, k) + codes)
    write("grid40.dat", "DOUBLE-LAYER GRID 40 X 40, SQUARE ON SQUARE OFFSET, 117 X 117 M",
          ["A double-layer grid roof: top layer 40 x 40 nodes at 3 m, z = 2.0 m;",
           "bottom layer 39 x 39 nodes at the bay centres, z = 0; each bottom node",
           "braced to the four top nodes of its bay. Supported vertically along the",
           "top edge, node 1 fixed, node 40 guided. End nodes per element."],
          3, nodes, elements, restraints,
          [(1, chords, 0.0011, 0.0), (chords + 1, bottoms, 0.0009, 0.0), (bottoms + 1, len(elements), 0.0006, 0.0)],
          [STEEL.format(n=len(elements))])


def cable_net():
    n, a = 12, 2.0
    span = (n - 1) * a
    ids = {}
    nodes = []
    for j in range(n):
        for i in range(n):
            if i in (0, n - 1) and j in (0, n - 1):
                continue                                                              # no corner nodes
            ids[(i, j)] = len(nodes) + 1
            x, y = i * a - span / 2, j * a - span / 2
            nodes.append((i * a, j * a, (x * x - y * y) / 40.0))
    elements = []
    for j in range(1, n - 1):
        elements += [(ids[(i, j)], ids[(i + 1, j)]) for i in range(n - 1)]            # hogging cables
    for i in range(1, n - 1):
        elements += [(ids[(i, j)], ids[(i, j + 1)]) for j in range(n - 1)]            # sagging cables
    boundary = sorted(k for (i, j), k in ids.items() if i in (0, n - 1) or j in (0, n - 1))
    write("cablenet_hypar.dat", "PRESTRESSED CABLE NET, HYPERBOLIC PARABOLOID 22 X 22 M",
          ["A cable net on a hyperbolic paraboloid, 12 x 12 nodes at 2 m without the",
           "corners: 10 cables each way, all prestressed to 50 kN, anchored at every",
           "boundary node. It has fewer bars than the nodes' degrees of freedom: the",
           "prestress stiffens it. End nodes per element."],
          3, nodes, elements, [(k, k, 1, 1, 1) for k in boundary], [(1, len(elements), 0.00015, 50.0)],
          ["1 {n} 8.0 1.6E8 1.18E6 1.57E6 0.0 0.0".format(n=len(elements))])


def x_truss():
    panels, a, h = 10, 3.0, 3.0
    bottom = lambda i: i + 1
    top = lambda i: panels + 2 + i
    nodes = [(i * a, 0.0) for i in range(panels + 1)] + [(i * a, h) for i in range(panels + 1)]
    elements = [(bottom(i), bottom(i + 1)) for i in range(panels)]
    elements += [(top(i), top(i + 1)) for i in range(panels)]
    elements += [(bottom(i), top(i)) for i in range(panels + 1)]
    for i in range(panels):
        elements += [(bottom(i), top(i + 1)), (top(i), bottom(i + 1))]                # crossing, no node
    write("xtruss.dat", "PLANE TRUSS 30 M WITH X-BRACED PANELS",
          ["A plane truss of 10 panels of 3 m, 3 m high, both diagonals in every panel",
           "crossing without a node (right in a pin-jointed model). Pinned at node 1,",
           "roller at node 11. End nodes per element."],
          2, nodes, elements, [(1, 1, 1, 1), (panels + 1, panels + 1, 0, 1)],
          [(1, len(elements), 0.0020, 0.0)], [STEEL.format(n=len(elements))])


if __name__ == "__main__":
    tower()
    dome()
    grid()
    cable_net()
    x_truss()
