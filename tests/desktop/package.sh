#!/bin/sh
# Usage: package.sh SOURCE_DIR BUILD_DIR
# Builds the Debian package with CPack twice into a scratch dir and checks that
# the two are the same bytes with every time stamp the last commit's, what the
# package holds, its control fields, and that lintian finds nothing in it.
set -eu
src=$(cd "$1" && pwd)
build=$(cd "$2" && pwd)
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# Without SOURCE_DATE_EPOCH of its own, as `make package` runs it.
for run in 1 2; do
    (cd "$build" && env -u SOURCE_DATE_EPOCH cpack -G DEB -B "$out/$run" >"$out/cpack.log" 2>&1) ||
        { cat "$out/cpack.log"; exit 1; }
done
set -- "$out"/1/*.deb
[ "$#" -eq 1 ] && [ -f "$1" ] || { echo "FAIL: expected one .deb, found: $*"; exit 1; }
deb=$1
cmp "$deb" "$out/2/$(basename "$deb")" || fail "two packages of one commit differ"

# The time stamps are the commit's, in the ar container and in both tar archives
# (so two runs match whenever they run, not only within one second).
epoch=$(git -C "$src" log -1 --format=%ct)
want=$(LC_ALL=C TZ=UTC date -d "@$epoch" '+%b %e %H:%M %Y' | tr -s ' ')
LC_ALL=C TZ=UTC ar tv "$deb" | awk '{ print $4, $5, $6, $7 }' | grep -vx "$want" &&
    fail "ar members not dated $want"
want=$(TZ=UTC date -d "@$epoch" '+%Y-%m-%d %H:%M:%S')
for part in --ctrl-tarfile --fsys-tarfile; do
    dpkg-deb $part "$deb" | TZ=UTC tar -tv --full-time | awk '{ print $4, $5 }' | grep -vx "$want" &&
        fail "dpkg-deb $part: entries not dated $want"
done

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
# The C++ runtime is the system's shared one, not a copy inside the program.
for lib in libc6 libgtk2.0-0 libstdc++6; do
    echo "$depends" | tr ',' '\n' | awk '{ print $1 }' | grep -Fqx "$lib" || fail "Depends lacks $lib: $depends"
done
[ "$(dpkg-deb -f "$deb" Section)" = science ] || fail "Section is not science"
[ -n "$(dpkg-deb -f "$deb" Maintainer)" ] || fail "no Maintainer"

# The licence in the package is the one in LICENSE.
# (Its text is the copyright file's only continued lines.)
grep '^ ' "$src/desktop/copyright" | sed 's/^ \.$//; s/^ //' >"$out/licence"
sed -n '/^Permission/,$p' "$src/LICENSE" | cmp -s - "$out/licence" || fail "desktop/copyright's licence is not LICENSE's"

# Down to lintian's notes (severity info: hardening, unneeded sections and the
# like), nothing; no tag is suppressed.
lintian --fail-on error,warning,info --display-info --tag-display-limit 0 "$deb" || fail "lintian reports tags"

[ "$failures" -eq 0 ] || exit 1
echo "package $(basename "$deb") is reproducible, holds what it should; lintian finds nothing"
