#!/usr/bin/env bash
# Builds the Debian package of a build folder and checks it without touching
# this machine's own system:
#   - the package holds exactly the install tree (the one cmake --install
#     makes in a temporary prefix), owned by root, with
#     0644/0755 modes, the program stripped, the control fields filled in;
#   - lintian reports no error;
#   - the desktop entry, the AppStream data and the manual page validate;
#   - unpacked into a temporary root, the program answers --version and shows
#     its window on a private Xvfb display (private HOME and XDG folders),
#     finding the pictures it reads from its data folder (the turntable).
# Usage: scripts/check-package.sh [BUILD_DIR]   (default: build)
# Needs dpkg-dev, lintian, desktop-file-utils, appstream, groff-base, man-db,
# file, Xvfb and xdotool (scripts/install-deps.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/private-xvfb.sh
build=${1:-build}

fail() { echo "check-package: $*" >&2; exit 1; }

work=$(mktemp -d "${TMPDIR:-/tmp}/kalmira-package-XXXXXX")
xvfb_pid=""
program_pid=""
cleanup() {
    [[ -n $program_pid ]] && kill "$program_pid" 2>/dev/null && wait "$program_pid" 2>/dev/null
    [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

echo "== Debian package"
cmake --build "$build" --target package >"$work/cpack.log" 2>&1 || { cat "$work/cpack.log" >&2; fail "cpack failed"; }
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
deb="$build/kalmira_${version}_$(dpkg --print-architecture).deb"
[[ -f $deb ]] || fail "no package $deb"
echo "Checking $deb"

app=pl.debowyprog.Kalmira
expected=(
    usr/bin/kalmira
    usr/share/applications/$app.desktop
    usr/share/doc/kalmira/changelog.gz
    usr/share/doc/kalmira/copyright
    usr/share/icons/hicolor/scalable/apps/$app.svg
    usr/share/man/man1/kalmira.1.gz
    usr/share/metainfo/$app.metainfo.xml
)
for size in 16 24 32 48 64 128 256 512; do
    expected+=("usr/share/icons/hicolor/${size}x${size}/apps/$app.png")
done
for frame in $(seq -w 1 36); do
    expected+=("usr/share/kalmira/i/projekt/animacja/k$frame.jpg" "usr/share/kalmira/i/projekt/animacja/m$frame.jpg")
done

# Contents: exactly these files, everything root:root, 0755 for folders and
# the program, 0644 for the rest.
dpkg-deb --contents "$deb" >"$work/contents"
awk '$1 !~ /^d/ {sub(/^\.\//, "", $6); print $6}' "$work/contents" | sort >"$work/files"
printf '%s\n' "${expected[@]}" | sort >"$work/expected"
diff -u "$work/expected" "$work/files" >&2 || fail "the package's files differ from the install tree (- missing, + extra)"
awk '$2 != "root/root" {print "owner: " $0}
     $1 ~ /^d/ && $1 != "drwxr-xr-x" {print "folder mode: " $0}
     $1 ~ /^-/ && $6 == "./usr/bin/kalmira" && $1 != "-rwxr-xr-x" {print "program mode: " $0}
     $1 ~ /^-/ && $6 != "./usr/bin/kalmira" && $1 != "-rw-r--r--" {print "file mode: " $0}
     $1 !~ /^[-d]/ {print "not a file or folder: " $0}' "$work/contents" >"$work/bad-entries"
[[ -s $work/bad-entries ]] && { cat "$work/bad-entries" >&2; fail "wrong owners or modes"; }

for field in Package Version Architecture Maintainer Section Priority Homepage Depends Description; do
    [[ -n $(dpkg-deb --field "$deb" "$field") ]] || fail "control field $field is empty"
done
[[ $(dpkg-deb --field "$deb" Section) == graphics ]] || fail "section is not graphics"
dpkg-deb --field "$deb" Depends | grep -q libsdl2 || fail "Depends does not name the SDL library"
dpkg-deb --field "$deb" Depends | grep -q fonts-dejavu-core || fail "Depends does not name the fallback font"

# The install rules put the same files into any prefix.
cmake --install "$build" --prefix "$work/tree" >"$work/install.log" 2>&1 ||
    { cat "$work/install.log" >&2; fail "cmake --install failed"; }
(cd "$work/tree" && find . -type f | sed 's|^\./|usr/|' | sort) >"$work/installed"
diff -u "$work/expected" "$work/installed" >&2 || fail "cmake --install gives other files than the package"

# Lintian: errors fail; warnings and notes are shown.
lintian_args=(--display-info)
[[ $(id -u) -eq 0 ]] && lintian_args+=(--allow-root)
lintian_status=0
lintian "${lintian_args[@]}" "$deb" >"$work/lintian" 2>&1 || lintian_status=$?
cat "$work/lintian"
grep -q '^E:' "$work/lintian" && fail "lintian reports errors"
[[ $lintian_status -le 1 ]] || fail "lintian failed (status $lintian_status)"

# The unpacked tree.
root="$work/root"
dpkg-deb -x "$deb" "$root"
file -b "$root/usr/bin/kalmira" | grep -q ', stripped' || fail "the program is not stripped"

out=$(desktop-file-validate "$root/usr/share/applications/$app.desktop" 2>&1) || true
[[ -z $out ]] || { echo "$out" >&2; fail "desktop-file-validate"; }
appstreamcli validate --no-net --pedantic "$root/usr/share/metainfo/$app.metainfo.xml" ||
    fail "appstreamcli validate"
zcat "$root/usr/share/man/man1/kalmira.1.gz" >"$work/kalmira.1"
out=$(groff -man -ww -z "$work/kalmira.1" 2>&1)
[[ -z $out ]] || { echo "$out" >&2; fail "groff warns about the manual page"; }
for locale in C C.UTF-8; do
    out=$(LC_ALL=$locale MANWIDTH=80 man --warnings -l "$root/usr/share/man/man1/kalmira.1.gz" 2>&1 >/dev/null)
    [[ -z $out ]] || { echo "$out" >&2; fail "man warns about the manual page ($locale)"; }
done

# The unpacked program: its version, then its window.
program="$root/usr/bin/kalmira"
[[ $(timeout 10 "$program" --version </dev/null) == "kalmira $version" ]] || fail "--version does not print \"kalmira $version\""

mkdir -m 700 "$work/home" "$work/config" "$work/runtime" "$work/tmp"
start_private_xvfb "$work" || fail "Xvfb did not start"
env -u WAYLAND_DISPLAY HOME="$work/home" XDG_CONFIG_HOME="$work/config" \
    XDG_RUNTIME_DIR="$work/runtime" TMPDIR="$work/tmp" "$program" 2>"$work/program.log" &
program_pid=$!
window=""
for _ in $(seq 200); do
    window=$(xdotool search --onlyvisible --pid "$program_pid" 2>/dev/null | head -n1) || true
    [[ -n $window ]] && break
    kill -0 "$program_pid" 2>/dev/null || { cat "$work/program.log" >&2; fail "the program ended without a window"; }
    sleep 0.05
done
[[ -n $window ]] || { cat "$work/program.log" >&2; fail "no window of the unpacked program within 10 s"; }
echo "The unpacked program shows window $window"
# The project is shown with the window; a chrome whose frames are not found
# says so on stderr.
sleep 1
if grep -F "are left out" "$work/program.log" >&2; then
    fail "the unpacked program does not find its pictures in usr/share/kalmira"
fi
echo "check-package: all checks passed"
