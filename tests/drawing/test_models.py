"""Structure files of the drawing tests, made from published examples and
simple generators: the 25-bar and 72-bar towers, the 10-bar truss with its
crossed diagonals, a square grid, and a ring.
"""


def structure(title, nodes, bars, restraints, ngl=3, units=("m", "m2", "kN"), area=0.001, kod_topo=1,
              extra_coordinates=(), groups=None):
    """A structure file in the end-node form: nodes {n: (x, y[, z])}, bars
    [(ni, nf)], restraints [(first, last, codes...)]."""
    lines = [title, "%d %d %d %d 0" % (len(nodes), len(bars), ngl, kod_topo)]
    for r in restraints:
        lines.append(" ".join(str(v) for v in r))
    lines += ["END OF RESTRAINTS", "END OF ELASTIC SUPPORTS"] + list(units) + ["COORDINATES"]
    for n, x in sorted(nodes.items()):
        lines.append("%d %s" % (n, " ".join("%.4f" % v for v in x)))
    lines += list(extra_coordinates)
    lines.append("END OF COORDINATES")
    for e, (i, f) in enumerate(bars, 1):
        lines.append("%d %d %d" % (e, i, f))
    lines.append("END OF TOPOLOGY")
    for g in groups or [(1, len(bars), area, 0.0)]:
        lines.append("%d %d %s %s" % g)
    lines += ["END OF GROUPS", "1 %d 7.85 2.1E8 355000. 510000. 0 0" % len(bars), "END OF MATERIALS", ""]
    return "\n".join(lines)


def tower72(stories=4, base=3.0, height=1.5):
    """The 72-bar four-storey tower: per storey four columns, four
    horizontal bars and two plan diagonals at its top, and two crossed
    diagonals in each face."""
    nodes = {}
    corners = [(0, 0), (base, 0), (base, base), (0, base)]
    for level in range(stories + 1):
        for c, (x, y) in enumerate(corners):
            nodes[4 * level + c + 1] = (x, y, level * height)
    bars = []
    for s in range(stories):
        lo, hi = 4 * s, 4 * (s + 1)
        bars += [(lo + c + 1, hi + c + 1) for c in range(4)]                      # columns
        bars += [(hi + c + 1, hi + (c + 1) % 4 + 1) for c in range(4)]            # horizontals
        for c in range(4):                                                         # face diagonals
            bars += [(lo + c + 1, hi + (c + 1) % 4 + 1), (lo + (c + 1) % 4 + 1, hi + c + 1)]
        bars += [(hi + 1, hi + 3), (hi + 2, hi + 4)]                               # plan diagonals
    return structure("72-BAR TOWER", nodes, bars, [(1, 4, 1, 1, 1)])


def tower25():
    """The 25-bar transmission tower (inches)."""
    nodes = {1: (-37.5, 0, 200), 2: (37.5, 0, 200), 3: (-37.5, 37.5, 100), 4: (37.5, 37.5, 100),
             5: (37.5, -37.5, 100), 6: (-37.5, -37.5, 100), 7: (-100, 100, 0), 8: (100, 100, 0),
             9: (100, -100, 0), 10: (-100, -100, 0)}
    bars = [(1, 2), (1, 4), (2, 3), (1, 5), (2, 6), (2, 4), (2, 5), (1, 3), (1, 6), (3, 6), (4, 5), (3, 4),
            (5, 6), (3, 10), (6, 7), (4, 9), (5, 8), (4, 7), (3, 8), (5, 10), (6, 9), (6, 10), (3, 7), (4, 8),
            (5, 9)]
    return structure("25-BAR TOWER", nodes, bars, [(7, 10, 1, 1, 1)], units=("in", "in2", "kip"))


def truss10():
    """The 10-bar plane truss: two bays, crossed diagonals in each."""
    nodes = {1: (720, 360), 2: (720, 0), 3: (360, 360), 4: (360, 0), 5: (0, 360), 6: (0, 0)}
    bars = [(5, 3), (3, 1), (6, 4), (4, 2), (3, 4), (1, 2), (5, 4), (6, 3), (3, 2), (4, 1)]
    return structure("10-BAR TRUSS", nodes, bars, [(5, 6, 1, 1)], ngl=2, units=("in", "in2", "kip"))


def grid(n, spacing=1.0):
    """A flat square space grid of n x n bays, its bars along X and Y and
    one diagonal per bay, supported at its corners."""
    nodes, bars = {}, []
    at = lambda i, j: i * (n + 1) + j + 1  # noqa: E731
    for i in range(n + 1):
        for j in range(n + 1):
            nodes[at(i, j)] = (j * spacing, i * spacing, 0.0)
            if j < n:
                bars.append((at(i, j), at(i, j + 1)))
            if i < n:
                bars.append((at(i, j), at(i + 1, j)))
            if i < n and j < n:
                bars.append((at(i, j), at(i + 1, j + 1)))
    corners = [at(0, 0), at(0, n), at(n, 0), at(n, n)]
    return structure("GRID %d X %d" % (n, n), nodes, bars, [(c, c, 1, 1, 1) for c in corners])


def ring(nodes, elements):
    """A ring of nodes on a circle, each joined to the next; elements above
    the ring's own are chords from node 1."""
    import math
    pts = {n: (100 * math.cos(2 * math.pi * n / nodes), 100 * math.sin(2 * math.pi * n / nodes))
           for n in range(1, nodes + 1)}
    bars = [(e, e % nodes + 1) if e <= nodes else (1, e - nodes + 2) for e in range(1, elements + 1)]
    return structure("RING", pts, bars, [(1, 1, 1, 1), (2, 2, 0, 1)], ngl=2)


def double_layer_grid(n, spacing=3.0, depth=2.0):
    """A double-layer grid, square on square offset: a top layer of
    (n + 1) x (n + 1) nodes at z = depth, a bottom layer of n x n nodes at
    the bays' centres, chords in both layers and each bottom node braced to
    the four top nodes of its bay; supported vertically along the top edge.
    For n = 60: 7,321 nodes and 28,800 bars."""
    top = lambda i, j: 1 + i + (n + 1) * j  # noqa: E731
    bottom = lambda i, j: 1 + (n + 1) ** 2 + i + n * j  # noqa: E731
    nodes = {top(i, j): (i * spacing, j * spacing, depth) for j in range(n + 1) for i in range(n + 1)}
    nodes.update({bottom(i, j): ((i + 0.5) * spacing, (j + 0.5) * spacing, 0.0) for j in range(n) for i in range(n)})
    bars = [(top(i, j), top(i + 1, j)) for j in range(n + 1) for i in range(n)]
    bars += [(top(i, j), top(i, j + 1)) for i in range(n + 1) for j in range(n)]
    bars += [(bottom(i, j), bottom(i + 1, j)) for j in range(n) for i in range(n - 1)]
    bars += [(bottom(i, j), bottom(i, j + 1)) for i in range(n) for j in range(n - 1)]
    for j in range(n):
        for i in range(n):
            b = bottom(i, j)
            bars += [(b, top(i, j)), (b, top(i + 1, j)), (b, top(i, j + 1)), (b, top(i + 1, j + 1))]
    edge = sorted({top(i, j) for i in range(n + 1) for j in (0, n)} | {top(i, j) for i in (0, n) for j in range(n + 1)})
    restraints = [(k, k, 1, 1, 1) if k == 1 else (k, k, 0, 1, 1) if k == n + 1 else (k, k, 0, 0, 1) for k in edge]
    return structure("DOUBLE-LAYER GRID %d X %d" % (n, n), nodes, bars, restraints)


def space_lattice(nx=20, ny=25, nz=40, elements=66741, spacing=1.0):
    """A space lattice of nx x ny x nz nodes (20,000 by default) with bars
    between neighbours along X, Y and Z and, to make up `elements`, one
    diagonal in each bay of the plan, layer by layer from the bottom; its
    bottom layer pinned."""
    at = lambda i, j, k: 1 + i + nx * (j + ny * k)  # noqa: E731
    nodes = {at(i, j, k): (i * spacing, j * spacing, k * spacing)
             for k in range(nz) for j in range(ny) for i in range(nx)}
    bars = []
    for k in range(nz):
        for j in range(ny):
            for i in range(nx):
                if i + 1 < nx:
                    bars.append((at(i, j, k), at(i + 1, j, k)))
                if j + 1 < ny:
                    bars.append((at(i, j, k), at(i, j + 1, k)))
                if k + 1 < nz:
                    bars.append((at(i, j, k), at(i, j, k + 1)))
    for k in range(nz):
        for j in range(ny - 1):
            for i in range(nx - 1):
                if len(bars) < elements:
                    bars.append((at(i, j, k), at(i + 1, j + 1, k)))
    assert len(bars) == elements, len(bars)
    return structure("SPACE LATTICE %d X %d X %d" % (nx, ny, nz), nodes, bars, [(1, nx * ny, 1, 1, 1)])
