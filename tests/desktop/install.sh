#!/bin/sh
# Usage: install.sh SOURCE_DIR BUILD_DIR
# Installs the build as `make install` does into two prefixes of a scratch
# DESTDIR, checks that the installed desktop entry, AppStream metadata, icons
# and man page are valid and fit together, then removes one prefix with
# `make uninstall` while the other stays whole, then the other: what was there
# before the installs is all that is left.
set -eu
src=$(cd "$1" && pwd)
build=$(cd "$2" && pwd)
prefix=/usr/local
other=/opt/corvantile
scratch=$(mktemp -d)
root=$scratch/root

uninstall() {
    env -u MAKEFLAGS -u MAKELEVEL make -s -C "$src" uninstall DIST_BUILD="$build" DESTDIR="$root" PREFIX="$1"
}
# Also drops the build dir's lists of these installs when a check failed midway.
cleanup() {
    for p in "$prefix" "$other"; do uninstall "$p" >/dev/null 2>&1 || true; done
    rm -rf "$scratch"
}
trap cleanup EXIT

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# The prefix's share/applications was there before, empty: it stays when the
# install's desktop entry goes. The install creates everything else. The first
# prefix is installed twice, as a user reinstalls.
mkdir -p "$root$prefix/share/applications"
n=0
for p in "$prefix" "$other" "$prefix"; do
    n=$((n + 1))
    DESTDIR=$root "$src/tools/install-tree" install "$build" "$p" >"$scratch/install.log" 2>&1 ||
        { cat "$scratch/install.log"; exit 1; }
    cp "$build/install_manifest.txt" "$scratch/files.$n"
done
share=$root$prefix/share

# The program itself, and the file CMake reports for each install.
[ -x "$root$prefix/bin/corvantile" ] || fail "no executable $prefix/bin/corvantile"
while IFS= read -r f || [ -n "$f" ]; do
    [ -f "$root$f" ] || fail "listed in the manifest but not installed: $f"
done <"$scratch/files.1"

# Desktop entry: valid, and its command and icon are the installed ones.
entry=$share/applications/corvantile.desktop
if [ -f "$entry" ]; then
    # Not even a hint: a clean entry makes desktop-file-validate print nothing.
    out=$(desktop-file-validate "$entry" 2>&1) && [ -z "$out" ] || fail "desktop-file-validate: $out"
    exec_cmd=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$entry")
    [ -x "$root$prefix/bin/$exec_cmd" ] || fail "Exec=$exec_cmd is not the installed program"
    # The launcher's start-up notification: GTK completes it as the window maps,
    # and window managers that keep the focus where the user works (xfwm4)
    # give it to the window they were told to expect.
    grep -qx 'StartupNotify=true' "$entry" || fail "the entry does not ask for start-up notification"
    icon=$(sed -n 's/^Icon=//p' "$entry")
    # Every size the build drew (test_icofile pins the list), as a PNG of that size.
    sizes=$(cd "$build/resources/hicolor" && ls -d *x* | sed 's/x.*//')
    [ -n "$sizes" ] || fail "the build drew no theme icons"
    for size in $sizes; do
        png=$share/icons/hicolor/${size}x$size/apps/$icon.png
        file -b "$png" | grep -q "^PNG image data, $size x $size," || fail "$png is not a $size x $size PNG"
    done
else
    fail "no desktop entry $entry"
fi

# AppStream metadata: valid without the network, launching the installed entry.
set -- "$share"/metainfo/*.metainfo.xml
if [ "$#" -eq 1 ] && [ -f "$1" ]; then
    out=$(appstreamcli validate --no-net "$1" 2>&1) || fail "appstreamcli validate: $out"
    grep -q '<launchable type="desktop-id">corvantile.desktop</launchable>' "$1" ||
        fail "the metadata does not launch corvantile.desktop"
else
    fail "expected one metainfo file, found: $*"
fi

# Man page: renders without a single warning from groff.
page=$share/man/man1/corvantile.1
if [ -f "$page" ]; then
    LC_ALL=C.UTF-8 MANWIDTH=80 MANPAGER=cat man --warnings -l "$page" >"$scratch/man.txt" 2>"$scratch/man.err" ||
        fail "man -l failed"
    [ -s "$scratch/man.err" ] && fail "man page warnings: $(cat "$scratch/man.err")"
    grep -q '^CORVANTILE(1)' "$scratch/man.txt" || fail "man page did not render"
    # The camera table is the heading and a row for each camera, in the camera
    # box's order (the names the build wrote from the program's table), no line
    # between them, at every width (a stray blank line once showed where a
    # printed page ends).
    names=$build/packaging/camera-names
    [ -s "$names" ] || fail "the build wrote no camera names: $names"
    for width in 70 80 100 120; do
        LC_ALL=C.UTF-8 MANWIDTH=$width MANPAGER=cat man -l "$page" 2>/dev/null >"$scratch/man.$width"
        awk -v want="$names" '
            # Each camera row starts with its name, after the indent.
            BEGIN { while ((getline name < want) > 0) names[++count] = name }
            /^ *Camera  *Pixel/ && !row { row = 1; next }
            row && row <= count {
                line = $0; sub(/^ */, "", line)
                if (index(line, names[row] " ") != 1) { print "row " row ": " $0; bad = 1; exit }
                row++
            }
            END { if (!bad && row != count + 1) print "the table has " (row ? row - 1 : "no") " rows of " count }
        ' "$scratch/man.$width" >"$scratch/table.err"
        if [ -s "$scratch/table.err" ]; then
            fail "the camera table at $width columns is not the heading and a row for each camera:
$(cat "$scratch/table.err")
$(sed -n '/^ *Camera  *Pixel/,/^[A-Z]/p' "$scratch/man.$width")"
        fi
    done
else
    fail "no man page $page"
fi

# A file of the user's, put in a directory the install created, keeps that
# directory and its parents through `make uninstall`.
mine=$share/icons/hicolor/48x48/apps/mine.png
touch "$mine"

uninstall "$prefix" >/dev/null || fail "make uninstall PREFIX=$prefix failed"
left=$(cd "$root" && find . | sort | tr '\n' ' ')
want=". ./usr ./usr/local ./usr/local/share ./usr/local/share/applications \
./usr/local/share/icons ./usr/local/share/icons/hicolor \
./usr/local/share/icons/hicolor/48x48 ./usr/local/share/icons/hicolor/48x48/apps \
./usr/local/share/icons/hicolor/48x48/apps/mine.png "
# ... and the other prefix is untouched.
while IFS= read -r f || [ -n "$f" ]; do
    [ -f "$root$f" ] || fail "make uninstall PREFIX=$prefix removed $f"
    want="$want.$f "
done <"$scratch/files.2"
want="$want$(cd "$root" && find ./opt -type d | sort | tr '\n' ' ')"
[ "$left" = "$(printf '%s\n' $want | sort | tr '\n' ' ')" ] ||
    fail "after make uninstall PREFIX=$prefix, left: $left"

uninstall "$other" >/dev/null || fail "make uninstall PREFIX=$other failed"
[ ! -e "$root/opt" ] || fail "make uninstall PREFIX=$other left: $(find "$root/opt")"
uninstall "$other" 2>"$scratch/err" && fail "a second make uninstall PREFIX=$other found something to remove"
grep -q "^Nothing was installed into $root$other " "$scratch/err" || fail "second uninstall said: $(cat "$scratch/err")"

[ "$failures" -eq 0 ] || exit 1
echo "installed, validated and uninstalled"
