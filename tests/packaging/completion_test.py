#!/usr/bin/env python3
"""The bash completion in a real interactive bash, which splits the line itself.

usage: completion_test.py SOURCE_DIR

An interactive bash on a pseudo-terminal loads bash-completion and the
completion file; korvat-input is a shell function there that prints the words
it is given. Each case types a command line, asks readline to insert every
completion it has (insert-completions) or to complete it (TAB), and runs the
line: the words printed are what a user would see on the line. So bash splits
the words at "=" (COMP_WORDBREAKS) as it does for a user, and the completion
has to cope with it. The cases run again with "=" taken out of
COMP_WORDBREAKS, as some users set it.
"""
import fcntl
import os
import pty
import re
import select
import struct
import sys
import tempfile
import termios
import time

SOURCE = os.path.abspath(sys.argv[1])
COMPLETION = os.path.join(SOURCE, "packaging", "completion.bash")
BASH_COMPLETION = "/usr/share/bash-completion/bash_completion"
failures = []

if not os.path.isfile(BASH_COMPLETION):
    if os.environ.get("CI") == "true":
        print(f"FAIL: {BASH_COMPLETION} is missing (the package bash-completion must be installed in CI)")
        sys.exit(1)
    print(f"SKIP: {BASH_COMPLETION} is missing")
    sys.exit(0)

# The kinds, in readline's sorted order, as the completion's one list of
# options gives them (the packaging test holds that list against --help).
with open(COMPLETION) as f:
    KINDS = sorted(re.search(r'"--no-model-check=,([a-z -]+)"', f.read()).group(1).split())

# (typed, keys, the line as it is run). "\x18i" inserts every completion
# readline gets (in its sorted order), "\t" completes. Where bash splits at
# "=", it replaces the value alone; where it does not, the whole word: a
# second line gives what is run then, when it differs.
CASES = [
    ("korvat-input --no-model-check=", "\x18i", "korvat-input --no-model-check=" + " ".join(KINDS),
     "korvat-input " + " ".join("--no-model-check=" + k for k in KINDS)),
    # A kind given is not offered again.
    ("korvat-input --no-model-check=near,", "\x18i",
     "korvat-input --no-model-check=" + " ".join("near," + k for k in KINDS if k != "near"),
     "korvat-input " + " ".join("--no-model-check=near," + k for k in KINDS if k != "near")),
    ("korvat-input --no-model-check=near,un", "\x18i",
     "korvat-input --no-model-check=near,unjoined near,unsupported",
     "korvat-input --no-model-check=near,unjoined --no-model-check=near,unsupported"),
    ("korvat-input --no-model-check=near,on-bar,lon", "\t", "korvat-input --no-model-check=near,on-bar,long-bar", None),
    ("korvat-input --no-model-check=mec", "\t", "korvat-input --no-model-check=mechanism", None),
    ("korvat-input --diagnostics=", "\x18i", "korvat-input --diagnostics=json text",
     "korvat-input --diagnostics=json --diagnostics=text"),
    ("korvat-input --diagnostics=j", "\t", "korvat-input --diagnostics=json", None),
    # An option's name first, its value after it.
    ("korvat-input --di", "\tt\t", "korvat-input --diagnostics=text", None),
    # The option's value takes no place among the names.
    ("korvat-input --diagnostics=json --no-model-check=near a.dat b.rez c", "\t",
     "korvat-input --diagnostics=json --no-model-check=near a.dat b.rez complete", None),
    ("korvat-input --diagnostics=json a.dat b.rez complete R", "\t",
     "korvat-input --diagnostics=json a.dat b.rez complete Romanian", None),
    ("korvat-input --v", "\x18i", "korvat-input --version --vtk", None),
]


class Shell:
    """An interactive bash on a pseudo-terminal."""

    def __init__(self, rc, folder):
        env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "HOME": folder, "TERM": "dumb", "LC_ALL": "C",
               "INPUTRC": os.path.join(folder, "inputrc")}
        self.pid, self.fd = pty.fork()
        if self.pid == 0:
            os.chdir(folder)
            os.execvpe("bash", ["bash", "--noprofile", "--rcfile", rc, "-i"], env)
        # Wide enough that no line wraps.
        fcntl.ioctl(self.fd, termios.TIOCSWINSZ, struct.pack("HHHH", 50, 1000, 0, 0))
        self.seen = ""
        self.wait_for(re.compile(r"READY\r?\n"))

    def read(self, timeout):
        ready, _, _ = select.select([self.fd], [], [], timeout)
        if not ready:
            return False
        try:
            self.seen += os.read(self.fd, 65536).decode("utf-8", "replace")
        except OSError:
            return False
        return True

    def wait_for(self, pattern, timeout=10.0):
        end = time.monotonic() + timeout
        while time.monotonic() < end:
            m = pattern.search(self.seen)
            if m:
                self.seen = self.seen[m.end():]
                return m
            self.read(0.1)
        return None

    def send(self, keys):
        os.write(self.fd, keys.encode())

    def close(self):
        self.send("exit\n")
        end = time.monotonic() + 5
        while time.monotonic() < end:
            pid, _ = os.waitpid(self.pid, os.WNOHANG)
            if pid:
                return
            self.read(0.1)
        os.kill(self.pid, 9)
        os.waitpid(self.pid, 0)


LINE = re.compile(r"LINE<([^>\r\n]*)>\r?\n")

with tempfile.TemporaryDirectory() as folder:
    with open(os.path.join(folder, "inputrc"), "w") as f:
        f.write('set show-all-if-ambiguous off\nset completion-query-items 0\nset page-completions off\n'
                'set bell-style none\nset enable-bracketed-paste off\n"\\C-xi": insert-completions\n')
    rc = os.path.join(folder, "rc")
    with open(rc, "w") as f:
        f.write(f"PS1='$ '\nHISTFILE=/dev/null\n"
                f"source {BASH_COMPLETION!r}\nsource {COMPLETION!r}\n"
                "korvat-input() { printf 'LINE<korvat-input %s>\\n' \"$*\"; }\n"
                "echo READY\n")
    shell = Shell(rc, folder)
    try:
        for breaks in ["as bash sets them", "without ="]:
            if breaks == "without =":
                shell.send("COMP_WORDBREAKS=${COMP_WORDBREAKS//=}; echo SET\n")
                shell.wait_for(re.compile(r"^SET\r?\n", re.M))
            for typed, keys, split, whole in CASES:
                expected = whole if whole and breaks == "without =" else split
                shell.send(typed)
                for key in keys:
                    shell.send(key)
                    time.sleep(0.15)  # readline takes each key in turn
                shell.send("\n")
                m = shell.wait_for(LINE)
                got = m.group(1).rstrip() if m else "(nothing: the shell did not answer)"
                if got != expected:
                    failures.append(f"COMP_WORDBREAKS {breaks}: {typed!r} + {keys!r} gives {got!r}, "
                                    f"expected {expected!r}")
    finally:
        shell.close()

for f in failures:
    print("FAIL:", f)
sys.exit(1 if failures else 0)
