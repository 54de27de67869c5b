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
# Every size the build drew (test_icofile pins the list).
for dir in $(cd "$build/resources/hicolor" && ls -d *x*); do has "/usr/share/icons/hicolor/$dir/apps/corvantile.png"; done
grep -v '^/usr/' "$out/files" | grep -vx '/' && fail "files outside /usr"
grep -x '/usr/share/man/man1/corvantile.1' "$out/files" && fail "an uncompressed man page"

# Dependencies computed by dpkg-shlibdeps from the executable's libraries. The
# package names are the system's own (Debian 13 renamed libgtk2.0-0 to
# libgtk2.0-0t64), so each is asked of dpkg: the package that ships the library.
# The C++ runtime must be the system's shared one, not a copy inside the program.
multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH)
owner() {
    for dir in /usr/lib /lib; do
        found=$(dpkg -S "$dir/$multiarch/$1" 2>/dev/null) && { echo "${found%%:*}"; return; }
    done
}
# missing_dependencies NEEDED DEPENDS: prints each required library that the
# program does not load, or whose package Depends does not name.
missing_dependencies() {
    for so in libc.so.6 libgtk-x11-2.0.so.0 libstdc++.so.6; do
        echo "$1" | grep -Fqx "$so" || { echo "$so is not loaded"; continue; }
        lib=$(owner "$so")
        [ -n "$lib" ] || { echo "no installed package ships $so"; continue; }
        echo "$2" | tr ',' '\n' | awk '{ print $1 }' | grep -Fqx "$lib" || echo "Depends lacks $lib"
    done
}
depends=$(dpkg-deb -f "$deb" Depends)
dpkg-deb -x "$deb" "$out/root"
needed=$(LC_ALL=C readelf -d "$out/root/usr/bin/corvantile" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')
missing=$(missing_dependencies "$needed" "$depends")
[ -z "$missing" ] || fail "$missing; Depends: $depends"
# The check itself: a package without GTK 2 in Depends, and a program with the
# C++ runtime linked in (no libstdc++.so.6 loaded, none in Depends), must fail it.
gtk=$(owner libgtk-x11-2.0.so.0)
without_gtk=$(echo "$depends" | tr ',' '\n' | grep -v "^ *$gtk\( \|$\)" | paste -sd, -)
missing_dependencies "$needed" "$without_gtk" | grep -Fqx "Depends lacks $gtk" ||
    fail "the Depends check passes a package without $gtk: $without_gtk"
missing_dependencies "$(echo "$needed" | grep -vx 'libstdc++.so.6')" "$(echo "$depends" | sed 's/libstdc++6[^,]*//')" |
    grep -Fqx "libstdc++.so.6 is not loaded" || fail "the Depends check passes a program with its own C++ runtime"
# apt would install it on this release: every dependency resolves (a simulation;
# nothing is installed).
sim=$(LC_ALL=C apt-get install --simulate "$deb" 2>&1) && echo "$sim" | grep -q '^Inst corvantile[: ]' ||
    fail "apt-get cannot install the package here: $sim"
[ "$(dpkg-deb -f "$deb" Section)" = science ] || fail "Section is not science"
[ -n "$(dpkg-deb -f "$deb" Maintainer)" ] || fail "no Maintainer"

# The licence in the package is the one in LICENSE.
# (Its text is the copyright file's only continued lines.)
grep '^ ' "$src/packaging/copyright" | sed 's/^ \.$//; s/^ //' >"$out/licence"
sed -n '/^Permission/,$p' "$src/LICENSE" | cmp -s - "$out/licence" || fail "packaging/copyright's licence is not LICENSE's"

# Down to lintian's notes (severity info: hardening, unneeded sections and the
# like), nothing; no tag is suppressed.
lintian --fail-on error,warning,info --display-info --tag-display-limit 0 "$deb" || fail "lintian reports tags"

[ "$failures" -eq 0 ] || exit 1
echo "package $(basename "$deb") is reproducible, holds what it should; lintian finds nothing"
