#!/usr/bin/env python3
"""Every end-to-end case run as korvat-input.exe under Wine.

The cases are those of tests/run/e2e_test.cpp (read from its kCases table, so
there is one list of them). Each runs in a fresh suite folder (bin\\ with the
program, Dat\\ with the structure file), with standard input redirected, as a
script runs it. The listing, the console, standard error, COMKOR.DAT and
kor32.pst must equal the case's expected files once these are given their
Windows form by windows_form() below, the one mapping from the Linux bytes to
the Windows ones. The clock is the real one here, so the time stamps and the
execution time are masked on both sides.

With --linux-program, the same run of the Linux build must give record files
(x0.UNF, nei.UNF, teta.UNF) byte-identical to the Windows build's. With
--read-unf, the Fortran reader of the hand-over (built on Linux, as in
tests/handover) reads the record files and COMKOR.DAT of a run of the Windows
build on each example and must read what tests/handover/expected holds.

usage: e2e_wine.py --exe korvat-input.exe --source <source folder>
                   [--linux-program korvat-input] [--read-unf read_unf]
"""
import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile

WINE = os.environ.get("KORVAT_WINE", "wine")


def windows_path(posix_path):
    """A path of this machine as the Windows program sees it under Wine: the
    drive Z: is the root folder, and "\\" separates the folders."""
    return "Z:" + posix_path.replace("/", "\\")


def windows_form(linux_bytes, suite_posix):
    """The bytes the Windows build writes where the Linux build writes
    `linux_bytes`, in the expected files' notation ("<suite>" for the suite
    folder): "<suite>" and the path after it in the Windows form of the test's
    suite folder (its drive letter, "\\" between folders), and every line
    ended by CR LF. Every other byte is the same."""
    text = linux_bytes.decode("latin-1")
    suite = windows_path(suite_posix)
    text = re.sub(r"<suite>([^\s\"']*)", lambda m: suite + m.group(1).replace("/", "\\"), text)
    return text.replace("\n", "\r\n").encode("latin-1")


# The time stamp block's date and time, and the execution time's F10.2.
STAMP = re.compile(rb"Date: \d\d-\d\d-\d{4}          Time: \d\d:\d\d:\d\d\.\d\d")
ELAPSED = re.compile(rb"(Execution Time :|Timp de executie :)[ 0-9.\-]{10}")


def masked(data):
    data = STAMP.sub(b"Date: <date>          Time: <time>", data)
    return ELAPSED.sub(rb"\1<elapsed>", data)


def e2e_cases(source):
    """(name, example, more arguments, box lines, input file, status) of
    every case of the in-process end-to-end test."""
    text = open(os.path.join(source, "tests", "run", "e2e_test.cpp"), encoding="utf-8").read()
    table = text[text.index("const E2eCase kCases[]"):]
    table = table[:table.index("};")]
    boxes = {"kBoxEn": ["ERRORS in input data (Geometry File).", " Check with Output File."],
             "kBoxRo": ["ERORI in datele de intrare (Geometry File).", "Vezi fisierul de iesire."],
             "{}": []}
    case = re.compile(r'\{"([^"]+)", "([^"]+)", \{([^}]*)\}, (kBoxEn|kBoxRo|\{\}), "([^"]*)", (\d+)\}')
    found = []
    for m in case.finditer(table):
        args = re.findall(r'"([^"]*)"', m.group(3))
        found.append((m.group(1), m.group(2), args, boxes[m.group(4)], m.group(5), int(m.group(6))))
    if not found:
        raise SystemExit("no cases found in e2e_test.cpp")
    return found


def read(path):
    with open(path, "rb") as f:
        return f.read()


def run(command, cwd):
    with open(os.devnull, "rb") as nothing:
        return subprocess.run(command, stdin=nothing, capture_output=True, cwd=cwd, timeout=120)


def new_suite(top, name, structure, example):
    suite = os.path.join(top, name)
    os.makedirs(os.path.join(suite, "bin"))
    os.makedirs(os.path.join(suite, "Dat"))
    shutil.copyfile(structure, os.path.join(suite, "Dat", example + ".dat"))
    return suite


def run_windows(exe, suite, example, more):
    program = os.path.join(suite, "bin", "korvat-input.exe")
    shutil.copyfile(exe, program)
    dat = windows_path(os.path.join(suite, "Dat", example + ".dat"))
    rez = windows_path(os.path.join(suite, "Dat", example + ".rez"))
    return run([WINE, program, dat] + [rez if a == "<rez>" else a for a in more], suite)


def check_case(args, top, case, failures):
    name, example, more, box, given, status = case
    structure = (os.path.join(args.source, "tests", "e2e_cases", given) if given
                 else os.path.join(args.source, "examples", example + ".dat"))
    suite = new_suite(top, name, structure, example)
    done = run_windows(args.exe, suite, example, more)
    if done.returncode != status:
        failures.append(f"{name}: exit status {done.returncode}, not {status}: {done.stderr[-2000:]!r}")
        return
    expected_dir = os.path.join(args.source, "tests", "e2e_cases", name)
    work = os.path.join(suite, "work", example)
    # Without a person at the console the message box goes to standard error
    # after the diagnostics and before their summary line, as on Linux.
    box_lines = b"".join(line.encode() + b"\n" for line in ([""] + ["INPUT Message"] + box)) if box else b""
    diagnostics = read(os.path.join(expected_dir, "diagnostics.txt"))
    summary = diagnostics.rfind(b"\n", 0, len(diagnostics) - 1) + 1
    diagnostics = diagnostics[:summary] + box_lines + diagnostics[summary:]
    compared = [
        ("listing.rez", read(os.path.join(expected_dir, "listing.rez")), os.path.join(suite, "Dat", example + ".rez")),
        ("console.txt", read(os.path.join(expected_dir, "console.txt")), done.stdout),
        ("standard error", diagnostics, done.stderr),
        ("COMKOR.DAT", read(os.path.join(expected_dir, "COMKOR.DAT")), os.path.join(work, "COMKOR.DAT")),
        ("kor32.pst", read(os.path.join(expected_dir, "kor32.pst")), os.path.join(work, "kor32.pst")),
    ]
    for what, linux, actual in compared:
        if isinstance(actual, str):
            # A file the run did not get to write is held as empty, as in
            # the in-process test.
            actual = read(actual) if os.path.exists(actual) else b""
        want = masked(windows_form(linux, suite))
        got = masked(actual)
        if got != want:
            at = next((i for i, (x, y) in enumerate(zip(got, want)) if x != y), min(len(got), len(want)))
            failures.append(f"{name}: {what} differs from byte {at}:\n--- expected\n{want[at - 200:at + 200]!r}\n"
                            f"--- written\n{got[at - 200:at + 200]!r}")
    if args.linux_program and status == 0:
        check_record_files(args, top, case, work, failures)


def check_record_files(args, top, case, work, failures):
    """The record files of the Windows build equal the Linux build's."""
    name, example, more, _box, given, _status = case
    structure = os.path.join(top, name, "Dat", example + ".dat")
    suite = new_suite(top, name + ".linux", structure, example)
    program = os.path.join(suite, "bin", "korvat-input")
    shutil.copyfile(args.linux_program, program)
    os.chmod(program, 0o755)
    dat = os.path.join(suite, "Dat", example + ".dat")
    rez = os.path.join(suite, "Dat", example + ".rez")
    run([program, dat] + [rez if a == "<rez>" else a for a in more], suite)
    for record in ("x0.UNF", "nei.UNF", "teta.UNF"):
        linux = os.path.join(suite, "work", example, record)
        windows = os.path.join(work, record)
        if not os.path.exists(windows) or read(linux) != read(windows):
            failures.append(f"{name}: {record} of the Windows build differs from the Linux build's")


def check_handover(args, top, failures):
    """The Fortran reader reads the Windows build's hand-over as the
    expected values of tests/handover say."""
    for example in ("bridge", "roof", "cablenet", "errors"):
        suite = new_suite(top, "handover." + example, os.path.join(args.source, "examples", example + ".dat"), example)
        done = run_windows(args.exe, suite, example, ["<rez>", "complete", "english"])
        if done.returncode != 0:
            failures.append(f"handover {example}: exit status {done.returncode}")
            continue
        read_back = run([args.read_unf, os.path.join(suite, "work", example)], suite)
        if read_back.returncode != 0:
            failures.append(f"handover {example}: the Fortran reader failed: {read_back.stdout[-800:]!r}")
            continue
        expected = read(os.path.join(args.source, "tests", "handover", "expected", example + ".txt")).decode()
        # The reader prints the paths of COMKOR.DAT as the Windows build wrote them.
        expected = re.sub(r"<dir>([^\s\"]*)", lambda m: windows_path(suite) + m.group(1).replace("/", "\\"), expected)
        if read_back.stdout.decode("latin-1") != expected:
            failures.append(f"handover {example}: read back\n{read_back.stdout.decode('latin-1')}\nexpected\n{expected}")


def check_code_page(args, top, failures):
    """The paths the later stages read are written in the ANSI code page
    (Windows-1252 for Wine's locale under C.UTF-8): a suite folder named "café"
    gives the byte E9 in work_dir.dat and COMKOR.DAT; one named "lucrări"
    ("ă" has no form there) ends the run with status 1 before any folder is
    made."""
    env = dict(os.environ, LANG="C.UTF-8")
    for variable in ("LC_ALL", "LC_CTYPE"):
        env.pop(variable, None)
    for folder, status in (("café", 0), ("lucrări", 1)):
        suite = new_suite(os.path.join(top, "code page"), folder, os.path.join(args.source, "examples", "bridge.dat"),
                          "bridge")
        program = os.path.join(suite, "bin", "korvat-input.exe")
        shutil.copyfile(args.exe, program)
        with open(os.devnull, "rb") as nothing:
            done = subprocess.run([WINE, program, windows_path(os.path.join(suite, "Dat", "bridge.dat"))],
                                  stdin=nothing, capture_output=True, cwd=suite, env=env, timeout=120)
        if done.returncode != status:
            failures.append(f"code page {folder}: exit status {done.returncode}, not {status}: {done.stderr!r}")
            continue
        ansi = windows_path(suite).encode("cp1252", errors="replace")
        if status == 0:
            work_dir = read(os.path.join(suite, "bin", "work_dir.dat"))
            if work_dir != ansi + b"\\work\\bridge\r\n":
                failures.append(f"code page {folder}: work_dir.dat holds {work_dir!r}")
            if ansi + b"\\Dat\\bridge.dat\r\n" not in read(os.path.join(suite, "work", "bridge", "COMKOR.DAT")):
                failures.append(f"code page {folder}: COMKOR.DAT lacks the input's name in Windows-1252")
        else:
            if b"code page" not in done.stderr or os.path.exists(os.path.join(suite, "work")) or \
                    os.path.exists(os.path.join(suite, "bin", "work_dir.dat")):
                failures.append(f"code page {folder}: not refused before the folders: {done.stderr!r}")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--exe", required=True)
    parser.add_argument("--source", required=True)
    parser.add_argument("--linux-program")
    parser.add_argument("--read-unf")
    parser.add_argument("--only", help="run the cases whose name holds this text")
    args = parser.parse_args()
    for program in ("exe", "source", "linux_program", "read_unf"):
        if getattr(args, program):
            setattr(args, program, os.path.abspath(getattr(args, program)))
    failures = []
    checked = 0
    with tempfile.TemporaryDirectory(prefix="korvat-wine-") as top:
        for case in e2e_cases(args.source):
            if args.only and args.only not in case[0]:
                continue
            check_case(args, top, case, failures)
            checked += 1
        if args.read_unf:
            check_handover(args, top, failures)
        check_code_page(args, top, failures)
    for failure in failures:
        print(failure)
    if failures:
        return 1
    print(f"every case gives its Windows bytes ({checked} cases"
          + (", record files against the Linux build's" if args.linux_program else "")
          + (", read back by the Fortran reader" if args.read_unf else "") + ")")
    return 0


if __name__ == "__main__":
    sys.exit(main())
