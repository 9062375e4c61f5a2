#!/usr/bin/env python3
"""The man page and the bash completion against the program they describe.

usage: packaging_test.py PROGRAM SOURCE_DIR

The man page renders without a warning (groff -man -ww), has the sections a
user looks for, carries the program's version, and lists the same options as
--help (in both languages); the completion offers those options and completes
files, list types and languages by position.
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile

PROGRAM, SOURCE = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
MAN = os.path.join(SOURCE, "packaging", "korvat-input.1")
COMPLETION = os.path.join(SOURCE, "packaging", "completion.bash")
failures = []


def check(ok, what):
    if not ok:
        failures.append(what)


def options_in(text):
    """The option names in a text: --word(-word)* and -h, without values."""
    return set(re.findall(r"(?<![\w-])(--[a-z][a-z-]*|-h)(?![\w.-])", text))


def help_section(lang):
    """The options section of --help: from its heading to the next heading
    (a line that does not begin with a blank)."""
    env = dict(os.environ, LANG=lang)
    out = subprocess.run([PROGRAM, "--help"], capture_output=True, text=True, env=env, check=True).stdout
    m = re.search(r"^(Options|Optiuni):\n((?:[ ].*\n)+)", out, re.M)
    check(m is not None, f"--help ({lang}) has no options section")
    return m.group(2) if m else ""


def help_options(lang):
    return options_in(help_section(lang))


def help_values(lang, name, is_list):
    """The values --help gives an option: the words after the last ": " of
    its entry for a list of values (KIND[,KIND...]), else every NAME=value
    the section writes."""
    section = help_section(lang)
    if not is_list:
        # NAME=value, or NAME=one|other.
        return {v for vs in re.findall(re.escape(name) + r"=([a-z][a-z|-]*)", section) for v in vs.split("|")}
    entry = re.search(r"^  " + re.escape(name) + r"\b.*\n((?:   .*\n)*)", section, re.M)
    check(entry is not None, f"--help ({lang}) has no entry for {name}")
    if not entry:
        return set()
    text = " ".join(entry.group(0).split())
    return {v.strip() for v in text.rsplit(": ", 1)[-1].split(",")}


man = open(MAN, encoding="utf-8").read()

# Renders without a warning.
groff = shutil.which("groff")
if groff:
    r = subprocess.run([groff, "-man", "-ww", "-z", MAN], capture_output=True, text=True)
    check(r.returncode == 0 and r.stderr == "", f"groff -man -ww: {r.returncode} {r.stderr}")
elif os.environ.get("CI") == "true":
    check(False, "groff is missing (it must run in CI)")

# The sections, and the version of the program.
sections = re.findall(r'^\.SH "?([A-Z ]+?)"?$', man, re.M)
for name in ["NAME", "SYNOPSIS", "DESCRIPTION", "ARGUMENTS", "OPTIONS", "FILES", "ENVIRONMENT",
             "EXIT STATUS", "EXAMPLES", "SEE ALSO"]:
    check(name in sections, f"man page: no section {name}")
version = subprocess.run([PROGRAM, "--version"], capture_output=True, text=True, check=True).stdout.split()[-1]
th = re.search(r"^\.TH .*$", man, re.M).group(0)
check(f'"korvat-input {version}"' in th, f"man page: {th!r} does not carry version {version}")

# The options of the OPTIONS section, as groff writes them (\- is a dash).
body = re.search(r"^\.SH OPTIONS\n(.*?)^\.SH ", man, re.M | re.S).group(1).replace("\\-", "-")
body = re.sub(r"\\f[BIRP]", "", body)
man_options = options_in(body)
for lang in ["C", "ro_RO.UTF-8"]:
    shown = help_options(lang)
    check(shown == man_options, f"--help ({lang}) lists {sorted(shown)}, the man page {sorted(man_options)}")
check("--diagnostics" in man_options and "--version" in man_options, f"options read: {sorted(man_options)}")


# The one list of options and values the completion reads, against --help:
# the same options, and for each option that takes values the same values.
r = subprocess.run(["bash", "-c", f"source {COMPLETION!r}; printf '%s\\n' \"${{_korvat_input_options[@]}}\""],
                   capture_output=True, text=True)
check(r.returncode == 0, f"the completion's list of options: {r.stderr}")
entries = [line for line in r.stdout.split("\n") if line]
listed = {e.split("=")[0] for e in entries}
for lang in ["C", "ro_RO.UTF-8"]:
    shown = help_options(lang)
    check(listed - {"--"} == shown, f"the completion lists {sorted(listed)}, --help ({lang}) {sorted(shown)}")
    for e in entries:
        if "=" not in e:
            continue
        name, values = e.split("=", 1)
        is_list = values.startswith(",")
        mine = set(values.lstrip(",").split())
        given = help_values(lang, name, is_list)
        check(mine == given, f"the completion offers {sorted(mine)} for {name}=, --help ({lang}) {sorted(given)}")


# The completion, run by bash on the words of a command line.
def complete(words, folder):
    script = (f"source {COMPLETION!r}\n"
              f"COMP_WORDS=({' '.join(repr(w) for w in words)}); COMP_CWORD={len(words) - 1}\n"
              "_korvat_input; printf '%s\\n' \"${COMPREPLY[@]}\"\n")
    r = subprocess.run(["bash", "-c", script], capture_output=True, text=True, cwd=folder)
    check(r.returncode == 0, f"completion of {words}: {r.stderr}")
    return set(line for line in r.stdout.split("\n") if line)


with tempfile.TemporaryDirectory() as folder:
    for name in ["bridge.dat", "roof.DAT", "notes.txt"]:
        open(os.path.join(folder, name), "w").close()
    os.mkdir(os.path.join(folder, "models"))
    offered = complete(["korvat-input", "-"], folder)
    check(man_options - {"--"} <= {o.split("=")[0] for o in offered},
          f"completion offers {sorted(offered)} for '-'")
    cases = [
        (["korvat-input", ""], {"bridge.dat", "roof.DAT", "models"}),
        (["korvat-input", "--v"], {"--version", "--vtk"}),
        (["korvat-input", "--no-model-check=tw"], {"--no-model-check=twice"}),
        (["korvat-input", "--no-model-check=twice,un"],
         {"--no-model-check=twice,unjoined", "--no-model-check=twice,unsupported"}),
        (["korvat-input", "a.dat", "b.rez", "c"], {"complete"}),
        (["korvat-input", "--vtk", "a.dat", "b.rez", "s"], {"short"}),  # options take no place
        (["korvat-input", "a.dat", "b.rez", "complete", "R"], {"Romanian"}),
        (["korvat-input", "a.dat", "b.rez", "complete", ""], {"English", "Romanian"}),
        (["korvat-input", "--", "-x.dat", "b.rez", "co"], {"complete"}),  # after --, a name
    ]
    for words, expected in cases:
        got = {g.rstrip("/") for g in complete(words, folder)}
        check(got == expected, f"completion of {words}: {sorted(got)}, expected {sorted(expected)}")

for f in failures:
    print("FAIL:", f)
sys.exit(1 if failures else 0)
