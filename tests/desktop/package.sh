#!/bin/sh
# Usage: package.sh BUILD_DIR
# Builds the Debian package with CPack into a scratch dir and checks what it
# holds, its control fields, and that lintian finds no error in it.
set -eu
build=$(cd "$1" && pwd)
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

(cd "$build" && cpack -G DEB -B "$out" >"$out/cpack.log" 2>&1) || { cat "$out/cpack.log"; exit 1; }
set -- "$out"/*.deb
[ "$#" -eq 1 ] && [ -f "$1" ] || { echo "FAIL: expected one .deb, found: $*"; exit 1; }
deb=$1

dpkg-deb -c "$deb" | awk '{ print $6 }' | sed 's|^\./|/|' >"$out/files"
has() { grep -qx "$1" "$out/files" || fail "not in the package: $1"; }
has /usr/bin/corvantile
has /usr/share/applications/corvantile.desktop
has /usr/share/man/man1/corvantile.1.gz
has /usr/share/doc/corvantile/copyright
has /usr/share/doc/corvantile/changelog.gz
grep -Eqx '/usr/share/metainfo/[^/]+\.metainfo\.xml' "$out/files" || fail "no AppStream metadata in the package"
for size in 16 32 48 64 128 256; do has "/usr/share/icons/hicolor/${size}x$size/apps/corvantile.png"; done
grep -v '^/usr/' "$out/files" | grep -vx '/' && fail "files outside /usr"
grep -x '/usr/share/man/man1/corvantile.1' "$out/files" && fail "an uncompressed man page"

# Dependencies computed by dpkg-shlibdeps from the executable's libraries.
depends=$(dpkg-deb -f "$deb" Depends)
for lib in libc6 libgtk2.0-0; do
    echo "$depends" | grep -Eq "(^|, )$lib( |,|$)" || fail "Depends lacks $lib: $depends"
done
[ "$(dpkg-deb -f "$deb" Section)" = science ] || fail "Section is not science"
[ -n "$(dpkg-deb -f "$deb" Maintainer)" ] || fail "no Maintainer"

# Errors fail; warnings and notes are shown but allowed. No tag is suppressed.
lintian --fail-on error --tag-display-limit 0 "$deb" || fail "lintian reports errors"

[ "$failures" -eq 0 ] || exit 1
echo "package $(basename "$deb") holds what it should; lintian finds no error"
