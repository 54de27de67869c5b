#!/bin/sh
# Usage: makefile.sh SOURCE_DIR
# What the Makefile's targets run, read from `make -n` (which shows every
# command without running it): plain `make` only configures and builds, and
# `make clean` removes every build directory some target configures.
set -eu
src=$(cd "$1" && pwd)
# Not the jobserver or flags of a make this test may run under.
dry() { env -u MAKEFLAGS -u MFLAGS -u MAKELEVEL make -n --no-print-directory -C "$src" "$@"; }

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# Plain `make`: CMake commands only (no apt-get, no program started), and a build among them.
commands=$(dry)
printf '%s\n' "$commands" | grep -v '^cmake ' && fail "plain make runs more than cmake (above)"
printf '%s\n' "$commands" | grep -q '^cmake --build ' || fail "plain make builds nothing: $commands"

# Each directory a target hands to `cmake -B` is one `make clean` removes.
targets="all run test bench package install screenshot fuzz soak"
dirs=$(dry $targets | grep -o -- '-B [^ ]*' | cut -c4- | sort -u)
[ -n "$dirs" ] || fail "make -n $targets configures no build directory"
clean=$(dry clean)
for dir in $dirs; do
    printf '%s\n' "$clean" | grep -Eq "^rm -rf( .*)? $dir( |$)" || fail "make clean leaves $dir: $clean"
done

[ "$failures" -eq 0 ] || exit 1
echo "make only builds; make clean removes" $dirs
