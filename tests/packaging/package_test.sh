#!/usr/bin/env bash
# The Debian package as a user of a Debian-like system meets it: installed with
# apt-get, a bundled example run by an ordinary user (a new one, with a home
# folder and no variable set), the listing, the drawing and the working folder
# checked, the program seen not to write under /usr even as root, then the
# package removed and nothing it installed left behind.
#
# usage (as root, in a throwaway machine such as CI): package_test.sh DEB SOURCE_DIR
set -euo pipefail
deb=$(realpath "$1")
source_dir=$(realpath "$2")
expected=$source_dir/tests/e2e_cases/bridge_en_short
fail() { echo "package test: $*" >&2; exit 1; }
[ "$(id -u)" = 0 ] || fail "must run as root"

user=korvat-pkg-$$
scratch=$(mktemp -d)
cleanup() {
  userdel -r "$user" >/dev/null 2>&1 || true
  rm -rf "$scratch"
}
trap cleanup EXIT

# What is there before: every folder under /usr, so that the removal can be
# checked against it.
find /usr -xdev -type d | sort >"$scratch/dirs-before"

export DEBIAN_FRONTEND=noninteractive
apt-get install -y -qq -o DPkg::Lock::Timeout=600 "$deb" >/dev/null
dpkg -L korvat-input | sort >"$scratch/installed"
command -v korvat-input >/dev/null || fail "korvat-input is not on PATH"
for f in /usr/bin/korvat-input /usr/share/man/man1/korvat-input.1.gz \
         /usr/share/doc/korvat-input/copyright /usr/share/doc/korvat-input/changelog.Debian.gz \
         /usr/share/doc/korvat-input/errors.md /usr/share/bash-completion/completions/korvat-input \
         /usr/share/korvat-input/examples/bridge.dat; do
  grep -qx "$f" "$scratch/installed" || fail "$f is not in the package"
done
# Nothing but bin/ and share/ under the prefix.
if grep -v -e '^/usr/bin' -e '^/usr/share' -e '^/\.$' -e '^/usr$' "$scratch/installed"; then
  fail "the package installs outside /usr/bin and /usr/share"
fi

# An ordinary user, with a home folder, runs an example from a folder of
# their own, with nothing but the usual environment.
useradd -m -s /bin/bash "$user"
home=$(getent passwd "$user" | cut -d: -f6)
as_user() {
  setpriv --reuid="$user" --regid="$user" --init-groups \
    env -i HOME="$home" USER="$user" PATH=/usr/bin:/bin LANG=C.UTF-8 bash -c "$1"
}
touch "$scratch/stamp"
as_user "mkdir -p ~/models && cd ~/models && cp /usr/share/korvat-input/examples/bridge.dat . &&
         korvat-input bridge.dat bridge.rez short english </dev/null >console.txt 2>errors.txt" ||
  fail "the run ended with status $?: $(cat "$home/models/errors.txt")"
models=$home/models
suite=$home/.local/share/korvat
# The listing as the end-to-end case has it, but for the time stamps.
mask() { sed -e 's/Date: .*Time: .*/Date+Time/' -e 's/Execution Time : .*/Execution Time/' "$1"; }
diff <(mask "$expected/listing.rez") <(mask "$models/bridge.rez") || fail "the listing differs"
python3 -c 'import sys, xml.etree.ElementTree as t; r = t.parse(sys.argv[1]).getroot(); assert r.tag.endswith("svg")' \
  "$models/bridge.svg" || fail "the drawing is not an SVG document"
# The working folder in the user's data folder, with the examples beside it.
for f in x0.UNF nei.UNF teta.UNF COMKOR.DAT kor32.pst LAST_RUN.DAT; do
  [ -s "$suite/work/bridge/$f" ] || fail "$suite/work/bridge/$f is missing"
done
cmp "$expected/kor32.pst" "$suite/work/bridge/kor32.pst" || fail "kor32.pst differs"
[ "$(cat "$suite/work_dir.dat")" = "$suite/work/bridge" ] || fail "work_dir.dat: $(cat "$suite/work_dir.dat")"
cmp /usr/share/korvat-input/examples/roof.dat "$suite/Dat/roof.dat" || fail "the examples are not in $suite/Dat"
grep -q "note: the suite folder \"$suite\" is created" "$models/errors.txt" || fail "no note: $(cat "$models/errors.txt")"
# The second run: the note no more; standard error has only the summary.
as_user "cd ~/models && korvat-input bridge.dat bridge.rez short english </dev/null >/dev/null 2>errors.txt" ||
  fail "the second run failed"
! grep -q "is created" "$models/errors.txt" || fail "the note came again"

# Root too works in its own data folder, never under the prefix.
(cd "$scratch" && cp /usr/share/korvat-input/examples/roof.dat . &&
  env -i HOME="$scratch/root-home" PATH=/usr/bin:/bin korvat-input roof.dat </dev/null >/dev/null 2>&1) ||
  fail "the run as root failed"
[ -s "$scratch/root-home/.local/share/korvat/work/roof/kor32.pst" ] || fail "root's run did not work in its data folder"
# (Only the package's own folders are looked at: other programs may be
# installed meanwhile.)
written=$(find /usr/bin /usr/share/korvat-input /usr/share/doc/korvat-input -newer "$scratch/stamp" -print | head)
[ -z "$written" ] || fail "written under /usr: $written"
for f in /usr/Dat /usr/work /usr/work_dir.dat /usr/bin/work_dir.dat; do
  [ ! -e "$f" ] || fail "written under /usr: $f"
done

# Removed, nothing of it is left: no file, no folder that was not there before.
apt-get purge -y -qq -o DPkg::Lock::Timeout=600 korvat-input >/dev/null
while read -r f; do
  if [ -e "$f" ] && ! [ -d "$f" ]; then fail "left after removal: $f"; fi
done <"$scratch/installed"
find /usr -xdev -type d | sort >"$scratch/dirs-after"
# (Folders that another program installed meanwhile are not ours: only those
# the package listed count.)
left=$(comm -13 "$scratch/dirs-before" "$scratch/dirs-after" | grep -Fx -f "$scratch/installed" || true)
[ -z "$left" ] || fail "folders left after removal: $left"
! dpkg -s korvat-input >/dev/null 2>&1 || dpkg -s korvat-input | grep -q "deinstall" || fail "still installed"
echo "package test: installed, run by $user and by root, removed: all well"
