#!/usr/bin/env python3
"""What the rigidity check costs a whole run, on double-layer grids.

    python3 bench/rigidity_table.py [--program build-bench/bin/korvat-input]

Generates double-layer grids once into the model folder (default
/tmp/korvat-rigidity-table; the same text on every machine): n x n top nodes
at 1 m, (n - 1) x (n - 1) bottom nodes 1 m below the middles of the top
squares, top chords along X and Y, bottom chords, four diagonals from each
bottom node to the corners of its square; the top edge nodes held in Z, the
top corners held in every direction. n = 224 gives 99,905 nodes (298,815 free
degrees of freedom: the rank is decided), n = 707 gives 998,285 (the rank is
not decided). Each grid is rigid. Runs the program as run_table.py does
(short listing, English, stdin from /dev/null, a fresh suite folder, a sync
before each run), with and without --no-model-check, and prints one row per
model and option: wall and processor time, peak memory (maximum resident
set), the medians of --runs runs, and the count of warnings and notes on
standard error. Only the standard library of Python is used.
"""
import argparse
import os
import statistics
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import run_table  # noqa: E402

GRIDS = {"1e5": 224, "1e6": 707}


def write_double_layer(path, n):
    top = lambda i, j: 1 + i + n * j  # noqa: E731
    bottom = lambda i, j: 1 + n * n + i + (n - 1) * j  # noqa: E731
    nn = n * n + (n - 1) * (n - 1)
    bars = []
    for j in range(n):
        for i in range(n):
            if i + 1 < n:
                bars.append((top(i, j), top(i + 1, j)))
            if j + 1 < n:
                bars.append((top(i, j), top(i, j + 1)))
    for j in range(n - 1):
        for i in range(n - 1):
            if i + 2 < n:
                bars.append((bottom(i, j), bottom(i + 1, j)))
            if j + 2 < n:
                bars.append((bottom(i, j), bottom(i, j + 1)))
            b = bottom(i, j)
            bars += [(b, top(i, j)), (b, top(i + 1, j)), (b, top(i, j + 1)), (b, top(i + 1, j + 1))]
    out = [f"Double-layer grid {n} x {n}\n", f"{nn} {len(bars)} 3 1 0\n"]
    for j in range(n):
        for i in range(n):
            if i in (0, n - 1) or j in (0, n - 1):
                corner = i in (0, n - 1) and j in (0, n - 1)
                k = top(i, j)
                out.append(f"{k} {k} {'1 1 1' if corner else '0 0 1'}\n")
    out.append("END OF RESTRAINTS\nEND OF ELASTIC SUPPORTS\nm\nm2\nkN\nCOORDINATES\n")
    for j in range(n):
        out.append("".join(f"{top(i, j)} {i}.0 {j}.0 1.0\n" for i in range(n)))
    for j in range(n - 1):
        out.append("".join(f"{bottom(i, j)} {i}.5 {j}.5 0.0\n" for i in range(n - 1)))
    out.append("END OF COORDINATES\n")
    out.append("".join(f"{e} {a} {b}\n" for e, (a, b) in enumerate(bars, 1)))
    out.append(f"END OF TOPOLOGY\n1 {len(bars)} 0.0032 0.0\nEND OF GROUPS\n")
    out.append(f"1 {len(bars)} 7.85 2.1E8 355000. 510000. 0.0 0.0\nEND OF MATERIALS\n")
    tmp = path + ".part"
    with open(tmp, "w", newline="\n") as f:
        f.write("".join(out))
    os.replace(tmp, path)


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--program", default=run_table.default_program())
    ap.add_argument("--models", default=os.path.join(tempfile.gettempdir(), "korvat-rigidity-table"))
    ap.add_argument("--nodes", default="1e5,1e6")
    ap.add_argument("--runs", type=int, default=3)
    a = ap.parse_args()
    os.makedirs(a.models, exist_ok=True)
    print(f"program {a.program}, medians of {a.runs} run(s)")
    print("| nodes | option | wall s | cpu s | peak MiB | warnings | notes |")
    print("|---:|---|---:|---:|---:|---:|---:|")
    for key in a.nodes.split(","):
        path = os.path.join(a.models, f"double{key}.dat")
        if not os.path.exists(path):
            print(f"generating {path}", file=sys.stderr)
            write_double_layer(path, GRIDS[key])
        nodes = GRIDS[key] ** 2 + (GRIDS[key] - 1) ** 2
        for options in ((), ("--no-model-check",)):
            walls, cpus, peaks = [], [], []
            for _ in range(a.runs):
                wall, cpu, peak, _, status, err = run_table.run_program(a.program, path, "short", options)
                if status != 0:
                    sys.exit(f"{path}: the program ended with status {status}\n{err}")
                walls.append(wall)
                cpus.append(cpu)
                peaks.append(peak)
            print(f"| {nodes} | {' '.join(options) or 'model check'} | {statistics.median(walls):.2f} | "
                  f"{statistics.median(cpus):.2f} | {max(peaks):.0f} | {err.count(': warning: ')} | "
                  f"{err.count(': note: ')} |", flush=True)
            if err.count(": warning: ") or err.count(": note: "):
                print("    " + err.strip().splitlines()[0], file=sys.stderr)


if __name__ == "__main__":
    main()
