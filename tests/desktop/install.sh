#!/bin/sh
# Usage: install.sh SOURCE_DIR BUILD_DIR
# Installs the build into a scratch DESTDIR, checks that the installed desktop
# entry, AppStream metadata, icons and man page are valid and fit together,
# then removes it all again with `make uninstall` and checks nothing is left.
set -eu
src=$1
build=$(cd "$2" && pwd)
prefix=/usr/local
scratch=$(mktemp -d)
root=$scratch/root
manifest=$build/install_manifest.txt

# A real `make install` may have left its list of files here; it is put back.
[ -f "$manifest" ] && cp "$manifest" "$scratch/manifest.saved"
cleanup() {
    if [ -f "$scratch/manifest.saved" ]; then cp "$scratch/manifest.saved" "$manifest"; else rm -f "$manifest"; fi
    rm -rf "$scratch"
}
trap cleanup EXIT

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

DESTDIR=$root cmake --install "$build" --prefix "$prefix" >"$scratch/install.log" || { cat "$scratch/install.log"; exit 1; }
share=$root$prefix/share

# The program itself, and the file CMake reports for each install.
[ -x "$root$prefix/bin/corvantile" ] || fail "no executable $prefix/bin/corvantile"
while IFS= read -r f || [ -n "$f" ]; do
    [ -f "$root$f" ] || fail "listed in the manifest but not installed: $f"
done <"$manifest"

# Desktop entry: valid, and its command and icon are the installed ones.
entry=$share/applications/corvantile.desktop
if [ -f "$entry" ]; then
    # Not even a hint: a clean entry makes desktop-file-validate print nothing.
    out=$(desktop-file-validate "$entry" 2>&1) && [ -z "$out" ] || fail "desktop-file-validate: $out"
    exec_cmd=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$entry")
    [ -x "$root$prefix/bin/$exec_cmd" ] || fail "Exec=$exec_cmd is not the installed program"
    icon=$(sed -n 's/^Icon=//p' "$entry")
    for size in 16 32 48 64 128 256; do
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
    # The camera table is the heading and eleven rows, no line between them, at
    # every width (a stray blank line once showed where a printed page ends).
    for width in 70 80 100 120; do
        rows=$(LC_ALL=C.UTF-8 MANWIDTH=$width MANPAGER=cat man -l "$page" 2>/dev/null |
               sed -n '/^ *Camera  *Pixel/,/^ *Atik 4000 /p')
        [ "$(printf '%s\n' "$rows" | grep -c .)" -eq 12 ] && [ "$(printf '%s\n' "$rows" | wc -l)" -eq 12 ] ||
            fail "the camera table at $width columns is not 12 lines in a row:
$rows"
    done
else
    fail "no man page $page"
fi

# `make uninstall` removes every installed file.
make -s -C "$src" uninstall DIST_BUILD="$build" DESTDIR="$root" >/dev/null || fail "make uninstall failed"
left=$(find "$root" ! -type d)
[ -z "$left" ] || fail "left after make uninstall: $left"

[ "$failures" -eq 0 ] || exit 1
echo "installed, validated and uninstalled"
