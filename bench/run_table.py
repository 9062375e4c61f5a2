#!/usr/bin/env python3
"""Whole runs of the program on generated space grids, against the I/O floor.

    python3 bench/run_table.py [--program build-bench/bin/korvat-input]

Generates the models once into the model folder (default
/tmp/korvat-run-table; the same text on every machine): space grids of 10^3,
10^4, 10^5 and 10^6 nodes with bars between neighbours along X, Y and Z, in
the end-node form and in the incidence-list form. Runs the built program as a
process on each (complete and short listing, English), stdin from /dev/null,
in a suite folder of its own, with a `sync` before each run, and prints one
row per model and listing kind: nodes, elements, form, listing kind, wall and
processor time (user + system), input MB/s, output MB (listing, drawing and
hand-over files), peak memory (maximum resident set, from wait4), the I/O floor and the
ratio of the wall time to it. Times are medians of --runs runs (default 3).

The I/O floor is measured in the same run on the same bytes: `cat` of the
structure file to /dev/null plus `dd conv=fsync` of as many bytes as the run
wrote, each after a `sync`. Only the standard library of Python is used.

Options:
    --program PATH   the program (default: build-bench/bin/korvat-input,
                     else build/bin/korvat-input, beside this script's folder)
    --models DIR     where the models are kept (default /tmp/korvat-run-table)
    --nodes LIST     comma-separated node counts among 1e3,1e4,2e4,1e5,1e6
    --forms LIST     end,incidence (default both)
    --kinds LIST     C,S (complete, short; default both)
    --runs N         runs per row, the median is shown (default 3)
    --option OPT     an option given to the program before its arguments
                     (repeatable), e.g. --option=--no-model-check
    --threads LIST   comma-separated thread counts (KORVAT_THREADS) for each
                     model and listing kind (default: the machine's cores);
                     with more than one, each row also gives its wall time
                     as a ratio to the first count's (the scaling table)

The thread count of every row is in its "threads" column; the load average
of the machine is printed at the start and the end (the figures of a shared
machine are only as good as it was quiet).
"""

import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

# Grid sides (nx, ny, nz) for each node count.
GRIDS = {
    "1e3": (10, 10, 10),
    "1e4": (25, 20, 20),
    "2e4": (25, 25, 32),
    "1e5": (50, 50, 40),
    "1e6": (100, 100, 100),
}


def node_at(nx, ny, x, y, z):
    return 1 + x + nx * (y + ny * z)


def number_elements(nx, ny, nz):
    """Element numbers of the bars leaving each node along +X, +Y, +Z (0 where
    the grid ends), numbered node by node."""
    nn = nx * ny * nz
    along = [[0] * (nn + 1) for _ in range(3)]
    count = 0
    for z in range(nz):
        for y in range(ny):
            for x in range(nx):
                n = node_at(nx, ny, x, y, z)
                if x + 1 < nx:
                    count += 1
                    along[0][n] = count
                if y + 1 < ny:
                    count += 1
                    along[1][n] = count
                if z + 1 < nz:
                    count += 1
                    along[2][n] = count
    return along, count


def write_grid(path, nx, ny, nz, incidence):
    """The structure file of the grid: supports on the bottom layer, the
    coordinates, the topology in the form asked for, one element group, one
    material type (the same text as bench/space_grid.h writes)."""
    along, count = number_elements(nx, ny, nz)
    nn = nx * ny * nz
    form = "incidence lists" if incidence else "end nodes"
    out = [f"Space grid {nx} x {ny} x {nz}, {form}\n",
           f"{nn} {count} 3 {'0 6' if incidence else '1 0'}\n",
           f"1 {nx * ny} 1 1 1\nEND OF RESTRAINTS\nEND OF ELASTIC SUPPORTS\nm\nm2\nkN\nCOORDINATES\n"]
    for z in range(nz):
        for y in range(ny):
            out.append("".join(f"{node_at(nx, ny, x, y, z)} {x}.5 {y}.25 {z}.75\n" for x in range(nx)))
    out.append("END OF COORDINATES\n")
    step = (1, nx, nx * ny)
    for z in range(nz):
        lines = []
        for y in range(ny):
            for x in range(nx):
                n = node_at(nx, ny, x, y, z)
                if incidence:
                    # Odd slots: bars ending in the node; even slots: bars starting in it.
                    before = (n - 1 if x > 0 else 0, n - nx if y > 0 else 0, n - nx * ny if z > 0 else 0)
                    slots = []
                    for d in range(3):
                        slots.append(along[d][before[d]] if before[d] else 0)
                        slots.append(along[d][n])
                    lines.append(f"{n} " + " ".join(map(str, slots)) + "\n")
                else:
                    for d in range(3):
                        e = along[d][n]
                        if e:
                            lines.append(f"{e} {n} {n + step[d]}\n")
        out.append("".join(lines))
    out.append(f"END OF TOPOLOGY\n1 {count} 0.0032 0.0\nEND OF GROUPS\n")
    out.append(f"1 {count} 7.85 2.1E8 355000. 510000. 0.0 0.0\nEND OF MATERIALS\n")
    tmp = path + ".part"
    with open(tmp, "w", newline="\n") as f:
        f.write("".join(out))
    os.replace(tmp, path)
    return count


def model(models, key, incidence):
    """The model's path and element count, generated when missing."""
    nx, ny, nz = GRIDS[key]
    path = os.path.join(models, f"grid{key}{'n' if incidence else 'e'}.dat")
    if not os.path.exists(path):
        print(f"generating {path}", file=sys.stderr)
        write_grid(path, nx, ny, nz, incidence)
    with open(path) as f:
        f.readline()
        elements = int(f.readline().split()[1])
    return path, nx * ny * nz, elements


def sync():
    subprocess.run(["sync"], check=True)


def run_program(program, input_path, kind, options=(), threads=None):
    """One run in a fresh suite folder; wall and processor seconds, peak MiB,
    bytes written (listing and working folder) and the exit status."""
    suite = tempfile.mkdtemp(prefix="korvat-run-table-")
    try:
        os.makedirs(os.path.join(suite, "bin"))
        prog = os.path.join(suite, "bin", "korvat-input")
        shutil.copy2(program, prog)
        listing = os.path.join(suite, "grid.rez")
        args = [prog, *options, input_path, listing, kind, "English"]
        sync()
        with open(os.devnull, "rb") as devnull_in, open(os.devnull, "wb") as devnull_out:
            start = time.perf_counter()
            env = dict(os.environ)
            if threads is not None:
                env["KORVAT_THREADS"] = str(threads)
            p = subprocess.Popen(args, stdin=devnull_in, stdout=devnull_out, stderr=subprocess.PIPE, env=env)
            _, status, usage = os.wait4(p.pid, 0)
            wall = time.perf_counter() - start
        p.returncode = os.waitstatus_to_exitcode(status)
        err = p.stderr.read().decode(errors="replace")
        p.stderr.close()
        written = 0
        for name in (listing, os.path.join(suite, "grid.svg")):
            written += os.path.getsize(name) if os.path.exists(name) else 0
        work = os.path.join(suite, "work")
        for root, _, files in os.walk(work):
            written += sum(os.path.getsize(os.path.join(root, f)) for f in files)
        cpu = usage.ru_utime + usage.ru_stime
        return wall, cpu, usage.ru_maxrss / 1024.0, written, p.returncode, err
    finally:
        shutil.rmtree(suite, ignore_errors=True)


def io_floor(input_path, output_bytes):
    """Seconds to read the input (cat to /dev/null) plus to write and sync as
    many bytes as the run wrote (dd conv=fsync), each after a sync."""
    sync()
    start = time.perf_counter()
    subprocess.run(["cat", input_path], stdout=subprocess.DEVNULL, check=True)
    read = time.perf_counter() - start
    target = tempfile.NamedTemporaryFile(prefix="korvat-floor-", delete=False)
    target.close()
    try:
        mib = max(1, (output_bytes + (1 << 20) - 1) >> 20)
        sync()
        start = time.perf_counter()
        subprocess.run(["dd", "if=/dev/zero", f"of={target.name}", "bs=1M", f"count={mib}", "conv=fsync"],
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)
        write = time.perf_counter() - start
    finally:
        os.unlink(target.name)
    return read + write


def default_program():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    for build in ("build-bench", "build"):
        p = os.path.join(root, build, "bin", "korvat-input")
        if os.path.exists(p):
            return p
    return os.path.join(root, "build-bench", "bin", "korvat-input")


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--program", default=default_program())
    ap.add_argument("--models", default=os.path.join(tempfile.gettempdir(), "korvat-run-table"))
    ap.add_argument("--nodes", default="1e3,1e4,1e5,1e6")
    ap.add_argument("--forms", default="end,incidence")
    ap.add_argument("--kinds", default="C,S")
    ap.add_argument("--runs", type=int, default=3)
    ap.add_argument("--option", action="append", default=[])
    ap.add_argument("--threads", default=str(os.cpu_count() or 1))
    a = ap.parse_args()
    thread_counts = [int(t) for t in a.threads.split(",")]
    if not os.path.exists(a.program):
        sys.exit(f"{a.program}: no such program; build it first (cmake --preset bench && cmake --build --preset bench)")
    os.makedirs(a.models, exist_ok=True)

    print(" ".join(["program", a.program, *a.option]) + f", medians of {a.runs} run(s), "
          f"threads {a.threads} of {os.cpu_count()} cores")
    print(f"load average at the start: {' '.join(f'{x:.2f}' for x in os.getloadavg())}")
    header = ("nodes", "elements", "form", "list", "threads", "wall s", "cpu s", "in MB/s", "out MB", "peak MiB",
              "floor s", "ratio")
    if len(thread_counts) > 1:
        header += (f"x {thread_counts[0]} thr",)
    print("| " + " | ".join(header) + " |")
    print("|" + "|".join("---:" if h not in ("form", "list") else "---" for h in header) + "|")
    for key in a.nodes.split(","):
        for form in a.forms.split(","):
            incidence = form.startswith("inc")
            path, nodes, elements = model(a.models, key, incidence)
            in_bytes = os.path.getsize(path)
            for kind in a.kinds.split(","):
                first_wall = None
                for threads in thread_counts:
                    walls, cpus, peaks, floors = [], [], [], []
                    written = 0
                    for _ in range(a.runs):
                        wall, cpu, peak, written, status, err = run_program(a.program, path, kind, a.option, threads)
                        if status != 0:
                            sys.exit(f"{path}: the program ended with status {status}\n{err}")
                        walls.append(wall)
                        cpus.append(cpu)
                        peaks.append(peak)
                        floors.append(io_floor(path, written))
                    wall = statistics.median(walls)
                    floor = statistics.median(floors)
                    first_wall = wall if first_wall is None else first_wall
                    row = (f"{nodes}", f"{elements}", "end nodes" if not incidence else "incidence",
                           "complete" if kind.upper().startswith("C") else "short", f"{threads}", f"{wall:.3f}",
                           f"{statistics.median(cpus):.2f}", f"{in_bytes / 1e6 / wall:.0f}", f"{written / 1e6:.1f}",
                           f"{max(peaks):.0f}", f"{floor:.3f}", f"{wall / floor:.1f}")
                    if len(thread_counts) > 1:
                        row += (f"{wall / first_wall:.2f}",)
                    print("| " + " | ".join(row) + " |", flush=True)
    print(f"load average at the end: {' '.join(f'{x:.2f}' for x in os.getloadavg())}")


if __name__ == "__main__":
    main()
